#!/usr/bin/env bash
# Time from start to the main window shown and answering, for data files of every shape up to
# their limits (and just over them, where the answer is a message box). Builds TamoTime in
# Release, runs it on a private Xvfb display under bench/windowprobe (which stands in for the
# window manager), RUNS times per case, and prints one line per case: the median and the worst
# time, the peak memory and its growth over the shipped files per byte of the case's file.
#   bench/bigfiles.sh           3 runs per case
#   RUNS=5 bench/bigfiles.sh
#   BIGFILES_PROGRAM=build/TamoTime bench/bigfiles.sh    an existing build, nothing built
# Goal: every accepted file shown and answering within 2000 ms; a refused one told as fast.
# No pipefail: the files are made with yes | head, and yes ends on SIGPIPE.
set -eu
cd "$(dirname "$0")/.."
build_dir=${BIGFILES_BUILD_DIR:-$PWD/build-release}
runs=${RUNS:-3}

source bench/common.sh
bench_workdir bigfiles

binary=${BIGFILES_PROGRAM:-}
if [ -z "$binary" ]; then
  bench_build_tamotime "$build_dir"
  binary=$build_dir/TamoTime
fi
c++ -O2 -std=c++20 "$source_dir/bench/windowprobe.cpp" -lxcb -o "$work/windowprobe"

bench_display

program="$work/tamo"
mkdir -p "$program"
cp "$binary" "$program/TamoTime"
fresh() {
  cp "$source_dir"/data/{TAMOtime.INI,kakugen.txt,holiday.txt,schedule.dat,memo.dat} "$program/"
}

# CP932 bytes: 会議 (a schedule line), 語 (a kanji), あ.
kaigi=$'\x89\xef\x8b\x63'
go=$'\x8c\xea'
repeat() { # <bytes> <total bytes>
  yes "$1" | tr -d '\n' | head -c "$2"
}
page() { # <file> <body...>: a memo page file around what the commands print
  { printf '"'; "${@:2}"; printf '"\r\n'; } >"$program/$1"
}
lines() { # <line> <count>: count CR LF lines
  yes "$1"$'\r' | head -n "$2"
}
long_lines() { # <characters per line> <lines>
  head -c $(($1 * $2)) /dev/zero | tr '\0' x | fold -w "$1" | sed 's/$/\r/'
}
kanji_lines() { # <kanji per line> <lines>
  repeat "$go" $(($1 * 2 * $2)) | fold -b -w $(($1 * 2)) | sed 's/$/\r/'
}
title() { # <characters>: TAMOtime.INI with a title bar text of that length
  local text
  text=$(repeat "$go" $(($1 * 2)))
  awk -v t="$text" 'NR == 11 { sub(/^"[^"]*"/, "\"" t "\"") } { print }' \
    "$source_dir/data/TAMOtime.INI" >"$program/TAMOtime.INI"
}
words_one_line() { # <bytes>: kakugen.txt of one saying, so it is every day's
  { repeat "$go" "$1"; printf '\r\n'; } >"$program/kakugen.txt"
}
words_commas() { # <bytes>
  { head -c "$1" /dev/zero | tr '\0' ','; printf '\r\n'; } >"$program/kakugen.txt"
}
holiday_name() { # <bytes>: one date whose name is that long
  { printf '2026/6/1 '; repeat "$go" "$1"; printf '\r\n'; } >"$program/holiday.txt"
}
utf8_page() { # <bytes>: a schedule page in UTF-8 without BOM, as a Linux editor saves it
  { printf '"'; yes '15 会議 10時から 資料を持って行く' | head -c "$1"; printf '"\n'; } \
    >"$program/schedule.dat"
}

baseline_rss=
measure() { # <name> <file bytes> <setup command...>
  local name=$1 size=$2
  shift 2
  local times=() worst=0 rss=0 result shown answered dialog peak
  for _ in $(seq "$runs"); do
    fresh
    "$@"
    result=$("$work/windowprobe" 20000 "$program/TamoTime") || true
    read -r dialog shown answered peak <<<"$result"
    if [ "$answered" = "-" ] && [ "$dialog" = "-" ]; then
      echo "$name: no window within 20 s" >&2
      times+=(20000)
      continue
    fi
    local t=$answered
    [ "$t" = "-" ] && t=$dialog
    times+=("$t")
    [ "$t" -gt "$worst" ] && worst=$t
    [ "$peak" -gt "$rss" ] && rss=$peak
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  local what="window"
  [ "$answered" = "-" ] && what="message"
  [ -z "$baseline_rss" ] && baseline_rss=$rss
  awk -v n="$name" -v w="$what" -v m="$median" -v x="$worst" -v r="$rss" -v b="$baseline_rss" -v s="$size" \
    'BEGIN { d = r - b; if (d < 0) d = 0;
             printf "%-52s %-7s median %5d ms  worst %5d ms  peak %6.1f MiB  +%6.1f MiB%s\n",
             n, w, m, x, r / 1024, d / 1024,
             (s > 0 && d > 1024 ? sprintf("  (%.1f x file)", d * 1024 / s) : "") }'
}

echo "case                                                 shown   time to answer             memory"
measure "shipped files" 0 true
measure "memo: 99 999 short lines (1 MB)" 1000000 page schedule.dat lines "15 $kaigi" 99999
measure "memo: 400 lines of 9 999 characters (4 MB)" 4000000 page schedule.dat long_lines 9999 400
measure "memo: 200 lines of 9 999 kanji (4 MB)" 4000000 page schedule.dat kanji_lines 9999 200
measure "memo: 100 000 lines of one character" 300000 page schedule.dat lines x 99998
measure "memo: one line of 9 999 characters" 10000 page schedule.dat long_lines 9999 1
measure "memo: UTF-8 without BOM, 1 MB" 1000000 utf8_page 1000000
both_pages() {
  page schedule.dat long_lines 9999 400
  page memo.dat long_lines 9999 400
}
measure "memo, both pages: 4 MB each of long lines" 8000000 both_pages
measure "today's word: one saying of 4 MB" 4000000 words_one_line 4194000
measure "today's word: 4 MB of commas" 4000000 words_commas 4194000
measure "settings: a title of 30 000 characters (60 KB)" 60000 title 30000
measure "holidays: a name of 250 KB" 250000 holiday_name 250000
measure "refused: memo page of 5 MB" 5000000 page schedule.dat long_lines 10000 500
measure "refused: memo page of 500 000 lines" 1500000 page schedule.dat lines x 500000
measure "refused: memo page with a line of 1 MB" 1000000 page schedule.dat long_lines 1000000 1
measure "refused: today's words of 50 MB" 50000000 words_one_line 50000000
