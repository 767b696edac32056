#!/usr/bin/env bash
# Lays out a data root with the suite's folders, the chart plans of
# "Modelos/estandar/PGCs/", the model company of new companies ("base/") and
# two companies listed in the company list "Comun/Empresas.dbf": 001, whose books (chart, parties,
# VAT types, a quarter of invoices and extra movements, all posted to the
# journal) are written by the suite's own tool, and 002, left empty to take
# the ContaPlus files of "contaplus/" (subcta.dbf and Diario.dbf) through the
# transfer program's import. What the root already holds is left as it is,
# but for the pages of the program folder, brought up to date.
set -euo pipefail
root=${1:?usage: sample_root.sh FOLDER}
here=$(cd "$(dirname "$0")/.." && pwd)
# The empty model tables of the company tables ("Modelos/"), written by the
# suite's own tool from the table classes' declarations when the root has none.
if [ ! -f "$root/Modelos/Diario.dbf" ]; then
  mkdir -p "$root/Modelos"
  "${VYR_MODELS_TOOL:-$here/build/tools/vyr_models}" "$root/Modelos"
fi
mkdir -p "$root"/{bin,Comun,Modelos/estandar,base,tmp,exp,exten,contaplus} \
         "$root"/VYR001/{cseg,Fotos,Justificantes} "$root"/VYR002/{cseg,Fotos,Justificantes}
# The company list and the ContaPlus files are written by Debian's own Python
# with its dbf module; each only when missing.
/usr/bin/python3 - "$root" <<'PY'
import datetime
import os
import sys
import dbf

root = sys.argv[1]
companies = os.path.join(root, "Comun", "Empresas.dbf")
if not os.path.exists(companies):
    table = dbf.Table(companies, "NUMERO N(3,0); NOMBRE C(64); MONEDA C(1); HISTORICO L",
                      codepage="cp1252", dbf_type="db3")
    table.open(dbf.READ_WRITE)
    table.close()
table = dbf.Table(companies)
table.open(dbf.READ_WRITE)
listed = {int(r.numero) for r in table}
for number, name in ((1, "EMPRESA DE EJEMPLO"), (2, "EMPRESA PARA IMPORTAR")):
    if number not in listed:
        table.append((number, name, "E", False))
table.close()

# ContaPlus keeps eight-digit subaccounts and OEM texts.
folder = os.path.join(root, "contaplus")
subcta = os.path.join(folder, "subcta.dbf")
if not os.path.exists(subcta):
    table = dbf.Table(subcta, "COD C(12); TITULO C(40); NIF C(15); DOMICILIO C(35); "
                      "POBLACION C(25); PROVINCIA C(20); CODPOSTAL C(5)",
                      codepage="cp850", dbf_type="db3")
    table.open(dbf.READ_WRITE)
    for row in (
        ("10000000", "Capital social", "", "", "", "", ""),
        ("40000001", "Maderas Ordóñez, S.L.", "B48123456", "Polígono Ugaldeguren 3",
         "Zamudio", "Bizkaia", "48170"),
        ("40000002", "Transportes Peñalara, S.A.", "A28987654", "Calle Mayor 12",
         "Alcalá de Henares", "Madrid", "28801"),
        ("43000001", "Muebles Añón, S.C.", "J46111222", "Avenida del Puerto 140",
         "Valencia", "Valencia", "46023"),
        ("43000002", "Decoración Núñez e Hijos, S.L.", "B15333444", "Rúa Nova 7",
         "Santiago de Compostela", "A Coruña", "15705"),
        ("47200000", "H.P. IVA soportado", "", "", "", "", ""),
        ("47700000", "H.P. IVA repercutido", "", "", "", "", ""),
        ("57200001", "Banco Atlántico, c/c", "", "", "", "", ""),
        ("60000000", "Compras de madera", "", "", "", "", ""),
        ("62400000", "Transportes", "", "", "", "", ""),
        ("70000000", "Ventas de muebles", "", "", "", "", ""),
    ):
        table.append(row)
    table.close()

