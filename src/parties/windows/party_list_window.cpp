/*
 * Runs the list of customers or suppliers, with a PartySide supplying the table, texts and options
 * that differ between the two. Menu choices go through COMANDO and are handled in OTROS, which
 * separates them by number: main menu options, the row's pop-up from 200, the new-record menu from
 * 750. The pop-up's option numbers depend on the current row, so popupItems stores them in members
 * that OTROS compares afterwards. Cell values, printing and the pop-up share one figures object.
 * Actions that open other windows or read other tables save the table position first where the row
 * must survive them.
 */
#include "parties/windows/party_list_window.h"

#include <QWidget>
#include <memory>

#include "accounting/account_code.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/ledger.h"
#include "accounting/operation_types.h"
#include "accounting/record_marks.h"
#include "accounting/references.h"
#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/ledger_list_window.h"
#include "accounting/windows/marca_fr.h"
#include "accounting/windows/marca_otros.h"
#include "accounting/windows/voperaciones.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/clgenrecibos.h"
#include "parties/contactos.h"
#include "parties/global_changes.h"
#include "parties/party_csv_import.h"
#include "parties/party_list.h"
#include "parties/party_lookups.h"
#include "parties/party_popup_menus.h"
#include "parties/windows/party_menus.h"
#include "parties/windows/party_window_services.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"

