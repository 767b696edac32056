/*
 * Shows the templates of extra movements in a one-column list window and routes its commands to
 * the template services. EDICIONEXPLANTILLAS builds the list source, the logic object and the
 * window, sets them up in a fixed order and shows the window. Searching and deleting rely on the
 * position of the table itself, so a command acts on the record the table stands on. Commands that
 * may change what is listed from inside this class repaint the grid through refresh().
 */
#include "accounting/windows/extra_template_list_window.h"

#include "accounting/extra_templates.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/windows/extra_template_editors.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fexplantillas.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbserver.h"
#include "printing/jrepform.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"

namespace vyr::accounting {

namespace {

using runtime::Value;

constexpr int kInformeNumero = 206;
constexpr int kAnchoTexto = 124;
constexpr int kLineasMinimas = 15;
constexpr int kEditorNumero = 6;

data::FEXPLANTILLAS& templates() {
    return data::companyTable<data::FEXPLANTILLAS>(data::kPlantillasExtra,
                                                   data::orders::plantillas_extra::kTexto);
}

// The array's positions carry the meaning: width, type, alignment, key, header. The header is
// translated here, so callers pass the untranslated text.
Value reportColumn(int width, const char* type, const char* align, const char* key,
                   const char* header) {
    return Value::array(
        {Value(width), Value(type), Value(align), Value(key), Value(core::TRADUCE_(header))});
}

}  // namespace

VEXPLANTILLAS::VEXPLANTILLAS(ui::ListSource& source, QWidget* owner)
    : ui::ListWindowCore(source), owner_(owner) {}

std::shared_ptr<ui::GridDefinitions> VEXPLANTILLAS::columns() {
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("TEXTO", ui::GridKind::Text, 84, core::TRADUCE_("Plantilla"), 2)});
}

// Without a grid there is nothing to repaint and the call does nothing.
void VEXPLANTILLAS::refresh() {
    if (grid()) grid()->REFRESH(2);
}

// The search service moves the table; the grid is repainted only on a hit, to follow it to the new
// position.
bool VEXPLANTILLAS::BUSCA(const std::string& text) {
    if (!BUSCAPLANTILLAEXTRA(text)) return false;
    refresh();
    return true;
}

Value VEXPLANTILLAS::EDITA(std::uint32_t record) {
    EDITAPLANTILLAEXTRA(surface().widget(), record, kEditorNumero);
    return {};
}

// Returns false both when the table is on no record and when the user declines, so nothing is
// deleted before the confirmation.
Value VEXPLANTILLAS::BORRA() {
    data::FEXPLANTILLAS& table = templates();
    if (!table.ESTAENUNREGISTRO()) return false;
    if (!core::PREGUNTA(core::TRADUCE_("Borramos este registro"))) return false;
    return Value(BORRAPLANTILLAEXTRA(table.RECNO()));
}

// A result of 0 means there is no new template to show, and the grid is left as it is.
void VEXPLANTILLAS::COPIAPLANTILLA() {
    if (COPIAPLANTILLAEXTRA() != 0) refresh();
}

// The item numbers follow the order of the `others` array in EDICIONEXPLANTILLAS: 1 copies, 2
// imports. Reordering that array means changing the numbers here.
Value VEXPLANTILLAS::OTROS(int item) {
    if (item == 1) {
        COPIAPLANTILLA();
    } else if (item == 2) {
        // The outcome of the import is not consulted: the grid is repainted afterwards in either
        // case.
        IMPORTATIPOS(surface().widget(), core::TRADUCE_("Plantillas mov. Extras"),
                     data::kPlantillasExtra);
        refresh();
    }
    return {};
}

void VEXPLANTILLAS::IMPRIME() {
    const int digits = core::NDIGITOSCUENTA;
    const Value names = Value::array({reportColumn(30, "C", "I", "NOMBRE", "Nombre")});
    // The first column has neither key nor header and only indents the lines under their
    // template's name. The widths add up to 85 plus the account digits, 95 with 10-digit accounts,
    // to be weighed against kAnchoTexto when one is widened.
    const Value lines = Value::array({Value::array({Value(10), Value("C"), Value("I")}),
                                      reportColumn(digits, "C", "C", "CUENTA", "Cuenta"),
                                      reportColumn(30, "C", "I", "AYUDA", "Ayuda"),
                                      reportColumn(1, "C", "I", "DH", "DH"),
                                      reportColumn(14, "N", "D", "IMPORTE", "Importe"),
                                      reportColumn(30, "C", "I", "VTOS", "Vencimientos")});
    printing::printFormLines(surface().widget(),
                             core::TRADUCE_("Listado de plantillas de Movim. Extra"), kAnchoTexto,
                             LISTADOPLANTILLASEXTRA(), {names, lines}, kInformeNumero);
}

void EDICIONEXPLANTILLAS(QWidget* owner, bool edit, bool browse) {
    // Each of these three objects refers to the one before it, so the order of declaration
    // matters: they are destroyed backwards, the window first and the source last.
    ui::TableListSource source(templates());
    VEXPLANTILLAS logic(source, owner);
    ui::JDLV window(owner, logic);
    logic.AYUDABUSQUEDA(core::TRADUCE_("En el texto de la plantilla"));
    logic.MINLINEAS = kLineasMinimas;
    window.setCaption(
        core::TRADUCE_(browse ? "Edición de Plantillas para Mov. Extras" : "Elija una Plantilla"));
    const runtime::Array others{Value(core::TRADUCE_("Copiar plantilla actual")),
                                Value("%" + core::TRADUCE_("Importar de otra empresa"))};
    logic.SETUP(browse, others, "ExPlantillas", edit, true);
    window.buildToolbar();
    logic.SETUPVIDEO("6", VEXPLANTILLAS::columns(), 1, false);
    window.SHOW();
}

}  // namespace vyr::accounting
