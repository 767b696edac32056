#include "treasury/windows/vconsultavtos.h"

#include <algorithm>
#include <cmath>

#include "accounting/account_code.h"
#include "accounting/company_tables.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/fvencimientos.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "runtime/text.h"
#include "treasury/bank_settlements.h"
#include "treasury/due_date_functions.h"
#include "treasury/payment_terms.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/valtlista.h"

namespace vyr::treasury {

namespace {

using runtime::Symbol;
using runtime::Value;

constexpr int kOrderFecha = 4;
constexpr int kOrderTipo = 2;
constexpr int kOrderPendiente = 3;
constexpr int kTogglePending = 5001;
constexpr int kMark = 5002;

bool pending(double amount) { return std::abs(amount) > 0.001; }

// The account a due date accrues to: its own, else its document's.
std::string accrualAccount(data::FVENCIMIENTOS& row) {
    std::string account(runtime::rtrim(row.CUENTA()));
    return account.empty() ? std::string(runtime::rtrim(row.CUENTADEF())) : account;
}

void setCondition(data::FVENCIMIENTOS& table, DueDateCondition condition) {
    if (!condition) {
        table.CLEARFILTER();
        return;
    }
    table.SETFILTER([condition = std::move(condition)](dbf::DBSERVER& t) {
        return condition(static_cast<data::FVENCIMIENTOS&>(t));
    });
}

DueDateCondition both(DueDateCondition first, DueDateCondition second) {
    if (!second) return first;
    return [first = std::move(first), second = std::move(second)](data::FVENCIMIENTOS& row) {
        return first(row) && second(row);
    };
}

data::FVENCIMIENTOS& dueDateTable(int order) {
    return accounting::companyTable<data::FVENCIMIENTOS>(data::kVencimientos, order);
}

}  // namespace

DueDateCondition stillPending() {
    return [](data::FVENCIMIENTOS& row) { return pending(row.PENDIENTE()); };
}

DueDateCondition dueDatesOfAccount(const std::string& account) {
    return [account = std::string(runtime::rtrim(account))](data::FVENCIMIENTOS& row) {
        return accrualAccount(row) == account;
    };
}

int& NORDENVTOSCONSULTA() {
    static int order = kOrderFecha;
    return order;
}

VCONSULTAVTOS::VCONSULTAVTOS(ui::ListSource& source, data::FVENCIMIENTOS& table, bool marking)
    : ui::ListWindowCore(source), table_(table), marking_(marking) {}

std::shared_ptr<ui::GridDefinitions> VCONSULTAVTOS::columns(bool marking) {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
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
        ui::gridColumn("IMPORTE", K::Amount, 13, TRADUCE_("Importe"), 3)});
    if (marking)
        set->insert(set->begin(),
                    ui::gridEditColumn(Symbol("ELEGIDO"), K::Calculated, 3, "",
                                       ui::GridAlign::CheckBox, ui::GridEdit::Switch));
    return set;
}

unsigned VCONSULTAVTOS::declaredGridHooks() const {
    return ui::ListWindowCore::declaredGridHooks() | CambiaOrden | DobleClick | BotonDerecho;
}

bool VCONSULTAVTOS::marked(double number) const {
    return std::any_of(result_.begin(), result_.end(), [number](const Value& row) {
        return row.asArray()->at(1).asNumber() == number;
    });
}

Value VCONSULTAVTOS::COLUMNA(Symbol key) {
    const double amount = table_.IMPORTE();
    if (key == Symbol("ELEGIDO")) return Value(marked(table_.NUMERO()));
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
    if (key == Symbol("TIPO")) return Value(TIPO2TEXTO(kind));
    const DueDateOwner owner = DAMETRFX(kind, table_.TPNUMERO());
    if (key == Symbol("NUMERO")) return Value(owner.reference);
    if (key == Symbol("TEXTO")) return Value(std::string(runtime::rtrim(owner.text)));
    if (key == Symbol("XFECHA")) return Value(owner.date.empty() ? "" : ui::dateText(owner.date));
    return {};
}

void VCONSULTAVTOS::applyFilter(bool pendingOnly) {
    setCondition(table_, pendingOnly ? both(stillPending(), fixed_) : fixed_);
}

void VCONSULTAVTOS::refreshGrid() {
    if (grid()) grid()->REFRESH();
}

void VCONSULTAVTOS::togglePending() {
    applyFilter(!pendingOnly_);
    pendingOnly_ = !pendingOnly_;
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
        MARCAR(int(choice));
    }
    return {};
}

bool VCONSULTAVTOS::GRIDPONVALOR(Symbol grid, std::uint32_t record, Symbol field,
                                 const Value& value) {
    if (field != Symbol("ELEGIDO"))
        return ui::ListWindowCore::GRIDPONVALOR(grid, record, field, value);
    const std::uint32_t current = table_.RECNO();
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
    const bool single = !table_.EOF_() && (table_.SKIP(1), table_.EOF_());
    table_.GOTO(single ? first : current);
    if (single) GRIDPONVALOR(Symbol(), first, Symbol("ELEGIDO"), Value(true));
}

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

