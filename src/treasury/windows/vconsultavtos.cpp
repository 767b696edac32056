/*
 * Lists due dates from the shared table and lets the user mark, edit, settle or print them.
 * CONSULTAVENCIMIENTOS, VTOSPTES and VTOSPTESERX save the table's position, set its order and
 * filter, then call showEnquiry, which runs a DueDateEnquiry and returns the marked records. Grid
 * and report values come from the table's current record, so code that walks the table puts the
 * record back. Marks live in result_, not in the table, and are matched by due-date number, so
 * they survive a change of filter or order. fixed_ is the condition that remains when the pending
 * filter is switched off.
 */
#include "treasury/windows/vconsultavtos.h"

#include <algorithm>
#include <cmath>

#include "accounting/account_code.h"
#include "accounting/extra_list_tools.h"
#include "accounting/related_entity_services.h"
#include "accounting/source_documents.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/bank_settlements.h"
#include "treasury/due_date_functions.h"
#include "treasury/origin_describer.h"
#include "treasury/payment_terms.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/valtlista.h"

namespace vyr::treasury {

namespace {

using runtime::Symbol;
using runtime::Value;

constexpr int kTogglePending = 5001;
constexpr int kMark = 5002;

// Amounts carry a sign, collections above zero and payments below, so the absolute value is
// tested. The margin absorbs rounding residue: 0.0004 counts as settled, -0.01 as still pending.
bool pending(double amount) { return std::abs(amount) > 0.001; }

// The account a due date accrues to: its own, else its document's.
std::string accrualAccount(data::FVENCIMIENTOS& row) {
    std::string account(runtime::rtrim(row.CUENTA()));
    return account.empty() ? std::string(runtime::rtrim(row.CUENTADEF())) : account;
}

// An empty condition removes the filter instead of installing a function that could not be called.
// The cast relies on the filter being run against this same due-date table.
void setCondition(data::FVENCIMIENTOS& table, DueDateCondition condition) {
    if (!condition) {
        table.CLEARFILTER();
        return;
    }
    table.SETFILTER([condition = std::move(condition)](dbf::DBSERVER& t) {
        return condition(static_cast<data::FVENCIMIENTOS&>(t));
    });
}

// Joins two conditions, the second of which may be empty. The first is called without a test, so
// it must hold a condition.
DueDateCondition both(DueDateCondition first, DueDateCondition second) {
    if (!second) return first;
    return [first = std::move(first), second = std::move(second)](data::FVENCIMIENTOS& row) {
        return first(row) && second(row);
    };
}

data::FVENCIMIENTOS& dueDateTable(int order) {
    return data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos, order);
}

}  // namespace

DueDateCondition stillPending() {
    return [](data::FVENCIMIENTOS& row) { return pending(row.PENDIENTE()); };
}

// Matches either account, which is wider than accrualAccount: a due date with CUENTA A and
// CUENTADEF B is found under both A and B, though its account column shows A.
DueDateCondition dueDatesOfAccount(const std::string& account) {
    return [account = std::string(runtime::rtrim(account))](data::FVENCIMIENTOS& row) {
        return runtime::rtrim(row.CUENTA()) == account ||
               runtime::rtrim(row.CUENTADEF()) == account;
    };
}

// One order shared by the enquiry windows for the whole run. A click on a sortable heading changes
// it, VTOSPTES opens with it, and VTOSPTESERX sets it back to the date order.
int& NORDENVTOSCONSULTA() {
    static int order = data::orders::vencimientos::kFecha;
    return order;
}

VCONSULTAVTOS::VCONSULTAVTOS(ui::ListSource& source, data::FVENCIMIENTOS& table, bool marking)
    : printing::XDLV(source), table_(table), marking_(marking) {}

VCONSULTAVTOS::~VCONSULTAVTOS() = default;

