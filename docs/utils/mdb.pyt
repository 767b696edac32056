# Builds the database file of a company export from the data file the
# program wrote, and writes the result file the program reads: "S" when the
# file was made, else "N" and the reason.
#
# The data file (Windows-1252, lines ending in CR LF) holds per table:
#   TB=<table>
#   CT=""" + "CREATE TABLE <table> ( ", one line per field (eight blanks,
#       name, blank, column type, "," but after the last), ")" and a line """
#   NC=<count>:<name>,<name>,...
#   NR=<records>
# and per record one line per field, "D" + kind + "=" + value, then "CR=".
# Kinds: N integer, F number with "." as decimal sign, T empty text, B text;
# a text that runs over several lines opens with """ and ends at a line """.
#
# The file is built beside the chosen one under a hidden name and moved over
# it only when every table is in: a failed run leaves the earlier file as it
# was. Values are always bound as parameters; the table and field names are
# those of the data file, quoted as SQLite names.
import codecs
import os
import signal
import sqlite3
import sys
import tempfile

TARGET = "dbAccess"
TABLES = {NUMDBFS}
DATABASE = r"""{FICHMDB}"""
CAPTION = r"""{CAPTION}"""
DATA = r"""{FICHDAT}"""
CANCEL = r"""{CANCELAR}"""
RESULT = r"""{ERROR}"""

TRIPLE = '"""'


class Failure(Exception):
    pass


class Cancelled(Exception):
    pass


def _undefined(error):
    # The five bytes Windows-1252 leaves undefined keep their own value.
    return "".join(chr(b) for b in error.object[error.start:error.end]), error.end


codecs.register_error("vyr-cp1252", _undefined)


def decode(raw):
    return raw.decode("cp1252", "vyr-cp1252")


class DataFile:
    """The data file's lines, read one at a time (a bare line feed inside a
    text does not end a line)."""

    def __init__(self, path):
        self.file = open(path, "rb")
        self.number = 0

    def close(self):
        self.file.close()

    def next(self):
        pending = b""
        for chunk in self.file:
            pending += chunk
            if pending.endswith(b"\r\n"):
                self.number += 1
                return decode(pending[:-2])
        if pending:
            self.number += 1
            return decode(pending)
        return None

    def expect(self, prefix):
        line = self.next()
        if line is None or not line.startswith(prefix):
            self.fail("se esperaba %s" % prefix)
        return line[len(prefix):]

    def fail(self, what):
        raise Failure("El fichero de datos %s no es v\u00e1lido (l\u00ednea %d): %s"
                      % (DATA, self.number, what))


def quoted(name):
    return '"' + name.replace('"', '""') + '"'


def read_structure(data, table):
    """The fields of the table's CREATE TABLE lines: (name, column type)."""
    head = "CREATE TABLE " + table + " ( "
    if data.expect("CT=" + TRIPLE) != head:
        data.fail("cabecera de la tabla %s" % table)
    fields = []
    while True:
        line = data.next()
        if line is None:
            data.fail("la tabla %s no termina" % table)
        if line == ")":
            break
        if not line.startswith("        "):
            data.fail("campo de la tabla %s" % table)
        declared = line.strip()
        if declared.endswith(","):
            declared = declared[:-1]
        name, _, kind = declared.partition(" ")
        if not name or not kind:
            data.fail("campo de la tabla %s" % table)
        fields.append((name, kind))
    if data.next() != TRIPLE:
        data.fail("se esperaba " + TRIPLE)
    return fields


def column_type(kind):
    # SQLite reads a column declared MEMO as a numeric one ("007" would be
    # stored as 7): a memo is a text column there.
    if TARGET == "dbSQLite" and kind == "MEMO":
        return "TEXT"
    return kind


def read_value(data):
    line = data.next()
    if line is None or len(line) < 3 or line[0] != "D" or line[2] != "=":
        data.fail("se esperaba un valor")
    kind, value = line[1], line[3:]
    try:
        if kind == "N":
            return int(value)
        if kind == "F":
            return float(value)
    except ValueError:
        data.fail("n\u00famero %r" % value)
    if kind == "T":
        return ""
    if kind != "B":
        data.fail("tipo de valor %r" % kind)
    if not value.startswith(TRIPLE):
        return value
    lines = [value[len(TRIPLE):]]
    while True:
        line = data.next()
        if line is None:
            data.fail("el texto no termina")
        if line == TRIPLE:
            break
        lines.append(line)
    # The text's lines are those up to the closing line.
    return "\r\n".join(lines)


def rows(data, table, count, fields):
    for _ in range(count):
        row = tuple(read_value(data) for _ in range(fields))
        if data.next() != "CR=":
            data.fail("registro de la tabla %s" % table)
        yield row


def build(db, data):
    for _ in range(TABLES):
        table = data.expect("TB=")
        fields = read_structure(data, table)
        count_text, _, names = data.expect("NC=").partition(":")
        if names.split(",") != [name for name, _ in fields] or count_text != str(len(fields)):
            data.fail("columnas de la tabla %s" % table)
        try:
            records = int(data.expect("NR="))
        except ValueError:
            data.fail("registros de la tabla %s" % table)
        columns = ", ".join(quoted(name) + " " + column_type(kind) for name, kind in fields)
        marks = ", ".join("?" for _ in fields)
        try:
            db.execute("CREATE TABLE %s ( %s )" % (quoted(table), columns))
            db.executemany("INSERT INTO %s VALUES (%s)" % (quoted(table), marks),
                           rows(data, table, records, len(fields)))
            db.commit()
        except sqlite3.Error as error:
            raise Failure("%s: %s" % (table, error))
    if data.next() is not None:
        data.fail("sobran l\u00edneas")


def make_sqlite():
    folder, name = os.path.split(DATABASE)
    handle, work = tempfile.mkstemp(prefix="." + name + "-", suffix=".tmp", dir=folder or ".")
    os.close(handle)
    try:
        data = DataFile(DATA)
        try:
            db = sqlite3.connect(work)
            try:
                db.execute("PRAGMA journal_mode=OFF")
                db.execute("PRAGMA synchronous=OFF")
                build(db, data)
                check = db.execute("PRAGMA integrity_check").fetchone()[0]
                if check != "ok":
                    raise Failure(check)
            finally:
                db.close()
        finally:
            data.close()
        with open(work, "rb") as made:
            os.fsync(made.fileno())
        os.replace(work, DATABASE)
        directory = os.open(folder or ".", os.O_RDONLY)
        try:
            os.fsync(directory)
        finally:
            os.close(directory)
    except BaseException:
        try:
            os.remove(work)
        except OSError:
            pass
        raise


def answer(text):
    with open(RESULT, "w", encoding="cp1252", errors="replace", newline="") as result:
        result.write(text)


def stop(signum, frame):
    raise Cancelled()


def main():
    signal.signal(signal.SIGTERM, stop)
    try:
        if TARGET != "dbSQLite":
            raise Failure("No hay un motor de MS Access en este sistema")
        make_sqlite()
    except Cancelled:
        answer("N" + CANCEL)
        return 1
    except Failure as failure:
        answer("N" + CAPTION + ": " + str(failure))
        return 0
    except (OSError, sqlite3.Error, MemoryError) as error:
        answer("N" + CAPTION + ": " + str(error))
        return 0
    answer("S")
    return 0


if __name__ == "__main__":
    sys.exit(main())
