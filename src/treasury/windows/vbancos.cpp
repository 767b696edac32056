/*
 * Shows, edits, deletes, prints and picks banks. VBANCOS supplies the columns and actions of the
 * list, and BankList is the window that puts it on the shared bank table, filtered and ordered by
 * name. A choice travels through the shared GR_DATOS, which chooseBank empties before and after
 * use. A bank's balance is the sum of two stored fields, worked out both for the grid and for
 * print.
 */
#include "treasury/windows/vbancos.h"

#include <algorithm>

#include "accounting/inter_company_transfer.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/title_search.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "treasury/banks.h"
#include "treasury/windows/vebancos.h"
#include "ui/grid_core.h"

namespace vyr::treasury {

namespace {

using runtime::Symbol;
using runtime::Value;

// `fromTable` tells whether the value is the field itself or comes from IMPFUNCION, as the current
// balance does.
printing::CLCOLREPORT amountColumn(const char* key, const char* description, const char* header,
                                   bool fromTable) {
    printing::CLCOLREPORT c =
        VBANCOS::translatedColumn(key, description, header, "N", fromTable, 14, 24.5, 1);
    c.NDECIMALES = -1;
    c.SIPUNTOS = true;
    c.SISUMAR = true;
    return c;
}

}  // namespace

VBANCOS::VBANCOS(ui::ListSource& source, data::FBANCOS& banks)
    : PrintedTableList(source, banks, data::kBancos), banks_(banks) {}

// SALDOACTREAL is not a field: COLUMNA works it out for each row. The account column is four
// characters wider than the account digits, so 8 digits give 12.
std::shared_ptr<ui::GridDefinitions> VBANCOS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("SALDOACTREAL", K::Calculated, 15, TRADUCE_("Saldo actual"), 3),
        ui::gridColumn("NOMBRE", K::Text, 48, TRADUCE_("Nombre"), 2),
        ui::gridColumn("CUENTA", K::Text, core::NDIGITOSCUENTA + 4, TRADUCE_("Cuenta"), 1),
        ui::gridColumn("NUMERO", K::Number, 10, TRADUCE_("Número"), 1)});
}

std::vector<printing::CLCOLREPORT> VBANCOS::FR_() {
    const int digits = core::NDIGITOSCUENTA;
    printing::CLCOLREPORT number =
        translatedColumn("NUMERO", "NUMERO", "Num", "N", true, 3, 5.3, 1);
    number.SIPUNTOS = true;
    // The number and the notes can be printed but are not among the columns selected by default.
    number.SIPORDEFECTO = false;
    printing::CLCOLREPORT notes = translatedColumn("NOTAS", "NOTAS", "Notas", "C", true, 64, 35, 2);
    notes.SIPORDEFECTO = false;
    return {translatedColumn("NOMBRE", "NOMBRE", "Nombre", "C", true, 30, 52.5, 2),
            translatedColumn("NUMCTA", "NUM. DE CUENTA  (24 dígitos)", "Nº de cuenta", "C", true,
                             24, 37, 3),
            translatedColumn("BIC", "CODIGO BIC", "Cód. BIC", "C", true, 11, 17, 3),
            amountColumn("SALDOACT", "SALDO ACTUAL", "Saldo actual", false),
            amountColumn("SALDOINI", "SALDO INICIAL", "Saldo inicial", true),
            translatedColumn("CUENTA", "CUENTA", "Cuenta", "C", true, std::max(7, digits),
                             printing::digitColumnWidth(digits), 3),
            translatedColumn("SUCURSAL", "SUCURSAL", "Sucursal", "C", true, 30, 50, 2),
            notes,
            number};
}

// The entries are numbered straight through, without the submenu's title: recalculate is 1, export
// 2 and import 3. OTROS switches on these numbers, so a change of order here needs the same change
// there.
runtime::Array VBANCOS::othersMenu() {
    using core::TRADUCE_;
    return {Value(TRADUCE_("Recalcular todos los saldos")),
            Value::array({Value("%" + TRADUCE_("Trasvase entre empresas")),
                          Value(TRADUCE_("Exportar")), Value("%?" + TRADUCE_("Importar"))})};
}

bool VBANCOS::BUSCA(const std::string& text) { return common::BUSCATITULO(banks_, "NOMBRE", text); }

// Record 0 asks for a new bank. The answer has three forms: false when adding is refused, the
// record's number when saved, and an empty value when the editor saved nothing.
Value VBANCOS::EDITA(std::uint32_t record) {
    if (record == 0 && !canAddBank()) return Value(false);
    const std::uint32_t saved = editBank(surface().widget(), record);
    return saved ? Value(double(saved)) : Value();
}

Value VBANCOS::BORRA() {
    if (!BORRABANCO()) return Value(false);
    // The table leaves the deleted record for the next one; after the last bank it goes round to
    // the first.
    banks_.SKIP(1);
    if (banks_.EOF_()) banks_.GOTOP();
    if (grid()) grid()->REFRESH();
    return Value(true);
}

void VBANCOS::IMPRIME() { printRows(core::TRADUCE_("Listado de bancos"), FR_()); }