namespace vyr::parties {

namespace {

using core::TRADUCE_;
using runtime::Symbol;
using runtime::Value;

// OTROS tests for these same choices 5000 lower, from 200 and from 750, so a change here must be
// matched there.
constexpr int kPopupFirst = 5200;
constexpr int kNewRecordFirst = 5750;

// A nested array inside the item list is how a submenu is expressed; its first element is the
// submenu's own caption.
Value submenu(runtime::Array items) {
    return Value(std::make_shared<runtime::Array>(std::move(items)));
}

std::string trimmed(const std::string& text) { return std::string(runtime::alltrim(text)); }

// "Label : value" of the pop-up.
std::string line(const char* label, const std::string& value) {
    return TRADUCE_(label) + " : " + value;
}

}  // namespace

// values_ is built on figures_, so the columns it computes and the balances read directly come
// from the same object. showMenu is a replaceable callable that returns the chosen command number.
PartyListWindow::PartyListWindow(const PartySide& side, ui::ListSource& source,
                                 data::JSERVER& table)
    : JDLVCONBOTONES(source),
      side_(side),
      table_(table),
      figures_(side),
      values_(side, table, figures_, side.table),
      job_(side.printJob) {
    showMenu = [this](const runtime::Array& items, int first) {
        return common::LANZAMENU(surface().widget(), items, first);
    };
}

std::vector<printing::CLCOLREPORT> PartyListWindow::FR_() { return standardColumns(side_); }

// Keeps the base window's hooks and adds the change of order, which GRIDCAMBIAORDEN answers.
unsigned PartyListWindow::declaredGridHooks() const {
    return JDLVCONBOTONES::declaredGridHooks() | CambiaOrden;
}

void PartyListWindow::LAPRIMERAVEZ() {
    // Turns on the colour question that GRIDPREGUNTACOLOR answers from the record's mark.
    if (grid()) grid()->SIPREGUNTACOLOR(true);
}

std::string PartyListWindow::name() { return trimmed(table_.FIELDGET("NOMBRE").asString()); }
std::string PartyListWindow::account() { return trimmed(table_.FIELDGET("CUENTA").asString()); }

void PartyListWindow::refresh(int mode) {
    if (grid()) grid()->REFRESH(mode);
}

bool PartyListWindow::BUSCA(const std::string& text) { return BUSCAPARTE(table_, text); }

// Uses the first character of `letter`; an empty text or a letter without a match leaves the list
// as it is.
void PartyListWindow::BUSCAAZ(const std::string& letter) {
    if (!letter.empty() && BUSCAAZPARTE(table_, letter[0])) refresh();
}

// Buttons 1 to 26 stand for the letters A to Z: button 1 gives character 65, "A", and button 26
// gives 90, "Z". The focus goes back to the grid even when no party matches.
void PartyListWindow::PULSADOBOTON(int button) {
    if (button < 1 || button > 26) return;
    BUSCAAZ(std::string(1, char(64 + button)));
    surface().focusGrid();
}

// The rows are read again only when the column really gave the table a new order.
void PartyListWindow::GRIDCAMBIAORDEN(Symbol grid, Symbol field) {
    (void)grid;
    if (ordenPorColumna(table_, field.name())) refresh();
}

// Record 0 asks for a new party and returns false at once, since the work is put off to a task. An
// existing record returns its number, which is what makes the list reposition itself.
Value PartyListWindow::EDITA(std::uint32_t record) {
    if (record == 0) {
        // The new-record menu is a pop-up of its own: it runs once the
        // framework's "Nuevo" command has finished.
        TAREA([this] { LANZAMENUNUEVO(); });
        return Value(false);
    }
    PartyWindowServices& services = partyWindowServices();
    if (!services.editParty) {
        core::NODISPONIBLE(TRADUCE_(side_.editParty));
        return Value(false);
    }
    services.editParty(surface().widget(), side_, table_, record, {}, TRADUCE_(side_.editParty));
    // The editor works on this same table and may leave it on another record, so the edited one is
    // made current again.
    table_.GOTO(record);
    // The record number: the list goes back to it and reads every row again,
    // since an edited name or account may move the party in the order.
    return Value(double(record));
}

Value PartyListWindow::BORRA() { return Value(BORRAPARTE(side_, table_)); }

void PartyListWindow::BORRATODOS() {
    BORRATODOSPARTES(side_, table_);
    refresh();
}

// Stores the job and returns it; printColumns later chooses its columns by it, so the job has to
// be set before IMPRIME.
int PartyListWindow::TRABAJOIMPRESION(int job) { return job_ = job; }

// The side's own print job takes the standard columns and a different job the threshold ones. Both
// lists then pass through the same two routines, which receive the vector itself and can change
// it.
std::vector<printing::CLCOLREPORT> PartyListWindow::printColumns() {
    std::vector<printing::CLCOLREPORT> columns =
        job_ == side_.printJob ? standardColumns(side_) : thresholdColumns(side_);
    accounting::MARCA_FR(columns);
    FRCLIPROVEXTRA_(side_.table, columns);
    return columns;
}

void PartyListWindow::IMPRIME() {
    printing::JFORMREPORT(surface().widget(), &table_, *this, settings::companySettings().IDNOMBRE,
                          TRADUCE_(side_.listTitle), job_, printColumns());
}

// Steps the report through the table: the first call goes to the top, later ones move on one
// record. Returns 0 at the end of the table and 1 while there is a record to print, so an empty
// table ends on the first call.
Value PartyListWindow::IMPNUEVOREGISTRO(bool first) {
    if (first) {
        table_.GOTOP();
    } else {
        table_.SKIP(1);
    }
    if (table_.EOF_()) return Value(0);
    if (figures_.pendingShown()) {
        // The pending amount is computed for the record just reached and put in its PENDIENTE
        // field before the report is told there is a row. It must follow the move, because
        // account() reads the current record.
        table_.FIELDPUT("PENDIENTE", Value(figures_.PENDIENTE(account())));
    }
    return Value(1);
}

Value PartyListWindow::IMPFUNCION(Symbol key) { return values_.IMPFUNCION(key); }

// Handles the columns whose text needs formatting or a ledger figure, and leaves the remaining
// keys to IMPFUNCIONCOLUMNA.
Value PartyListWindow::COLUMNA(Symbol key) {
    const std::string& field = key.name();
    if (field == "CUENTA") {
        return Value(settings::FCUENTA(settings::companySettings(), account()));
    }
    if (field == "PENDIENTE") return Value(figures_.CPENDIENTE(account()));
    if (field == "SALDO") return Value(common::PNUMERO(figures_.SALDO(account())));
    if (field == "SALDOANTICIPOS") {
        // The advance balance is looked up by the account in ANTICIPO, not by the party's own
        // CUENTA.
        return Value(
            common::PNUMERO(figures_.SALDOANTICIPOS(table_.FIELDGET("ANTICIPO").asString())));
    }
    if (field == "MARCA") return Value(accounting::MARCA_COLUMNA(&table_, side_.table));
    return Value(IMPFUNCIONCOLUMNA(key));
}

void PartyListWindow::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) {
    (void)currentRow;
    accounting::MARCA_PONCOLOR(grid, &table_, side_.table);
}

