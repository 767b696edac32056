/*
 * Lists the documents of one kind, such as delivery notes or quotes, to edit, print or choose
 * from. VALBARANES answers the grid and the report from the current record of the documents table,
 * so ticking, marking and printing put that record back when they finish. DocumentList joins
 * table, list logic and window, and restores the table's position when it is destroyed.
 * EDICIONALBFACT shows the list and, in Choose mode, turns the ticked numbers into an array of
 * records in the global GR_DATOS, which firstChosenDocument can then read.
 */
#include "commerce/windows/valbaranes.h"

#include <algorithm>

#include "accounting/document_renumbering.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/record_marks.h"
#include "accounting/windows/marca_fr.h"
#include "accounting/windows/marca_otros.h"
#include "commerce/document_amounts.h"
#include "commerce/document_deletion.h"
#include "commerce/document_kinds.h"
#include "commerce/document_links.h"
#include "commerce/document_list.h"
#include "commerce/document_list_report.h"
#include "commerce/stock_counters.h"
#include "commerce/windows/vealbaranes.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/jserver.h"
#include "data/record_array.h"
#include "data/record_lock.h"
#include "data/table_orders.h"
#include "invoicing/additional_information.h"
#include "invoicing/invoice_lookups.h"
#include "invoicing/windows/issued_invoice_list.h"
#include "platform/user_interface.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {

namespace {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;

// The values follow the order of the entries in otrosMenu, where the title of a submenu takes no
// number: after "Cambio de número" (2) come "Exportar" (3) and "Importar" (4), not their title. An
// entry put in the middle shifts all that follow, so both places have to change together. kMarcar
// is no menu entry but the toolbar button's command less 5000.
enum Otros {
    kMostrarTodos = 1,
    kCambioNumero,
    kExportar,
    kImportar,
    kDecimalesCantidades,
    kDecimalesPrecios,
    kAnchoMaximo,
    kNumLineas,
    kBorrarTodos,
    kMarcas,
    kMarcar = VALBARANES::kMarcarCommand - 5000,
};

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool isInformationKey(const std::string& key) { return startsWith(key, "IA"); }

}  // namespace

VALBARANES::VALBARANES(ui::ListSource& source, data::JSERVER& documents, const std::string& kind,
                       DocumentListMode mode)
    : printing::XDLV(source),
      documents_(documents),
      kind_(kind),
      table_(documentKind(kind).headerTable),
      mode_(mode),
      totals_(kind),
      information_(table_) {}

VALBARANES::~VALBARANES() = default;

