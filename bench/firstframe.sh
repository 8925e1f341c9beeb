#!/usr/bin/env bash
# Instructions from exec to the window's map request and to the first frame, TamoTime next to
# the least Qt clock, counted by callgrind: a count does not wander with the machine's load as
# milliseconds do. The map request is the first xcb_map_window, the first frame the first picture
# put into the X server's shared memory (xcb_shm_put_image); callgrind writes what came before
# the one as part 1 of its profile and what came between them as part 2. Prints both counts and,
# with FIRSTFRAME_TOP=N, the N largest inclusive entries of each of TamoTime's two parts.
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

count() { # <name> <program...>: instructions before the map request and before the first frame;
  # profiles in $work/<name>.cg.1 (to the map) and $work/<name>.cg.2 (the map to the frame)
  local name=$1
  shift
  # The program lives on after its first frame: callgrind is stopped once part 2 is written.
  valgrind --tool=callgrind --callgrind-out-file="$work/$name.cg" --dump-before=xcb_map_window \
    --dump-before=xcb_shm_put_image "$@" >"$work/$name.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local waited=0
  while [ ! -s "$work/$name.cg.2" ] && [ $waited -lt ${FIRSTFRAME_WAIT:-600} ]; do
    sleep 0.5
    waited=$((waited + 1))
  done
  sleep 0.5 # the part is written whole before the program goes on
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -s "$work/$name.cg.2" ] || { echo "$name drew no frame:" >&2; tail -n 20 "$work/$name.log" >&2; exit 1; }
  awk '$1 == "totals:" { print $2 }' "$work/$name.cg.1" "$work/$name.cg.2" | tr '\n' ' '
}

read -r tamo_map tamo_frame <<<"$(cd "$work/tamo" && count tamo ./TamoTime)"
read -r least_map least_frame <<<"$(count least "$work/least/leastclock")"
awk -v tm="$tamo_map" -v tf="$tamo_frame" -v lm="$least_map" -v lf="$least_frame" 'BEGIN {
  printf "Instructions from exec (callgrind), TamoTime / least Qt clock:\n"
  printf "  to the map request %.1f / %.1f M, ratio %.2f\n", tm / 1e6, lm / 1e6, tm / lm
  printf "  to the first frame %.1f / %.1f M, ratio %.2f\n", (tm + tf) / 1e6, (lm + lf) / 1e6,
    (tm + tf) / (lm + lf)
}'
[ "$top" -eq 0 ] || echo "TamoTime, exec to the map request:"
bench_callgrind_tail "$top" "$work/tamo.cg.1" "$work/least.cg.1" "${FIRSTFRAME_KEEP:-}" tomap
[ "$top" -eq 0 ] || echo "TamoTime, the map request to the first frame:"
bench_callgrind_tail "$top" "$work/tamo.cg.2" "$work/least.cg.2" "${FIRSTFRAME_KEEP:-}" toframe
