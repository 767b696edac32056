/*
 * Joins the grid of the multiple entry to the rows kept in an EntradaMultiple. Typed values arrive
 * through GRIDPONVALOR, and cells with their own editor go through GRIDOPERACION, which opens a
 * dialog and gives back the cell's value. The rows object stores the value and may answer with the
 * next cell to visit, which is then handed to the grid. Toolbar commands arrive in OTROS, where
 * accepting means check, write permission and save, in that order. LEEMULTIPLEEXTRA builds the
 * objects, shows the window and keeps them alive until it closes.
 */
#include "accounting/windows/multiple_entry_window.h"

#include <cmath>

#include "accounting/account_code.h"
#include "accounting/concrete_template.h"
#include "accounting/windows/account_choosers.h"
#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/vexapuntes.h"
#include "common/bulk_write_guard.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fextras.h"
#include "data/field_formats.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/vjlee.h"

namespace vyr::accounting {

namespace {

using runtime::Symbol;
using runtime::Value;
namespace f = multiple_fields;

constexpr int kLineasMinimas = 25;

// These names tie a column to its editor: columns() stores them in the cell definitions and
// GRIDOPERACION compares against them, so a new one needs both places.
const Symbol kEditaTipo{"EDITATIPO"};
const Symbol kEditaNumero{"EDITANUMERO"};
const Symbol kGridNotas{"GRIDNOTAS"};
const Symbol kGridVtos{"GRIDVTOS"};

// For cells edited as text in place: the field spec goes with the column, and the finished value
// comes back through GRIDPONVALOR.
ui::GridDefinition typed(const Symbol& field, int kind, int width, const char* header,
                         int alignment, std::shared_ptr<const dbf::FIELDSPEC> spec) {
    ui::GridDefinition d = ui::gridEditColumn(field, kind, width, core::TRADUCE_(header), alignment,
                                              ui::GridEdit::Text);
    d.DLV_EDICION_VARIOS.fieldSpec = std::move(spec);
    return d;
}

// For cells whose editing this window does itself: the operation name is what GRIDOPERACION
// receives when the cell is edited.
ui::GridDefinition owned(const Symbol& field, int kind, int width, const char* header,
                         int alignment, const Symbol& operation) {
    ui::GridDefinition d = ui::gridEditColumn(field, kind, width, core::TRADUCE_(header), alignment,
                                              ui::GridEdit::Owner);
    d.DLV_EDICION_VARIOS.operation = operation;
    return d;
}

}  // namespace

VMULTIPLEEXTRA::VMULTIPLEEXTRA(ui::ListSource& source, EntradaMultiple& rows)
    : ui::ListWindowCore(source), rows_(rows) {}

std::shared_ptr<ui::GridDefinitions> VMULTIPLEEXTRA::columns() {
    using ui::GridAlign::Centre;
    using ui::GridAlign::Right;
    // Read at each call, so the column follows the current account length: with 8 digits it is 9
    // wide.
    const int digits = core::NDIGITOSCUENTA;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        owned(f::TIPO, ui::GridKind::Text, 3, "T", Centre, kEditaTipo),
        typed(f::FECHA, ui::GridKind::DateNoEmpty, 11, "Fecha", Centre,
              std::make_shared<data::D8>()),
        owned(f::NUMERO, ui::GridKind::Calculated, 11, "Referencia", Right, kEditaNumero),
        typed(f::CUENTA, ui::GridKind::Text, digits + 1, "Cuenta", 0,
              std::make_shared<data::FSCUENTAX>()),
        typed(f::CONCEPTO, ui::GridKind::Text, 45, "Concepto", 0, std::make_shared<data::C64M>()),
        typed(f::DEBE, ui::GridKind::Amount, 12, "Debe", Right,
              std::make_shared<data::FEIMPORTES>()),
        typed(f::HABER, ui::GridKind::Amount, 12, "Haber", Right,
              std::make_shared<data::FEIMPORTES>()),
        owned(f::NOTAS, ui::GridKind::Calculated, 8, "Notas", 0, kGridNotas),
        owned(f::VTOS, ui::GridKind::Calculated, 11, "Vtos.", 0, kGridVtos),
    });
}

// Keeps the hooks the base class declares and adds the one that belongs to GRIDSIEDITAMOS;
// replacing the base's set instead would drop its own.
unsigned VMULTIPLEEXTRA::declaredGridHooks() const {
    return ui::ListWindowCore::declaredGridHooks() | SiEditamos;
}

