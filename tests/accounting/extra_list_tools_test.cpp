/*
 * Runs the operations of the extras list against real tables: quick search, marks, deletion,
 * reordering a day, moving dates and the printouts. Extras are written through
 * ExtraMovementWriter, so they come with their journal entries, and the tests check that both
 * change together. Answers to questions are queued in the scripted user interface before a call,
 * and its messages are read after it. Table contents are read as raw rows, where a deleted row
 * starts with "*", so expected lists show what was removed as well as what stayed.
 */
#include "accounting/extra_list_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounting/due_date_set.h"
#include "accounting/extra_writer.h"
#include "common/amount_texts.h"
#include "common/company_settings.h"
#include "core/clred.h"
#include "data/fadjuntos.h"
#include "data/fanalitica.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "runtime/text.h"
#include "settings/period_computation.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/killed_saves.h"
#include "treasury/held_record.h"

namespace vyr::accounting {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

// Holds a journal company with a customer, a bank and a sales account. Records and document
// numbers both start at 1 in each test, which is why the tests can name them as constants.
class ExtraListTools : public ::testing::Test {
protected:
    void SetUp() override {
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("5720000", "BANCO");
        f.addAccount("7000000", "VENTAS");
    }
    // Ends the network connection some tests open, so that its user's rights don't carry over to
    // the next test.
    void TearDown() override { core::endNetwork(); }

    data::FEXTRAS& extras() { return *f.registry.N<data::FEXTRAS>(data::kExtras); }
    data::FEXAPUNTES& lines() { return *f.registry.N<data::FEXAPUNTES>(data::kExapun); }

    // Writes and posts one extra of two lines; answers its NUMERO.
    double addExtra(runtime::Date date, const std::string& text, double amount = 100) {
        ExtraMovementWriter writer;
        ExtraGenerado extra;
        extra.fecha = date;
        extra.texto = text;
        // A positive amount is a debit and a negative one a credit, so the two lines balance.
        extra.lineas = {{"4300001", text, amount}, {"7000000", text, -amount}};
        return writer.GRABA(extra);
    }
    // A network connection whose user may run the dangerous processes.
    void administrator() {
        core::CLRED& network = core::INIRED(core::NetworkSettings{});
        network.USUARIO.LADMINISTRADOR = true;
    }
    std::vector<std::string> extraTexts() {
        std::vector<std::string> texts;
        // Looks for "*" at the very start of the row, which marks a deleted record; an asterisk
        // further on would not exclude it.
        for (const std::string& row : test::readTableRows(extras(), "TEXTO"))
            if (row.rfind('*', 0) != 0) texts.push_back(row);
        return texts;
    }
    int liveJournalRows(double numero) {
        int rows = 0;
        // The heading row of the entry counts as well, so an extra of two lines gives 3.
        for (const test::JournalRow& row : f.readJournal())
            if (!row.deleted && row.tipo == "X" && row.numero == numero) ++rows;
        return rows;
    }

