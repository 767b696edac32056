/*
 * Lets the user edit, sort, import and print a list of account groups, and saves it on acceptance.
 * EDITARAPCUENTAS builds an AccountGroupRows from the groups, and VAPCUENTAS applies the toolbar
 * commands and cell edits to those rows while the window is open. The caller's groups are replaced
 * and saved only if the window closes with a result. Printing reads the same rows through
 * callbacks that move and read the table's cursor.
 */
#include "accounting/windows/account_groups_window.h"

#include <algorithm>

#include "accounting/clpgc.h"
#include "accounting/company_choice.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "printing/clcolreport.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"

namespace vyr::accounting {

namespace {

using runtime::Symbol;
using runtime::Value;

constexpr int kReportNumber = 220;
constexpr int kMinimumLines = 24;

ui::GridDefinition editable(const Symbol& field, int width, const std::string& header,
                            std::shared_ptr<const dbf::FIELDSPEC> spec) {
    ui::GridDefinition d;
    d.DLV_SIMBOLO = field;
    d.DLV_TIPO = ui::GridKind::Text;
    d.DLV_LONGITUD = width;
    d.DLV_CABECERA = header;
    d.DLV_EDICION = ui::GridEdit::Text;
    d.DLV_EDICION_VARIOS.fieldSpec = std::move(spec);
    d.elements = 7;
    return d;
}

}  // namespace

VAPCUENTAS::VAPCUENTAS(ui::ListSource& source, AccountGroupRows& rows)
    : ui::ListWindowCore(source), rows_(rows) {}

std::shared_ptr<ui::GridDefinitions> VAPCUENTAS::columns() {
    return std::make_shared<ui::GridDefinitions>(
        ui::GridDefinitions{editable(AccountGroupRows::kCuenta, core::NDIGITOSCUENTA + 5,
                                     core::TRADUCE_("Grupo"), std::make_shared<data::FSCUENTA>()),
                            editable(AccountGroupRows::kTexto, 64, core::TRADUCE_("Descripción"),
                                     std::make_shared<data::C128>())});
}

// SCLAVE is the key the report hands back to IMPFUNCION, so it must name a field of the rows
// table.
std::vector<printing::CLCOLREPORT> VAPCUENTAS::FR_APCUENTAS() {
    const int digits = core::NDIGITOSCUENTA;
    printing::CLCOLREPORT code;
    // The rows live in memory, not in a table: the report asks the window
    // for every value.
    code.SICAMPO = false;
    code.CDESCRIPCION = core::TRADUCE_("CUENTA");
    code.CCABECERA = core::TRADUCE_("Cuenta");
    code.SCLAVE = AccountGroupRows::kCuenta;
    // The width never falls below 7: 5 digits give 7, while 9 digits give 9.
    code.NANCHODBF = std::max(7, digits);
    code.DANCHO = printing::digitColumnWidth(digits);
    code.SIPORDEFECTO = true;
    code.NALINEACION = 2;
    // Copying the first column carries over SICAMPO, SIPORDEFECTO and NALINEACION, so whatever
    // both columns share must be set above this line.
    printing::CLCOLREPORT text = code;
    text.CDESCRIPCION = core::TRADUCE_("DESCRIPCION");
    text.CCABECERA = core::TRADUCE_("Descripción");
    text.SCLAVE = AccountGroupRows::kTexto;
    text.NANCHODBF = 64;
    text.DANCHO = 87.5;
    return {code, text};
}

bool VAPCUENTAS::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    return rows_.GRIDPONVALOR(record, field, value);
}

// The items follow the toolbar buttons defined in EDITARAPCUENTAS: 5001 is item 1 and 5004 is item
// 4. Reordering the buttons means reordering these cases; other items do nothing.
Value VAPCUENTAS::OTROS(int item) {
    switch (item) {
        case 1:
            BORRAR();
            break;
        case 2:
            IMPRIMIR();
            break;
        case 3:
            ORDENAR();
            break;
        case 4:
            IMPORTAR();
            break;
        default:
            break;
    }
    return {};
}

