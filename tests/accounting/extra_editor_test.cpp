#include "accounting/extra_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "accounting/extra_line_order.h"
#include "accounting/posting_services.h"
#include "common/bulk_write_guard.h"
#include "data/fbancos.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "entry_page_recorder.h"
#include "extra_line_entry.h"
#include "journal_fixture.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/killed_saves.h"
#include "treasury/held_record.h"
#include "ui/desformatea.h"

namespace vyr::accounting {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

// The editor's window as plain values.
class PlainView : public ExtraEditorView {
public:
    std::string CADFECHA() const override { return date; }
    void setDateText(const std::string& text) override { date = text; }
    std::string description() const override { return text; }
    void setDescription(const std::string& value) override { text = value; }
    std::string notes() const override { return notesText; }
    void setNotes(const std::string& value) override { notesText = value; }
    int typePosition() const override { return type; }
    void setTypePosition(int position) override { type = position; }
    void showLines(const std::vector<ExtraLineRow>& value, int select) override {
        rows = value;
        selected = select;
    }
    void showBalance(const ExtraBalance& value) override { shownBalance = value; }
    void focusDate() override { focus = "FECHA"; }
    void focusDescription() override { focus = "TEXTO"; }
    NumberingControls* numberingControls() override { return nullptr; }
    EntryPage& entryPage() override { return page; }
    platform::WindowHandle window() override { return nullptr; }
    void loadReferences(double number) override { referencesLoaded.push_back(number); }
    bool saveReferences(double number) override {
        referencesSaved.push_back(number);
        saved("references");
        return true;
    }
    bool saveAllocations(double) override {
        saved("pages");
        return true;
    }
    bool saveVouchers(double) override {
        saved("vouchers");
        return true;
    }
    void saved(const std::string& what) {
        if (onSave) onSave(what);
    }
    // Told of each later part of a save as it is written.
    std::function<void(const std::string&)> onSave;

    std::string date, text, notesText, focus;
    int type = 1;
    int selected = 0;
    std::vector<ExtraLineRow> rows;
    ExtraBalance shownBalance;
    std::vector<double> referencesLoaded, referencesSaved;
    test::EntryPageRecorder page;
};

using test::concreteTemplate;
using test::lineEntry;

class ExtraEditorTest : public ::testing::Test {
protected:
    ExtraEditorTest() {
        general.ADVBANCOSENEXTRAS = true;
        general.ADVIVAENEXTRASBANCOS = true;
        f.addAccount("5720001", "BANCO");
        f.addAccount("4300001", "CLIENTE");
        f.addAccount("7000000", "VENTAS");
    }
    ~ExtraEditorTest() override {
        general.ADVBANCOSENEXTRAS = savedTreasury_;
        general.ADVIVAENEXTRASBANCOS = savedVat_;
    }

    data::FEXTRAS& extras() { return *f.registry.N<data::FEXTRAS>(data::kExtras); }
    data::FBANCOS& banks() { return *f.registry.N<data::FBANCOS>(data::kBancos); }
    void addBank(double number, const std::string& account, double opening) {
        ASSERT_TRUE(banks().APPEND());
        banks().NUMERO(number);
        banks().CUENTA(account);
        banks().SALDOINI(opening);
    }
    // A new document dated 15/03/2024 with `lines`.
    void startNew(std::vector<LineaExtra> lines, const std::string& title = "COBRO") {
        PLCONCRETA t = concreteTemplate(ymd(2024, 3, 15), title, std::move(lines));
        editor.DBF2VARIABLES_(0, &t);
    }
    // Checks and saves as the accept command does; the record written or 0.
    std::uint32_t accept() {
        if (!editor.CONTROLERRORES()) return 0;
        return editor.GRABADATOS_();
    }

