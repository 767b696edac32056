#include "commerce/windows/valbaranes.h"

#include "accounting/company_tables.h"
#include "accounting/document_renumbering.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/record_marks.h"
#include "accounting/windows/marca_otros.h"
#include "commerce/document_amounts.h"
#include "commerce/document_deletion.h"
#include "commerce/document_kinds.h"
#include "commerce/document_links.h"
#include "commerce/document_list.h"
#include "commerce/stock_counters.h"
#include "commerce/windows/vealbaranes.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/text_routines.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {

namespace {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;

constexpr int kOrdenFecha = 4;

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
};

}  // namespace

VALBARANES::VALBARANES(ui::ListSource& source, data::JSERVER& documents, const std::string& kind)
    : printing::XDLV(source),
      documents_(documents),
      kind_(kind),
      table_(documentKind(kind).headerTable),
      totals_(kind) {}

VALBARANES::~VALBARANES() = default;

std::shared_ptr<ui::GridDefinitions> VALBARANES::columns(const std::string& kind) {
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
    static constexpr LinkColumn kLinks[] = {
        {'C', "ALBARANESPED", "Albarán"},     {'F', "PRESUPUESTOS", "Presupuesto"},
        {'F', "ALBARANESPEDE", "Albarán"},    {'E', "PEDIDOSE", "Pedido"},
        {'P', "PEDIDOSEP", "Pedido"},         {'P', "ALBARANESPRE", "Albarán"},
        {'E', "PRESUPUESTOS", "Presupuesto"}, {'R', "PEDIDOS", "Pedido"}};
    for (const LinkColumn& c : kLinks)
        if (c.kind == k.letter)
            d->push_back(ui::gridColumn(c.key, K::Calculated, 15, TRADUCE_(c.title), Centre));
    accounting::MARCA_ADLV(*d, k.headerTable);
    return d;
}

Array VALBARANES::otrosMenu() {
    using core::TRADUCE_;
    Array items{
        Value(TRADUCE_("Mostrar todos")),
        Value("%?" + TRADUCE_("Cambio de número")),
        Value::array({Value("%" + TRADUCE_("Trasvase entre empresas")), Value(TRADUCE_("Exportar")),
                      Value("%?" + TRADUCE_("Importar"))}),
        Value::array({Value("%" + TRADUCE_("Cambio de decimales")),
                      Value(TRADUCE_("En cantidades")), Value("%" + TRADUCE_("En precios"))}),
        Value("%" + TRADUCE_("Ancho máximo del texto en apuntes")),
        Value("%?" + TRADUCE_("Borrar todos los registros activos"))};
    accounting::MARCA_SUBMENU(items);
    return items;
}

void VALBARANES::refresh() {
    if (grid()) grid()->REFRESH(2);
}

Value VALBARANES::COLUMNA(Symbol key) {
    const std::string name = key.name();
    if (name == "NUMERO") return Value(documentNumberText(documents_, table_));
    if (name == "AGENTE") return Value(documentPartyName(documents_, kind_));
    if (name == "FACTURA") return Value(documentInvoiceText(documents_, kind_));
    if (name == "PUNTEADO")
        return Value(!runtime::alltrim(documents_.FIELDGET("ESTADO").asString()).empty());
    if (name == "NOTAS")
        return Value(common::PRIMERALINEA(documents_.FIELDGET("NOTAS").asString()));
    if (name == "BASE" || name == "IVA" || name == "IRPF") {
        const CALCULAFACT& engine = totals_.CALCULABII(documents_.FIELDGET("NUMERO").asNumber());
        return Value(common::PNUMERO(name == "BASE"  ? engine.BASE()
                                     : name == "IVA" ? engine.IVA()
                                                     : engine.IRPFIMPORTE()));
    }
    if (name == "MARCA") return Value(accounting::MARCA_COLUMNA(&documents_, table_));
    const double number = documents_.FIELDGET("NUMERO").asNumber();
    if (name == "PRESUPUESTOS") return Value(VINCULOHIJO(number, table_ == 30 ? "P" : "Q"));
    if (name == "PEDIDOS") return Value(VINCULOHIJO(number, table_ == 30 ? "F" : "C"));
    if (name == "PEDIDOSE") return Value(VINCULOHIJO(number, "F"));
    if (name == "PEDIDOSEP") return Value(VINCULOPADRE(number, "Q"));
    if (name == "ALBARANESPEDE") return Value(VINCULOPADRE(number, "F"));
    if (name == "ALBARANESPED") return Value(VINCULOPADRE(number, "C"));
    if (name == "ALBARANESPRE") return Value(VINCULOPADRE(number, "P"));
    return {};
}