void VMULTIPLEEXTRA::redraw() {
    if (grid()) grid()->REFRESH(2);
}

// Direction 3 is what this window treats as moving forward after an edit; OTROS sets it by hand to
// get the same effect. Without a grid the answer is false.
bool VMULTIPLEEXTRA::advancing() const { return grid() && grid()->DIREDICION() == 3; }

// Does nothing when the rows name no destination, which leaves the grid's own direction in force.
void VMULTIPLEEXTRA::steer(const std::optional<EntradaMultiple::Destino>& next) {
    if (next && grid()) grid()->DIREDICIONSALTAA(next->column, next->nextRow);
}

// Header rows (kind "A") get a background either way, grey when correct and orange when not. Line
// rows get a paler orange only when incorrect, and otherwise keep the grid's normal colour.
void VMULTIPLEEXTRA::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool) {
    ui::JTABLA& t = rows_.table();
    const bool correct = t.SYMFIELDGET(f::CORRECTO).asLogical();
    if (t.SYMFIELDGET(f::TIPO).asString() == "A") {
        grid.TMPCOLORFONDO(correct ? ui::gridRgb(212, 212, 212) : ui::gridRgb(255, 198, 170));
    } else if (!correct) {
        grid.TMPCOLORFONDO(ui::gridRgb(255, 241, 234));
    }
}

Value VMULTIPLEEXTRA::COLUMNA(Symbol field) { return rows_.COLUMNA(field); }

bool VMULTIPLEEXTRA::GRIDSIEDITAMOS(Symbol, std::uint32_t record, Symbol field) {
    return rows_.SIEDITAMOS(long(record), field);
}

std::string VMULTIPLEEXTRA::EDITATIPO(int key) {
    if (key == 'A' || key == 'a') return "A";
    if (key == 'P' || key == 'p') return "P";
    return " ";
}

// "P" is a command and not a stored kind: it inserts a template and leaves the row's kind alone.
// The other kinds are stored, then the cursor goes to the cell to fill next, the date for a header
// and the account for a line.
void VMULTIPLEEXTRA::PONTIPO(const std::string& kind) {
    if (kind == "P") {
        INSERTAPLANTILLA();
        return;
    }
    rows_.PONTIPO(kind);
    redraw();
    if (grid()) grid()->VETEALCAMPO(kind == "A" ? f::FECHA : f::CUENTA);
}

// The kind and the account take their own paths because they open dialogs or look things up; the
// remaining fields go straight to the rows object. The result is true even when an account is
// refused, since the refusal has already been dealt with here.
bool VMULTIPLEEXTRA::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    rows_.table().GOTO(long(record));
    if (field == f::TIPO) {
        PONTIPO(value.isString() ? value.asString() : std::string(" "));
        rows_.DBMIRAREGISTROS();
        return true;
    }
    if (field == f::CUENTA) {
        if (GRIDPONVALORCUENTA(std::string(runtime::alltrim(value.asString()))))
            rows_.DBMIRAREGISTROS();
        redraw();
        return true;
    }
    // The direction is passed in because the rows object, which knows nothing of the grid, works
    // out the next cell from it.
    const bool advance = advancing();
    const std::optional<EntradaMultiple::Destino> next =
        rows_.PONVALOR(long(record), field, value, advance);
    // The reference moves the active cell directly, while the other columns only set where the
    // running edit will jump to.
    if (field == f::NUMERO) {
        if (next && grid()) grid()->VETEALCAMPO(next->column);
    } else {
        steer(next);
    }
    redraw();
    return true;
}