// The order of the first columns matters: DocumentList shows a number of them by default, counted
// from the left. The five up to IMPORTE come first, FACTURA is the sixth for a delivery note, and
// ELEGIDO goes before them all when choosing.
std::shared_ptr<ui::GridDefinitions> VALBARANES::columns(const std::string& kind, bool choosing) {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    using ui::GridAlign::Centre;
    using ui::GridAlign::Right;
    const DocumentKind& k = documentKind(kind);
    auto d = std::make_shared<ui::GridDefinitions>(
        ui::GridDefinitions{ui::gridColumn("NUMERO", K::Calculated, 15, TRADUCE_("Número"), Centre),
                            ui::gridColumn("FECHA", K::Date, 14, TRADUCE_("Fecha"), 2),
                            ui::gridColumn("AGENTE", K::Calculated, 48,
                                           TRADUCE_(k.issued ? "Cliente" : "Proveedor"), 2),
                            ui::gridColumn("APUNTES", K::Number, 7, TRADUCE_("Líneas"), Right),
                            ui::gridColumn("IMPORTE", K::Amount, 10, TRADUCE_("Importe"), Right)});
    if (isDeliveryNote(kind))
        d->push_back(ui::gridColumn("FACTURA", K::Calculated, 15, TRADUCE_("Factura"), Centre));
    ui::GridDefinition ticked =
        ui::gridColumn("PUNTEADO", K::Calculated, 5, TRADUCE_("Pdo."), ui::GridAlign::CheckBox);
    // Makes the cell a switch the user can flip; the change arrives at GRIDPONVALOR, once
    // GRIDSIEDITAMOS has allowed the field.
    ticked.DLV_EDICION = ui::GridEdit::Switch;
    ticked.DLV_ROTULO = TRADUCE_("Punteado");
    ticked.elements = 10;
    d->push_back(ticked);
    d->push_back(ui::gridColumn("NOTAS", K::Calculated, 30, TRADUCE_("Observaciones"), 2));
    d->push_back(ui::gridColumn("BASE", K::Calculated, 10, TRADUCE_("Base Imp."), Right));
    d->push_back(
        ui::gridColumn("IVA", K::Calculated, 10, settings::companySettings().ETIIVA, Right));
    d->push_back(ui::gridColumn("IRPF", K::Calculated, 10, TRADUCE_("IRPF"), Right));
    if (kind == "R")
        d->push_back(ui::gridColumn("PRALBARAN", K::Text, 15, TRADUCE_("Alb. Proveedor"), 2));
    // The documents each one was made from or gave, by kind.
    struct LinkColumn {
        char kind;
        const char* key;
        const char* title;
    };
    // A kind may have several rows: an "F" document gets a quote and a delivery note column.
    // COLUMNA picks the lookup by key alone, which is why columns with the same title "Albarán"
    // have different keys.
    static constexpr LinkColumn kLinks[] = {
        {'C', "ALBARANESPED", "Albarán"},     {'F', "PRESUPUESTOS", "Presupuesto"},
        {'F', "ALBARANESPEDE", "Albarán"},    {'E', "PEDIDOSE", "Pedido"},
        {'P', "PEDIDOSEP", "Pedido"},         {'P', "ALBARANESPRE", "Albarán"},
        {'E', "PRESUPUESTOS", "Presupuesto"}, {'R', "PEDIDOS", "Pedido"}};
    for (const LinkColumn& c : kLinks)
        if (c.kind == k.letter)
            d->push_back(ui::gridColumn(c.key, K::Calculated, 15, TRADUCE_(c.title), Centre));
    accounting::MARCA_ADLV(*d, k.headerTable);
    // These columns have keys that begin with "IA", by which COLUMNA and GRIDSIEDITAMOS recognise
    // them.
    if (invoicing::SIINFOADICIONAL(k.headerTable)) invoicing::PONETIQUETASDLV(k.headerTable, *d);
    if (choosing) {
        ui::GridDefinition chosen =
            ui::gridColumn("ELEGIDO", K::Calculated, 5, TRADUCE_("Ele"), ui::GridAlign::CheckBox);
        chosen.DLV_EDICION = ui::GridEdit::Switch;
        chosen.DLV_ROTULO = TRADUCE_("Elegido");
        chosen.elements = 10;
        // At the front, so the tick box stays among the columns shown by default.
        d->insert(d->begin(), std::move(chosen));
    }
    return d;
}

Array VALBARANES::otrosMenu() {
    using core::TRADUCE_;
    // The position of each entry is its number in OTROS; see the Otros values before adding or
    // moving one.
    Array items{
        Value(TRADUCE_("Mostrar todos")),
        Value("%?" + TRADUCE_("Cambio de número")),
        Value::array({Value("%" + TRADUCE_("Trasvase entre empresas")), Value(TRADUCE_("Exportar")),
                      Value("%?" + TRADUCE_("Importar"))}),
        Value::array({Value("%" + TRADUCE_("Cambio de decimales")),
                      Value(TRADUCE_("En cantidades")), Value("%" + TRADUCE_("En precios"))}),
        Value("%" + TRADUCE_("Ancho máximo del texto en apuntes")),
        Value("%" + TRADUCE_("Número de lineas de apuntes al editar un albarán/presup./ped...")),
        Value("%?" + TRADUCE_("Borrar todos los registros activos"))};
    accounting::MARCA_SUBMENU(items);
    return items;
}