std::shared_ptr<ui::GridDefinitions> VCONSULTAVTOS::columns(bool marking) {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    // The asterisk goes on the headings for which GRIDCAMBIAORDEN has a table order: FECHA,
    // PENDIENTE and TIPO. A further sortable column needs a branch there as well.
    auto sortable = [](const char* caption) { return "*" + TRADUCE_(caption); };
    auto set = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("FECHA", K::Date, 12, sortable("Vencimiento"), 1),
        ui::gridColumn("COBROS", K::Calculated, 12, TRADUCE_("Cobros"), 3),
        ui::gridColumn("PAGOS", K::Calculated, 12, TRADUCE_("Pagos"), 3),
        ui::gridColumn("PENDIENTE", K::Amount, 12, sortable("Pendiente"), 3),
        ui::gridColumn("TIPO", K::Calculated, 9, sortable("Tipo"), 1),
        ui::gridColumn("NUMERO", K::Calculated, 13, TRADUCE_("Número"), 1),
        ui::gridColumn("TEXTO", K::Calculated, 45, TRADUCE_("Descripción"), 2),
        ui::gridColumn("XFECHA", K::Calculated, 12, TRADUCE_("Fecha"), 1),
        ui::gridColumn("FORMA", K::Calculated, 12, TRADUCE_("Forma"), 1),
        ui::gridColumn("CUENTA", K::Calculated, 12, TRADUCE_("Cuenta"), 1),
        ui::gridColumn("NOMBRE", K::Calculated, 48, TRADUCE_("Nombre de cuenta"), 2),
        ui::gridColumn("FPAGO", K::Calculated, 12, TRADUCE_("F.Pago"), 1),
        ui::gridColumn("ENTPAGO", K::Calculated, 48, TRADUCE_("Entidad de pago"), 2),
        ui::gridColumn("IMPORTE", K::Amount, 13, TRADUCE_("Importe"), 3)});
    // The tick column goes in front and exists only when marking. Its value is not a table field:
    // COLUMNA reads it from result_ and GRIDPONVALOR writes it there.
    if (marking)
        set->insert(set->begin(),
                    ui::gridEditColumn(Symbol("ELEGIDO"), K::Calculated, 3, "",
                                       ui::GridAlign::CheckBox, ui::GridEdit::Switch));
    return set;
}

unsigned VCONSULTAVTOS::declaredGridHooks() const {
    return printing::XDLV::declaredGridHooks() | CambiaOrden | DobleClick | BotonDerecho;
}

// Element 1 of a stored record array is compared with the due date's NUMERO. The search is linear
// and runs for each tick cell drawn, so its cost grows with the number of marks.
bool VCONSULTAVTOS::marked(double number) const {
    return std::any_of(result_.begin(), result_.end(), [number](const Value& row) {
        return row.asArray()->at(1).asNumber() == number;
    });
}

