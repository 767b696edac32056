/*
 * Shows one account's journal rows as a ledger with running balances, on screen and in print. The
 * account and the range live in view_, which scopes the same journal object that the list walks; a
 * change to either is followed by PONCAPTION and INICIAFILTRO. Cells come from COLUMNA and printed
 * values from IMPFUNCION, both reading the journal's current row, so the row must be positioned
 * first. Operations inherited from the journal list run with the scopes lifted, and the view is
 * narrowed again afterwards.
 */
#include "accounting/windows/account_ledger_window.h"

#include "accounting/account_code.h"
#include "accounting/journal_codes.h"
#include "accounting/journal_print_services.h"
#include "accounting/journal_row.h"
#include "accounting/journal_search.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/journal_window_parts.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "printing/clcolreport.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"

namespace vyr::accounting {

namespace {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;

std::string rtrimmed(const std::string& text) { return std::string(runtime::rtrim(text)); }

// The journal list's "Otros" item of each item of the ledger's menu (2 to 9;
// 1 is the ledger's own).
int journalItem(int item) {
    // Indexed by the ledger's item, so the first two slots are padding: item 4 gives 5 and item 9
    // gives 11. The journal's items 3, 4 and 10 have no counterpart here. Outside 2 to 9 the
    // answer is 0, which OTROS takes as nothing to do.
    static const int kItems[] = {0, 0, 1, 2, 5, 6, 7, 8, 9, 11};
    return item >= 2 && item <= 9 ? kItems[item] : 0;
}

// One row of the table in FR_XCMAYOR, copied field by field into a CLCOLREPORT. The rows are
// filled by position, so a field added or moved here shifts every row there.
struct PrintedColumn {
    const char* key;
    const char* description;
    const char* header;
    const char* type;
    int decimals;
    bool separators;
    int summable;
    bool summed;
    int tableWidth;
    double printedWidth;
    bool byDefault;
    int alignment;
};

}  // namespace

VNMAYOR::VNMAYOR(ui::ListSource& source, data::FDIARIO& journal)
    : VDIARIO(source, journal), view_(journal) {}

// Adds the first-showing hook to those of the journal list, for LAPRIMERAVEZ to ask for the
// account and the range.
unsigned VNMAYOR::declaredListHooks() const { return VDIARIO::declaredListHooks() | LaPrimeraVez; }

std::shared_ptr<ui::GridDefinitions> VNMAYOR::columns() {
    auto definitions = std::make_shared<ui::GridDefinitions>();
    const auto add = [&](const char* key, int width, const char* caption, int align) {
        definitions->push_back(calculatedColumn(key, width, core::TRADUCE_(caption), align));
    };
    add("ASIENTO", 7, "Asiento", 3);
    add("FECHA", 10, "Fecha", 2);
    // Built without add because the caption "T" is not to go through TRADUCE_; FR_XCMAYOR makes
    // the same exception for its header.
    definitions->push_back(calculatedColumn("BTIPO", 4, "T", 1));
    add("CONCEPTO", 37, "Concepto", 2);
    add("DEBE", 12, "Debe", 3);
    add("HABER", 12, "Haber", 3);
    add("SALDO", 12, "Saldo", 3);
    add("DOC", 14, "Documento", 2);
    add("NOTAS", 27, "Observaciones", 2);
    add("NOTASORI", 27, "Observaciones origen", 2);
    add("CNUMERO", 27, "Número", 3);
    add("PARCIAL", 12, "Parcial", 3);
    // These follow the fixed columns. COLUMNA recognises activity cells by a key that starts with
    // "ACT_".
    for (const ActivityColumn& activity : ACTIVIDADESANALITICA(true))
        definitions->push_back(calculatedColumn(activity.key, 12, activity.caption, 3));
    return definitions;
}

// Commands 5050 to 5053 line up with cases 50 to 53 of OTROS, so a renumbering has to touch both
// places.
std::vector<ui::ListToolButton> VNMAYOR::toolbar() {
    const auto button = [](int image, int command, const char* caption, const char* tooltip,
                           bool separator) {
        return ui::ListToolButton{image, command, core::TRADUCE_(caption),
                                  *tooltip ? core::TRADUCE_(tooltip) : std::string(), separator};
    };
    return {
        button(52, 4, "Terminar", "Terminar", true),
        button(47, 5050, "-Ant", "", false),
        button(118, 5051, "Cuenta", "", false),
        button(46, 5052, "+Sig", "", true),
        button(42, 5053, "Periodo", "", true),
        button(6, 7, "Nuevo", "Crear un apunte nuevo", false),
        button(7, 8, "Editar", "Modificar el registro actual", false),
        button(8, 9, "Borrar", "Borrar el registro actual", true),
        button(12, 10, "Imprimir", "Imprimir", true),
        button(2, 11, "Inicio", "Ir al primer registro", false),
        button(5, 12, "Final", "Ir al último registro", true),
    };
}

// The first entry of each group is its heading. Counting only the others gives 1 for "Regenerar",
// 2 and 3 for the renumberings and 4 to 9 for the colours, the numbers OTROS and journalItem
// expect; inserting an entry shifts all those after it.
Array VNMAYOR::otrosMenu() {
    return Array{
        menuOf({menuItem("Asientos"), menuItem("Regenerar")}),
        menuOf({menuItem("Renumerar", "%"), menuItem("Todos"), menuItem("Un periodo", "%")}),
        menuOf({menuItem("Colores de fondo", "%"), menuItem("Por defecto"),
                menuItem("Emitidas", "%"), menuItem("Recibidas", "%"), menuItem("Tesorería", "%"),
                menuItem("Compensación Vtos", "%"), menuItem("Extras", "%")}),
    };
}

// Not a plain list builder: it also replaces OZI_, so it has to run before IMPFUNCION is asked for
// a related entity's key. IMPRIME ensures this by calling it among the report's arguments.
std::vector<printing::CLCOLREPORT> VNMAYOR::FR_XCMAYOR() {
    const int digits = core::NDIGITOSCUENTA;
    const double accountWidth = printing::digitColumnWidth(digits);
    // Each key must be one that IMPFUNCION answers; some differ from the grid's, such as DOCU for
    // DOC and TIPO for BTIPO. DEBE and HABER are summed, while SALDO and PARCIAL are not, being
    // accumulated figures already.
    const PrintedColumn columns[] = {
        {"ASIENTO", "ASIENTO", "Asiento", "N", 0, true, 0, false, 8, 14, true, 1},
        {"FECHA", "FECHA", "Fecha", "F", 0, false, 0, false, 10, 15.5, true, 3},
        {"CONCEPTO", "CONCEPTO", "Concepto", "C", 0, false, 0, false, 64, 70, true, 2},
        {"DEBE", "DEBE", "Debe", "N", -1, true, 0, true, 14, 24.5, true, 1},
        {"HABER", "HABER", "Haber", "N", -1, true, 0, true, 14, 24.5, true, 1},
        {"SALDO", "SALDO", "Saldo", "N", -1, true, 2, false, 14, 24.5, true, 1},
        {"TIPO", "TIPO", "T", "C", 0, false, 0, false, 4, 7, false, 3},
        {"DOCU", "DOCUMENTO", "Documento", "C", 0, false, 0, false, 15, 26.3, false, 2},
        {"CUENTA", "CUENTA", "Cuenta", "C", 0, false, 0, false, std::max(7, digits), accountWidth,
         false, 3},
        {"TCUENTA", "DESCRIPCION CUENTA", "Título cuenta", "C", 0, false, 0, false, 64, 70, false,
         2},
        {"NOTAS", "OBSERVACIONES", "Observaciones", "C", 0, false, 0, false, 64, 52.5, false, 2},
        {"NOTASORI", "OBSERVACIONES ORIGEN", "Observaciones origen", "C", 0, false, 0, false, 64,
         52.5, false, 2},
        {"CNUMERO", "NUMERO", "Número", "C", 0, false, 0, false, 20, 14, false, 1},
        {"PARCIAL", "SALDO PARCIAL", "Parcial", "N", -1, true, 2, false, 14, 24.5, false, 1},
    };
    std::vector<printing::CLCOLREPORT> out;
    for (const PrintedColumn& c : columns) {
        printing::CLCOLREPORT r;
        r.SICAMPO = false;
        r.CDESCRIPCION = core::TRADUCE_(c.description);
        r.CCABECERA = std::string(c.header) == "T" ? "T" : core::TRADUCE_(c.header);
        r.SCLAVE = Symbol(c.key);
        r.CTIPO = c.type;
        r.NDECIMALES = c.decimals;
        r.SIPUNTOS = c.separators;
        r.SISUMABLE = c.summable;
        r.SISUMAR = c.summed;
        r.NANCHODBF = c.tableWidth;
        r.DANCHO = c.printedWidth;
        r.SIPORDEFECTO = c.byDefault;
        r.NALINEACION = c.alignment;
        out.push_back(r);
    }
    // The activity columns go in before ZI_ receives the list, which keeps the related entities'
    // columns last.
    ANALITICA_MASCOL(out, true, true);
    OZI_ = ZI_(out);
    return out;
}

// Looks the current record number up in the sums held by the view. Past the end, or for a row the
// view holds no sum for, it is 0.
double VNMAYOR::partialSum() const {
    data::FDIARIO& j = journal();
    if (j.EOF_()) return 0;
    return view_.partial(j.RECNO()).value_or(0.0);
}

// The partial sum plus the balance brought forward: with 100 brought forward and a partial of 50
// the row shows 150. A row without a partial gives 0, not the opening balance.
double VNMAYOR::balance() const {
    data::FDIARIO& j = journal();
    if (j.EOF_()) return 0;
    const auto partial = view_.partial(j.RECNO());
    return partial ? *partial + view_.openingBalance() : 0.0;
}

Value VNMAYOR::COLUMNA(Symbol key) {
    // Until a range is set there are no balances to show, so every cell is blank; this covers
    // painting before the user has answered the first questions.
    if (view_.to().empty()) return Value(std::string());
    data::FDIARIO& j = journal();
    const std::string& name = key.name();
    if (name == "ASIENTO") return Value(common::CPNUMERO(Value(j.ASIENTO()), 0, 0));
    if (name == "FECHA") return Value(ui::dateText(j.FECHA()));
    if (name == "SALDO") return Value(common::PNUMERO(balance()));
    if (name == "PARCIAL") return Value(common::PNUMERO(partialSum()));
    if (name == "NOTAS")
        return Value(NOTAS(j, data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt)));
    if (name == "NOTASORI") return Value(NOTASORI(j));
    if (name == "CNUMERO") return Value(CNUMERO(j));
    // rfind with position 0 is a prefix test. The amount is the activity's share of this entry for
    // the ledger's account, and activities_ keeps allocations between cells.
    if (name.rfind("ACT_", 0) == 0)
        return Value(common::PNUMERO(
            activities_.LEEDLVEXT(j.TIPO(), j.NUMERO(), view_.account(), name, j.IMPORTE())));
    return VDIARIO::COLUMNA(key);
}

