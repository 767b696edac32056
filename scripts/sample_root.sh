#!/usr/bin/env bash
# Lays out a data root with the suite's folders and company 001 when it is
# absent; an existing root is left as it is.
set -euo pipefail
root=${1:?usage: sample_root.sh FOLDER}
[ -d "$root/VYR001" ] && exit 0
mkdir -p "$root"/{bin,Comun,Modelos,modelos/estandar,base,tmp,exp,exten} \
         "$root"/VYR001/{cseg,Fotos,Justificantes}