// Gives the grid its text for the current record. The branches that need no description of the
// document return early, so describeOrigin is called just for the keys left at the end. An unknown
// key gives an empty value.
Value VCONSULTAVTOS::COLUMNA(Symbol key) {
    const double amount = table_.IMPORTE();
    if (key == Symbol("ELEGIDO")) return Value(marked(table_.NUMERO()));
    // The sign of IMPORTE chooses the column: -150.25 leaves COBROS empty and shows 150.25 under
    // PAGOS. An amount within 0.001 of zero leaves both empty.
    if (key == Symbol("COBROS")) return Value(amount > 0.001 ? common::PNUMERO(amount) : "");
    if (key == Symbol("PAGOS")) return Value(amount < -0.001 ? common::PNUMERO(-amount) : "");
    if (key == Symbol("FORMA")) {
        const double term = table_.PTIPO();
        return Value(term != 0 ? std::string(runtime::alltrim(LEETIPOVTO(term).TEXTO)) : "");
    }
    if (key == Symbol("CUENTA")) return Value(accrualAccount(table_));
    if (key == Symbol("NOMBRE"))
        return Value(std::string(
            runtime::alltrim(accounting::LEECUENTA(accrualAccount(table_), 3).asString())));
    const std::string kind = table_.TIPO();
    if (key == Symbol("FPAGO")) return Value(VTOS_PAGOS(kind, table_.TPNUMERO()).dates);
    if (key == Symbol("ENTPAGO")) {
        std::string names = VTOS_PAGOS(kind, table_.TPNUMERO()).banks;
        const double expected = table_.PENTIDAD();
        // The entities found through the document's payments come first. The expected entity
        // stands in when there are none, and 0 means that no entity is expected, so the cell stays
        // empty.
        if (names.empty() && expected != 0)
            names = common::NOMBREBANCO(int(expected),
                                        data::companyTable<data::FBANCOS>(data::kBancos));
        return Value(names);
    }
    // The document as the invoices describe it: an invoice by its party.
    const OriginText origin = describeOrigin(kind, table_.TPNUMERO());
    if (key == Symbol("TIPO")) return Value(origin.kind);
    if (key == Symbol("NUMERO")) return Value(origin.number);
    if (key == Symbol("TEXTO")) return Value(std::string(runtime::rtrim(origin.text)));
    if (key == Symbol("XFECHA")) return Value(origin.date.empty() ? "" : ui::dateText(origin.date));
    return {};
}

void VCONSULTAVTOS::INICIAFILTRO() { setCondition(table_, fixed_); }

// The fixed condition applies in both cases, so an enquiry about one account or document stays
// within it when settled due dates are shown too.
void VCONSULTAVTOS::applyFilter(bool pendingOnly) {
    setCondition(table_, pendingOnly ? both(stillPending(), fixed_) : fixed_);
}

void VCONSULTAVTOS::refreshGrid() {
    if (grid()) grid()->REFRESH();
}

void VCONSULTAVTOS::togglePending() {
    applyFilter(!pendingOnly_);
    pendingOnly_ = !pendingOnly_;
    // The record that was current may not pass the new filter, so the list restarts from the first
    // row that does.
    table_.GOTOP();
    refreshGrid();
}

Value VCONSULTAVTOS::OTROS(int item) {
    if (item == 1) {
        togglePending();
    } else if (item == 2) {
        const long choice = ui::ALTLISTASIMPLE(
            surface().widget(), {core::TRADUCE_("Marcar todos"), core::TRADUCE_("Desmarcar todos")},
            0);
        // The list's answer is passed on unchecked because MARCAR ignores whatever is neither 1
        // nor 2, such as a cancelled choice.
        MARCAR(int(choice));
    }
    return {};
}

// Ticking adds the record's array to result_ and unticking removes it, with nothing written to the
// table. Repeating the same value changes nothing, so a due date is not added twice.
bool VCONSULTAVTOS::GRIDPONVALOR(Symbol grid, std::uint32_t record, Symbol field,
                                 const Value& value) {
    if (field != Symbol("ELEGIDO")) return printing::XDLV::GRIDPONVALOR(grid, record, field, value);
    const std::uint32_t current = table_.RECNO();
    // The grid may name a record other than the current one, and both NUMERO and currentRecord
    // read the current one. The move must therefore come before them, and the old record is put
    // back at the end.
    table_.GOTO(record);
    const double number = table_.NUMERO();
    const bool present = marked(number);
    if (value.asLogical() && !present) {
        result_.push_back(Value::array(source().currentRecord()));
    } else if (!value.asLogical() && present) {
        std::erase_if(result_, [number](const Value& row) {
            return row.asArray()->at(1).asNumber() == number;
        });
    }
    if (current != record) table_.GOTO(current);
    return true;
}

void VCONSULTAVTOS::SOLO1ENTONCESMARCADO() {
    // The caller's position stays unless there is only the one due date.
    const std::uint32_t current = table_.RECNO();
    table_.GOTOP();
    const std::uint32_t first = table_.RECNO();
    // The skip runs only when the first record exists, and reaching the end after it proves there
    // was no second. An empty list is not single, so nothing is marked. The filter counts here:
    // ten due dates with one passing it are a single one.
    const bool single = !table_.EOF_() && (table_.SKIP(1), table_.EOF_());
    table_.GOTO(single ? first : current);
    if (single) GRIDPONVALOR(Symbol(), first, Symbol("ELEGIDO"), Value(true));
}

