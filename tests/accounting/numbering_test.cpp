/*
 * Checks how CLNUMERACION proposes, shows, verifies and writes record numbers. INIT binds it to a
 * kind of document and a table, NUEVO picks a series and proposes the next number for the year,
 * PONCONTROLES shows it, and GRABA writes it into the table's current record. Several tests store
 * a record between the proposal and the write, to act as a second copy of the program taking the
 * number. Settings, popup hooks and network state are global, so what a test changes there can
 * outlast it unless it is put back.
 */
#include "accounting/numbering.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "accounting_company.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/fextras.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

// A number field and series label that remember what they were shown.
class FakeControls : public NumberingControls {
public:
    // Works both ways: showNumber overwrites it, and a test assigns it to act as the user typing,
    // which the numbering then reads through numberText.
    std::string text;
    std::string name;
    bool editable = false;
    int clicks = 0;
    std::string numberText() override { return text; }
    void showNumber(const std::string& t, bool e) override {
        text = t;
        editable = e;
    }
    void showSeriesName(const std::string& n) override { name = n; }
    void clickNumberField() override { ++clicks; }
};

class NumberingTest : public ::testing::Test {
protected:
    NumberingTest() {
        // "0" carries the default mark, so an empty series name resolves to it. "A" pads its
        // number to five digits.
        settings::companySettings().PLNUMEXT = {
            {"0", runtime::w1252("Básica"), runtime::w1252("{EXTRA}/{AÑO}"), "S"},
            {"A", "Apertura", "A-{EXTRA,05}", "N"}};
    }
    // The popup hook set in ChoosingASeries captures that test's locals by reference, so it must
    // not stay installed after the test.
    ~NumberingTest() override { numberingWindows() = NumberingWindows{}; }

    data::FEXTRAS& extras() { return *company.registry.N<data::FEXTRAS>(data::kExtras); }
    // Adds a record that is already numbered, without going through CLNUMERACION, as another copy
    // would.
    void store(runtime::Date fecha, const std::string& serie, double cnumero) {
        EXPECT_TRUE(extras().APPEND());
        extras().NUMERO(extras().RECNO());
        extras().FECHA(fecha);
        extras().TIPONUM(serie);
        extras().CNUMERO(cnumero);
    }
    CLNUMERACION extraNumbering() {
        CLNUMERACION n;
        n.INIT(nullptr, 7, &extras(), 2);
        return n;
    }
    // Appends a new extra of that date and writes the number into it.
    std::uint32_t save(CLNUMERACION& n, runtime::Date fecha) {
        EXPECT_TRUE(extras().APPEND());
        extras().NUMERO(extras().RECNO());
        extras().FECHA(fecha);
        // GRABA fills the record appended just above, so that record must still be the current
        // one, with its date set. The result is the number finally written, which may differ from
        // the one proposed.
        return n.GRABA();
    }

    test::AccountingCompany company;
};

TEST_F(NumberingTest, NextNumberBySeriesAndYear) {
    CLNUMERACION empty = extraNumbering();
    empty.NUEVO("", ymd(2024, 1, 5));
    EXPECT_EQ(empty.CTIPONUM, "0");
    EXPECT_EQ(empty.NCNUMERO, 1u);

    store(ymd(2023, 3, 1), "0", 499);
    store(ymd(2023, 12, 31), "0", 500);
    store(ymd(2023, 6, 1), "A", 7);
    store(ymd(2024, 2, 1), "Q", 12);  // a series the list does not hold
    struct Case {
        const char* series;
        runtime::Date date;
        std::uint32_t expected;
    };
    // Numbers run per series and calendar year. The first case is dated May but gives 501, one
    // above the 500 stored for December, so the whole year counts and not just earlier dates.
    // Series "A" starts again at 1 in 2022, where it has no records. "Q" continues at 13 although
    // the list doesn't know it.
    for (const Case& c : {Case{"", ymd(2023, 5, 5), 501}, Case{"0", ymd(2024, 1, 1), 1},
                          Case{"A", ymd(2023, 1, 1), 8}, Case{"A", ymd(2022, 1, 1), 1},
                          Case{"Q", ymd(2024, 3, 1), 13}, Case{"Q", ymd(2023, 3, 1), 1}}) {
        CLNUMERACION n = extraNumbering();
        n.NUEVO(c.series, c.date);
        EXPECT_EQ(n.NCNUMERO, c.expected) << c.series << " " << c.date.dtos();
        EXPECT_TRUE(n.CNUMALT.empty());
    }
}

