#!/usr/bin/env bash
# Idle cost of TamoTime next to the least Qt clock (one QLabel set from the clock every second).
# Builds both in Release, runs them side by side on one Xvfb display and prints, on its last
# line, CPU milliseconds per minute and resident memory of each, and their ratios.
#   bench/idle.sh            60 seconds measured after a 10-second settling time
#   IDLE_SECONDS=30 bench/idle.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${IDLE_BUILD_DIR:-$PWD/build-release}
seconds=${IDLE_SECONDS:-60}
settle=10

source bench/common.sh
bench_prepare idle "$build_dir"
bench_display
bench_run_both

# CPU time in nanoseconds of all the process's threads: the scheduler's own account where the
# kernel keeps it (exact), else user + system clock ticks (10 ms steps).
ticks=$(getconf CLK_TCK)
cpu_ns() {
  if [ -r "/proc/$1/schedstat" ]; then
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
  else
    awk -v hz="$ticks" '{ printf "%.0f\n", ($14 + $15) * 1e9 / hz }' "/proc/$1/stat"
  fi
}
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

sleep "$settle"
for pid in $tamo $least; do
  kill -0 "$pid" 2>/dev/null || { echo "a program ended early" >&2; exit 1; }
done
tamo_start=$(cpu_ns $tamo)
least_start=$(cpu_ns $least)
sleep "$seconds"
tamo_cpu=$(($(cpu_ns $tamo) - tamo_start))
least_cpu=$(($(cpu_ns $least) - least_start))
tamo_rss=$(rss_kib $tamo)
least_rss=$(rss_kib $least)

bench_stop_both

awk -v tc="$tamo_cpu" -v lc="$least_cpu" -v tr="$tamo_rss" -v lr="$least_rss" -v s="$seconds" 'BEGIN {
  tms = tc / 1e6 * 60 / s; lms = lc / 1e6 * 60 / s;
  printf "TamoTime %.1f ms CPU/min, %.1f MiB RSS; least clock %.1f ms CPU/min, %.1f MiB RSS; ratio CPU %.2f, RSS %.2f (goal <= 1.5)\n",
    tms, tr / 1024, lms, lr / 1024, (lms > 0 ? tms / lms : 0), tr / lr
}'