    test::JournalFixture f;
    settings::RPARGEN& general = settings::programSettings();
    PlainView view;
    ExtraEditor editor{view};

private:
    bool savedTreasury_ = settings::programSettings().ADVBANCOSENEXTRAS;
    bool savedVat_ = settings::programSettings().ADVIVAENEXTRASBANCOS;
};

// A save killed before each of its disk writes in turn, then the company
// opened again: the movement whole (header, numbering, lines, entry) or none
// of it, every entry balanced, no blank record.
TEST_F(ExtraEditorTest, ASaveKilledAtAnyWriteIsWholeOrNone) {
    test::expectWholeOrNone(
        f.folder(), [&] { f.registry.CERRAR(); },
        [&] {
            PlainView shown;
            ExtraEditor own(shown);
            PLCONCRETA t =
                concreteTemplate(ymd(2024, 3, 15), "COBRO",
                                 {lineEntry("4300001", "D", 121), lineEntry("7000000", "H", 121)});
            own.DBF2VARIABLES_(0, &t);
            if (!own.CONTROLERRORES()) return false;
            common::CompanyWriteLock lock;
            return own.GRABADATOS_() != 0;
        },
        [] { data::RECUPERAGRABACIONES(); }, 6);
}

// A new document is saved with its header, numbering, lines and entry, and
// the journal holds one row per line beside the head row.
TEST_F(ExtraEditorTest, NewDocumentSavesAndPosts) {
    startNew({lineEntry("4300001", "D", 121), lineEntry("7000000", "H", 121)});
    EXPECT_EQ(view.date, ui::dateText(ymd(2024, 3, 15)));
    EXPECT_EQ(view.text, "COBRO");
    EXPECT_EQ(view.type, 1);
    EXPECT_EQ(view.shownBalance.text, "Cuadrado");
    EXPECT_TRUE(view.shownBalance.cuadrado);
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows[0].haber, "");
    EXPECT_EQ(view.rows[1].debe, "");
    view.notesText = "  NOTA  ";
    const std::uint32_t record = accept();
    ASSERT_GT(record, 0u);
    EXPECT_EQ(editor.record(), 0u);  // still new: the editor goes on with the next one
    data::FEXTRAS& t = extras();
    t.GOTO(record);
    EXPECT_EQ(t.NUMERO(), 1);
    EXPECT_EQ(t.CNUMERO(), 1);
    EXPECT_EQ(t.TIPONUM(), "0");
    EXPECT_EQ(t.TIPO(), "M");
    EXPECT_EQ(t.FECHA(), ymd(2024, 3, 15));
    EXPECT_EQ(runtime::rtrim(t.NOTAS()), "NOTA");
    EXPECT_EQ(LEEAPUNTESEXTRA(1).size(), 2u);
    EXPECT_EQ(view.referencesSaved, std::vector<double>{1});
    std::vector<test::JournalRow> journal = f.readJournal();
    ASSERT_EQ(journal.size(), 3u);
    for (const test::JournalRow& row : journal) {
        EXPECT_EQ(row.tipo, "X");
        EXPECT_EQ(row.numero, 1);
        EXPECT_EQ(row.tpasiento, "M");
    }
    // The next new document takes the next internal and series numbers.
    startNew({lineEntry("4300001", "D", 5), lineEntry("7000000", "H", 5)});
    const std::uint32_t second = accept();
    t.GOTO(second);
    EXPECT_EQ(t.NUMERO(), 2);
    EXPECT_EQ(t.CNUMERO(), 2);
}

// A number proposed when the document was opened and taken meanwhile by
// another writer is not given twice: the save moves past it.
TEST_F(ExtraEditorTest, NumberTakenMeanwhileIsNotGivenTwice) {
    startNew({lineEntry("4300001", "D", 5), lineEntry("7000000", "H", 5)});
    ASSERT_TRUE(extras().APPEND());
    extras().NUMERO(7);
    extras().FECHA(ymd(2024, 1, 2));
    extras().TIPONUM("0");
    extras().CNUMERO(1);
    const std::uint32_t record = accept();
    ASSERT_GT(record, 0u);
    extras().GOTO(record);
    EXPECT_EQ(extras().CNUMERO(), 2);
    EXPECT_EQ(extras().NUMERO(), 8);
}

// A document without lines passes every check and is saved without lines
// or entry.
TEST_F(ExtraEditorTest, DocumentWithoutLines) {
    startNew({});
    ASSERT_GT(accept(), 0u);
    EXPECT_TRUE(LEEAPUNTESEXTRA(1).empty());
    EXPECT_TRUE(f.readJournal().empty());
    EXPECT_TRUE(f.ui.texts(What::Message).empty());
}

