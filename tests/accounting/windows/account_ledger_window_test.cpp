/*
 * Opens the ledger window on a small journal and reads its columns row by row. ScriptedLedger
 * answers the two questions asked on opening, the account and the date range, from queues that a
 * test fills before calling open(). Afterwards the tests send window commands, 50 for the previous
 * account, 51 to choose one and 52 for the next, and read the columns again. The columns take
 * their values from the journal's current record, so walking the journal and reading the window
 * share one cursor.
 */
#include "accounting/windows/account_ledger_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/journal_row_colours.h"
#include "accounting/source_documents.h"
#include "accounting_company.h"
#include "common/windows/lanzamenu.h"
#include "core/clred.h"
#include "core/globals.h"
#include "data/fcuentas.h"
#include "data/fextras.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using runtime::Symbol;
using runtime::Value;

// A day of March 2024 unless another month is given.
Date day(int d, int m = 3) { return Date::fromYmd(2024, m, d); }

// The ledger with the account and the range answered by the test.
class ScriptedLedger : public VNMAYOR {
public:
    using VNMAYOR::VNMAYOR;
    // Answers are used up in order. An empty queue, like an empty entry, stands for a cancelled
    // question.
    std::deque<std::optional<std::string>> accounts;
    std::deque<std::optional<ui::DateRange>> ranges;
    // Counts both questions together, so an opening that asks the account and the range gives 2.
    int asked = 0;
    bool accountsList = false;  // the account from the accounts list itself

protected:
    std::optional<std::string> ELIGECUENTAMAYOR(const std::string& current) override {
        if (accountsList) return VNMAYOR::ELIGECUENTAMAYOR(current);
        ++asked;
        if (accounts.empty()) return std::nullopt;
        auto a = accounts.front();
        accounts.pop_front();
        return a;
    }
    std::optional<ui::DateRange> ELIGEPERIODOMAYOR() override {
        ++asked;
        if (ranges.empty()) return std::nullopt;
        auto r = ranges.front();
        ranges.pop_front();
        return r;
    }
    // Opens no menu, on which a test would otherwise wait.
    int LANZAMENU(const runtime::Array&, int) override { return 0; }
};

class AccountLedgerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        core::INIRED({});
        PONCOLORESDIARIODEFECTO(settings::programSettings());
        company.addAccount("43000", "Cliente A");
        company.addAccount("43001", "Cliente B");
        company.addAccount("70000", "Ventas");
        // Movements 1 to 4 add three records each, so movement n begins at record 3n - 2. Before
        // March 3 the account 43000 has 300 + 100 = 400; later tests count on both the record
        // numbers and this sum.
        entry(1, day(1, 1), 300, 'A');  // opening entry of the year
        entry(2, day(2), 100);
        entry(3, day(5), -400);
        entry(4, day(9), 250);
        company.addRow('X', 5, "", 0, day(10), 5);
        company.addRow('X', 5, "43001", 10, day(10), 5);
        company.journal().SETORDER(3);
    }
    void TearDown() override {
        // The window goes first, while the network it was opened under still exists. The services
        // are then emptied, because a test may have put in a callback that refers to this fixture.
        window.reset();
        sourceDocumentServices() = {};
        core::endNetwork();
    }
    // One balanced movement: a row without account, the amount on 43000 and its opposite on 70000.
    void entry(double number, Date date, double amount, char type = 'M') {
        company.addRow('X', number, "", 0, date, number, " ", type);
        company.addRow('X', number, "43000", amount, date, number, " ", type);
        company.addRow('X', number, "70000", -amount, date, number, " ", type);
    }
    void open() {
        window = std::make_unique<ui::JDLV>(nullptr, logic);
        SETUPMAYOR(*window, logic);
        window->show();
        // Several rounds, because handling one event may post others that the window needs before
        // it is ready.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The displayed text of one column over all the rows in view. It leaves the journal past its
    // last row, so a test must reposition before it reads a single record.
    std::vector<std::string> shown(const char* key) {
        std::vector<std::string> out;
        data::FDIARIO& j = company.journal();
        for (j.GOTOP(); !j.EOF_(); j.SKIP(1)) out.push_back(logic.COLUMNA(Symbol(key)).asString());
        return out;
    }

    test::AccountingCompany company;
    ui::TableListSource source{company.journal()};
    ScriptedLedger logic{source, company.journal()};
    // Declared last so that it is destroyed first: it refers to the logic, which in turn refers to
    // the source and the journal.
    std::unique_ptr<ui::JDLV> window;
};

