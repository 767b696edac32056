/*
 * Covers the references a record carries: the types a user defines, the rows that tie a type to a
 * carrier's number, and the editing of both. ACTREF holds one record's list in memory and touches
 * the rows at GRABA, while ReferenceTypeEdit works from the other side, with one type and its
 * carriers. The windows are replaced by scripted answers, so a test fills the queues before the
 * call that opens them. Many checks compare record numbers, because a save must leave unchanged
 * rows where they are.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "accounting/reference_types.h"
#include "accounting/references.h"
#include "accounting_company.h"
#include "common/title_search.h"
#include "data/fadjuntos.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "reference_rows.h"
#include "runtime/codepage.h"
#include "runtime/text.h"

namespace vyr::accounting {
namespace {

// Answers the pop-up list and the type chooser from queues, recording the
// lists shown.
class ScriptedReferenceWindows : public ReferenceWindows {
public:
    // Installing hands back the windows in use before, which the destructor needs to restore them;
    // otherwise later tests would call into a destroyed object.
    ScriptedReferenceWindows() { previous_ = installReferenceWindows(this); }
    ~ScriptedReferenceWindows() override { installReferenceWindows(previous_); }

    std::optional<int> chooseReference(platform::WindowHandle, std::string_view kind) override {
        kinds.emplace_back(kind);
        // An exhausted queue and a queued 0 both mean that the chooser was closed without a
        // choice.
        if (choices.empty()) return std::nullopt;
        const int n = choices.front();
        choices.pop_front();
        return n ? std::optional<int>(n) : std::nullopt;
    }
    long popupList(platform::WindowHandle, const std::vector<std::string>& items) override {
        lists.push_back(items);
        // Answering 0 closes the list, so an editing loop ends even when a test queues too few
        // picks.
        if (picks.empty()) return 0;
        const long n = picks.front();
        picks.pop_front();
        return n;
    }

    std::deque<int> choices;  // 0: nothing chosen
    std::deque<long> picks;
    std::vector<std::string> kinds;
    std::vector<std::vector<std::string>> lists;

private:
    ReferenceWindows* previous_ = nullptr;
};

class References : public ::testing::Test {
protected:
    data::FREFERENCIAS& types() {
        return *company.registry.N<data::FREFERENCIAS>(data::kTiposReferencia);
    }
    data::FREFAPUNTES& rows() {
        return *company.registry.N<data::FREFAPUNTES>(data::kReferenciasAsignadas);
    }

    std::uint32_t addType(const std::string& kind, int number, const std::string& text) {
        return test::addReferenceType(company.registry, kind, number, text);
    }
    std::uint32_t addRow(const std::string& kind, int number, double carrier) {
        return test::addReferenceRow(company.registry, kind, number, carrier);
    }
    // Live rows as {kind+number, carrier, record number}, in record order.
    struct Row {
        std::string type;
        double carrier;
        std::uint32_t recno;
        // Record numbers take part in the comparison, so a row deleted and written again elsewhere
        // does not pass for one that was kept.
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> liveRows() {
        data::FREFAPUNTES& t = rows();
        // Order 0 walks the rows by record number. The table is shared with the code under test,
        // and this leaves it in that order and at its end, so a test that needs a current row must
        // position it again.
        t.SETORDER(0);
        std::vector<Row> out;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) {
            if (t.TIPO().empty() || t.TIPO() == " ") continue;
            out.push_back(
                {t.TIPO() + std::to_string(static_cast<int>(t.NUMERO())), t.TPNUMERO(), t.RECNO()});
        }
        return out;
    }

    test::AccountingCompany company{5};
    ScriptedReferenceWindows windows;
};

TEST_F(References, KindsAndTheirTables) {
    const struct {
        const char* kind;
        int table;
        const char* name;
    } cases[] = {{"C", 2, "CLIENTES"},
                 {"P", 13, "PROVEEDORES"},
                 {"E", 4, "FACTURAS EMITIDAS"},
                 {"R", 14, "FACTURAS RECIBIDAS"},
                 {"X", 7, "MOVIMIENTOS EXTRA"},
                 {"B", 9, "MOVIMIENTOS DE TESORERIA"},
                 {"Z", 0, ""},
                 {"", 0, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(isReferenceKind(c.kind), c.table != 0) << c.kind;
        EXPECT_EQ(referenceTable(c.kind), c.table) << c.kind;
        EXPECT_EQ(referenceKindName(c.kind), c.name) << c.kind;
    }
}

TEST_F(References, SavingWritesOnlyTheDifference) {
    addType("X", 3, "TRES");
    addType("X", 5, "CINCO");
    addType("X", 7, "SIETE");
    addRow("X", 3, 40);
    const std::uint32_t five = addRow("X", 5, 40);
    addRow("C", 3, 40);  // another kind, same numbers: untouched
    std::vector<std::string> captions;
    // The caption callback already runs during construction, once, after the rows of carrier 40
    // are known.
    ACTREF refs(nullptr, "X", 40, [&](const std::string& c) { captions.push_back(c); });
    EXPECT_EQ(refs.ANUEVAS(), (std::vector<int>{3, 5}));
    EXPECT_EQ(captions, (std::vector<std::string>{"Ref+"}));

    refs.PONNUEVAS({5, 7});
    EXPECT_TRUE(refs.GRABA(40));
    // Going from {3, 5} to {5, 7} removes the row of 3, leaves that of 5 in its record and appends
    // 7 as record 4.
    EXPECT_EQ(liveRows(), (std::vector<Row>{{"X5", 40, five}, {"C3", 40, 3}, {"X7", 40, 4}}));
    EXPECT_EQ(LEEROTULOREF("X", 40), "CINCO,SIETE");
    EXPECT_EQ(LEEROTULOREF("C", 40), "");
}

TEST_F(References, EditingThroughThePopUpList) {
    addType("E", 1, "URGENTE   ");
    addType("E", 2, "REVISADA");
    std::string caption;
    // Carrier number 0 starts with an empty list, as for a record not yet stored.
    ACTREF refs(nullptr, "E", 0, [&](const std::string& c) { caption = c; });
    EXPECT_TRUE(refs.ANUEVAS().empty());
    EXPECT_EQ(caption, "Ref");

    // Add 2, add 2 again (kept once), add 1, then close the list.
    windows.picks = {1, 1, 1, 0};
    // Pick 1 is the add entry and takes one choice from this queue; pick 0 closes the list. Four
    // lists are therefore shown for three choosers, and the second 2 changes nothing.
    windows.choices = {2, 2, 1};
    refs.EDITA();
    EXPECT_EQ(refs.ANUEVAS(), (std::vector<int>{2, 1}));
    EXPECT_EQ(caption, "Ref+");
    EXPECT_EQ(windows.kinds, (std::vector<std::string>{"E", "E", "E"}));
    ASSERT_EQ(windows.lists.size(), 4u);
    EXPECT_EQ(windows.lists[3], (std::vector<std::string>{runtime::w1252("<Añadir referencia>"),
                                                          "REVISADA", "URGENTE"}));
    EXPECT_EQ(refs.ETIQUETA(), "REVISADA,URGENTE");

    // A chooser closed without a choice adds nothing; entry 2 removes the
    // first reference.
    windows.picks = {1, 2, 0};
    windows.choices = {0};
    refs.EDITA();
    // The list was {2, 1}. Entry 1 is the add entry, so entry 2 stands for the first reference,
    // type 2, and type 1 remains.
    EXPECT_EQ(refs.ANUEVAS(), (std::vector<int>{1}));
    refs.PONNUEVAS({});
    EXPECT_EQ(caption, "Ref");
    EXPECT_EQ(refs.ETIQUETA(), "");
    EXPECT_TRUE(refs.GRABA(0));
    EXPECT_TRUE(liveRows().empty());
}

TEST_F(References, TextsOfMissingTypes) {
    addType("P", 1, "UNO");
    addType("P", 3, "TRES");
    addRow("P", 1, 9);
    addRow("P", 2, 9);  // type 2 does not exist
    addRow("P", 3, 9);
    ACTREF refs(nullptr, "P", 9);
    // The two readers differ on a gap: ETIQUETA keeps an empty text in its place, while
    // LEEROTULOREF ends there and loses TRES.
    EXPECT_EQ(refs.ETIQUETA(), "UNO,,TRES");
    EXPECT_EQ(LEEROTULOREF("P", 9), "UNO");  // stops at the missing type
    EXPECT_EQ(LEEROTULOREF("P", 8), "");
    EXPECT_EQ(LEEROTULOREF("P", 0), "");
}

TEST_F(References, UseOfAType) {
    const std::uint32_t type = addType("B", 4, "CAJA");
    EXPECT_EQ(REFCONCONTENIDO("B", 4), "");
    const std::uint32_t row = addRow("B", 4, 12);
    EXPECT_EQ(REFCONCONTENIDO("B", 4), "SI");
    EXPECT_EQ(REFCONCONTENIDO("C", 4), "");
    types().GOTO(type);
    // Without arguments the kind and number come from the type record the table stands on, hence
    // the GOTO before it.
    EXPECT_EQ(REFCONCONTENIDO(), "SI");
    rows().GOTO(row);
    EXPECT_TRUE(rows().BORRAREGISTRO());
    EXPECT_EQ(REFCONCONTENIDO(), "");
}

TEST_F(References, AssigningToEveryRecordAListShows) {
    auto& parties = *company.registry.N<data::FCLIENTES>(data::kClientes);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(parties.APPEND());
        parties.NUMERO(n);
        parties.NOMBRE("CLIENTE " + std::to_string(n));
    }
    addType("C", 1, "VIP");
    addType("C", 2, "NACIONAL");
    addRow("C", 2, 3);  // customer 3 already carries a reference of the kind
    parties.SETFILTER([](dbf::DBSERVER& t) { return t.FIELDGET("NUMERO").asNumber() != 2; },
                      "not customer 2");
    // Assigning walks the whole list, so the starting record is set here to check afterwards that
    // the walk returns to it.
    parties.GOTO(3);

    // The chart of accounts carries no references: nothing is asked.
    EXPECT_FALSE(REFASIGNARTODOS(nullptr, 3, "C"));
    EXPECT_FALSE(REFASIGNARTODOS(nullptr, 2, "Z"));
    EXPECT_TRUE(windows.kinds.empty());
    windows.choices = {0};
    EXPECT_FALSE(REFASIGNARTODOS(nullptr, 2, "C"));
    EXPECT_EQ(liveRows().size(), 1u);

    windows.choices = {1};
    // Of the four customers, 2 is hidden by the filter and 3 already has a reference of this kind,
    // so 1 and 4 receive VIP.
    EXPECT_TRUE(REFASIGNARTODOS(nullptr, 2, "C"));
    EXPECT_EQ(parties.RECNO(), 3u);
    EXPECT_EQ(LEEROTULOREF("C", 1), "VIP");
    EXPECT_EQ(LEEROTULOREF("C", 2), "");  // filtered out
    EXPECT_EQ(LEEROTULOREF("C", 3), "NACIONAL");
    EXPECT_EQ(LEEROTULOREF("C", 4), "VIP");
    // The count spans the whole test: the refused and abandoned calls above opened no wait window.
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::WaitOpen).size(), 1u);
}

TEST_F(References, NumbersOfNewTypes) {
    EXPECT_EQ(NUEVONUMEROREFERENCIA("X"), 1);
    addType("X", 1, "A");
    addType("X", 2, "B");
    addType("X", 5, "C");
    addType("E", 9, "OTRO");
    // The next number is the highest of the kind plus one: 1, 2, 5 gives 6, the gap at 3 is not
    // filled, and the 9 of kind E does not count.
    EXPECT_EQ(NUEVONUMEROREFERENCIA("X"), 6);
    addType("E", 999, "ULTIMO");
    // After 999 there is no number left; the answer is 0, with a message.
    EXPECT_EQ(NUEVONUMEROREFERENCIA("E"), 0);
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);

    ReferenceTypeEdit full("E");
    full.load(0);
    // With no number to give, the save fails before a type is appended: the table keeps its three
    // X and two E records.
    EXPECT_FALSE(full.save("NO CABE"));
    EXPECT_EQ(types().RECCOUNT(), 5u);
}

TEST_F(References, EditingATypeAndItsCarriers) {
    addType("X", 1, "A");
    addType("X", 5, "B");
    ReferenceTypeEdit edit("X");
    // Loading record 0 begins a new type, which gets its number at the save: 5 + 1 = 6.
    edit.load(0);
    EXPECT_TRUE(edit.add(30));
    EXPECT_FALSE(edit.add(30));
    EXPECT_TRUE(edit.add(31));
    ASSERT_TRUE(edit.save("NUEVA"));
    EXPECT_EQ(edit.number(), 6);
    EXPECT_EQ(types().RECNO(), edit.record());
    EXPECT_EQ(LEEROTULOREF("X", 30), "NUEVA");

    ReferenceTypeEdit again("X");
    again.load(edit.record());
    EXPECT_EQ(again.text(), "NUEVA");
    ASSERT_EQ(again.carriers().size(), 2u);
    // Taken before the carriers are cleared, to prove below that carrier 30 ends in the very same
    // row.
    const std::uint32_t row30 = again.carriers()[0].row;
    // Removing a carrier and adding it back keeps its row; 31 goes.
    again.removeAll();
    EXPECT_TRUE(again.add(30));
    ASSERT_TRUE(again.save("NUEVA"));
    EXPECT_EQ(referenceCarriers("X", 6), (std::vector<ReferenceCarrier>{{row30, 30}}));
    EXPECT_EQ(LEEROTULOREF("X", 31), "");

    // A type in use cannot be deleted; once free it goes after the question.
    types().GOTO(edit.record());
    // Deletion acts on the type record the table stands on and looks for carriers before it asks
    // the question.
    EXPECT_FALSE(BORRAREFERENCIA());
    EXPECT_EQ(
        company.ui.texts(test::ScriptedUserInterface::What::Message).back(),
        runtime::w1252("Esta referencia tiene asignaciones, que habrán de borrarse previamente"));
    // The argument is a position in the carriers list, not a carrier number; 30 is the one left,
    // at position 0.
    again.remove(0);
    ASSERT_TRUE(again.save("NUEVA"));
    company.ui.answerNo();
    EXPECT_FALSE(BORRAREFERENCIA());
    company.ui.answerYes();
    EXPECT_TRUE(BORRAREFERENCIA());
    // The deleted 6 no longer counts, so the highest is 5 again and the number is given out anew.
    EXPECT_EQ(NUEVONUMEROREFERENCIA("X"), 6);
}

// A type or carrier row that cannot be appended is told and the save
// answers false, so that the dialog takes the whole save back.
TEST_F(References, SavingATypeTellsARowThatCannotBeWritten) {
    for (const bool typesReadOnly : {true, false}) {
        SCOPED_TRACE(typesReadOnly ? "types read-only" : "carriers read-only");
        // Messages of the first pass are dropped so that the count of one below holds for each
        // pass.
        company.ui.clear();
        ReferenceTypeEdit edit("X");
        edit.load(0);
        ASSERT_TRUE(edit.add(30));
        // One table at a time is read-only, so the first pass stops at the type itself and the
        // second at its carrier row.
        types().SOLOLECTURA(typesReadOnly);
        rows().SOLOLECTURA(!typesReadOnly);
        EXPECT_FALSE(edit.save("NUEVA"));
        const auto told = company.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(runtime::w1252("la tabla es de sólo lectura")), std::string::npos)
            << told[0];
        types().SOLOLECTURA(false);
        rows().SOLOLECTURA(false);
    }
    EXPECT_TRUE(liveRows().empty());
}

TEST_F(References, QuickSearchWrapsAndSkipsTheStart) {
    addType("C", 1, "GAMMA");
    addType("C", 2, "ALFA");
    addType("X", 1, "ALFA DE OTRO TIPO");
    addType("C", 3, "BETA");
    data::FREFERENCIAS& t = types();
    t.SETORDER(2);
    // The same kind as both ends of the scope limits the search to the C types, here in the order
    // ALFA, BETA, GAMMA.
    t.ORDERSCOPE(0, runtime::Value("C"));
    t.ORDERSCOPE(1, runtime::Value("C"));
    t.GOTOP();  // ALFA
    // The text is matched anywhere and without regard to case, beginning after the current record.
    EXPECT_TRUE(common::BUSCATITULO(t, "TEXTO", "amm"));
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "GAMMA");
    EXPECT_TRUE(common::BUSCATITULO(t, "TEXTO", "alf"));  // wraps to the first
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "ALFA");
    // A failed search leaves the table on the record where it began, as the next check shows.
    EXPECT_FALSE(common::BUSCATITULO(t, "TEXTO", "alfa"));  // only the start holds it
    EXPECT_EQ(runtime::rtrim(t.TEXTO()), "ALFA");
    EXPECT_FALSE(common::BUSCATITULO(t, "TEXTO", "OTRO"));  // outside the scope
}

}  // namespace
}  // namespace vyr::accounting