// The checks in their order, each keeping the document unsaved.
TEST_F(ExtraEditorTest, ChecksRefuseInOrder) {
    startNew({lineEntry("4300001", "D", 100), lineEntry("7000000", "H", 90)});
    EXPECT_EQ(view.shownBalance.text, "Pendiente 10,00 al Haber");
    EXPECT_FALSE(view.shownBalance.cuadrado);
    view.text = "";
    view.date = "";
    EXPECT_EQ(accept(), 0u);
    ASSERT_EQ(f.ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(f.ui.texts(What::Message)[0],
              "No suma igual los importes D y los H\r\nDiferencia = 10,00");
    editor.NUELISTAPUNTES.push_back(lineEntry("7000000", "H", 20));
    editor.APUNTES_ESCRIBELV();
    EXPECT_EQ(view.shownBalance.text, "Pendiente 10,00 al Debe");
    editor.NUELISTAPUNTES.back().importe = 10;
    editor.APUNTES_ESCRIBELV();
    EXPECT_EQ(view.shownBalance.text, "Cuadrado");
    EXPECT_EQ(accept(), 0u);
    EXPECT_EQ(f.ui.texts(What::Message).back(), "Falta la descripci\xF3n del movimiento.");
    EXPECT_EQ(view.focus, "TEXTO");
    view.text = "VENTA";
    EXPECT_EQ(accept(), 0u);
    EXPECT_EQ(f.ui.texts(What::Message).back(), "Falta la fecha.");
    EXPECT_EQ(view.focus, "FECHA");
    EXPECT_EQ(extras().RECCOUNT(), 0u);
}

// Treasury accounts warn in ordinary entries, not in opening and closing
// ones; a yes cancels the save.
TEST_F(ExtraEditorTest, TreasuryWarningByEntryType) {
    addBank(1, "5720001", 0);
    struct Case {
        int type;
        bool warns;
    };
    for (const Case c : {Case{1, true}, Case{4, false}, Case{2, false}, Case{5, true}}) {
        startNew({lineEntry("5720001", "D", 10), lineEntry("7000000", "H", 10)});
        view.type = c.type;
        f.ui.clear();
        if (c.warns) f.ui.answerYes();
        const bool saved = editor.CONTROLERRORES();
        EXPECT_EQ(saved, !c.warns) << c.type;
        EXPECT_EQ(f.ui.texts(What::Ask).size(), c.warns ? 1u : 0u) << c.type;
    }
}

// VAT accounts warn except in opening, closing and VAT settlement entries.
TEST_F(ExtraEditorTest, VatWarningByEntryType) {
    postingServices().LISTACUENTASIVA = [] { return std::vector<std::string>{"4770000"}; };
    struct Case {
        const char* type;
        bool warns;
    };
    for (const Case c :
         {Case{"M", true}, Case{"P", false}, Case{"Z", false}, Case{"A", false}, Case{"Q", true}}) {
        startNew({lineEntry("4770000", "D", 10), lineEntry("7000000", "H", 10)});
        view.type = TIPO2NUM(c.type);
        f.ui.clear();
        if (c.warns) f.ui.answerYes();
        EXPECT_EQ(editor.CONTROLERRORES(), !c.warns) << c.type;
        EXPECT_EQ(f.ui.texts(What::Ask).size(), c.warns ? 1u : 0u) << c.type;
    }
    postingServices().LISTACUENTASIVA = nullptr;
}

// An opening entry saved when no older journal entry exists offers the
// treasury banks' initial balances: every listed bank takes what the entry
// puts on its account, 0 for a bank it does not touch.
TEST_F(ExtraEditorTest, OpeningEntryAdjustsInitialBalances) {
    addBank(1, "5720001", 0);
    addBank(2, "5720002", 500);
    f.addAccount("5720002", "CAJA");
    f.addAccount("1000000", "CAPITAL");
    startNew({lineEntry("5720001", "D", 300), lineEntry("1000000", "H", 300)});
    view.type = TIPO2NUM("A");
    std::vector<std::string> order;
    view.onSave = [&](const std::string& what) {
        order.push_back(what + " " + std::to_string(f.ui.texts(What::Ask).size()));
    };
    f.ui.answerYes();
    ASSERT_GT(accept(), 0u);
    ASSERT_EQ(f.ui.texts(What::Ask).size(), 1u);
    EXPECT_EQ(f.ui.texts(What::Ask)[0],
              "\xBF Ajustamos los saldos iniciales de las cuentas de tesorer\xED"
              "a\r\ncon los "
              "datos de este asiento ?");
    banks().GOTO(1);
    EXPECT_EQ(banks().SALDOINI(), 300);
    banks().GOTO(2);
    EXPECT_EQ(banks().SALDOINI(), 0);
    // The offer comes after the references and before the pages and the
    // vouchers.
    EXPECT_EQ(order, (std::vector<std::string>{"references 0", "pages 1", "vouchers 1"}));
    view.onSave = {};
    extras().GOTO(1);
    EXPECT_EQ(extras().TIPO(), "A");
    // A second opening entry dated after the first finds older entries: no
    // question.
    f.ui.clear();
    PLCONCRETA later = concreteTemplate(
        ymd(2024, 4, 1), "OTRA", {lineEntry("5720001", "D", 1), lineEntry("1000000", "H", 1)});
    editor.DBF2VARIABLES_(0, &later);
    view.type = TIPO2NUM("A");
    ASSERT_GT(accept(), 0u);
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
}

// An existing extra is loaded with its lines and saved in place; a stored
// type outside the list shows and saves as "M".
TEST_F(ExtraEditorTest, ExistingDocumentRoundTrip) {
    startNew({lineEntry("4300001", "D", 50), lineEntry("7000000", "H", 50)});
    const std::uint32_t record = accept();
    extras().GOTO(record);
    extras().TIPO("K");
    editor.DBF2VARIABLES_(record);
    EXPECT_EQ(editor.record(), record);
    EXPECT_EQ(view.type, 1);
    ASSERT_EQ(editor.ANTLISTAPUNTES.size(), 2u);
    EXPECT_EQ(editor.ANTLISTAPUNTES[0].numero, 1);
    EXPECT_EQ(view.referencesLoaded.back(), 1);
    // The entries page shows the stored entry.
    EXPECT_EQ(view.page.rows.size(), 2u);
    DEBEHABER(editor.NUELISTAPUNTES);
    editor.NUELISTAPUNTES[1].importe = 60;
    editor.NUELISTAPUNTES[0].importe = 60;
    EXPECT_EQ(accept(), record);
    EXPECT_EQ(extras().RECCOUNT(), 1u);
    extras().GOTO(record);
    EXPECT_EQ(extras().TIPO(), "M");
    const std::vector<LineaExtra> read = LEEAPUNTESEXTRA(1);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].importe, 60);
    EXPECT_EQ(read[0].numero, 1);  // lines keep their numbers
    double total = 0;
    for (const test::JournalRow& row : f.readJournal())
        if (!row.deleted) total += row.importe > 0 ? row.importe : 0;
    EXPECT_EQ(total, 60);
}

