/*
 * Runs the access log over a real RedLog.dbf with four entries and checks its computed columns and
 * its two ways of deleting. The fixture closes its own handle before a test opens the log, and
 * results are read back by a separate dbf reader, so they show what reached the disk. Network
 * state is global: the constructor starts it and the destructor ends it.
 */
#include "shell/access_log.h"

#include <gtest/gtest.h>

#include "core/clred.h"
#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "redlog_table.h"
#include "shell_root.h"
#include "support/dbfread.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

class AccessLogTest : public ::testing::Test, protected test::ShellRoot {
protected:
    AccessLogTest() {
        core::INIRED(core::NetworkSettings{}).LEXCLUSIVOTOTAL = true;
        addCompany(1, "UNO");
        test::createAccessLog(folder("Comun"));
        dbf::DBSERVER log(folder("Comun") / "RedLog.dbf", false);
        // Only company 1 is listed, so 7 and 0 show an empty name; "Q" has no text of its own and
        // shows as the bare letter.
        struct Entry {
            int company;
            const char* action;
            int day;
        } entries[] = {{1, "I", 9}, {7, "G", 10}, {0, "Q", 10}, {1, "F", 11}};
        for (const Entry& e : entries) {
            EXPECT_TRUE(log.APPEND());
            log.FIELDPUT("USUARIO", "ANA");
            log.FIELDPUT("EMPRESA", e.company);
            log.FIELDPUT("ACCION", e.action);
            log.FIELDPUT("FECHA", runtime::Date::fromYmd(2025, 3, e.day));
        }
        log.CLOSE();
    }
    ~AccessLogTest() { core::endNetwork(); }

    // Gives the days left in record order, joined by spaces; an emptied log prints just the line
    // end.
    std::string days() {
        return test::readWithDbfread(folder("Comun") / "RedLog.dbf",
                                     "print(' '.join(str(r['FECHA'].day) for r in table))");
    }
};

TEST_F(AccessLogTest, ComputedColumnsShowNamesAndActionTexts) {
    AccessLog log;
    ASSERT_TRUE(log.ok());
    std::vector<std::string> shown;
    for (log.table().GOTOP(); !log.table().EOF_(); log.table().SKIP())
        shown.push_back(log.COLUMNA("EMPRESA") + "|" + log.COLUMNA("ACCION"));
    EXPECT_EQ(shown, (std::vector<std::string>{"UNO|INICIO Empresa", "|GRABANDO datos", "|Q",
                                               "UNO|FIN Empresa"}));
}

TEST_F(AccessLogTest, DeletingUpToADateKeepsTheFollowingDaysAndLeavesNoFilter) {
    {
        AccessLog log;
        // The date itself is included: days 9, 10 and 10 go and 11 stays.
        log.BORRARHASTA(runtime::Date::fromYmd(2025, 3, 10));
        EXPECT_TRUE(log.table().FILTER().empty());
        log.table().GOTOP();
        EXPECT_FALSE(log.table().EOF_());
    }
    EXPECT_EQ(days(), "11\n");
    {
        AccessLog log;
        log.BORRARTODOS();
    }
    EXPECT_EQ(days(), "\n");
}

TEST_F(AccessLogTest, ARecordAnotherUserHoldsIsKeptAndTheUserIsTold) {
    // Total exclusivity is lifted so that a second handle can share the file with the log.
    core::clred()->LEXCLUSIVOTOTAL = false;
    dbf::DBSERVER other(folder("Comun") / "RedLog.dbf", true);
    // Record 2 is the first entry of day 10, hence the single "10" that survives.
    ASSERT_TRUE(other.RLOCK(2));
    {
        AccessLog log;
        log.BORRARTODOS();
    }
    EXPECT_EQ(days(), "10\n");
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message),
              (std::vector<std::string>{
                  "1 registro estaba en uso por otro usuario y no se ha borrado."}));
}

TEST_F(AccessLogTest, WithoutALogThereIsNothingToShow) {
    fs::remove(folder("Comun") / "RedLog.dbf");
    AccessLog log;
    EXPECT_FALSE(log.ok());
}

}  // namespace
}  // namespace vyr::shell
