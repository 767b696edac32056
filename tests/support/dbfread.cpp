/*
 * Each reader hands a Python script to runPython and returns what it printed. The table's path and
 * other inputs go in as arguments rather than in the script's text, so they need no quoting.
 * readWithDbfread returns the output as one string, dbfreadFields splits it into rows.
 */
#include "support/dbfread.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/run_program.h"

namespace vyr::test {

std::string readWithDbfread(const std::filesystem::path& file, const std::string& code) {
    // The code is joined on as top-level Python, so its first line must not be indented.
    const std::string script =
        "import sys\nfrom dbfread import DBF\n"
        "table = DBF(sys.argv[1], encoding='cp1252', ignore_missing_memofile=False)\n" +
        code;
    std::string out;
    EXPECT_EQ(runPython(script, {file.string()}, out), 0) << out;
    return out;
}

// The raw walk starts each record at position 1, past the deletion flag, so a deleted record with
// the cells 7 and Ann comes out as "*7|Ann".
std::vector<std::string> dbfreadFields(const std::filesystem::path& file, const std::string& fields,
                                       DbfRecords records) {
    // dbfread hands live and deleted records apart; for every record in file
    // order its field parser reads the raw records with their deletion flags.
    const std::string script = R"(
import sys
from dbfread import DBF
t = DBF(sys.argv[1], encoding='cp1252', ignore_missing_memofile=True, load=False)
names = sys.argv[2].split(',')
def cells(rec):
    return '|'.join(('%g' % v) if isinstance(v, (int, float)) else
                    (v.isoformat() if hasattr(v, 'isoformat') else str(v).rstrip())
                    for v in (rec[name] for name in names))
if sys.argv[3] == 'live':
    for r in t:
        print(cells(r))
else:
    with open(sys.argv[1], 'rb') as f:
        f.seek(t.header.headerlen)
        parser = t.parserclass(t)
        for n in range(t.header.numrecords):
            data = f.read(t.header.recordlen)
            pos, rec = 1, {}
            for field in t.fields:
                rec[field.name] = parser.parse(field, data[pos:pos + field.length])
                pos += field.length
            print(('*' if data[0:1] == b'*' else '') + cells(rec))
)";
    std::string out;
    EXPECT_EQ(runPython(script,
                        {file.string(), fields, records == DbfRecords::Live ? "live" : "all"}, out),
              0)
        << out;
    std::vector<std::string> rows;
    std::istringstream in(out);
    // A row is a printed line, so a text with a line break inside would come back as two rows.
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

}  // namespace vyr::test