// A stored movement changed while another user holds a row of its entry:
// the save is refused before anything is written, the user told which
// record of which table, every table as it was; once the row is free the
// same change goes through.
TEST_F(ExtraEditorTest, AJournalRowAnotherUserHoldsRefusesTheChangeUntilItIsFree) {
    startNew({lineEntry("4300001", "D", 50), lineEntry("7000000", "H", 50)});
    const std::uint32_t record = accept();
    ASSERT_NE(record, 0u);
    const auto change = [&] {
        ExtraEditor own(view);
        own.DBF2VARIABLES_(record);
        DEBEHABER(own.NUELISTAPUNTES);
        own.NUELISTAPUNTES[0].importe = 60;
        own.NUELISTAPUNTES[1].importe = 60;
        view.text = "COBRO CAMBIADO";
        if (!own.CONTROLERRORES()) return 0u;
        return own.GRABADATOS_();
    };
    const std::vector<std::pair<int, std::string>> tables{
        {data::kExtras, "NUMERO,TEXTO"},
        {data::kExapun, "NUMERO,EXTRA,CUENTA,IMPORTE"},
        {data::kDiario, "ASIENTO,TIPO,NUMERO,CUENTA,IMPORTE"}};
    const auto before = f.readTables(tables);
    for (const auto& table : tables) f.registry.N<data::JSERVER>(table.first)->UNLOCK();
    data::JSERVER& journal = *f.registry.N<data::JSERVER>(data::kDiario);
    {
        const test::HeldRecord other(journal.FILESPEC(), 1);
        ASSERT_TRUE(other.held());
        f.ui.clear();
        EXPECT_EQ(change(), 0u);
        const std::vector<std::string> told = f.ui.texts(What::Message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(f.toldInUse(told[0], journal, 1)) << told[0];
        EXPECT_FALSE(data::saveMarkLeft());
        EXPECT_EQ(f.readTables(tables), before);
    }
    EXPECT_EQ(change(), record);
    EXPECT_EQ(test::readTableRows(extras(), "NUMERO,TEXTO"),
              (std::vector<std::string>{"1|COBRO CAMBIADO"}));
    double total = 0;
    for (const test::JournalRow& row : f.readJournal())
        if (!row.deleted) total += row.importe > 0 ? row.importe : 0;
    EXPECT_EQ(total, 60);
}

// A copy is a new document with new numbers, its lines renumbered and no
// references.
TEST_F(ExtraEditorTest, CopyIsANewDocument) {
    startNew({lineEntry("4300001", "D", 50), lineEntry("7000000", "H", 50)});
    const std::uint32_t record = accept();
    editor.DBF2VARCOPIA_(record);
    EXPECT_EQ(editor.record(), 0u);
    EXPECT_TRUE(editor.ANTLISTAPUNTES.empty());
    ASSERT_EQ(editor.NUELISTAPUNTES.size(), 2u);
    EXPECT_EQ(editor.NUELISTAPUNTES[0].numero, 0);
    EXPECT_EQ(view.text, "COBRO");
    EXPECT_EQ(view.referencesLoaded.back(), 0);
    const std::uint32_t copy = accept();
    ASSERT_NE(copy, record);
    extras().GOTO(copy);
    EXPECT_EQ(extras().NUMERO(), 2);
    EXPECT_EQ(extras().CNUMERO(), 2);
    const std::vector<LineaExtra> read = LEEAPUNTESEXTRA(2);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].numero, 3);
    EXPECT_EQ(LEEAPUNTESEXTRA(1).size(), 2u);
}