bool PartyListWindow::GRIDPONVALOR(Symbol grid, std::uint32_t record, Symbol field,
                                   const Value& value) {
    (void)grid;
    // Only the mark is edited in the list; MARCA_GRABA takes the lock.
    if (field.name() != "MARCA") return false;
    // A nil value is written as an empty mark.
    return accounting::MARCA_GRABA(table_, record,
                                   value.isNil() ? std::string() : value.asString());
}

// Builds the pop-up for the current row and, on the way, records which option numbers mean
// invoices, ledger and due dates. The members are valid for the menu built last, so OTROS must
// handle a choice before another row's menu is built.
runtime::Array PartyListWindow::popupItems() {
    const bool customer = side_.customer;
    auto text = [&](const char* field) { return trimmed(table_.FIELDGET(field).asString()); };
    runtime::Array items{Value("%" + name())};
    items.push_back(submenu(
        {Value("%" + TRADUCE_("Dirección")), Value(line("Domicilio", text("DOMICILIO"))),
         Value(line("Localidad", text("LOCALIDAD"))), Value(line("Provincia", text("PROVINCIA"))),
         Value(line("Cod. postal", text("COD_POSTAL"))),
         Value(line("Apdo. correos", text("AP_CORREOS")))}));
    // A temporary contacts object without windows, loaded from the CONTACTOS field, serves just to
    // add its own items to the menu.
    CONTACTOS(nullptr, std::string(1, side_.kind), nullptr, table_.FIELDGET("CONTACTOS").asString())
        .BOTONDERECHO(items);
    items.push_back(Value(line("NIF", table_.FIELDGET("NIF").asString())));
    // The bank submenu is for customers with at least one of the three bank fields filled in.
    if (customer &&
        !(text("BANCO_NOM").empty() && text("BANCO_SUC").empty() && text("BANCO_DIG").empty())) {
        items.push_back(submenu({Value(TRADUCE_("Banco")), Value(line("Nombre", text("BANCO_NOM"))),
                                 Value(line("Sucursal", text("BANCO_SUC"))),
                                 Value(line("Cuenta", text("BANCO_DIG")))}));
    }
    const std::string operation = values_.IMPFUNCION(Symbol("TIPOOP")).asString();
    items.push_back(Value(line("Tipo factura", trimmed(operation))));
    items.push_back(Value(core::_1(TRADUCE_("Tipo de %1"), settings::companySettings().ETIIVA) +
                          " : " + trimmed(values_.IMPFUNCION(Symbol("TIPOIVA")).asString())));
    // The "%" prefix goes on the first line of the notes alone.
    bool firstNote = true;
    for (const std::string& note : notesMenuLines(table_.FIELDGET("NOTAS").asString())) {
        items.push_back(Value((firstNote ? "%" : "") + note));
        firstNote = false;
    }
    // Reading the ledger account may move the party table, so its position is saved before and
    // restored straight after. The lines below again read fields of the current party.
    data::MARCAPOSICION position(&table_);
    const runtime::Array ledgerAccount = accounting::LEECUENTA(account());
    position.RECUPERA();
    // A first element of 0 or less means there is no account data to show, and the bank and
    // immediate-payment lines are left out.
    if (ledgerAccount[0].asNumber() > 0) {
        const double bank = ledgerAccount[5].asNumber();
        if (bank > 0) {
            auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
            // The banks table is shared by the company, so its position is put back once the name
            // has been read.
            data::MARCAPOSICION bankPosition(&banks);
            const Value bankName = common::LEEBANCO(int(bank), banks, 3);
            bankPosition.RECUPERA();
            items.push_back(
                Value(line(side_.collectionThrough,
                           bankName.isNil() ? std::string() : trimmed(bankName.asString()))));
        }
        if (ledgerAccount[6].asLogical()) items.push_back(Value(TRADUCE_(side_.immediate)));
    }
    items.push_back(
        Value(line("Tipo de vencimiento",
                   values_.IMPFUNCION(Symbol(customer ? "FCOBRO" : "FPAGO")).asString())));

    // The numbers come from the options counted so far. If the count is 12 here, 13 after
    // "Facturas" and 18 after the ledger submenu, invoices is 212 and the ledger runs from 213 to
    // 217. With no ledger submenu the last number falls one below the first, and the range matches
    // nothing.
    invoicesOption = 200 + common::LANZAMENUOPCIONULTIMA(items);
    items.push_back(Value("%" + TRADUCE_("Facturas")));
    firstLedgerOption = 200 + common::LANZAMENUOPCIONULTIMA(items);
    const runtime::Array ledger = accounting::AMENUMAYOR();
    ledgerOptionCount = int(ledger.size()) - 1;
    if (!ledger.empty()) items.push_back(submenu(ledger));
    lastLedgerOption = 199 + common::LANZAMENUOPCIONULTIMA(items);
    if (figures_.pendingShown()) {
        firstDueOption = 200 + common::LANZAMENUOPCIONULTIMA(items);
        const runtime::Array pending = figures_.pendingMenu(account());
        if (!pending.empty()) items.push_back(submenu(pending));
        lastDueOption = 199 + common::LANZAMENUOPCIONULTIMA(items);
    } else {
        // Without pending figures both bounds get a number beyond the pop-up's own range, so a
        // choice there is not taken for a due date.
        firstDueOption = lastDueOption = 9999;
    }
    return items;
}

