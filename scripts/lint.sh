#!/usr/bin/env bash
# The code gates: formatting drift and clang-tidy findings both fail.
#   scripts/lint.sh          both
#   scripts/lint.sh format   clang-format --dry-run --Werror (.clang-format) over every tracked .cpp and .h
#   scripts/lint.sh tidy     clang-tidy (.clang-tidy) over the sources of the normal build (build/)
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
  echo "clang-tidy: checking the sources"
  run-clang-tidy -p build -j "$(nproc)" -quiet \
    "^$PWD/(core|platform|art|clock|calendar|biorhythm|settings|app|tests|bench)/"
}

case "${1:-all}" in
  format) format ;;
  tidy) tidy ;;
  all) rc=0; "$0" format || rc=1; "$0" tidy || rc=1; exit "$rc" ;;
  *) echo "usage: $0 [format|tidy]" >&2; exit 2 ;;
esac
