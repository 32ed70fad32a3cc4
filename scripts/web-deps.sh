#!/usr/bin/env bash
# What the web build and its browser test need: Emscripten, node with npm, Chromium, stb's picture decoder, and
# SQLite's single-file source made from Debian's source package. Does nothing that is already there.
# Usage: scripts/web-deps.sh OUT_DIR   (OUT_DIR/sqlite gets sqlite3.c and sqlite3.h, OUT_DIR/node playwright-core)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build/web-deps}" && cd "${1:-$root/build/web-deps}" && pwd)

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "web-deps: need root or sudo to install packages" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten chromium libstb-dev tcl xz-utils gcc make)
# node and npm may come from elsewhere than Debian's packages; only their commands matter.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "web-deps: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# SQLite: the amalgamation is generated from the source package, with a private source list so that the machine's
# own apt configuration stays as it is. The mirror and release are the machine's own.
if [[ ! -s "$out/sqlite/sqlite3.c" ]]; then
  work="$out/sqlite-src"
  rm -rf "$work" && mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
  mirror=$(grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | grep -v security | head -n1 || true)
  [[ -n "$mirror" ]] || mirror=$(grep -hs '^deb ' /etc/apt/sources.list | awk '{print $2}' | grep -v security | head -n1 || true)
  [[ -n "$mirror" ]] || { echo "web-deps: no Debian mirror found in the apt sources" >&2; exit 1; }
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src $mirror $codename main" >"$work/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
            -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" -qq update
  (cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only sqlite3)
  tarball=$(ls "$work"/sqlite3_*.orig.tar.* | head -n1)
  mkdir -p "$work/src" && tar -xf "$tarball" -C "$work/src" --strip-components=1
  mkdir -p "$work/src/bld"
  (cd "$work/src/bld" && ../configure --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) || {
    echo "web-deps: making sqlite3.c failed; see $work/src/bld/*.log" >&2
    exit 1
  }
  mkdir -p "$out/sqlite"
  cp "$work/src/bld/sqlite3.c" "$work/src/bld/sqlite3.h" "$out/sqlite/"
  rm -rf "$work"
  echo "web-deps: sqlite3.c ready"
fi

# The browser test drives the system Chromium through Playwright's protocol client (no browser download).
if [[ ! -d "$out/node/node_modules/playwright-core" ]]; then
  mkdir -p "$out/node"
  npm install --prefix "$out/node" --no-audit --no-fund --no-save --loglevel=error playwright-core@1.52.0
fi
