#!/bin/sh
# Regenerates every committed picture and the bundled font under
# assets/Resources/, and writes review sheets to build/art/.
#   tools/art/make_art.sh          regenerate
#   tools/art/make_art.sh --check  regenerate, then fail if anything committed changed
# Needs Debian's python3-cairo, python3-pil, fonttools, librsvg2-bin and
# fonts-noto-cjk, and npm for the Twemoji artwork.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
py=/usr/bin/python3
cd "$here"

if [ ! -d node_modules/@iconify-json/twemoji ]; then
    npm ci --no-audit --no-fund
fi

"$py" make_font.py
"$py" faces_mahjong.py
"$py" faces_emoji.py
"$py" ui_pictures.py
"$py" level_icons.py
"$py" sky_gradients.py
"$py" app_icon.py
"$py" contact_sheets.py

count=$(find "$root/assets/Resources" -name '*.png' | wc -l)
size=$(find "$root/assets/Resources" -name '*.png' -exec cat {} + | wc -c)
echo "pictures: $count files, $size bytes"

if [ "${1:-}" = "--check" ]; then
    cd "$root"
    if [ -n "$(git status --porcelain -- assets/Resources data/icons)" ]; then
        git status --short -- assets/Resources data/icons
        echo "regenerated assets differ from the committed ones" >&2
        exit 1
    fi
    echo "regenerated assets match the committed ones"
fi
