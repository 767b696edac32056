/*
 * Opens an account's ledger from an entry being edited and checks that the document's current
 * lines take the place of its stored ones. EDICIONASIENTOS::MAYOR hands the selected line's
 * account to the installed EntryLedger, which shows a modal VMAYOR list; a driver registered
 * beforehand reads its table and closes it. The services involved are process-wide pointers, so
 * the tests install their own and put the earlier ones back.
 */
#include "accounting/windows/entry_ledger_window.h"

#include <gtest/gtest.h>

#include "accounting/accounting_periods.h"
#include "accounting/entry_ledger_lines.h"
#include "accounting/windows/ledger_list_window.h"
#include "accounting_company.h"
#include "entry_page_recorder.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/scratch_tmp.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

namespace vyr::accounting {
namespace {

using runtime::Date;

TEST(EntryLedgerWindow, ShowsTheAccountsLedgerWithTheDocumentsCurrentLines) {
    test::ensureQtApplication();
    test::useScratchTmp();
    test::AccountingCompany company;
    settings::companySettings().APERIODOSCONTABLES.clear();
    settings::PeriodComputation* previous = installJournalPeriodComputation();
    company.addAccount("43000", "Clientes");
    // A row of another document, which the ledger must keep.
    company.addRow('X', 1, "43000", 50, Date::fromYmd(2024, 1, 15), 1);
    company.addRow('X', 9, "43000", 999, Date::fromYmd(2024, 2, 10), 2);  // the stored document

    test::EntryPageRecorder page;
    // Kind and number match the stored row of 999, and that is how the ledger knows which rows to
    // replace.
    EDICIONASIENTOS entry(page, "X", 9);
    entry.MUESTRA({{"43000", 100}, {"57000", -100}}, "Movimiento 9");
    entry.DATOSMAYOR(Date::fromYmd(2024, 2, 1), "M", "");
    // Lines are selected by number from 1, so this is 43000 and the ledger opens on that account.
    page.select({1});

    EntryLedgerWindow ledger;
    EntryLedger* before = installEntryLedger(&ledger);
    std::vector<std::pair<double, double>> shown;  // {DIARIO, DEBE}
    std::string caption;
    // MAYOR blocks while the list is open, so its contents are copied out here and checked after
    // everything has been restored.
    test::whenModalShows([&](QWidget* w) {
        auto* window = dynamic_cast<ui::JDLV*>(w);
        ASSERT_NE(window, nullptr);
        caption = window->caption();
        auto& logic = dynamic_cast<VMAYOR&>(window->logic());
        LedgerTable& table = logic.ledger();
        for (table.GOTOP(); !table.EOF_(); table.SKIP(1))
            shown.emplace_back(table.FIELDGET("DIARIO").asNumber(),
                               table.FIELDGET("DEBE").asNumber());
        window->close();
    });
    entry.MAYOR();
    // The installed pointer refers to a local object, so it is replaced before that object goes
    // away.
    installEntryLedger(before);
    settings::installPeriodComputation(previous);
    settings::companySettings().APERIODOSCONTABLES.clear();

    EXPECT_EQ(caption, "MAYOR 43000 Clientes");
    // The stored 50 of document 1 stays, the stored 999 is gone, and the unsaved line of 100 comes
    // in with DIARIO 0.
    EXPECT_EQ(shown, (std::vector<std::pair<double, double>>{{1, 50}, {0, 100}}));
}

// The adjustments page of an invoice editor, recording what it is given.
struct RecordingAdjustments : InvoiceAdjustmentsLedger {
    std::vector<std::string> accounts;
    std::uint32_t rowsGiven = 0;
    void MAYOR(EDICIONASIENTOS&, const std::string& account, LedgerTable& ledger) override {
        accounts.push_back(account);
        // Counted at the moment of the call, since the table belongs to the caller.
        rowsGiven = ledger.RECCOUNT();
    }
};

TEST(EntryLedgerWindow, AnInvoicesLinesGoThroughItsAdjustmentsPageWhenThereIsOne) {
    test::ensureQtApplication();
    test::useScratchTmp();
    test::AccountingCompany company;
    settings::companySettings().APERIODOSCONTABLES.clear();
    settings::PeriodComputation* previous = installJournalPeriodComputation();
    company.addRow('X', 1, "43000", 50, Date::fromYmd(2024, 1, 15), 1);
    company.addRow('E', 9, "43000", 999, Date::fromYmd(2024, 2, 10), 2);

    test::EntryPageRecorder page;
    EDICIONASIENTOS entry(page, "E", 9);
    // Kind "E" links the entry to the adjustments page, whether or not one is installed.
    ASSERT_TRUE(entry.adjustmentsLink());
    entry.MUESTRA({{"43000", 121}, {"70000", -121}}, "Factura 9");
    entry.DATOSMAYOR(Date::fromYmd(2024, 2, 1), "M", "");
    page.select({1});

    EntryLedgerWindow ledger;
    EntryLedger* before = installEntryLedger(&ledger);
    // Opens the ledger once and returns its debits, registering the driver anew because the test
    // calls it twice.
    auto run = [&] {
        std::vector<double> debits;
        test::whenModalShows([&](QWidget* w) {
            auto* window = dynamic_cast<ui::JDLV*>(w);
            ASSERT_NE(window, nullptr);
            LedgerTable& table = dynamic_cast<VMAYOR&>(window->logic()).ledger();
            for (table.GOTOP(); !table.EOF_(); table.SKIP(1))
                debits.push_back(table.FIELDGET("DEBE").asNumber());
            window->close();
        });
        entry.MAYOR();
        return debits;
    };
    // No invoices in this build: the invoice's lines are merged here.
    EXPECT_EQ(run(), (std::vector<double>{50, 121}));
    RecordingAdjustments adjustments;
    InvoiceAdjustmentsLedger* beforeAdjustments = installInvoiceAdjustmentsLedger(&adjustments);
    // With a page installed the merging is left to it. This one adds nothing, so the current 121
    // is missing and the stored 50 remains.
    EXPECT_EQ(run(), (std::vector<double>{50}));
    installInvoiceAdjustmentsLedger(beforeAdjustments);
    installEntryLedger(before);
    settings::installPeriodComputation(previous);
    settings::companySettings().APERIODOSCONTABLES.clear();
    EXPECT_EQ(adjustments.accounts, (std::vector<std::string>{"43000"}));
    // One row: the invoice's stored 999 had been taken out before the page received the ledger.
    EXPECT_EQ(adjustments.rowsGiven, 1u);
}

}  // namespace
}  // namespace vyr::accounting