// Accepts a partial or a full account code. With 8 digits, a text that expands to "43" opens the
// chooser starting from it, while "43000001" must exist as it stands. Empty text changes nothing.
// True means the account was put in the current row, so the caller must have placed the table on
// that row first.
bool VMULTIPLEEXTRA::GRIDPONVALORCUENTA(const std::string& text) {
    const std::string code = CUENTAEXPANDEPUNTOS(text);
    std::string chosen, name;
    if (code.size() < std::size_t(core::NDIGITOSCUENTA)) {
        if (code.empty()) return false;
        const Value account = ELIGECUENTA(surface().widget(), code, 0);
        if (account.isNil() || !account.isArray()) {
            // Nothing was chosen: the direction goes to 0, so the edit does not move on and the
            // row keeps its account.
            if (grid()) grid()->DIREDICION(0);
            return false;
        }
        // In an account record, element 1 is the code, cut here to the account length, and element
        // 2 is the name, stored without its trailing blanks.
        chosen =
            std::string(runtime::left((*account.asArray())[1].asString(), core::NDIGITOSCUENTA));
        name = std::string(runtime::rtrim((*account.asArray())[2].asString()));
    } else {
        const runtime::Array account = LEECUENTA(code);
        // A zero in element 0 means that no such account was found.
        if (account[0].asNumber() == 0) {
            core::MUESTRAERROR(core::TRADUCE_("Esta cuenta no existe"));
            if (grid()) grid()->DIREDICION(0);
            return false;
        }
        chosen = code;
        name = std::string(runtime::rtrim(account[2].asString()));
    }
    // The code and the name go in together, and the direction decides which cell is visited next.
    steer(rows_.PONCUENTA(chosen, name, advancing()));
    return true;
}

// Works on the row the table stands on and returns the value for the edited cell. An empty value,
// also given for an unknown operation, means there is nothing to put in it.
Value VMULTIPLEEXTRA::GRIDOPERACION(Symbol operation, Symbol, int key) {
    const long row = long(rows_.table().RECNO());
    if (operation == kEditaTipo) return Value(EDITATIPO(key));
    if (operation == kEditaNumero) {
        rows_.table().GOTO(row);
        return Value(EDITANUMERO());
    }
    if (operation == kGridNotas) return GRIDNOTAS();
    if (operation == kGridVtos) return Value(GRIDEDITA());
    return {};
}

// The row number is taken before the memo opens, so the text goes to that row wherever the table
// stands afterwards. Cancelling gives an empty value; a text the user has emptied is still passed
// on to ponNota.
Value VMULTIPLEEXTRA::GRIDNOTAS() {
    ui::JTABLA& t = rows_.table();
    const long row = t.RECNO();
    const std::string current = rows_.COLUMNA(f::NOTAS).asString();
    const std::optional<std::string> text =
        ui::LEEMEMO(surface().widget(), core::TRADUCE_("Observaciones"), current);
    if (!text) return {};
    return Value(rows_.ponNota(row, *text));
}

// Edits the whole line of the current row in a dialog. Returns the index ponLinea gives it, which
// is the value of the due dates cell, or 0 when the dialog was cancelled. GRIDOPERACION returns
// that index to the grid, while GRIDBOTONDERECHO writes it into the row itself.
int VMULTIPLEEXTRA::GRIDEDITA() {
    const long row = rows_.table().RECNO();
    // The window is disabled while the dialog runs and enabled again before the result is looked
    // at, so cancelling cannot leave it disabled.
    surface().enableWindow(false);
    VEXAPUNTES dialog(surface().widget());
    // The line's due dates count from the date of the movement it is in.
    dialog.setDocumentDate(rows_.MIRAFECHANUMERO().fecha);
    dialog.setWindowTitle(platform::toQString(core::TRADUCE_("Edición de un Apunte")));
    dialog.ARRAY2VARIABLES_(rows_.lineaDeFila(row));
    dialog.SETUP(118, std::nullopt, std::nullopt, "ExtrasEditaApuntes");
    dialog.SHOW();
    surface().enableWindow(true);
    core::GR_LIMPIA();
    const std::optional<LineaExtra>& edited = dialog.result();
    if (!edited) return 0;
    const int index = rows_.ponLinea(row, *edited);
    redraw();
    return index;
}