// Both answers are ignored: cancelling the account still leads to the question of the range.
void VNMAYOR::LAPRIMERAVEZ() {
    MIRACUENTA();
    MIRADESDEHASTA();
}

// The chooser leaves its record in the global GR_DATOS, with the account in the second element.
// The text is copied out and the global left filled, so the caller must empty it, as MIRACUENTA
// does.
std::optional<std::string> VNMAYOR::ELIGECUENTAMAYOR(const std::string& current) {
    EDICIONCUENTAS(owner(), true, false, current);
    if (!core::GR_CONDATOS()) return std::nullopt;
    const Array& record = *core::GR_DATOS.asArray();
    if (record.size() < 2 || !record[1].isString()) return std::nullopt;
    return record[1].asString();
}

std::optional<ui::DateRange> VNMAYOR::ELIGEPERIODOMAYOR() { return LEEDESDEHASTACONTA(owner()); }

bool VNMAYOR::MIRACUENTA() {
    // The accounts chooser may move the journal, so a cancelled choice puts the row back. After a
    // choice INICIAFILTRO does the positioning instead.
    data::MARCAPOSICION mark(&journal());
    const auto chosen = ELIGECUENTAMAYOR(view_.account());
    core::GR_LIMPIA();
    if (!chosen) {
        mark.RECUPERA();
        return false;
    }
    view_.setAccount(*chosen);
    PONCAPTION();
    INICIAFILTRO();
    return true;
}

