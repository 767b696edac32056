/*
 * Exercises editing from the customers list, and the installed window services, against a table
 * that starts with one customer. Each modal window is answered by a callback armed before the call
 * that opens it; the callback fills fields and sends Accept or Cancel, and the test then reads the
 * table or the returned value.
 */
#include "data/table_numbers.h"
#include "parties/windows/party_windows.h"

#include <gtest/gtest.h>

#include <QTabWidget>

#include "accounting_company.h"
#include "data/fterceros.h"
#include "installed_party_windows.h"
#include "parties/party_side.h"
#include "parties/party_tables.h"
#include "parties/windows/party_columns.h"
#include "parties/windows/party_editor.h"
#include "parties/windows/party_menus.h"
#include "parties/windows/party_pages.h"
#include "parties/windows/party_window_services.h"
#include "parties/windows/vclientes.h"
#include "parties/windows/vcpocasional.h"
#include "printing/windows/xdlv.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {
namespace {

using What = test::ScriptedUserInterface::What;

class PartyListServices : public ::testing::Test {
protected:
    PartyListServices() {
        test::ensureQtApplication();
        data::FCLIENTES& t = customers();
        appendParty(t, "4300001");
        t.NOMBRE("ALMACENES GARCIA SL");
        t.NIF("B12345674");
    }
    // Repeated calls reach the same table object, so a GOTO through one call decides which record
    // the next call reads.
    data::FCLIENTES& customers() { return *company.registry.N<data::FCLIENTES>(data::kClientes); }

    // Members are built in this order and destroyed in reverse, so the windows stay installed
    // until company is gone.
    test::InstalledPartyWindows windows;
    test::AccountingCompany company{7};
};

// The customers list opens the editor on its row; a cancel writes nothing
// and asks nothing, an accept writes the change.
TEST_F(PartyListServices, TheCustomersListEditsItsRow) {
    // The window refers to the logic and the logic to the source, so they are declared in that
    // order and the window is destroyed first.
    ui::TableListSource source(customers());
    VCLIENTES logic(source, customers());
    ui::JDLV window(nullptr, logic);
    logic.SETUP(true, MENUCLIENTES(true), "Clientes");
    // The columns must be set before SETUPVIDEO, whose grid definitions are computed from ACOLSFR.
    logic.ACOLSFR = FR_CLIENTES();
    logic.SETUPVIDEO(
        "F02", std::make_shared<ui::GridDefinitions>(printing::gridDefinitions(logic.ACOLSFR)), 6,
        true);

    test::whenModalShows([](QWidget* modal) {
        auto* editor = dynamic_cast<VECLIENTES*>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Modificaci\u00F3n de un cliente"));
        // The name is changed before the cancel, so the check after EDITA shows that typed text is
        // dropped.
        editor->base().NOMBRE->TEXTVALUE("OTRO NOMBRE");
        editor->COMANDO(ui::Cmd::Cancel);
    });
    logic.EDITA(1);
    // Standing on record 1 again keeps the check independent of where the edit left the table.
    customers().GOTO(1);
    EXPECT_EQ(runtime::rtrim(customers().NOMBRE()), "ALMACENES GARCIA SL");

    test::whenModalShows([](QWidget* modal) {
        auto* editor = dynamic_cast<VECLIENTES*>(modal);
        ASSERT_NE(editor, nullptr);
        editor->base().NOMBRE->TEXTVALUE("ALMACENES GARCIA SA");
        editor->COMANDO(ui::Cmd::Accept);
    });
    logic.EDITA(1);
    customers().GOTO(1);
    EXPECT_EQ(runtime::rtrim(customers().NOMBRE()), "ALMACENES GARCIA SA");
    // The recorded questions cover both edits, so the accepted one asked nothing either.
    EXPECT_TRUE(company.ui.texts(What::Ask).empty());
}

// The list's services: a new customer of a type and an occasional customer
// through the installed windows.
TEST_F(PartyListServices, NewAndOccasionalCustomersThroughTheListsServices) {
    PartyWindowServices& services = partyWindowServices();
    // The first two services are called below; globalChange is only checked for being installed.
    ASSERT_TRUE(services.editParty && services.occasionalParty && services.globalChange);
    const runtime::Array type{runtime::Value(1),     runtime::Value("C"),
                              runtime::Value(1),     runtime::Value("NACIONALES"),
                              runtime::Value("430"), runtime::Value(true),
                              runtime::Value(0)};
    test::whenModalShows([](QWidget* modal) {
        auto* editor = dynamic_cast<VECLIENTES*>(modal);
        ASSERT_NE(editor, nullptr);
        // The account is already filled in when the editor shows: 4300001 belongs to the fixture's
        // customer, so the next one under 430 is 4300002. The qualified call runs KELDORSLE's own
        // TEXTVALUE, whatever a derived class declares.
        EXPECT_EQ(editor->base().CUENTA->KELDORSLE::TEXTVALUE(), "4300002");
        editor->base().NOMBRE->TEXTVALUE("NUEVO");
        // A Spanish NIF ends in a check letter: 12345678 modulo 23 is 14, which gives Z.
        editor->base().NIF->TEXTVALUE("12345678Z");
        editor->COMANDO(ui::Cmd::Accept);
    });
    // Record 0 stands for a customer not yet in the table. The call returns the record it made, 2
    // here because the fixture holds record 1.
    const std::uint32_t created =
        services.editParty(nullptr, customerSide(), customers(), 0, type, "Nuevo cliente");
    ASSERT_EQ(created, 2u);
    customers().GOTO(created);
    EXPECT_EQ(customers().CUENTA(), "4300002");

    test::whenModalShows([](QWidget* modal) {
        auto* dialog = dynamic_cast<VCPOCASIONAL*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nuevo cliente ocasional"));
        dialog->NOMBRE->TEXTVALUE("DE PASO");
        dialog->NIF->TEXTVALUE("11111111H");
        dialog->COMANDO(ui::Cmd::Accept);
    });
    // The result carries the account passed in together with the data typed in the dialog.
    const std::optional<OccasionalParty> party =
        services.occasionalParty(nullptr, customerSide(), "Nuevo cliente ocasional", "4300999");
    ASSERT_TRUE(party);
    EXPECT_EQ(party->account, "4300999");
    EXPECT_EQ(runtime::rtrim(party->nif), "11111111H");
}

}  // namespace
}  // namespace vyr::parties
