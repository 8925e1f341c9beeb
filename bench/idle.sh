#!/usr/bin/env bash
# Idle cost of TamoTime next to the least Qt clock (one QLabel set from the clock every second).
# Builds both in Release and runs them at the same time, each on an Xvfb display of its own.
# After a settling time it measures, over the same seconds, the on-CPU time of all the threads
# of each (nanoseconds from the scheduler, /proc/PID/task/*/schedstat), and at the end the
# memory of each (resident and proportional set, /proc/PID/smaps_rollup).
#   bench/idle.sh                  120 seconds measured after 10 seconds of settling
#   IDLE_SECONDS=300 bench/idle.sh
# Goals: CPU <= 1.0 x the least clock's, memory (RSS) <= 1.25 x.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${IDLE_BUILD_DIR:-$PWD/build-release}
seconds=${IDLE_SECONDS:-120}
settle=10

source bench/common.sh
bench_prepare idle "$build_dir"
[ -r /proc/self/schedstat ] || { echo "this kernel keeps no schedstat" >&2; exit 1; }
bench_run_apart

cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
}
memory_kib() { # <pid> <Rss|Pss>
  awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/smaps_rollup"
}

sleep "$settle"
for pid in $tamo $least; do
  kill -0 "$pid" 2>/dev/null || { echo "a program ended early" >&2; exit 1; }
done
tamo_start=$(cpu_ns $tamo)
least_start=$(cpu_ns $least)
sleep "$seconds"
tamo_cpu=$(($(cpu_ns $tamo) - tamo_start))
least_cpu=$(($(cpu_ns $least) - least_start))
tamo_rss=$(memory_kib $tamo Rss)
least_rss=$(memory_kib $least Rss)
tamo_pss=$(memory_kib $tamo Pss)
least_pss=$(memory_kib $least Pss)

bench_stop_both

awk -v tc="$tamo_cpu" -v lc="$least_cpu" -v s="$seconds" -v settle="$settle" \
  -v tr="$tamo_rss" -v lr="$least_rss" -v tp="$tamo_pss" -v lp="$least_pss" 'BEGIN {
  tms = tc / 1e6 * 60 / s; lms = lc / 1e6 * 60 / s;
  printf "Idle, %d s after %d s of settling, both at once on displays of their own:\n", s, settle
  printf "  CPU per minute: TamoTime %.1f ms, least Qt clock %.1f ms, ratio %.2f (goal <= 1.0)\n",
    tms, lms, (lms > 0 ? tms / lms : 0)
  printf "  memory after %d s: TamoTime RSS %.1f MiB PSS %.1f MiB, least Qt clock RSS %.1f MiB PSS %.1f MiB, ratio RSS %.2f PSS %.2f (goal <= 1.25)\n",
    s + settle, tr / 1024, tp / 1024, lr / 1024, lp / 1024, tr / lr, tp / lp
}'