    test::JournalFixture f;
};

TEST_F(ExtraListTools, TypeTextsAndDebitSum) {
    // The tax label of the settings is part of the text for type "P", so a label other than the
    // usual one shows that it isn't fixed.
    settings::companySettings().ETIIVA = "IGIC";
    const std::vector<std::pair<std::string, std::string>> cases{{"A", "Apertura"},
                                                                 {"R", "Regul. Ing/Gts"},
                                                                 {"Z", "Cierre"},
                                                                 {"P", "Regul. IGIC"},
                                                                 {"Q", "Amortizaci\xF3n"},
                                                                 {"M", ""},
                                                                 {"X", ""},
                                                                 {" ", ""}};
    for (const auto& [type, text] : cases) EXPECT_EQ(CTIPOEXTRA(type), text) << type;
    // The settings are global, so the label is set to "IVA" again before the rest runs.
    settings::companySettings().ETIIVA = "IVA";

    const double first = addExtra(ymd(2024, 3, 1), "UNO", 80);
    // Only the debit side is summed: the lines are 80 and -80, and a signed sum would give 0. A
    // number that has no lines gives 0 too.
    EXPECT_DOUBLE_EQ(SUMAAPUNTESEXTRA(first), 80);
    EXPECT_EQ(SUMAAPUNTESEXTRA(first + 1), 0.0);
}

// Dates go to the first extra of the day or later, numbers to the
// document number (the latest year without one), anything else backwards
// through the descriptions and hand-typed numbers, wrapping at the top.
TEST_F(ExtraListTools, QuickSearch) {
    addExtra(ymd(2023, 12, 30), "COBRO ALFA");  // 2023 number 1
    addExtra(ymd(2024, 3, 1), "PAGO BETA");     // 2024 number 1
    addExtra(ymd(2024, 3, 5), "COBRO GAMMA");   // 2024 number 2
    extras().GOTO(2);
    // Gives the second extra a number typed by hand, which is searched as text and not as a
    // document number.
    extras().CNUMALT("ZETA-9");
    extras().SETORDER(3);
    // The search depends on where it starts, so each case gives the record to start from and the
    // one to end on. When nothing is found the two are the same.
    struct Case {
        std::uint32_t from;
        const char* text;
        bool found;
        std::uint32_t at;
    };
    // From record 1, "2/3/2024" lands on 5 March, the first extra from that day on. "1" means
    // number 1 of 2024, while "1/2023" goes to the older one. "cobro" ignores case and skips the
    // starting record: from 3 it goes back to 1, and from 1 it wraps round to 3. For the same
    // reason "ZETA-9" isn't found from record 2, which holds it.
    const std::vector<Case> cases{
        {1, "2/3/2024", true, 3}, {1, "1/1/2030", false, 1}, {3, "1", true, 2},
        {3, "1/2023", true, 1},   {3, "7", false, 3},        {3, "cobro", true, 1},
        {1, "cobro", true, 3},    {2, "ZETA-9", false, 2},   {3, "ZETA-9", true, 2},
        {2, "nada", false, 2},
    };
    for (const Case& c : cases) {
        extras().GOTO(c.from);
        EXPECT_EQ(BUSCAEXTRA(extras(), c.text), c.found) << c.from << " " << c.text;
        EXPECT_EQ(extras().RECNO(), c.at) << c.from << " " << c.text;
    }
}

TEST_F(ExtraListTools, InPlaceEditsGoBackToTheCurrentRecord) {
    addExtra(ymd(2024, 3, 1), "UNO");
    addExtra(ymd(2024, 3, 2), "DOS");
    extras().GOTO(1);
    // The edits name record 2 while the table stands on 1, and must return there, or the list
    // would jump to another row.
    ASSERT_TRUE(PUNTEAEXTRA(extras(), 2, true));
    ASSERT_TRUE(MARCAEXTRA(extras(), 2, "B"));
    EXPECT_EQ(extras().RECNO(), 1u);
    EXPECT_EQ(test::readTableRows(extras(), "TEXTO,ESTADO,MARCA"),
              (std::vector<std::string>{"UNO||", "DOS|P|B"}));
    // Unticking blanks the state again; the mark "B" is a separate field and stays.
    ASSERT_TRUE(PUNTEAEXTRA(extras(), 2, false));
    EXPECT_EQ(test::readTableRows(extras(), "ESTADO"), (std::vector<std::string>{"", ""}));

    core::CLRED& network = core::INIRED(core::NetworkSettings{});
    // A read-only user is refused before anything is written: record 1 stays without a mark and
    // record 2 keeps its earlier one.
    network.USUARIO.LSOLOLECTURA = true;
    EXPECT_FALSE(MARCAEXTRA(extras(), 1, "A"));
    EXPECT_EQ(test::readTableRows(extras(), "MARCA"), (std::vector<std::string>{"", "B"}));
}

// The mark of an extra another user holds is not written, and the user is
// told which record is in use.
TEST_F(ExtraListTools, TheMarkOfAHeldExtraIsRefusedAndTold) {
    addExtra(ymd(2024, 3, 1), "UNO");
    addExtra(ymd(2024, 3, 2), "DOS");
    // Writing and unlocking first frees the records, so that the other holder can take record 2.
    ASSERT_TRUE(extras().COMMIT());
    extras().UNLOCK();
    extras().GOTO(1);
    const test::HeldRecord other(extras().FILESPEC(), 2);
    ASSERT_TRUE(other.held());
    f.ui.clear();
    EXPECT_FALSE(MARCAEXTRA(extras(), 2, "B"));
    EXPECT_EQ(extras().RECNO(), 1u);
    const auto told = f.ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    // The blank after the 2 is part of the search, so a message about record 20 would not match.
    EXPECT_NE(told[0].find("El registro 2 "), std::string::npos) << told[0];
    EXPECT_EQ(test::readTableRows(extras(), "MARCA"), (std::vector<std::string>{"", ""}));
}

// The deletion of one extra takes line by line its due dates and the line,
// then its references, analytic rows and journal entry, and last the extra;
// the neighbour extra keeps everything.
TEST_F(ExtraListTools, DeletingAnExtraRemovesWhatHangsFromIt) {
    const double gone = addExtra(ymd(2024, 3, 1), "BORRADO");
    const double kept = addExtra(ymd(2024, 3, 2), "QUEDA");
    // Lines are numbered across extras: 1 and 2 belong to the one deleted, 3 and 4 to its
    // neighbour. Each gets one due date.
    for (double line : {1.0, 2.0, 3.0, 4.0}) {
        CLVTOS dueDates("X", line);
        dueDates.CREANUEVO(50, ymd(2024, 4, 1));
        EXPECT_TRUE(dueDates.GRABA(line));
    }
    auto& references = *f.registry.N<data::FREFAPUNTES>(data::kReferenciasAsignadas);
    auto& analytic = *f.registry.N<data::FANALITICA>(data::kAnalitica);
    for (double numero : {gone, kept}) {
        ASSERT_TRUE(references.APPEND());
        references.TIPO("X");
        references.NUMERO(1);
        // TPNUMERO ties the reference to its extra. NUMERO is 1 in both, so a deletion that went
        // by it would take the neighbour's reference too.
        references.TPNUMERO(numero);
        ASSERT_TRUE(analytic.APPEND());
        analytic.TIPO("X");
        analytic.NUMERO(numero);
        analytic.CUENTA("7000000");
        analytic.IMPORTE(10);
    }
    std::vector<double> removedInformation;
    // The hook is shared by the process and captures a local vector, so it is cleared again once
    // the deletion is done.
    extraDeletionServices().additionalInformation = [&](double n) {
        removedInformation.push_back(n);
        return true;
    };

    extras().SETORDER(1);
    ASSERT_TRUE(extras().SEEK(runtime::Value(gone)));
    // Answering no must leave both extras in place; the same call is then repeated with yes.
    f.ui.answerNo();
    EXPECT_FALSE(BORRAEXTRAACTUAL(true));
    EXPECT_EQ(extraTexts(), (std::vector<std::string>{"BORRADO", "QUEDA"}));

    f.ui.answerYes();
    EXPECT_TRUE(BORRAEXTRAACTUAL(true));
    extraDeletionServices().additionalInformation = nullptr;

    EXPECT_EQ(extraTexts(), (std::vector<std::string>{"QUEDA"}));
    // Deleted rows are blanked and keep their place, so the first two show as "*0|" and the
    // neighbour's lines follow untouched.
    EXPECT_EQ(test::readTableRows(lines(), "EXTRA,CUENTA"),
              (std::vector<std::string>{"*0|", "*0|", "2|4300001", "2|7000000"}));
    EXPECT_EQ(test::readTableRows(*f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos),
                                  "TIPO,TPNUMERO"),
              (std::vector<std::string>{"*|0", "*|0", "X|3", "X|4"}));
    EXPECT_EQ(test::readTableRows(references, "TIPO,TPNUMERO"),
              (std::vector<std::string>{"*|0", "X|2"}));
    EXPECT_EQ(test::readTableRows(analytic, "TIPO,NUMERO"),
              (std::vector<std::string>{"*|0", "X|2"}));
    // The hook ran once, with the number of the deleted extra; the refused attempt did not call
    // it.
    EXPECT_EQ(removedInformation, (std::vector<double>{gone}));
    EXPECT_EQ(liveJournalRows(gone), 0);
    EXPECT_EQ(liveJournalRows(kept), 3);
}

