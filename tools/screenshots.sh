#!/bin/sh
# Takes the software-centre screenshots in data/screenshots/ with the game's own --screenshot option, drawn
# offscreen by Mesa's software renderer (no display needed). Run from anywhere after `make build`.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${TESSERA:-$root/build/release/tessera}
out=$root/data/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
shot() {
    name=$1
    shift
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --size 1280x720 --lang en --seed 1 \
        --settings "$tmp/settings.db" --log "$tmp/tessera.log" --screenshot "$out/$name.png" "$@"
    echo "$out/$name.png"
}
shot level --play 2-20 --frames 480
shot menu --frames 200
shot levels --scene LevelChallenge --frames 60