bool VALBARANES::GRIDSIEDITAMOS(Symbol, std::uint32_t, Symbol field) {
    return field == Symbol("PUNTEADO") || field == Symbol("MARCA");
}

bool VALBARANES::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    if (field == Symbol("MARCA"))
        return accounting::MARCA_GRABA(documents_, record,
                                       value.isString() ? value.asString() : std::string(" "));
    if (field != Symbol("PUNTEADO")) return false;
    const std::uint32_t current = documents_.RECNO();
    documents_.GOTO(record);
    documents_.FIELDPUT("ESTADO", Value(value.asLogical() ? "P" : " "));
    if (current != record) documents_.GOTO(current);
    return true;
}

void VALBARANES::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) {
    if (currentRow) return;
    if (!runtime::alltrim(documents_.FIELDGET("ESTADO").asString()).empty())
        grid.TMPCOLORFONDO(settings::programSettings().FONDOPUNTEADOS);
    accounting::MARCA_PONCOLOR(grid, &documents_, table_);
}

Value VALBARANES::EDITA(std::uint32_t record) {
    totals_.reset();
    const std::uint32_t saved = EDITA1ALBARAN(surface().widget(), kind_, record);
    return saved ? Value(double(saved)) : Value(false);
}

Value VALBARANES::BORRA() {
    totals_.reset();
    return Value(BORRAALBARAN(documents_, kind_));
}

Value VALBARANES::OTROS(int item) {
    using core::TRADUCE_;
    QWidget* owner = surface().widget();
    const std::string title = kind_ == "P" ? TRADUCE_("Presupuestos") : TRADUCE_("albaranes");
    switch (item) {
        case kMostrarTodos:
            if (OFILTRO()) OFILTRO()->MOSTRARTODOS();
            documents_.GOBOTTOM();
            break;
        case kCambioNumero:
            if (!accounting::CAMBIARNUMERACION(owner, table_)) return {};
            break;
        case kExportar:
            accounting::TRASVASEEXPORTA(owner, table_, title);
            return {};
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
            if (!CAMBIODECIMALES(item == kDecimalesCantidades,
                                 ui::ALTLISTASIMPLE(owner, {"0", "1", "2", "3", "4", "5"}, 0)))
                return {};
            break;
        case kAnchoMaximo: {
            const int current = documentTextWidth(kind_);
            const std::optional<double> width =
                platform::ui().askNumber(TRADUCE_("Nº caracteres máximo (entre 5 y 128)"),
                                         TRADUCE_("Límite ancho texto"), current, 0);
            if (!width) return {};
            ANCHOMAXIMO(kind_, *width);
            return {};
        }
        case kNumLineas: {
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
        default:
            return {};
    }
    refresh();
    return {};
}

DocumentList::DocumentList(QWidget* owner, const std::string& kind)
    : documents_(
          accounting::companyTable<data::JSERVER>(documentKind(kind).headerTable, kOrdenFecha)),
      source_(documents_),
      logic_(source_, documents_, kind),
      window_(owner, logic_) {
    const DocumentKind& k = documentKind(kind);
    documents_.GOBOTTOM();
    logic_.MINLINEAS = 15;
    window_.setCaption(documentListCaption(kind, false));
    logic_.SETUP(true, VALBARANES::otrosMenu(), k.layoutKey, true, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO(k.layoutKey, VALBARANES::columns(kind), 9);
    if (logic_.grid()) logic_.grid()->SIPREGUNTACOLOR(true);
    logic_.CONFFILTRO(k.headerTable);
}

void EDICIONALBFACT(QWidget* owner, const std::string& kind) {
    DocumentList list(owner, kind);
    list.window().SHOW();
}

}  // namespace vyr::commerce
