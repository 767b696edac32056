#include "ui/list_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "core/globals.h"
#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "runtime/text.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/grid_core.h"
#include "ui/windows/list_window_core.h"

using vyr::runtime::Array;
using vyr::runtime::Symbol;
using vyr::runtime::Value;
using vyr::ui::ColumnSearchRun;
using vyr::ui::ListWindowCore;

namespace {

TEST(ColumnSearchCondition, EachTypeAndCondition) {
    struct Case {
        char type;
        char condition;
        bool matchCase;
        const char* value;
        const char* cell;
        // Three outcomes: true is a match, false lets the scan go on, and no value ends it.
        std::optional<bool> expected;
    };
    // The cell is the left side of a comparison: '>' with value 1.000 and cell 999 is false. '.'
    // groups thousands and ',' marks decimals. Type 'D' compares with a tolerance: 1.234,5 and
    // 1.234,5009 are 0,0009 apart and count as equal, 10,000 and 10,002 do not, and '#' gives the
    // opposite of '='. An unknown condition on text is a plain false, unlike 'C' on a number.
    const Case cases[] = {
        {'T', 'C', false, "ana", "MARIANA", true},
        {'T', 'C', true, "ana", "MARIANA", false},
        {'T', '=', false, "gar", "Garcia", true},  // begins with
        {'T', '#', false, "gar", "Garcia", false},
        {'T', '>', true, "B", "C", true},
        {'T', '<', true, "B", "C", false},
        {'D', '=', false, "1.234,5", "1.234,5009", true},
        {'D', '=', false, "10,000", "10,002", false},
        {'D', '#', false, "10,000", "10,002", true},
        {'D', '#', false, "10,000", "10,0005", false},
        {'N', '>', false, "1.000", "999", false},
        {'N', '=', false, "12", "12", true},
        {'F', '>', false, "01/02/2024", "15/02/2024", true},
        {'F', '=', false, "1/2/24", "01/02/2024", true},
        {'N', 'C', false, "1", "12", std::nullopt},  // stops the scan where it is
        {'T', '?', false, "A", "A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.type) + c.condition + " " + c.value + " / " + c.cell);
        ColumnSearchRun s;
        s.type = c.type;
        s.condition = c.condition;
        s.matchCase = c.matchCase;
        s.value = c.value;
        EXPECT_EQ(s.matches(c.cell), c.expected);
    }
}

TEST(ColumnSearchCondition, ResultArrayOfTheDialog) {
    // The array is read by position: column, value, backwards, type and condition come first, in
    // that order.
    const auto s = ColumnSearchRun::fromResult(
        Value::array({Value(2), Value("x"), Value(true), Value("D"), Value("#"), Value(false)}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->column, 2);
    EXPECT_TRUE(s->backwards);
    EXPECT_EQ(s->type, 'D');
    EXPECT_EQ(s->condition, '#');
    // An array holding just 0 yields no search.
    EXPECT_FALSE(ColumnSearchRun::fromResult(Value::array({Value(0)})));
}

TEST(SearchHint, HeadingThenEachKindIndented) {
    // The expected text is in a single-byte code page, where FA is the accented u. The escape ends
    // there because the next letter, s, is not a hex digit.
    EXPECT_EQ(vyr::ui::searchHintText("Nombre;NIF"),
              "Tipos de b\xFAsqueda :\r\n     Nombre\r\n     NIF");
}

// A list over a table of names N0001.. in an UPPER(NOMBRE) order with an
// amount column, its grid showing both.
class ColumnSearchOverTable : public ::testing::Test {
protected:
    static constexpr int kRecords = 400;
    // Each member below uses some of those above it, and C++ destroys them in reverse order. The
    // grid and window therefore go before the source and table, and the table before the directory
    // that holds its file. Keep this order when adding members.
    vyr::test::TempDir dir;
    vyr::test::ScriptedUserInterface scripted;
    std::unique_ptr<vyr::data::JSERVER> table;
    std::unique_ptr<vyr::ui::TableListSource> source;
    struct Window : ListWindowCore {
        using ListWindowCore::ListWindowCore;
        unsigned declaredListHooks() const override { return Busca; }
    };
    // The dialog's stand-in: leaves the answer it is given.
    struct DialogSurface : vyr::ui::ListWindowSurface {
        // Left empty, it plays a cancelled dialog: nothing is written to GR_DATOS.
        std::optional<Value> answer;
        std::string key;
        void columnSearchDialog(const vyr::ui::GridDefinitions&, const std::string& k) override {
            key = k;
            if (answer) vyr::core::GR_DATOS = *answer;
        }
    } surface;
    std::unique_ptr<Window> window;
    std::unique_ptr<vyr::ui::GridCore> grid;

    void SetUp() override {
        const auto path = dir / "Nombres.dbf";
        vyr::dbf::DBSERVER::DBCREATE(path, {{"NOMBRE", 'C', 10, 0}, {"IMPORTE", 'N', 10, 2}});
        {
            // The block ends this table's life before the JSERVER opens the same file.
            vyr::dbf::DBSERVER t(path, false);
            char name[8];
            for (int i = 1; i <= kRecords; ++i) {
                // Names are stored in lower case while the order's keys are upper case, so the
                // tests seek "N0007" and then read "n0007". Five characters and the terminator fit
                // the buffer.
                std::snprintf(name, sizeof name, "n%04d", i);
                ASSERT_TRUE(t.APPEND());
                t.FIELDPUT(1, std::string(name));
                t.FIELDPUT(2, i * 1.5);
            }
            t.CREATEORDER("NOMBRE", "", "UPPER(NOMBRE)");
            ASSERT_TRUE(t.COMMIT());
        }
        table = std::make_unique<vyr::data::JSERVER>(path, true);
        // Records are walked by upper-cased name, which here is also the order they were added in.
        table->SETORDER(1);
        table->GOTOP();
        source = std::make_unique<vyr::ui::TableListSource>(*table);
        window = std::make_unique<Window>(*source);
        grid = std::make_unique<vyr::ui::GridCore>(*window);
        // The grid is built on the window, so the window can be given it only afterwards; both
        // this and the surface are set before any set-up call.
        window->setGrid(grid.get());
        window->setSurface(&surface);
        window->SETUPA(true);
        auto defs = std::make_shared<vyr::ui::GridDefinitions>();
        for (const char* n : {"NOMBRE", "IMPORTE"}) {
            vyr::ui::GridDefinition d;
            d.DLV_SIMBOLO = Symbol(n);
            if (std::string(n) == "IMPORTE") d.DLV_TIPO = vyr::ui::GridKind::AmountZero;
            defs->push_back(d);
        }
        window->SETUPVIDEO("50", defs, 2, true);
        grid->SETUPSIZE(18 * 11);
        window->SHOWN();
    }
    // The field is 10 wide and padded with blanks, which have to go before comparing.
    std::string name() { return std::string(vyr::runtime::rtrim(table->FIELDGET(1).asString())); }
    ColumnSearchRun search(int column, const char* value, char condition, char type = 'T',
                           bool backwards = false) {
        ColumnSearchRun s;
        s.column = column;
        s.value = value;
        s.condition = condition;
        s.type = type;
        s.backwards = backwards;
        return s;
    }
};

TEST_F(ColumnSearchOverTable, ScanWrapsAroundAndNeverTestsTheStart) {
    table->GOBOTTOM();
    // The start is the last record, n0400, so the match is found only by going round to the first.
    EXPECT_TRUE(window->columnSearch(search(1, "0001", 'C')));
    EXPECT_EQ(name(), "n0001");
    // Only the start matches: back on it, not moved.
    table->SEEK(Value("N0007"));
    EXPECT_FALSE(window->columnSearch(search(1, "0007", 'C')));
    EXPECT_EQ(name(), "n0007");
    // Backwards from the first record goes on from the last.
    table->GOTOP();
    // Only record 400, with 600,00, is above 599,99; record 399 has 598,50.
    EXPECT_TRUE(window->columnSearch(search(2, "599,99", '>', 'D', true)));
    EXPECT_EQ(name(), "n0400");
}

TEST_F(ColumnSearchOverTable, AmountsWithinTheTolerance) {
    table->GOTOP();
    // Record 10 holds 15,00, which is 0,0004 from the value and so counts as equal; the next
    // amount is 16,50.
    EXPECT_TRUE(window->columnSearch(search(2, "15,0004", '=', 'D')));
    EXPECT_EQ(name(), "n0010");
}

TEST_F(ColumnSearchOverTable, CancelInTheWaitWindowGoesBackToTheStart) {
    // Set before the search, whose value matches no name, so the cancel is what ends the scan.
    scripted.cancelWaitAt(3);
    table->SEEK(Value("N0005"));
    EXPECT_FALSE(window->columnSearch(search(1, "ZZZ", 'C')));
    EXPECT_EQ(name(), "n0005");
    EXPECT_FALSE(scripted.waitIsOpen());
}

TEST_F(ColumnSearchOverTable, EqualityOnTheOrderedColumnSeeks) {
    table->GOTOP();
    // The counter keeps running, so the reads made so far are subtracted below.
    auto reads = table->recordReads();
    // Equality on text means "begins with", so "n03" covers the block from n0300 to n0399.
    EXPECT_TRUE(window->columnSearch(search(1, "n03", '=')));
    EXPECT_EQ(name(), "n0300");
    // The seek and the grid's page; a scan would read 300 records.
    EXPECT_LT(table->recordReads() - reads, 40u);
    // From inside the block of matches: the next one, then around to the first.
    EXPECT_TRUE(window->columnSearch(search(1, "n03", '=')));
    EXPECT_EQ(name(), "n0301");
    // The last record of the block: the next match is found by going round to its first.
    table->SEEK(Value("N0399"));
    EXPECT_TRUE(window->columnSearch(search(1, "n03", '=')));
    EXPECT_EQ(name(), "n0300");
    // Nothing else matches.
    table->SEEK(Value("N0042"));
    // The start is the one record that matches and is not tested, so the search fails and stays
    // there.
    EXPECT_FALSE(window->columnSearch(search(1, "n0042", '=')));
    EXPECT_EQ(name(), "n0042");
    EXPECT_FALSE(window->columnSearch(search(1, "x", '=')));
    EXPECT_EQ(name(), "n0042");
}

TEST_F(ColumnSearchOverTable, ControlBRunsTheDialogsAnswer) {
    table->GOTOP();
    window->CONTROLB();  // cancelled dialog: nothing
    EXPECT_EQ(name(), "n0001");
    surface.answer =
        Value::array({Value(1), Value("0123"), Value(false), Value("T"), Value("C"), Value(false)});
    window->CONTROLB();
    EXPECT_EQ(name(), "n0123");
    // The window was set up as "50"; the dialog gets that key with a 0 in front.
    EXPECT_EQ(surface.key, "050");
    // The answer has been used up, so a later search cannot pick it up again.
    EXPECT_FALSE(vyr::core::GR_CONDATOS());
}

// Ctrl+B reaches the column search from the grid as well as from the search
// line.
TEST_F(ColumnSearchOverTable, ControlBInTheGridOpensTheColumnSearch) {
    table->GOTOP();
    surface.answer =
        Value::array({Value(1), Value("0042"), Value(false), Value("T"), Value("C"), Value(false)});
    // 66 is the code of the letter B, and the first flag is Ctrl. The result tells that the grid
    // handled the key.
    EXPECT_TRUE(grid->KEYDOWN(66, true, false));
    EXPECT_EQ(surface.key, "050");
    EXPECT_EQ(name(), "n0042");
}

}  // namespace
