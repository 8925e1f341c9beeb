#!/usr/bin/env bash
# Start-up of TamoTime next to the least Qt clock: milliseconds from exec to the MapNotify of
# the program's first window, as an X client watching the root window sees it (bench/mapwatch).
# The two programs start in turn on one Xvfb display, RUNS times each; prints each one's median.
#   bench/startup.sh            9 runs each (after one unmeasured run of each, to fill the caches)
#   RUNS=21 bench/startup.sh
# Goal: TamoTime <= 1.2 x the least clock.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${STARTUP_BUILD_DIR:-$PWD/build-release}
runs=${RUNS:-9}

source bench/common.sh
bench_prepare startup "$build_dir"
c++ -O2 -std=c++20 "$source_dir/bench/mapwatch.cpp" -lxcb -o "$work/mapwatch"
bench_display

once() { # <tamo|least>
  if [ "$1" = tamo ]; then
    (cd "$work/tamo" && "$work/mapwatch" 10000 ./TamoTime)
  else
    "$work/mapwatch" 10000 "$work/least/leastclock"
  fi
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

once tamo >/dev/null
once least >/dev/null
: >"$work/tamo.ms"
: >"$work/least.ms"
for ((i = 0; i < runs; i++)); do
  once tamo >>"$work/tamo.ms"
  once least >>"$work/least.ms"
done
tm=$(median <"$work/tamo.ms")
lm=$(median <"$work/least.ms")
awk -v t="$tm" -v l="$lm" -v n="$runs" -v ta="$(tr '\n' ' ' <"$work/tamo.ms")" -v la="$(tr '\n' ' ' <"$work/least.ms")" 'BEGIN {
  printf "Exec to the first window mapped, median of %d alternating runs:\n", n
  printf "  TamoTime %.1f ms, least Qt clock %.1f ms, ratio %.2f (goal <= 1.2)\n", t, l, t / l
  printf "  TamoTime runs: %s\n  least clock runs: %s\n", ta, la
}'
