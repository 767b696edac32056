/*
 * Checks copying and deleting a whole report, which lives in two tables: one record in the reports
 * table and its lines in the report lines table. Both operations start from a record number of the
 * reports table and must change both tables or neither. The tests therefore take the rows of both
 * tables before a refused operation and compare them afterwards, together with the message shown
 * to the user.
 */
#include "reports/report_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/finformes.h"
#include "dbf/dbserver.h"
#include "report_line_fixture.h"
#include "runtime/codepage.h"

namespace vyr::reports {
namespace {

class ReportRecords : public ::testing::Test, public test::ReportLinesCompany {
protected:
    // Opens on the same company, 1, as table(), so a report and its lines belong together.
    data::FINFORMES& reports() { return data::companyTable<data::FINFORMES>(data::kInformes, 1); }
    // Report `number` named `name` with `lines` lines; answers its record.
    std::uint32_t addReport(int number, const std::string& name, int lines) {
        data::FINFORMES& r = reports();
        EXPECT_TRUE(r.APPEND());
        r.NUMERO(number);
        r.NOMBRE(name);
        r.CLAVE("VEN");
        const std::uint32_t record = r.RECNO();
        for (int i = 1; i <= lines; ++i)
            store({test::reportLine(number, i, 0, kAccountList, name + " " + std::to_string(i))});
        // Both tables are unlocked so that no lock from adding the report meets the operation
        // under test or a second opener.
        r.UNLOCK();
        table().UNLOCK();
        return record;
    }
    std::vector<std::string> reportRows() {
        return vyr::test::readTableRows(reports(), "NUMERO,NOMBRE,CLAVE");
    }
    std::vector<std::string> lineRows() {
        return vyr::test::readTableRows(table(), "INFORME,NUMERO,TEXTO");
    }
};

// The highest number in use is 17, so the copy becomes 18 even though 4 is free. Its name gains
// "-Copia", its lines carry the new number, and its key is left blank.
TEST_F(ReportRecords, ACopyTakesTheNextNumberWithEveryLineAndADeletionTakesBoth) {
    const std::uint32_t balance = addReport(3, "Balance", 2);
    addReport(17, "Ultimo", 1);
    const std::uint32_t copy = copyReport(reports(), balance);
    ASSERT_NE(copy, 0u);
    reports().GOTO(copy);
    EXPECT_EQ(reports().NUMERO(), 18);
    EXPECT_EQ(reportRows(),
              (std::vector<std::string>{"3|Balance|VEN", "17|Ultimo|VEN", "18|Balance-Copia|"}));
    EXPECT_EQ(lineRows(),
              (std::vector<std::string>{"3|1|Balance 1", "3|2|Balance 2", "17|1|Ultimo 1",
                                        "18|1|Balance 1", "18|2|Balance 2"}));
    // Deleting blanks the records and marks them, without packing: the "*0" rows stay in place and
    // the other records keep their numbers.
    ASSERT_TRUE(deleteReport(reports(), balance));
    EXPECT_EQ(reportRows(),
              (std::vector<std::string>{"*0||", "17|Ultimo|VEN", "18|Balance-Copia|"}));
    EXPECT_EQ(lineRows(), (std::vector<std::string>{"*0|0|", "*0|0|", "17|1|Ultimo 1",
                                                    "18|1|Balance 1", "18|2|Balance 2"}));
    EXPECT_TRUE(company.ui.texts(vyr::test::ScriptedUserInterface::What::Message).empty());
}

// Either table switched read-only: the copy and the deletion write nothing
// to either table and say which table could not be written.
TEST_F(ReportRecords, AReadOnlyTableLeavesBothTablesAsTheyWere) {
    struct Case {
        const char* name;
        bool copy;
        bool readOnlyReports;
        const char* file;
    };
    // readOnlyReports picks the table that refuses the write, and file is the name the message
    // must then give.
    const Case cases[] = {
        {"copy, lines read-only", true, false, "Infapun.dbf"},
        {"copy, reports read-only", true, true, "Informes.dbf"},
        {"deletion, lines read-only", false, false, "Infapun.dbf"},
        {"deletion, reports read-only", false, true, "Informes.dbf"},
    };
    // One report serves the four cases, because each must leave it as it was for the next.
    const std::uint32_t balance = addReport(3, "Balance", 2);
    const std::vector<std::string> reportsBefore = reportRows(), linesBefore = lineRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company.ui.clear();
        // The two tables have different classes, so one side is cast to their common base for the
        // conditional to yield a single reference.
        data::JSERVER& refused =
            c.readOnlyReports ? static_cast<data::JSERVER&>(reports()) : table();
        refused.SOLOLECTURA(true);
        if (c.copy)
            EXPECT_EQ(copyReport(reports(), balance), 0u);
        else
            EXPECT_FALSE(deleteReport(reports(), balance));
        refused.SOLOLECTURA(false);
        EXPECT_EQ(reportRows(), reportsBefore);
        EXPECT_EQ(lineRows(), linesBefore);
        const auto shown = company.ui.texts(vyr::test::ScriptedUserInterface::What::Message);
        // Stops here on any other count, since shown[0] is read next.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].starts_with("No se ha podido escribir ")) << shown[0];
        EXPECT_NE(
            shown[0].find(std::string(c.file) + runtime::w1252(" (la tabla es de sólo lectura)")),
            std::string::npos)
            << shown[0];
    }
}

// A line another user holds stops the deletion half-way: the report and the
// lines already blanked are put back.
TEST_F(ReportRecords, ALineInUseKeepsTheReportWhole) {
    const std::uint32_t balance = addReport(3, "Balance", 3);
    const std::vector<std::string> reportsBefore = reportRows(), linesBefore = lineRows();
    // The second opener below needs the table to be open in shared mode.
    ASSERT_TRUE(table().SHARED());
    dbf::DBSERVER other(company.folder() / "Infapun.dbf", true);
    // Balance is the only report, so its lines are records 1 to 3 and the held one is the last.
    // The first two can be blanked before the refusal, which makes the comparison below a check of
    // the restoring.
    ASSERT_TRUE(other.RLOCK(3));
    EXPECT_FALSE(deleteReport(reports(), balance));
    other.UNLOCK();
    EXPECT_EQ(reportRows(), reportsBefore);
    EXPECT_EQ(lineRows(), linesBefore);
    const auto shown = company.ui.texts(vyr::test::ScriptedUserInterface::What::Message);
    // The whole list is compared, so putting the lines back must not add a message of its own.
    EXPECT_EQ(shown, std::vector<std::string>{runtime::w1252(
                         "El registro 3 del fichero INFAPUN está en uso por otro usuario.")});
}

}  // namespace
}  // namespace vyr::reports
