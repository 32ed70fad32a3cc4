#!/usr/bin/env bash
# Installs the Debian packages that building, testing and packaging the game need; installs nothing that is there.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/install-deps.sh [--package] [--dry-run] [--help]
Installs with apt-get what `make run` and `make test` need on Debian 12, and nothing when all of it is there.
Runs apt-get as root, or through sudo for a user who has it.
  --package   also what `make package` and `make test-package` need (dpkg-dev, lintian)
  --dry-run   print the packages that would be installed and install nothing
  --help      this text
USAGE
}

# Build tools: g++ for the release build, clang and its runtime for the sanitizer build; ccache and clang-format are
# used by the build and by `make format`/`make format-check`.
packages=(cmake ninja-build g++ clang libclang-rt-14-dev make pkg-config ccache clang-format)
# Libraries the game links, and the test and benchmark frameworks.
packages+=(libsqlite3-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libgl-dev
           libgtest-dev libgmock-dev libbenchmark-dev)
# Mesa's software renderer draws the window tests offscreen (OpenGL and EGL).
packages+=(libgl1-mesa-dri libegl-mesa0)
# The tests validate the installed desktop entry and metainfo.
packages+=(desktop-file-utils appstream)
package_extra=(dpkg-dev lintian)

dry_run=0
for arg in "$@"; do
  case "$arg" in
    --help|-h) usage; exit 0 ;;
    --dry-run) dry_run=1 ;;
    --package) packages+=("${package_extra[@]}") ;;
    *) echo "install-deps.sh: unknown option '$arg'" >&2; usage >&2; exit 2 ;;
  esac
done

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "install-deps.sh: this is not a Debian system (no dpkg-query or apt-get); install by hand: ${packages[*]}" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ $dry_run -eq 1 ]]; then
  if [[ ${#missing[@]} -eq 0 ]]; then echo "Nothing to install."; else echo "Would install: ${missing[*]}"; fi
  exit 0
fi
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps.sh: installing needs root and there is no sudo. As root, run: apt-get install ${missing[*]}" >&2
    echo "(or run this script as root: su -c scripts/install-deps.sh)" >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