void PartyListWindow::BOTONDERECHO() {
    // At the end of the table there is no party to describe, so no menu is shown.
    if (table_.EOF_()) return;
    const runtime::Array items = popupItems();
    // A menu closed without a choice gives a number not above 5000 and is ignored.
    if (const int chosen = showMenu(items, kPopupFirst); chosen > 5000) COMANDO(chosen);
}

void PartyListWindow::LANZAMENUNUEVO() {
    const NewRecordMenu menu = CPMENUNUEVOMENU(side_.kind, SIAPPFINAL());
    // Through the command routine, so that an answer "TERMINAR" closes a
    // chooser with the party left in the result array.
    if (const int chosen = showMenu(menu.items, kNewRecordFirst); chosen > 5000) COMANDO(chosen);
}

// With `useStored` it returns the account kept in the company settings if that account still
// exists; otherwise it explains, asks for one and keeps the answer. Without it, the account is
// asked for this once and the settings stay untouched. Empty means the user chose none.
std::string PartyListWindow::EDITANUEVOVARIOS(bool useStored) {
    settings::RPARAMETROS& company = settings::companySettings();
    // A reference into the settings object: the assignment further down changes the setting
    // itself, and GRABAR then saves it.
    std::string& stored = side_.customer ? company.CLVARIOS : company.PRVARIOS;
    if (useStored) {
        if (!trimmed(stored).empty() && accounting::EXISTECUENTA(stored)) return stored;
        core::MENSAJE(
            side_.customer
                ? TRADUCE_("No tenemos ninguna cuenta asignada a los Clientes Ocasionales a "
                           "los que no queremos registrar sus datos.") +
                      "\r\n" +
                      TRADUCE_("A continuación se va a pedir la cuenta que se usará a "
                               "partir de ahora por defecto.") +
                      "\r\n" +
                      TRADUCE_("Si necesita cambiarla en el futuro lo podrá hacer en "
                               "Parámetros-Cuentas")
                : TRADUCE_("No tenemos ninguna cuenta asignada a los Proveedores "
                           "Ocasionales a los queno queremos registrar sus datos.%nA "
                           "continuación se va a pedir la cuenta que se usará a partir "
                           "de ahora por defecto.%nSi necesita cambiarla en el futuro lo "
                           "podrá hacer en Parámetros-Cuentas"));
    }
    PartyWindowServices& services = partyWindowServices();
    std::string chosen;
    if (services.chooseAccount) {
        chosen = services.chooseAccount(surface().widget());
    } else {
        accounting::EDICIONCUENTAS(surface().widget(), true, false, {});
        // The chart window leaves its answer in the shared result array, whose second element is
        // the account; it has to be copied before GR_LIMPIA empties the array.
        if (core::GR_CONDATOS()) chosen = trimmed(core::GR_DATOS.asArray()->at(1).asString());
        core::GR_LIMPIA();
    }
    // A cancelled choice must not overwrite the stored account.
    if (!chosen.empty() && useStored) {
        stored = chosen;
        company.GRABAR(false);
    }
    return chosen;
}