// A line's due date paid in part: its payment would stay pending
// application, so without that account in the settings the deletion is
// refused, naming it, and nothing goes; with it, one by one or the whole
// list, the extra goes.
TEST_F(ExtraListTools, APaidDueDateNeedsThePendingApplicationAccount) {
    addExtra(ymd(2024, 3, 1), "PAGADO");
    CLVTOS dueDates("X", 1);
    dueDates.CREANUEVO(50, ymd(2024, 4, 1));
    EXPECT_TRUE(dueDates.GRABA(1));
    auto& table = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    table.GOTO(1);
    // Leaves 20 of the 50 pending, which agrees with the payment of 30 added next.
    table.PENDIENTE(20);
    // 30 paid through a line of bank movement 1.
    auto& payments = *f.registry.N<data::FPAGOS>(data::kPagos);
    ASSERT_TRUE(payments.APPEND());
    payments.BANCO(1);
    payments.NUMERO(1);
    payments.IMPORTE(30);
    // The payment points to the due date by its number, and through this link the deletion finds
    // that money was paid against it.
    payments.VTO(table.NUMERO());
    settings::companySettings().PTEAPLIC.clear();
    extras().GOTOP();
    f.ui.answerYes();
    EXPECT_FALSE(BORRAEXTRAACTUAL(true));
    const std::vector<std::string> told = f.ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Cta. Ptes. Aplicaci\xF3n en Bancos"), std::string::npos) << told[0];
    f.ui.clear();
    // Deleting the whole list is a dangerous process and needs an administrator, so that the
    // refusal seen next comes from the missing account and not from the user's rights.
    administrator();
    f.ui.answerYes();
    EXPECT_FALSE(BORRATODOSEXTRAS(extras()));
    ASSERT_EQ(f.ui.texts(What::Message).size(), 1u);
    EXPECT_NE(f.ui.texts(What::Message)[0].find("Cta. Ptes. Aplicaci\xF3n en Bancos"),
              std::string::npos);
    EXPECT_EQ(extraTexts(), (std::vector<std::string>{"PAGADO"}));

    // With an account to take the payment, the same deletion goes through.
    settings::companySettings().PTEAPLIC = "5550000";
    f.ui.clear();
    extras().GOTOP();
    f.ui.answerYes();
    EXPECT_TRUE(BORRAEXTRAACTUAL(true));
    settings::companySettings().PTEAPLIC.clear();
    EXPECT_TRUE(extraTexts().empty());
}

