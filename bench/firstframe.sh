#!/usr/bin/env bash
# Instructions from exec to the first frame, TamoTime next to the least Qt clock, counted by
# callgrind: a count does not wander with the machine's load as milliseconds do. The first frame
# is the first picture put into the X server's shared memory (xcb_shm_put_image); callgrind
# writes what came before it as part 1 of its profile. Prints both counts and, with
# FIRSTFRAME_TOP=N, the N largest inclusive entries of TamoTime's profile.
#   bench/firstframe.sh
#   FIRSTFRAME_TOP=40 FIRSTFRAME_KEEP=/tmp/profiles bench/firstframe.sh
# Both programs run on one Xvfb display, in turn; TAMO_PROGRAM=path measures another build.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FIRSTFRAME_BUILD_DIR:-$PWD/build-release}
top=${FIRSTFRAME_TOP:-0}

source bench/common.sh
bench_prepare firstframe "$build_dir"
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
bench_display

count() { # <name> <program...>: instructions before the first frame; profile in $work/<name>.cg.1
  local name=$1
  shift
  # The program lives on after its first frame: callgrind is stopped once part 1 is written.
  valgrind --tool=callgrind --callgrind-out-file="$work/$name.cg" --dump-before=xcb_shm_put_image \
    "$@" >"$work/$name.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local waited=0
  while [ ! -s "$work/$name.cg.1" ] && [ $waited -lt ${FIRSTFRAME_WAIT:-600} ]; do
    sleep 0.5
    waited=$((waited + 1))
  done
  sleep 0.5 # the part is written whole before the program goes on
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -s "$work/$name.cg.1" ] || { echo "$name drew no frame:" >&2; tail -n 20 "$work/$name.log" >&2; exit 1; }
  awk '$1 == "totals:" { print $2 }' "$work/$name.cg.1"
}

tamo_ir=$(cd "$work/tamo" && count tamo ./TamoTime)
least_ir=$(count least "$work/least/leastclock")
awk -v t="$tamo_ir" -v l="$least_ir" 'BEGIN {
  printf "Instructions from exec to the first frame (callgrind):\n"
  printf "  TamoTime %.1f M, least Qt clock %.1f M, ratio %.2f\n", t / 1e6, l / 1e6, t / l
}'
bench_callgrind_tail "$top" "$work/tamo.cg.1" "$work/least.cg.1" "${FIRSTFRAME_KEEP:-}" firstframe
