/*
 * Checks that an inventory, once filled in, checked and saved, leaves the right lines on disk and
 * the right stock counters on the items. Each test fills an InventoryDocument or places the shared
 * inventories table on a header, runs the save, the change of kind or the deletion, and then
 * compares stored rows, counters and logged events. The fixture's company holds the tables, the
 * scripted answers and the event log. Answers are queued before the call that asks, and CAMBIATIPO
 * and BORRAINVENTARIO work on the record the table stands on.
 */
#include "commerce/inventory.h"

#include <gtest/gtest.h>

#include <functional>

#include "commerce_company.h"
#include "data/save_mark.h"
#include "runtime/codepage.h"
#include "support/dbfread.h"

namespace vyr::commerce {
namespace {

using runtime::Value;
using test::day;
using What = test::ScriptedUserInterface::What;

// Google Test builds a new fixture for each test, so every test starts with items 1 and 2 and its
// own event log. The helpers read results back from the files on disk or from the log, not from
// the document under test.
class Inventories : public ::testing::Test {
protected:
    void SetUp() override {
        shop.addItem(1, "TORNILLO", "T-1");
        // These setters act on item 1 because they run before item 2 is added. Two discounts of 10
        // leave 0.9 * 0.9 = 0.81 of the price, the combined 19 that the first test expects on the
        // line.
        shop.items().PCOMPRA(2);
        shop.items().PCDCTO2(10);
        shop.items().PCDCTO3(10);
        shop.addItem(2, "TUERCA", "T-2");
    }
    // Puts an item line into row `row`.
    static void line(InventoryDocument& doc, long row, const std::string& code, double quantity) {
        // Code and quantity go to the row under the cursor, and the cursor stays there afterwards.
        // The first test relies on that when it fills in TEXTO straight after calling this.
        doc.lines().GOTO(row);
        doc.CAMBIACODIGOEAN13(code, "CODIGO", 4, {});
        doc.lines().FIELDPUT(Value("CANTIDAD"), Value(quantity));
    }
    // Counts the wait events whose text or title carries the recount's caption. The count runs
    // from the start of the test or the last ui.clear(), so callers compare running totals or
    // differences.
    int recounts() {
        int n = 0;
        for (const auto& e : shop.company.ui.events()) {
            n += (e.what == What::WaitOpen || e.what == What::WaitText) &&
                 (e.text + e.title).find("Recalculando stock") != std::string::npos;
        }
        return n;
    }
    std::vector<std::string> storedCounters() {
        return test::dbfreadFields(shop.company.folder() / "F_art.dbf",
                                   "NUMERO,FINVENT,QINVENT,QCOMPRAS,QVENTAS");
    }
    // Rows come in file order, so the expected lists also check the order of the lines.
    // "T|1|0|3|4" reads as kind T, inventory 1, line type 0, item 3, quantity 4.
    std::vector<std::string> stored() {
        return test::dbfreadFields(shop.company.folder() / "F_apu.dbf",
                                   "TALBARAN,ALBARAN,TIPO,ARTICULO,CANTIDAD");
    }
    test::CommerceCompany shop;
};

TEST_F(Inventories, ANewInventoryWritesItsLinesCreatesTypedItemsAndRecounts) {
    InventoryDocument doc(0, "T");
    EXPECT_EQ(doc.lines().RECCOUNT(), 25);
    line(doc, 1, "T-1", 10);
    EXPECT_DOUBLE_EQ(doc.lines().FIELDGET(Value("DCTO1")).asNumber(), 19) << "10 and 10 folded";
    // No item has the code N-1, so the save has to create one. It becomes number 3, after the
    // fixture's 1 and 2.
    line(doc, 2, "N-1", 4);
    doc.lines().FIELDPUT(Value("TEXTO"), Value("ARANDELA"));
    // Row 3 gets a line type and nothing else. The check reports no error for it but blanks the
    // type again, so the save writes two lines and not three.
    doc.lines().GOTO(3);
    doc.lines().FIELDPUT(Value("TIPO"), Value("0"));
    ASSERT_FALSE(doc.CONTROLERRORESART());
    doc.lines().GOTO(3);
    EXPECT_EQ(doc.lines().FIELDGET(Value("TIPO")).asString(), " ") << "row 3 left blank";
    const std::uint32_t record = doc.GRABADATOS(day("01/01/2025"), "", nullptr, {});
    EXPECT_EQ(record, 1u);
    EXPECT_EQ(stored(), (std::vector<std::string>{"T|1|0|1|10", "T|1|0|3|4"}));
    EXPECT_EQ(recounts(), 1);
    EXPECT_DOUBLE_EQ(shop.counters(3).inventory, 4);
    // Item 2 has no line in this inventory, yet a T inventory dates its counters as well.
    EXPECT_EQ(shop.counters(2).date, day("01/01/2025"));
    data::FARTICULOS& items = shop.items();
    items.SETORDER(1);
    ASSERT_TRUE(items.SEEK(Value(1)));
    // The line's 19 is set against the item's own 10 and 10: 1 - 0.81 / 0.81 = 0 is left for the
    // first discount.
    EXPECT_DOUBLE_EQ(items.PCDCTO(), 0) << "19 over 10 and 10 leaves no first discount";
    EXPECT_DOUBLE_EQ(shop.inventories().APUNTES(), 2);
}

TEST_F(Inventories, LinesWithoutNameOrCodeAreNamedByRow) {
    InventoryDocument doc(0, "%");
    doc.lines().GOTO(2);
    doc.lines().FIELDPUT(Value("TIPO"), Value("0"));
    doc.lines().FIELDPUT(Value("CANTIDAD"), Value(3));
    // The name is checked before the code, so filling in the name is what brings up the second
    // message. The 2 is the row's position, counted even though row 1 is empty.
    EXPECT_EQ(doc.CONTROLERRORESART(),
              runtime::w1252("En el apunte 2 : Falta el nombre del artículo"));
    doc.lines().FIELDPUT(Value("TEXTO"), Value("SIN CODIGO"));
    EXPECT_EQ(doc.CONTROLERRORESART(),
              runtime::w1252("En el apunte 2 : Falta el código/EAN13 del artículo"));
}

TEST_F(Inventories, ReorderingRecountsNothingButANewDateDoes) {
    {
        InventoryDocument doc(0, "T");
        line(doc, 1, "T-1", 10);
        line(doc, 2, "T-2", 5);
        doc.GRABADATOS(day("01/01/2025"), "", nullptr, {});
    }
    InventoryDocument doc(1, "T");
    EXPECT_EQ(doc.loaded(), 2);
    doc.lines().GOTO(2);
    doc.lines().SUBIR();
    doc.GRABADATOS(day("01/01/2025"), "", nullptr, {});
    // This 1 is the first save's recount. Swapping two lines changes no quantity and no date, so
    // the counters still hold; the next save changes only the date, which the counters carry, and
    // adds a recount.
    EXPECT_EQ(recounts(), 1);
    EXPECT_EQ(stored(), (std::vector<std::string>{"T|1|0|2|5", "T|1|0|1|10"}));
    doc.GRABADATOS(day("02/01/2025"), "", nullptr, {});
    EXPECT_EQ(recounts(), 2);
    EXPECT_EQ(shop.counters(1).date, day("02/01/2025"));
}

TEST_F(Inventories, ChangingTheKindAndDeletingRecountUnderTheLock) {
    {
        InventoryDocument doc(0, "T");
        line(doc, 1, "T-1", 10);
        doc.GRABADATOS(day("01/01/2025"), "", nullptr, {});
    }
    data::FALBINV& inventories = shop.inventories();
    inventories.GOTO(1);
    shop.company.ui.answerYes();
    EXPECT_TRUE(CAMBIATIPO(inventories));
    EXPECT_EQ(stored(), (std::vector<std::string>{"%|1|0|1|10"}));
    EXPECT_EQ(inventories.TIPO(), "%");
    EXPECT_EQ(shop.counters(1).date, day("01/01/2025")) << "a partial count still counts";
    shop.company.ui.answerNo();
    // A no leaves the inventory in place, so the same record is still there for the yes that
    // follows.
    EXPECT_FALSE(BORRAINVENTARIO(inventories));
    shop.company.ui.answerYes();
    EXPECT_TRUE(BORRAINVENTARIO(inventories));
    EXPECT_TRUE(stored().empty());
    // With the only inventory gone there is no count to start from: the quantity returns to 0 and
    // the date is empty.
    EXPECT_DOUBLE_EQ(shop.counters(1).inventory, 0);
    EXPECT_TRUE(shop.counters(1).date.empty());
}

// A line, header or item another user holds, or a read-only table, leaves
// the inventory as it was, told: its lines neither gone nor of two kinds,
// the items' counters those of the stored lines.
TEST_F(Inventories, ARecordAnotherUserHoldsKeepsTheInventoryWhole) {
    {
        InventoryDocument doc(0, "T");
        line(doc, 1, "T-1", 10);
        line(doc, 2, "T-2", 3);
        ASSERT_NE(doc.GRABADATOS(day("01/01/2025"), "", nullptr, {}), 0u);
    }
    data::FALBINV& inventories = shop.inventories();
    data::JSERVER& lines = shop.lines();
    data::JSERVER& items = shop.items();
    // The editor's save of the inventory with item 1 counted at 12: the
    // recount is part of it.
    const auto save = [](data::FALBINV&) {
        InventoryDocument doc(1, "T");
        doc.lines().GOTO(1);
        doc.lines().FIELDPUT(Value("CANTIDAD"), Value(12));
        // GRABADATOS runs inside wholeSave so that lines and recount stand or fall together: when
        // item 1 is held, the stored quantity stays 10 instead of becoming 12. A result of 0 means
        // the save was refused.
        return data::wholeSave("un inventario", [&doc] {
            return doc.GRABADATOS(day("01/01/2025"), "", nullptr, {}) != 0;
        });
    };
    // The field held is a record number in table. Each run receives the inventories table, which
    // is why save takes a parameter it does not use.
    struct Case {
        const char* name;
        data::JSERVER* table;
        std::uint32_t held;  // 0: the table read-only
        std::function<bool(data::FALBINV&)> run;
        bool asks = true;  // "¿ Lo borramos ?" and the like
    };
    const std::vector<Case> cases{
        {"delete, a line held", &lines, 2, BORRAINVENTARIO},
        {"delete, the inventory held", &inventories, 1, BORRAINVENTARIO},
        {"delete, the lines read-only", &lines, 0, BORRAINVENTARIO},
        {"change of kind, a line held", &lines, 2, CAMBIATIPO},
        {"change of kind, the inventory held", &inventories, 1, CAMBIATIPO},
        {"change of kind, the inventories read-only", &inventories, 0, CAMBIATIPO},
        {"delete, an item held", &items, 2, BORRAINVENTARIO},
        {"delete, the items read-only", &items, 0, BORRAINVENTARIO},
        {"save, its item held", &items, 1, save, false},
        {"save, the items read-only", &items, 0, save, false},
    };
    const std::vector<std::string> counters = storedCounters();
    ASSERT_EQ(counters,
              (std::vector<std::string>{"1|2025-01-01|10|None|None", "2|2025-01-01|3|0|0"}));
    const std::vector<std::string> before = stored();
    ASSERT_EQ(before.size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The company's own locks are released first, so that the second handle on the same file,
        // which plays the other user, can take the record.
        shop.company.registry.UNLOCK();
        data::JSERVER other(c.table->FILESPEC(), true);
        if (c.held != 0)
            ASSERT_TRUE(other.RLOCK(c.held));
        else
            c.table->SOLOLECTURA(true);
        inventories.GOTO(1);
        // Emptying the log makes the single message expected below belong to this case alone.
        shop.company.ui.clear();
        if (c.asks) shop.company.ui.answerYes();
        EXPECT_FALSE(c.run(inventories));
        // Both ways of blocking are undone whichever one the case used, so nothing carries over
        // into the next case.
        c.table->SOLOLECTURA(false);
        other.UNLOCK();
        EXPECT_EQ(shop.company.ui.texts(What::Message).size(), 1u);
        shop.company.registry.UNLOCK();
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(test::dbfreadFields(shop.company.folder() / "F_albInv.dbf", "TIPO,NUMERO"),
                  (std::vector<std::string>{"T|1"}));
        EXPECT_EQ(storedCounters(), counters);
        EXPECT_FALSE(data::saveMarkLeft());
    }
    // Free, the save goes with its recount.
    EXPECT_TRUE(save(inventories));
    shop.company.registry.UNLOCK();
    EXPECT_EQ(storedCounters()[0], "1|2025-01-01|12|None|None");
}

TEST_F(Inventories, DeletingTheLastTotalInventoryCountsFromThePreviousOne) {
    for (const auto& [date, quantity] : {std::pair{"01/01/2025", 10}, {"01/02/2025", 4}}) {
        InventoryDocument doc(0, "T");
        line(doc, 1, "T-1", quantity);
        doc.GRABADATOS(day(date), "", nullptr, {});
    }
    // The 3 bought fall between the two inventories and the 1 sold after both. Once the February
    // inventory is deleted, the count starts from 10 on 01/01/2025 and takes in both movements.
    shop.addLine("R", 1, day("15/01/2025"), 1, 3, 2);
    shop.addLine("E", 1, day("10/02/2025"), 1, 1, 5);
    data::FALBINV& inventories = shop.inventories();
    inventories.GOTO(2);
    shop.company.ui.answerYes();
    ASSERT_TRUE(BORRAINVENTARIO(inventories));
    test::CommerceCompany::Counters counted = shop.counters(1);
    EXPECT_EQ(counted.date, day("01/01/2025"));
    EXPECT_DOUBLE_EQ(counted.inventory, 10);
    EXPECT_DOUBLE_EQ(counted.purchases, 3);
    EXPECT_DOUBLE_EQ(counted.sales, 1);
    const std::vector<std::string> kept{"T|1|0|1|10", "R|1|0|1|3", "E|1|0|1|1"};
    EXPECT_EQ(stored(), kept);
    // A header without lines goes alone, and the counters are made again.
    shop.addInventory("T", 3, day("01/03/2025"));
    const int before = recounts();
    // The header just added is the last record of the table.
    inventories.GOTO(inventories.RECCOUNT());
    shop.company.ui.answerYes();
    ASSERT_TRUE(BORRAINVENTARIO(inventories));
    // Compared as a difference because the saves and the first deletion have already logged
    // recounts.
    EXPECT_EQ(recounts(), before + 1);
    EXPECT_EQ(stored(), kept);
    EXPECT_EQ(shop.counters(1).date, day("01/01/2025"));
}

}  // namespace
}  // namespace vyr::commerce
