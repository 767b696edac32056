/*
 * Opens the customer or supplier list, either to maintain the table or to pick a record. Installed
 * factories supply the list logic, and PartyList joins it to a table source and a window, then
 * configures columns, buttons and filters in a fixed order. The two entry functions differ only in
 * the kind they pass to open(), which checks the factory, clears the previous result and shows the
 * list.
 */
#include "parties/windows/edicionclientes.h"

#include "accounting/record_marks.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/party_tables.h"
#include "parties/windows/party_menus.h"
#include "runtime/numbers.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

namespace {

constexpr int kMinimumLines = 15;

// Only "C" selects the customers; any other kind gets the supplier table. Without a registry it
// throws, since there is no table to return.
data::JSERVER& partyTable(std::string_view kind) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) throw std::logic_error("no table registry for the party lists");
    return *registry->N(kind == "C" ? data::kClientes : data::kProveedores,
                        data::orders::terceros::kNombre);
}

}  // namespace

PartyListFactories& partyListFactories() {
    static PartyListFactories factories;
    return factories;
}

// The logic refers to source_ and the window to the logic, so the member order matters:
// destruction runs backwards and takes the window first. The factory must be installed beforehand,
// as open() makes sure, because calling an empty std::function throws.
PartyList::PartyList(QWidget* owner, std::string_view kind, bool editing, bool maintenance,
                     int record)
    : source_(partyTable(kind)) {
    const bool customers = kind == "C";
    const int table = customers ? data::kClientes : data::kProveedores;
    data::JSERVER& parties = partyTable(kind);
    // The table is positioned before the list is built over it. Record numbers start at 1, which
    // leaves 0 free to mean the first record in name order.
    if (record > 0)
        parties.GOTO(static_cast<std::uint32_t>(record));
    else
        parties.GOTOP();
    const PartyListFactory& factory =
        customers ? partyListFactories().customers : partyListFactories().suppliers;
    logic_ = factory(source_, parties);
    window_ = std::make_unique<ui::JDLV>(owner, *logic_);
    JDLVCONBOTONES& list = *logic_;
    list.AYUDABUSQUEDA(core::TRADUCE_(
        customers ? "En el nombre del Cliente;En el nombre Comercial;Si es igual al NIF;Si es "
                    "igual a la cuenta;En el principio o final de la cuenta;En otros datos (si "
                    "mas de 5 caracteres)"
                  : "Si coincide con parte del nombre del proveedor, o su nombre comercial.;O en "
                    "el comienzo o final de la cuenta.;O con el NIF;O en otros datos (si mas de "
                    "5 caracteres)"));
    list.MINLINEAS = kMinimumLines;
    window_->setCaption(core::TRADUCE_(
        customers ? (maintenance ? "Edición de Clientes" : "Elija un Cliente")
                  : (maintenance ? "Edición de Proveedores" : "Elija un Proveedor")));
    list.SETUP(maintenance, customers ? MENUCLIENTES(true) : MENUPROVEEDORES(true),
               customers ? "Clientes" : "Proveedores", editing, true);
    window_->buildToolbar();
    // The extra columns have to join ACOLSFR before the conversion, or the grid would not show
    // them. The mark column is added to the converted definitions alone, so ACOLSFR does not
    // contain it.
    list.ACOLSFR = list.FR_();
    FRCLIPROVEXTRA_(table, list.ACOLSFR);
    auto definitions =
        std::make_shared<ui::GridDefinitions>(printing::gridDefinitions(list.ACOLSFR));
    accounting::MARCA_ADLV(*definitions, table);
    // The leading letter keeps the maintenance and chooser variants of one table under different
    // names.
    list.SETUPVIDEO((maintenance ? "F" : "G") + runtime::str(table, 2), definitions,
                    maintenance ? 6 : 3, false);
    // The letter row comes after SETUPVIDEO because it enlarges the strip reserved above the grid.
    if (settings::programSettings().BUSQRAPCLPR) list.PONLETRAS();
    list.RETURNELIGESNE = true;
    list.CONFFILTRO(table);
}

PartyList::~PartyList() = default;

namespace {

void open(QWidget* owner, std::string_view kind, bool editing, bool maintenance, int record) {
    const PartyListFactory& factory =
        kind == "C" ? partyListFactories().customers : partyListFactories().suppliers;
    if (!factory) {
        core::NODISPONIBLE(core::TRADUCE_(kind == "C" ? "Clientes" : "Proveedores"));
        return;
    }
    // Clearing first keeps a record chosen in an earlier list from being taken for this one when
    // the user cancels.
    core::GR_LIMPIA();
    // The list is a local object, so its window and logic are destroyed as soon as SHOW returns;
    // only what was left in the globals reaches the caller.
    PartyList list(owner, kind, editing, maintenance, record);
    list.SHOW();
}

}  // namespace

void EDICIONCLIENTES(QWidget* owner, bool editing, bool maintenance, int record) {
    open(owner, "C", editing, maintenance, record);
}

void EDICIONPROVEEDORES(QWidget* owner, bool editing, bool maintenance, int record) {
    open(owner, "P", editing, maintenance, record);
}

}  // namespace vyr::parties
