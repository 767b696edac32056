#!/usr/bin/python3
"""Checks the chart plans and the model company of a data root against the
official charts as Debian's package tryton-modules-account-es publishes them.

    chart_plans_check.py ROOT CHARTS_FOLDER
    chart_plans_check.py --amounts COMPANY_FOLDER CHARTS_FOLDER CHART YEAR

Reads the package's XML with xml.etree and the root's tables with dbfread,
and prints one line per difference (nothing when all agree). Exits 1 when
there is any.

With --amounts it prints instead what the balance sheet ("B") and the
profit and loss account ("P") of chart CHART ("normal" or "pyme") show for
the company's journal of YEAR, summed here from the journal's rows and the
chart's own headings: one line "B|title|amount" or "P|title|amount" per
heading whose title is its own in the statement and whose amount is not
zero, the title without its label, formula and "TOTAL ", the amount as the
reports print it (1.234,56).
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

import dbfread

ROOT, CHARTS = sys.argv[1], sys.argv[2]  # the plans' check
PLANS = {"PGC2008": "normal", "PGC2008PM": "pyme"}
DIGITS = 7
faults = []


def fault(text):
    faults.append(text)


def records(path, model):
    out = {}
    for record in ET.parse(path).getroot().iter("record"):
        if record.get("model") != model:
            continue
        fields = {}
        for field in record.findall("field"):
            fields[field.get("name")] = field.get("ref") or field.get("eval") or (field.text or "")
        out[record.get("id")] = fields
    return out


class Chart:
    def __init__(self, name):
        path = os.path.join(CHARTS, "account_%s.xml" % name)
        self.types = records(path, "account.account.type.template")
        accounts = records(path, "account.account.template")
        self.code_of = {i: a["code"] for i, a in accounts.items()}
        self.accounts = {}
        for a in accounts.values():
            self.accounts[a["code"]] = {
                "name": a["name"],
                "parent": self.code_of.get(a.get("parent"), ""),
                "type": a.get("type", ""),
                "credit": a.get("debit_type", ""),
            }
        self.children = {}
        for code, a in self.accounts.items():
            self.children.setdefault(a["parent"], []).append(code)
        self.codes = sorted(c for c in self.accounts if c != "0")
        self.leaves = [c for c in self.codes if c not in self.children]
        self.taxes = records(os.path.join(CHARTS, "tax_%s.xml" % name), "account.tax.template")

    def parent(self, heading):
        return self.types[heading].get("parent", "")

    def chain(self, heading):
        out = []
        while heading:
            out.append(heading)
            heading = self.parent(heading)
        return out


LABEL = re.compile(r"^([IVX]+\.|[0-9]+\.|[a-z]( [0-9])?\)|[A-Z]([.-][0-9])?\))\s+")


def plain(title):
    return LABEL.sub("", " ".join(title.split()), count=1)


def label(title):
    found = LABEL.match(title)
    return found.group(1)[:-1] if found else ""


def section(title):
    """A lettered section or result of the profit and loss account."""
    return label(title)[:1].isupper() and not re.match(r"^[IVX]+\.", title)


def give_missing_headings(chart, other):
    """A leaf without a heading takes the one the other chart gives the same
    code: the heading all of its accounts there share, by its title."""
    for code in chart.leaves:
        a = chart.accounts[code]
        if a["type"] or code not in other.accounts:
            continue
        stack, there = [code], set()
        while stack:
            c = stack.pop()
            if c in other.children:
                stack += other.children[c]
            elif other.accounts[c]["type"]:
                there.add(other.accounts[c]["type"])
        if not there:
            continue
        shared = [h for h in other.chain(next(iter(there)))
                  if all(h in other.chain(t) for t in there)]
        title = plain(other.types[shared[0]]["name"])
        found = [h for h, t in chart.types.items() if plain(t["name"]) == title]
        if len(found) == 1:
            a["type"] = found[0]


def pad(code):
    return (code + "0" * DIGITS)[:DIGITS]


def read_ini(path):
    blocks, current = {}, None
    with open(path, encoding="cp1252", newline="") as text:
        for line in text.read().split("\r\n"):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                current = blocks.setdefault(line[1:-1].strip().upper(), {})
            elif current is not None and "=" in line:
                key, value = line.split("=", 1)
                value = value.replace("%p", "%").replace("%-", "#")
                current[key.strip().upper()] = value
    return blocks


def table(path):
    return list(dbfread.DBF(path, encoding="cp1252", char_decode_errors="strict"))


def operations(datos):
    datos = datos or ""
    return [(int(datos[i + 4:i + 6]), datos[i + 6:i + 20].strip())
            for i in range(0, len(datos) - len(datos) % 22, 22)]


def report(folder, name):
    reports = [r for r in table(os.path.join(folder, "Informes.dbf")) if r["NOMBRE"].strip() == name]
    if len(reports) != 1:
        fault("%s: %d reports named %s" % (folder, len(reports), name))
        return []
    lines = [l for l in table(os.path.join(folder, "Infapun.dbf"))
             if l["INFORME"] == reports[0]["NUMERO"]]
    by_number = {l["NUMERO"]: l for l in lines}
    for l in lines:
        path, parent = [l["TEXTO"].strip()], l["PADRE"]
        while parent:
            path.insert(0, by_number[parent]["TEXTO"].strip())
            parent = by_number[parent]["PADRE"]
        l["PATH"] = path
    return lines


def covering(lines, code):
    """{(path, concept)} of the calculated lines whose accounts take `code`,
    each path the lines' texts from the top."""
    out = set()
    for l in lines:
        if l["TIPO"] != 4:
            continue
        for concept, prefix in operations(l["DATOS"]):
            if concept in (3, 4, 5) and code.startswith(prefix):
                out.add((tuple(l["PATH"]), concept))
    return out


