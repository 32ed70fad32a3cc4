#!/usr/bin/env bash
# Checks a built tessera .deb: its files, its dependencies, lintian, and a level won by the unpacked binary.
#   scripts/check-package.sh build/tessera_<version>_<arch>.deb
set -euo pipefail
deb=${1:?usage: scripts/check-package.sh PACKAGE.deb}
deb=$(realpath "$deb")
fail() { echo "check-package: $*" >&2; exit 1; }

echo "== $(basename "$deb"): $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsqlite3-0 libgl1; do
  [[ ",$depends," == *[\ ,]$lib[\ ,\(]* ]] || fail "Depends lacks $lib"
done
[[ "$depends" != *-dev* ]] || fail "Depends names a development package"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/games/tessera ./usr/share/tessera/Resources/LevelTab/ ./usr/share/applications/tessera.desktop \
    ./usr/share/metainfo/tessera.metainfo.xml ./usr/share/man/man6/tessera.6.gz \
    ./usr/share/icons/hicolor/scalable/apps/tessera.svg ./usr/share/icons/hicolor/512x512/apps/tessera.png \
    ./usr/share/icons/hicolor/16x16/apps/tessera.png ./usr/share/doc/tessera/copyright \
    ./usr/share/doc/tessera/changelog.gz; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
# Nothing of the build machine: no absolute paths of the checkout, no files outside /usr.
if grep -v '^\./usr/' <<<"$contents" | grep -qv '^\./$'; then fail "files outside /usr"; fi

echo "== lintian"
# Runs as root in CI; lintian says it would rather not, which is no finding.
status=0
findings=$(lintian --fail-on error "$deb" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$findings" || true
[[ $status -eq 0 ]] || fail "lintian reports errors"

echo "== the unpacked game, from another folder"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/fs"
mkdir "$root/away"
out=$(cd "$root/away" && XDG_DATA_DIRS="$root/away" "$root/fs/usr/games/tessera" --headless --play 1-1 --autoplay \
  --seed 1 --settings "$root/away/settings.db" --log "$root/away/tessera.log")
echo "$out"
grep -q "won 1-1" <<<"$out" || fail "the packaged game did not win 1-1"
version=$("$root/fs/usr/games/tessera" --version)
[[ "$version" == "tessera $(dpkg-deb -f "$deb" Version)" ]] || fail "the package's version is not the game's: $version"
gzip -dc "$root/fs/usr/share/man/man6/tessera.6.gz" | grep -qF "\"${version}\"" || fail "the man page names another version"
desktop-file-validate "$root/fs/usr/share/applications/tessera.desktop"
appstreamcli validate --no-net "$root/fs/usr/share/metainfo/tessera.metainfo.xml"
echo "== package ok"