void VALBARANES::refresh() {
    // The list can be asked to refresh while it has no grid.
    if (grid()) grid()->REFRESH(2);
}

// Gives the text or state of one cell for the current record. The three amounts are taken from
// IMPFUNCION and formatted here, while IMPFUNCION sends the other keys back to this method; each
// name must be settled on one side, or the two would call each other without end.
Value VALBARANES::COLUMNA(Symbol key) {
    const std::string name = key.name();
    if (name == "ELEGIDO")
        return Value(std::find(chosen_.begin(), chosen_.end(),
                               documents_.FIELDGET("NUMERO").asNumber()) != chosen_.end());
    if (name == "NUMERO") return Value(documentNumberText(documents_, table_));
    if (name == "AGENTE") return Value(documentPartyName(documents_, kind_));
    if (name == "FACTURA") return Value(documentInvoiceText(documents_, kind_));
    // Any ESTADO that is not blank counts as ticked, not just the "P" that GRIDPONVALOR writes.
    if (name == "PUNTEADO")
        return Value(!runtime::alltrim(documents_.FIELDGET("ESTADO").asString()).empty());
    if (name == "NOTAS")
        return Value(common::PRIMERALINEA(documents_.FIELDGET("NOTAS").asString()));
    if (name == "BASE" || name == "IVA" || name == "IRPF")
        return Value(common::PNUMERO(IMPFUNCION(key).asNumber()));
    if (name == "MARCA") return Value(accounting::MARCA_COLUMNA(&documents_, table_));
    const double number = documents_.FIELDGET("NUMERO").asNumber();
    // Two kinds share this key, so the header table decides which link is looked up: "P" for table
    // 30, "Q" for the others.
    if (name == "PRESUPUESTOS") return Value(VINCULOHIJO(number, table_ == 30 ? "P" : "Q"));
    if (name == "PEDIDOS") return Value(VINCULOHIJO(number, table_ == 30 ? "F" : "C"));
    if (name == "PEDIDOSE") return Value(VINCULOHIJO(number, "F"));
    if (name == "PEDIDOSEP") return Value(VINCULOPADRE(number, "Q"));
    if (name == "ALBARANESPEDE") return Value(VINCULOPADRE(number, "F"));
    if (name == "ALBARANESPED") return Value(VINCULOPADRE(number, "C"));
    if (name == "ALBARANESPRE") return Value(VINCULOPADRE(number, "P"));
    if (isInformationKey(name)) return Value(information_.reader().LEECAMPO(number, name));
    return {};
}

// The ELEGIDO column is present in every mode but Edit, yet it can be ticked in Choose mode alone.
bool VALBARANES::GRIDSIEDITAMOS(Symbol, std::uint32_t, Symbol field) {
    return field == Symbol("PUNTEADO") || field == Symbol("MARCA") ||
           (field == Symbol("ELEGIDO") && mode_ == DocumentListMode::Choose) ||
           isInformationKey(field.name());
}

// Stores an edited cell for `record`, which need not be the current one: the ticks kept in memory,
// the ESTADO mark, or a value that writeInvoiceListCell handles. The result tells whether the
// value was accepted.
bool VALBARANES::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    const std::uint32_t current = documents_.RECNO();
    common::CompanyWriteLock lock;
    // Without the company's write lock nothing changes, not even the ticks in memory.
    if (!lock.held()) return false;
    if (field == Symbol("ELEGIDO")) {
        documents_.GOTO(record);
        const double number = documents_.FIELDGET("NUMERO").asNumber();
        // A tick is kept by document number, not by record. The search keeps a number from
        // entering twice, which would return its document twice from EDICIONALBFACT.
        const auto found = std::find(chosen_.begin(), chosen_.end(), number);
        if (value.asLogical() && found == chosen_.end()) chosen_.push_back(number);
        if (!value.asLogical() && found != chosen_.end()) chosen_.erase(found);
        if (current != record) documents_.GOTO(current);
        return true;
    }
    if (field != Symbol("PUNTEADO"))
        return invoicing::writeInvoiceListCell(documents_, record, field.name(), value,
                                               information_);
    documents_.GOTO(record);
    // A read-only table or a note another user holds keeps its mark, told.
    const bool writable = core::writableOrTell(documents_) && data::lockCurrentOrTell(documents_);
    // Written only after the record lock was obtained. Clearing the mark stores a space, which
    // COLUMNA trims to empty and shows as not ticked.
    if (writable) documents_.FIELDPUT("ESTADO", Value(value.asLogical() ? "P" : " "));
    // Also done when the write was refused, so the grid goes on from the row it was on.
    if (current != record) documents_.GOTO(current);
    return writable;
}

