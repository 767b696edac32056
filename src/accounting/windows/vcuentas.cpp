/*
 * Gives the accounts list its columns, cell values, menus, printing and refresh, and assembles it
 * in a window either for maintenance or for choosing an account. Nearly everything works on the
 * current record of the one accounts table held in accounts_, so a method that moves the table
 * must put it back or redraw the grid. Commands from the "Otros" menu and from the right-click
 * menu meet in OTROS, which tells them apart by number. Balances come from OSALDOS and pending
 * amounts from the LISTAVTOS_ functions; SICAMBIOS renews both when the network reports changes.
 */
#include "accounting/windows/vcuentas.h"

#include "accounting/account_maintenance.h"
#include "accounting/due_date_services.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/ledger.h"
#include "accounting/record_marks.h"
#include "accounting/windows/ledger_list_window.h"
#include "accounting/windows/marca_fr.h"
#include "accounting/windows/marca_otros.h"
#include "accounting/windows/vecuentas.h"
#include "accounting/windows/vpgc.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/windows/lanzamenu.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "printing/clcolreport.h"
#include "printing/jformreport.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"

namespace vyr::accounting {

namespace {

using runtime::Symbol;
using runtime::Value;

constexpr int kMinimumLines = 15;
constexpr int kPrimerDerecho = 200;
// The right-click menu's commands run from 5200, so that its k-th item
// reaches OTROS as 200 + k, past the "Otros" items.
constexpr int kPrimerComandoDerecho = 5000 + kPrimerDerecho;

// Starts a report column with what all of them share. The header is translated, the description is
// not. SISUMABLE begins at 2, and FR_ changes it for the amounts.
printing::CLCOLREPORT printed(const char* key, const char* description, const char* header,
                              const char* type, bool fromTable, int tableWidth, double paperWidth,
                              bool byDefault, int alignment) {
    printing::CLCOLREPORT c;
    c.SICAMPO = fromTable;
    c.SCLAVE = Symbol(key);
    c.CDESCRIPCION = description;
    c.CCABECERA = core::TRADUCE_(header);
    c.CTIPO = type;
    c.NANCHODBF = tableWidth;
    c.DANCHO = paperWidth;
    c.SIPORDEFECTO = byDefault;
    c.NALINEACION = alignment;
    c.SISUMABLE = 2;
    return c;
}

// An amount that ESCERO3 takes for zero gives an empty text, so its cell stays blank.
std::string amountText(double amount) {
    return common::ESCERO3(amount) ? std::string() : common::PNUMERO(amount);
}

}  // namespace

VCUENTAS::VCUENTAS(ui::ListSource& source, data::FCUENTAS& accounts)
    : printing::XDLV(source), accounts_(accounts) {}

// Closes the due dates only if SETUPLV left them in use.
VCUENTAS::~VCUENTAS() {
    if (withDueDates_) LISTAVTOS_CERRAR();
}

// May be called again: going from true to false closes the due dates, true again re-reads them,
// and false after false does nothing.
void VCUENTAS::SETUPLV(bool withDueDates) {
    if (withDueDates_ && !withDueDates) LISTAVTOS_CERRAR();
    withDueDates_ = withDueDates;
    if (withDueDates_) LISTAVTOS_RELEER();
}

// The Calculated columns get their values from COLUMNA. The headings that start with "*" belong to
// the two columns for which GRIDCAMBIAORDEN has an order. MARCA_ADLV comes last, so the fixed
// columns keep their places.
std::shared_ptr<ui::GridDefinitions> VCUENTAS::columns(bool withPending) {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    auto d = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("CUENTA", K::Calculated, 14, "*" + TRADUCE_("Cuenta"), 1),
        ui::gridColumn("TEXTO", K::Text, 78, "*" + TRADUCE_("Título"), 2),
        ui::gridColumn("SALDO", K::Calculated, 14, TRADUCE_("Saldo"), 6)});
    if (withPending)
        d->push_back(ui::gridColumn("PENDIENTE", K::Calculated, 14, TRADUCE_("Pendiente"), 3));
    MARCA_ADLV(*d, data::kCuentas);
    return d;
}

