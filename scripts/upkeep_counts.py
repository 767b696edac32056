#!/usr/bin/python3
"""Prints the counts a maintainer watches over src/, apps/ and tools/:

- literal index order numbers: SETORDER(<digits>), PONORDEN(<digits>),
  companyTable<...>(table, <digits>), a table view's select(<digits>) and a
  numbering's INIT(..., &table, <digits>) calls, outside the table driver
  (whose own code knows order 0 as its record order);
- the local order constants (constexpr integers named like an index order)
  by naming style, and the names declared in more than one file; the names
  of the tables' orders (data/table_orders.h) are where they belong;
- the calls that drop the result of a table's APPEND() or COMMIT() (a
  statement of the call alone); the receivers of other classes of those
  names (the file swap, the exchange files, the in-memory grid table, the
  ZIP service) are left out as far as their declarations show;
- the links of the CMake lists that no include needs, and the includes no
  link covers (scripts/layers.py);
- the classes the system names (scripts/class_index.py) and how many live
  in a file not named after them.

The counts come from the text of the sources, not from the compiler: they
show a trend, not a proof.

    scripts/upkeep_counts.py [ROOT] [--list]

--list also prints each place counted.
"""
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import class_index  # noqa: E402
import layers  # noqa: E402

FOLDERS = ("src", "apps", "tools")
LITERAL_SETORDER = re.compile(r"\b(?:SETORDER|PONORDEN)\s*\(\s*\d+\s*\)")
LITERAL_TABLE_ORDER = re.compile(r"\bcompanyTable\s*<[^<>;]*>\s*\([^(),;]*,\s*\d+\s*\)")
LITERAL_VIEW_ORDER = re.compile(r"\.select\s*\(\s*\d+\s*\)")
LITERAL_NUMBERING_ORDER = re.compile(r"\bINIT\s*\([^;]*&\s*\w+\s*,\s*\d+\s*\)")
ORDER_CONSTANT = re.compile(r"\b(?:constexpr|const)\s+(?:int|long|std::size_t|size_t|unsigned)\s+"
                            r"(k[A-Za-z0-9_]*)\s*=\s*(\d+)\s*;")
STYLES = [
    ("kOrden*", re.compile(r"kOrden[A-Z0-9]\w*")),
    ("kOrder*", re.compile(r"kOrder[A-Z0-9]\w*")),
    ("k*Order", re.compile(r"k\w+Order")),
    ("k*PorX", re.compile(r"k\w+Por[A-Z]\w*")),
    ("k*ByX", re.compile(r"k\w+By[A-Z]\w*")),
]
# The print engine's kinds of page order share the kOrder* style; they are
# no index orders.
NOT_INDEX_ORDERS = {os.path.join("src", "printing", "print_orders.h")}
# The one place the tables' index orders are named.
ORDER_NAMES = {os.path.join("src", "data", "table_orders.h")}
# The table driver implements the orders; its own calls are no table's.
DRIVER = os.path.join("src", "dbf") + os.sep
# A call of APPEND() or COMMIT() as a statement of its own: after the start
# of a statement (";", "{", "}", ")", "else", "do" or a label) comes only the
# receiver chain and the call.
DROPPED = re.compile(r"(?:^|[;{})]|(?<!:):(?!:)|\belse|\bdo)[ \t]*"
                     r"((?:[A-Za-z_]\w*(?:\(\))?(?:\[[^\]\n]*\])?[ \t]*(?:\.|->|::)[ \t]*)*)"
                     r"(APPEND|COMMIT)[ \t]*\([ \t]*\)[ \t]*;", re.MULTILINE)
OTHER_RECEIVER_TYPES = (r"(?:CompanyFileSwap|ContaPlusExportFiles|JTABLA|JTABLANUM|QOZARRAY|"
                        r"QOZFILEBIN)")
OTHER_RECEIVER = re.compile(r"\b" + OTHER_RECEIVER_TYPES +
                            r"\b(?:\s*<[^;<>]*>)?\s*>?\s*[*&]?\s*([A-Za-z_]\w*)\b")
OTHER_FOLDERS = (os.path.join("src", "maintenance", "zip"),)


def sources(root):
    """{path relative to root: text} of the C++ files."""
    found = {}
    for folder in FOLDERS:
        for path, _, files in os.walk(os.path.join(root, folder)):
            for file in sorted(files):
                if file.endswith((".h", ".cpp")):
                    full = os.path.join(path, file)
                    with open(full, encoding="utf-8", errors="replace") as text:
                        found[os.path.relpath(full, root)] = text.read()
    return found


