#!/usr/bin/env bash
# Instructions in idle seconds, TamoTime next to the least Qt clock, counted by callgrind (a
# count does not wander with the machine's load as on-CPU time does). Both run at the same time,
# each on an Xvfb display of its own; after they settle, their counts are zeroed, and after
# IDLE_SECONDS (60) written out. With IDLECOUNT_TOP=N it prints the N largest inclusive entries
# of TamoTime's profile.
#   bench/idlecount.sh
#   IDLECOUNT_TOP=40 IDLECOUNT_KEEP=/tmp/profiles bench/idlecount.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${IDLECOUNT_BUILD_DIR:-$PWD/build-release}
seconds=${IDLE_SECONDS:-60}
top=${IDLECOUNT_TOP:-0}
settle=${IDLECOUNT_SETTLE:-45} # under callgrind the start-up and the icon after it take seconds

source bench/common.sh
bench_prepare idlecount "$build_dir"
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

tamo_display= least_display=
bench_new_display tamo_display
bench_new_display least_display
export LANG=${LANG:-ja_JP.UTF-8}
unset QT_QPA_PLATFORM
grind() { # <name> <display> <program>: callgrind's control files go to $work/<name>
  mkdir -p "$work/$1.run"
  (cd "$work/$1.run" && DISPLAY=$2 exec valgrind --tool=callgrind \
    --callgrind-out-file="$work/$1.cg" "$3") >/dev/null 2>&1 &
  pids+=("$!")
}
grind tamo "$tamo_display" "$work/tamo/TamoTime"
tamo=$!
grind least "$least_display" "$work/least/leastclock"
least=$!

sleep "$settle"
callgrind_control --zero "$tamo" >/dev/null
callgrind_control --zero "$least" >/dev/null
sleep "$seconds"
callgrind_control --dump "$tamo" >/dev/null
callgrind_control --dump "$least" >/dev/null
kill "$tamo" "$least"
wait "$tamo" 2>/dev/null || true
wait "$least" 2>/dev/null || true

part() { # <name>: the part the dump wrote, what came after the zeroing
  echo "$work/$1.cg.1"
}
tamo_ir=$(awk '$1 == "totals:" { print $2 }' "$(part tamo)")
least_ir=$(awk '$1 == "totals:" { print $2 }' "$(part least)")
awk -v t="$tamo_ir" -v l="$least_ir" -v s="$seconds" 'BEGIN {
  printf "Instructions per idle minute (callgrind, %d s after settling, both at once):\n", s
  printf "  TamoTime %.1f M, least Qt clock %.1f M, ratio %.2f\n",
    t / 1e6 * 60 / s, l / 1e6 * 60 / s, t / l
}'
bench_callgrind_tail "$top" "$(part tamo)" "$(part least)" "${IDLECOUNT_KEEP:-}" idle
