#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test program whole and
# shuffled; then builds the rules libraries and their tests alone without Qt
# Widgets (build-nowidgets/), so no rule comes to need a window; then builds
# and runs the fuzz targets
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

# Every test program runs whole, in one process, its cases in an order
# shuffled with a seed that changes from run to run, so a case that leans on
# what another left behind fails; VYR_TEST_SEED repeats a run's order.
seed=${VYR_TEST_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed

tests_in() {
  echo "== test order: shuffled with seed $seed (VYR_TEST_SEED=$seed repeats it)"
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" --timeout 1800)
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
# The rules compile the same in both builds and their tests ran above; this
# build proves that the rules and their tests build and link without Qt
# Widgets.
phase "build without widgets" build_without_widgets
phase "fuzz build" build_fuzz
phase "fuzz runs" tests_in "$here/build-fuzz"