// Replaces the whole set of marks. Choice 1 leaves exactly the rows the filter passes, and choice
// 2 also drops marks on rows the filter hides.
void VCONSULTAVTOS::MARCAR(int choice) {
    if (choice == 1) {
        const std::uint32_t current = table_.RECNO();
        result_.clear();
        for (table_.GOTOP(); !table_.EOF_(); table_.SKIP(1))
            result_.push_back(Value::array(source().currentRecord()));
        table_.GOTO(current);
    } else if (choice == 2) {
        result_.clear();
    } else {
        return;
    }
    refreshGrid();
}

// Works row by row over what the filter passes: 1 marks, 2 unmarks, 3 inverts. Unlike MARCAR, it
// leaves the marks of hidden rows alone. With rows 4 and 7 shown and 4 marked, choice 3 leaves 7
// marked.
void VCONSULTAVTOS::ELIGEGLOBAL(int choice) {
    if (choice < 1 || choice > 3) return;
    const std::uint32_t current = table_.RECNO();
    for (table_.GOTOP(); !table_.EOF_(); table_.SKIP(1)) {
        const bool mark = choice == 1 || (choice == 3 && !marked(table_.NUMERO()));
        GRIDPONVALOR(Symbol(), table_.RECNO(), Symbol("ELEGIDO"), Value(mark));
    }
    table_.GOTO(current);
    refreshGrid();
}

void VCONSULTAVTOS::GRIDCAMBIAORDEN(Symbol, Symbol field) {
    if (field == Symbol("FECHA")) {
        NORDENVTOSCONSULTA() = data::orders::vencimientos::kFecha;
    } else if (field == Symbol("TIPO")) {
        NORDENVTOSCONSULTA() = data::orders::vencimientos::kTipo;
    } else if (field == Symbol("PENDIENTE")) {
        NORDENVTOSCONSULTA() = data::orders::vencimientos::kPendiente;
    } else if (field == Symbol("ELEGIDO")) {
        // The tick heading has no order of its own. It asks for a bulk choice and then goes on to
        // the common steps below, so the list also returns to its first row.
        ELIGEGLOBAL(common::NELIGEGLOBAL());
    } else {
        return;
    }
    source().setOrder(NORDENVTOSCONSULTA());
    table_.GOTOP();
    refreshGrid();
}

void VCONSULTAVTOS::GRIDDOBLECLICK(Symbol grid) {
    // A double click ticks only in a marking enquiry standing on a record. Otherwise the base
    // list's behaviour applies.
    if (!marking_ || !source().onRecord()) {
        printing::XDLV::GRIDDOBLECLICK(grid);
        return;
    }
    const std::uint32_t record = table_.RECNO();
    GRIDPONVALOR(grid, record, Symbol("ELEGIDO"), Value(!marked(table_.NUMERO())));
    // One tick changed, so the current row is redrawn and the rest of the grid is left as it is.
    if (this->grid()) this->grid()->REFRESCACROW();
}