// `k` is the position in the new-record menu, counted from 1. An entry of one element is a special
// action code, while a longer one is an operation type's record to start the party from. Returns
// "TERMINAR" when the list should close with the party in GR_DATOS, and nil when it stays open.
Value PartyListWindow::EDITANUEVO(int k) {
    const runtime::Array entry = CPMENUNUEVORESULTADO(k);
    const int code = entry.size() == 1 ? int(entry[0].asNumber()) : 0;
    QWidget* owner = surface().widget();
    PartyWindowServices& services = partyWindowServices();
    if (code == NewRecordMenu::kStoredAccount || code == NewRecordMenu::kChosenAccount) {
        // The flag covers just the time the dialog is open and is lowered before the result is
        // looked at, so a cancelled choice cannot leave it set.
        TRABAJANDO_ = true;
        const std::string chosen = EDITANUEVOVARIOS(code == NewRecordMenu::kStoredAccount);
        TRABAJANDO_ = false;
        if (chosen.empty()) return {};
        FINPROCESO();
        // No party record is created on this path: the result array is read from the account, with
        // 0 as the number.
        core::GR_DATOS = Value::array(side_.customer ? LEECLIENTECUENTA(0, chosen)
                                                     : LEEPROVEEDORCUENTA(0, chosen));
        return Value("TERMINAR");
    }
    if (code == NewRecordMenu::kRegister) {
        if (!services.occasionalParty) {
            core::NODISPONIBLE(TRADUCE_(side_.newOccasional));
            return {};
        }
        const settings::RPARAMETROS& company = settings::companySettings();
        TRABAJANDO_ = true;
        const std::optional<OccasionalParty> party = services.occasionalParty(
            owner, side_, TRADUCE_(side_.newOccasional),
            side_.customer ? company.CLOCASIONALES : company.PROCASIONALES);
        TRABAJANDO_ = false;
        if (!party) return {};
        // Registering runs inside XNUEVO and yields the new party's number; 0 means nothing was
        // registered.
        const int number = int(XNUEVO([&] {
                                   return Value(registerOccasionalParty(
                                       table_, party->name, party->nif, party->account));
                               }).asNumber());
        // Clearing comes before GR_DATOS is filled below; the other way round it would erase the
        // party being returned.
        core::GR_LIMPIA();
        if (!number) return {};
        // When SIAPPFINAL is false the list is serving as a chooser, so the new party becomes its
        // answer and the window ends. Otherwise the list stays open and shows the new row.
        if (!SIAPPFINAL()) {
            FINPROCESO();
            core::GR_DATOS = Value::array(side_.customer ? data::LEECLIENTE(number)
                                                         : data::LEEPROVEEDOR(number));
            return Value("TERMINAR");
        }
        refresh(side_.customer ? 1 : 2);
        return {};
    }
    if (code == NewRecordMenu::kTypes) {
        accounting::EDICIONOPERACIONES(owner, false, std::string(1, side_.kind), true);
        core::GR_LIMPIA();
        return {};
    }
    // One-element entries stop here, except the copy, whose code travels on to the editor as the
    // request. An unknown or empty entry does nothing.
    if (entry.size() < 2 && code != NewRecordMenu::kCopy) return {};
    if (!services.editParty) {
        core::NODISPONIBLE(TRADUCE_(side_.newParty));
        return {};
    }
    TRABAJANDO_ = true;
    // Under an active record filter the new party stays in view.
    const Value created = XNUEVO([&] {
        // Record 0 asks the editor for a new party, and its return value is the record number
        // saved, or 0 when nothing was.
        return Value(
            double(services.editParty(owner, side_, table_, 0, entry, TRADUCE_(side_.newParty))));
    });
    TRABAJANDO_ = false;
    // A record number above 0 moves the list to the new party; after a cancelled edit the position
    // is left alone, though the rows are still read again.
    if (created.asNumber() > 0) table_.GOTO(std::uint32_t(created.asNumber()));
    refresh();
    return {};
}

// Opens the invoices window on this party's invoices, by date and placed on the last one. The
// number is read first and copied into the filter, so the filter does not depend on where the
// party table moves later.
void PartyListWindow::MIRAFACTURAS() {
    const double number = table_.FIELDGET("NUMERO").asNumber();
    if (number == 0) return;
    auto& invoices = data::companyTable<data::JSERVER>(side_.invoicesTable);
    data::MARCAPOSICION position(&table_);
    // Both tables are marked before the order, the filter and the jump to the last invoice are
    // applied, so RECUPERA can return to the earlier state.
    position.MARCA(&invoices);
    invoices.SETORDER(data::orders::facturas::kFecha);
    const std::string party = side_.invoiceParty;
    invoices.SETFILTER(
        [party, number](dbf::DBSERVER& t) { return t.FIELDGET(party).asNumber() == number; },
        party + "=" + std::to_string(long(number)));
    invoices.GOBOTTOM();
    PartyWindowServices& services = partyWindowServices();
    if (services.openInvoices) {
        services.openInvoices(surface().widget(), side_, invoices, number);
    } else {
        core::NODISPONIBLE(TRADUCE_(side_.customer ? "Facturas emitidas" : "Facturas recibidas"));
    }
    position.RECUPERA();
    // Invoices may have changed while the window was open; the kept figures are dropped before the
    // refresh so that balances are worked out anew.
    figures_.drop();
    refresh();
}

