// Writes a seed corpus for the fuzz targets, so that they start from files
// that pass the first checks instead of from nothing: a table with every field
// type, memos of one and of several blocks and deleted records, a table
// without memos, and the compound index of the first with character, numeric,
// date, descending, unique and FOR tags deep enough to have interior pages.
// Each file goes to the folder of its reader: FOLDER/dbf, FOLDER/fpt and
// FOLDER/cdx.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "dbf/dbserver.h"
#include "runtime/date.h"
#include "runtime/error.h"

namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;

namespace {

void writeTables(const fs::path& work) {
    DBSERVER::DBCREATE(work / "seed.dbf", {{"NAME", 'C', 12, 0},
                                           {"AMOUNT", 'N', 10, 2},
                                           {"BORN", 'D', 8, 0},
                                           {"ACTIVE", 'L', 1, 0},
                                           {"NOTES", 'M', 10, 0}});
    DBSERVER t(work / "seed.dbf", false);
    for (int i = 1; i <= 400; ++i) {
        if (!t.APPEND()) throw std::runtime_error("APPEND answered false");
        t.FIELDPUT("NAME", "N" + std::to_string((i * 37) % 101));
        t.FIELDPUT("AMOUNT", (i % 2 ? -1 : 1) * i * 1.25);
        if (i % 5) t.FIELDPUT("BORN", Date::fromYmd(1950 + i % 60, 1 + i % 12, 1 + i % 28));
        t.FIELDPUT("ACTIVE", i % 3 == 0);
        if (i % 7 == 0) t.FIELDPUT("NOTES", std::string(std::size_t(i * 4), char('a' + i % 26)));
        if (i % 11 == 0) t.DELETE();
    }
    t.CREATEORDER("NAME", "", "NAME");
    t.SETORDERCONDITION("", true);
    t.CREATEORDER("AMOUNTD", "", "AMOUNT");
    t.SETORDERCONDITION("ACTIVE");
    t.CREATEORDER("BORN", "", "BORN");
    t.CREATEORDER("UNAME", "", "UPPER(NAME)", true);
    t.CREATEORDER("KEY", "", "STR(YEAR(BORN),4)+NAME+STR(AMOUNT,10,2)");
    t.CLOSE();

    DBSERVER::DBCREATE(work / "plain.dbf", {{"CODE", 'C', 6, 0}, {"VALUE", 'N', 12, 4}});
    DBSERVER p(work / "plain.dbf", false);
    for (int i = 1; i <= 20; ++i) {
        if (!p.APPEND()) throw std::runtime_error("APPEND answered false");
        p.FIELDPUT("CODE", std::to_string(i));
        p.FIELDPUT("VALUE", i / 3.0);
    }
    p.CLOSE();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    std::string pattern = (fs::temp_directory_path() / "fuzzseedsXXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path work = pattern;
    try {
        writeTables(work);
        for (const char* kind : {"dbf", "fpt", "cdx"}) fs::create_directories(out / kind);
        fs::copy_file(work / "seed.dbf", out / "dbf" / "seed.dbf",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(work / "plain.dbf", out / "dbf" / "plain.dbf",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(work / "seed.fpt", out / "fpt" / "seed.fpt",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(work / "seed.cdx", out / "cdx" / "seed.cdx",
                      fs::copy_options::overwrite_existing);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fs::remove_all(work);
        return 1;
    }
    fs::remove_all(work);
    return 0;
}