// What the line list shows of a line's due dates, and their editing as the
// line dialog does it on a copy of the line's set.
TEST_F(ExtraEditorTest, LineDueDates) {
    CLVTOS set("X", 0);
    EXPECT_EQ(set.LISTAFECHAS(-100), "");
    set.CREANUEVO(-60, ymd(2024, 6, 30));
    EXPECT_EQ(set.LISTAFECHAS(-100), "?? " + ui::dateText(ymd(2024, 6, 30)));
    // A credit line of 100: the new due date proposes the 40 not covered,
    // asked as a positive amount and stored negative.
    f.ui.answerDate(ymd(2024, 7, 31)).answerNumber(40);
    ASSERT_TRUE(set.EDICIONMAS(nullptr, false, 100, {}));
    EXPECT_EQ(set.LISTAFECHAS(-100), ui::dateText(ymd(2024, 6, 30)) + " ...");
    EXPECT_EQ(set.UNVTO(2).IMPORTE, -40);
    EXPECT_EQ(set.UNVTO(2).FECHA, ymd(2024, 7, 31));
    f.ui.answerDate(std::nullopt);
    EXPECT_FALSE(set.EDICIONMAS(nullptr, false, 100, {}));
    EXPECT_EQ(set.NUMVENCIMIENTOS(), 2);
    EXPECT_FALSE(set.EDICIONMENOS(3));
    ASSERT_TRUE(set.EDICIONMENOS(1));
    EXPECT_EQ(set.NUMVENCIMIENTOS(), 1);
    EXPECT_EQ(set.UNVTO(1).IMPORTE, -40);

    // A stored line's due dates edited on a copy and saved back are
    // rewritten in place, not added again.
    LineaExtra stored = lineEntry("4300001", "D", 100);
    stored.vencimientos.CREANUEVO(100, ymd(2024, 6, 30));
    std::vector<LineaExtra> none, lines{stored, lineEntry("7000000", "H", 100)};
    EXPECT_TRUE(GRABAAPUNTESEXTRA(5, none, lines));
    std::vector<LineaExtra> old = LEEAPUNTESEXTRA(5);
    CLVTOS copy("X", old[0].numero);
    copy.CLONA(old[0].vencimientos);
    f.ui.answerDate(ymd(2024, 8, 31)).answerNumber(100);
    ASSERT_TRUE(copy.EDICIONMODIFICAR(nullptr, 1, true, {}));
    std::vector<LineaExtra> edited = old;
    edited[0].vencimientos = copy;
    EXPECT_TRUE(GRABAAPUNTESEXTRA(5, old, edited));
    const std::vector<LineaExtra> read = LEEAPUNTESEXTRA(5);
    ASSERT_EQ(read[0].vencimientos.NUMVENCIMIENTOS(), 1);
    EXPECT_EQ(read[0].vencimientos.UNVTO(1).FECHA, ymd(2024, 8, 31));
    EXPECT_EQ(f.registry.N(data::kVencimientos)->RECCOUNT(), 1u);

    // A fully paid due date is changed only past the paid due-date warning;
    // a yes there leaves it alone.
    data::FVENCIMIENTOS& table = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    ASSERT_TRUE(table.APPEND());
    table.NUMERO(7);
    table.TIPO("X");
    table.TPNUMERO(99);
    table.FECHA(ymd(2024, 6, 30));
    table.IMPORTE(100);
    table.PENDIENTE(0);
    data::FPAGOS& payments = *f.registry.N<data::FPAGOS>(data::kPagos);
    ASSERT_TRUE(payments.APPEND());
    payments.BANCO(1);
    payments.NUMERO(1);
    payments.IMPORTE(100);
    payments.VTO(7);
    CLVTOS paid("X", 99);
    paid.LEE();
    f.ui.clear();
    f.ui.answerYes();
    EXPECT_FALSE(paid.EDICIONMODIFICAR(nullptr, 1, true, {}));
    EXPECT_EQ(f.ui.texts(What::Ask).size(), 1u);
    EXPECT_TRUE(f.ui.texts(What::AskDate).empty());
}

