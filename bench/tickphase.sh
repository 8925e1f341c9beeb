#!/usr/bin/env bash
# How soon after the true second the clock turns: runs TamoTime and the least Qt clock side by
# side on one Xvfb display, reads the first clock row of each through the accessibility bus
# (AT-SPI) a few hundred times a second, and prints the median and worst delay between the start
# of each second and the row's change.
#   bench/tickphase.sh                 30 seconds at 400 samples per second
#   PHASE_SECONDS=60 PHASE_RATE=300 bench/tickphase.sh
# Goal for TamoTime: median <= 5 ms, worst <= 20 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${PHASE_BUILD_DIR:-$PWD/build-release}
seconds=${PHASE_SECONDS:-30}
rate=${PHASE_RATE:-400}
settle=3

source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

source bench/common.sh
bench_prepare phase "$build_dir"

# A session bus of our own; the accessibility bus is started on it on first demand.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
pids+=("${bus##*$'\n'}")

bench_display
# Qt serves the accessibility bus without waiting for a screen reader to ask.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
bench_run_both
sleep "$settle"

# Both read at once, each in its own process, for the same seconds.
sampler=(/usr/bin/python3 "$source_dir/bench/rowsampler.py")
"${sampler[@]}" tamotime 上段の時計 "$seconds" "$rate" >"$work/tamo.out" &
tamo_sampler=$!
"${sampler[@]}" leastclock "" "$seconds" "$rate" >"$work/least.out"
wait $tamo_sampler

bench_stop_both

read -r _ tm tw tn trate tres <"$work/tamo.out"
read -r _ lm lw ln _ _ <"$work/least.out"
echo "Delay from the true second to the first row's change, ${seconds} s at ${trate} samples/s (±${tres} ms):"
echo "TamoTime median ${tm} ms, worst ${tw} ms (${tn} changes; goal median <= 5, worst <= 20); least Qt clock median ${lm} ms, worst ${lw} ms (${ln} changes)"