def line_of(text, position):
    return text.count("\n", 0, position) + 1


def literal_orders(files):
    def places(pattern):
        return ["%s:%d" % (path, line_of(text, match.start()))
                for path, text in files.items() if not path.startswith(DRIVER)
                for match in pattern.finditer(text)]
    return (places(LITERAL_SETORDER), places(LITERAL_TABLE_ORDER), places(LITERAL_VIEW_ORDER),
            places(LITERAL_NUMBERING_ORDER))


def order_constants(files):
    """[(path, name, value, style)] of the local order constants."""
    found = []
    for path, text in files.items():
        if path in NOT_INDEX_ORDERS or path in ORDER_NAMES:
            continue
        for name, value in ORDER_CONSTANT.findall(text):
            style = next((style for style, pattern in STYLES if pattern.fullmatch(name)), None)
            # Command and window numbers run in the hundreds; orders are few.
            if style and int(value) < 100:
                found.append((path, name, int(value), style))
    return found


def other_receivers(path, files):
    """The names the file (and its header) declares of the other classes
    with an APPEND or COMMIT."""
    names = set()
    stem = os.path.splitext(path)[0]
    for related in (path, stem + ".h"):
        names |= set(OTHER_RECEIVER.findall(files.get(related, "")))
    return names


def dropped_results(files):
    """{"APPEND"|"COMMIT": [places]} of the calls whose result is dropped."""
    found = collections.defaultdict(list)
    for path, text in files.items():
        if path.startswith(OTHER_FOLDERS):
            continue
        others = other_receivers(path, files)
        for match in DROPPED.finditer(text):
            # A result cast away on purpose ("(void)t.COMMIT();") is kept,
            # with the reason beside it.
            if text[max(0, match.start() - 5):match.start() + 1] == "(void)":
                continue
            chain = re.split(r"\.|->|::", match.group(1))
            receiver = chain[-2].strip().rstrip("()") if len(chain) > 1 else ""
            if receiver in others:
                continue
            found[match.group(2)].append("%s:%d" % (path, line_of(text, match.start(2))))
    return found


def main():
    args = [arg for arg in sys.argv[1:] if not arg.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..")
    listing = "--list" in sys.argv
    files = sources(root)

    def show(title, places):
        print("%s: %d" % (title, len(places)))
        if listing:
            for place in places:
                print("    " + place)

    setorder, tables, views, numberings = literal_orders(files)
    print("Literal index order numbers: %d" %
          (len(setorder) + len(tables) + len(views) + len(numberings)))
    show("  SETORDER(n), PONORDEN(n)", setorder)
    show("  companyTable<...>(table, n)", tables)
    show("  view.select(n)", views)
    show("  INIT(..., &table, n)", numberings)

    constants = order_constants(files)
    print("Local order constants: %d in %d files" %
          (len(constants), len({path for path, _, _, _ in constants})))
    styles = collections.Counter(style for _, _, _, style in constants)
    for style, _ in STYLES:
        print("  %-8s %d" % (style, styles[style]))
    repeated = collections.defaultdict(set)
    for path, name, value, _ in constants:
        repeated[(name, value)].add(path)
    repeated = {key: paths for key, paths in repeated.items() if len(paths) > 1}
    print("  declared in more than one file: %d" % len(repeated))
    for (name, value), paths in sorted(repeated.items(), key=lambda item: (-len(item[1]), item[0])):
        print("    %s = %d in %d files" % (name, value, len(paths)))
        if listing:
            for path in sorted(paths):
                print("        " + path)

    dropped = dropped_results(files)
    print("Results of APPEND()/COMMIT() dropped: %d" %
          (len(dropped["APPEND"]) + len(dropped["COMMIT"])))
    show("  APPEND()", dropped["APPEND"])
    show("  COMMIT()", dropped["COMMIT"])

    folders = layers.src_folders(root)
    faults = layers.links_against_includes(root, folders, layers.includes(root, folders, []))
    show("CMake links no include needs",
         sorted(fault for fault in faults if "none of its files include" in fault))
    show("Includes no CMake link covers",
         sorted(fault for fault in faults if "without linking it" in fault))

    classes = class_index.system_classes(root)
    elsewhere = sorted(name for name, paths in classes.items()
                       if not any(class_index.named_after(name, path) for path in paths))
    print("Classes the system names: %d" % len(classes))
    show("  in a file not named after them",
         ["%s (%s)" % (name, classes[name][0]) for name in elsewhere])
    return 0


if __name__ == "__main__":
    sys.exit(main())
