/*
 * Lists the extra movements and runs the commands on them. Menu, toolbar and print commands arrive
 * as numbers in VEXTRA::OTROS, which calls the matching routine and refreshes the grid; cells are
 * computed in COLUMNA and changed through GRIDPONVALOR. The list and its commands share one table
 * object, extras_, so a routine that moves the record, order or scope affects what the window
 * shows. Editing passes through EXT1EDITA, which asks for a template for new extras and then calls
 * the installed opener. EDICIONEXTRAS puts table, list and window together.
 */
#include "accounting/windows/vextra.h"

#include "accounting/concrete_template.h"
#include "accounting/document_renumbering.h"
#include "accounting/extra_amounts.h"
#include "accounting/extra_csv_import.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/journal_print_services.h"
#include "accounting/record_information.h"
#include "accounting/record_marks.h"
#include "accounting/references.h"
#include "accounting/source_documents.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/marca_otros.h"
#include "accounting/windows/veextra.h"
#include "common/amount_texts.h"
#include "common/text_routines.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fextras.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbserver.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "printing/jrepform.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/vordenar.h"

namespace vyr::accounting {

namespace {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;

constexpr int kMinimumLines = 15;
// First command of the print menu. Commands from 5000 up reach OTROS less 5000, so the two print
// choices are 175 and 176 there.
constexpr int kPrintFirst = 5175;
constexpr int kMultipleEntry = 500;
constexpr int kRightMenuFirst = 1;

// The editor of one extra: loaded on the record, on a copy of it or on a
// new extra from the template, and shown modally with the print, formats
// and vouchers buttons; opened again on the extra as stored when the user
// chose to load what another user saved meanwhile.
std::uint32_t openEditor(QWidget* owner, std::uint32_t record, bool copy,
                         const PLCONCRETA* plantilla) {
    using core::TRADUCE_;
    // Each pass builds a fresh editor, so nothing typed in the former one survives a reload. The
    // loop ends as soon as the editor does not ask to be opened again.
    for (;;) {
        VEEXTRA editor(owner);
        // A copy is loaded from its source record alone; the template is used just in the other
        // branch.
        if (copy) {
            editor.DBF2VARCOPIA_(record);
        } else {
            editor.DBF2VARIABLES_(record, plantilla);
        }
        editor.setWindowTitle(
            platform::toQString(TRADUCE_(copy || record == 0 ? "Nuevo" : "Modificación de un") +
                                TRADUCE_(" movimiento extra")));
        editor.SETUP(data::kExtras, std::nullopt, std::nullopt, "ExtrasEdita");
        editor.NUEVATOOL(200, 12, TRADUCE_("&Imprimir"), TRADUCE_("Imprimir"));
        editor.NUEVATOOL(201, 118, TRADUCE_("&Formatos"), TRADUCE_("Formatos"));
        editor.NUEVATOOL(1500, 54, TRADUCE_("&Justificantes"), TRADUCE_("Justificantes"));
        editor.SHOW();
        if (!editor.reopenAsked())
            return editor.NUEVORECNO > 0 ? std::uint32_t(editor.NUEVORECNO) : 0u;
    }
}

// Keeps the opener in a function-local static, created with the default on first use. It is
// returned by reference so that installExtraEditorOpener can swap it in place.
ExtraEditorOpener& editorOpener() {
    static ExtraEditorOpener opener = openEditor;
    return opener;
}

// Wraps an array as one value inside another array. The menus use it for nested menus and the
// printouts for a set of columns.
Value submenu(Array items) { return Value(std::make_shared<Array>(std::move(items))); }

}  // namespace

// Holds the table by reference, so it must outlive the list, and `source` should read the same
// table: the cells are computed from its current record.
VEXTRA::VEXTRA(ui::ListSource& source, data::FEXTRAS& extras, bool editable)
    : printing::XDLV(source), extras_(extras), editable_(editable) {}

VEXTRA::~VEXTRA() = default;

// Eleven fixed columns come first, then the mark column and, depending on the program settings,
// the information and analytic activity columns. The names of calculated columns are the ones
// COLUMNA tests for, so a new one needs a branch there.
std::shared_ptr<ui::GridDefinitions> VEXTRA::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    auto d = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("FECHA", K::Date, 12, TRADUCE_("Fecha"), 1),
        ui::gridColumn("REFERENCIA", K::Calculated, 12, TRADUCE_("Referencia"), 1),
        ui::gridColumn("TEXTO", K::Text, 52, TRADUCE_("Descripción"), 2),
        ui::gridColumn("TIPO", K::Calculated, 12, TRADUCE_("Tipo"), 1),
        ui::gridColumn("PENDIENTE", K::Calculated, 15, TRADUCE_("Pendiente"), 3),
        ui::gridColumn("SUMA", K::Calculated, 15, TRADUCE_("Suma Debe"), 3),
        ui::gridColumn("PUNTEADO", K::Calculated, 5, TRADUCE_("Pdo."), 4),
        ui::gridColumn("NOTAS", K::Calculated, 30, TRADUCE_("Observaciones"), 2),
        ui::gridColumn("REFERENCIAS", K::Calculated, 15, TRADUCE_("Referencias"), 2),
        ui::gridColumn("VTO", K::Calculated, 12, TRADUCE_("Vencimiento"), 1),
        ui::gridColumn("VTOPTE", K::Calculated, 12, TRADUCE_("Vto.Pendiente"), 1)});
    // Index 6 is PUNTEADO, counted from 0; a column inserted before it shifts the index.
    ui::GridDefinition& ticked = (*d)[6];
    ticked.DLV_EDICION = ui::GridEdit::Switch;
    ticked.DLV_ROTULO = TRADUCE_("Punteado");
    // The reference is not used beyond this point: the columns added next can make the vector
    // reallocate and leave it dangling.
    ticked.elements = 10;
    MARCA_ADLV(*d, data::kExtras);
    if (settings::programSettings().SIIAEXTRAS) PONETIQUETASDLV(*d, extraInformation());
    if (settings::programSettings().SIANALITICA) {
        for (const ActivityColumn& activity : ACTIVIDADESANALITICA())
            d->push_back(
                ui::gridColumn(activity.key.c_str(), K::Calculated, 14, activity.caption, 3));
    }
    return d;
}