// The grid pointer can be null, so the rows may change without anything to redraw.
void VAPCUENTAS::repaint() {
    if (grid()) grid()->REFRESH(2);
}

void VAPCUENTAS::BORRAR() {
    rows_.BORRAR();
    repaint();
}

void VAPCUENTAS::ORDENAR() {
    rows_.ORDENAR();
    repaint();
}

void VAPCUENTAS::IMPORTAR() {
    const std::optional<EmpresaElegida> chosen = ELIGEEMPRESA(surface().widget(), true);
    if (!chosen) return;
    std::vector<AccountGroup> groups;
    // The folder is compared in upper case and the word may stand anywhere in it, so
    // "datos/Modelos" selects the groups of the plan. Any other folder has its own groups read by
    // LEER.
    if (runtime::upper(chosen->carpeta).find("MODELOS") != std::string::npos) {
        // A company that follows no plan has no model groups: the rows stay
        // as the user left them, unsorted and with their blank rows.
        if (runtime::upper(settings::companySettings().PGC) == kSinPlan) return;
        groups = CLAPCUENTAS::planGroups();
    } else {
        groups = CLAPCUENTAS::LEER(chosen->carpeta);
    }
    rows_.IMPORTAR(groups);
    repaint();
}

// The report walks the rows with the table's own cursor, so the current row is noted first and
// restored afterwards; otherwise the user would return to a different row.
void VAPCUENTAS::IMPRIMIR() {
    const long row = rows_.table().RECNO();
    printing::JFORMREPORT(surface().widget(), nullptr, *this, settings::companySettings().IDNOMBRE,
                          core::TRADUCE_("Grupos de cuentas"), kReportNumber, FR_APCUENTAS());
    rows_.table().GOTO(row);
}

Value VAPCUENTAS::IMPNUEVOREGISTRO(bool first) { return Value(rows_.IMPNUEVOREGISTRO(first)); }

// Answers for the row the report has reached, so it relies on IMPNUEVOREGISTRO having moved the
// cursor. Trailing padding is cut before printing.
Value VAPCUENTAS::IMPFUNCION(Symbol key) {
    return Value(std::string(runtime::rtrim(rows_.table().SYMFIELDGET(key).asString())));
}

// Answers false both when the user cancels and when GRABAR fails. The objects are declared in
// order of dependence: the source uses the rows, the logic uses both, and the window uses the
// logic, so they are destroyed in the reverse order.
bool EDITARAPCUENTAS(QWidget* owner, CLAPCUENTAS& groups) {
    AccountGroupRows rows(groups.ALISTA);
    ui::MemoryListSource source(rows.table());
    VAPCUENTAS logic(source, rows);
    ui::JDLV window(owner, logic);
    logic.MINLINEAS = kMinimumLines;
    window.setCaption(core::TRADUCE_("Apartados de cuentas"));
    using core::TRADUCE_;
    logic.SETUPALT({}, true,
                   {{0, 5001, TRADUCE_("Borrar"), TRADUCE_("Borrar"), false},
                    {0, 5002, TRADUCE_("Imprimir"), TRADUCE_("Imprimir"), false},
                    {0, 5003, TRADUCE_("Ordenar"), TRADUCE_("Ordenar"), false},
                    {0, 5004, TRADUCE_("Importar"), TRADUCE_("Importar"), false}});
    // The toolbar is built after SETUPALT, which supplies the extra buttons.
    window.buildToolbar();
    logic.SETUPVIDEO("ApCuentas", VAPCUENTAS::columns(), 2, false);
    if (logic.grid()) logic.grid()->SIEDITABLE(true);
    logic.SETUP2(groups);
    // Whether the window was accepted is judged by the shared result array, so a result left by an
    // earlier dialog must be cleared before showing it.
    core::GR_LIMPIA();
    window.SHOW();
    if (!core::GR_CONDATOS()) return false;
    core::GR_LIMPIA();
    // Up to here `groups` is unchanged, which is what a cancel relies on; from here it holds the
    // edited rows, whatever GRABAR answers.
    groups.ALISTA = rows.groups();
    return groups.GRABAR();
}

}  // namespace vyr::accounting
