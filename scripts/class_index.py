#!/usr/bin/python3
"""Writes docs/classes.md: the classes and structs whose names the system
gives (upper case: JSERVER, VEMITIDAS, TRASVASE), each with the file of src/,
apps/ or tools/ that defines it, sorted by name. A class defined in a source
file is local to it and listed with that source. Run it again after classes
move or appear; no test checks the page is current.

    scripts/class_index.py [ROOT]
"""
import collections
import os
import re
import sys

FOLDERS = ("src", "apps", "tools")
# A definition, not a forward declaration or an enum: the name, any base
# list, then the opening brace. A name followed by "::" defines a member.
DEFINITION = re.compile(r"^[ \t]*(?:template\s*<[^;{}]*>\s*)?(?:class|struct)\s+"
                        r"([A-Z][A-Z0-9_]*)\b(?!::)\s*(?:final\s*)?(?::(?!:)[^;{}]*)?\{",
                        re.MULTILINE)


def system_classes(root):
    """{class name: [files defining it, relative to root]}, headers first."""
    found = collections.defaultdict(list)
    for folder in FOLDERS:
        for path, _, files in os.walk(os.path.join(root, folder)):
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(path, file)
                with open(full, encoding="utf-8", errors="replace") as text:
                    names = set(DEFINITION.findall(text.read()))
                for name in names:
                    found[name].append(os.path.relpath(full, root))
    for files in found.values():
        files.sort(key=lambda file: (not file.endswith(".h"), file))
    return found


def named_after(name, file):
    """Whether the file's name is the class's, in lower case."""
    return os.path.splitext(os.path.basename(file))[0] == name.lower()


def page(classes):
    lines = [
        "# Classes by name",
        "",
        "The classes and structs whose names the system gives, with the file that",
        "defines each (a name in two folders is two classes, one in each namespace).",
        "Written by `scripts/class_index.py`; run it again after classes move.",
        "",
        "| class | defined in |",
        "|---|---|",
    ]
    for name in sorted(classes):
        files = ", ".join("`%s`" % file for file in classes[name])
        lines.append("| `%s` | %s |" % (name, files))
    return "\n".join(lines) + "\n"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    with open(os.path.join(root, "docs", "classes.md"), "w", encoding="utf-8") as out:
        out.write(page(system_classes(root)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
