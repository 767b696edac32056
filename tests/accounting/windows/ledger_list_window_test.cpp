/*
 * Follows the ledger of account 43000 from its making to its list, its printout, its right-click
 * menu and the choice of the period it covers. The ledger is a table built from the journal for a
 * range of dates; each row points back to its journal record, which is how the list finds the
 * document text and the row to describe. Colours, accounting periods and the number of account
 * digits are shared by the whole process, so they are saved and put back around the tests.
 */
#include "accounting/windows/ledger_list_window.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "accounting/accounting_periods.h"
#include "accounting/journal_row_colours.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/scratch_tmp.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/popup_answers.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/windows/jgride.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using test::ScriptedUserInterface;

Date d(int y, int m, int day) { return Date::fromYmd(y, m, day); }

class LedgerListWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        test::useScratchTmp();
        // The colours in force are kept before the defaults replace them, and TearDown writes them
        // back one by one.
        for (int k = 0; k < 6; ++k)
            colours_[k] = journalColour(settings::programSettings(), JournalColour(k));
        PONCOLORESDIARIODEFECTO(settings::programSettings());
        // With the list emptied and the computation installed, the periods are worked out from
        // this test's journal and not from one seen earlier.
        settings::companySettings().APERIODOSCONTABLES.clear();
        previousPeriods_ = installJournalPeriodComputation();
        entry('X', 1, d(2023, 3, 1), 80, 1);
        // The entry of type 'A' starts a new period. The journal therefore has two: 1 March to 31
        // December 2023, and 1 January to 1 March 2024.
        entry('X', 2, d(2024, 1, 1), 100, 1, 'A');
        entry('E', 3, d(2024, 2, 1), 250, 2);
        entry('B', 4, d(2024, 3, 1), -125, 3);
        company.addText('E', 3, " ", "", "FACTURA 3", "F-3");
    }
    void TearDown() override {
        settings::installPeriodComputation(previousPeriods_);
        for (int k = 0; k < 6; ++k)
            journalColour(settings::programSettings(), JournalColour(k)) = colours_[k];
        settings::companySettings().APERIODOSCONTABLES.clear();
    }
    settings::PeriodComputation* previousPeriods_ = nullptr;
    std::uint32_t colours_[6] = {};
    // Writes a balanced entry as three journal records: the head, account 43000 and the opposite
    // amount on 57000. The four entries take records 1 to 12, and the 43000 row of the third one
    // is record 8.
    void entry(char kind, double n, Date date, double amount, double asiento, char type = 'M') {
        company.addRow(kind, n, "", 0, date, asiento, " ", type);
        company.addRow(kind, n, "43000", amount, date, asiento, " ", type);
        company.addRow(kind, n, "57000", -amount, date, asiento, " ", type);
    }
    // Fields may come padded with blanks, so they are trimmed before they are compared.
    std::string column(LedgerTable& ledger, const char* field) {
        return std::string(runtime::alltrim(ledger.FIELDGET(field).asString()));
    }
    void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    test::AccountingCompany company;
};

