#!/usr/bin/python3
"""Checks the help pages of docs/ayuda/ against the windows that ask for them.

A window asks for its page by a topic name: the help argument of the window
framework's set-up (SETUP, SETUPA, SETUPALT), of addToolAccelerators and of
LANZAAYUDA, given as a text in the call, as a named constant ("kHelp...") or
as a field of one of the windows' tables ("help", "helpKey", "helpTopic" of a
struct, filled in the struct's brace initialisers). Every topic found so must
have its page "docs/ayuda/<topic>.htm".

Each page must also:
- be listed by the index page "indice.htm";
- link only to pages and files that exist in the folder;
- carry no script;
- show as captions (<span class="rotulo">...</span>) only texts that its
  window's sources hold: the sources that name the topic (or hold the
  table row that does), the pieces they are built of (what they include
  from their own folder and layer's rules and the windows of other
  libraries they include, four steps deep), the sources of its folder that include its header, and the window
  framework's (src/ui/windows, src/printing/windows), compared without the
  "&" of the hot key, the closing " :" and the signs that open a menu item;
  a text holding "%1" stands for any filling;
- show as menu entries (<span class="menu">...</span>) only texts of the
  main window's menus.

Prints every fault and exits 1; `--topics` prints the topics and the sources
that ask for each, `--texts ROOT TOPIC...` the texts a page of each topic may
show as captions.

    scripts/help_pages.py [ROOT] [--topics | --texts ROOT TOPIC...]
"""
import collections
import html
import html.parser
import os
import re
import sys

HELP_FOLDER = os.path.join("docs", "ayuda")
# Windows whose pieces the program hands over through a hook it installs at
# start, which the includes of the sources naming the topic do not show.
PIECES = {
    "Clientes": ["src/parties/windows/party_list_window.cpp", "src/parties/windows/party_columns.cpp"],
    "Proveedores": ["src/parties/windows/party_list_window.cpp",
                    "src/parties/windows/party_columns.cpp"],
    "ClientesDesdeEmitidas": ["src/parties/windows/party_list_window.cpp"],
    "ProveedoresDesdeRecibidas": ["src/parties/windows/party_list_window.cpp"],
    "CtasNuevasFacturas": ["src/parties/windows/party_pages.cpp"],
    "RecibosEdicion": ["src/parties/windows/party_menus.cpp", "src/parties/windows/party_pages.cpp"],
}
# The main window's topic: its menus are those the pages name as menu entries.
MENU_TOPIC = "MenuEmpresa"
INDEX = "indice.htm"
# The calls that take a topic, and the places it may stand in (a dialog's
# SETUP takes it fourth, a list's third).
CALLS = {"SETUP": (2, 3), "SETUPA": (2, 3), "SETUPALT": (0,), "LANZAAYUDA": (0,),
         "addToolAccelerators": (1,), "addHelpKeys": (1,)}
PLAIN = re.compile(r"^[A-Za-z0-9_-]+$")
FRAMEWORK = [os.path.join("src", "ui", "windows"), os.path.join("src", "printing", "windows")]
LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+/(?:windows/)?[a-z0-9_]+)\.h"',
                           re.MULTILINE)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


ESCAPE = re.compile(r"\\(x[0-9A-Fa-f]{1,2}|[0-7]{1,3}|.)")


def unescape(text):
    """A literal's text: "\\xF3" is the Windows-1252 byte, so "ó"."""
    def one(m):
        code = m.group(1)
        if code[0] == "x":
            return bytes([int(code[1:], 16)]).decode("cp1252", "replace")
        if code[0].isdigit():
            return bytes([int(code, 8) & 0xFF]).decode("cp1252", "replace")
        return {"n": "\n", "r": "\r", "t": "\t"}.get(code, code)
    return ESCAPE.sub(one, text)