// Leaving the menu without a choice keeps the ticks as they are.
void VALBARANES::MARCAR() {
    using core::TRADUCE_;
    const long choice = ui::ALTLISTASIMPLE(
        surface().widget(), {TRADUCE_("Marcar todos"), TRADUCE_("Desmarcar todos")}, 0);
    if (choice == 1) {
        data::MARCAPOSICION position(&documents_);
        // Emptied before the walk so that documents already ticked are not added again. The
        // numbers go in by the table's current order, which is also the order in which
        // EDICIONALBFACT returns them.
        chosen_.clear();
        for (documents_.GOTOP(); !documents_.EOF_(); documents_.SKIP())
            chosen_.push_back(documents_.FIELDGET("NUMERO").asNumber());
        position.RECUPERA();
    } else if (choice == 2) {
        chosen_.clear();
    }
    refresh();
}

bool VALBARANES::BUSCA(const std::string& text) {
    QWidget* owner = surface().widget();
    // The second search runs only when the first one finds nothing.
    return invoicing::BUSCAQERB(owner, table_, text) || invoicing::BUSCAERX(owner, table_, text);
}

void VALBARANES::IMPRIME() {
    std::vector<printing::CLCOLREPORT> columns = documentListReportColumns(kind_);
    invoicing::FRINFOADICIONAL(table_, columns);
    accounting::MARCA_FR(columns);
    // The report moves through the same table the grid shows, so the position is kept before
    // printing and restored after it.
    data::MARCAPOSICION position(&documents_);
    printing::JFORMREPORT(surface().widget(), &documents_, *this,
                          settings::companySettings().IDNOMBRE,
                          core::TRADUCE_("Listado de") + " " + documentListReportTitle(kind_),
                          table_, std::move(columns));
    position.RECUPERA();
}

// Answers the report with plain numbers for the three amounts, where COLUMNA gives the grid
// formatted text; other keys have the same value in both.
Value VALBARANES::IMPFUNCION(Symbol key) {
    const std::string name = key.name();
    if (name == "BASE" || name == "IVA" || name == "IRPF") {
        // The totals are worked out from the document's number. EDITA, BORRA and the deletion of
        // all documents reset totals_ first, so that figures from before the change are not used
        // again.
        const CALCULAFACT& engine = totals_.CALCULABII(documents_.FIELDGET("NUMERO").asNumber());
        return Value(name == "BASE"  ? engine.BASE()
                     : name == "IVA" ? engine.IVA()
                                     : engine.IRPFIMPORTE());
    }
    return COLUMNA(key);
}

void VALBARANES::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) {
    // The current row keeps the colours the grid gives it.
    if (currentRow) return;
    if (!runtime::alltrim(documents_.FIELDGET("ESTADO").asString()).empty())
        grid.TMPCOLORFONDO(settings::programSettings().FONDOPUNTEADOS);
    accounting::MARCA_PONCOLOR(grid, &documents_, table_);
}

// Returns the record number of the saved document, or false when the editor reports 0, that is,
// nothing saved.
Value VALBARANES::EDITA(std::uint32_t record) {
    totals_.reset();
    const std::uint32_t saved = EDITA1ALBARAN(surface().widget(), kind_, record, true);
    return saved ? Value(double(saved)) : Value(false);
}

Value VALBARANES::BORRA() {
    totals_.reset();
    return Value(BORRAALBARAN(documents_, kind_));
}

