/*
 * Runs one table of cases against a single company. For each case, a second handle locks one
 * record or the table is switched read-only, then a deletion or save runs and has to return false
 * with exactly one message. A text snapshot of five tables, taken before the first case, is
 * compared after each one, so a case that changed anything would also upset those after it. The
 * closing deletion runs unblocked and shows that the same routine does succeed when nothing stands
 * in its way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commerce/document_deletion.h"
#include "commerce/document_invoicing.h"
#include "commerce/document_links.h"
#include "commerce/item_editing.h"
#include "commerce/items.h"
#include "commerce/stock_counters.h"
#include "data/falbrep.h"
#include "data/farticulos.h"
#include "data/jserver.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "document_company.h"
#include "runtime/codepage.h"
#include "support/dbfread.h"

namespace vyr::commerce {
namespace {

using runtime::Value;
using test::day;
using What = test::ScriptedUserInterface::What;

// A record another user holds, or a table switched read-only, stops the
// routine that has to write it: the routine answers false, told, and what
// it was to change stays whole as another reader sees it, instead of a note
// left without its lines or a save kept without its links.
class RefusedWrites : public ::testing::Test {
protected:
    void SetUp() override {
        shop.addItem(5, "TORNILLO", "C5");
        shop.addItem(9, "TUERCA", "C9");
        shop.addItem(7, "ARANDELA", "C7");
        // Issued note 3 of customer 8 with two item lines, made from quote 11.
        shop.addNote("E", 3, 8);
        shop.addLine("E", 3, day("01/02/2025"), 5, 2);
        shop.addLine("E", 3, day("01/02/2025"), 9, 1);
        addRow("P", 11, 3);
        // Note 2 split "1" and "2", split "1" on invoice 50.
        shop.addSplitNotes();
        std::vector<runtime::Array> read;
        std::vector<runtime::Array> edited;
        // Column positions count from 1 while the array counts from 0, hence the - 1. Only the row
        // of split "1" is kept, and the size check below stops the setup if there is not exactly
        // one.
        for (const runtime::Array& row : notes.pendingNotes(0, 7, {}))
            if (row[notes.positions().ESTADOREP - 1].asString() == "1") edited.push_back(row);
        ASSERT_EQ(edited.size(), 1u);
        // With an empty list as read and one row as edited, the save sees the split as newly added
        // to invoice 50. The releaseSplit routine below does the reverse.
        ASSERT_TRUE(notes.GRABAFACTURA(50, read, edited));
        // Two values for each item, so that a save carrying only one has a row to rewrite and
        // another to remove.
        for (double item : {5.0, 7.0})
            ASSERT_TRUE(GRABAARTCARACTERISTICAS(item, {{1, "ROJO"}, {2, "10MM"}}));
        // The note's items count it: deleting it moves their counters.
        ASSERT_TRUE(RECALCULACOMPLETO());
        shop.company.registry.UNLOCK();
    }
    data::JSERVER& t(int table) { return *shop.company.registry.N<data::JSERVER>(table); }
    void addRow(const std::string& type, double from, double holder) {
        data::JSERVER& r = t(data::kRepartoAlbaranes);
        ASSERT_TRUE(r.APPEND());
        r.FIELDPUT("TIPO", Value(type));
        r.FIELDPUT("ALBARAN", Value(from));
        r.FIELDPUT("FACTURA", Value(holder));
    }
    // The record of `table` whose `field` holds `value` (record order),
    // with `second` the second such record; 0 when none.
    std::uint32_t recordOf(int table, const char* field, double value, bool second = false) {
        data::JSERVER& x = t(table);
        bool seen = false;
        for (std::uint32_t r = 1; r <= x.RECCOUNT(); ++r) {
            x.GOTO(r);
            if (x.DELETED() || x.FIELDGET(field).asNumber() != value) continue;
            if (!second || seen) return r;
            seen = true;
        }
        return 0;
    }
    // The same table holds links of other types, such as the P row made in SetUp, so the type is
    // tested as well as the note number.
    std::uint32_t splitRowOf(double note) {
        data::FALBREP& r = *shop.company.registry.N<data::FALBREP>(data::kRepartoAlbaranes);
        for (std::uint32_t n = 1; n <= r.RECCOUNT(); ++n) {
            r.GOTO(n);
            if (!r.DELETED() && r.TIPO() == "E" && r.ALBARAN() == note) return n;
        }
        return 0;
    }
    // What another reader finds in the files, the pending writes committed.
    std::vector<std::string> read(const char* file, const char* fields) {
        // The files are read from disk by a separate reader, so writes still pending in the
        // registry have to be committed first or the snapshot would miss them.
        shop.company.registry.UNLOCK();
        return test::dbfreadFields(shop.company.folder() / file, fields);
    }
    // The prefix keeps equal values of different tables apart, as in "line E|3|9" against "row
    // P|11|3|". Comparing two snapshots also notices a change in the order of records.
    std::vector<std::string> stored() {
        std::vector<std::string> all;
        for (const std::string& r : read("F_albEmi.dbf", "NUMERO,FACTURA,ESTADOREP"))
            all.push_back("note " + r);
        for (const std::string& r : read("F_apu.dbf", "TALBARAN,ALBARAN,ARTICULO"))
            all.push_back("line " + r);
        for (const std::string& r : read("F_albRep.dbf", "TIPO,ALBARAN,FACTURA,REPARTO"))
            all.push_back("row " + r);
        for (const std::string& r : read("F_art.dbf", "NUMERO,NOMBRE,QVENTAS"))
            all.push_back("item " + r);
        for (const std::string& r : read("F_artc.dbf", "ARTICULO,CARNUM,DATO"))
            all.push_back("value " + r);
        return all;
    }
    // The note table standing on note `number`.
    data::JSERVER& onNote(double number) {
        data::JSERVER& n = t(data::kAlbaranesEmitidos);
        n.SETORDER(1);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE(n.SEEK(Value(number)));
        return n;
    }

    test::DocumentCompany shop;
    CLALBARANES notes{"E"};
};

TEST_F(RefusedWrites, ARecordAnotherUserHoldsOrAReadOnlyTableStopsTheRoutineAndKeepsTheData) {
    struct Case {
        const char* name;
        int table;
        // The record another user holds; none switches the table read-only.
        std::function<std::uint32_t()> held;
        std::function<bool()> run;
    };
    // The answer is queued inside the routine because several cases share it, and each run asks
    // for confirmation again.
    const auto deleteNote = [this] {
        shop.company.ui.answerYes();
        return BORRAALBARAN(onNote(3), "E");
    };
    const auto dropLink = [] {
        DocumentLinks links("E");
        links.VINCULOSLEE(3);
        // Drops the first link in memory, the one from quote 11. The table is only written by
        // VINCULOSGRABA.
        links.VINCULOSMENOS(1);
        return links.VINCULOSGRABA(3);
    };
    const auto releaseSplit = [this] {
        // The rows now on the invoice go in as read and an empty list as edited, so the save has
        // to release split "1" of note 2.
        std::vector<runtime::Array> read = notes.LEELISTA(50);
        std::vector<runtime::Array> edited;
        return notes.GRABAFACTURA(50, read, edited);
    };
    const auto dropNoteInvoices = [this] {
        DocumentInvoices invoices("E");
        // Called only to place the note table on note 2, since FACTURASLEE is given no number.
        onNote(2);
        invoices.FACTURASLEE(notes);
        invoices.FACTURAMENOS(1);
        return invoices.FACTURASGRABA(notes);
    };
    // Stored are 1 = ROJO and 2 = 10MM, and the save brings only 1 = AZUL: the first row is
    // rewritten and the second removed. The new name would show in the snapshot if the item were
    // saved without its values.
    const auto saveItem = [this] {
        // The editor's save: the item's fields go back with its values.
        return data::wholeSave("un artículo", [this] {
            ItemData d;
            d.code = "C5";
            d.name = "CAMBIADO";
            data::FARTICULOS& items = shop.items();
            return GRABAARTICULO(items, recordOf(data::kArticulos, "NUMERO", 5), "C5", d,
                                 {{1, "AZUL"}})
                .has_value();
        });
    };
    const auto deleteItem = [this] {
        data::FARTICULOS& items = shop.items();
        items.GOTO(recordOf(data::kArticulos, "NUMERO", 7));
        shop.company.ui.answerYes();
        return BORRAARTICULO(items);
    };
    // The lookups run inside the loop, when their case comes up, and not while this list is built.
    // A null `held` selects the read-only variant.
    const std::vector<Case> cases{
        {"a line of the note", data::kApuntesAlbaranes,
         [&] { return recordOf(data::kApuntesAlbaranes, "ARTICULO", 9); }, deleteNote},
        {"the note itself", data::kAlbaranesEmitidos,
         [&] { return recordOf(data::kAlbaranesEmitidos, "NUMERO", 3); }, deleteNote},
        {"a link of the note", data::kRepartoAlbaranes,
         [&] { return recordOf(data::kRepartoAlbaranes, "ALBARAN", 11); }, deleteNote},
        {"the note's lines read-only", data::kApuntesAlbaranes, nullptr, deleteNote},
        {"an item the deletion recounts", data::kArticulos,
         [&] { return recordOf(data::kArticulos, "NUMERO", 9); }, deleteNote},
        {"the items read-only for a deletion", data::kArticulos, nullptr, deleteNote},
        {"the notes read-only", data::kAlbaranesEmitidos, nullptr, deleteNote},
        {"a link the save removes", data::kRepartoAlbaranes,
         [&] { return recordOf(data::kRepartoAlbaranes, "ALBARAN", 11); }, dropLink},
        {"the links read-only", data::kRepartoAlbaranes, nullptr, dropLink},
        {"a split row an invoice releases", data::kRepartoAlbaranes, [&] { return splitRowOf(2); },
         releaseSplit},
        {"the notes read-only for an invoice", data::kAlbaranesEmitidos, nullptr, releaseSplit},
        {"a split row a note's save removes", data::kRepartoAlbaranes,
         [&] { return splitRowOf(2); }, dropNoteInvoices},
        {"the split rows read-only for a note", data::kRepartoAlbaranes, nullptr, dropNoteInvoices},
        {"an item's value the save removes", data::kCaracteristicasArticulos,
         [&] { return recordOf(data::kCaracteristicasArticulos, "ARTICULO", 5, true); }, saveItem},
        {"an item's value the save rewrites", data::kCaracteristicasArticulos,
         [&] { return recordOf(data::kCaracteristicasArticulos, "ARTICULO", 5); }, saveItem},
        {"the item values read-only", data::kCaracteristicasArticulos, nullptr, saveItem},
        {"the item deleted with its values", data::kArticulos,
         [&] { return recordOf(data::kArticulos, "NUMERO", 7); }, deleteItem},
    };
    const std::vector<std::string> before = stored();
    // Make sure the snapshot really holds the note's line and a counted sale; otherwise comparing
    // it later would prove little.
    ASSERT_NE(std::find(before.begin(), before.end(), "line E|3|9"), before.end());
    ASSERT_NE(std::find(before.begin(), before.end(), "item 9|TUERCA|1"), before.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data::JSERVER& table = t(c.table);
        std::unique_ptr<data::JSERVER> other;
        if (c.held) {
            const std::uint32_t held = c.held();
            ASSERT_GT(held, 0u);
            // The company's own locks are released first, as one left on this record would make
            // the other handle's RLOCK fail.
            shop.company.registry.UNLOCK();
            other = std::make_unique<data::JSERVER>(table.FILESPEC(), true);
            ASSERT_TRUE(other->RLOCK(held));
        } else {
            table.SOLOLECTURA(true);
        }
        // Drops messages from earlier cases, so that the count below covers this run alone.
        shop.company.ui.clear();
        EXPECT_FALSE(c.run());
        // Both obstacles are lifted before anything is checked, so the snapshot and the next case
        // start with the table free.
        table.SOLOLECTURA(false);
        other.reset();
        const std::vector<std::string> told = shop.company.ui.texts(What::Message);
        // Has to be an ASSERT, because told[0] is read next. The text must also name the right
        // cause: a record in use or a read-only table. The accented text is converted to
        // Windows-1252 to match the bytes of the message.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.held ? "en uso por otro usuario" : runtime::w1252("sólo lectura")),
                  std::string::npos)
            << told[0];
        EXPECT_EQ(stored(), before);
    }
    // Free, the note goes whole: header, lines and link.
    EXPECT_TRUE(deleteNote());
    const std::vector<std::string> after = stored();
    for (const char* gone : {"note 3|None|", "line E|3|5", "line E|3|9", "row P|11|3|"})
        EXPECT_EQ(std::find(after.begin(), after.end(), gone), after.end()) << gone;
    // One note, two lines and one link. The count also backs the searches above, which would pass
    // just as well if a text were misspelt.
    EXPECT_EQ(after.size(), before.size() - 4);
    EXPECT_NE(std::find(after.begin(), after.end(), "item 9|TUERCA|0"), after.end())
        << "the counters recounted without the note";
}

}  // namespace
}  // namespace vyr::commerce