void VCONSULTAVTOS::GRIDCAMBIAORDEN(Symbol, Symbol field) {
    if (field == Symbol("FECHA")) {
        NORDENVTOSCONSULTA() = kOrderFecha;
    } else if (field == Symbol("TIPO")) {
        NORDENVTOSCONSULTA() = kOrderTipo;
    } else if (field == Symbol("PENDIENTE")) {
        NORDENVTOSCONSULTA() = kOrderPendiente;
    } else {
        return;
    }
    source().setOrder(NORDENVTOSCONSULTA());
    table_.GOTOP();
    refreshGrid();
}

void VCONSULTAVTOS::GRIDDOBLECLICK(Symbol grid) {
    if (!marking_ || !source().onRecord()) {
        ui::ListWindowCore::GRIDDOBLECLICK(grid);
        return;
    }
    const std::uint32_t record = table_.RECNO();
    GRIDPONVALOR(grid, record, Symbol("ELEGIDO"), Value(!marked(table_.NUMERO())));
    if (this->grid()) this->grid()->REFRESCACROW();
}

void VCONSULTAVTOS::BOTONDERECHO() {
    if (!source().onRecord()) return;
    const double left = table_.PENDIENTE();
    if (!pending(left)) return;
    using core::TRADUCE_;
    // Only a real bank or cash entity pays at once: the compensation and
    // remittance pseudo-entities are below 1.
    const bool payable = table_.PENTIDAD() > 0;
    std::vector<std::string> items{TRADUCE_("Compensar vencimiento")};
    if (payable) {
        const std::string what = TRADUCE_(left > 0 ? "cobro" : "pago");
        items.insert(items.begin(),
                     runtime::strtran(TRADUCE_("%1 inmediato en la entidad prevista"), "%1",
                                      common::PRIMERAMAYUSCULA(what)));
    }
    const long choice = ui::ALTLISTASIMPLE(surface().widget(), items, 0);
    if (choice <= 0) return;
    COMPENSARPINMEDIATO(payable && choice == 1 ? 'P' : 'C');
}

bool VCONSULTAVTOS::COMPENSARPINMEDIATO(char mode) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    data::SERVIDORES* registry = data::OSERVIDORES();
    registry->MARCAPOSICIONES();
    const std::uint32_t current = table_.RECNO();
    table_.SKIP(1);
    const std::uint32_t following = table_.EOF_() ? 0 : table_.RECNO();
    table_.GOTO(current);
    const double number = table_.NUMERO();
    if (mode == 'P')
        PIDIRECTO(number, table_.PENTIDAD());
    else
        PICOMPENSACION(number, table_.CUENTADEF());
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
    ui::ListWindowCore::Defaults& defaults = ui::ListWindowCore::defaults();
    const ui::ListWindowCore::Defaults saved = defaults;
    defaults.SINUEVO = false;
    defaults.SIBORRAR = false;
    logic_.SETUP(!marking, std::nullopt, "", !marking, true, buttons, true);
    defaults = saved;
    window_.buildToolbar();
    logic_.SETUPVIDEO("C21", VCONSULTAVTOS::columns(marking), 8, false);
    window_.setCaption(std::string(runtime::alltrim(caption)));
    logic_.SOLO1ENTONCESMARCADO();
    logic_.MINLINEASRECCOUNT(15);
    logic_.FILTROFIJO(std::move(fixed));
}

namespace {

runtime::Array showEnquiry(QWidget* owner, data::FVENCIMIENTOS& table, const std::string& caption,
                           bool marking, DueDateCondition fixed) {
    DueDateEnquiry enquiry(owner, table, caption, marking, std::move(fixed));
    core::GR_LIMPIA();
    enquiry.SHOW();
    const bool chosen = core::GR_CONDATOS();
    core::GR_LIMPIA();
    return chosen ? enquiry.logic().RESULTADO() : runtime::Array{};
}

}  // namespace

runtime::Array CONSULTAVENCIMIENTOS(QWidget* owner, const std::string& caption, bool marking) {
    data::FVENCIMIENTOS& table = dueDateTable(kOrderFecha);
    setCondition(table, stillPending());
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
        fixed = dueDatesOfAccount(account);
    }
    data::FVENCIMIENTOS& table = dueDateTable(NORDENVTOSCONSULTA());
    setCondition(table, both(stillPending(), fixed));
    table.GOTOP();
    if (table.EOF_()) {
        table.CLEARFILTER();
        std::string message = TRADUCE_("No hay vencimientos pendientes");
        if (!whose.empty()) message += " " + TRADUCE_("de") + " " + whose;
        core::MUESTRAERROR(message);
        return {};
    }
    return showEnquiry(owner, table, caption, marking, std::move(fixed));
}

}  // namespace vyr::treasury