// The line orderings of the data page.
TEST(ExtraLineOrder, Orderings) {
    auto texts = [](const std::vector<LineaExtra>& lines) {
        std::string out;
        for (const LineaExtra& l : lines) out += l.texto + " ";
        return out;
    };
    std::vector<LineaExtra> lines{lineEntry("2", "H", 1, "H1"), lineEntry("1", "D", 1, "D1"),
                                  lineEntry("3", "H", 1, "H2"), lineEntry("0", "D", 1, "D2")};
    DEBEHABER(lines);
    EXPECT_EQ(texts(lines), "D1 D2 H1 H2 ");
    ORDENARPORCUENTA(lines);
    EXPECT_EQ(texts(lines), "D2 D1 H1 H2 ");
    ORDENARSOLOPORCUENTA(lines);
    EXPECT_EQ(texts(lines), "D2 D1 H1 H2 ");
    EXPECT_EQ(moveLineUp(lines, 1), 1);
    EXPECT_EQ(moveLineDown(lines, 4), 4);
    EXPECT_EQ(texts(lines), "D2 D1 H1 H2 ");
    EXPECT_EQ(moveLineDown(lines, 1), 2);
    EXPECT_EQ(texts(lines), "D1 D2 H1 H2 ");
    EXPECT_EQ(moveLineUp(lines, 4), 3);
    EXPECT_EQ(texts(lines), "D1 D2 H2 H1 ");
    EXPECT_TRUE(reorderLines(lines, {4, 3, 2, 1}));
    EXPECT_EQ(texts(lines), "H1 H2 D2 D1 ");
    EXPECT_FALSE(reorderLines(lines, {1, 1, 2, 3}));
    EXPECT_EQ(removeLine(lines, 0), 0);
    EXPECT_EQ(removeLine(lines, 2), 2);
    EXPECT_EQ(texts(lines), "H1 D2 D1 ");
    for (const auto& [letter, position] : std::vector<std::pair<std::string, int>>{
             {"M", 1}, {"A", 2}, {"R", 3}, {"Z", 4}, {"P", 5}, {"Q", 6}, {" ", 1}, {"K", 1}}) {
        EXPECT_EQ(TIPO2NUM(letter), position) << letter;
        if (letter != " " && letter != "K") {
            EXPECT_EQ(NUM2TIPO(position), letter);
        }
    }
    EXPECT_EQ(NUM2TIPO(0), "M");
    EXPECT_EQ(NUM2TIPO(7), "M");
}

}  // namespace
}  // namespace vyr::accounting