// Cases that end in `break` go on to the refresh at the end; those that return early changed
// nothing the grid has to show, or have refreshed it already, as MARCAR does.
Value VALBARANES::OTROS(int item) {
    using core::TRADUCE_;
    QWidget* owner = surface().widget();
    const std::string title = kind_ == "P" ? TRADUCE_("Presupuestos") : TRADUCE_("albaranes");
    switch (item) {
        case kMostrarTodos:
            // The list may have no filter; the move to the last record is made either way.
            if (OFILTRO()) OFILTRO()->MOSTRARTODOS();
            documents_.GOBOTTOM();
            break;
        case kCambioNumero:
            if (!accounting::CAMBIARNUMERACION(owner, table_)) return {};
            break;
        case kExportar:
            accounting::TRASVASEEXPORTA(owner, table_, title);
            break;
        case kImportar:
            accounting::TRASVASEIMPORTA(owner, table_, title);
            // The counters follow the imported notes only when the recount
            // may write: recountAllItems asks for the lock and skips without
            // it.
            if (kind_ != "P") recountAllItems();
            documents_.GOBOTTOM();
            break;
        case kDecimalesCantidades:
        case kDecimalesPrecios:
            // The list answers with a position counted from 1, so choosing "2" hands 3 to
            // CAMBIODECIMALES, not the digit itself.
            if (!CAMBIODECIMALES(item == kDecimalesCantidades,
                                 ui::ALTLISTASIMPLE(owner, {"0", "1", "2", "3", "4", "5"}, 0)))
                return {};
            break;
        case kAnchoMaximo: {
            const int current = documentTextWidth(kind_);
            const std::optional<double> width =
                platform::ui().askNumber(TRADUCE_("Nº caracteres máximo (entre 5 y 128)"),
                                         TRADUCE_("Límite ancho texto"), current, 0);
            // No answer leaves the width unchanged, unlike an answer of zero, which is passed on
            // to ANCHOMAXIMO.
            if (!width) return {};
            ANCHOMAXIMO(kind_, *width);
            return {};
        }
        case kNumLineas: {
            // Without a grid the row height is given as 0.
            const LineCountChoices choices =
                lineCountChoices(metrics.MAXCLY, grid() ? grid()->state().TAMFILA : 0);
            if (!NUMLINEASALBARAN(ui::ALTLISTASIMPLE(owner, choices.items, choices.preselected)))
                return {};
            break;
        }
        case kBorrarTodos:
            totals_.reset();
            BORRARTODOSALBARANES(documents_, kind_);
            break;
        case kMarcas:
            if (!accounting::MARCA_OTROS(owner, &documents_, table_)) return {};
            break;
        case kMarcar:
            // The button is on the toolbar in every mode but Edit; outside Choose mode pressing it
            // does nothing.
            if (mode_ == DocumentListMode::Choose) MARCAR();
            return {};
        default:
            return {};
    }
    refresh();
    return {};
}

std::string documentSearchHelp(const std::string& kind) {
    // The help as stored ends at "nombre del"; a translation that names the
    // party by "%1" gets the kind's party word there.
    return runtime::strtran(
        core::TRADUCE_(
            "Si empieza por + o por -, hace una búsqueda por importe;Si empieza con * busca el "
            "importe sea positivo o negativo;Busqueda por fechas si se indica una fecha "
            "(ej.12/9/2);Por número de registro en formato numero o numero/año;Si el texto está "
            "en el nombre del"),
        "%1", core::TRADUCE_(documentKind(kind).issued ? "Cliente" : "Proveedor"));
}