// The position of an entry fixes the number OTROS receives, counting through the submenus in
// order. The first entry of a submenu is its caption and takes no number: "Exportar" is 5,
// "Importar" 6 and the CSV import 7. Inserting an entry therefore renumbers all that follow, and
// the cases in OTROS must move with them.
Array VEXTRA::otrosMenu() {
    using core::TRADUCE_;
    Array items{Value(TRADUCE_("Mostrar todos los movimientos")),
                Value("%" + TRADUCE_("Movimientos entre dos fechas")),
                Value("%" + TRADUCE_("Cambiar posición de movimientos en una fecha")),
                Value("%?" + TRADUCE_("Cambio de numeración")),
                submenu({Value("%" + TRADUCE_("Trasvase entre empresas")),
                         Value(TRADUCE_("Exportar")), Value("%?" + TRADUCE_("Importar"))}),
                Value("%" + TRADUCE_("Importar asientos (CSV)")),
                submenu({Value("%" + TRADUCE_("Acciones generales")),
                         Value(TRADUCE_("Asignar todas los movimientos a una referencia")),
                         Value("%?" + TRADUCE_("Borrar todos los movimientos activos")),
                         submenu({Value("%" + TRADUCE_("Cambio general de las fechas")),
                                  Value("?" + TRADUCE_("A una fecha concreta")),
                                  Value("?" + TRADUCE_("Sumar días")),
                                  Value("?" + TRADUCE_("Restar días"))}),
                         Value("%" + TRADUCE_("Imprimir resumen de cuentas"))}),
                Value("%" + TRADUCE_("Crear nuevo registro, copia del actual"))};
    // Comes last because the marks' entries follow the copy command, number 14; OTROS handles them
    // as 15.
    MARCA_SUBMENU(items);
    return items;
}

QWidget* VEXTRA::owner() const { return surface().widget(); }

// Shows the error message itself, so callers just give up when it answers false. Test it after the
// conditions that make a command pointless, or the user gets a message for nothing.
bool VEXTRA::mayWrite() const {
    if (editable_) return true;
    core::MUESTRAERROR(core::TRADUCE_("No tiene permiso para modificar los datos."));
    return false;
}

void VEXTRA::refresh() {
    if (grid()) grid()->REFRESH();
}

bool VEXTRA::BUSCA(const std::string& text) { return BUSCAEXTRA(extras_, text); }

Value VEXTRA::EDITA(std::uint32_t record) {
    const auto created = EXT1EDITA(owner(), record, false);
    // The editor's allocation page may have changed what the row shows.
    activities_.RESET();
    // Empty both when the template was refused (no value) and when the editor saved nothing (0).
    return created && *created > 0 ? Value(double(*created)) : Value();
}

