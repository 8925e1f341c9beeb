# shellcheck shell=bash
# Shared by the benches: TamoTime built in Release, run from a folder of its own on a private
# Xvfb display, next to the least Qt clock (one QLabel set from the clock every second).
# Sourced from a bench script after it has changed to the source tree:
#   bench_workdir NAME             $work, a folder removed on exit, with XDG_RUNTIME_DIR in it
#   bench_build_tamotime BUILD_DIR TamoTime built in Release
#   bench_prepare NAME BUILD_DIR   both of the above, the least clock, TamoTime's own folder
#   bench_display                  Xvfb on a free display; DISPLAY and LANG for the programs
#   bench_run_both                 starts both; their process ids in $tamo and $least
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
  bench_build_tamotime "$2"
  echo "Building the least clock in $work/least" >&2
  cmake -S "$source_dir/bench/leastclock" -B "$work/least" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$work/least" >/dev/null

  # TamoTime keeps its data files beside itself: give it a fresh copy of the shipped ones.
  mkdir -p "$work/tamo"
  cp "$2/TamoTime" "$work/tamo/"
  cp "$source_dir"/data/{TAMOtime.INI,kakugen.txt,holiday.txt,schedule.dat,memo.dat} "$work/tamo/"
}

bench_display() {
  local display=99
  while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=("$!")
  sleep 1
  export DISPLAY=":$display" LANG=${LANG:-ja_JP.UTF-8}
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

bench_stop_both() {
  kill -TERM "$tamo" "$least"
  wait "$tamo" 2>/dev/null || true
  wait "$least" 2>/dev/null || true
}