TEST_F(NumberingTest, SharedCacheGivesConsecutiveNumbers) {
    store(ymd(2024, 1, 1), "0", 4);
    CLNUMERACION first = extraNumbering();
    first.BUSCAULTIMOSTODOS();
    first.NUEVO("", ymd(2024, 2, 1));
    CLNUMERACION second = extraNumbering();
    // The second object gets the last numbers before the first one saves 5. It still proposes 6,
    // so a number written through one object is not offered again by the other.
    second.PONULTIMOS(first.DAMEULTIMOS());
    EXPECT_EQ(save(first, ymd(2024, 2, 1)), 5u);
    second.NUEVO("", ymd(2024, 2, 2));
    EXPECT_EQ(second.NCNUMERO, 6u);
    EXPECT_EQ(save(second, ymd(2024, 2, 2)), 6u);
}

TEST_F(NumberingTest, ProposalIsCheckedAgainWhenWritten) {
    CLNUMERACION n = extraNumbering();
    n.NUEVO("", ymd(2024, 2, 1));
    EXPECT_EQ(n.NCNUMERO, 1u);
    store(ymd(2024, 1, 9), "0", 1);  // another copy saved the same number
    EXPECT_EQ(save(n, ymd(2024, 2, 1)), 2u);
    EXPECT_EQ(extras().CNUMERO(), 2);
    // A number the user typed is written as typed.
    CLNUMERACION typed = extraNumbering();
    // With 1 and 2 stored the proposal would be 3. Assigning 1 departs from it, and GRABA then
    // keeps the typed number even though it repeats a stored one.
    typed.NUEVO("", ymd(2024, 2, 1));
    typed.NCNUMERO = 1;
    EXPECT_EQ(save(typed, ymd(2024, 2, 1)), 1u);
}

// The check made before the new record is appended: GRABA writes what it
// found.
TEST_F(NumberingTest, ProposalCheckedBeforeTheAppend) {
    CLNUMERACION n = extraNumbering();
    n.NUEVO("", ymd(2024, 2, 1));
    ASSERT_EQ(n.NCNUMERO, 1u);
    store(ymd(2024, 1, 9), "0", 1);  // another copy saved the same number
    // Must run before save appends the record. It moves the proposal from 1 to 2, and GRABA then
    // writes 2 without moving it on again.
    n.checkProposal(2024);
    EXPECT_EQ(n.NCNUMERO, 2u);
    EXPECT_EQ(save(n, ymd(2024, 2, 1)), 2u);
    EXPECT_EQ(extras().CNUMERO(), 2);
}

TEST_F(NumberingTest, BankMovementsCountPerBank) {
    data::FMOVBANCOS& moves = *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    for (double bank : {1.0, 1.0, 2.0}) {
        EXPECT_TRUE(moves.APPEND());
        moves.BANCO(bank);
        moves.FECHA(ymd(2024, 1, 2));
        moves.TIPONUM("0");
        // Bank 1 gets multiples of ten and bank 2 gets 3, so mixing the banks would give a number
        // well above the expected 4.
        moves.CNUMERO(bank == 1 ? moves.RECNO() * 10 : 3);
    }
    CLNUMERACION n;
    n.INIT(nullptr, 9, &moves, 2);
    // Set before NUEVO, which uses it to choose whose movements to count: "102" matches the record
    // with BANCO 2.
    n.C100BANCO = "102";
    n.NUEVO("0", ymd(2024, 5, 1));
    EXPECT_EQ(n.NCNUMERO, 4u);
}

TEST_F(NumberingTest, FreeSeriesKeepsTheTypedText) {
    FakeControls controls;
    CLNUMERACION n = extraNumbering();
    n.CONTROLES(&controls);
    n.NUEVO("9", ymd(2024, 2, 1));
    n.PONCONTROLES(ymd(2024, 2, 1), {});
    EXPECT_TRUE(controls.editable);
    EXPECT_EQ(controls.name, core::TRADUCE_("Edición libre"));
    // Typed after PONCONTROLES, which would overwrite it. GRABA reads the field at save time and
    // stores the text in CNUMALT, while CNUMERO still gets the counter value, 1.
    controls.text = "FRA-XL/7";
    save(n, ymd(2024, 2, 1));
    EXPECT_EQ(runtime::rtrim(extras().CNUMALT()), "FRA-XL/7");
    EXPECT_EQ(extras().TIPONUM(), "9");
    EXPECT_EQ(extras().CNUMERO(), 1);
}