def check_balance(plan, chart, lines):
    root = [h for h, t in chart.types.items()
            if t.get("statement") == "balance" and chart.parent(h) and not chart.parent(chart.parent(h))][0]
    sides = sorted((h for h, t in chart.types.items() if chart.parent(h) == root),
                   key=lambda h: int(chart.types[h].get("sequence", "0")))
    has_balance_child = {h: any(chart.parent(k) == h and chart.types[k].get("statement") == "balance"
                                for k in chart.types) for h in chart.types}

    def expected_path(heading):
        chain = chart.chain(heading)
        if root not in chain:
            return None
        chain = chain[:chain.index(root)]
        if chart.types[heading].get("statement") == "balance" and has_balance_child[heading]:
            chain.insert(0, heading)
        else:
            while chart.types[chain[0]].get("statement") != "balance" or has_balance_child[chain[0]]:
                chain.pop(0)
        titles = [plain(chart.types[h]["name"]) for h in reversed(chain)]
        side = titles[0].replace("TOTAL ", "", 1).split(" (")[0]
        return tuple([side] + titles[1:])

    for code in chart.leaves:
        a = chart.accounts[code]
        want = set()
        debit = expected_path(a["type"]) if a["type"] else None
        if debit and a["credit"]:
            want = {(debit, 4), (expected_path(a["credit"]), 5)}
        elif debit:
            want = {(debit, 3)}
        got = {(tuple(plain(t) for t in path), concept) for path, concept in covering(lines, code)}
        if got != want:
            fault("%s balance sheet, account %s: %s, not %s" % (plan, code, sorted(got), sorted(want)))
    for l in lines:
        side = l["PATH"][0]
        credit = side != plain(chart.types[sides[0]]["name"]).replace("TOTAL ", "", 1).split(" (")[0]
        if l["TIPO"] != 5 and bool(l["HABER"]) != credit:
            fault("%s balance sheet: %s shown on the wrong side" % (plan, l["PATH"]))
    check_numerals(plan, lines)


def check_numerals(plan, lines):
    """The Roman numerals of the headings under one heading follow each other."""
    numerals = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"]
    groups = {}
    for l in lines:
        if re.match(r"^[IVX]+\. ", l["TEXTO"]) and l["MODO_IMP"] != 3:
            groups.setdefault(l["PADRE"], []).append(label(l["TEXTO"].strip()))
    for parent, found in groups.items():
        if found != numerals[:len(found)]:
            fault("%s balance sheet: numerals %s under line %s" % (plan, found, parent))