// Without the question the caller holds the lock: nothing is asked, and a
// read-only user's refusal is the caller's business.
TEST_F(ExtraListTools, DeletingWithoutQuestionAsksNothing) {
    addExtra(ymd(2024, 3, 1), "UNO");
    extras().GOTOP();
    EXPECT_TRUE(BORRAEXTRAACTUAL(false));
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
    EXPECT_TRUE(extraTexts().empty());
}

// The new day order: the first extra takes three blanks, the next ones the
// following keys, and each entry's journal rows take "M" and the key as
// their origin key.
TEST_F(ExtraListTools, ReorderingADayRewritesKeysAndOriginKeys) {
    addExtra(ymd(2024, 3, 1), "A");
    addExtra(ymd(2024, 3, 1), "B");
    addExtra(ymd(2024, 3, 1), "C");
    addExtra(ymd(2024, 3, 2), "OTRO DIA");
    // Order 3 runs by date, so the top is the first extra of 1 March, and the day read is that of
    // the current record.
    extras().SETORDER(3);
    extras().GOTOP();
    const auto day = LEEDIAEXTRAS(extras());
    ASSERT_TRUE(day);
    EXPECT_EQ(day->texts, (std::vector<std::string>{"A", "B", "C"}));

    // The list must name each position once; 1 twice and 2 missing is refused before any key is
    // written.
    EXPECT_FALSE(ORDENADIAEXTRAS(extras(), *day, {3, 1, 1}));
    // Each number is an old position, in the new order: C first, then A, then B. C therefore gets
    // the blank key, A "  0" and B "  1".
    ASSERT_TRUE(ORDENADIAEXTRAS(extras(), *day, {3, 1, 2}));
    EXPECT_EQ(test::readTableRows(extras(), "TEXTO,CLAVE"),
              (std::vector<std::string>{"A|  0", "B|  1", "C|", "OTRO DIA|"}));
    std::vector<std::string> origins;
    // Entry 4 belongs to the extra of the next day, which the reordering doesn't concern.
    for (const std::string& row : test::readTableRows(f.journal(), "NUMERO,CLAVE_ORI"))
        if (row.rfind("4|", 0) != 0) origins.push_back(row);
    EXPECT_EQ(origins, (std::vector<std::string>{"1|M  0", "1|M  0", "1|M  0", "2|M  1", "2|M  1",
                                                 "2|M  1", "3|M", "3|M", "3|M"}));
}

