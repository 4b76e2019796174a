# Checks an installed QuizTidy below one prefix (a `cmake --install --prefix`
# tree, or usr/ of an unpacked .deb): the program, its manual page, the
# launcher and the icons, and nothing else. Sourced by the install and package tests.
#   check_installed_tree PREFIX   -> prints every fault, returns 1 if there was one

# The sizes of the icon's PNGs, from the one list of them.
mapfile -t quiztidy_icon_sizes < <(grep -xE '[0-9]+' "$(dirname "${BASH_SOURCE[0]}")/../../packaging/icons/sizes")

# Prints the width and height stored in a PNG's IHDR chunk, or fails when the
# file is no PNG.
png_size() {
  local sig
  sig=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
  [ "$sig" = 89504e470d0a1a0a ] || return 1
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ printf "%d %d\n", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

# The value of KEY in the [Desktop Entry] group of a .desktop file.
desktop_value() {
  awk -v key="$2" '
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$1"
}

check_installed_tree() {
  local prefix=$1 faults=0 f
  fault() { echo "FAULT: $*" >&2; faults=$((faults + 1)); }

  [ -x "$prefix/bin/quiztidy" ] || fault "bin/quiztidy missing or not executable"

  local desktop=$prefix/share/applications/quiztidy.desktop
  if [ ! -f "$desktop" ]; then
    fault "share/applications/quiztidy.desktop missing"
  else
    # Not even a hint: two main categories, for one, put the launcher in
    # two menus.
    local out rc=0
    out=$(desktop-file-validate "$desktop" 2>&1) || rc=$?
    if [ $rc -ne 0 ] || [ -n "$out" ]; then
      fault "desktop-file-validate: ${out:-exit code $rc}"
    fi
    local key want
    for key in Name 'Name[zh_CN]' Comment 'Comment[zh_CN]'; do
      [ -n "$(desktop_value "$desktop" "$key")" ] || fault "$key is missing or empty"
    done
    # The Chinese texts must be Chinese and the English ones not: a CJK
    # ideograph (UTF-8 lead byte E3 to E9) in one and none in the other.
    LC_ALL=C grep -q $'[\xe3-\xe9]' <<<"$(desktop_value "$desktop" 'Comment[zh_CN]')" ||
      fault "Comment[zh_CN] holds no Chinese text"
    ! LC_ALL=C grep -q $'[\x80-\xff]' <<<"$(desktop_value "$desktop" Comment)" ||
      fault "Comment is not plain English text"
    for want in Exec=quiztidy Icon=quiztidy Terminal=false Type=Application; do
      [ "$(desktop_value "$desktop" "${want%%=*}")" = "${want#*=}" ] ||
        fault "expected $want, found ${want%%=*}=$(desktop_value "$desktop" "${want%%=*}")"
    done
    want="Utility;TextTools;"
    [ "$(desktop_value "$desktop" Categories)" = "$want" ] ||
      fault "expected Categories=$want, found $(desktop_value "$desktop" Categories)"
  fi

  # The manual page: gzipped, and rendered by man without a warning.
  f=$prefix/share/man/man1/quiztidy.1.gz
  if [ ! -f "$f" ]; then
    fault "share/man/man1/quiztidy.1.gz missing"
  elif ! gzip -t "$f" 2>/dev/null; then
    fault "share/man/man1/quiztidy.1.gz is not gzipped"
  else
    local page warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$f" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fault "man warns about quiztidy.1: $warnings"
    page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$f" 2>/dev/null | tr -s " ")
    for want in 'quiztidy - tidy' '--help' '--version' 'EXIT STATUS'; do
      grep -qF -- "$want" <<<"$page" || fault "the manual page lacks '$want'"
    done
  fi

  local size got
  [ ${#quiztidy_icon_sizes[@]} -gt 0 ] || fault "packaging/icons/sizes names no icon size"
  for size in "${quiztidy_icon_sizes[@]}"; do
    f=$prefix/share/icons/hicolor/${size}x${size}/apps/quiztidy.png
    if [ ! -f "$f" ]; then
      fault "icon ${size}x${size} missing"
    elif ! got=$(png_size "$f"); then
      fault "icon ${size}x${size} is no PNG"
    elif [ "$got" != "$size $size" ]; then
      fault "icon ${size}x${size} is $got pixels"
    fi
  done
  f=$prefix/share/icons/hicolor/scalable/apps/quiztidy.svg
  if [ ! -f "$f" ] || ! grep -q '<svg' "$f"; then
    fault "scalable/apps/quiztidy.svg missing or no SVG"
  fi

  # Exactly these files: a header, a static library or a test program that
  # slipped into the install rules would land on every user's machine.
  local expected actual
  expected=$(
    echo bin/quiztidy
    echo share/man/man1/quiztidy.1.gz
    echo share/applications/quiztidy.desktop
    for size in "${quiztidy_icon_sizes[@]}"; do echo "share/icons/hicolor/${size}x${size}/apps/quiztidy.png"; done
    echo share/icons/hicolor/scalable/apps/quiztidy.svg
  )
  actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||')
  local extra missing
  extra=$(comm -13 <(sort <<<"$expected") <(sort <<<"$actual"))
  missing=$(comm -23 <(sort <<<"$expected") <(sort <<<"$actual"))
  [ -z "$extra" ] || fault "unexpected installed files: $(tr '\n' ' ' <<<"$extra")"
  [ -z "$missing" ] || fault "files not installed: $(tr '\n' ' ' <<<"$missing")"

  [ $faults -eq 0 ]
}