Value VEXTRA::BORRA() {
    if (!mayWrite()) return Value(false);
    const bool deleted = BORRAEXTRAACTUAL(true);
    // Reset even if nothing was deleted, which costs no more than reading the activity figures
    // again.
    activities_.RESET();
    return Value(deleted);
}

std::string VEXTRA::CTIPO() { return CTIPOEXTRA(extras_.TIPO()); }

double VEXTRA::SUMAAPUNTES() { return SUMAAPUNTESEXTRA(extras_.NUMERO()); }

// Computes a cell for the table's current record, so the table must stand on the row being
// painted. Exact names are tested first, then the prefixes "ACT_" and "IA"; an unknown key gives
// an empty value.
Value VEXTRA::COLUMNA(Symbol key) {
    const std::string name = key.name();
    if (name == "REFERENCIA") return Value(REFERENCIAEXTRA(extras_));
    if (name == "TIPO") return Value(CTIPO());
    if (name == "PENDIENTE") return Value(common::PNUMERO(PENDIENTE(extras_)));
    if (name == "SUMA") return Value(common::PNUMERO(SUMAAPUNTES()));
    // An extra is ticked when ESTADO holds anything but blanks; the letter itself does not matter
    // here.
    if (name == "PUNTEADO") return Value(!runtime::rtrim(extras_.ESTADO()).empty());
    if (name == "NOTAS") return Value(common::firstMemoLine(extras_.NOTAS()));
    if (name == "REFERENCIAS") return Value(LEEROTULOREF("X", extras_.NUMERO()));
    if (name == "VTO") return Value(VTOFECHA(extras_));
    if (name == "VTOPTE") return Value(VTOFECHAPTE(extras_));
    if (name == "MARCA") return Value(MARCA_COLUMNA(&extras_, data::kExtras));
    if (name.rfind("ACT_", 0) == 0)
        return Value(common::PNUMERO(activities_.LEEDLV("X", extras_.NUMERO(), name, 0)));
    if (name.rfind("IA", 0) == 0) {
        const RecordInformation& information = extraInformation();
        // The information reader is optional; without one the cell shows an empty text.
        return Value(information.read ? information.read(extras_.NUMERO(), name) : std::string());
    }
    return {};
}

void VEXTRA::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) {
    // The current row is left alone, so that its highlight is not painted over.
    if (currentRow) return;
    if (!runtime::rtrim(extras_.ESTADO()).empty())
        grid.TMPCOLORFONDO(settings::programSettings().FONDOPUNTEADOS);
    // A mark with a colour wins over the ticked colour.
    MARCA_PONCOLOR(grid, &extras_, data::kExtras);
}

// Stores a value edited in the grid, for the record given. Only the tick, the mark and the "IA"
// fields are accepted; any other answers false, as does a list without write permission.
bool VEXTRA::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    if (!mayWrite()) return false;
    if (field == Symbol("PUNTEADO")) return PUNTEAEXTRA(extras_, record, value.asLogical());
    if (field == Symbol("MARCA"))
        return MARCAEXTRA(extras_, record, value.isString() ? value.asString() : std::string(" "));
    if (field.name().rfind("IA", 0) == 0)
        return INFOEXTRA(extras_, record, field.name(),
                         value.isString() ? value.asString() : std::string());
    return false;
}

void VEXTRA::restrictTo(const ui::DateRange& range) { ui::MARCADESDEHASTA(data::kExtras, range); }

// The order is set first because scopes belong to the active order. Ends 0 and 1 are the top and
// bottom of the scope, and an empty value removes each. The list then stands on the last extra by
// date.
void VEXTRA::showAll() {
    extras_.SETORDER(data::orders::extras::kFecha);
    extras_.CLEARFILTER();
    extras_.ORDERSCOPE(0, Value());
    extras_.ORDERSCOPE(1, Value());
    extras_.GOBOTTOM();
}

void VEXTRA::copyCurrent() {
    // An empty list returns before the permission is tested, so no error message appears. The
    // record is at least 1 here, so EXT1EDITA asks for no template.
    if (extras_.EOF_() || extras_.RECNO() == 0 || !mayWrite()) return;
    EXT1EDITA(owner(), extras_.RECNO(), true);
}

