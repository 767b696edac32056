#!/usr/bin/env bash
# Installs what is missing, builds, lays out the sample data root in sample/
# when it is absent, and starts the transfer program there on company 001.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" trasvase vyr_models vyr_sample
root="$here/sample"
"$here/scripts/sample_root.sh" "$root"
# The program finds its data root as its own folder less "bin/".
install -m 0755 "$here/build/apps/trasvase/trasvase" "$root/bin/trasvase"
exec "$root/bin/trasvase" "${1:-1}"
