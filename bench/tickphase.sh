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
source_dir=$PWD
build_dir=${PHASE_BUILD_DIR:-$source_dir/build-release}
seconds=${PHASE_SECONDS:-30}
rate=${PHASE_RATE:-400}
settle=3

source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

work=$(mktemp -d /tmp/tamo-phase.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

echo "Building TamoTime (Release) in $build_dir" >&2
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTAMO_BUILD_TESTS=OFF -DTAMO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target TamoTime -j2 >/dev/null
echo "Building the least clock in $work/least" >&2
cmake -S "$source_dir/bench/leastclock" -B "$work/least" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/least" >/dev/null

mkdir -p "$work/tamo"
cp "$build_dir/TamoTime" "$work/tamo/"
cp "$source_dir"/data/{TAMOtime.INI,kakugen.txt,holiday.txt,schedule.dat,memo.dat} "$work/tamo/"

# A session bus of our own; the accessibility bus is started on it on first demand.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
pids+=("${bus##*$'\n'}")

display=99
while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
export DISPLAY=":$display" LANG=${LANG:-ja_JP.UTF-8}
unset QT_QPA_PLATFORM
# Qt serves the accessibility bus without waiting for a screen reader to ask.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

(cd "$work/tamo" && exec ./TamoTime) >/dev/null 2>&1 &
tamo=$!
pids+=($tamo)
"$work/least/leastclock" >/dev/null 2>&1 &
least=$!
pids+=($least)
sleep "$settle"

# Both read at once, each in its own process, for the same seconds.
sampler=(/usr/bin/python3 "$source_dir/bench/rowsampler.py")
"${sampler[@]}" tamotime 上段の時計 "$seconds" "$rate" >"$work/tamo.out" &
tamo_sampler=$!
"${sampler[@]}" leastclock "" "$seconds" "$rate" >"$work/least.out"
wait $tamo_sampler

kill -TERM $tamo $least
wait $tamo 2>/dev/null || true
wait $least 2>/dev/null || true

read -r _ tm tw tn trate tres <"$work/tamo.out"
read -r _ lm lw ln _ _ <"$work/least.out"
echo "Delay from the true second to the first row's change, ${seconds} s at ${trate} samples/s (±${tres} ms):"
echo "TamoTime median ${tm} ms, worst ${tw} ms (${tn} changes; goal median <= 5, worst <= 20); least Qt clock median ${lm} ms, worst ${lw} ms (${ln} changes)"