// Runs a command by its number in otrosMenu, or less 5000 if it comes from the toolbar or the
// print menu. Commands that change data check mayWrite here or in the method they call. Known
// commands end in a refresh, even when the user cancelled; unknown numbers return without one.
Value VEXTRA::OTROS(int item) {
    QWidget* window = owner();
    switch (item) {
        case 1:
            showAll();
            break;
        case 2:
            if (const auto range = askRange()) restrictTo(*range);
            break;
        case 3:
            POSICION();
            break;
        case 4:
            if (mayWrite()) CAMBIARNUMERACION(window, data::kExtras);
            break;
        case 5:
            TRASVASEEXPORTA(window, data::kExtras, core::TRADUCE_("movimientos extras"));
            break;
        case 6:
            if (mayWrite())
                TRASVASEIMPORTA(window, data::kExtras, core::TRADUCE_("movimientos extras"));
            break;
        case 7:
            CSVIMPORTAR();
            break;
        case 8:
            if (mayWrite()) REFASIGNARTODOS(window, data::kExtras, "X");
            break;
        case 9:
            BORRATODOS();
            break;
        case 10:
        case 11:
        case 12:
            // Turns 10, 11 and 12 into modes 1, 2 and 3: a given date, days added, days
            // subtracted.
            CAMBIOFECHATODAS(item - 9);
            break;
        case 13:
            RESUMENCUENTAS();
            break;
        case 14:
            copyCurrent();
            break;
        case 15:
            // Returns without a refresh when writing is not allowed or MARCA_OTROS answers false.
            if (!mayWrite() || !MARCA_OTROS(window, &extras_, data::kExtras)) return Value();
            break;
        case kPrintFirst - 5000:
            IMPRIMEYA();
            break;
        case kPrintFirst - 5000 + 1:
            if (const auto range = askRange()) {
                restrictTo(*range);
                IMPRIMEYA();
                // The range was set for the printout alone, so both ends are removed afterwards
                // and the list goes back to its last record. Unlike showAll, this leaves order and
                // filter alone.
                extras_.ORDERSCOPE(0, Value());
                extras_.ORDERSCOPE(1, Value());
                extras_.GOBOTTOM();
            }
            break;
        case kMultipleEntry:
            ENTRADAMULTIPLE();
            break;
        default:
            return Value();
    }
    refresh();
    return Value();
}

void VEXTRA::BOTONDERECHO() {
    using core::TRADUCE_;
    const Array items{Value(TRADUCE_("Modificar el registro actual")),
                      Value("%" + TRADUCE_("Crear nuevo registro, copia del actual"))};
    const int chosen = LANZAMENU(items, kRightMenuFirst);
    if (chosen == kRightMenuFirst) {
        // Tests for a current record before the permission, so an empty list gives no message.
        if (!extras_.EOF_() && mayWrite()) EDITA(extras_.RECNO());
        refresh();
    } else if (chosen == kRightMenuFirst + 1) {
        copyCurrent();
        refresh();
    }
}

// Keeps the list's own position state around the multiple entry, yet ends on the record where the
// entry left the table. That number has to be read before RECUPERA, which moves the table back.
void VEXTRA::ENTRADAMULTIPLE() {
    if (!mayWrite()) return;
    data::MARCAPOSICION position(&extras_);
    MULTIPLEEXTRA(owner());
    const std::uint32_t record = extras_.RECNO();
    position.RECUPERA();
    extras_.GOTO(record);
}

void VEXTRA::POSICION() {
    const std::optional<ExtraDay> day = LEEDIAEXTRAS(extras_);
    // No day chosen, or a day without extras, changes nothing; the permission is tested only when
    // there is something to reorder.
    if (day && !day->records.empty() && mayWrite()) {
        if (const auto order = askDayOrder(*day)) ORDENADIAEXTRAS(extras_, *day, *order);
    }
    refresh();
}

void VEXTRA::CAMBIOFECHATODAS(int mode) {
    if (mayWrite()) CAMBIOFECHATODASEXTRAS(extras_, mode);
}

void VEXTRA::BORRATODOS() {
    if (mayWrite()) BORRATODOSEXTRAS(extras_);
}

// The import does not start without permission, and false covers both a refusal and an import that
// did not go through.
bool VEXTRA::CSVIMPORTAR() { return mayWrite() && IMPORTAASIENTOSCSV(); }