// Every listed extra moves once even though the records move in the date
// order while the change runs; a date outside the company's limits is
// refused for that extra and listed.
TEST_F(ExtraListTools, ChangingDatesMovesEachListedExtraOnce) {
    addExtra(ymd(2024, 3, 1), "UNO");
    addExtra(ymd(2024, 3, 15), "DOS");
    addExtra(ymd(2024, 12, 20), "TRES");
    // Puts the end of the company's dates at 31/12/2024, so that 20 December plus 30 days falls
    // outside.
    struct EndsInDecember : common::CompanySettings {
        runtime::Date FECHAFINAL() const override { return ymd(2024, 12, 31); }
    } limits;
    const common::CompanySettings* previous = common::installCompanySettings(&limits);
    extras().SETORDER(3);
    extras().GOTOP();
    // Mode 2 adds days. UNO goes from 1 to 31 March and so passes behind DOS, still on the 15th; a
    // plain walk down the date order would meet UNO again and move it twice.
    const bool changed = CAMBIAFECHASEXTRAS(extras(), 2, {}, 30);
    // Put back before the assertion, which may leave the test early while the installed pointer
    // still refers to a local object.
    common::installCompanySettings(previous);
    ASSERT_TRUE(changed);
    EXPECT_EQ(test::readTableRows(extras(), "TEXTO,FECHA"),
              (std::vector<std::string>{"UNO|2024-03-31", "DOS|2024-04-14", "TRES|2024-12-20"}));
    const auto shown = f.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("TRES"), std::string::npos);
    // The entries follow their extras' dates.
    std::vector<std::string> heads;
    // The row without an account is the heading of an entry, so there is one for each extra.
    for (const test::JournalRow& row : f.readJournal())
        if (!row.deleted && row.cuenta.empty())
            heads.push_back(std::to_string(int(row.numero)) + " " + row.fecha);
    // Sorted by number because the order of the journal rows is not what is checked here.
    std::sort(heads.begin(), heads.end());
    EXPECT_EQ(heads, (std::vector<std::string>{"1 2024-03-31", "2 2024-04-14", "3 2024-12-20"}));

    // Mode 1 sets one fixed date for all, and the days are left at 0.
    ASSERT_TRUE(CAMBIAFECHASEXTRAS(extras(), 1, ymd(2024, 6, 1), 0));
    EXPECT_EQ(test::readTableRows(extras(), "FECHA"),
              (std::vector<std::string>{"2024-06-01", "2024-06-01", "2024-06-01"}));
}