// Nothing is emptied here because LEEDESDEHASTACONTA clears the global result itself. A cancelled
// question leaves the range and the rows as they were.
bool VNMAYOR::MIRADESDEHASTA() {
    const auto range = ELIGEPERIODOMAYOR();
    if (!range) return false;
    view_.setRange(range->from, range->to);
    PONCAPTION();
    INICIAFILTRO();
    return true;
}

// The account and the range are added only once set, giving "Mayor", then "Mayor [account] title",
// then the same with "(from-to)". IMPRIME reuses this text as the report's title.
std::string VNMAYOR::caption() const {
    std::string text = core::TRADUCE_("Mayor");
    const std::string account = rtrimmed(view_.account());
    if (!account.empty())
        text += " [" + account + "] " + rtrimmed(LEECUENTA(account, 3).asString());
    if (!view_.from().empty())
        text += " (" + ui::dateText(view_.from()) + "-" + ui::dateText(view_.to()) + ")";
    return text;
}

void VNMAYOR::PONCAPTION() { surface().setCaption(caption()); }

void VNMAYOR::INICIAFILTRO() {
    view_.INICIAFILTRO();
    // The view may not be ready while only one of the two choices has been made, and the grid may
    // not exist yet; neither case repaints.
    if (view_.ready() && grid()) grid()->REFRESH(2);
}

