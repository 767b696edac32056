/*
 * Exercises the list of delivery notes linked to an invoice: totalling it, reordering it,
 * following edits to the notes, and saving and reading it back. The fixture builds whole and split
 * notes in a test company and takes their pending links, and each test that needs a list hands
 * some of them to the panel through PONALBARANES. The panel reads the same company tables the
 * tests edit, so a changed note reaches its link only when refresh is called.
 */
#include "commerce/invoice_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/fapuntes.h"
#include "data/jserver.h"
#include "document_company.h"
#include "ui/jtabla.h"

namespace vyr::commerce {
namespace {

using Line = test::DocumentCompany::Line;
using runtime::Value;

Line noteItem(double amount) { return test::DocumentCompany::itemLine(amount); }

class InvoiceNotesTest : public ::testing::Test {
protected:
    InvoiceNotesTest() {
        // Notes 1 (whole) and 2 (split); note 3 whole (200), the oldest.
        shop.addSplitNotes();
        shop.addNote("E", 3, 7, runtime::Date::fromText("01/03/2025"));
        shop.addDocumentLine("E", 3, noteItem(200));
        // Read last, once the notes and their lines are in place, because the tests pick links
        // from it by index.
        pending = CLALBARANES("E").pendingNotes(0, 7, {});
    }
    double note(const runtime::Array& link) {
        // Positions count from 1 and the array from 0, hence the - 1 here and in the other direct
        // reads of a link.
        return link[panel.notes().positions().NUMERO - 1].asNumber();
    }
    // A split appears under its note's number, so split "1" of note 2 shows as 2 in the expected
    // orders.
    std::vector<double> order() {
        std::vector<double> numbers;
        for (const runtime::Array& link : panel.AALBARANES()) numbers.push_back(note(link));
        return numbers;
    }