// The position of an item decides its number in OTROS. The submenu's heading takes none, so its
// two orders are 1 and 2, the next five items are 3 to 7, and the marks follow at 8. An item
// inserted in the middle shifts all the later cases.
runtime::Array VCUENTAS::otherItems() {
    using core::TRADUCE_;
    runtime::Array order{Value(TRADUCE_("Cambiar orden")), Value(TRADUCE_("Por número de cuenta")),
                         Value("%" + TRADUCE_("Por descripción de cuenta"))};
    runtime::Array items{Value(std::make_shared<runtime::Array>(order)),
                         Value("%" + TRADUCE_("Mostrar todas las cuentas")),
                         Value("%" + TRADUCE_("Importar de otra empresa")),
                         Value("%" + TRADUCE_("Consultar el PGC")),
                         Value("%?" + TRADUCE_("Borrar todas las cuentas no usadas")),
                         Value("%" + TRADUCE_("Importar cuentas (CSV)"))};
    MARCA_SUBMENU(items);
    return items;
}

bool VCUENTAS::BUSCA(const std::string& text) { return BUSCACUENTA(accounts_, text); }

// Returns the number of the record created, or an empty value when editAccount gives 0.
Value VCUENTAS::EDITA(std::uint32_t record) {
    const std::uint32_t created = editAccount(surface().widget(), record);
    return created ? Value(double(created)) : Value();
}

Value VCUENTAS::BORRA() { return Value(BORRACUENTA()); }

// The balances object is made at the first request. The record number is kept and restored around
// DAMESALDO, so the grid or the report goes on from the same account wherever the calculation
// leaves the table.
double VCUENTAS::SALDO() {
    if (!OSALDOS) OSALDOS = std::make_unique<CLSALDOCUENTAS>();
    const std::uint32_t record = accounts_.RECNO();
    const double balance = OSALDOS->DAMESALDO(accounts_.CUENTA());
    accounts_.GOTO(record);
    return balance;
}

double VCUENTAS::PENDIENTE() { return LISTAVTOS_PENDIENTE(accounts_.CUENTA(), false); }

// Values as the grid shows them: the amounts are texts here, while IMPFUNCION gives the report
// numbers. An unknown key gives an empty value.
Value VCUENTAS::COLUMNA(Symbol key) {
    if (key == Symbol("CUENTA")) {
        return Value(settings::FCUENTA(settings::companySettings(), accounts_.CUENTA()));
    }
    if (key == Symbol("SALDO")) return Value(amountText(SALDO()));
    if (key == Symbol("PENDIENTE")) return Value(amountText(PENDIENTE()));
    if (key == Symbol("MARCA")) return Value(MARCA_COLUMNA(&accounts_, data::kCuentas));
    return {};
}

void VCUENTAS::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool) {
    MARCA_PONCOLOR(grid, &accounts_, data::kCuentas);
}

// Only the mark is handled here; other fields go to the base class. A value that is not a string
// is stored as a blank mark.
bool VCUENTAS::GRIDPONVALOR(Symbol grid, std::uint32_t record, Symbol field, const Value& value) {
    if (field != Symbol("MARCA")) return printing::XDLV::GRIDPONVALOR(grid, record, field, value);
    return MARCA_GRABA(accounts_, record, value.isString() ? value.asString() : " ");
}

void VCUENTAS::GRIDCAMBIAORDEN(Symbol column) {
    if (column == Symbol("CUENTA")) {
        accounts_.SETORDER(data::orders::cuentas::kCuenta);
    } else if (column == Symbol("TEXTO")) {
        accounts_.SETORDER(data::orders::cuentas::kTexto);
    } else {
        // A column without an order leaves the table where it was.
        return;
    }
    accounts_.GOTOP();
}

// Goes to the first record before redrawing, because a new order or filter makes the old position
// meaningless. The grid may not exist yet.
void VCUENTAS::refresh() {
    accounts_.GOTOP();
    if (grid()) grid()->REFRESH();
}