void VNMAYOR::RECALCULASALDO() { view_.RECALCULASALDO(); }

// The view steps through the accounts table, backwards when previous is true, and changes its own
// account; the caption and the rows must then follow.
void VNMAYOR::MUEVECUENTA(bool previous) {
    view_.MUEVECUENTA(data::companyTable<data::FCUENTAS>(data::kCuentas), previous);
    PONCAPTION();
    INICIAFILTRO();
}

Value VNMAYOR::OTROS(int item) {
    switch (item) {
        case 50:
            MUEVECUENTA(true);
            return {};
        case 51:
            MIRACUENTA();
            return {};
        case 52:
            MUEVECUENTA(false);
            return {};
        case 53:
            MIRADESDEHASTA();
            return {};
        case 1:
            // "Regenerar": the ledger is read again from the journal.
            INICIAFILTRO();
            return {};
        default:
            break;
    }
    // The journal's operations must not see just one account's rows, so both scopes and the filter
    // are dropped and the date order is set before the call. INICIAFILTRO then restores the ledger
    // and recomputes the balances, which the operation may have changed.
    if (const int journalOperation = journalItem(item)) {
        data::FDIARIO& j = journal();
        j.ORDERSCOPE(0, {});
        j.ORDERSCOPE(1, {});
        j.CLEARFILTER();
        j.SETORDER(data::orders::diario::kFecha);
        VDIARIO::OTROS(journalOperation, false);
        INICIAFILTRO();
    }
    return {};
}

// Editing needs the whole journal too, since an entry can have rows in other accounts. Record 0
// means a new entry and returns an empty value; any other number is modified and its result
// returned.
Value VNMAYOR::EDITA(std::uint32_t record) {
    data::FDIARIO& j = journal();
    j.ORDERSCOPE(0, {});
    j.ORDERSCOPE(1, {});
    j.CLEARFILTER();
    j.SETORDER(data::orders::diario::kFecha);
    Value result;
    if (record == 0)
        LANZAMENUNUEVO();
    else
        result = MODIFICA(record, 0);
    // The entry's documents may have changed what the rows show.
    activities_.RESET();
    // Narrowing comes first, so that the balances are computed over the account's rows again,
    // including those just added or changed.
    view_.narrow();
    view_.RECALCULASALDO();
    core::GR_LIMPIA();
    return result;
}

bool VNMAYOR::BUSCA(const std::string& text) {
    if (!source().onRecord()) return false;
    data::FDIARIO& j = journal();
    // The current row's date goes into the parsing, which is why a search needs the list to be on
    // a record.
    const JournalSearch search = JournalSearch::parse(text, j.FECHA(), false);
    // The lambda tests the texts as displayed, through COLUMNA, so it depends on the search having
    // moved the journal to the row under test.
    return BUSCADIARIO(
        j, search, text,
        [this](const std::string& wanted) {
            for (const char* key : {"CONCEPTO", "DOC"})
                if (COLUMNA(Symbol(key)).asString().find(wanted) != std::string::npos) return true;
            return false;
        },
        true);
}