void VCONSULTAVTOS::BOTONDERECHO() {
    if (!source().onRecord()) return;
    const double left = table_.PENDIENTE();
    // A settled due date leaves nothing to collect or pay, so the menu is skipped and its document
    // opens directly.
    if (!pending(left)) {
        EDITA(table_.RECNO());
        return;
    }
    using core::TRADUCE_;
    // Only a real bank or cash entity pays at once: the compensation and
    // remittance pseudo-entities are below 1. Without one the item is shown
    // greyed, so the menu keeps its three places.
    const bool payable = table_.PENTIDAD() > 0;
    // The sign of what is left picks the word, so 120 pending offers "Cobro inmediato en la
    // entidad prevista" and -120 offers "Pago" in its place.
    const std::string what = TRADUCE_(left > 0 ? "cobro" : "pago");
    const std::string immediate = runtime::strtran(TRADUCE_("%1 inmediato en la entidad prevista"),
                                                   "%1", common::PRIMERAMAYUSCULA(what));
    const std::vector<std::string> items{TRADUCE_("Editar"), (payable ? "" : "#") + immediate,
                                         TRADUCE_("Compensar vencimiento")};
    const long choice = ui::ALTLISTASIMPLE(surface().widget(), items, 0);
    if (choice == 1) {
        EDITA(table_.RECNO());
    } else if (choice == 2 && payable) {
        COMPENSARPINMEDIATO('P');
    } else if (choice == 3) {
        COMPENSARPINMEDIATO('C');
    }
}

// A due date is edited through the document it belongs to. TIPO selects the document's table and
// TPNUMERO is sought there by number; if it is not found, no window opens.
Value VCONSULTAVTOS::EDITA(std::uint32_t record) {
    data::MARCAPOSICION position(&table_);
    table_.GOTO(record);
    const std::string kind = table_.TIPO();
    const Value owner(table_.TPNUMERO());
    // The kind and owner have been read by now, so the filter can go. Without this the document's
    // window would work on a due-date table that hides part of its rows.
    table_.CLEARFILTER();
    QWidget* window = surface().widget();
    if (kind == "E") {
        auto& invoices =
            data::companyTable<data::FEMITIDAS>(data::kEmitidas, data::orders::emitidas::kNumero);
        if (invoices.SEEK(owner)) accounting::EMI1EDITA(window, invoices.RECNO());
    } else if (kind == "R") {
        auto& invoices = data::companyTable<data::FRECIBIDAS>(data::kRecibidas,
                                                              data::orders::recibidas::kNumero);
        if (invoices.SEEK(owner)) accounting::REC1EDITA(window, invoices.RECNO());
    } else if (kind == "X") {
        auto& lines =
            data::companyTable<data::FEXAPUNTES>(data::kExapun, data::orders::exapun::kNumero);
        auto& extras =
            data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kNumero);
        // For kind X the number is that of a line, while the window edits the whole extra
        // movement. Two searches are needed: the line first, then the movement named in its EXTRA.
        if (lines.SEEK(owner) && extras.SEEK(Value(lines.EXTRA())))
            accounting::EXT1EDITA(window, extras.RECNO());
    } else if (kind == "B") {
        auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos,
                                                               data::orders::mov_bancos::kNumero);
        if (movements.SEEK(owner)) accounting::REM1EDITA(window, movements.RECNO());
    }
    // Brings back the enquiry's own position and filter before the grid is redrawn, since the edit
    // may have changed the due dates shown.
    position.RECUPERA();
    refreshGrid();
    return Value(false);
}

