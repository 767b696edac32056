#!/usr/bin/python3
"""Checks the includes of src/ against the layer orders the README states.

The rules of a folder (src/<folder>, outside windows/) include only the rules
of the folders listed before it in the README's layout table. The windows of
a folder (src/<folder>/windows) include the rules of their folder and of the
folders before it, and the windows of the folders before it in the README's
order of the windows libraries. The rules name no widget: they hold windows
as platform::WindowHandle (platform/window_handle.h, which alone converts
from one). Prints every fault and exits 1; `--graph` prints which libraries
each library includes.

    scripts/layers.py [ROOT] [--graph]
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/([^"]+)"', re.MULTILINE)
WIDGET = re.compile(r"\bQWidget\b")
HANDLE = os.path.join("src", "platform", "window_handle.h")


def rules_order(readme):
    return re.findall(r"^\| `src/([a-z_]+)` \|", readme, re.MULTILINE)


def windows_order(readme):
    found = re.search(r"windows\s+libraries follow an order of their own:\s+([a-z,\s]+?)\s*\(",
                      readme)
    if not found:
        sys.exit("README: the order of the windows libraries is not stated")
    return [name.strip() for name in found.group(1).split(",")]


def library(folder, relative):
    return (folder, relative.startswith("windows/"))


def name(lib):
    return lib[0] + ("/windows" if lib[1] else "")


def includes(root, folders, widgets):
    """{library: {included library: [files]}} of src/; the rules files that
    name a widget go to `widgets`."""
    graph = collections.defaultdict(lambda: collections.defaultdict(list))
    for folder in folders:
        base = os.path.join(root, "src", folder)
        for path, _, files in os.walk(base):
            for file in files:
                if not file.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(path, file)
                source = library(folder, os.path.relpath(full, base))
                with open(full, encoding="utf-8", errors="replace") as text:
                    content = text.read()
                relative = os.path.relpath(full, root)
                if not source[1] and relative != HANDLE and WIDGET.search(content):
                    widgets.append(relative)
                for target, rest in INCLUDE.findall(content):
                    if target in folders:
                        included = library(target, rest)
                        if included != source:
                            graph[source][included].append(relative)
    return graph


def allowed(source, target, rules, windows):
    if target[0] not in rules or source[0] not in rules:
        return False
    if not target[1]:
        # Rules: those of earlier folders; windows also their own folder's.
        limit = rules.index(source[0]) + (1 if source[1] else 0)
        return rules.index(target[0]) < limit
    if not source[1] or source[0] not in windows or target[0] not in windows:
        return False
    return windows.index(target[0]) < windows.index(source[0])


def main():
    args = [arg for arg in sys.argv[1:] if not arg.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..")
    with open(os.path.join(root, "README.md"), encoding="utf-8") as text:
        readme = text.read()
    rules = rules_order(readme)
    windows = windows_order(readme)
    folders = sorted(entry.name for entry in os.scandir(os.path.join(root, "src")) if entry.is_dir())
    missing = [folder for folder in folders if folder not in rules]
    widgets = []
    graph = includes(root, folders, widgets)
    if "--graph" in sys.argv:
        for source in sorted(graph):
            print(name(source), "->", " ".join(sorted(name(target) for target in graph[source])))
    faults = ["src/%s is missing from the README's layout" % folder for folder in missing]
    faults += ["%s names a widget (rules hold a platform::WindowHandle)" % file for file in widgets]
    for source in sorted(graph):
        if source[1] and os.path.isdir(os.path.join(root, "src", source[0], "windows")) and \
                source[0] not in windows:
            faults.append("%s is missing from the README's order of windows" % name(source))
        for target in sorted(graph[source]):
            if not allowed(source, target, rules, windows):
                faults.append("%s includes %s (%s)" % (name(source), name(target),
                                                       graph[source][target][0]))
    for fault in sorted(set(faults)):
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
