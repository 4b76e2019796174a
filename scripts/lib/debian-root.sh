# A throwaway Debian root of this machine's release, from the archive this
# machine installs from, made by mmdebstrap: the package-install test and the
# fresh-machine check each run in one. Sourced by both.
#   debian_root_sudo   sets the array debian_root_sudo: empty as root, sudo -n with
#                      password-less sudo; returns 1 without either, which mmdebstrap needs
#   make_debian_root VARIANT PACKAGES TARGET [OPTION...]
#                      makes the root with mmdebstrap's VARIANT (apt, minbase) and the
#                      comma-separated PACKAGES into TARGET (a new directory, or
#                      /dev/null for a root that lives only while its hooks run);
#                      the OPTIONs (the hooks) go to mmdebstrap. mmdebstrap mounts
#                      /dev, /proc and /sys in the root and copies resolv.conf for
#                      the hooks, and takes them away again when it ends.

debian_root_sudo() {
  debian_root_sudo=()
  [ "$(id -u)" -eq 0 ] && return 0
  command -v sudo >/dev/null && sudo -n true 2>/dev/null || return 1
  debian_root_sudo=(sudo -n)
}

make_debian_root() {
  local variant=$1 packages=$2 target=$3 f
  shift 3
  "$(dirname "${BASH_SOURCE[0]}")/../apt-ensure" mmdebstrap
  # The same release as this machine, from the same archive: what the root
  # builds or installs was made against this machine's libraries.
  local release sources=()
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
    if [ -s "$f" ] && grep -qv '^[[:space:]]*#' "$f"; then sources=("$f"); break; fi
  done
  "${debian_root_sudo[@]}" mmdebstrap --mode=root --variant="$variant" --include="$packages" \
    "$@" "$release" "$target" "${sources[@]}"
}