def tokens(text):
    """The tokens of a C++ source: ("s", text) for a string literal (adjacent
    literals joined), ("i", name) for a name, ("p", sign) for anything else;
    comments and character literals dropped."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == '"' or (c == "R" and text.startswith('R"', i)):
            if c == "R":
                close = text.index("(", i)
                delimiter = ")" + text[i + 2:close] + '"'
                end = text.index(delimiter, close)
                value = text[close + 1:end]
                i = end + len(delimiter)
            else:
                j = i + 1
                value = []
                while text[j] != '"':
                    if text[j] == "\\":
                        value.append(text[j:j + 2])
                        j += 2
                    else:
                        value.append(text[j])
                        j += 1
                value = unescape("".join(value))
                i = j + 1
            if out and out[-1][0] == "s":
                out[-1] = ("s", out[-1][1] + value)
            else:
                out.append(("s", value))
        elif c == "'" and i > 0 and text[i - 1].isalnum():
            i += 1  # a digit separator
        elif c == "'":
            j = i + 1
            while text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif c.isalnum() or c == "_":
            j = i
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            out.append(("i", text[i:j]))
            i = j
        elif c.isspace():
            i += 1
        elif text.startswith("::", i) or text.startswith("->", i):
            out.append(("p", text[i:i + 2]))
            i += 2
        else:
            out.append(("p", c))
            i += 1
    return out


def closing(toks, start):
    """The index of the bracket closing the one at `start`."""
    depth = 0
    for k in range(start, len(toks)):
        kind, value = toks[k]
        if kind == "p" and value in "([{":
            depth += 1
        elif kind == "p" and value in ")]}":
            depth -= 1
            if depth == 0:
                return k
    return len(toks) - 1


def arguments(toks, start, end):
    """The top-level pieces between the brackets at start and end."""
    pieces, piece, depth = [], [], 0
    for kind, value in toks[start + 1:end]:
        # A bracket stands at the depth of what it holds it in.
        if kind == "p" and value in ")]}":
            depth -= 1
        if kind == "p" and value == "," and depth == 0:
            pieces.append(piece)
            piece = []
        else:
            piece.append((kind, value, depth))
        if kind == "p" and value in "([{":
            depth += 1
    pieces.append(piece)
    return pieces


def sources(root):
    for base in ("src", "apps"):
        for path, _, files in os.walk(os.path.join(root, base)):
            for file in sorted(files):
                if file.endswith((".h", ".cpp")):
                    yield os.path.join(path, file)


def split_top(piece, sign):
    """The parts of an expression between the signs `sign` outside brackets."""
    parts, part = [], []
    base = min(token[2] for token in piece)
    for token in piece:
        if token[0] == "p" and token[1] == sign and token[2] == base:
            parts.append(part)
            part = []
        else:
            part.append(token)
    parts.append(part)
    return parts


class Topics:
    """The topics the sources ask for, each with the sources asking.

    A help argument is read as an expression: a text, a choice between two
    (`a ? "X" : "Y"`), a sum of texts, a named constant, a field of a table
    (its values in the table's brace initialisers, read in turn as
    expressions) or a call of a `helpTopic` function (its returned texts)."""

    def __init__(self, root):
        self.root = root
        self.files = {}
        for path in sources(root):
            self.files[os.path.relpath(path, root)] = tokens(read(path))
        self.found = collections.defaultdict(set)
        self.constants = collections.defaultdict(list)
        self.fields = {}  # struct -> [member names]
        self.rows = collections.defaultdict(list)  # (struct, field) -> [(piece, rel)]
        self.functions = collections.defaultdict(list)
        self.origins = collections.defaultdict(set)  # topic -> sources of its table rows
        for rel, toks in self.files.items():
            self.read_constants(rel, toks)
            self.read_structs(toks)
            self.read_topic_functions(rel, toks)
        for rel, toks in self.files.items():
            self.read_tables(rel, toks)
        for rel, toks in self.files.items():
            self.read_calls(rel, toks)

    # What the sources define.

    def read_constants(self, rel, toks):
        # constexpr const char* kHelp = "...";
        for k in range(len(toks) - 2):
            if (toks[k][0] == "i" and toks[k][1].startswith("kHelp") and toks[k + 1] == ("p", "=")
                    and toks[k + 2][0] == "s"):
                self.constants[toks[k][1]].append((toks[k + 2][1], rel))

    def read_topic_functions(self, rel, toks):
        # std::string helpTopic(...) { ... return "..."; ... }
        for k in range(len(toks) - 1):
            if toks[k] == ("i", "helpTopic") and toks[k + 1] == ("p", "("):
                end = closing(toks, k + 1)
                if end + 1 < len(toks) and toks[end + 1] == ("p", "{"):
                    body_end = closing(toks, end + 1)
                    for j in range(end + 1, body_end):
                        if toks[j] == ("i", "return") and toks[j + 1][0] == "s":
                            self.functions["helpTopic"].append((toks[j + 1][1], rel))

    def read_structs(self, toks):
        # struct Name { members }: the data members in their order (a nested
        # struct with its member name counts as one; functions, static and
        # using declarations do not count).
        for k in range(len(toks) - 2):
            if toks[k] != ("i", "struct") or toks[k + 1][0] != "i" or toks[k + 2] != ("p", "{"):
                continue
            end = closing(toks, k + 2)
            members, member, j = [], [], k + 3
            while j < end:
                token = toks[j]
                if token == ("p", "{") or token == ("p", "(") or token == ("p", "["):
                    close = closing(toks, j)
                    body = token == ("p", "{") and member and member[-1] in (("p", ")"),
                                                                                ("i", "const"),
                                                                                ("i", "override"))
                    if token == ("p", "(") and toks[j + 1] == ("p", "*"):
                        member.append(("p", "(*"))
                        member.append(toks[j + 2])
                        member.append(("p", ")"))
                    else:
                        member.append(token)
                        member.append(("p", "..."))
                        member.append(toks[close])
                    j = close + 1
                    if body:
                        members.append(member)
                        member = []
                    continue
                if token == ("p", ";"):
                    members.append(member)
                    member = []
                else:
                    member.append(token)
                j += 1
            fields = []
            for m in members:
                names = [v for kind, v in m if kind == "i"]
                if not names or names[0] in ("using", "static", "friend", "enum", "public",
                                             "private", "protected", "typedef"):
                    continue
                if names[0] == "struct":
                    fields.append(names[-1])
                    continue
                if ("p", "(*") in m:
                    fields.append(m[m.index(("p", "(*")) + 1][1])  # a function pointer
                    continue
                if ("p", "(") in m and ("p", "=") not in m:
                    continue  # a function
                head = m[:m.index(("p", "="))] if ("p", "=") in m else m
                head_names = [v for kind, v in head if kind == "i"]
                fields.append(head_names[-1])
            self.fields[toks[k + 1][1]] = fields

    def read_tables(self, rel, toks):
        # Name x{...}; Name x = {...}; std::array<Name, N> x{{{...}, ...}};
        # Name f(...) { ... return {...}; ... }; Name{...}.
        for k in range(len(toks) - 3):
            kind, value = toks[k]
            if kind != "i" or value not in self.fields:
                continue
            j = k + 1
            if toks[k - 1] == ("p", "<") and toks[j] == ("p", ","):
                while j < len(toks) and toks[j] not in (("p", "{"), ("p", ";"), ("p", "(")):
                    j += 1
                if toks[j] != ("p", "{"):
                    continue
                inner = j + 1 if toks[j + 1] == ("p", "{") else j
                for piece in arguments(toks, inner, closing(toks, inner)):
                    if piece and piece[0][1] == "{":
                        flat = [(a, b) for a, b, _ in piece]
                        self.add_row(value, arguments(flat, 0, closing(flat, 0)), rel)
                continue
            if toks[j][0] == "i" and toks[j + 1] == ("p", "("):
                # A function returning the struct: the rows it returns.
                end = closing(toks, j + 1)
                if end + 1 < len(toks) and toks[end + 1] == ("p", "{"):
                    body_end = closing(toks, end + 1)
                    for r in range(end + 1, body_end):
                        if toks[r] == ("i", "return") and toks[r + 1] == ("p", "{"):
                            self.add_row(value, arguments(toks, r + 1, closing(toks, r + 1)), rel)
                continue
            if toks[j][0] == "i":
                j += 1
            if toks[j] == ("p", "="):
                j += 1
            if toks[j] == ("p", "{"):
                self.add_row(value, arguments(toks, j, closing(toks, j)), rel)

    def add_row(self, struct, pieces, rel):
        for field, piece in zip(self.fields[struct], pieces):
            self.rows[field].append((piece, rel))

    # What a help argument names.

    def values(self, piece, rel, depth=0):
        """The texts the expression `piece` can be, or None when it is not
        one the sources tell."""
        if not piece or depth > 6:
            return None
        question = split_top(piece, "?")
        if len(question) > 1:
            branches = split_top([t for part in question[1:] for t in part], ":")
            result = set()
            for branch in branches:
                found = self.values(branch, rel, depth + 1)
                if found is None:
                    return None
                result |= found
            return result
        terms = split_top(piece, "+")
        if len(terms) > 1:
            result = {""}
            for term in terms:
                found = self.values(term, rel, depth + 1)
                if found is None:
                    return None
                result = {a + b for a in result for b in found}
            return result
        names = [v for kind, v, _ in piece if kind == "i"]
        if len(piece) == 1 and piece[0][0] == "s":
            return {piece[0][1]}
        if piece[-1][0] == "i" and len(piece) >= 2 and piece[-2][1] in (".", "->"):
            field = piece[-1][1]
            if field in self.rows:
                result = set()
                for row, where in self.rows[field]:
                    # A row that copies another record adds nothing; the
                    # source of the table is one of its window's.
                    found = self.values(row, where, depth + 1) or set()
                    for topic in found:
                        self.origins[topic].add(where)
                    result |= found
                return result
        if names and names[-1] in self.constants:
            # A file's own constant, else the one of that name elsewhere.
            defined = self.constants[names[-1]]
            own = {value for value, where in defined if where == rel}
            return own or {value for value, _ in defined}
        if "helpTopic" in names and ("p", "(") in [(k, v) for k, v, _ in piece]:
            return {topic for topic, _ in self.functions["helpTopic"]}
        base = min(token[2] for token in piece)
        if names[:2] == ["std", "string"] and piece[-1][1] == ")":
            inner = [t for t in piece if t[2] > base]
            return self.values(inner, rel, depth + 1) if inner else None
        if [v for _, v, _ in piece] == ["{", "}"]:
            return set()
        return None

    def read_calls(self, rel, toks):
        for k in range(len(toks) - 1):
            kind, value = toks[k]
            if kind != "i" or value not in CALLS or toks[k + 1] != ("p", "("):
                continue
            # A declaration or definition has a type before its (qualified) name.
            j = k - 1
            while j >= 1 and toks[j] == ("p", "::") and toks[j - 1][0] == "i":
                j -= 2
            if j >= 0 and (toks[j][0] == "i" and toks[j][1] != "return" or toks[j] in (("p", ">"),
                                                                                      ("p", "&"),
                                                                                      ("p", "*"))):
                continue
            pieces = arguments(toks, k + 1, closing(toks, k + 1))
            for place in CALLS[value]:
                if place >= len(pieces) or not pieces[place]:
                    continue
                found = self.values(pieces[place], rel)
                for topic in found or ():
                    if PLAIN.match(topic):
                        self.found[topic].add(rel)
                        self.found[topic] |= self.origins[topic]


class Captions(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.captions = []
        self.menus = []
        self.kind = "rotulo"
        self.links = []
        self.scripts = False
        self.depth = 0
        self.text = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "script" or any(name.startswith("on") for name in attrs):
            self.scripts = True
        if tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        if tag == "link" and "href" in attrs:
            self.links.append(attrs["href"])
        classes = (attrs.get("class") or "").split()
        if tag == "span" and ("rotulo" in classes or "menu" in classes):
            self.depth = 1
            self.text = []
            self.kind = "menu" if "menu" in classes else "rotulo"
        elif self.depth:
            self.depth += 1

    def handle_endtag(self, tag):
        if self.depth:
            self.depth -= 1
            if self.depth == 0:
                caption = " ".join("".join(self.text).split())
                (self.menus if self.kind == "menu" else self.captions).append(caption)

    def handle_data(self, data):
        if self.depth:
            self.text.append(data)


def normal(text):
    text = text.replace("&", "").replace("\\n", " ")
    text = " ".join(text.split())
    text = text.lstrip("?%!+- ")
    while text.endswith((":", ".", " ")):
        text = text[:-1]
    return text.strip()


def window_texts(root, topics, rel_files, framework=True):
    """The normalised texts of the sources of a page's window (with the
    window framework's, unless told otherwise)."""
    files = set(rel_files)
    # The window's sources and the pieces they are built of, four steps
    # deep: what they include from their own folder and layer's rules, and
    # the windows of other libraries they include (a page, a dialog).
    reached = set(rel_files)
    for step in range(4):
        for rel in list(reached):
            folder = os.path.dirname(rel)
            layer = folder[:-len("/windows")] if folder.endswith("/windows") else folder
            for header in LOCAL_INCLUDE.findall(read(os.path.join(root, rel))):
                for ext in (".h", ".cpp"):
                    candidate = os.path.join("src", header + ext)
                    near = os.path.dirname(candidate) in (folder, layer)
                    piece = os.path.dirname(candidate).endswith("/windows")
                    if (near or piece or step == 0) and candidate in topics.files:
                        reached.add(candidate)
    files |= reached
    for rel in list(rel_files):
        content = read(os.path.join(root, rel))
        folder = os.path.dirname(rel)
        # The layer's own rules beside its windows.
        layer = folder[:-len("/windows")] if folder.endswith("/windows") else folder
        for header in LOCAL_INCLUDE.findall(content):
            for ext in (".h", ".cpp"):
                candidate = os.path.join("src", header + ext)
                if os.path.dirname(candidate) in (folder, layer) and candidate in topics.files:
                    files.add(candidate)
        # A window's class may be built in several sources of its folder:
        # those that include its header.
        own = os.path.splitext(rel)[0] + ".h"
        if own in topics.files:
            mark = '#include "' + own[len("src/"):] + '"'
            for other in topics.files:
                if os.path.dirname(other) == folder and other.endswith(".cpp") and mark in read(
                        os.path.join(root, other)):
                    files.add(other)
    for rel in topics.files if framework else ():
        if any(rel.startswith(base + os.sep) for base in FRAMEWORK):
            files.add(rel)
    texts = set()
    for rel in files:
        for kind, value in topics.files[rel]:
            if kind == "s":
                texts.add(normal(value))
                for part in re.split(r"[;|]", value):
                    texts.add(normal(part))
    return texts


