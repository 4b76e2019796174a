# A Wine prefix of the build's own, so nothing touches the user's ~/.wine.
#   use_wine_prefix DIR
# Exports WINEPREFIX=DIR with no Mono or Gecko prompts (nothing here needs
# either) and no debug chatter, and creates the prefix if it is not there yet.
# Debian's prefix has no Tahoma, Wine's default user-interface font, so Latin
# text would fall back to a symbol font, nor Marlett, whose glyphs are the
# title bar's buttons: the copies from fonts-wine go into the prefix's
# C:\windows\Fonts. Needs wine, wine64 and fonts-wine.
use_wine_prefix() {
  export WINEPREFIX
  WINEPREFIX=$(realpath -m "$1")
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: creating the Wine prefix $WINEPREFIX" >&2
    mkdir -p "$WINEPREFIX"
    env -u DISPLAY -u WAYLAND_DISPLAY wineboot --init >/dev/null 2>&1 || true
    wineserver --wait
    [ -f "$WINEPREFIX/system.reg" ] || { echo "wine: could not create $WINEPREFIX" >&2; return 1; }
  fi
  local fonts=$WINEPREFIX/drive_c/windows/Fonts font
  mkdir -p "$fonts"
  for font in /usr/share/wine/fonts/{tahoma,tahomabd,marlett}.ttf; do
    [ -f "$font" ] && [ ! -f "$fonts/${font##*/}" ] && cp "$font" "$fonts/"
  done
  return 0
}