std::vector<printing::CLCOLREPORT> VCONSULTAVTOS::FR_() {
    // The second argument is true for FECHA, IMPORTE and PENDIENTE, which are plain table fields,
    // and false for values worked out by IMPFUNCION. The width comes before the table width here,
    // but reportColumn takes them in the opposite order.
    const auto column = [](const char* key, bool field, const char* description, const char* header,
                           const char* type, double width, int tableWidth, bool shown,
                           int alignment) {
        printing::CLCOLREPORT c =
            printing::reportColumn(key, core::TRADUCE_(description), core::TRADUCE_(header), type,
                                   field, tableWidth, width, alignment);
        // Columns passed with shown as false, such as IMPORTE and the account, are available to
        // the report but not selected at the start.
        c.SIPORDEFECTO = shown;
        if (c.numeric()) {
            c.NDECIMALES = -1;
            c.SIPUNTOS = true;
            c.SISUMAR = true;
        }
        return c;
    };
    return {column("FECHA", true, "VENCIMIENTO", "Vencimiento", "F", 15.5, 10, true, 3),
            column("COBROS", false, "COBROS", "Cobros", "N", 20, 17, true, 1),
            column("PAGOS", false, "PAGOS", "Pagos", "N", 20, 17, true, 1),
            column("IMPORTE", true, "IMPORTE", "Importe", "N", 20, 17, false, 1),
            column("PENDIENTE", true, "PENDIENTE", "Pendiente", "N", 20, 17, true, 1),
            column("TIPO", false, "TIPO", "Tipo", "C", 14, 20, true, 3),
            column("NUMERO", false, "NUMERO", "Número", "C", 14, 20, true, 3),
            column("TEXTO", false, "DESCRIPCION", "Descripción", "C", 44, 128, true, 2),
            column("XFECHA", false, "FECHA", "Fecha", "C", 15.5, 10, true, 3),
            column("FORMA", false, "FORMA", "Forma", "C", 14, 20, true, 3),
            column("CUENTA", false, "CUENTA", "Cuenta", "C", 14, core::NDIGITOSCUENTA, false, 3),
            column("NOMBRE", false, "NOMBRE CUENTA", "Nombre", "C", 35, 64, false, 2),
            column("FPAGO", false, "PAGOS : FECHA DE PAGO", "F. Pago", "C", 17.5, 10, false, 3),
            column("ENTPAGO", false, "PAGOS : ENTIDAD DE PAGO", "Entidad de pago", "C", 52.5, 30,
                   false, 2)};
}

void VCONSULTAVTOS::IMPRIME() {
    std::vector<printing::CLCOLREPORT> printed = FR_();
    // This must run before the columns are moved into the report. The object it returns is kept in
    // related_ for as long as the report runs, because IMPFUNCION asks it for the values of
    // related columns.
    related_ = accounting::ZI_(printed);
    data::MARCAPOSICION position(&table_);
    printing::JFORMREPORT(surface().widget(), &table_, *this, settings::companySettings().IDNOMBRE,
                          surface().caption(), 11, std::move(printed));
    // The report walks the table, so the list's record is put back. Dropping related_ afterwards
    // makes IMPFUNCION fall through to COLUMNA again.
    position.RECUPERA();
    related_.reset();
}

Value VCONSULTAVTOS::IMPNUEVOREGISTRO(bool first) { return nextSourceRow(first); }

// Gives the report its values. The two amounts are numbers here, not the text COLUMNA returns,
// because their report columns are numeric: -80 gives 0 for COBROS and 80 for PAGOS.
Value VCONSULTAVTOS::IMPFUNCION(Symbol key) {
    const double amount = table_.IMPORTE();
    if (key == Symbol("COBROS")) return Value(amount > 0.001 ? amount : 0.0);
    if (key == Symbol("PAGOS")) return Value(amount < -0.001 ? -amount : 0.0);
    // SICLAVE comes first: it is given the key and the document, and VALOR is read only when it
    // accepts them.
    if (related_ && related_->SICLAVE(key, table_.TIPO(), table_.TPNUMERO()))
        return related_->VALOR();
    return COLUMNA(key);
}

// Settles the current due date at once, with mode P through its expected entity and otherwise by
// compensation. The company write lock is held until the function returns. False means that the
// lock was not obtained and nothing was done.
bool VCONSULTAVTOS::COMPENSARPINMEDIATO(char mode) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    data::SERVIDORES* registry = data::OSERVIDORES();
    registry->MARCAPOSICIONES();
    const std::uint32_t current = table_.RECNO();
    table_.SKIP(1);
    // The next row is noted beforehand because a settled due date can drop out of the pending
    // filter, and then there is no place to step on from. With records 12 and 15 listed, settling
    // 12 leads to 15; 0 records that there was no next row.
    const std::uint32_t following = table_.EOF_() ? 0 : table_.RECNO();
    table_.GOTO(current);
    const double number = table_.NUMERO();
    if (mode == 'P')
        PIDIRECTO(number, table_.PENTIDAD());
    else
        PICOMPENSACION(number, table_.CUENTADEF());
    // The saved positions are restored first and the list then moves on. In the reverse order, the
    // restore would undo the move.
    registry->RECUPERAPOSICIONES();
    if (following)
        table_.GOTO(following);
    else
        table_.GOBOTTOM();
    refreshGrid();
    return true;
}