// Works on the caller's table when one is given, else on the company's table for the kind.
// position_ marks the table before the order below is changed, so that the destructor can restore
// it.
DocumentList::DocumentList(QWidget* owner, const std::string& kind, DocumentListMode mode,
                           data::JSERVER* documents)
    : documents_(documents ? *documents
                           : data::companyTable<data::JSERVER>(documentKind(kind).headerTable)),
      position_(&documents_),
      source_(documents_),
      logic_(source_, documents_, kind, mode),
      window_(owner, logic_) {
    using core::TRADUCE_;
    const DocumentKind& k = documentKind(kind);
    const bool choosing = mode != DocumentListMode::Edit;
    // A table handed in keeps the order and the record its caller set; only the company's own
    // table is put in date order, on its last record.
    if (!documents) {
        documents_.SETORDER(data::orders::documentos_tercero::kFecha);
        documents_.GOBOTTOM();
    }
    logic_.MINLINEAS = 15;
    logic_.RETURNELIGESNE = true;
    window_.setCaption(documentListCaption(kind, choosing));
    std::vector<ui::ListToolButton> buttons;
    if (choosing) buttons.push_back({95, VALBARANES::kMarcarCommand, TRADUCE_("Marcar"), {}});
    logic_.SETUP(!choosing, VALBARANES::otrosMenu(), k.layoutKey, true, true, std::move(buttons),
                 true);
    logic_.AYUDABUSQUEDA(documentSearchHelp(kind));
    window_.buildToolbar();
    // The layout is kept under the kind's table number ("X" before it for
    // a list to choose from); by default it shows the columns up to the
    // amount, and a delivery note's invoice.
    const std::string table = std::to_string(k.headerTable);
    // Choosing adds the tick column in front, so its layout is stored apart: table 30 uses "30" to
    // edit and "X30" to choose. The count of columns grows with it: a delivery note shows 6 when
    // editing and 7 when choosing, other kinds 5 and 6.
    logic_.SETUPVIDEO(choosing ? "X" + table : table, VALBARANES::columns(kind, choosing),
                      (isDeliveryNote(kind) ? 6 : 5) + (choosing ? 1 : 0));
    if (logic_.grid()) logic_.grid()->SIPREGUNTACOLOR(true);
    logic_.CONFFILTRO(k.headerTable);
}

DocumentList::~DocumentList() { position_.RECUPERA(); }

// Shows the list until it is closed and leaves the result in GR_DATOS. In Choose mode that result
// is an array of records, even for a single one; in the other modes it stays as the window left
// it.
void EDICIONALBFACT(QWidget* owner, const std::string& kind, DocumentListMode mode,
                    data::JSERVER* documents) {
    DocumentList list(owner, kind, mode, documents);
    list.window().SHOW();
    if (mode != DocumentListMode::Choose || !core::GR_CONDATOS()) return;
    const std::vector<double>& numbers = list.logic().AELEGIDOS();
    // With nothing ticked, the record accepted in the window is the choice, wrapped in an array so
    // that callers find the same shape as with several. Once there are ticks, they alone count,
    // and the accepted row is included only if it is ticked too.
    if (numbers.empty()) {
        core::GR_DATOS = Value::array({core::GR_DATOS});
        return;
    }
    // The ticked documents are read from the company's table, even when the list was shown over a
    // table the caller passed.
    data::JSERVER& table = data::companyTable<data::JSERVER>(documentKind(kind).headerTable);
    data::MARCAPOSICION position(&table);
    // SEEK looks up document numbers, so the table has to be in number order; the mark taken just
    // before lets RECUPERA undo the move.
    table.SETORDER(data::orders::documentos::kNumero);
    Array rows;
    for (double number : numbers)
        if (table.SEEK(Value(number))) rows.push_back(Value::array(data::ADBF2ARRAY(table)));
    position.RECUPERA();
    core::GR_DATOS = Value::array(rows);
}

// Gives the first value of the first record chosen, and 0 when there is no choice. It expects the
// array of records that Choose mode leaves: with a single flat record the first element is no
// array, and the answer is 0 as well.
std::uint32_t firstChosenDocument() {
    if (!core::GR_CONDATOS()) return 0;
    const Value& first = core::GR_DATOS.asArray()->front();
    return first.isArray() && !first.asArray()->empty()
               ? static_cast<std::uint32_t>(first.asArray()->front().asNumber())
               : 0;
}

}  // namespace vyr::commerce
