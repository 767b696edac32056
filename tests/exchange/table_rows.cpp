#include "table_rows.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/run_program.h"

namespace vyr::test {

std::vector<std::string> tableRows(data::JSERVER& table, const std::string& fields) {
    table.COMMIT();
    const std::string script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', ignore_missing_memofile=True)
for r in t:
    cells = []
    for name in sys.argv[2].split(','):
        v = r[name]
        cells.append(('%g' % v) if isinstance(v, (int, float)) else
                     (v.isoformat() if hasattr(v, 'isoformat') else str(v).rstrip()))
    print('|'.join(cells))
)";
    std::string output;
    EXPECT_EQ(runPython(script, {table.FILESPEC().string(), fields}, output), 0) << output;
    std::vector<std::string> rows;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

}  // namespace vyr::test