DueDateEnquiry::DueDateEnquiry(QWidget* owner, data::FVENCIMIENTOS& table,
                               const std::string& caption, bool marking, DueDateCondition fixed)
    : source_(table), logic_(source_, table, marking), window_(owner, logic_) {
    std::vector<ui::ListToolButton> buttons{{90, kTogglePending, "Todos/Ptes", "", true}};
    if (marking) buttons.push_back({95, kMark, "Marcar", "", true});
    // The due dates come from their documents: the list neither adds nor
    // deletes them.
    settings::DLVCONFIGURACION& defaults = ui::ListWindowCore::defaults();
    const settings::DLVCONFIGURACION saved = defaults;
    // These defaults are shared by the list windows, so they are changed just around SETUP and put
    // back straight after. Otherwise later lists would lose their new and delete buttons too.
    defaults.SINUEVO = false;
    defaults.SIBORRAR = false;
    logic_.SETUP(!marking, std::nullopt, "", !marking, true, buttons, true);
    defaults = saved;
    window_.buildToolbar();
    logic_.SETUPVIDEO("C21", VCONSULTAVTOS::columns(marking), 8, false);
    window_.setCaption(std::string(runtime::alltrim(caption)));
    // Looks at the rows passing the filter the caller has already set on the table, so that filter
    // must be in place before the enquiry is built.
    logic_.SOLO1ENTONCESMARCADO();
    logic_.MINLINEASRECCOUNT(15);
    logic_.CONFFILTRO(data::kVencimientos);
    logic_.FILTROFIJO(std::move(fixed));
}

namespace {

// The shared due-date table's position (order, record, filter) for the
// stretch of one enquiry, put back when it goes: the filter an enquiry
// sets must not hide due dates from the rest of the program (a due date
// paid by the movement chosen from it, sought by number to post the entry).
class EnquiryPosition {
public:
    explicit EnquiryPosition(data::FVENCIMIENTOS& table) : saved_(&table) {}
    ~EnquiryPosition() { saved_.RECUPERA(); }
    // A copy would restore the same position a second time when it was destroyed, so copying is
    // ruled out.
    EnquiryPosition(const EnquiryPosition&) = delete;
    EnquiryPosition& operator=(const EnquiryPosition&) = delete;

private:
    data::MARCAPOSICION saved_;
};

// The window is a local object, so it is gone before the caller's EnquiryPosition puts the table
// back.
runtime::Array showEnquiry(QWidget* owner, data::FVENCIMIENTOS& table, const std::string& caption,
                           bool marking, DueDateCondition fixed) {
    DueDateEnquiry enquiry(owner, table, caption, marking, std::move(fixed));
    // Cleared before showing so that a result left by an earlier window is not taken for this
    // one's. Whether there is data is read before the second clearing, and without it the marks
    // are discarded and an empty array returned.
    core::GR_LIMPIA();
    enquiry.SHOW();
    const bool chosen = core::GR_CONDATOS();
    core::GR_LIMPIA();
    return chosen ? enquiry.logic().RESULTADO() : runtime::Array{};
}

}  // namespace

runtime::Array CONSULTAVENCIMIENTOS(QWidget* owner, const std::string& caption, bool marking) {
    // Taken before the order and filter are set below, so that what comes back at the end is the
    // state the rest of the program had.
    const EnquiryPosition position(dueDateTable(0));
    data::FVENCIMIENTOS& table = dueDateTable(data::orders::vencimientos::kFecha);
    setCondition(table, stillPending());
    // In date order this starts the list on the latest pending due date. The empty fixed condition
    // lets the pending switch show the whole table.
    table.GOBOTTOM();
    return showEnquiry(owner, table, caption, marking, {});
}