void VNMAYOR::IMPRIME() {
    std::string work = caption();
    const std::string period = core::TRADUCE_("Periodo");
    // Turns the space before each "Periodo" into a semicolon: "A Periodo 1" becomes "A;Periodo 1".
    // One character replaces another, so the search can go on from the next position.
    for (std::size_t at = work.find(" " + period); at != std::string::npos;
         at = work.find(" " + period, at + 1))
        work.replace(at, 1, ";");
    // The report walks the journal through IMPNUEVOREGISTRO, which would otherwise leave the list
    // on another row.
    data::MARCAPOSICION mark(&journal());
    printing::JFORMREPORT(owner(), &journal(), *this, settings::companySettings().IDNOMBRE, work,
                          227, FR_XCMAYOR());
    mark.RECUPERA();
}

// Top and end are those of the scoped journal, so the report covers the rows of the ledger and an
// empty ledger answers false at once.
Value VNMAYOR::IMPNUEVOREGISTRO(bool first) {
    data::FDIARIO& j = journal();
    if (first)
        j.GOTOP();
    else
        j.SKIP(1);
    return Value(!j.EOF_());
}

// Numbers and dates are returned raw, unlike in COLUMNA, for the report to format and add up; text
// columns reuse COLUMNA. The related entities are tried last, and an unknown key gives an empty
// value.
Value VNMAYOR::IMPFUNCION(Symbol key) {
    data::FDIARIO& j = journal();
    const std::string& name = key.name();
    if (name == "CUENTA") return Value(view_.account());
    if (name == "TCUENTA") return LEECUENTA(view_.account(), 3);
    if (name == "ASIENTO") return Value(j.ASIENTO());
    if (name == "FECHA") return Value(j.FECHA());
    if (name == "CONCEPTO") return COLUMNA(Symbol("CONCEPTO"));
    if (name == "DOCU") return COLUMNA(Symbol("DOC"));
    if (name == "TIPO") return COLUMNA(Symbol("BTIPO"));
    if (name == "NOTAS" || name == "NOTASORI" || name == "CNUMERO") return COLUMNA(key);
    if (name == "DEBE") return Value(DAMEIMPORTE(true));
    if (name == "HABER") return Value(DAMEIMPORTE(false));
    if (name == "SALDO") return Value(balance());
    if (name == "PARCIAL") return Value(partialSum());
    if (name.rfind("ACT_", 0) == 0)
        return Value(
            activities_.LEEDLVEXT(j.TIPO(), j.NUMERO(), view_.account(), name, j.IMPORTE()));
    if (OZI_ && OZI_->SICLAVE(key, j.TIPO(), j.NUMERO())) return OZI_->VALOR();
    return {};
}

void SETUPMAYOR(ui::JDLV& window, VNMAYOR& logic) {
    logic.AYUDABUSQUEDA(core::TRADUCE_(
        "Si empieza por + o por -, hace una búsqueda por importe;Si empieza con * busca el "
        "importe sea positivo o negativo;Búsqueda por fechas si se indica una fecha "
        "(ej.12/9/2005);Si el texto está en el concepto, la descripción de cuenta o el "
        "documento"));
    logic.MINLINEAS = 24;
    window.setCaption(core::TRADUCE_("Mayor"));
    // SETUP receives the button list, so it precedes buildToolbar.
    logic.SETUP(true, VNMAYOR::otrosMenu(), "ContaMayorCons", true, true, VNMAYOR::toolbar(),
                false);
    window.buildToolbar();
    logic.SETUPVIDEO("M" + std::to_string(data::kDiario), VNMAYOR::columns(), 8);
    if (logic.grid()) logic.grid()->SIPREGUNTACOLOR(true);
    logic.CONFFILTRO(data::kDiario);
    logic.SETUP2();
}

void EDICIONMAYOR(QWidget* owner) {
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario);
    data::MARCAPOSICION mark(&journal);
    // The account order is what the view scopes by, and it is set before the list source is made
    // over the table.
    journal.SETORDER(data::orders::diario::kCuenta);
    ui::TableListSource source(journal);
    VNMAYOR logic(source, journal);
    ui::JDLV window(owner, logic);
    SETUPMAYOR(window, logic);
    window.SHOW();
    // The scopes are lifted before the position is restored, because the marked row may belong to
    // another account; left in place they would also hide rows from the next user of this shared
    // table.
    journal.ORDERSCOPE(0, {});
    journal.ORDERSCOPE(1, {});
    mark.RECUPERA();
}

}  // namespace vyr::accounting
