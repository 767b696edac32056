/*
 * Runs the editor's command for taking due dates from one issued invoice, NUEVO(3), three times on
 * the same page: with an empty invoice chooser, with a chooser that returns nothing, and with one
 * that returns invoice 7. The chooser is a callback held outside the window, so the test changes
 * its answer between runs. The last run opens a modal list, which a callback registered beforehand
 * marks and accepts; the page's lines, total and messages then show what was taken.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeWidget>
#include <optional>

#include "accounting/posting_services.h"
#include "accounting/windows/vreferencias.h"
#include "accounting_company.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "treasury/bank_settlements.h"
#include "treasury/treasury_days.h"
#include "treasury/treasury_services.h"
#include "treasury/windows/vconsultavtos.h"
#include "treasury/windows/veremesas.h"
#include "ui/windows/jdlv.h"

namespace vyr::treasury {
namespace {

using What = test::ScriptedUserInterface::What;

using vyr::test::day;

// The remittance's lines taken from the due dates of one chosen document:
// the document's list chooses it, the enquiry offers its due dates.
class RemittanceDocumentChoice : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the window exists before the services
    // are installed and the due dates added. SETUP is left to the test.
    RemittanceDocumentChoice() {
        installTreasury();
        settings::companySettings().PTEAPLIC = "5550000";
        // Invoice 7 falls due twice (one already settled), invoice 8 once.
        addDueDate(1, 7, 100, 100);
        addDueDate(2, 7, 50, 0);
        addDueDate(3, 8, 80, 80);
    }
    // The chooser installed by the test captures one of its locals by reference, so it must be
    // replaced before another test can call it. This body runs while the company and the window
    // still exist.
    ~RemittanceDocumentChoice() override {
        accounting::installCarrierChooser('E', {});
        accounting::postingServices() = {};
        bankSettlementServices() = {};
    }
    data::FVENCIMIENTOS& dueDates() {
        return *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    }
    void addDueDate(double numero, double invoice, double importe, double pendiente) {
        data::FVENCIMIENTOS& t = dueDates();
        // A failed ASSERT_ leaves only this helper; the constructor goes on with its next row.
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(numero);
        t.TIPO("E");
        t.TPNUMERO(invoice);
        t.FECHA(day(15));
        t.IMPORTE(importe);
        t.PENDIENTE(pendiente);
        t.CUENTADEF("4300001");
        ASSERT_TRUE(t.COMMIT());
    }

    // Members are initialised in the order declared: the Qt application must exist before the
    // window below, which is a widget.
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{7};
    VEREMESAS window{nullptr, 0, NewRemittance{"REMESA MARZO", day(10), "4310000", 0, day(30)}};
};

TEST_F(RemittanceDocumentChoice, AChosenInvoiceOffersItsOwnDueDates) {
    window.SETUP(109);
    TS_DATOS& page = *window.datos();

    company.ui.clear();
    page.NUEVO(3);  // "De una fact. Emitida" before the invoices' list is installed
    EXPECT_EQ(page.lines()->topLevelItemCount(), 0);
    ASSERT_EQ(company.ui.texts(What::Message).size(), 1u);
    EXPECT_NE(company.ui.texts(What::Message)[0].find("FACTURAS EMITIDAS"), std::string::npos)
        << company.ui.texts(What::Message)[0];

    // Captured by reference, so assigning it later changes the chooser's answer without installing
    // another one.
    std::optional<double> chosenInvoice;
    accounting::installCarrierChooser('E',
                                      [&chosenInvoice](QWidget*, bool) { return chosenInvoice; });
    page.NUEVO(3);  // the list closed without a choice
    EXPECT_EQ(page.lines()->topLevelItemCount(), 0);

    chosenInvoice = 7;
    std::vector<double> offered;
    // Registered before NUEVO(3), because that call does not return until the modal list is
    // closed, and it is this callback that closes it.
    test::whenModalShows([&](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        auto* enquiry = dynamic_cast<VCONSULTAVTOS*>(&list->logic());
        ASSERT_NE(enquiry, nullptr);
        // The walk meets due dates 1 and 2 but not 3, which belongs to invoice 8: the table is
        // limited to the chosen invoice while the list is open.
        for (dueDates().GOTOP(); !dueDates().EOF_(); dueDates().SKIP(1))
            offered.push_back(dueDates().NUMERO());
        enquiry->MARCAR(1);
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    company.ui.clear();
    page.NUEVO(3);
    // The document's due dates are listed whole, the settled one too, but
    // a remittance takes only what is still pending.
    EXPECT_EQ(offered, (std::vector<double>{1, 2}));
    // Due date 1 gives the only line, 100,00; due date 2 was marked too, but its pending 0 gives
    // the message instead.
    ASSERT_EQ(page.lines()->topLevelItemCount(), 1);
    EXPECT_EQ(page.total()->text(), QStringLiteral("100,00  "));
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"Ese vencimiento no tiene nada pendiente."});
}

}  // namespace
}  // namespace vyr::treasury