def check_results(plan, chart, lines):
    result = [h for h, t in chart.types.items() if t.get("statement") == "balance" and
              any(chart.parent(k) == h and chart.types[k].get("statement") == "income"
                  for k in chart.types)][0]
    for code in chart.leaves:
        heading = chart.accounts[code]["type"]
        want = set()
        if heading and heading != result and result in chart.chain(heading):
            chain = chart.chain(heading)
            titles = [chart.types[h]["name"] for h in reversed(chain[:chain.index(result)])]
            want = {(tuple(plain(t) for t in titles if not section(t)), 3)}
        got = {(tuple(plain(t) for t in path if not section(t)), concept)
               for path, concept in covering(lines, code)}
        if got != want:
            fault("%s profit and loss, account %s: %s, not %s" % (plan, code, sorted(got), sorted(want)))
    # Each result adds up the lines its formula names.
    by_key = {l["CLAVE"].strip(): l for l in lines if l["CLAVE"].strip()}
    for l in lines:
        formula = re.search(r"\(([^()]*\+[^()]*)\)$", l["TEXTO"].strip())
        if not formula or l["TIPO"] != 4:
            continue
        named = [t.strip() for t in formula.group(1).split("+")]
        added = [label(by_key[key]["TEXTO"].strip()) for concept, key in operations(l["DATOS"])
                 if concept == 7]
        if added != named:
            fault("%s profit and loss: %s adds %s" % (plan, l["TEXTO"].strip(), added))
    # Income shows positive, expenses negative.
    for l in lines:
        if not l["HABER"]:
            fault("%s profit and loss: %s is shown with its own sign" % (plan, l["TEXTO"].strip()))


def check_plan(plan, chart):
    folder = os.path.join(ROOT, "Modelos", "estandar", "PGCs", plan)
    ini = read_ini(os.path.join(folder, "pgc.ini"))
    names = {c: chart.accounts[c]["name"] for c in chart.codes}
    if ini.get("CUENTAS") != names:
        fault("%s pgc.ini: the accounts differ from the chart's" % plan)
    if ini.get("GRUPOS") != {c: n for c, n in names.items() if len(c) <= 3}:
        fault("%s pgc.ini: the groups differ from the chart's" % plan)
    general = ini.get("GENERAL", {})
    if not general.get("TITULO"):
        fault("%s pgc.ini: no title" % plan)
    wanted = {"PYG": "129", "PTE_APLIC": "555", "IVA_DEBE": "4700", "IVA_HABER": "4750",
              "DIF_CAMBIO": "668", "DIF_CAMBIO_POSITIVAS": "768", "CLIENTES": "430",
              "PROVEEDORES": "400", "IVA_SOPORTADO": "472", "IVA_REPERCUTIDO": "477",
              "RETENCIONES": "4751", "BANCOS": "572", "CAJA": "570", "COMPRAS": "600",
              "VENTAS": "700", "PENDIENTE_APLICACION": "555"}
    for key, code in wanted.items():
        if general.get(key) != code or code not in chart.accounts:
            fault("%s pgc.ini: general account %s is %s" % (plan, key, general.get(key)))

    chart_rows = sorted([(c, names[c]) for c in chart.codes] +
                        [(pad(c), names[c]) for c in chart.leaves])
    got = [(r["CUENTA"].strip(), r["TEXTO"].strip()) for r in table(os.path.join(folder, "cuentas.dbf"))]
    if got != chart_rows:
        fault("%s cuentas.dbf: %d rows differ from the chart's %d" % (plan, len(got), len(chart_rows)))
    texts = table(os.path.join(folder, "pgc.dbf"))
    if [(r["CUENTA"].strip(), r["NOMBRE"].strip()) for r in texts] != [(c, names[c]) for c in chart.codes]:
        fault("%s pgc.dbf: the accounts differ from the chart's" % plan)
    for r in texts:
        if "%s. %s" % (r["CUENTA"].strip(), r["NOMBRE"].strip()) not in r["TEXTO"]:
            fault("%s pgc.dbf: %s's text does not name it" % (plan, r["CUENTA"]))

    with open(os.path.join(folder, "PlCierre.dat"), encoding="cp1252", newline="") as text:
        for line in text.read().split("\r\n"):
            if line.startswith("C=") and line[2:] not in [pad(c) for c in chart.leaves]:
                fault("%s PlCierre.dat: %s is no account of the chart" % (plan, line[2:]))

    trial = report(folder, "Balance de sumas y saldos")
    groups = ["GRUPO %s - %s" % (c, names[c].upper()) for c in chart.codes if len(c) == 1]
    if [l["TEXTO"].strip() for l in trial if l["TIPO"] == 2] != groups:
        fault("%s trial balance: groups differ from the chart's" % plan)
    abbreviated = plan.endswith("PM")
    check_balance(plan, chart, report(
        folder, "Balance de situación abreviado" if abbreviated else "Balance de situación normal"))
    check_results(plan, chart, report(
        folder, "Cuenta de pérdidas y ganancias abreviada" if abbreviated
        else "Cuenta de pérdidas y ganancias normal"))


