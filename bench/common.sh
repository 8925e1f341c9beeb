# shellcheck shell=bash
# Shared by the benches: TamoTime built in Release, run from a folder of its own on a private
# Xvfb display, next to the least Qt clock (one QLabel set from the clock every second).
# Sourced from a bench script after it has changed to the source tree:
#   bench_workdir NAME             $work, a folder removed on exit, with XDG_RUNTIME_DIR in it
#   bench_build_tamotime BUILD_DIR TamoTime built in Release
#   bench_prepare NAME BUILD_DIR   both of the above, the least clock, TamoTime's own folder
#                                  (TAMO_PROGRAM=path: that program, nothing built)
#   bench_display                  Xvfb on a free display; DISPLAY and LANG for the programs
#   bench_new_display VAR          one more Xvfb; its display name in VAR
#   bench_run_both                 starts both; their process ids in $tamo and $least
#   bench_run_apart                the same, each on a display of its own
#   bench_stop_both                ends both, TamoTime through its own close sequence
# Every process started here is ended on exit.

source_dir=$PWD
work=
pids=()

bench_cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  [ -z "$work" ] || rm -rf "$work"
}
trap bench_cleanup EXIT

bench_build_tamotime() {
  echo "Building TamoTime (Release) in $1" >&2
  cmake -S "$source_dir" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTAMO_BUILD_TESTS=OFF -DTAMO_BUILD_BENCH=OFF >/dev/null
  cmake --build "$1" --target TamoTime -j2 >/dev/null
}

bench_workdir() {
  work=$(mktemp -d "/tmp/tamo-$1.XXXXXX")
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

bench_prepare() {
  bench_workdir "$1"
  # TAMO_PROGRAM=path/TamoTime measures an existing build (another commit's) instead.
  local binary=${TAMO_PROGRAM:-$2/TamoTime}
  [ -n "${TAMO_PROGRAM:-}" ] || bench_build_tamotime "$2"
  echo "Building the least clock in $work/least" >&2
  cmake -S "$source_dir/bench/leastclock" -B "$work/least" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$work/least" >/dev/null

  # TamoTime keeps its data files beside itself: give it a fresh copy of the shipped ones.
  mkdir -p "$work/tamo"
  cp "$binary" "$work/tamo/TamoTime"
  cp "$source_dir"/data/{TAMOtime.INI,kakugen.txt,holiday.txt,schedule.dat,memo.dat} "$work/tamo/"
}

# bench_new_display VAR: one more Xvfb on a free display; its name (":N") in VAR.
bench_new_display() {
  local n=99
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do
    n=$((n + 1))
  done
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  pids+=("$!")
  local waited=0
  while [ ! -e "/tmp/.X11-unix/X${n}" ] && [ $waited -lt 50 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  printf -v "$1" ':%s' "$n"
}

bench_display() {
  local shown
  bench_new_display shown
  export DISPLAY=$shown LANG=${LANG:-ja_JP.UTF-8}
  unset QT_QPA_PLATFORM
}

bench_run_both() {
  (cd "$work/tamo" && exec ./TamoTime) >/dev/null 2>&1 &
  tamo=$!
  pids+=("$tamo")
  "$work/least/leastclock" >/dev/null 2>&1 &
  least=$!
  pids+=("$least")
}

# bench_run_apart: both at the same time, each on an Xvfb display of its own, so neither's
# drawing waits for the other's in one X server.
bench_run_apart() {
  local tamo_display least_display
  bench_new_display tamo_display
  bench_new_display least_display
  export LANG=${LANG:-ja_JP.UTF-8}
  unset QT_QPA_PLATFORM
  (cd "$work/tamo" && DISPLAY=$tamo_display exec ./TamoTime) >/dev/null 2>&1 &
  tamo=$!
  pids+=("$tamo")
  DISPLAY=$least_display "$work/least/leastclock" >/dev/null 2>&1 &
  least=$!
  pids+=("$least")
}

bench_stop_both() {
  kill -TERM "$tamo" "$least"
  wait "$tamo" 2>/dev/null || true
  wait "$least" 2>/dev/null || true
}

# The callgrind benches' last words: the top N inclusive entries of TamoTime's profile, and both
# profiles copied into a folder when one is named.
#   bench_callgrind_tail N TAMO_PROFILE LEAST_PROFILE KEEP_FOLDER NAME
bench_callgrind_tail() {
  if [ "$1" -gt 0 ]; then
    callgrind_annotate --inclusive=yes --threshold=100 "$2" 2>/dev/null |
      awk '/^-+$/ { rule++; next } rule >= 4 && NF' | head -n "$1" || true
  fi
  if [ -n "$4" ]; then
    mkdir -p "$4"
    cp "$2" "$4/$5-tamo.callgrind"
    cp "$3" "$4/$5-least.callgrind"
  fi
}
