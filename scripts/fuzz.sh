#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds.
# Besides the small seeds kept in tests/fuzz/corpus, every target starts from the shipped data
# files and from large seeds made here (megabytes of lines, one giant line, a million commas,
# UTF-16), so slow paths are found as well as crashes. An input that takes longer than the
# timeout counts as a failure: 30 s, where a 4 MB seed takes about 6 s under the sanitizers and
# a slow path (quadratic in the size) takes minutes. FUZZ_SEED fixes libFuzzer's seed (CI sets it, so a run there
# repeats what a local run with the same seed did); without it every run explores anew.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
seconds="${1:-30}"
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target tamo_fuzzers

seeds=build-fuzz/seeds
set +o pipefail # yes ends on SIGPIPE once head has what it needs
rm -rf "$seeds"
mkdir -p "$seeds"
cp data/TAMOtime.INI data/kakugen.txt data/schedule.dat data/memo.dat "$seeds/"
# CP932 "15 会議" lines: 3 MB of them, and 100 000 lines of one character.
yes $'15 \x89\xef\x8b\x63\r' | head -c 3000000 >"$seeds/many-lines.dat"
yes $'x\r' | head -n 100001 >"$seeds/hundred-thousand-lines.dat"
# One line of 3 MB, a million commas, a file just over the memo page limit.
head -c 3000000 /dev/zero | tr '\0' 'x' >"$seeds/giant-line.txt"
head -c 1000000 /dev/zero | tr '\0' ',' >"$seeds/million-commas.txt"
{ printf '"'; head -c 4194304 /dev/zero | tr '\0' 'a'; printf '"\r\n'; } >"$seeds/over-limit.dat"
# The shipped files in UTF-16, with and without a byte-order mark.
iconv -f CP932 -t UTF-16 data/kakugen.txt >"$seeds/kakugen-utf16-bom.txt"
iconv -f CP932 -t UTF-16BE data/TAMOtime.INI >"$seeds/settings-utf16be.ini"
set -o pipefail

shopt -s nullglob
for fuzzer in build-fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  kept="tests/fuzz/corpus/$name"
  mkdir -p "build-fuzz/corpus-$name"
  echo "Fuzzing $name for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -max_len=4500000 -timeout=30 -rss_limit_mb=2048 \
    ${FUZZ_SEED:+-seed="$FUZZ_SEED"} \
    -print_final_stats=1 "build-fuzz/corpus-$name" $( [ -d "$kept" ] && echo "$kept" ) "$seeds"
done