TEST_F(LedgerListWindow, ShowsSearchesAndPrintsTheLedger) {
    // Only the three entries of 2024 fall in this range. The line appended below makes four rows,
    // the number expected from the printout.
    auto ledger = GENERAMAYOR("43000", d(2024, 1, 1), d(2024, 12, 31));
    // A line of the document being edited.
    ASSERT_TRUE(ledger->APPEND());
    ledger->FIELDPUT("CONCEPTO", runtime::Value("NUEVA LINEA"));
    ledger->FIELDPUT("TIPO", runtime::Value("X"));
    ledger->GOTOP();
    // The ledger is about to be moved into the list. The table itself stays where it is, so this
    // reference holds for as long as the list lives.
    LedgerTable& table = *ledger;
    LedgerList list(nullptr, "DE 43000 : Clientes", std::move(ledger));
    list.window().show();
    settle();
    EXPECT_EQ(list.window().windowTitle(), QStringLiteral("MAYOR DE 43000 : Clientes"));
    EXPECT_GE(list.window().grid()->core().ROWCOUNT(), 24);
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("ledger_list")));

    // The search stops on the invoice of 250 and leaves the table there, so the two checks after
    // it read that same row.
    EXPECT_TRUE(list.logic().BUSCA("*250"));
    EXPECT_EQ(column(table, "TIPO"), "Emi");
    EXPECT_EQ(list.logic().COLUMNA(runtime::Symbol("TXTDOC")).asString(), " F-3");

    printing::ReportRequest printedRequest;
    std::size_t printedRows = 0;
    const auto previous = printing::installReportWindow([&](const printing::ReportRequest& r) {
        printedRequest = r;
        // Walks the rows as a report would: true asks for the first one, false for the next, until
        // the answer is false.
        for (bool more = r.provider->IMPNUEVOREGISTRO(true).asLogical(); more;
             more = r.provider->IMPNUEVOREGISTRO(false).asLogical()) {
            ++printedRows;
        }
    });
    list.logic().IMPRIME();
    printing::installReportWindow(previous);
    EXPECT_EQ(printedRequest.job, 202);
    EXPECT_EQ(printedRequest.workTitle, "MAYOR DE 43000 : Clientes");
    // The report gets the very table on screen, not a copy, so the line being edited is printed
    // too.
    EXPECT_EQ(printedRequest.table, &table);
    EXPECT_EQ(printedRequest.columns.size(), 11u);
    EXPECT_EQ(printedRows, 4u);
    list.window().close();
}

// The ledger list with its pop-up menus recorded instead of shown.
struct RecordingLedgerList : VMAYOR {
    using VMAYOR::VMAYOR;
    std::vector<runtime::Array> menus;
    int LANZAMENU(const runtime::Array& items, int firstCommand) override {
        EXPECT_EQ(firstCommand, 60000);
        menus.push_back(items);
        // 0 means that nothing was chosen, so the right click has no effect beyond the
        // description.
        return 0;
    }
};

TEST_F(LedgerListWindow, RightClickDescribesTheJournalRowOnly) {
    auto ledger = GENERAMAYOR("43000", d(2023, 1, 1), d(2024, 12, 31));
    ASSERT_TRUE(ledger->APPEND());  // a line of the document being edited
    ledger->FIELDPUT("TIPO", runtime::Value("X"));
    ui::TableListSource source(*ledger);
    RecordingLedgerList logic(source, *ledger);
    // The range starts in 2023, so the rows are 80, 100, 250, -125 and the appended line. Row 3 is
    // the invoice, and the click moves the journal to its record, 8.
    ledger->GOTO(3);  // the issued invoice's row
    logic.BOTONDERECHO();
    EXPECT_EQ(company.journal().RECNO(), 8u);
    ASSERT_EQ(logic.menus.size(), 1u);
    EXPECT_FALSE(logic.menus[0].empty());
    EXPECT_TRUE(company.ui.texts(ScriptedUserInterface::What::Message).empty());
    // The appended line has no journal record yet, so a message takes the place of the menu.
    ledger->GOBOTTOM();
    logic.BOTONDERECHO();
    EXPECT_EQ(logic.menus.size(), 1u);
    EXPECT_EQ(company.ui.texts(ScriptedUserInterface::What::Message),
              (std::vector<std::string>{"Registro que se est\xE1 editando"}));
    // The opening-balance row stands for no journal row: nothing happens.
    company.ui.answerYes();
    auto withOpening = GENERAMAYOR("43000", d(2024, 2, 1), d(2024, 12, 31));
    ui::TableListSource openingSource(*withOpening);
    RecordingLedgerList openingLogic(openingSource, *withOpening);
    withOpening->GOTOP();
    ASSERT_EQ(withOpening->FIELDGET("DIARIO").asNumber(), -1);
    openingLogic.BOTONDERECHO();
    EXPECT_TRUE(openingLogic.menus.empty());
    EXPECT_EQ(company.ui.texts(ScriptedUserInterface::What::Message).size(), 1u);
}

