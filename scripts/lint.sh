#!/usr/bin/env bash
# The code gates: formatting drift and clang-tidy findings both fail.
#   scripts/lint.sh          both
#   scripts/lint.sh format   clang-format --dry-run --Werror (.clang-format) over every tracked .cpp and .h
#   scripts/lint.sh tidy     clang-tidy (.clang-tidy) over the program's sources, as CI runs it
#   scripts/lint.sh tidy all the same over the tests and benchmarks too (about twice as long)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${LINT_PACKAGES[@]}"

format() {
  echo "clang-format: checking the tracked sources"
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

tidy() {
  # clang-tidy reads the compile commands of the normal build; building first also makes the
  # moc files the sources include (a no-op after ./test.sh).
  scripts/deps.sh "${BUILD_PACKAGES[@]}"
  cmake --preset default >/dev/null
  cmake --build --preset default
  local folders=core/platform/art/clock/calendar/biorhythm/settings/app
  [ "${1:-}" = all ] && folders+=/tests/bench
  echo "clang-tidy: checking ${folders//\// }"
  run-clang-tidy -p build -j "$(nproc)" -quiet "^$PWD/(${folders//\//|})/"
}

case "${1:-all}" in
  format) format ;;
  tidy) tidy "${2:-}" ;;
  all) rc=0; "$0" format || rc=1; "$0" tidy || rc=1; exit "$rc" ;;
  *) echo "usage: $0 [format | tidy [all]]" >&2; exit 2 ;;
esac