    // Members are constructed in the order declared, so the company exists before the panel is
    // made, and it outlives the panel.
    test::DocumentCompany shop;
    std::vector<runtime::Array> pending;  // note 1, split 1, split 2, note 3
    InvoiceNotes panel{"E"};
};

TEST_F(InvoiceNotesTest, EachLinkIsTotalledWithItsOwnSplitKey) {
    ASSERT_EQ(pending.size(), 4u);
    // Note 1 whole and split "2" of note 2: 120 at 21 %.
    panel.PONALBARANES({pending[0], pending[2]});
    InvoiceNotesTotals t = panel.CALCULATOTALES();
    // 100 from note 1 and 20 from split "2" make 120; 120 * 0.21 = 25.2.
    EXPECT_NEAR(t.base, 120, 1e-9);
    EXPECT_NEAR(t.vat, 25.2, 1e-9);
    EXPECT_NEAR(t.finalTotal, 145.2, 1e-9);
    // The other way round the split's key comes first: the same totals.
    panel.PONALBARANES({pending[2], pending[0]});
    EXPECT_NEAR(panel.CALCULATOTALES().finalTotal, 145.2, 1e-9);
    // The engine's table holds every note's lines for printing: note 1's
    // line, split "2" and the unsplit line of note 2 (which no split counts).
    EXPECT_EQ(panel.engine().DB().RECCOUNT(), 3);

    EXPECT_FALSE(panel.mismatch(t, "145,20").has_value());
    // The comparison has a tolerance: 145,2009 is 0.0009 away from 145.2 and passes. Blanks around
    // the typed figure are ignored, and the message shows it without them.
    EXPECT_FALSE(panel.mismatch(t, "145,2009").has_value());
    const std::optional<std::string> warning = panel.mismatch(t, " 150,00 ");
    ASSERT_TRUE(warning.has_value());
    EXPECT_EQ(*warning, "145,20 No coincide con el total de la factura = 150,00");

    panel.REINICIA();
    EXPECT_FALSE(panel.DAMECALCULAFACTTOTAL().has_value());
    // With no links there is no total to compare, so even 150,00 brings no warning.
    EXPECT_FALSE(panel.mismatch(panel.CALCULATOTALES(), "150,00").has_value());
}

TEST_F(InvoiceNotesTest, LinksMoveSortAndReorder) {
    panel.PONALBARANES({pending[0], pending[1], pending[3]});
    // Both moves return the link's resulting position. The first link cannot go up nor the last
    // one down, and each then keeps its place.
    EXPECT_EQ(panel.ARRIBA(1), 1);
    EXPECT_EQ(panel.ABAJO(1), 2);
    EXPECT_EQ(order(), (std::vector<double>{2, 1, 3}));
    EXPECT_EQ(panel.ABAJO(3), 3);
    panel.sortByDate(true);
    EXPECT_EQ(order(), (std::vector<double>{3, 2, 1}));
    panel.sortByDate(false);
    EXPECT_EQ(order(), (std::vector<double>{1, 2, 3}));
    // The argument lists old positions in their new order: {3, 1, 2} puts the third link first.
    // {1, 1, 2} repeats one position and omits another, so it is no permutation and the order
    // stays.
    panel.reorder({3, 1, 2});
    EXPECT_EQ(order(), (std::vector<double>{3, 1, 2}));
    panel.reorder({1, 1, 2});
    EXPECT_EQ(order(), (std::vector<double>{3, 1, 2}));

    shop.company.ui.answerNo();
    EXPECT_FALSE(panel.MENOS(2));
    shop.company.ui.answerYes();
    EXPECT_TRUE(panel.MENOS(2));
    EXPECT_EQ(order(), (std::vector<double>{3, 2}));
    // Only two links are left, so position 3 is out of range and nothing is removed.
    EXPECT_FALSE(panel.MENOS(3));
}

TEST_F(InvoiceNotesTest, AnEditedNoteIsFollowedOrDroppedWhenItsSplitNoLongerFits) {
    panel.PONALBARANES({pending[0], pending[1]});
    data::JSERVER& notes = panel.notes().SALB();
    notes.SETORDER(1);
    ASSERT_TRUE(notes.SEEK(Value(1.0)));
    const auto whole = notes.RECNO();
    ASSERT_TRUE(notes.SEEK(Value(2.0)));
    const auto split = notes.RECNO();
    // Note 1 grows by a line: its link follows.
    shop.addDocumentLine("E", 1, noteItem(50));
    EXPECT_TRUE(panel.refresh(1, whole));
    const NotePositions& p = panel.notes().positions();
    // (100 + 50) * 1.21 = 181.5, now over two lines.
    EXPECT_DOUBLE_EQ(panel.AALBARANES()[0][p.IMPORTE - 1].asNumber(), 181.5);
    EXPECT_DOUBLE_EQ(panel.AALBARANES()[0][p.APUNTES - 1].asNumber(), 2);
    // Note 1 now has a split: the whole link goes.
    shop.addDocumentLine("E", 1, test::DocumentCompany::itemLine(5, "9"));
    EXPECT_FALSE(panel.refresh(1, whole));
    ASSERT_EQ(panel.AALBARANES().size(), 1u);
    // Note 2 loses split "1": its link goes too.
    data::FAPUNTES& lines = shop.lines();
    for (lines.GOTOP(); !lines.EOF_(); lines.SKIP()) {
        // Moving the line to key "3" leaves note 2 with no line under the key its link names.
        if (lines.ALBARAN() == 2 && lines.REPARTO() == "1") lines.REPARTO("3");
    }
    // The first link is already gone, so the split's link is now at position 1.
    EXPECT_FALSE(panel.refresh(1, split));
    EXPECT_TRUE(panel.AALBARANES().empty());
}

// Each question runs its own redo on yes, the VAT before the due dates.
TEST_F(InvoiceNotesTest, RedoingTheInvoiceRunsWhatEachYesAsksFor) {
    struct Case {
        bool vat, dueDates;
        std::string ran;
    };
    for (const Case& c : {Case{false, false, ""}, Case{true, false, "I"}, Case{false, true, "V"},
                          Case{true, true, "IV"}}) {
        shop.company.ui.clear();
        if (c.vat)
            shop.company.ui.answerYes();
        else
            shop.company.ui.answerNo();
        if (c.dueDates)
            shop.company.ui.answerYes();
        else
            shop.company.ui.answerNo();
        // Each callback adds its own letter, so the string shows both which ones ran and in what
        // order.
        std::string ran;
        const InvoiceRedo redo =
            panel.CAMBIARFACTURA([&ran] { ran += "I"; }, [&ran] { ran += "V"; });
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(redo.redoVat, c.vat);
        EXPECT_EQ(redo.redoDueDates, c.dueDates);
    }
}

TEST_F(InvoiceNotesTest, SavingWritesTheLinksAndReadingGivesThemBack) {
    panel.PONALBARANES({pending[0], pending[2]});
    EXPECT_TRUE(panel.GRABAALBARANES(70));
    EXPECT_EQ(shop.noteState("E", 1), std::make_pair(70.0, std::string(" ")));
    // A second panel starts without links, so whatever it lists has come from the tables.
    InvoiceNotes again("E");
    again.LEEALBARANES(70);
    ASSERT_EQ(again.AALBARANES().size(), 2u);
    const std::vector<std::vector<std::string>> rows = again.rows();
    EXPECT_EQ(rows[0][0], "10/03/2025");
    EXPECT_EQ(rows[1][5], "2");
    // The amount includes VAT: split "2" is 20, and 20 * 1.21 = 24.20.
    EXPECT_EQ(rows[1][2], "24,20");
}

}  // namespace
}  // namespace vyr::commerce