Value VBANCOS::OTROS(int item) {
    QWidget* owner = surface().widget();
    switch (item) {
        case 1: {
            // Recomputing rewrites the balances of all banks, so the company write lock is held
            // until the end of this case. Without the lock nothing is done, though the answer is
            // still true.
            common::CompanyWriteLock lock;
            if (!lock.held()) break;
            if (const auto& recompute = bankEntityHooks().RECSALDOTODOSBANCOS)
                recompute();
            else
                core::NODISPONIBLE(core::TRADUCE_("Saldos de bancos"));
            // The recompute may leave the table in another order or place, so the order by name
            // and the first row are set again before the grid is redrawn.
            banks_.SETORDER(data::orders::bancos::kNombre);
            banks_.GOTOP();
            if (grid()) grid()->REFRESH();
            break;
        }
        case 2:
            accounting::TRASVASEEXPORTA(owner, data::kBancos, core::TRADUCE_("bancos"));
            if (grid()) grid()->REFRESH();
            break;
        case 3:
            accounting::TRASVASEIMPORTA(owner, data::kBancos, core::TRADUCE_("bancos"));
            // The import can change which bank comes first, so the list starts again from the top.
            banks_.GOTOP();
            if (grid()) grid()->REFRESH();
            break;
        default:
            break;
    }
    return Value(true);
}

// SALDOACT is stored without the initial balance, so the printed figure adds it: 100 initial and
// 50 stored print 150. Keys not handled here get an empty value.
Value VBANCOS::IMPFUNCION(Symbol key) {
    if (key == Symbol("SALDOACT")) return Value(banks_.SALDOACT() + banks_.SALDOINI());
    return {};
}

// The same sum as in print, passed through DPNUMERO for the grid.
Value VBANCOS::COLUMNA(Symbol key) {
    if (key == Symbol("SALDOACTREAL"))
        return Value(common::DPNUMERO(banks_.SALDOINI() + banks_.SALDOACT()));
    return {};
}

namespace {

data::FBANCOS& banksTable() { return data::companyTable<data::FBANCOS>(data::kBancos); }

// The entities above 0 other than `excluded`, from the first by name.
data::FBANCOS& filterBanks(data::FBANCOS& banks, int excluded) {
    // The condition is given twice, as a function and as text, and both must say the same. With 3
    // excluded the text is "numero>0.and.numero#3"; 0 excludes nothing.
    banks.SETORDER(data::orders::bancos::kNombre);
    banks.SETFILTER(
        [excluded](dbf::DBSERVER& t) {
            const double number = t.FIELDGET("NUMERO").asNumber();
            return number > 0 && (excluded == 0 || number != excluded);
        },
        "numero>0" + (excluded ? ".and.numero#" + std::to_string(excluded) : std::string()));
    banks.GOTOP();
    return banks;
}

// Counts by walking the table, so the filter in force applies. It moves the table and leaves it on
// the first row, not where it stood.
int shownCount(data::FBANCOS& banks) {
    int count = 0;
    for (banks.GOTOP(); !banks.EOF_(); banks.SKIP(1)) ++count;
    banks.GOTOP();
    return count;
}

}  // namespace

BankList::BankList(QWidget* owner, bool maintenance, bool editMode, int excluded)
    : TableListWindow(owner, banksTable(), data::orders::bancos::kNombre) {
    using core::TRADUCE_;
    // The filter has to be on before the rows are counted for the window's minimum height.
    filterBanks(table_, excluded);
    // A company without entities yet still gets room for the first ones.
    logic().MINLINEASRECCOUNT(std::max(shownCount(table_), 3));
    logic().AYUDABUSQUEDA(TRADUCE_("En el nombre del banco"));
    window().setCaption(editMode ? TRADUCE_("Edición de bancos") : TRADUCE_("Elija un banco"));
    logic().SETUP(editMode, VBANCOS::othersMenu(), "Bancos", maintenance, true);
    window().buildToolbar();
    logic().SETUPVIDEO("1", VBANCOS::columns(), 4, false);
}

// The table is shared by the whole company, so the filter must not outlive the window.
BankList::~BankList() { table_.CLEARFILTER(); }

void EDICIONBANCOS(QWidget* owner, bool maintenance, bool editMode, int excluded) {
    // With a bank excluded, the window only opens if there are at least two others to choose from.
    // With banks 1 and 2 and 1 excluded, bank 2 is answered at once.
    if (excluded != 0) {
        data::FBANCOS& banks = filterBanks(banksTable(), excluded);
        if (shownCount(banks) <= 1) {
            // The row is copied while the filter is on and the table stands on its first shown
            // bank, where shownCount left it.
            core::GR_DATOS = Value::array(data::ADBF2ARRAY(banks));
            banks.CLEARFILTER();
            return;
        }
        // This filter served only for the count; BankList sets its own.
        banks.CLEARFILTER();
    }
    BankList list(owner, maintenance, editMode, excluded);
    list.SHOW();
}

// Emptying GR_DATOS first keeps an old result from passing for a choice when the user cancels, and
// emptying it afterwards leaves nothing for the next window. As no bank is excluded, the list
// opens even with a single bank.
std::optional<int> chooseBank(QWidget* owner, bool maintenance) {
    core::GR_LIMPIA();
    EDICIONBANCOS(owner, maintenance, false, 0);
    std::optional<int> chosen;
    if (core::GR_CONDATOS()) chosen = static_cast<int>(core::GR_DATOS.asArray()->at(1).asNumber());
    core::GR_LIMPIA();
    return chosen;
}

}  // namespace vyr::treasury