// Numbers below 200 come from otherItems. From 200 on they come from the right-click menu: 200
// edits, 201 opens the plan, then come the due dates if there are any, and the ledger's items
// start at NPRIMERMAYOR.
Value VCUENTAS::OTROS(int item) {
    QWidget* owner = surface().widget();
    switch (item) {
        case 1:
        case 2:
            // The menu number is used directly as the order number, so both must stay equal.
            accounts_.SETORDER(item);
            refresh();
            break;
        case 3:
            accounts_.CLEARFILTER();
            refresh();
            break;
        case 4: {
            // The import may move the table, so the position is recovered before the grid is
            // redrawn.
            data::MARCAPOSICION position(&accounts_);
            IMPORTATIPOS(owner, "Cuentas", data::kCuentas);
            position.RECUPERA();
            if (grid()) grid()->REFRESH();
            break;
        }
        case 5:
        case kPrimerDerecho + 1:
            AYUDAPGC(owner, accounts_.CUENTA());
            break;
        case 6:
            // The deletion stands first in the condition so that it runs even without a grid.
            if (BORRANOUSADAS() && grid()) grid()->REFRESH();
            break;
        case 7:
            if (CSVIMPORTAR()) refresh();
            break;
        case 8:
            if (MARCA_OTROS(owner, &accounts_, data::kCuentas) && grid()) grid()->REFRESH();
            break;
        case kPrimerDerecho:
            FINPROCESO();
            COMANDO(ui::Cmd::Edit);
            break;
        default:
            // The ledger range is tested first because it has no upper limit; what remains above
            // 201 belongs to the due dates. The ledger's options count from 1: with NPRIMERMAYOR
            // at 205, item 207 gives 207 - 205 + 1 = 3. NPRIMERMAYOR is set by BOTONDERECHO.
            if (NPRIMERMAYOR > 0 && item >= NPRIMERMAYOR) {
                MAYORUNACUENTA(owner, accounts_.CUENTA(),
                               std::string(runtime::rtrim(accounts_.TEXTO())),
                               item - NPRIMERMAYOR + 1);
            } else if (item > kPrimerDerecho + 1 && withDueDates_) {
                LISTAVTOS_MUESTRA(owner, accounts_.CUENTA(), false);
            }
    }
    return {};
}

void VCUENTAS::BOTONDERECHO() {
    const std::string code(runtime::rtrim(accounts_.CUENTA()));
    // With no account under the cursor there is nothing to offer.
    if (code.empty()) return;
    using core::TRADUCE_;
    runtime::Array items{Value(TRADUCE_("Edición de") + " " + code),
                         Value("%" + TRADUCE_("Consulta del PGC"))};
    if (withDueDates_) {
        runtime::Array pending = LISTAVTOS_MENU(code, false);
        if (!pending.empty()) items.push_back(Value(std::make_shared<runtime::Array>(pending)));
    }
    // Must be computed after the due dates are added and before the ledger's items, since it is
    // the number of the first of those. It is worked out at every click because the due dates vary
    // with the account.
    NPRIMERMAYOR = kPrimerDerecho + common::LANZAMENUOPCIONULTIMA(items);
    runtime::Array ledger = AMENUMAYOR();
    if (!ledger.empty()) items.push_back(Value(std::make_shared<runtime::Array>(ledger)));
    const int chosen = common::LANZAMENU(surface().widget(), items, kPrimerComandoDerecho);
    // A smaller result means that nothing was chosen. Command 5201 reaches OTROS as 201.
    if (chosen >= kPrimerComandoDerecho) OTROS(chosen - 5000);
}

