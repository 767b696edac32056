/*
 * Lists the payment terms, either to maintain them or to choose one, over a table the base class
 * shares with the window. Searching, saving and deleting are passed to the payment-term routines,
 * and the cell and print hooks read the record the table stands on. The customer and supplier
 * defaults are stored as flags, shown as words by COLUMNA and printed as an "X" by IMPFUNCION.
 */
#include "treasury/windows/vtipovtos.h"

#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ftipovtos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "treasury/payment_terms.h"
#include "treasury/windows/vetipovtos.h"
#include "ui/grid_core.h"

namespace vyr::treasury {

namespace {

using runtime::Symbol;
using runtime::Value;

// The report number that keys the term list's saved print formats.
constexpr int kPaymentTermsReport = 205;

// Just a capital "S", once the blanks around it are cut, counts as marked; an empty flag does not.
bool marked(const std::string& flag) { return runtime::alltrim(flag) == "S"; }

}  // namespace

VTIPOVTOS::VTIPOVTOS(ui::ListSource& source, data::FTIPOVTOS& terms)
    : PrintedTableList(source, terms, data::kTiposVencimiento), terms_(terms) {}

// COLUMNA answers the two calculated columns under these keys. The print columns of FR_ have keys
// of their own: suppliers are "PROVEEDORES" on screen but "PROVEED" on paper, where IMPFUNCION
// looks for it.
std::shared_ptr<ui::GridDefinitions> VTIPOVTOS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("TEXTO", K::Text, 44, TRADUCE_("Tipo de Vencimientos"), 2),
        ui::gridColumn("CLIENTES", K::Calculated, 16, TRADUCE_("Clientes"), 1),
        ui::gridColumn("PROVEEDORES", K::Calculated, 16, TRADUCE_("Proveedores"), 1),
        ui::gridColumn("ESTADO", K::Text, 20, TRADUCE_("Vencimiento asociado"), 2)});
}

std::vector<printing::CLCOLREPORT> VTIPOVTOS::FR_() {
    return {
        translatedColumn("TEXTO", "NOMBRE", "Nombre", "C", true, 30, 52.5, 2),
        translatedColumn("CLIENTES", "POR DEFECTO EN CLIENTES", "PD Clientes", "C", false, 3, 24.0,
                         3),
        translatedColumn("PROVEED", "POR DEFECTO EN PROVEEDORES", "PD Proveedores", "C", false, 3,
                         24.0, 3),
        translatedColumn("ESTADO", "VENCIMIENTO ASOCIADO", "Vencimiento", "C", true, 30, 52.5, 2)};
}

bool VTIPOVTOS::BUSCA(const std::string& text) { return findPaymentTerm(terms_, text); }

// A saved record number goes back as a number; 0 becomes an empty value.
Value VTIPOVTOS::EDITA(std::uint32_t record) {
    const std::uint32_t saved = editPaymentTerm(surface().widget(), record);
    return saved ? Value(double(saved)) : Value();
}

Value VTIPOVTOS::BORRA() {
    if (terms_.EOF_() || !core::PREGUNTA(core::TRADUCE_("¿ Borramos este tipo ?")))
        return Value(false);
    if (!deletePaymentTerm(terms_.RECNO())) return Value(false);
    // The table still stands on the deleted record, so it steps to the next one, or wraps to the
    // first when the deleted term was the last.
    terms_.SKIP(1);
    if (terms_.EOF_()) terms_.GOTOP();
    if (grid()) grid()->REFRESH();
    return Value(true);
}

void VTIPOVTOS::IMPRIME() {
    printRows(core::TRADUCE_("Listado de tipos de vencimientos"), FR_(), kPaymentTermsReport);
}

Value VTIPOVTOS::IMPFUNCION(Symbol key) {
    if (key == Symbol("CLIENTES")) return Value(std::string(marked(terms_.CLIDEF()) ? "X" : ""));
    if (key == Symbol("PROVEED")) return Value(std::string(marked(terms_.PROVDEF()) ? "X" : ""));
    // The name and the associated due date are not worked out here and get an empty value.
    return {};
}

Value VTIPOVTOS::COLUMNA(Symbol key) {
    auto shown = [](bool on) {
        return Value(on ? core::TRADUCE_("Por defecto") : std::string(3, ' '));
    };
    if (key == Symbol("CLIENTES")) return shown(marked(terms_.CLIDEF()));
    if (key == Symbol("PROVEEDORES")) return shown(marked(terms_.PROVDEF()));
    return {};
}

// The table is put in number order by the base and on its first term before the list is set up.
// `manage` picks the title and is also passed to SETUP, while `editable` goes there on its own, so
// a chooser may allow editing too.
PaymentTermsList::PaymentTermsList(QWidget* owner, bool editable, bool manage)
    : TableListWindow(owner, data::companyTable<data::FTIPOVTOS>(data::kTiposVencimiento),
                      data::orders::tipos_vencimiento::kNumero) {
    using core::TRADUCE_;
    table_.GOTOP();
    logic().MINLINEASRECCOUNT();
    window().setCaption(manage ? TRADUCE_("Edición de tipos de vencimientos")
                               : TRADUCE_("Elija un tipo de vencimiento"));
    logic().SETUP(manage, std::nullopt, "TipoVtos", editable, true);
    window().buildToolbar();
    logic().SETUPVIDEO("25", VTIPOVTOS::columns(), 4, false);
}

void EDICIONTIPOVTOS(QWidget* owner, bool editable, bool manage) {
    PaymentTermsList list(owner, editable, manage);
    list.SHOW();
}

}  // namespace vyr::treasury
