#!/usr/bin/env bash
# The window app's CPU use (whole process, all threads), measured from /proc/PID/stat under a
# virtual X server at 640 × 960: on the title screen, then on the game screen with the hook
# swinging and the rain falling. Give it one or more executables to compare them in one run:
#   bench/window_cpu.sh build/app/pordalvenque [other/pordalvenque ...]
# Needs xvfb, xdotool (Debian packages). Each screen is measured for SECONDS (default 10).
set -euo pipefail
seconds=${SECONDS_PER_SCREEN:-10}
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Percent of one core used by process $1 over $seconds seconds.
measure() {
    local before after
    before=$(cpu_ticks "$1")
    sleep "$seconds"
    after=$(cpu_ticks "$1")
    awk -v d=$((after - before)) -v s="$seconds" -v hz="$hz" 'BEGIN { printf "%.1f", 100 * d / (s * hz) }'
}

run_one() {
    local exe=$1 display=$2
    DISPLAY=$display SDL_AUDIODRIVER=dummy "$exe" >/dev/null 2>&1 &
    local pid=$!
    local window=""
    for _ in $(seq 50); do
        window=$(DISPLAY=$display xdotool search --name '^PORDALVENQUE$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.2
    done
    sleep 16  # loading, the logo and the cross-fade: the title screen is up
    local title game
    title=$(measure "$pid")
    # "JUGAR" at stage (267, 381); then hold the right arrow (271.9, 131.1) for a second.
    DISPLAY=$display xdotool mousemove --window "$window" 534 762 click 1
    sleep 0.5
    DISPLAY=$display xdotool mousemove --window "$window" 544 262 mousedown 1
    sleep 1
    DISPLAY=$display xdotool mouseup 1
    game=$(measure "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    printf '%-40s title %5s%%   game %5s%%\n' "$exe" "$title" "$game"
}

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
for exe in "$@"; do run_one "$exe" "$display"; done
