#!/usr/bin/env bash
# The desktop game measured as a player meets it, under private Xvfb screens with the dummy audio driver: exec
# to first frame, CPU on the title and in play, peak memory, frame pacing and the tune's delay after its cue;
# LBreakout2 and TecnoballZ, where installed, in the same rounds, one program after the other. Two screens by
# default: 640 x 480, where the game opens at 1x, and 1280 x 1024, where it opens at 2x as on a 1080p desktop
# (the other two open at 640 x 480 on both).
# Usage: desktop_bench.sh BUILD_DIR DATA_ROOT [ROUNDS [BASELINE_GAME]]
# BASELINE_GAME: another build of zembrak (an older one, say), measured alongside as "baseline".
# DESKTOP_BENCH_SCREENS: the screens, WIDTHxHEIGHT each, instead of "640x480 1280x1024".
set -uo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$2" && pwd)
rounds=${3:-5}
baseline=${4:+$(realpath "$4")}
game="$build/src/app/zembrak"
probe="$build/bench/desktop/zembrak-first-frame"
settle=3   # seconds left to a program before its CPU is counted (its loaders finish, a tune starts)
window=6   # seconds of CPU counted on the title and again in play
tick=$(getconf CLK_TCK)

read -r -a screens <<<"${DESKTOP_BENCH_SCREENS:-640x480 1280x1024}"

work=$(mktemp -d)
xvfbs=()
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    for server in "${xvfbs[@]}"; do
        kill "$server" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "desktop bench: $*" >&2
    exit 1
}
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || fail "$tool is not installed"
done
[ -x "$game" ] && [ -x "$probe" ] || fail "build zembrak and zembrak-first-frame in $build first"

# One server a screen, each with a black root (-br), so the first non-black pixel is the program's first frame.
declare -A display_of
for screen in "${screens[@]}"; do
    [[ $screen =~ ^[0-9]+x[0-9]+$ ]] || fail "a screen is WIDTHxHEIGHT, not '$screen'"
    Xvfb -displayfd 3 -br -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display.$screen" 2>/dev/null &
    xvfbs+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display.$screen" ] && break
        sleep 0.1
    done
    [ -s "$work/display.$screen" ] || fail "Xvfb did not start on a $screen screen"
    display_of[$screen]=":$(head -n1 "$work/display.$screen")"
done
export SDL_AUDIODRIVER=dummy
# TecnoballZ reads its player name from USER and crashes without it.
export USER=${USER:-$(id -un)}

programs=(zembrak)
[ -n "$baseline" ] && programs+=(baseline)
[ -x /usr/games/lbreakout2 ] && programs+=(lbreakout2)
[ -x /usr/games/tecnoballz ] && programs+=(tecnoballz)

command_of() {
    case $1 in
    zembrak) echo "$game" ;;
    baseline) echo "$baseline" ;;
    *) echo "/usr/games/$1" ;;
    esac
}

# From the title into play, with the ball launched.
enter_play() {
    case $1 in
    zembrak | baseline)
        for key in z z z; do
            xdotool keydown $key
            sleep 0.15
            xdotool keyup $key
            sleep 0.3
        done
        ;;
    lbreakout2)
        xdotool mousemove 181 270 click 1
        sleep 1
        xdotool mousemove 181 279 click 1
        sleep 2
        xdotool click 1
        ;;
    tecnoballz)
        xdotool mousemove 310 252 mousedown 1
        sleep 0.2
        xdotool mouseup 1
        sleep 3
        xdotool click 1
        ;;
    esac
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Percent of one core used by the process during the next $window seconds.
cpu_percent() {
    local before after
    before=$(cpu_ticks "$1")
    sleep $window
    after=$(cpu_ticks "$1")
    awk -v a="$before" -v b="$after" -v t="$tick" -v w="$window" 'BEGIN { printf "%.1f", 100 * (b - a) / t / w }'
}

now_ns() { date +%s%N; }

# Frame intervals (ms) of the timing log between two CLOCK_MONOTONIC marks taken from the log itself.
intervals() {
    awk -v from="$2" -v to="$3" '$1 == "frame" && $2 >= from && $2 <= to {
        if (last) printf "%.3f\n", ($2 - last) / 1e6; last = $2 }' "$1"
}

# One session of a program on the screen $DISPLAY shows: title, then play; appends "measure value" lines to
# $work/NAME.SCREEN.
session() {
    local name=$1 screen=$2 log="$work/timing.log" out="$work/$1.$2"
    (cd "$root" && exec env ZEMBRAK_TIMING_LOG="$log" $(command_of "$name") >/dev/null 2>&1) &
    pid=$!
    sleep $settle
    kill -0 $pid 2>/dev/null || { echo "$name ended on its own; session skipped" >&2; pid=""; return; }
    local mark0 mark1 mark2 mark3
    mark0=$(awk '$1 == "frame" { t = $2 } END { print t + 0 }' "$log" 2>/dev/null)
    echo "title_cpu $(cpu_percent $pid)" >>"$out"
    mark1=$(awk '$1 == "frame" { t = $2 } END { print t + 0 }' "$log" 2>/dev/null)
    enter_play "$name"
    sleep $settle
    mark2=$(awk '$1 == "frame" { t = $2 } END { print t + 0 }' "$log" 2>/dev/null)
    echo "play_cpu $(cpu_percent $pid)" >>"$out"
    mark3=$(awk '$1 == "frame" { t = $2 } END { print t + 0 }' "$log" 2>/dev/null)
    echo "peak_rss $(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' /proc/$pid/status)" >>"$out"
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    pid=""
    if [ "$name" = zembrak ] || [ "$name" = baseline ]; then
        { intervals "$log" "$mark0" "$mark1"; intervals "$log" "$mark2" "$mark3"; } >>"$work/$name.$screen.frame_ms"
        awk '$1 == "tune-cue" { c = $2 } $1 == "tune-heard" && c { printf "late_tune_ms %.1f\n", ($2 - c) / 1e6; exit }' \
            "$log" >>"$out"
    fi
    rm -f "$log"
}