void VEXTRA::IMPRIME() {
    // The choice of dates is offered only while the list is in date order; in any other order the
    // list is printed as it stands.
    if (extras_.INDEXORD() != data::orders::extras::kFecha) return IMPRIMEYA();
    const Array items{Value(core::TRADUCE_("Impresión de todo")),
                      Value("%" + core::TRADUCE_("Impresión entre dos fechas"))};
    const int chosen = LANZAMENU(items, kPrintFirst);
    // A result below 5175 means nothing was chosen. 5175 becomes OTROS 175 and prints everything;
    // 5176 becomes 176 and asks for the dates first.
    if (chosen >= kPrintFirst) OTROS(chosen - 5000);
}

// Runs `collect` over the table behind a progress message and puts the list back on its record.
// The collector has to call the function it is given once per extra, since the total is the number
// of keys in the current order.
std::vector<printing::FormLine> VEXTRA::collectLines(
    const std::function<std::vector<printing::FormLine>(data::FEXTRAS&,
                                                        const std::function<void()>&)>& collect) {
    const std::uint32_t record = extras_.RECNO();
    core::MENSESPERA(core::TRADUCE_("Recopilando datos para la impresión"), false,
                     static_cast<std::int64_t>(extras_.ORDERKEYCOUNT()));
    std::int64_t done = 0;
    auto lines = collect(extras_, [&] { core::MENSESPERAPOSICION(++done); });
    core::FINMENSESPERA();
    // The collector moves the same table the window shows, so the record is restored before
    // anything is painted again.
    extras_.GOTO(record);
    return lines;
}

// Two column sets, one for each kind of line: the extra itself (date, number, description) and its
// entries. The entries start with an untitled column of 10, which indents them under their extra.
// The widths add up to 91 and 82.
void VEXTRA::IMPRIMEYA() {
    printLines(collectLines(LINEASLISTADOEXTRAS), core::TRADUCE_("Listado de Movimientos Extra"),
               {submenu({printing::formColumn(12, "F", "I", "FECHA", "Fecha"),
                         printing::formColumn(15, "C", "D", "NUMERO", "Número"),
                         printing::formColumn(64, "C", "I", "DESCRIP", "Descripción")}),
                submenu({printing::formColumn(10, "C", "I"),
                         printing::formColumn(12, "C", "C", "CUENTA", "Cuenta"),
                         printing::formColumn(30, "C", "I", "AYUDA", "Ayuda"),
                         printing::formColumn(2, "C", "C", "DH", "DH"),
                         printing::formColumn(14, "N", "D", "DEBE", "Debe"),
                         printing::formColumn(14, "N", "D", "HABER", "Haber")})},
               7);
}

// One line per account instead of per entry, so a single column set is enough, with a balance
// column in place of the DH one.
void VEXTRA::RESUMENCUENTAS() {
    printLines(collectLines(LINEASRESUMENCUENTAS),
               core::TRADUCE_("Listado Resumen de Movimientos Extra"),
               {submenu({printing::formColumn(10, "C", "I"),
                         printing::formColumn(12, "N", "C", "CUENTA", "Cuenta"),
                         printing::formColumn(30, "C", "I", "AYUDA", "Ayuda"),
                         printing::formColumn(14, "N", "D", "DEBE", "Debe"),
                         printing::formColumn(14, "N", "D", "HABER", "Haber"),
                         printing::formColumn(14, "N", "D", "SALDO", "Saldo")})},
               207);
}

int VEXTRA::LANZAMENU(const Array& items, int firstCommand) {
    return common::LANZAMENU(owner(), items, firstCommand);
}

std::optional<ui::DateRange> VEXTRA::askRange() { return LEEDESDEHASTACONTA(owner()); }

// Lists the day's texts in their present order and gives back the order accepted in the dialog, or
// nothing, in which case POSICION leaves the day alone.
std::optional<std::vector<int>> VEXTRA::askDayOrder(const ExtraDay& day) {
    ui::VORDENAR dialog(owner());
    dialog.setWindowTitle(platform::toQString(core::TRADUCE_("Reordenación de los extras del día") +
                                              " " + ui::dateText(day.date)));
    dialog.SETUP(102, std::nullopt, std::nullopt, "Ordenar");
    dialog.CABECERAS({{core::TRADUCE_("Concepto"), 50}});
    for (const std::string& text : day.texts) dialog.NUEVOREGISTRO({text});
    dialog.SHOW();
    return ui::acceptedOrder();
}

void VEXTRA::printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                        std::vector<Value> columnSets, int job) {
    printing::printFormLines(owner(), title, 124, lines, std::move(columnSets), job);
}

