#!/usr/bin/env bash
# The play scene's window benchmarks, under Xvfb (about two minutes), then one summary:
#   draw     a frame of the play scene with all ten floors at work, drawn through SDL, against a
#            bare SDL loop drawing the same pictures (one frame of ours recorded, its bitmaps
#            uploaded once, the same list drawn each frame): with SDL_RenderCopyF, through a frame
#            texture, and as triangles into a frame texture the way our renderer draws; a loop
#            that only clears and presents for context (lumo_play_draw_bench)
#   startup  lumo-tower from process start: its first presented frame (timed by the preloaded
#            probe, beside lumo_bare_window's), then from its log the loading screen's own time
#            (from the loading scene going live to the play scene going live) and the moment the
#            play scene is live and takes taps. Picture cache warm (a first run fills it).
# The headless figures are Google Benchmarks: build/release/bench/lumo_play_bench.
# It installs nothing: it says what is missing.
#
#   bench/play-bench.sh [--runs N] [--frames F] [--rounds R]
set -u
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${LUMO_BENCH_BUILD:-$ROOT/build/release}
TOWER="$BUILD/src/apps/lumo-tower/lumo-tower"
DRAW="$BUILD/bench/lumo_play_draw_bench"
BARE="$BUILD/bench/lumo_bare_window"
PROBE="$BUILD/bench/liblumo_present_probe.so"
SCREEN="-screen 0 1280x1024x24"
RUNS=10
FRAMES=300
ROUNDS=5

while [ $# -gt 0 ]; do
    case "$1" in
        --runs) RUNS=$2; shift 2 ;;
        --frames) FRAMES=$2; shift 2 ;;
        --rounds) ROUNDS=$2; shift 2 ;;
        --inside) INSIDE=$2; shift 2 ;;   # inside Xvfb: the work folder
        -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "play-bench: unknown option $1" >&2; exit 2 ;;
    esac
done

now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
probe_first() { od -An -t d8 -N8 "$1" 2>/dev/null | tr -d ' '; }

# Milliseconds from starting a program to the end of its first SDL_RenderPresent (it is ended there).
time_first_present() {
    local probe_file="$WORK/probe.$$" t0 first
    rm -f "$probe_file"
    t0=$(now_us)
    LD_PRELOAD="$PROBE" LUMO_PROBE_FILE="$probe_file" LUMO_PROBE_EXIT=1 timeout 60 "$@" >/dev/null 2>&1
    first=$(probe_first "$probe_file")
    [ -n "$first" ] && [ "$first" != 0 ] && awk -v a="$t0" -v b="$first" 'BEGIN { printf "%.1f\n", (b - a) / 1000 }'
}

# One start of the game until its play scene is live (read from its log), then it is closed.
time_to_play() {
    local save="$WORK/save" log="$WORK/save/lumo-tower.log" pid i
    rm -f "$log"
    "$TOWER" --mute --data-dir "$ROOT/data" --save-dir "$save" >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 200); do
        grep -q "Play scene live" "$log" 2>/dev/null && break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    sed -n 's/.*Play scene live \([0-9]*\) ms after start; the loading screen took \([0-9]*\) ms.*/\1 \2/p' "$log"
}

inside() {
    WORK=$INSIDE
    "$DRAW" --frames "$FRAMES" --rounds "$ROUNDS" --data-dir "$ROOT/data" --screenshot "$WORK/play-draw.png" \
        2>"$WORK/draw.err" | tee "$WORK/draw.txt"
    # The first start fills the picture cache; the timed ones are warm.
    time_to_play > /dev/null
    : > "$WORK/bare.ms"; : > "$WORK/first.ms"; : > "$WORK/play.ms"; : > "$WORK/loading.ms"
    local i line
    for i in $(seq "$RUNS"); do
        time_first_present "$BARE" >> "$WORK/bare.ms"
        time_first_present "$TOWER" --mute --data-dir "$ROOT/data" --save-dir "$WORK/save" >> "$WORK/first.ms"
        line=$(time_to_play)
        [ -n "$line" ] || continue
        echo "${line% *}" >> "$WORK/play.ms"
        echo "${line#* }" >> "$WORK/loading.ms"
    done
    local name
    for name in bare first play loading; do
        echo "startup $name: median $(median < "$WORK/$name.ms") ms of $(grep -c . "$WORK/$name.ms") runs: $(tr '\n' ' ' < "$WORK/$name.ms")"
    done
}

if [ -n "${INSIDE:-}" ]; then inside; exit 0; fi

missing=""
for tool in xvfb-run Xvfb xauth od awk timeout; do command -v "$tool" >/dev/null || missing="$missing $tool"; done
for file in "$TOWER" "$DRAW" "$BARE" "$PROBE"; do [ -e "$file" ] || missing="$missing $file"; done
if [ -n "$missing" ]; then
    echo "play-bench: missing:$missing (Debian packages xvfb xauth; build with: cmake --preset release && cmake --build --preset release)" >&2
    exit 2
fi
WORK=$(mktemp -d /tmp/lumo-play-bench.XXXXXX)
xvfb-run -a -s "$SCREEN" bash "$0" --inside "$WORK" --runs "$RUNS" --frames "$FRAMES" --rounds "$ROUNDS"
echo "(screenshot of the drawn tower and the raw figures in $WORK)"
