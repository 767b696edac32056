#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the rules
# libraries alone without Qt Widgets (build-nowidgets/) and runs their tests,
# so no rule comes to need a window; then builds and runs the fuzz targets
# (build-fuzz/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
cd "$here/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$here/build-nowidgets" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVYR_WIDGETS=OFF -DVYR_BENCH=OFF "${launcher[@]}"
cmake --build "$here/build-nowidgets" -j"$(nproc)"
cd "$here/build-nowidgets"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"

# The fuzz targets of the table, memo and index readers, built with clang and
# the sanitizers (build-fuzz/), each run over its seed corpus and a fixed
# number of further inputs.
cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVYR_FUZZ=ON "${launcher[@]}"
cmake --build "$here/build-fuzz" -j"$(nproc)"
cd "$here/build-fuzz"
ctest --output-on-failure -j"$(nproc)"