def check_base(chart):
    base = os.path.join(ROOT, "base")
    settings = {r["ETIQUETA"].strip(): r["TEXTO"].strip() for r in table(os.path.join(base, "PARAM.dbf"))}
    for key, value in {"PGC": "PGC2008PM", "EN_EUROS": "E", "DEC_PRECIOS": "2",
                       "SIFIJARDECPREC": "S", "PYG": "1290000",
                       "PTE_APLIC": "5550000", "IVA_DEBE": "4700000", "IVA_HABER": "4750000",
                       "DIF_CAMBIO": "6680000"}.items():
        if settings.get(key) != value:
            fault("base: setting %s is %s, not %s" % (key, settings.get(key), value))
    if settings.get("ID_NOMBRE"):
        fault("base: names itself %s" % settings["ID_NOMBRE"])
    plan = [(r["CUENTA"].strip(), r["TEXTO"].strip())
            for r in table(os.path.join(ROOT, "Modelos/estandar/PGCs/PGC2008PM/cuentas.dbf"))]
    if [(r["CUENTA"].strip(), r["TEXTO"].strip()) for r in table(os.path.join(base, "Cuentas.dbf"))] != plan:
        fault("base: its chart is not the plan's")

    # {(kind, text): (template, surcharge template)}
    vat = {("R", "IVA 21%"): ("iva_rep_21", None), ("R", "IVA 10%"): ("iva_rep_10", None),
           ("R", "IVA 4%"): ("iva_rep_4", None), ("R", "IVA 0%"): ("iva_rep_ex", None),
           ("R", "Exento de IVA"): ("iva_rep_ex", None),
           ("R", "IVA 21% y recargo 5,2%"): ("iva_rep_21", "iva_rep_re_52"),
           ("R", "IVA 10% y recargo 1,4%"): ("iva_rep_10", "iva_rep_re_14"),
           ("R", "IVA 4% y recargo 0,5%"): ("iva_rep_4", "iva_rep_re_05"),
           ("R", "Entregas intracomunitarias"): ("iva_rep_intracomunitario_bienes", None),
           ("R", "Exportaciones"): ("iva_rep_exportaciones", None),
           ("R", "Adq. intracomunitaria 21%"): ("iva_sop_intracomunitario_2", None),
           ("S", "IVA 21%"): ("iva_sop_21", None), ("S", "IVA 10%"): ("iva_sop_10", None),
           ("S", "IVA 4%"): ("iva_sop_4", None), ("S", "IVA 0%"): ("iva_sop_ex", None),
           ("S", "Exento de IVA"): ("iva_sop_ex", None),
           ("S", "Adq. intracomunitaria 21%"): ("iva_sop_intracomunitario_1", None),
           ("S", "Importaciones"): ("iva_sop_importacion", None)}

    def rate_and_account(template):
        tax = chart.taxes[template + "_pyme"]
        rate = abs(float(re.search(r"'(.*)'", tax.get("rate", "Decimal('0')")).group(1))) * 100
        return round(rate, 2), pad(chart.code_of[tax["invoice_account"]]) if rate else ""

    types = table(os.path.join(base, "Tipoiva.dbf"))
    if sorted((t["TIPO"], t["TEXTO"].strip()) for t in types) != sorted(vat):
        fault("base: VAT types %s" % sorted((t["TIPO"], t["TEXTO"].strip()) for t in types))
    for t in types:
        template, surcharge = vat.get((t["TIPO"], t["TEXTO"].strip()), (None, None))
        if not template:
            continue
        if (round(t["IVA"], 2), t["CTA_IVA"].strip()) != rate_and_account(template):
            fault("base: VAT type %s %s is %s %s" % (t["TIPO"], t["TEXTO"], t["IVA"], t["CTA_IVA"]))
        if (round(t["IVA_RE"], 2), t["CTA_IVA_RE"].strip()) != (
                rate_and_account(surcharge) if surcharge else (0, "")):
            fault("base: VAT type %s %s surcharges %s %s" % (t["TIPO"], t["TEXTO"], t["IVA_RE"],
                                                             t["CTA_IVA_RE"]))
    defaults = sorted(t["TIPO"] for t in types if t["PORDEFECTO"])
    if defaults != ["R", "S"]:
        fault("base: default VAT types %s" % defaults)
    for t in table(os.path.join(base, "Tipoop.dbf")):
        account = t["CUENTA"].strip()
        known = account in chart.accounts if t["TIPO"] in "CP" else account in map(pad, chart.leaves)
        if not known:
            fault("base: operation type %s %s names %s" % (t["TIPO"], t["TEXTO"], account))
    terms = [(t["TEXTO"].strip(), t["ESTADO"].strip()) for t in table(os.path.join(base, "TipoVtos.dbf"))]
    if [t for t, _ in terms] != ["Contado", "A 30 días", "A 60 días", "30-60-90"]:
        fault("base: payment terms %s" % terms)