TEST_F(AccountLedgerWindow, RunningBalanceFromTheOpeningEntryAndItsLook) {
    logic.accounts = {std::string("43000")};
    logic.ranges = {ui::DateRange{day(3), day(31)}};
    open();
    EXPECT_EQ(logic.asked, 2);
    // Only the lines of 5 and 9 March fall within the range. The 300 of January and the 100 of 2
    // March are not listed, but form the 400 from which the balance starts.
    EXPECT_EQ(shown("FECHA").size(), 2u);
    EXPECT_EQ(shown("SALDO"), (std::vector<std::string>{"", "250,00"}));  // 400 - 400, then 250
    // This column counts from the start of the range and ignores the 400 brought forward: -400,
    // then -400 + 250 = -150.
    EXPECT_EQ(shown("PARCIAL"), (std::vector<std::string>{"-400,00", "-150,00"}));
    EXPECT_EQ(shown("DEBE"), (std::vector<std::string>{"", "250,00"}));
    EXPECT_NE(window->windowTitle().toStdString().find("[43000] Cliente A"), std::string::npos);
    const std::vector<int> commands = window->toolbar()->itemCommands();
    for (int command : {4, 5050, 5051, 5052, 5053, 7, 8, 9, 10, 11, 12, 500})
        EXPECT_NE(std::find(commands.begin(), commands.end(), command), commands.end()) << command;
    // Needed because shown() has left the journal at its end. The first row's balance is 0, which
    // the screen leaves blank.
    company.journal().GOTOP();
    EXPECT_EQ(logic.IMPFUNCION(Symbol("SALDO")).asNumber(), 0);  // printed as the number 0
    EXPECT_TRUE(vyr::test::grabToArtifact(window.get(), QStringLiteral("account_ledger")));
}

TEST_F(AccountLedgerWindow, WithoutAnAccountTheWholeJournalShowsWithoutBalances) {
    logic.ranges = {ui::DateRange{day(1, 1), day(31)}};
    open();
    EXPECT_EQ(logic.asked, 2);  // the cancelled account still asks the range
    const std::vector<std::string> balances = shown("SALDO");
    // Four movements of three rows and the two rows of movement 5 make 14, the rows without an
    // account included.
    EXPECT_EQ(balances.size(), 14u);
    for (const std::string& b : balances) EXPECT_EQ(b, "");
}

TEST_F(AccountLedgerWindow, NextAccountAndTheLastOneStays) {
    logic.accounts = {std::string("43000")};
    logic.ranges = {ui::DateRange{day(3), day(31)}};
    open();
    logic.OTROS(52);
    EXPECT_EQ(logic.view().account(), "43001");
    // The balance is worked out anew for the account moved to, whose only line is the 10 of
    // movement 5.
    EXPECT_EQ(shown("SALDO"), (std::vector<std::string>{"10,00"}));
    logic.OTROS(52);
    EXPECT_EQ(logic.view().account(), "70000");
    logic.OTROS(52);
    // 70000 is the last account, so the command leaves it in place and does not wrap round to the
    // first.
    EXPECT_EQ(logic.view().account(), "70000");
    logic.OTROS(50);
    EXPECT_EQ(logic.view().account(), "43001");
}

TEST_F(AccountLedgerWindow, AnEditedDocumentShowsTheNewRunningBalance) {
    logic.accounts = {std::string("43000")};
    logic.ranges = {ui::DateRange{day(3), day(31)}};
    open();
    // Plays the part of the document editor: it changes the line's amount from 250 to 300 behind
    // the window's back, as saving a document would.
    sourceDocumentServices().EXT1EDITA = [this](platform::WindowHandle, std::uint32_t) {
        data::FDIARIO& j = company.journal();
        j.GOTO(11);  // the 43000 line of movement 4
        j.IMPORTE(300);
    };
    company.journal().GOTO(11);
    // Gives movement 4 an extras row under the number that its journal rows carry, before the edit
    // command is sent.
    ASSERT_TRUE(company.registry.N<data::FEXTRAS>(data::kExtras)->APPEND());
    company.registry.N<data::FEXTRAS>(data::kExtras)->NUMERO(4);
    logic.EDITA(11);
    // 400 - 400 is still blank on the first row, and the second now shows 0 + 300, so the balances
    // were not kept from before the edit.
    EXPECT_EQ(shown("SALDO"), (std::vector<std::string>{"", "300,00"}));
}