// Gives the current row a reference or changes the one it has. A blank series means there is none
// yet, so a new one is asked of the numbering; otherwise the row's series, number and alternative
// number are loaded into it by hand.
bool VMULTIPLEEXTRA::EDITANUMERO() {
    ui::JTABLA& t = rows_.table();
    const long row = t.RECNO();
    data::FEXTRAS& extras =
        data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kCnumero);
    const runtime::Date fecha = t.SYMFIELDGET(f::FECHA).asDate();
    const std::string serie(runtime::rtrim(t.SYMFIELDGET(f::TIPONUM).asString()));
    CLNUMERACION numbering;
    numbering.INIT(surface().widget(), data::kExtras, &extras, data::orders::extras::kCnumero);
    // The rows keep the last numbers for this entry, and the numbering has to know them before it
    // proposes a new one.
    numbering.PONULTIMOS(rows_.ultimos);
    const bool nuevo = serie.empty();
    if (nuevo) {
        numbering.NUEVO("", fecha);
    } else {
        // The row's own reference: nothing of it is stored in a table yet.
        numbering.NCNUMERO = std::uint32_t(t.SYMFIELDGET(f::CNUMERO).asNumber());
        numbering.CTIPONUM = serie;
        numbering.CNUMALT = std::string(runtime::rtrim(t.SYMFIELDGET(f::CNUMALT).asString()));
    }
    // On the first row a new reference is stored before the dialog opens, so it stays even if the
    // user backs out. On later rows nothing is stored unless BOTON returns true.
    if (row == 1 && nuevo)
        rows_.ponReferencia(row, {numbering.CTIPONUM, numbering.NCNUMERO, numbering.CNUMALT},
                            false);
    if (numbering.BOTON(fecha, fecha)) {
        rows_.ponReferencia(row, {numbering.CTIPONUM, numbering.NCNUMERO, numbering.CNUMALT},
                            nuevo);
    }
    // Both the table position and the display are restored here, because the steps above may have
    // moved or changed them.
    t.GOTO(row);
    redraw();
    return true;
}

// Opens the line editor only on a line row, one with a blank kind, that already has an account;
// header rows and empty lines are ignored.
void VMULTIPLEEXTRA::GRIDBOTONDERECHO(Symbol) {
    ui::JTABLA& t = rows_.table();
    const long row = t.RECNO();
    if (!runtime::rtrim(t.SYMFIELDGET(f::TIPO).asString()).empty()) return;
    if (runtime::rtrim(t.SYMFIELDGET(f::CUENTA).asString()).empty()) return;
    if (const int index = GRIDEDITA(); index > 0) {
        // SYMFIELDPUT writes to whatever row the table stands on, so the row noted at the start is
        // selected again first.
        t.GOTO(row);
        t.SYMFIELDPUT(f::VTOS, Value(index));
        redraw();
    }
}

// The date and number are fetched before the dialog, which starts from that date, and the same
// pair is passed on with the block. Cancelling, or a template that yields no lines, leaves the
// rows as they are. The lines are moved out, so concrete.APUNTES must not be read afterwards.
void VMULTIPLEEXTRA::INSERTAPLANTILLA() {
    const EntradaMultiple::FechaNumero next = rows_.MIRAFECHANUMERO();
    PLCONCRETA concrete(surface().widget(), next.fecha);
    if (!concrete.LEE() || concrete.APUNTES.empty()) return;
    rows_.insertaBloque(concrete.FECHA, next, concrete.TITULO, std::move(concrete.APUNTES));
    redraw();
}

// On a failure the cursor is put on the offending cell before the message appears, so the user
// sees which value it refers to. Only the failure COMPROBAR reports is shown; the next one needs
// another check.
bool VMULTIPLEEXTRA::COMPROBAR() {
    const EntradaMultiple::Comprobacion result = rows_.COMPROBAR();
    if (result.correcto()) return true;
    rows_.table().GOTO(result.fila);
    redraw();
    if (grid()) grid()->VETEALCAMPO(result.columna);
    core::MUESTRAERROR(result.mensaje);
    return false;
}

// Only a negative result counts as a refusal; zero is taken as saved.
bool VMULTIPLEEXTRA::GRABAR() {
    if (rows_.GRABAR() < 0) return false;
    grabada_ = true;
    return true;
}

bool VMULTIPLEEXTRA::preguntaCancelar() {
    if (core::PREGUNTA(core::TRADUCE_("¿ Cancelamos la edición de nuevos extras ?")))
        terminada_ = true;
    return terminada_;
}