bool PartyListWindow::CSVIMPORTAR() { return CSVIMPORTARPARTES(side_, table_); }

// The ranges are tested from the highest down, so a new-record choice is not mistaken for a pop-up
// one. Item 750 becomes position 1 for EDITANUEVO.
Value PartyListWindow::OTROS(int item) {
    QWidget* owner = surface().widget();
    PartyWindowServices& services = partyWindowServices();
    if (item >= 750) return EDITANUEVO(item - 749);
    if (item >= 200) {
        if (item == invoicesOption) {
            MIRAFACTURAS();
        } else if (item >= firstLedgerOption && item <= lastLedgerOption) {
            data::MARCAPOSICION position(&table_);
            // The ledger choice is passed counted from 1: with firstLedgerOption at 213, item 214
            // asks for the second ledger option.
            accounting::MAYORUNACUENTA(owner, account(), name(), item - firstLedgerOption + 1);
            position.RECUPERA();
        } else if (item >= firstDueOption && item <= lastDueOption) {
            if (services.pendingDueDates) {
                services.pendingDueDates(owner, account());
            } else {
                core::NODISPONIBLE(TRADUCE_("Vencimientos pendientes"));
            }
        } else if (!table_.EOF_()) {
            // Choosing one of the informative lines, such as the address or the tax id, opens the
            // party for editing.
            EDITA(table_.RECNO());
            refresh();
        }
        return {};
    }
    // The suppliers' menu has no collection-entity option: its options from
    // 13 on are the customers' from 14 on.
    const int option = !side_.customer && item >= 13 ? item + 1 : item;
    // The cases use the customers' numbering. A supplier's item 13 arrives as 14 and generates
    // receipts, and its 15 arrives as 16 and opens the formats; a customer's 13 stays 13.
    switch (option) {
        case 1:
            // The record filter, when one is active, goes with the table's.
            if (OFILTRO()) OFILTRO()->MOSTRARTODOS();
            table_.CLEARFILTER();
            table_.SETORDER(data::orders::terceros::kNombre);
            table_.GOTOP();
            refresh();
            // The table is put at the top again because the refresh may have moved it.
            table_.GOTOP();
            break;
        case 2:
        case 3:
        case 4:
            // Options 2 and 3 are also the table's order numbers, but option 4 selects order 5.
            table_.SETORDER(option == 4 ? 5 : option);
            refresh();
            break;
        case 5:
            accounting::TRASVASEEXPORTA(owner, side_.table, TRADUCE_(side_.transferTitle));
            refresh();
            break;
        case 6:
            accounting::TRASVASEIMPORTA(owner, side_.table, TRADUCE_(side_.transferTitle));
            refresh();
            break;
        case 7:
            CSVIMPORTAR();
            refresh();
            break;
        case 8:
            BORRATODOS();
            break;
        case 9:
        case 10:
        case 12:
            // The three global changes share one service, which receives the option number to tell
            // them apart.
            if (services.globalChange) {
                services.globalChange(owner, side_, table_, option);
                refresh();
            } else {
                core::NODISPONIBLE(TRADUCE_("Acciones globales"));
            }
            break;
        case 13:
            // The rows are read again only if the change reports that it was carried out.
            if (CAMBIOGLOBALEP(owner, table_, side_.table)) refresh();
            break;
        case 11:
            accounting::REFASIGNARTODOS(owner, side_.table, std::string(1, side_.kind));
            break;
        case 14:
            CLGENRECIBOS().GENERAR(owner, std::string(1, side_.kind));
            refresh();
            break;
        case 15:
            if (accounting::MARCA_OTROS(owner, &table_, side_.table)) refresh();
            break;
        case 16:
            // The formats always work on the standard columns, whatever print job is selected.
            FMLANZA(side_.formatKey, standardColumns(side_), this);
            break;
        default:
            break;
    }
    return {};
}

}  // namespace vyr::parties