TEST_F(NumberingTest, ShowsTheSeriesTemplate) {
    FakeControls controls;
    CLNUMERACION n = extraNumbering();
    n.CONTROLES(&controls);
    n.NCNUMERO = 125;
    n.CTIPONUM = "0";
    n.PONCONTROLES(ymd(2003, 4, 1), {});
    EXPECT_EQ(controls.text, "125/2003");
    EXPECT_FALSE(controls.editable);
    // Series "0" shows no name, although the list calls it Básica.
    EXPECT_EQ(controls.name, "");
    n.CTIPONUM = "A";
    n.PONCONTROLES(ymd(2003, 4, 1), {});
    EXPECT_EQ(controls.text, "A-00125");
    EXPECT_EQ(controls.name, "Apertura");
    n.CTIPONUM = "Z";  // not in the list: the default series' template
    // An unknown series borrows the default template but not a name, so the label stays empty.
    EXPECT_EQ(n.QUEMOSTRAR(ymd(2003, 4, 1), {}), "125/2003");
    EXPECT_EQ(n.NOMBREPLANTILLA(), "");
}

TEST_F(NumberingTest, ChoosingASeries) {
    store(ymd(2024, 1, 1), "A", 30);
    FakeControls controls;
    controls.text = "libre";
    std::vector<std::string> offered;
    std::optional<int> pick;
    // The hook reads pick when it is called, so assigning pick before each call scripts the user's
    // choice. An empty pick stands for a closed menu, and ELEGIRPLANTILLA then returns false.
    numberingWindows().popupList = [&](platform::WindowHandle,
                                       const std::vector<std::string>& items) {
        offered = items;
        return pick;
    };
    CLNUMERACION n = extraNumbering();
    n.CONTROLES(&controls);
    n.NUEVO("", ymd(2024, 3, 1));
    EXPECT_FALSE(n.ELEGIRPLANTILLA(ymd(2024, 3, 1)));
    EXPECT_EQ(offered, (std::vector<std::string>{runtime::w1252("Básica"), "Apertura",
                                                 core::TRADUCE_("Edición libre"),
                                                 "%" + core::TRADUCE_("Editar plantillas")}));
    // Positions start at 0: the listed series come first, then the free series, then the entry for
    // editing templates.
    pick = 1;
    EXPECT_TRUE(n.ELEGIRPLANTILLA(ymd(2024, 3, 1)));
    EXPECT_EQ(n.CTIPONUM, "A");
    EXPECT_EQ(n.NCNUMERO, 31u);
    pick = 2;
    EXPECT_TRUE(n.ELEGIRPLANTILLA(ymd(2024, 3, 1)));
    EXPECT_EQ(n.CTIPONUM, "9");
    EXPECT_EQ(n.NCNUMERO, 31u);  // the number stays
    // The free text is taken from the number field, which still holds "libre": choosing "A" did
    // not rewrite it.
    EXPECT_EQ(n.CNUMALT, "libre");
    EXPECT_EQ(controls.clicks, 1);
    pick = 3;  // the series editor is not part of this build
    // Drops earlier messages so that the count below belongs to this choice.
    company.ui.clear();
    EXPECT_TRUE(n.ELEGIRPLANTILLA(ymd(2024, 3, 1)));
    EXPECT_EQ(n.CTIPONUM, "9");
    EXPECT_EQ(company.ui.texts(What::Message).size(), 1u);
}

TEST_F(NumberingTest, CreditNotesTakeSeriesOneWhenInUse) {
    auto& settings = settings::companySettings();
    settings.PLNUMEMI = {{"0", "Basica", runtime::w1252("{FACTURA}/{AÑO}"), "N"},
                         {"1", "Abonos", "AB{FACTURA}", "N"},
                         {"B", "Otra", "B{FACTURA}", "S"}};
    CLNUMERACION n;
    n.INIT(nullptr, 4, nullptr, 2);
    n.NUEVOABONO(ymd(2024, 1, 1));
    // Series "1" is in the list but not marked, so a credit note falls back to the default, "B".
    EXPECT_EQ(n.CTIPONUM, "B");
    settings.PLNUMEMI[1].SIDEFECTO = "S";
    n.NUEVOABONO(ymd(2024, 1, 1));
    EXPECT_EQ(n.CTIPONUM, "1");
    EXPECT_EQ(n.QUEMOSTRAR(ymd(2024, 1, 1), ymd(2024, 1, 1)), "AB1");
    // The list has no series "3", so the default is used. "1" and "B" are both marked, and "1"
    // stands first.
    n.NUEVAAUTOFACTURA(ymd(2024, 1, 1));
    EXPECT_EQ(n.CTIPONUM, "1");  // series 1 is the default now: the first row marked
}