// "Cuenta" opens the accounts list as a chooser on the current account; the
// chosen record's account becomes the window's, and closing the list
// without a choice keeps the one shown.
TEST_F(AccountLedgerWindow, TheAccountIsChosenInTheAccountsList) {
    logic.accounts = {std::string("43000")};
    logic.ranges = {ui::DateRange{day(3), day(31)}};
    open();
    // Switched on only after open(), whose own question about the account is answered from the
    // queue.
    logic.accountsList = true;
    std::string startedOn;
    test::whenModalShows([&startedOn](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Elija una cuenta"));
        // Read before the keys are sent, as the Down key moves the list to the next account.
        startedOn = data::OSERVIDORES()->N<data::FCUENTAS>(data::kCuentas)->CUENTA();
        QTest::keyClick(list->grid(), Qt::Key_Down);
        QTest::keyClick(list->grid(), Qt::Key_Return);
    });
    logic.OTROS(51);
    // Account fields may be padded to their width, so they are compared without trailing blanks.
    EXPECT_EQ(std::string(runtime::rtrim(startedOn)), "43000");
    EXPECT_EQ(std::string(runtime::rtrim(logic.view().account())), "43001");
    EXPECT_EQ(shown("SALDO"), (std::vector<std::string>{"10,00"}));
    EXPECT_NE(window->windowTitle().toStdString().find("[43001] Cliente B"), std::string::npos);
    // The choice has been taken out of the shared result, so the next dialog does not find it
    // there.
    EXPECT_FALSE(core::GR_CONDATOS());

    test::whenModalShows(
        [](QWidget* shown) { dynamic_cast<ui::JDLV*>(shown)->logic().TERMINAR(false); });
    logic.OTROS(51);
    EXPECT_EQ(std::string(runtime::rtrim(logic.view().account())), "43001");
    EXPECT_EQ(shown("SALDO"), (std::vector<std::string>{"10,00"}));
}

// Columns of the rows' related parties and invoices that find their value
// by the row's document.
class DocumentColumns : public RelatedEntityColumns {
public:
    // Stores a value on every call, even for a key it then declines. The true or false answer
    // decides whether that value may be used, which is why ZZ_OTRA prints as nil below.
    bool SICLAVE(Symbol key, std::string_view kind, double number) override {
        value_ = Value(std::string(kind) + std::to_string(int(number)));
        return key.name().rfind("ZC_", 0) == 0;
    }
    const Value& VALOR() const override { return value_; }

private:
    Value value_;
};

TEST_F(AccountLedgerWindow, ThePrintOffersTheRelatedColumnsAfterTheOwnOnes) {
    // Keeps a copy of the global maker. It is put back before the first ASSERT, which would leave
    // the test at once on failure and let the replacement leak into later tests.
    const RelatedEntityColumnsMaker previous = relatedEntityColumnsMaker();
    relatedEntityColumnsMaker() = [](std::vector<printing::CLCOLREPORT>& columns, bool, bool, bool,
                                     bool) {
        columns.push_back(printing::reportColumn("ZC_NOMBRE", "[CLIENTE] NOMBRE", "Nombre", "C",
                                                 false, 40, 40, 2));
        return std::make_unique<DocumentColumns>();
    };
    logic.accounts = {std::string("43000")};
    logic.ranges = {ui::DateRange{day(3), day(31)}};
    open();
    const std::vector<printing::CLCOLREPORT> columns = logic.FR_XCMAYOR();
    relatedEntityColumnsMaker() = previous;
    // The window's 14 own columns and the one added by the maker, which must come last.
    ASSERT_EQ(columns.size(), 15u);
    EXPECT_EQ(columns.back().SCLAVE, Symbol("ZC_NOMBRE"));
    // The first call goes to movement 3 and the second to movement 4, whose kind 'X' and number
    // give "X4".
    logic.IMPNUEVOREGISTRO(true);
    logic.IMPNUEVOREGISTRO(false);  // movement 4
    EXPECT_EQ(logic.IMPFUNCION(Symbol("ZC_NOMBRE")).asString(), "X4");
    EXPECT_TRUE(logic.IMPFUNCION(Symbol("ZZ_OTRA")).isNil());
}

TEST(AccountLedgerMenu, NineItemsOfWhichTheJournalListRunsEightAsItsOwn) {
    EXPECT_EQ(common::LANZAMENUOPCIONULTIMA(VNMAYOR::otrosMenu()), 9);
}

TEST_F(AccountLedgerWindow, TheAccountPrintColumnWidensWithTheDigits) {
    const std::int16_t previous = core::NDIGITOSCUENTA;
    core::NDIGITOSCUENTA = 9;
    const auto columns = logic.FR_XCMAYOR();
    // Restored before the assertions, because a failing ASSERT would return with the global still
    // at 9.
    core::NDIGITOSCUENTA = previous;
    ASSERT_EQ(columns.size(), 14u);
    EXPECT_EQ(columns[8].SCLAVE, Symbol("CUENTA"));
    EXPECT_EQ(columns[8].NANCHODBF, 9);
    EXPECT_DOUBLE_EQ(columns[8].DANCHO, 15.8);
}

}  // namespace
}  // namespace vyr::accounting