def matcher(texts):
    """Whether a caption is one of `texts`; a text with "%1" stands for
    whatever fills it ("Tipos de %1 Soportado")."""
    patterns = [re.compile("^" + re.sub(r"%\d", ".+", re.escape(t)) + "$")
                for t in texts if re.search(r"%\d", t)]
    return lambda caption: normal(caption) in texts or any(
        p.match(normal(caption)) for p in patterns)


def check(root, topics):
    faults = []
    menus = matcher(window_texts(root, topics, topics.found.get(MENU_TOPIC, ())))
    folder = os.path.join(root, HELP_FOLDER)
    pages = {name for name in os.listdir(folder) if name.endswith(".htm")}
    for topic in sorted(topics.found):
        if topic + ".htm" not in pages:
            where = ", ".join(sorted(topics.found[topic]))
            faults.append(f"{HELP_FOLDER}/{topic}.htm: missing, asked for by {where}")
    index = Captions()
    index.feed(read(os.path.join(folder, INDEX)))
    listed = {link.split("#")[0] for link in index.links}
    for page in sorted(pages):
        parser = Captions()
        content = read(os.path.join(folder, page))
        parser.feed(content)
        if page != INDEX and page not in listed:
            faults.append(f"{HELP_FOLDER}/{page}: not listed in {INDEX}")
        if parser.scripts:
            faults.append(f"{HELP_FOLDER}/{page}: holds a script")
        if not re.search(r'<meta charset="utf-8">', content, re.IGNORECASE):
            faults.append(f"{HELP_FOLDER}/{page}: does not declare its charset")
        for link in parser.links:
            target = link.split("#")[0]
            if target and not re.match(r"^[a-z]+:", target) and not os.path.exists(
                    os.path.join(folder, target)):
                faults.append(f"{HELP_FOLDER}/{page}: links to {link}, which does not exist")
        topic = page[:-4]
        if parser.captions and topic not in topics.found:
            faults.append(f"{HELP_FOLDER}/{page}: shows captions but no window asks for it")
            continue
        for caption in parser.menus:
            if not menus(caption):
                faults.append(f"{HELP_FOLDER}/{page}: the menu entry \"{caption}\" is not one "
                              f"of the main window's")
        if parser.captions:
            known = matcher(window_texts(root, topics, topics.found[topic] | set(PIECES.get(topic, ()))))
            for caption in parser.captions:
                if not known(caption):
                    faults.append(f"{HELP_FOLDER}/{page}: the caption \"{caption}\" is not "
                                  f"one of its window's")
    return faults


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    topics = Topics(root)
    if "--topics" in argv:
        for topic in sorted(topics.found, key=str.lower):
            print(topic, " ".join(sorted(topics.found[topic])))
        return 0
    if "--texts" in argv:
        # The texts a page of each topic named may show as captions.
        for topic in args[1:]:
            print(f"== {topic}: {' '.join(sorted(topics.found.get(topic, ())))}")
            for text in sorted(window_texts(root, topics, topics.found.get(topic, ()), False)):
                if re.search(r"[A-Za-zÁÉÍÓÚáéíóúñÑ]{2}", text) and " " in text or text[:1].isupper():
                    print("  " + text)
        return 0
    faults = check(root, topics)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