// The change of dates killed before each of its disk writes in turn, then
// the company opened again: every movement and its entry on the new date,
// or every one on the old; a movement another user holds stops the change
// before any date moves, told.
TEST_F(ExtraListTools, ADateChangeKilledAtAnyWriteOrMeetingAHeldMovementMovesAllOrNone) {
    addExtra(ymd(2024, 3, 1), "UNO");
    addExtra(ymd(2024, 3, 15), "DOS");
    extras().SETORDER(3);
    ASSERT_TRUE(extras().COMMIT());
    extras().UNLOCK();
    {
        // The holder lives only in this block, so the record is free again before the killed runs
        // start.
        const test::HeldRecord other(extras().FILESPEC(), 2);
        ASSERT_TRUE(other.held());
        f.ui.clear();
        EXPECT_FALSE(CAMBIAFECHASEXTRAS(extras(), 2, {}, 30));
        const auto told = f.ui.texts(What::Message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("El registro 2 "), std::string::npos) << told[0];
        // The first extra isn't held, yet it stays on its date too: one held record stops the
        // whole change.
        EXPECT_EQ(test::readTableRows(extras(), "FECHA"),
                  (std::vector<std::string>{"2024-03-01", "2024-03-15"}));
    }
    // The helper gets the folder, how to close the tables, the change itself and the recovery to
    // run on opening again.
    const test::KilledSaves saves = test::expectWholeOrNone(
        f.folder(), [&] { f.registry.CERRAR(); },
        [&] {
            // The run picks its own order, because the tables used above may have been closed
            // before it starts.
            extras().SETORDER(3);
            return CAMBIAFECHASEXTRAS(extras(), 2, {}, 30);
        },
        [] { data::RECUPERAGRABACIONES(); }, 6);
    // Read straight from the file on disk, without the table objects, to see what was really
    // stored.
    EXPECT_EQ(test::dbfreadFields(saves.whole / "Extra.dbf", "FECHA"),
              (std::vector<std::string>{"2024-03-31", "2024-04-14"}));
}

// Extras whose entries are in a closed year (the first half of 2024, closed
// on 30/06) are asked about once before any date changes: No keeps them
// and names them, the others move; Yes moves them too.
TEST_F(ExtraListTools, DateChangesIntoAClosedYearAreAskedOnce) {
    addExtra(ymd(2024, 3, 1), "UNO");
    addExtra(ymd(2024, 12, 20), "DOS");
    // Splits 2024 into two years and closes the first, so UNO falls in the closed one and DOS in
    // the open one.
    f.closeYear({{ymd(2024, 1, 1), ymd(2024, 6, 30)}, {ymd(2024, 7, 1), ymd(2024, 12, 31)}},
                ymd(2024, 6, 30));
    const auto texts = [&] {
        std::vector<std::string> rows;
        // Leaves out rows with an empty description, so that just the two extras written here are
        // compared.
        for (const std::string& row : test::readTableRows(extras(), "TEXTO,FECHA"))
            if (row[0] != '|') rows.push_back(row);
        return rows;
    };
    // Keeps extras of type "Z", the closing ones, out of the list, so the change of dates doesn't
    // reach them.
    extras().SETFILTER([](dbf::DBSERVER& t) { return t.FIELDGET("TIPO").asString() != "Z"; },
                       "TIPO<>'Z'");
    f.ui.clear();
    f.ui.answerNo();
    // The call succeeds even though UNO is kept back: DOS still moves, from 20 to 25 December, and
    // the message names the one left.
    ASSERT_TRUE(CAMBIAFECHASEXTRAS(extras(), 2, {}, 5));
    const auto asked = f.ui.texts(What::Ask);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("1 movimiento cae en un ejercicio ya cerrado"), std::string::npos)
        << asked[0];
    EXPECT_NE(asked[0].find("cerrado el 30/06/2024: 1 movimiento"), std::string::npos);
    EXPECT_EQ(texts(), (std::vector<std::string>{"UNO|2024-03-01", "DOS|2024-12-25"}));
    const auto shown = f.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("UNO"), std::string::npos) << shown[0];

    f.ui.clear();
    f.ui.answerYes();
    // Adds five days to the current dates, so UNO reaches 6 March and DOS, already moved once, 30
    // December.
    ASSERT_TRUE(CAMBIAFECHASEXTRAS(extras(), 2, {}, 5));
    EXPECT_EQ(texts(), (std::vector<std::string>{"UNO|2024-03-06", "DOS|2024-12-30"}));
    extras().CLEARFILTER();
}