diario = os.path.join(folder, "Diario.dbf")
if not os.path.exists(diario):
    table = dbf.Table(diario, "ASIEN N(6,0); FECHA D; SUBCTA C(12); CONTRA C(12); "
                      "PTADEBE N(16,2); CONCEPTO C(25); PTAHABER N(16,2); FACTURA N(8,0); "
                      "BASEIMPO N(16,2); IVA N(5,2); DOCUMENTO C(10); MONEDAUSO C(1); "
                      "EURODEBE N(16,2); EUROHABER N(16,2); BASEEURO N(16,2); NOCONV L",
                      codepage="cp850", dbf_type="db3")
    table.open(dbf.READ_WRITE)
    entries = (
        (1, (2025, 1, 2), "Aportación de capital",
         (("57200001", 12000.00), ("10000000", -12000.00))),
        (2, (2025, 1, 14), "Fra. 25/001 Muebles Añón",
         (("43000001", 2420.00), ("70000000", -2000.00), ("47700000", -420.00))),
        (3, (2025, 1, 20), "Fra. M-118 M. Ordóñez",
         (("60000000", 800.00), ("47200000", 168.00), ("40000001", -968.00))),
        (4, (2025, 2, 3), "Fra. 25/002 Dec. Núñez",
         (("43000002", 1512.50), ("70000000", -1250.00), ("47700000", -262.50))),
        (5, (2025, 2, 10), "Porte Transp. Peñalara",
         (("62400000", 150.00), ("47200000", 31.50), ("40000002", -181.50))),
        (6, (2025, 2, 28), "Cobro Fra. 25/001",
         (("57200001", 2420.00), ("43000001", -2420.00))),
        (7, (2025, 3, 5), "Pago Fra. M-118",
         (("40000001", 968.00), ("57200001", -968.00))),
    )
    for number, (y, m, d), text, lines in entries:
        for account, amount in lines:
            table.append({"asien": number, "fecha": datetime.date(y, m, d), "subcta": account,
                          "concepto": text, "monedauso": "2",
                          "eurodebe": amount if amount > 0 else 0,
                          "eurohaber": -amount if amount < 0 else 0})
    table.close()
PY
# The help pages and the page the error report opens beside the mail, where
# the programs look for them: "utils/ayuda/" and "utils/" of the program
# folder. They are the program's own files, so a newer copy of the tree
# brings its pages in over those of an earlier layout.
mkdir -p "$root/bin/utils/ayuda"
install -m 0644 "$here"/docs/ayuda/*.htm "$here"/docs/ayuda/*.css "$root/bin/utils/ayuda/"
install -m 0644 "$here"/docs/utils/*.htm "$root/bin/utils/"
# The database-file export's script template (its control file is written
# by the suite's tool below).
install -m 0644 "$here"/docs/utils/mdb.pyt "$root/bin/utils/"
# The external runner the program starts for its scripts ("exten/bin/exten.exe"
# of the program folder), with the allow-list entry the program checks before
# it starts it: the lines sha256sum writes, in "permitidos.sha256" beside it.
# Both writable by their owner alone.
runner="$root/bin/exten/bin"
mkdir -p "$runner"
chmod go-w "$runner"
install -m 0755 "${VYR_EXTEN_TOOL:-$here/build/tools/exten}" "$runner/exten.exe"
(cd "$runner" && sha256sum exten.exe > permitidos.sha256.new && chmod 0644 permitidos.sha256.new &&
  mv -f permitidos.sha256.new permitidos.sha256)
# The chart plans, the model company of new companies, the books of company
# 001 and the exchange folders, through the suite's own writers; the plans
# from the official charts scripts/setup.sh fetches.
"${VYR_SAMPLE_TOOL:-$here/build/tools/vyr_sample}" "$root" "$root/contaplus" \
  "${VYR_CHARTS:-$here/.cache/charts}"