runtime::Array VTOSPTES(QWidget* owner, const std::string& account, bool marking) {
    using core::TRADUCE_;
    std::string caption = TRADUCE_("Vencimientos pendientes");
    DueDateCondition fixed;
    std::string whose;
    if (!runtime::alltrim(account).empty()) {
        whose = std::string(runtime::alltrim(accounting::LEECUENTA(account, 3).asString())) + " [" +
                account + "]";
        caption += " : " + whose;
        // Kept apart from the pending test so that the window can drop that test and still show
        // this account alone. A blank account leaves it empty and the enquiry covers every
        // account.
        fixed = dueDatesOfAccount(account);
    }
    const EnquiryPosition position(dueDateTable(0));
    data::FVENCIMIENTOS& table = dueDateTable(NORDENVTOSCONSULTA());
    setCondition(table, both(stillPending(), fixed));
    table.GOTOP();
    // With nothing pending, the user gets a message naming the account, if there is one, and no
    // window opens.
    if (table.EOF_()) {
        std::string message = TRADUCE_("No hay vencimientos pendientes");
        if (!whose.empty()) message += " " + TRADUCE_("de") + " " + whose;
        core::MUESTRAERROR(message);
        return {};
    }
    return showEnquiry(owner, table, caption, marking, std::move(fixed));
}

// Lists the due dates of one document, with marking always on. Its condition has no pending test,
// so settled due dates appear from the start.
runtime::Array VTOSPTESERX(QWidget* owner, const std::string& kind, double number) {
    using core::TRADUCE_;
    std::string caption;
    DueDateCondition fixed;
    if (kind == "X") {
        auto& extras =
            data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kNumero);
        if (extras.SEEK(Value(number)))
            caption = accounting::REFERENCIAEXTRA(extras) + ", " +
                      std::string(runtime::rtrim(extras.TEXTO()));
        // The due dates of an extra movement hang from its lines.
        std::vector<double> lines;
        auto& table =
            data::companyTable<data::FEXAPUNTES>(data::kExapun, data::orders::exapun::kExtra);
        // The order by extra keeps the lines of one movement together, so the walk can stop at the
        // first line of another. The numbers are collected once, and the filter then needs no
        // search in the lines table for each due date.
        for (table.SEEK(Value(number)); !table.EOF_() && table.EXTRA() == number; table.SKIP(1))
            lines.push_back(table.NUMERO());
        fixed = [lines = std::move(lines)](data::FVENCIMIENTOS& row) {
            return row.TIPO() == "X" &&
                   std::find(lines.begin(), lines.end(), row.TPNUMERO()) != lines.end();
        };
    } else {
        const OriginText origin = describeOrigin(kind, number);
        caption = origin.number + ", " + origin.text;
        // The kind is brought to one character so that it compares equal to the TIPO field. The
        // number must match too, since documents of different kinds can share one.
        fixed = [kind = runtime::padr(kind, 1), number](data::FVENCIMIENTOS& row) {
            return row.TIPO() == kind && row.TPNUMERO() == number;
        };
    }
    // The shared order is reset along with the table's, so both agree when the window opens.
    NORDENVTOSCONSULTA() = data::orders::vencimientos::kFecha;
    const EnquiryPosition position(dueDateTable(0));
    data::FVENCIMIENTOS& table = dueDateTable(data::orders::vencimientos::kFecha);
    setCondition(table, fixed);
    table.GOTOP();
    if (table.EOF_()) {
        core::MUESTRAERROR(TRADUCE_("No hay vencimientos pendientes") + " " + TRADUCE_("de") + " " +
                           std::string(runtime::alltrim(caption)));
        return {};
    }
    return showEnquiry(owner, table, caption, true, std::move(fixed));
}

}  // namespace vyr::treasury