# A stage started as soon as the title shows: the tune's delay after its cue while the game is still young.
early_stage() {
    local name=$1 screen=$2 log="$work/early.log"
    (cd "$root" && exec env ZEMBRAK_TIMING_LOG="$log" $(command_of "$name") >/dev/null 2>&1) &
    pid=$!
    for _ in $(seq 200); do
        grep -q '^frame' "$log" 2>/dev/null && break
        sleep 0.01
    done
    for key in z z; do
        xdotool keydown $key
        sleep 0.05
        xdotool keyup $key
        sleep 0.05
    done
    for _ in $(seq 100); do
        grep -q '^tune-heard' "$log" && break
        sleep 0.1
    done
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    pid=""
    awk '$1 == "frame" && !first { first = $2 }
         $1 == "tune-cue" { c = $2 }
         $1 == "tune-heard" && c { printf "early_tune_ms %.1f\nearly_cue_s %.2f\n", ($2 - c) / 1e6, (c - first) / 1e9; exit }' \
        "$log" >>"$work/$name.$screen"
    rm -f "$log"
}

for round in $(seq "$rounds"); do
    for screen in "${screens[@]}"; do
        echo "round $round of $rounds, $screen screen" >&2
        export DISPLAY=${display_of[$screen]}
        for name in "${programs[@]}"; do
            ms=$(cd "$root" && "$probe" $(command_of "$name") 2>/dev/null)
            [ -n "$ms" ] && echo "first_frame $ms" >>"$work/$name.$screen"
            sleep 0.5
        done
        for name in "${programs[@]}"; do
            session "$name" "$screen"
        done
        early_stage zembrak "$screen"
        [ -n "$baseline" ] && early_stage baseline "$screen"
    done
done

# "median (min-max)" of one measure ($2) of one program on one screen ($1: NAME.SCREEN), or "-".
summary() {
    grep "^$2 " "$work/$1" 2>/dev/null | cut -d' ' -f2 | sort -g |
        awk '{ v[NR] = $1 } END { if (!NR) { print "-"; exit }
             m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
             printf "%g (%g-%g)\n", m, v[1], v[NR] }'
}
median() { summary "$1" "$2" | cut -d' ' -f1; }
# Zembrak's median of a measure ($1) over another program's ($2.SCREEN).
ratio() {
    local a b
    a=$(median "zembrak.${2#*.}" "$1")
    b=$(median "$2" "$1")
    awk -v a="$a" -v b="$b" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f\n", a / b }'
}

measures=(first_frame "exec -> first non-black frame, ms" title_cpu "CPU on the title, % of a core"
    play_cpu "CPU in play (music on), % of a core" peak_rss "peak RSS, MB")
header="| Measure | Zembrak"
rule="|---|---"
for name in "${programs[@]:1}"; do
    header+=" | $name | Zembrak / $name"
    rule+="|---|---"
done
# "1x (640x480 screen)": the whole-number scale the game opens at on a screen with no window manager.
screen_label() {
    local width=${1%x*} height=${1#*x}
    local scale=$((width / 640 < height / 480 ? width / 640 : height / 480))
    echo "$((scale > 1 ? scale : 1))x ($1 screen)"
}

echo
echo "Medians over $rounds rounds (min-max), programs alternating, each screen its own rows:"
echo "$header |"
echo "$rule|"
for ((i = 0; i < ${#measures[@]}; i += 2)); do
    key=${measures[i]}
    for screen in "${screens[@]}"; do
        row="| ${measures[i + 1]}, $(screen_label "$screen") | $(summary "zembrak.$screen" "$key")"
        for name in "${programs[@]:1}"; do
            row+=" | $(summary "$name.$screen" "$key") | $(ratio "$key" "$name.$screen")"
        done
        echo "$row |"
    done
done
for name in zembrak ${baseline:+baseline}; do
    for screen in "${screens[@]}"; do
        echo
        label=$(screen_label "$screen")
        sort -g "$work/$name.$screen.frame_ms" 2>/dev/null | awk -v n="$name, $label" '{ v[NR] = $1; s += $1 } END { if (!NR) exit
            printf "%s: frame intervals (title and play, %d frames): %.1f frames/s, p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                n, NR, 1000 * NR / s, v[int(NR * 0.5) + 1], v[int(NR * 0.9) + 1], v[int(NR * 0.99) + 1], v[NR] }'
        echo "$name, $label: tune delay after its cue, stage started about 10 s after launch: $(summary "$name.$screen" late_tune_ms) ms"
        echo "$name, $label: tune delay after its cue, stage started $(median "$name.$screen" early_cue_s) s after the first frame: $(summary "$name.$screen" early_tune_ms) ms"
    done
done
