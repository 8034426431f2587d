#!/usr/bin/env bash
# The engine's window benchmarks, each under its own Xvfb, then one summary table:
#   draw     our engine drawing 1,000 moving pictures against a bare SDL loop (lumo_sdl_draw_bench)
#   startup  process start to the first presented frame: lumo-tower --gallery (picture cache warm,
#            then cold) against lumo_bare_window, timed by a preloaded probe on SDL_RenderPresent
#   idle     lumo-tower --gallery left alone, then minimised: its CPU time as a share of one core,
#            beside a bare SDL window that clears and presents every frame (the floor here)
# It installs nothing: it says what is missing and leaves out what needs it.
#
#   bench/engine-bench.sh [--runs N] [--idle-seconds S] [--frames F] [--rounds R] [--only SECTION]
set -u
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build/release"
TOWER="$BUILD/src/apps/lumo-tower/lumo-tower"
DRAW_BENCH="$BUILD/bench/lumo_sdl_draw_bench"
BARE="$BUILD/bench/lumo_bare_window"
PROBE="$BUILD/bench/liblumo_present_probe.so"
SCREEN="-screen 0 1280x1024x24"

RUNS=10
IDLE_SECONDS=30
FRAMES=600
ROUNDS=5
ONLY=""
SECTION=""
OUT=""

usage() { sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; }

while [ $# -gt 0 ]; do
    case "$1" in
        --runs) RUNS=$2; shift 2 ;;
        --idle-seconds) IDLE_SECONDS=$2; shift 2 ;;
        --frames) FRAMES=$2; shift 2 ;;
        --rounds) ROUNDS=$2; shift 2 ;;
        --only) ONLY=$2; shift 2 ;;
        --section) SECTION=$2; shift 2 ;;   # inside Xvfb: run one section, results to --out
        --out) OUT=$2; shift 2 ;;
        -h|--help) usage; exit 0 ;;
        *) echo "engine-bench: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done

# --- small helpers -------------------------------------------------------------------------

now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

# utime + stime of a process, in clock ticks (fields 14 and 15 of /proc/PID/stat, after the
# command name in brackets, which may hold spaces).
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
    stat=${stat##*) }
    set -- $stat
    echo $(( ${12} + ${13} ))
}

# The probe file's two numbers: first present (µs since the epoch) and presents so far.
probe_first() { od -An -t d8 -N8 "$1" 2>/dev/null | tr -d ' '; }
probe_frames() { od -An -t d8 -j8 -N8 "$1" 2>/dev/null | tr -d ' '; }

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

record() { echo "$1=$2" >> "$OUT/results"; }

# --- sections (run inside Xvfb) ---------------------------------------------------------------