// Prepares a list window, in this order: SETUP supplies the buttons that buildToolbar needs, and
// the grid is adjusted after SETUPVIDEO has given it its columns. `browse` selects the caption for
// editing; otherwise the window asks the user to pick an extra.
void SETUPEXTRAS(ui::JDLV& window, VEXTRA& logic, bool editable, bool browse) {
    using core::TRADUCE_;
    logic.AYUDABUSQUEDA(TRADUCE_(
        "Busqueda por fechas si se indica una fecha (ej.12/9/05);Por número de registro en "
        "formato numero o numero/año;En el texto del extra"));
    logic.MINLINEAS = kMinimumLines;
    window.setCaption(browse ? TRADUCE_("Edición de Movimientos Extras")
                             : TRADUCE_("Elija un Movimiento Extra"));
    logic.RETURNELIGESNE = true;
    // The button's command, 5500, reaches OTROS as 500 and starts ENTRADAMULTIPLE.
    logic.SETUP(browse, VEXTRA::otrosMenu(), "Extras", editable, true,
                {ui::ListToolButton{78, 5000 + kMultipleEntry, TRADUCE_("Nuevos"),
                                    TRADUCE_("Entrada múltiple de nuevos extras")}},
                true);
    window.buildToolbar();
    // Shows the first five columns, from FECHA to PENDIENTE; the others are defined but not among
    // those shown.
    logic.SETUPVIDEO(std::to_string(data::kExtras), VEXTRA::columns(), 5);
    // Without this the grid would not ask GRIDPREGUNTACOLOR, and ticked or marked rows would look
    // like the rest.
    if (logic.grid()) logic.grid()->SIPREGUNTACOLOR(true);
    logic.CONFFILTRO(data::kExtras);
}

int EDICIONEXTRAS(QWidget* owner, bool editable, bool browse) {
    auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kFecha);
    // The company table is shared, so a scope left by an earlier user is removed before the list
    // opens on the last extra.
    extras.ORDERSCOPE(0, Value());
    extras.ORDERSCOPE(1, Value());
    extras.GOBOTTOM();
    ui::TableListSource source(extras);
    VEXTRA logic(source, extras, editable);
    // Declared after the list and its source, so it is destroyed first and never refers to objects
    // already gone.
    ui::JDLV window(owner, logic);
    SETUPEXTRAS(window, logic, editable, browse);
    return window.SHOW();
}

// Installs another opener and returns the former one, so a caller can put it back later. An empty
// opener restores the default, which keeps the call in EXT1EDITA valid.
ExtraEditorOpener installExtraEditorOpener(ExtraEditorOpener opener) {
    if (!opener) opener = openEditor;
    std::swap(editorOpener(), opener);
    return opener;
}

// Opens the editor on a record, a copy of it or, for record 0, a new extra. No value means the
// template step was refused and no editor opened; 0 means the editor saved nothing.
std::optional<std::uint32_t> EXT1EDITA(QWidget* owner, std::uint32_t record, bool copy) {
    std::optional<PLCONCRETA> concrete;
    if (record < 1) {
        auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras);
        // The proposed date is that of the last extra by date, which means changing order and
        // record on the shared table. The position is restored before the template dialog opens,
        // so a list behind it is not disturbed.
        data::MARCAPOSICION position(&extras);
        extras.SETORDER(data::orders::extras::kFecha);
        extras.GOBOTTOM();
        // With no extras yet, the date comes from the company settings.
        const runtime::Date proposed =
            extras.EOF_() ? settings::companySettings().FINIEJE : extras.FECHA();
        position.RECUPERA();
        concrete.emplace(owner, proposed);
        if (!concrete->LEE()) return std::nullopt;
    }
    // The opener receives a pointer to the local template, valid only during this call; an
    // installed opener must not keep it.
    return editorOpener()(owner, record, copy, concrete ? &*concrete : nullptr);
}

// Gives the other accounting modules access to the editor and the deletion without depending on
// these windows. The editor's result is dropped here, so callers of the service cannot tell
// whether something was saved.
void installExtraListWindows() {
    SourceDocumentServices& services = sourceDocumentServices();
    services.EXT1EDITA = [](platform::WindowHandle owner, std::uint32_t record) {
        EXT1EDITA(platform::widgetOf(owner), record, false);
    };
    services.BORRA1EXTRA = [](platform::WindowHandle, bool ask) { return BORRAEXTRAACTUAL(ask); };
}

}  // namespace vyr::accounting