// The buttons numbered 5400 to 5506 arrive here as 400 to 506. Returning "TERMINAR" ends the
// window, and an empty value keeps it open. Commands that leave the switch with break share the
// refresh at the end.
Value VMULTIPLEEXTRA::OTROS(int command) {
    ui::JTABLA& t = rows_.table();
    switch (command) {
        case 400: {
            // Checking comes first, so the write lock is not asked for while there are still
            // errors to correct. The guard lives until the end of this block and therefore covers
            // the whole save.
            if (!COMPROBAR()) return {};
            common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
            if (!guard.admitted()) return {};
            // A refused save keeps the window open with its rows.
            if (!GRABAR()) return {};
            terminada_ = true;
            return Value("TERMINAR");
        }
        case 401:
            if (!preguntaCancelar()) return {};
            return Value("TERMINAR");
        case 500:
            if (t.SYMFIELDGET(f::TIPO).asString() != "A") {
                const long row = t.RECNO();
                EDICIONCUENTAS(surface().widget(), false, false,
                               std::string(runtime::alltrim(t.SYMFIELDGET(f::CUENTA).asString())));
                if (core::GR_CONDATOS()) {
                    const std::string code = (*core::GR_DATOS.asArray())[1].asString();
                    t.GOTO(row);
                    // Forces the forward direction, as if the account had been typed, because no
                    // cell edit is running when the button is pressed.
                    if (grid()) grid()->DIREDICION(3);
                    GRIDPONVALORCUENTA(std::string(runtime::alltrim(code)));
                    t.GOTO(row);
                    redraw();
                    // Goes to the side that already holds an amount: with 50 in Haber it goes
                    // there, and with both sides at zero it goes to Debe.
                    if (grid())
                        grid()->VETEALCAMPO(t.SYMFIELDGET(f::HABER).asNumber() > 0 ? f::HABER
                                                                                   : f::DEBE);
                }
                core::GR_LIMPIA();
            }
            break;
        case 501:
            rows_.borra();
            break;
        case 502:
            rows_.inserta();
            break;
        case 503:
            INSERTAPLANTILLA();
            break;
        case 504:
            rows_.sube();
            break;
        case 505:
            rows_.baja();
            break;
        case 506:
            if (COMPROBAR()) core::MENSAJE(core::TRADUCE_("Todo correcto"));
            break;
        default:
            return {};
    }
    rows_.DBMIRAREGISTROS();
    redraw();
    return {};
}

bool VMULTIPLEEXTRA::BUSCA(const std::string& text) {
    const std::optional<Symbol> found = rows_.BUSCA(text);
    if (!found) return false;
    redraw();
    if (grid()) grid()->VETEALCAMPO(*found);
    return true;
}

// Sent as the cancel button's command, so Escape goes through the same question.
void VMULTIPLEEXTRA::GRIDESCAPE() { COMANDO(5401); }

void VMULTIPLEEXTRA::LAPRIMERAVEZ() { surface().focusGrid(); }

// The declaration order matters: the source uses the rows' table, the logic refers to both, and
// the window to the logic. They are destroyed in reverse, so none outlives what it refers to.
void LEEMULTIPLEEXTRA(QWidget* owner) {
    EntradaMultiple rows;
    ui::MemoryListSource source(rows.table());
    VMULTIPLEEXTRA logic(source, rows);
    ui::JDLV window(owner, logic);
    using core::TRADUCE_;
    logic.SETUPA(
        false, std::nullopt, {}, false, false,
        {{9, 5400, TRADUCE_("Aceptar"), TRADUCE_("Grabamos los datos"), true},
         {10, 5401, TRADUCE_("Cancelar"), {}, true},
         {11, 5500, TRADUCE_("Cuenta"), TRADUCE_("Busca una cuenta"), true},
         {8, 5501, TRADUCE_("Borrar"), TRADUCE_("Borra el apunte actual"), true},
         {43, 5502, TRADUCE_("Insertar"), TRADUCE_("Inserta un apunte en blanco"), true},
         {19, 5503, TRADUCE_("Plantilla"), TRADUCE_("Inserta los datos de una plantilla"), true},
         {48, 5504, TRADUCE_("Subir"), TRADUCE_("Sube el apunte actual una posición"), false},
         {49, 5505, TRADUCE_("Bajar"), TRADUCE_("Baja el apunte actual una posición"), true},
         {40, 5506, TRADUCE_("Comprobar"),
          TRADUCE_("Comprueba si los registros son correctos o incorrectos"), true}},
        false);
    window.buildToolbar();
    window.setCaption(TRADUCE_("Entrada múltiple de nuevos movimientos extras"));
    logic.MINLINEAS = kLineasMinimas;
    logic.SETUPVIDEO("122", VMULTIPLEEXTRA::columns(), 9, false);
    if (logic.grid()) {
        logic.grid()->SILINEACOMPLETA(false);
        logic.grid()->SIPREGUNTACOLOR(true);
        logic.grid()->SIEDITABLE(true);
    }
    // The starting rows are created once the grid is set up, so the grid has to be refreshed to
    // show them.
    rows.INICIO();
    logic.grid()->REFRESH(2);
    window.SHOW();
}

}  // namespace vyr::accounting