// The list's run asks the days after the dangerous process confirmation; a
// cancelled or unusable answer changes nothing.
TEST_F(ExtraListTools, DateChangeAsksItsValue) {
    addExtra(ymd(2024, 3, 10), "UNO");
    administrator();
    extras().SETORDER(3);
    // A cancelled question, a negative number and a fraction are each refused, and the date stays
    // at 10 March.
    for (std::optional<double> answer :
         {std::optional<double>(), std::optional<double>(-2.0), std::optional<double>(1.5)}) {
        f.ui.answerNumber(answer);
        EXPECT_FALSE(CAMBIOFECHATODASEXTRAS(extras(), 3));
    }
    f.ui.answerNumber(5);
    // Mode 3 subtracts, so 10 March less 5 days is 5 March.
    ASSERT_TRUE(CAMBIOFECHATODASEXTRAS(extras(), 3));
    EXPECT_EQ(test::readTableRows(extras(), "FECHA"), (std::vector<std::string>{"2024-03-05"}));
    EXPECT_EQ(f.ui.texts(What::AskNumber).back(), "Dias a restar");

    // In mode 1 a date is asked for instead of days, and cancelling it changes nothing either.
    f.ui.answerDate(std::nullopt);
    EXPECT_FALSE(CAMBIOFECHATODASEXTRAS(extras(), 1));
    f.ui.answerDate(ymd(2024, 5, 1));
    ASSERT_TRUE(CAMBIOFECHATODASEXTRAS(extras(), 1));
    EXPECT_EQ(test::readTableRows(extras(), "FECHA"), (std::vector<std::string>{"2024-05-01"}));
}

TEST_F(ExtraListTools, DeletingAllDeletesOnlyTheListedOnes) {
    addExtra(ymd(2024, 3, 1), "MARZO");
    addExtra(ymd(2024, 4, 1), "ABRIL");
    addExtra(ymd(2024, 4, 2), "ABRIL DOS");
    administrator();
    extras().SETORDER(3);
    // Answering no to the question deletes nothing.
    f.ui.answerNo();
    EXPECT_FALSE(BORRATODOSEXTRAS(extras()));
    EXPECT_EQ(extraTexts().size(), 3u);

    extras().ORDERSCOPE(0, runtime::Value(ymd(2024, 4, 1).dtos()));
    // The keys of this order go on after the date, so the upper limit adds "~", which sorts after
    // digits and letters and takes in every key of 30 April that starts with them.
    extras().ORDERSCOPE(1, runtime::Value(ymd(2024, 4, 30).dtos() + "~"));
    f.ui.answerYes();
    EXPECT_TRUE(BORRATODOSEXTRAS(extras()));
    // Empty values lift both limits; otherwise the extra of March would stay hidden from the
    // order.
    extras().ORDERSCOPE(0, runtime::Value());
    extras().ORDERSCOPE(1, runtime::Value());
    EXPECT_EQ(extraTexts(), (std::vector<std::string>{"MARZO"}));
    EXPECT_EQ(liveJournalRows(2) + liveJournalRows(3), 0);
    EXPECT_EQ(liveJournalRows(1), 3);
}

// The accounting periods are computed once per deletion, however many
// extras it removes.
TEST_F(ExtraListTools, DeletionsComputeThePeriodsOnce) {
    // Wraps the computation installed before it: each call is counted and passed on, so the
    // deletions still get real periods. The destructor installs the earlier one again.
    class CountedPeriods : public settings::PeriodComputation {
    public:
        CountedPeriods() : journal_(settings::installPeriodComputation(this)) {}
        ~CountedPeriods() override { settings::installPeriodComputation(journal_); }
        std::vector<settings::PeriodoContable> compute() override {
            ++count;
            return journal_->compute();
        }
        int count = 0;

    private:
        settings::PeriodComputation* journal_;
    };
    for (int day = 1; day <= 4; ++day) addExtra(ymd(2024, 3, day), "MARZO");
    administrator();
    // Created after the extras are written, so their posting isn't counted.
    CountedPeriods periods;
    extras().GOTOP();
    f.ui.answerYes();
    ASSERT_TRUE(BORRAEXTRAACTUAL(true));
    EXPECT_EQ(periods.count, 1);
    extras().GOTOP();
    ASSERT_TRUE(BORRAEXTRAACTUAL(false));
    // The second deletion adds one computation, without a question as with one.
    EXPECT_EQ(periods.count, 2);
    f.ui.answerYes();
    ASSERT_TRUE(BORRATODOSEXTRAS(extras()));
    EXPECT_TRUE(extraTexts().empty());
    // Two extras are left for the whole-list run, and they add one computation between them, not
    // two.
    EXPECT_EQ(periods.count, 3);
}

