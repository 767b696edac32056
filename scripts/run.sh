#!/usr/bin/env bash
# Installs what is missing, builds, lays out the sample data root in sample/
# when it is absent, and starts the transfer program there on company 001
# (another company with its number), or, with "gestion", the suite's main
# window program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=trasvase
[ "${1:-}" = gestion ] && program=gestion
"$here/scripts/setup.sh" "$program" vyr_models vyr_sample exten
root="$here/sample"
"$here/scripts/sample_root.sh" "$root"
# The program finds its data root as its own folder less "bin/".
install -m 0755 "$here/build/apps/$program/$program" "$root/bin/$program"
if [ "$program" = gestion ]; then
  exec "$root/bin/gestion"
fi
exec "$root/bin/trasvase" "${1:-1}"
