/*
 * Runs the declaration of operations with third parties for customers or suppliers. run() checks
 * the declared amounts, asks for the options, accumulates the quarters and shows the parties in a
 * list window, and it stops at the first step that gives nothing. The dialog and the showing of
 * the list are virtual, so a derived class can replace them and keep the rest. The quarters reach
 * the list through its ATRIMESTRES value.
 */
#include "taxbooks/windows/third_party_declaration_run.h"

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "parties/windows/edicionclientes.h"
#include "parties/windows/party_list_window.h"
#include "parties/windows/party_menus.h"
#include "runtime/numbers.h"
#include "taxbooks/declared_amounts_check.h"
#include "taxbooks/windows/vmayores500.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

namespace vyr::taxbooks {

namespace {

using core::TRADUCE_;

constexpr int kDialogNumber = 143;
constexpr int kMinimumLines = 15;

}  // namespace

// The result is read after SHOW returns, while the dialog still exists.
std::optional<ThirdPartyChoice> ThirdPartyDeclaration::askChoice() {
    VMAYORES500 dialog(owner_);
    dialog.SETUP(kDialogNumber);
    dialog.SETUP2(customers_);
    dialog.SHOW();
    return dialog.result();
}

void ThirdPartyDeclaration::showList(ui::JDLV& window, parties::PartyListWindow&) { window.SHOW(); }

// customers_ decides everything that differs between the sides: party table, invoice table, list
// factory, menu, captions and report number.
void ThirdPartyDeclaration::run() {
    const int table = customers_ ? data::kClientes : data::kProveedores;
    // Comes before the dialog, so a failed check ends the run without asking the user for
    // anything.
    if (!CONTROLDECLARACIONTERCEROS(customers_ ? data::kEmitidas : data::kRecibidas)) return;
    const std::optional<ThirdPartyChoice> choice = askChoice();
    if (!choice) return;
    std::optional<std::vector<QuarterRow>> quarters = accumulateThirdParties(customers_, *choice);
    if (!quarters) return;

    const parties::PartyListFactory& factory = customers_ ? parties::partyListFactories().customers
                                                          : parties::partyListFactories().suppliers;
    // A factory may be unset. Unlike the other early exits in this function, this one tells the
    // user.
    if (!factory) {
        core::NODISPONIBLE(TRADUCE_(customers_ ? "Clientes" : "Proveedores"));
        return;
    }
    data::JSERVER& partyTable = data::companyTable<data::JSERVER>(table);
    // Declared before logic and window on purpose: locals are destroyed in reverse order, so the
    // window goes first, then the logic it refers to, then the source.
    ui::TableListSource source(partyTable);
    std::unique_ptr<parties::JDLVCONBOTONES> logic = factory(source, partyTable);
    // The factory answers the general list type, while the quarters and print columns belong to
    // PartyListWindow. The pointer owns nothing; logic keeps the object alive.
    auto* list = dynamic_cast<parties::PartyListWindow*>(logic.get());
    if (!list) return;
    list->values().ATRIMESTRES = quarterArray(*quarters);
    list->SIDETBRUTONETO(true);
    list->TRABAJOIMPRESION(customers_ ? 214 : 215);
    ui::JDLV window(owner_, *logic);
    logic->MINLINEAS = kMinimumLines;
    window.setCaption(core::_1(TRADUCE_(customers_ ? "Importes acumulados de Clientes mayores de %1"
                                                   : "Importes acumulados de Proveedores mayores "
                                                     "de %1"),
                               thresholdText(choice->threshold)));
    logic->SETUP(true, customers_ ? parties::MENUCLIENTES(false) : parties::MENUPROVEEDORES(false),
                 customers_ ? "ClientesDesdeEmitidas" : "ProveedoresDesdeRecibidas", true, true);
    window.buildToolbar();
    logic->ACOLSFR = list->printColumns();
    namespace K = ui::GridKind;
    auto columns = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("BRUTO", K::Amount, 15, TRADUCE_("Total Bruto"), 3),
        ui::gridColumn("NOMBRE", K::Text, 40, TRADUCE_("Empresa"), 2),
        ui::gridColumn("CUENTA", K::Calculated, core::NDIGITOSCUENTA + 5, "*" + TRADUCE_("Cuenta"),
                       1),
        ui::gridColumn("COMERCIAL", K::Text, 26, TRADUCE_("Nombre comercial"), 2),
        ui::gridColumn("NIF", K::Text, 10, TRADUCE_("NIF"), 2)});
    // The name carries the table number, so customers and suppliers get different ones: table 12
    // would give H12.
    logic->SETUPVIDEO("H" + runtime::str(table, 2), columns, 5);
    logic->CONFFILTRO(table);
    // Last, because the window is shown as it has been set up to this point.
    showList(window, *list);
}

void ADMON500CLIENTES(QWidget* owner) { ThirdPartyDeclaration(owner, true).run(); }

void ADMON500PROVEEDORES(QWidget* owner) { ThirdPartyDeclaration(owner, false).run(); }

}  // namespace vyr::taxbooks
