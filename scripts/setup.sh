#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need
# (only those missing; apt-get update runs at most once), then configures and
# builds the project in build/ (with ccache when it is present).
#   setup.sh                  everything
#   setup.sh TARGET...        only those targets (and what they need)
#   setup.sh --packages-only  the packages alone
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-translations-l10n
  qt6-image-formats-plugins
  libzip-dev libsodium-dev libsqlite3-dev libpodofo-dev libssl-dev libdw-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation adwaita-icon-theme hicolor-icon-theme
  python3 python3-dbfread python3-dbf libdbd-xbase-perl
  poppler-utils openssl clang libclang-rt-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The official Spanish charts of accounts, whose data the data root's chart
# plans are made from (tools/vyr_sample): the data files of Debian's package
# tryton-modules-account-es, taken from the package alone, without its
# programs or what they depend on.
charts="$here/.cache/charts"
if [ ! -f "$charts/account_pyme.xml" ]; then
  work=$(mktemp -d)
  chmod 755 "$work"
  if ! (cd "$work" && apt-get download -qq tryton-modules-account-es); then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    (cd "$work" && apt-get download -qq tryton-modules-account-es)
  fi
  dpkg-deb -x "$work"/tryton-modules-account-es_*.deb "$work/package"
  mkdir -p "$charts"
  cp "$work"/package/usr/lib/python3/dist-packages/trytond/modules/account_es/{account,tax}_{normal,pyme}.xml \
     "$work/package/usr/share/doc/tryton-modules-account-es/copyright" "$charts/"
  rm -rf "$work"
fi

[ "${1:-}" = "--packages-only" ] && exit 0

# Paths relative to the tree, so every build folder of it shares the cache.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$here/build" -j"$(nproc)" "${targets[@]}"
