#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the rules
# libraries alone without Qt Widgets (build-nowidgets/) and runs their tests,
# so no rule comes to need a window; then builds and runs the fuzz targets
# (build-fuzz/); checks the layout of every source file against the root
# .clang-format. Each phase says how long it took.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# The builds compile most sources with the same flags: with paths taken
# relative to the tree, the compiler cache serves the second build from the
# first.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

phase() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

tests_in() {
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")
}

build_without_widgets() {
  cmake -S "$here" -B "$here/build-nowidgets" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVYR_WIDGETS=OFF -DVYR_BENCH=OFF "${launcher[@]}"
  cmake --build "$here/build-nowidgets" -j"$jobs"
}

# The fuzz targets of the table, memo and index readers, built with clang and
# the sanitizers, each run over its seed corpus and a fixed number of further
# inputs.
build_fuzz() {
  cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVYR_FUZZ=ON "${launcher[@]}"
  cmake --build "$here/build-fuzz" -j"$jobs"
}

# Every source file as the root .clang-format lays it out.
formatting() {
  find "$here"/{src,apps,tests,tools,bench,fuzz} \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
}

phase "set-up and build" "$here/scripts/setup.sh"
phase "formatting" formatting
phase "tests" tests_in "$here/build"
phase "build without widgets" build_without_widgets
phase "tests without widgets" tests_in "$here/build-nowidgets"
phase "fuzz build" build_fuzz
phase "fuzz runs" tests_in "$here/build-fuzz"
