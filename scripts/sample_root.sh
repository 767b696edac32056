#!/usr/bin/env bash
# Lays out a data root with the suite's folders and company 001 listed in the
# company list "Comun/Empresas.dbf"; an existing root is left as it is, but for
# the models it lacks.
set -euo pipefail
root=${1:?usage: sample_root.sh FOLDER}
# The empty model tables of the company tables ("Modelos/"), written by the
# suite's own tool from the table classes' declarations when the root has none.
here=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$root/Modelos/Diario.dbf" ]; then
  mkdir -p "$root/Modelos"
  "${VYR_MODELS_TOOL:-$here/build/tools/vyr_models}" "$root/Modelos"
fi
[ -d "$root/VYR001" ] && [ -f "$root/Comun/Empresas.dbf" ] && exit 0
mkdir -p "$root"/{bin,Comun,Modelos,modelos/estandar,base,tmp,exp,exten} \
         "$root"/VYR001/{cseg,Fotos,Justificantes}
# The company list is written by Debian's own Python with its dbf module.
/usr/bin/python3 - "$root/Comun/Empresas.dbf" <<'PY'
import sys
import dbf

table = dbf.Table(sys.argv[1], "NUMERO N(3,0); NOMBRE C(64); MONEDA C(1); HISTORICO L",
                  codepage="cp1252", dbf_type="db3")
table.open(dbf.READ_WRITE)
table.append((1, "EMPRESA DE EJEMPLO", "E", False))
table.close()
PY