TEST_F(LedgerListWindow, PrintedColumnsWidenTheEntryWithTheDigits) {
    std::vector<printing::CLCOLREPORT> columns;
    MAYOR_FR_(columns);
    ASSERT_EQ(columns.size(), 11u);
    EXPECT_EQ(columns[0].DANCHO, 14);
    EXPECT_TRUE(columns[3].totalled());
    EXPECT_FALSE(columns[5].totalled());
    EXPECT_EQ(columns[5].NDECIMALES, -1);
    EXPECT_FALSE(columns[6].SIPORDEFECTO);
    EXPECT_EQ(columns[7].CCABECERA, "T");
    const std::int16_t digits = core::NDIGITOSCUENTA;
    core::NDIGITOSCUENTA = 9;
    // The columns are emptied before they are made a second time, so that index 0 is the new first
    // column. With nine digits its width goes from 14 to 17.5.
    columns.clear();
    MAYOR_FR_(columns);
    core::NDIGITOSCUENTA = digits;
    EXPECT_DOUBLE_EQ(columns[0].DANCHO, 17.5);
}

TEST_F(LedgerListWindow, PeriodNumbersCountFromTheLastAndPicksFromTheFirst) {
    // Period 1 counts from the end, so it is the latest one. It closes on the date of the last
    // entry, 1 March, and not at the end of the year.
    LedgerRequest last = MAYORUNACUENTACREADB(nullptr, "43000", 1);
    ASSERT_TRUE(last.table);
    EXPECT_FALSE(last.statement);
    EXPECT_EQ(last.from, d(2024, 1, 1));
    EXPECT_EQ(last.to, d(2024, 3, 1));
    EXPECT_EQ(last.table->RECCOUNT(), 3u);

    {
        // The pick list offers the periods from the first; the second
        // dismisses it.
        test::PopupAnswers answers({1, 0});
        // Period 0 brings up the pick list. Its first entry is the oldest period, with the single
        // row of 80, while the number 1 above gave the newest.
        LedgerRequest picked = MAYORUNACUENTACREADB(nullptr, "43000", 0);
        ASSERT_TRUE(picked.table);
        EXPECT_EQ(picked.from, d(2023, 3, 1));
        EXPECT_EQ(picked.table->RECCOUNT(), 1u);
        // The second answer, 0, dismisses the list, and the request comes back without a table.
        EXPECT_FALSE(MAYORUNACUENTACREADB(nullptr, "43000", 0).table);
        ASSERT_EQ(answers.shown.size(), 2u);
        const auto period = [](Date from, Date to) {
            return QString::fromStdString("De " + ui::dateText(from) + " a " + ui::dateText(to));
        };
        // The first period runs up to the day before the opening entry, although its only movement
        // is on 1 March 2023.
        EXPECT_EQ(answers.shown[0], (QStringList{period(d(2023, 3, 1), d(2023, 12, 31)),
                                                 period(d(2024, 1, 1), d(2024, 3, 1))}));
    }

    // Beyond the periods: a date range, and the ledger is a statement.
    test::whenModalShows([](QWidget* w) {
        auto* dialog = dynamic_cast<VDESDEHASTACONTA*>(w);
        ASSERT_NE(dialog, nullptr);
        // The command fills both dates of the dialog with those of the first period, which are the
        // ones checked in the statement.
        dialog->COMANDO(kPrimerComandoPeriodos);  // the first period's dates
        dialog->COMANDO(ui::Cmd::Accept);
    });
    // There are two periods, so 3 is past the last one and the dates are asked for.
    LedgerRequest statement = MAYORUNACUENTACREADB(nullptr, "43000", 3);
    ASSERT_TRUE(statement.table);
    EXPECT_TRUE(statement.statement);
    EXPECT_EQ(statement.from, d(2023, 3, 1));
    EXPECT_EQ(statement.to, d(2023, 12, 31));
    test::whenModalShows(
        [](QWidget* w) { dynamic_cast<ui::CommandDialog*>(w)->COMANDO(ui::Cmd::Cancel); });
    // Cancelling the dates ends as dismissing the pick list does: the request has no table, so a
    // caller has to test it before use.
    EXPECT_FALSE(MAYORUNACUENTACREADB(nullptr, "43000", 3).table);
}

}  // namespace
}  // namespace vyr::accounting
