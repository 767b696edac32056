/*
 * Checks which records a GridCore shows when it pages over a real table on disk. The fixture
 * builds the table, commits and closes it, then reopens it as the grid's cursor. Each test sizes
 * the grid in whole rows, sends scroll or move commands, and compares the record numbers in the
 * grid's state with a computed list. Grid and table share one position, so some tests also check
 * the table's RECNO.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "ui/grid_core.h"

using vyr::runtime::Symbol;
using vyr::runtime::Value;
using vyr::ui::GridCore;
using vyr::ui::GridDefinition;
using vyr::ui::GridDefinitions;

namespace {

struct QuietOwner : vyr::ui::GridOwner {};

// Stands in for the window: it claims a scroll bar and keeps the last range and position the grid
// set, which the thumb test reads back.
struct ScrollSurface : vyr::ui::GridSurface {
    int range = 0, position = 0;
    bool hasScrollBar() const override { return true; }
    void setScrollRange(int limit) override { range = limit; }
    void setScrollPosition(int p) override { position = p; }
};

// A grid over a real table: 300 records named N001..N300 in a descending
// name order, some deleted (hidden) and, in one case, a filter.
class GridOverTable : public ::testing::Test {
protected:
    // Hiding deleted records is a program-wide setting, so TearDown must switch it off again or
    // later tests would inherit it.
    void SetUp() override {
        vyr::dbf::setDeletedHidden(true);
        const auto path = dir / "Lista.dbf";
        vyr::dbf::DBSERVER::DBCREATE(path, {{"NOMBRE", 'C', 10, 0}, {"NUMERO", 'N', 5, 0}});
        {
            vyr::dbf::DBSERVER t(path, false);
            char name[8];
            for (int i = 1; i <= 300; ++i) {
                std::snprintf(name, sizeof name, "N%03d", i);
                ASSERT_TRUE(t.APPEND());
                t.FIELDPUT(1, std::string(name));
                t.FIELDPUT(2, double(i));
                // Deletes 10, 20 ... 300, leaving 270 visible records. As 300 is hidden, the
                // descending order starts at 299.
                if (i % 10 == 0) t.DELETE();
            }
            t.SETORDERCONDITION("", true);
            t.CREATEORDER("NOMBRE", "", "NOMBRE");
            ASSERT_TRUE(t.COMMIT());
        }
        table = std::make_unique<vyr::data::JSERVER>(path, false);
        table->SETORDER(1);
        table->GOTOP();
        GridDefinition name;
        name.DLV_SIMBOLO = Symbol("NOMBRE");
        grid.setSurface(&surface);
        grid.SETUP(table.get(), std::make_shared<GridDefinitions>(GridDefinitions{name}), {},
                   Symbol("G"));
    }
    void TearDown() override { vyr::dbf::setDeletedHidden(false); }
    void size(int rows) { grid.SETUPSIZE(grid.ALTURACAB() + rows * grid.ALTURAREG()); }
    // AREGISTROS is read from index 1, and NFILASPAGINA counts only filled rows, so a short page
    // gives a short list.
    std::vector<std::uint32_t> page() const {
        std::vector<std::uint32_t> out;
        for (int r = 1; r <= grid.state().NFILASPAGINA; ++r)
            out.push_back(grid.state().AREGISTROS[std::size_t(r)]);
        return out;
    }
    // Ask for no more records than remain visible at or below `from`, because r is unsigned and
    // the loop ends only on the count.
    static std::vector<std::uint32_t> descending(std::uint32_t from, int count, int step = 1) {
        std::vector<std::uint32_t> out;
        for (std::uint32_t r = from; int(out.size()) < count; r -= std::uint32_t(step))
            if (r % 10 != 0) out.push_back(r);
        return out;
    }

    vyr::test::ScriptedUserInterface ui;
    vyr::test::TempDir dir;
    std::unique_ptr<vyr::data::JSERVER> table;
    QuietOwner owner;
    ScrollSurface surface;
    // Declared last so that it is destroyed first, while the owner, surface and table it refers to
    // still exist.
    GridCore grid{owner};
};

TEST_F(GridOverTable, PagesFollowTheOrderAndSkipHiddenRecords) {
    size(10);
    EXPECT_EQ(page(), descending(299, 10));
    EXPECT_EQ(table->RECNO(), 299u);
    grid.VSCROLL(3, 0);
    EXPECT_EQ(page(), descending(288, 10));
    grid.MOVEPTR(4);
    // The last page is filled upwards from record 1; with 10 hidden, its tenth row reaches back to
    // 11.
    EXPECT_EQ(page(), (std::vector<std::uint32_t>{11, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(grid.GETCURREC(), 1u);
    EXPECT_EQ(table->RECNO(), 1u);
    EXPECT_TRUE(grid.state().SIFINAL);
    grid.MOVEPTR(3);
    EXPECT_EQ(grid.GETCURREC(), 299u);
    EXPECT_TRUE(grid.state().SIPRINCIPIO);
}

TEST_F(GridOverTable, TheThumbLandsWhereTheScrollBarShowsIt) {
    size(10);
    grid.AJUSTASCROLL(1);
    EXPECT_EQ(surface.position, 1);
    EXPECT_GT(surface.range, 250);
    grid.VSCROLL(4, surface.range / 2);
    const std::uint32_t middle = grid.GETCURREC();
    EXPECT_NEAR(double(middle), 150, 45);
    // Round trip: the position computed from the record reached must come back within 3 of the one
    // requested.
    grid.AJUSTASCROLL(grid.state().NFILAACTIVA);
    EXPECT_NEAR(surface.position, surface.range / 2, 3);
    grid.VSCROLL(4, surface.range);
    EXPECT_EQ(grid.GETCURREC(), 1u);
}

TEST_F(GridOverTable, AFilteredOrderShowsOnlyWhatPasses) {
    EXPECT_TRUE(table->SETFILTER("NUMERO>250"));
    table->GOTOP();
    size(60);
    // 251 to 299 is 49 records, less the deleted 260, 270, 280 and 290: 45 rows on a page with
    // room for 60.
    EXPECT_EQ(page(), descending(299, 45));
    EXPECT_TRUE(grid.state().SIFINAL);
    grid.VSCROLL(4, 1);
    EXPECT_EQ(grid.GETCURREC(), 299u);
}

}  // namespace