section_draw() {
    "$DRAW_BENCH" --frames "$FRAMES" --rounds "$ROUNDS" --data-dir "$ROOT/data" 2>"$OUT/draw.err" | tee "$OUT/draw.txt"
    local line
    line=$(grep '^RESULT ' "$OUT/draw.txt") || { echo "draw: no result (see $OUT/draw.err)"; return 1; }
    for kv in ${line#RESULT }; do record "draw_${kv%%=*}" "${kv#*=}"; done
}

# Milliseconds from starting a program to the end of its first SDL_RenderPresent; the program
# is ended right there by the probe. Prints nothing when it never presented.
time_first_present() {
    local probe_file="$OUT/probe.$$"
    rm -f "$probe_file"
    local t0
    t0=$(now_us)
    LD_PRELOAD="$PROBE" LUMO_PROBE_FILE="$probe_file" LUMO_PROBE_EXIT=1 timeout 60 "$@" >/dev/null 2>&1
    local first
    first=$(probe_first "$probe_file")
    [ -n "$first" ] && [ "$first" != 0 ] && awk -v a="$t0" -v b="$first" 'BEGIN { printf "%.1f\n", (b - a) / 1000 }'
}

# Milliseconds from start to exit of a program that ends by itself.
time_to_exit() {
    local t0 t1
    t0=$(now_us)
    timeout 60 "$@" >/dev/null 2>&1
    t1=$(now_us)
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f\n", (b - a) / 1000 }'
}

section_startup() {
    local cache="$XDG_CACHE_HOME" save="$OUT/save"
    local tower=("$TOWER" --gallery --mute --data-dir "$ROOT/data" --save-dir "$save")
    printf 'wait 0.0167\nquit\n' > "$OUT/one-frame.script"
    # The first run fills the picture cache; every later one is warm.
    rm -rf "$cache/lumo-tower"
    time_first_present "${tower[@]}" > /dev/null
    local name
    for name in bare warm silent cold script bare-exit; do : > "$OUT/$name.ms"; done
    local i
    for i in $(seq "$RUNS"); do
        time_first_present "$BARE" >> "$OUT/bare.ms"
        time_first_present "${tower[@]}" >> "$OUT/warm.ms"
        # Without an audio device to look for (this machine has no sound card).
        time_first_present env SDL_AUDIODRIVER=dummy "${tower[@]}" >> "$OUT/silent.ms"
        time_to_exit "$BARE" >> "$OUT/bare-exit.ms"
        time_to_exit "${tower[@]}" --script "$OUT/one-frame.script" >> "$OUT/script.ms"
    done
    for i in $(seq "$RUNS"); do
        rm -rf "$cache/lumo-tower"
        time_first_present "${tower[@]}" >> "$OUT/cold.ms"
    done
    for name in bare warm silent cold script bare-exit; do
        local n m
        n=$(grep -c . "$OUT/$name.ms")
        m=$(median < "$OUT/$name.ms")
        record "startup_${name//-/_}_ms" "$m"
        record "startup_${name//-/_}_runs" "$n"
        echo "startup $name: median $m ms of $n runs: $(tr '\n' ' ' < "$OUT/$name.ms")"
    done
}

# The X server's process id (for its share of the drawing), from the display number.
xserver_pid() {
    local display=${DISPLAY#:}
    display=${display%%.*}
    ps -eo pid=,args= | awk -v d=":$display" '$2 ~ /Xvfb$/ { for (i = 3; i <= NF; ++i) if ($i == d) print $1 }' | head -1
}

# Samples, over SECONDS, a process's CPU share of one core (all its threads), its main thread's
# share, its frames per second and the X server's share; prints "cpu main fps xcpu".
sample_idle() {
    local pid=$1 seconds=$2 probe_file=$3 xpid=$4
    local t0 m0 f0 x0 t1 m1 f1 x1 hz
    hz=$(getconf CLK_TCK)
    t0=$(cpu_ticks "$pid"); m0=$(cpu_ticks "$pid/task/$pid"); f0=$(probe_frames "$probe_file")
    x0=$( [ -n "$xpid" ] && cpu_ticks "$xpid" || echo 0)
    sleep "$seconds"
    t1=$(cpu_ticks "$pid"); m1=$(cpu_ticks "$pid/task/$pid"); f1=$(probe_frames "$probe_file")
    x1=$( [ -n "$xpid" ] && cpu_ticks "$xpid" || echo 0)
    awk -v dt=$((t1 - t0)) -v dm=$((m1 - m0)) -v df=$((f1 - f0)) -v dx=$((x1 - x0)) -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "%.2f %.2f %.1f %.2f\n", 100 * dt / hz / s, 100 * dm / hz / s, df / s, 100 * dx / hz / s }'
}

# Waits until the probe file says the program presented its first frame (20 s at most).
wait_first_present() {
    local w
    for w in $(seq 200); do
        local first
        first=$(probe_first "$1")
        [ -n "$first" ] && [ "$first" != 0 ] && return 0
        sleep 0.1
    done
    return 1
}

# The floor: a bare SDL window that clears and presents every frame with vsync.
idle_bare() {
    local probe_file="$OUT/bare-idle.probe" xpid=$1
    rm -f "$probe_file"
    LD_PRELOAD="$PROBE" LUMO_PROBE_FILE="$probe_file" "$BARE" --seconds $((IDLE_SECONDS + 6)) >/dev/null 2>&1 &
    local pid=$!
    wait_first_present "$probe_file"
    sleep 2
    local shown
    shown=$(sample_idle "$pid" "$IDLE_SECONDS" "$probe_file" "$xpid")
    set -- $shown
    record idle_bare_cpu "$1"; record idle_bare_fps "$3"; record idle_bare_xserver_cpu "$4"
    echo "bare window, redrawn every frame: $1 % of one core at $3 frames/s (X server: $4 %)"
    wait "$pid"
}

section_idle() {
    local wm_pid=""
    if [ -n "${HAVE_WM:-}" ]; then
        openbox --sm-disable >/dev/null 2>&1 &
        wm_pid=$!
        local w
        for w in $(seq 50); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.1
        done
    fi
    local xpid
    xpid=$(xserver_pid)
    idle_bare "$xpid"
    local probe_file="$OUT/idle.probe"
    rm -f "$probe_file"
    LD_PRELOAD="$PROBE" LUMO_PROBE_FILE="$probe_file" \
        "$TOWER" --gallery --mute --data-dir "$ROOT/data" --save-dir "$OUT/save" >/dev/null 2>&1 &
    local pid=$!
    local w
    wait_first_present "$probe_file"
    sleep 2 # past the start-up work
    local shown
    shown=$(sample_idle "$pid" "$IDLE_SECONDS" "$probe_file" "$xpid")
    set -- $shown
    record idle_shown_cpu "$1"; record idle_shown_main_cpu "$2"; record idle_shown_fps "$3"
    record idle_shown_xserver_cpu "$4"
    echo "idle, shown: $1 % of one core (main thread $2 %) at $3 frames/s (X server: $4 %);" \
         "$(ls "/proc/$pid/task" | wc -l) threads"
    if [ -n "$wm_pid" ]; then
        local wid
        wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
        if [ -n "$wid" ] && timeout 10 xdotool windowminimize --sync "$wid"; then
            sleep 2 # the minimise reaches the program; its last frames end
            local hidden
            hidden=$(sample_idle "$pid" "$IDLE_SECONDS" "$probe_file" "$xpid")
            set -- $hidden
            record idle_minimised_cpu "$1"; record idle_minimised_fps "$3"; record idle_minimised_xserver_cpu "$4"
            echo "idle, minimised: $1 % of one core at $3 frames/s (X server: $4 %)"
        else
            echo "idle: the window could not be minimised"
        fi
    fi
    kill -TERM "$pid" 2>/dev/null
    for w in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill -TERM "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    return 0
}

if [ -n "$SECTION" ]; then
    [ -n "$OUT" ] || { echo "engine-bench: --section needs --out" >&2; exit 2; }
    # Our picture cache and Mesa's shader cache live here, not in the user's cache.
    export XDG_CACHE_HOME="$OUT/cache"
    "section_$SECTION"
    exit $?
fi

# --- outside: check, build, run each section under its own Xvfb, summarise ---------------------

missing=()
for tool in cmake xvfb-run Xvfb xauth od awk timeout; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "engine-bench: missing ${missing[*]} (Debian: apt-get install -y cmake xvfb xauth coreutils gawk)" >&2
    exit 2
fi
HAVE_WM=""
wm_missing=()
for tool in openbox xdotool xprop; do command -v "$tool" >/dev/null 2>&1 || wm_missing+=("$tool"); done
if [ ${#wm_missing[@]} -eq 0 ]; then
    HAVE_WM=1
else
    echo "engine-bench: the minimised idle figure needs ${wm_missing[*]}" \
         "(Debian: apt-get install -y openbox xdotool x11-utils); it is left out" >&2
fi
export HAVE_WM

cd "$ROOT" || exit 2
if [ ! -f "$BUILD/CMakeCache.txt" ]; then cmake --preset release >/dev/null || exit 2; fi
echo "Building the release targets..."
cmake --build --preset release -j"$(nproc)" --target lumo-tower lumo_sdl_draw_bench lumo_bare_window \
    lumo_present_probe >"$ROOT/build/engine-bench-build.log" 2>&1 ||
    { echo "engine-bench: the build failed; see build/engine-bench-build.log" >&2; exit 2; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/lumo-engine-bench.XXXXXX")
: > "$WORK/results"
run_section() {
    local name=$1 limit=$2
    [ -n "$ONLY" ] && [ "$ONLY" != "$name" ] && return 0
    echo "== $name"
    timeout "$limit" xvfb-run -a -s "$SCREEN" bash "$0" --section "$name" --out "$WORK" --runs "$RUNS" \
        --idle-seconds "$IDLE_SECONDS" --frames "$FRAMES" --rounds "$ROUNDS" ||
        echo "engine-bench: the $name section failed or ran out of time (${limit}s)" >&2
}
run_section draw 600
run_section startup $((60 + RUNS * 40))
run_section idle $((IDLE_SECONDS * 3 + 120))

get() { local v; v=$(grep "^$1=" "$WORK/results" | tail -1); echo "${v#*=}"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.2f", a / b }'; }
# "ok" or "MISSED" for a value against a limit: below (lt) or at most (le).
verdict() { awk -v v="$1" -v g="$2" -v op="$3" 'BEGIN { if (v == "" || v == "-") print "-"; else if ((op == "lt" && v + 0 < g + 0) || (op == "le" && v + 0 <= g + 0)) print "ok"; else print "MISSED" }'; }

renderer=$(grep -o 'renderer [a-z0-9_]*' "$WORK/save/lumo-tower.log" 2>/dev/null | head -1)
row() { printf '%-44s %10s %10s %7s %8s %s\n' "$@"; }
ran() { [ -z "$ONLY" ] || [ "$ONLY" = "$1" ]; }

summary_draw() {
    local r
    r=$(get draw_ratio)
    row "2 draw 1000 quads, vsync off (frames/s)" "$(get draw_ours_fps)" "$(get draw_bare_fps)" "$r" "<=1.5" \
        "$(verdict "$r" 1.5 le)"
    row "  bare drawn like SdlRenderer (frames/s)" "$(get draw_ours_fps)" "$(get draw_tris_fps)" \
        "$(get draw_tris_ratio)" "" ""
    row "  main-thread CPU per frame, ours/bare" "" "" "$(get draw_cpu_ratio)" "" ""
}

summary_startup() {
    local warm cold bare silent r
    warm=$(get startup_warm_ms); cold=$(get startup_cold_ms); bare=$(get startup_bare_ms)
    silent=$(get startup_silent_ms)
    r=$(ratio "$warm" "$bare")
    row "3 start-up to first frame, warm cache (ms)" "$warm" "$bare" "$r" "<=1.5" "$(verdict "$r" 1.5 le)"
    row "  warm, SDL_AUDIODRIVER=dummy (ms)" "$silent" "$bare" "$(ratio "$silent" "$bare")" "" ""
    row "  cold picture cache (ms)" "$cold" "$bare" "$(ratio "$cold" "$bare")" "" ""
    row "  start to exit, one-frame script (ms)" "$(get startup_script_ms)" "$(get startup_bare_exit_ms)" \
        "$(ratio "$(get startup_script_ms)" "$(get startup_bare_exit_ms)")" "" ""
    echo "  (medians of $(get startup_warm_runs) runs each)"
}

summary_idle() {
    local shown hidden
    shown=$(get idle_shown_cpu); hidden=$(get idle_minimised_cpu)
    row "4 idle ${IDLE_SECONDS}s, shown (% of one core)" "$shown" "$(get idle_bare_cpu)" \
        "$(ratio "$shown" "$(get idle_bare_cpu)")" "<10" "$(verdict "$shown" 10 lt)"
    row "  of which the main thread (%)" "$(get idle_shown_main_cpu)" "" "" "" ""
    row "  frames/s shown" "$(get idle_shown_fps)" "$(get idle_bare_fps)" "" "" ""
    row "  X server while shown (% of one core)" "$(get idle_shown_xserver_cpu)" "$(get idle_bare_xserver_cpu)" "" "" ""
    row "  idle ${IDLE_SECONDS}s, minimised (% of one core)" "${hidden:--}" "" "" "<1" "$(verdict "$hidden" 1 lt)"
    row "  frames/s minimised" "$(get idle_minimised_fps)" "" "" "" ""
}

echo
echo "LUMO. Tower engine benchmarks - $(nproc) cores, Xvfb ${SCREEN#-screen 0 }, ${renderer:-renderer ?}"
row "measure" "ours" "bare" "ratio" "goal" ""
ran draw && summary_draw
ran startup && summary_startup
ran idle && summary_idle
# The raw figures stay; the caches go.
rm -rf "$WORK/cache"
echo "(raw figures and logs in $WORK)"