def spanish(amount):
    text = "{:,.2f}".format(abs(amount)).replace(",", "_").replace(".", ",").replace("_", ".")
    return ("-" if amount < 0 else "") + text


def key(title):
    """A title without its label, formula and "TOTAL ", as the check's
    reader of printed reports keys its rows."""
    title = plain(title).split(" (")[0]
    return title[6:] if title.startswith("TOTAL ") else title


def amounts(company, chart, year):
    """What each heading of the balance sheet and of the profit and loss
    account adds up over the journal of `year`."""
    balances, results = {}, {}
    for row in table(os.path.join(company, "Diario.dbf")):
        account = (row["CUENTA"] or "").strip()
        if not account or not row["FECHA"] or row["FECHA"].year != year:
            continue
        if row["TPASIENTO"] != "Z":
            balances[account] = balances.get(account, 0) + row["IMPORTE"]
        if row["TPASIENTO"] not in ("A", "R", "Z"):
            results[account] = results.get(account, 0) + row["IMPORTE"]
    root = [h for h, t in chart.types.items()
            if t.get("statement") == "balance" and chart.parent(h) and not chart.parent(chart.parent(h))][0]
    result = [h for h, t in chart.types.items() if t.get("statement") == "balance" and
              any(chart.parent(k) == h and chart.types[k].get("statement") == "income"
                  for k in chart.types)][0]

    def leaf(account):
        found = [c for c in chart.leaves if account.startswith(c)]
        return chart.accounts[max(found, key=len)] if found else None

    sums = {"B": {}, "P": {}}
    for section, per_account in (("B", balances), ("P", results)):
        for account, amount in per_account.items():
            a = leaf(account)
            if not a or not a["type"]:
                continue
            heading = a["credit"] if a["credit"] and amount < 0 else a["type"]
            for h in chart.chain(heading):
                sums[section][h] = sums[section].get(h, 0) + amount
    sides = sorted((h for h in chart.types if chart.parent(h) == root),
                   key=lambda h: int(chart.types[h].get("sequence", "0")))
    out = []
    titles = {}
    for h in chart.types:
        if root not in chart.chain(h):
            continue
        section = "P" if result in chart.chain(h) and h != result else "B"
        titles.setdefault((section, key(chart.types[h]["name"])), []).append(h)
    for (section, title), headings in sorted(titles.items()):
        if len(headings) != 1:
            continue
        h = headings[0]
        amount = sums[section].get(h, 0)
        # Income, equity and liabilities show with their sign changed.
        if section == "P" or sides[1] in chart.chain(h):
            amount = -amount
        if abs(amount) > 0.004:
            out.append("%s|%s|%s" % (section, title, spanish(amount)))
    total = -sum(sums["P"].get(h, 0) for h in chart.types if chart.parent(h) == result)
    out.append("P|RESULTADO DEL EJERCICIO|%s" % spanish(total))
    return out


if sys.argv[1] == "--amounts":
    CHARTS = sys.argv[3]
    charts = {name: Chart(name) for name in ("normal", "pyme")}
    give_missing_headings(charts["normal"], charts["pyme"])
    give_missing_headings(charts["pyme"], charts["normal"])
    print("\n".join(amounts(sys.argv[2], charts[sys.argv[4]], int(sys.argv[5]))))
    sys.exit(0)

charts = {name: Chart(name) for name in set(PLANS.values())}
give_missing_headings(charts["normal"], charts["pyme"])
give_missing_headings(charts["pyme"], charts["normal"])
for plan, name in PLANS.items():
    check_plan(plan, charts[name])
check_base(charts["pyme"])
for f in faults[:60]:
    print(f)
sys.exit(1 if faults else 0)