TEST_F(ExtraListTools, PrintoutLines) {
    const double first = addExtra(ymd(2024, 3, 1), "VENTA", 100);
    ExtraMovementWriter writer;
    writer.GRABA(ExtraGenerado{ymd(2024, 3, 2), "M", "SIN LINEAS", "", "", {}, std::nullopt});
    // A line on an account the chart lacks finds no account in the summary.
    ExtraGenerado other{ymd(2024, 3, 3), "M", "COBRO", "", "", {}, std::nullopt};
    // The chart has no 6290000. Its amount is 0, so the entry still balances.
    other.lineas = {{"5720000", "COBRO", 100}, {"4300001", "COBRO", -100}, {"6290000", "X", 0}};
    writer.GRABA(other);
    (void)first;

    const std::string date = ymd(2024, 3, 1).text(false);
    const auto listed = LINEASLISTADOEXTRAS(extras());
    // Three rows for VENTA with its heading, one for SIN LINEAS, four for COBRO and an empty one
    // at the end: 3 + 1 + 4 + 1 = 9.
    ASSERT_EQ(listed.size(), 9u);
    // A heading has form 1 and a line of the extra form 2.
    EXPECT_EQ(listed[0].NUMFORM, 1);
    EXPECT_EQ(listed[0].LINEA, 1);
    EXPECT_EQ(listed[1].LINEA, 0);
    EXPECT_EQ(listed[0].TEXTO.substr(0, 12), runtime::padr(date, 12));
    EXPECT_EQ(listed[0].TEXTO.substr(26), " VENTA");
    EXPECT_EQ(listed[1].NUMFORM, 2);
    EXPECT_EQ(listed[1].TEXTO, std::string(10, ' ') + "4300001     " + runtime::padr("VENTA", 30) +
                                   " D" + runtime::padl(common::PNUMERO(100), 14) +
                                   std::string(14, ' '));
    // Column 52 is where the side begins: 10 of margin, 12 for the account and 30 for the text. A
    // credit leaves the debit column blank.
    EXPECT_EQ(listed[2].TEXTO.substr(52),
              " H" + std::string(14, ' ') + runtime::padl(common::PNUMERO(100), 14));
    // The extra without lines prints its heading only.
    EXPECT_NE(listed[3].TEXTO.find("SIN LINEAS"), std::string::npos);
    EXPECT_EQ(listed[4].NUMFORM, 1);
    EXPECT_EQ(listed.back().TEXTO, "");

    const auto summary = LINEASRESUMENCUENTAS(extras());
    std::vector<std::string> texts;
    for (const printing::FormLine& line : summary) texts.push_back(line.TEXTO);
    const std::string margin(10, ' ');
    // Amounts take 14 columns, the same width as the blank used where a figure is zero.
    const auto amount = [](double a) { return runtime::padl(common::PNUMERO(a), 14); };
    const std::string blank(14, ' ');
    // The customer has 100 on each side, so its balance is blank; the bank shows 100 and sales
    // -100. Account 6290000 gets no row. The totals add up to 200 on both sides and have no
    // balance column.
    EXPECT_EQ(texts,
              (std::vector<std::string>{margin + "CUENTA      " + runtime::padc("DESCRIPCION", 30) +
                                            runtime::padl("DEBE", 14) + runtime::padl("HABER", 14) +
                                            runtime::padl("SALDO", 14),
                                        "",
                                        margin + "4300001     " + runtime::padr("CLIENTE UNO", 30) +
                                            amount(100) + amount(100) + blank,
                                        margin + "5720000     " + runtime::padr("BANCO", 30) +
                                            amount(100) + blank + amount(100),
                                        margin + "7000000     " + runtime::padr("VENTAS", 30) +
                                            blank + amount(100) + amount(-100),
                                        "",
                                        margin + std::string(12, ' ') + runtime::padr("TOTAL", 30) +
                                            amount(200) + amount(200)}));
}

}  // namespace
}  // namespace vyr::accounting