// The code column is at least 7 characters wide in the table: 5 digits give 7, 10 digits give 10.
// Its width on paper follows the real number of digits.
std::vector<printing::CLCOLREPORT> VCUENTAS::FR_() {
    const int digits = core::NDIGITOSCUENTA;
    printing::CLCOLREPORT code =
        printed("CUENTA", "CUENTA", "Cuenta", "C", false, digits > 7 ? digits : 7,
                printing::digitColumnWidth(digits), true, 3);
    printing::CLCOLREPORT title =
        printed("TEXTO", "TITULO", "Título", "C", true, 64, 108.0, true, 2);
    printing::CLCOLREPORT pending =
        printed("PENDIENTE", "PENDIENTE", "Pendiente", "N", false, 14, 20.0, false, 1);
    printing::CLCOLREPORT balance =
        printed("SALDO", "SALDO", "Saldo", "N", false, 14, 20.0, false, 1);
    // The loop changes the local objects, so it has to run before they are copied into the vector.
    for (printing::CLCOLREPORT* amount : {&pending, &balance}) {
        amount->NDECIMALES = -1;
        amount->SIPUNTOS = true;
        amount->SISUMABLE = 1;
        amount->SISUMAR = true;
    }
    std::vector<printing::CLCOLREPORT> columns{code, title, pending, balance};
    MARCA_FR(columns);
    return columns;
}

void VCUENTAS::IMPRIME() {
    printing::JFORMREPORTDBF(surface().widget(), data::kCuentas, *this,
                             core::TRADUCE_("Listado de cuentas"), FR_());
}

// Moves the report along: to the first account at the start, one further at each later call. False
// means the end, and on an empty table it comes with the first call.
Value VCUENTAS::IMPNUEVOREGISTRO(bool first) {
    if (first) {
        accounts_.GOTOP();
    } else {
        accounts_.SKIP(1);
    }
    return Value(!accounts_.EOF_());
}

// Amounts go out as numbers, zeros included, because the report adds them up. The title has no
// branch here, as its column is declared as read from the table.
Value VCUENTAS::IMPFUNCION(Symbol key) {
    if (key == Symbol("CUENTA")) {
        return Value(settings::FCUENTA(settings::companySettings(), accounts_.CUENTA()));
    }
    if (key == Symbol("PENDIENTE")) return Value(PENDIENTE());
    if (key == Symbol("SALDO")) return Value(SALDO());
    if (key == Symbol("MARCA")) return Value(MARCA_IMPFUNCION(data::kCuentas, accounts_.MARCA()));
    return {};
}

bool VCUENTAS::SICAMBIOS() const {
    core::CLRED* network = core::clred();
    // The network is asked last, so not at all while the list is working or closing.
    if (!network || TRABAJANDO() || CERRANDO() || !network->SICAMBIOS()) return false;
    if (withDueDates_) LISTAVTOS_RELEER();
    // The balances are reset before true is returned, so that a redraw after it computes them
    // anew.
    if (OSALDOS) OSALDOS->REINICIAR();
    return true;
}

AccountsList::AccountsList(QWidget* owner, bool maintenance, const std::string& code)
    : source_(data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta)),
      logic_(source_, data::companyTable<data::FCUENTAS>(data::kCuentas)),
      window_(owner, logic_) {
    data::FCUENTAS& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    const std::string_view start = runtime::rtrim(code);
    // Starts on the given account, or on the first one if the code is blank or not found. The
    // search relies on the table being in account order, as source_ requested.
    if (start.empty() || !accounts.SEEK(Value(start))) accounts.GOTOP();
    // The same flag turns on the due dates and the "PENDIENTE" column below, so the column appears
    // only where its amounts have been read.
    logic_.SETUPLV(maintenance);
    logic_.AYUDABUSQUEDA(core::TRADUCE_(
        "En el texto de la cuenta;Igual al número de cuenta;Principio del número de cuenta"));
    logic_.MINLINEAS = kMinimumLines;
    window_.setCaption(core::TRADUCE_(maintenance ? "Edición de Cuentas" : "Elija una cuenta"));
    logic_.SETUP(maintenance, VCUENTAS::otherItems(), "Cuentas");
    window_.buildToolbar();
    // The chooser shows code and title until the user widens its layout.
    logic_.SETUPVIDEO((maintenance ? "F" : "G") + runtime::str(data::kCuentas, 2),
                      VCUENTAS::columns(maintenance), maintenance ? 4 : 2, false);
    logic_.CONFFILTRO(data::kCuentas);
    logic_.RETURNELIGESNE = true;
    if (ui::GridCore* grid = logic_.grid()) grid->SIPREGUNTACOLOR(true);
}

AccountsList::~AccountsList() = default;

}  // namespace vyr::accounting
