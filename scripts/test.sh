#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the rules
# libraries alone without Qt Widgets (build-nowidgets/) and runs their tests,
# so no rule comes to need a window.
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
