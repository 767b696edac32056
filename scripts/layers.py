#!/usr/bin/python3
"""Checks the includes of src/ against the layer orders the README states.

The rules of a folder (src/<folder>, outside windows/) include only the rules
of the folders listed before it in the README's layout table. The windows of
a folder (src/<folder>/windows) include the rules of their folder and of the
folders before it, and the windows of the folders before it in the README's
order of the windows libraries together with those folders' rules. The
rules name no widget: they hold windows as platform::WindowHandle
(platform/window_handle.h, which alone converts from one).

The links say the same as the includes: the DEPS of each library in its
folder's CMakeLists.txt (vyr_layer, vyr_windows), and the libraries each
program of apps/ and tools/ links, name exactly the libraries whose headers
its own files include. Libraries of other layers come through those links,
so a library never names one it does not include itself; a call through a
hook the program installs at run time needs no link.

Prints every fault and exits 1; `--graph` prints which libraries each library
includes.

    scripts/layers.py [ROOT] [--graph]
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/([^"]+)"', re.MULTILINE)
LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)"', re.MULTILINE)
CMAKE_COMMENT = re.compile(r"#.*$", re.MULTILINE)
CMAKE_CALL = re.compile(r"\b([A-Za-z_]+)\s*\(([^()]*)\)")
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


def src_folders(root):
    return sorted(entry.name for entry in os.scandir(os.path.join(root, "src")) if entry.is_dir())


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
                content = read(full)
                relative = os.path.relpath(full, root)
                if not source[1] and relative != HANDLE and WIDGET.search(content):
                    widgets.append(relative)
                for target, rest in INCLUDE.findall(content):
                    if target in folders:
                        included = library(target, rest)
                        if included != source:
                            graph[source][included].append(relative)
    return graph


def read(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        return text.read()


def cmake_calls(path):
    """[(command, [arguments])] of a CMakeLists.txt, comments left out."""
    text = CMAKE_COMMENT.sub("", read(path))
    return [(command, arguments.split()) for command, arguments in CMAKE_CALL.findall(text)]


def target_library(target, folders):
    """The library (folder, windows) a CMake target stands for; None for any
    other target (Qt, system and test libraries)."""
    found = re.fullmatch(r"vyr_([a-z_]+?)(_windows)?", target)
    if found and found.group(1) in folders:
        return library(found.group(1), "windows/" if found.group(2) else "")
    return None


def linked(targets, folders):
    return {lib for lib in (target_library(target, folders) for target in targets) if lib}


def library_links(root, folders):
    """{library: {linked library}} from the DEPS of src/<folder>/CMakeLists.txt."""
    links = {}
    for folder in folders:
        path = os.path.join(root, "src", folder, "CMakeLists.txt")
        if not os.path.exists(path):
            continue
        for command, arguments in cmake_calls(path):
            if command in ("vyr_layer", "vyr_windows"):
                deps = arguments[arguments.index("DEPS") + 1:] if "DEPS" in arguments else []
                links[(folder, command == "vyr_windows")] = linked(deps, folders)
    return links


def program_files(sources):
    """The sources of a program and the headers of its own they include."""
    files, pending = [], list(sources)
    while pending:
        path = pending.pop()
        if path in files or not os.path.exists(path):
            continue
        files.append(path)
        pending += [os.path.join(os.path.dirname(path), header)
                    for header in LOCAL_INCLUDE.findall(read(path))]
    return files


def programs(root, folders):
    """{program: ({included library: [files]}, {linked library})} of the
    programs apps/ and tools/ build."""
    found = {}
    lists = [os.path.join(root, "tools", "CMakeLists.txt")]
    apps = os.path.join(root, "apps")
    if os.path.isdir(apps):
        lists += sorted(os.path.join(apps, entry.name, "CMakeLists.txt")
                        for entry in os.scandir(apps) if entry.is_dir())
    for path in filter(os.path.exists, lists):
        base, top = os.path.dirname(path), os.path.abspath(root)
        sources, links = {}, collections.defaultdict(set)
        for command, arguments in cmake_calls(path):
            if command == "add_executable":
                sources[arguments[0]] = [
                    os.path.join(base, source.replace("${PROJECT_SOURCE_DIR}", top))
                    for source in arguments[1:] if source.endswith(".cpp")]
            elif command == "target_link_libraries":
                links[arguments[0]] |= linked(arguments[1:], folders)
        for program, files in sources.items():
            uses = collections.defaultdict(list)
            for file in program_files(files):
                for target, rest in INCLUDE.findall(read(file)):
                    if target in folders:
                        uses[library(target, rest)].append(os.path.relpath(file, root))
            found[program] = (uses, links[program])
    return found


def link_faults(uses, links, who):
    """What `who`, which includes `uses` ({library: [files]}) and links
    `links`, links without including or includes without linking."""
    faults = ["%s links %s, which none of its files include" % (who, name(target))
              for target in links - set(uses)]
    faults += ["%s includes %s (%s) without linking it" % (who, name(target), uses[target][0])
               for target in set(uses) - links]
    return faults


def links_against_includes(root, folders, graph):
    """The link faults of the libraries (whose includes are `graph`) and of
    the programs."""
    faults = []
    for source, links in library_links(root, folders).items():
        faults += link_faults(graph.get(source, {}), links, name(source))
    for program, (uses, links) in programs(root, folders).items():
        faults += link_faults(uses, links, "program " + program)
    return faults


def allowed(source, target, rules, windows):
    if target[0] not in rules or source[0] not in rules:
        return False
    if not target[1]:
        # Rules: those of earlier folders; windows also their own folder's,
        # and the rules of the windows libraries they stand on (whose
        # interfaces are made of them).
        limit = rules.index(source[0]) + (1 if source[1] else 0)
        if rules.index(target[0]) < limit:
            return True
        return (source[1] and source[0] in windows and target[0] in windows
                and windows.index(target[0]) < windows.index(source[0]))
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
    folders = src_folders(root)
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
    faults += links_against_includes(root, folders, graph)
    for fault in sorted(set(faults)):
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
