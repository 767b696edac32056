/*
 * Feeds the operation type list to the grid, the printout and the edit actions, and puts it in a
 * window limited to one kind. COLUMNA and IMPFUNCION read the table's current record, so they
 * answer for whichever row the caller has positioned. The window's constructor settles scope,
 * caption, toolbar and layout, in that order, before anything is shown.
 */
#include "accounting/windows/voperaciones.h"

#include <algorithm>

#include "accounting/operation_type_maintenance.h"
#include "accounting/windows/veoperaciones.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/foperaciones.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "printing/clcolreport.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

using runtime::Symbol;
using runtime::Value;

// TIPOS DE <title>: the caption's words after the mode word.
std::string typesOf(const std::string& kind) {
    // Each word is translated on its own, and the title comes from the texts of the kind; the
    // window caption and the import title share this result.
    return core::TRADUCE_("TIPOS") + " " + core::TRADUCE_("DE") + " " +
           core::TRADUCE_(operationKindTexts(kind).listTitle);
}

}  // namespace

VOPERACIONES::VOPERACIONES(ui::ListSource& source, data::FOPERACIONES& types)
    : KindTypesList(source, types, data::kTiposOperacion), types_(types) {}

std::shared_ptr<ui::GridDefinitions> VOPERACIONES::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    // DEFECTO is a calculated column, so its text comes from COLUMNA under the same key. The
    // account column is four wider than the account digits: 8 digits give 12.
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("TEXTO", K::Text, 60, TRADUCE_("Descripción"), 2),
        ui::gridColumn("CUENTA", K::Text, core::NDIGITOSCUENTA + 4, TRADUCE_("Cuenta"), 1),
        ui::gridColumn("DEFECTO", K::Calculated, 12, TRADUCE_("Por defecto"), 1)});
}

std::vector<printing::CLCOLREPORT> VOPERACIONES::FR_() {
    const int digits = core::NDIGITOSCUENTA;
    // The width in characters has a floor of 7: accounts of 5 digits still get 7, accounts of 10
    // get 10. PORDEFECTO is answered by IMPFUNCION.
    return {translatedColumn("TEXTO", "DESCRIPCION", "Descripción", "C", true, 30, 52.5, 2),
            translatedColumn("CUENTA", "CUENTA", "Cuenta", "C", true, std::max(7, digits),
                             printing::digitColumnWidth(digits), 3),
            translatedColumn("PORDEFECTO", "POR DEFECTO", "PD", "C", false, 2, 6.0, 3)};
}

bool VOPERACIONES::BUSCA(const std::string& text) { return BUSCAOPERACION(types_, text); }

Value VOPERACIONES::EDITA(std::uint32_t record) {
    // A zero from the editor becomes an empty value, so callers can tell it from a record number.
    const std::uint32_t saved = editOperationType(surface().widget(), record, kind());
    return saved ? Value(double(saved)) : Value();
}

Value VOPERACIONES::BORRA() { return Value(BORRAOPERACION(types_, kind())); }

void VOPERACIONES::IMPRIME() { printRows(core::TRADUCE_("Listado de operaciones"), FR_()); }

Value VOPERACIONES::IMPFUNCION(Symbol key) {
    // The printout's key is PORDEFECTO where the grid's is DEFECTO; both read the same flag, and a
    // change to one key must not be carried to the other.
    if (key == Symbol("PORDEFECTO")) return Value(std::string(types_.PORDEFECTO() ? "X" : ""));
    return {};
}

Value VOPERACIONES::COLUMNA(Symbol key) {
    if (key == Symbol("DEFECTO"))
        return Value(types_.PORDEFECTO() ? core::TRADUCE_("SI") : std::string(" "));
    return {};
}

std::string VOPERACIONES::importTitle() const { return typesOf(kind()); }

OperationTypesList::OperationTypesList(QWidget* owner, const std::string& kind, bool maintenance)
    : TableListWindow(owner, data::companyTable<data::FOPERACIONES>(data::kTiposOperacion),
                      data::orders::tipos_operacion::kTexto) {
    using core::TRADUCE_;
    // The same one-character letter goes to the scope and to SETUP2, so both work on the same
    // kind.
    const std::string letter = runtime::padr(kind, 1);
    scopeTo(Value(letter));
    logic().MINLINEASRECCOUNT(3);
    window().setCaption(TRADUCE_(maintenance ? "EDICION" : "ELECCION") + " " + TRADUCE_("DE") +
                        " " + typesOf(kind));
    logic().SETUP(maintenance, runtime::Array{Value(TRADUCE_("Importar de otra empresa"))},
                  operationKindTexts(kind).help, true, true);
    window().buildToolbar();
    logic().SETUPVIDEO("10", VOPERACIONES::columns(), 3, false);
    logic().SETUP2(letter);
}

void EDICIONOPERACIONES(QWidget* owner, bool unused, const std::string& kind, bool maintenance) {
    (void)unused;
    // The list is a local object, so it is destroyed as soon as SHOW returns.
    OperationTypesList list(owner, kind, maintenance);
    list.SHOW();
}

}  // namespace vyr::accounting
