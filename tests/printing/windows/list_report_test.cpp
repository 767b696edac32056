/*
 * Builds a real table on disk and runs a list window's rows through collectReport to check their
 * content, their order and the state left behind. SetUp chains the objects: the window reads
 * through the source, which refers to the table, so the members are declared in that order and
 * destroyed in reverse. Each test then makes its own provider over the window.
 */
#include "printing/windows/list_report.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "printing/report_rows.h"
#include "support/temp_dir.h"

using vyr::runtime::Symbol;
using vyr::runtime::Value;

namespace {

// A list of five names with a computed column (the name's length), standing
// on record 4 in a descending name order.
class ListReport : public ::testing::Test {
protected:
    vyr::test::TempDir dir;
    std::unique_ptr<vyr::data::JSERVER> table;
    std::unique_ptr<vyr::ui::TableListSource> source;
    struct Window : vyr::ui::ListWindowCore {
        using ListWindowCore::ListWindowCore;
        // The field is 10 characters wide and padded with blanks, so the first blank's position is
        // the length: "EVA" gives 3. A name filling the field would have no blank to find.
        Value COLUMNA(Symbol) override {
            return Value(double(source().cursor().field(Symbol("NOMBRE")).asString().find(' ')));
        }
    };
    std::unique_ptr<Window> window;
    std::vector<vyr::printing::CLCOLREPORT> columns;

    void SetUp() override {
        const auto path = dir / "Nombres.dbf";
        vyr::dbf::DBSERVER::DBCREATE(path, {{"NOMBRE", 'C', 10, 0}});
        {
            // The inner block ends this table object before the same file is opened again below.
            vyr::dbf::DBSERVER t(path, false);
            for (const char* n : {"ANA", "BEATRIZ", "CARMEN", "DORA", "EVA"}) {
                ASSERT_TRUE(t.APPEND());
                t.FIELDPUT(1, std::string(n));
            }
            t.SETORDERCONDITION("", true);
            t.CREATEORDER("NOMBRE", "", "NOMBRE");
            ASSERT_TRUE(t.COMMIT());
        }
        table = std::make_unique<vyr::data::JSERVER>(path, true);
        table->SETORDER(1);
        table->GOTO(4);
        source = std::make_unique<vyr::ui::TableListSource>(*table);
        window = std::make_unique<Window>(*source);
        vyr::printing::CLCOLREPORT name;
        name.SCLAVE = Symbol("NOMBRE");
        vyr::printing::CLCOLREPORT length;
        // Marks the column as computed, so its value comes from COLUMNA, which ignores the symbol
        // it is given.
        length.SICAMPO = false;
        length.SCLAVE = Symbol("LARGO");
        length.CTIPO = "N";
        columns = {name, length};
    }
};

TEST_F(ListReport, RowsInTheListsOrderWithComputedColumnsThenThePositionBack) {
    {
        vyr::printing::ListReportProvider provider(*window);
        const auto data = vyr::printing::collectReport(provider, table.get(), columns, false);
        ASSERT_EQ(data.rows.size(), 5u);
        EXPECT_EQ(data.rows[0].values[0].asString(), "EVA");
        EXPECT_EQ(data.rows[0].values[1].asNumber(), 3);
        EXPECT_EQ(data.rows[4].values[0].asString(), "ANA");
        // Disturbs the order while the provider still lives; order 1 and record 4 are back once
        // the block has destroyed it.
        table->SETORDER(0);
    }
    EXPECT_EQ(table->RECNO(), 4u);
    EXPECT_EQ(table->INDEXORD(), 1);
}

TEST_F(ListReport, ALimitStopsAfterAPage) {
    vyr::printing::ListReportProvider provider(*window, 2);
    const auto data = vyr::printing::collectReport(provider, table.get(), columns, false);
    ASSERT_EQ(data.rows.size(), 2u);
    EXPECT_EQ(data.rows[1].values[0].asString(), "DORA");
}

}  // namespace