TEST_F(NumberingTest, ReadOnlyCompanyWritesNothing) {
    auto& settings = settings::companySettings();
    settings.SOLOLECTURA = true;
    CLNUMERACION n = extraNumbering();
    n.NUEVO("", ymd(2024, 2, 1));
    save(n, ymd(2024, 2, 1));
    // The flag sits in the shared settings, so it is put back before the checks. The helper still
    // appended a record; what GRABA left alone are its number and series.
    settings.SOLOLECTURA = false;
    EXPECT_EQ(extras().CNUMERO(), 0);
    EXPECT_EQ(runtime::rtrim(extras().TIPONUM()), "");
}

// Two copies on the company: the number the user saw was taken meanwhile.
TEST_F(NumberingTest, TakenNumberIsAskedAboutBeforeSaving) {
    std::filesystem::create_directories(company.root.path() / "Comun");
    core::setFolders(company.root.path().string(), (company.root.path() / "bin").string());
    // Opens a second user's session on the same network settings, next to the test's own.
    core::NetworkSettings network;
    core::CLRED other(network);
    other.USUARIO.CNOMBRE = "Otro";
    other.ABRIR();
    core::INIRED(network).ABRIR();

    store(ymd(2024, 1, 1), "0", 4);
    FakeControls controls;
    CLNUMERACION n = extraNumbering();
    n.CONTROLES(&controls);
    n.NUEVO("", ymd(2024, 2, 1));
    n.PONCONTROLES(ymd(2024, 2, 1), {});
    EXPECT_TRUE(n.COMPROBARNUEVO(ymd(2024, 2, 1)));  // still free: nothing asked
    // Takes the 5 that was proposed after the stored 4. The question must name the next free
    // number, 6, and Cancel makes the check return false so that the caller doesn't save.
    store(ymd(2024, 1, 20), "0", 5);
    company.ui.answer(platform::UserInterface::Answer::Cancel);
    EXPECT_FALSE(n.COMPROBARNUEVO(ymd(2024, 2, 1)));
    ASSERT_EQ(company.ui.texts(What::AskYesNoCancel).size(), 1u);
    EXPECT_NE(company.ui.texts(What::AskYesNoCancel)[0].find("6/2024"), std::string::npos);
    // Shows the number again after the cancel; by now it is 6, not the 5 first proposed. The next
    // store takes 6 too, so the question comes up a second time.
    n.PONCONTROLES(ymd(2024, 2, 1), {});
    store(ymd(2024, 1, 21), "0", 6);
    company.ui.answer(platform::UserInterface::Answer::No);
    EXPECT_TRUE(n.COMPROBARNUEVO(ymd(2024, 2, 1)));
    EXPECT_EQ(n.NCNUMERO, 6u);  // the user keeps the number seen
    CLNUMERACION later = extraNumbering();
    later.CONTROLES(&controls);
    // Proposes 7, as 6 is the highest stored. Once 7 is taken as well, answering Yes accepts the
    // new number, 8.
    later.NUEVO("", ymd(2024, 2, 1));
    later.PONCONTROLES(ymd(2024, 2, 1), {});
    store(ymd(2024, 1, 22), "0", 7);
    company.ui.answer(platform::UserInterface::Answer::Yes);
    EXPECT_TRUE(later.COMPROBARNUEVO(ymd(2024, 2, 1)));
    EXPECT_EQ(later.NCNUMERO, 8u);
    // A template without the number shows the same text: taken silently.
    settings::companySettings().PLNUMEXT[0].PLANTILLA = "FIJO";
    CLNUMERACION fixed = extraNumbering();
    fixed.NUEVO("", ymd(2024, 2, 1));
    // Proposes 8 and shows "FIJO". After 8 is taken the number becomes 9 but the text doesn't
    // change, so there is nothing to ask the user.
    fixed.PONCONTROLES(ymd(2024, 2, 1), {});
    store(ymd(2024, 1, 23), "0", 8);
    // Forgets the questions asked above, otherwise the check for no question would count them.
    company.ui.clear();
    EXPECT_TRUE(fixed.COMPROBARNUEVO(ymd(2024, 2, 1)));
    EXPECT_EQ(fixed.NCNUMERO, 9u);
    EXPECT_TRUE(company.ui.texts(What::AskYesNoCancel).empty());
    // Closes the second session before the network state is ended, so that neither carries over
    // into later tests.
    other.CERRAR();
    core::endNetwork();
}

}  // namespace
}  // namespace vyr::accounting
