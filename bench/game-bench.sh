#!/bin/bash
# The game's own figures, measured on the real program: processor time of an untouched level and of the menu
# over a time window, and resident memory, each in a fresh process under a virtual display. Then the rendering
# and board benchmarks. Prints one table: figure, goal, measured.
# usage: bench/game-bench.sh BUILD_DIR [SECONDS]
set -u
BUILD=${1:-build/release}
WINDOW=${2:-30}
TESSERA=$BUILD/tessera
ROWS=$(mktemp)
trap 'rm -f "$ROWS"' EXIT

row() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$ROWS"; }

# CPU % of one core, resident MB and private MB of the game after WARM seconds, over WINDOW seconds.
idle() {
    local warm=$1
    shift
    local dir
    dir=$(mktemp -d)
    xvfb-run -a -s "-screen 0 1920x1400x24" "$TESSERA" --size 720x1280 --settings "$dir/s.db" --log "$dir/l.log" \
        "$@" >/dev/null 2>&1 &
    local runner=$!
    local pid=""
    # The game itself, not the xvfb-run script that carries the same arguments.
    for _ in $(seq 100); do
        for p in $(pgrep -f -- "--settings $dir/s.db"); do
            [ "$(cat "/proc/$p/comm" 2>/dev/null)" = tessera ] && pid=$p
        done
        [ -n "$pid" ] && break
        sleep 0.1
    done
    if [ -z "$pid" ]; then
        echo "n/a n/a n/a"
        return
    fi
    sleep "$warm"
    local hz t0 t1 rss
    hz=$(getconf CLK_TCK)
    t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$WINDOW"
    t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    rss=$(awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")
    # What the process alone holds: resident memory less the pages it shares with other processes (the GL
    # stack's libraries, most of all the software rasteriser's compiler).
    own=$(awk '/^Private_(Clean|Dirty)/ {kb += $2} END {print int(kb / 1024)}' "/proc/$pid/smaps_rollup")
    kill "$pid" 2>/dev/null
    wait "$runner" 2>/dev/null
    rm -rf "$dir"
    echo "$(awk -v a="$t0" -v b="$t1" -v hz="$hz" -v w="$WINDOW" 'BEGIN {printf "%.2f", (b - a) * 100 / hz / w}') $rss $own"
}

if command -v xvfb-run >/dev/null && [ -x "$TESSERA" ]; then
    read -r cpu rss own < <(idle 8)
    row "CPU in the menu (${WINDOW} s)" "<= 0.25 %" "$cpu %"
    row "resident memory, menu" "< 100 MB" "$rss MB (own $own MB)"
    for level in 1-1 1-45 4-60; do
        read -r cpu rss own < <(idle 25 --play "$level")
        row "CPU of an untouched level $level (${WINDOW} s)" "<= 0.25 % (petals < 2 %)" "$cpu %"
        row "resident memory, $level" "< 100 MB" "$rss MB (own $own MB)"
    done
else
    echo "xvfb-run or $TESSERA missing: no idle figures" >&2
fi

if [ -x "$BUILD/app/window/tessera_game_bench" ]; then
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$BUILD/app/window/tessera_game_bench" 2>/dev/null |
        awk -F'\t' '$1 == "figure" {print $2 "\t" $4 "\t" $3}' >>"$ROWS"
fi

if [ -x "$BUILD/tessera_bench" ]; then
    "$BUILD/tessera_bench" --benchmark_filter='BM_BuildLargeLevel|BM_FrameWhileFlyingIn' --benchmark_min_time=0.5 \
        --benchmark_format=csv 2>/dev/null | awk -F, '
        /BM_BuildLargeLevel/ {printf "build of a 1,990-tile level\t< 2 ms\t%.2f %s\n", $4, $5}
        /BM_FrameWhileFlyingIn/ {printf "engine frame while 1,990 tiles fly in\t< 200 us\t%.0f %s\n", $4, $5}' >>"$ROWS"
fi

echo
echo "Machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
awk -F'\t' 'BEGIN {printf "%-52s %-26s %s\n", "figure", "goal", "measured"}
    {printf "%-52s %-26s %s\n", $1, $2, $3}' "$ROWS"
