/*
 * Keeps the treasury entities: reads them as plain copies, checks and saves the editor's form, and
 * deletes an entity that nothing uses. The functions share one company table, whose current record
 * matters: deleting acts on the record the table stands on, while reading by number leaves that
 * place alone. Saving a changed account sets off a rebuild that first corrects the transfer lines,
 * through a hook the movements install, and then posts the entries again.
 */
#include "treasury/banks.h"

#include "accounting/document_posting.h"
#include "accounting/source_documents.h"
#include "common/bulk_write_guard.h"
#include "common/record_numbering.h"
#include "common/table_view.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fcuentas.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::treasury {

namespace {

std::string trimmed(const std::string& text) { return std::string(runtime::rtrim(text)); }

data::FBANCOS& banksTable() { return data::companyTable<data::FBANCOS>(data::kBancos); }

}  // namespace

// The fixed width lets the key serve as a prefix: -3 gives " 97" and 225 gives "325".
std::string entityKey(double number) { return runtime::str(number + 100, 3); }

BankRecord bankRecord(data::FBANCOS& banks) {
    BankRecord r;
    r.record = banks.RECNO();
    r.NUMERO = static_cast<int>(banks.NUMERO());
    r.NOMBRE = trimmed(banks.NOMBRE());
    r.SUCURSAL = trimmed(banks.SUCURSAL());
    r.NUMCTA = trimmed(banks.NUMCTA());
    r.BIC = trimmed(banks.BIC());
    r.CUENTA = core::XCUENTA(banks.CUENTA());
    r.SALDOINI = banks.SALDOINI();
    r.SALDOACT = banks.SALDOACT();
    r.NOTAS = trimmed(banks.NOTAS());
    return r;
}

std::optional<BankRecord> readBank(double number) {
    data::FBANCOS& banks = banksTable();
    data::MARCAPOSICION mark(&banks);
    // A filter left on the shared table could hide the entity, so it is dropped for the search.
    // The record is copied out before the mark moves the table back.
    banks.CLEARFILTER();
    banks.SETORDER(data::orders::bancos::kNumero);
    std::optional<BankRecord> found;
    if (banks.SEEK(runtime::Value(number))) found = bankRecord(banks);
    mark.RECUPERA();
    return found;
}

void standOnBank(double number) {
    data::FBANCOS& banks = banksTable();
    banks.SETORDER(data::orders::bancos::kNumero);
    banks.SEEK(runtime::Value(number));
}

bool COMPRUEBABANCOCOMPVTOS() {
    data::FBANCOS& banks = banksTable();
    common::TableView view(banks);
    view.select(data::orders::bancos::kNumero);
    view.clearFilter();
    // Looking first means a repeated call adds no second compensation record.
    if (banks.SEEK(runtime::Value(double(kCompensationEntity)))) return true;
    if (!core::appendOrTell(banks)) return false;
    banks.NUMERO(kCompensationEntity);
    banks.NOMBRE(core::TRADUCE_("COMPENSACION DE VENCIMIENTOS"));
    banks.CUENTA(settings::companySettings().PTEAPLIC);
    return true;
}

bool ESUNACTABANCO(const std::string& account) {
    const std::string code = core::XCUENTA(account);
    // An empty account stays empty after padding, so without this test it would match any listed
    // entity that has no account.
    if (code.empty()) return false;
    for (const accounting::BankEntry& bank : accounting::ALISTABANCOS(false))
        if (core::XCUENTA(bank.account) == code) return true;
    return false;
}

int nextBankNumber() { return common::NUEVONUMERO(banksTable()); }

// The pseudo-entities, with numbers below 0, fail the first test whatever the setting says.
bool TreasuryEntity::numbered() const {
    return number > 0 && settings::programSettings().SINUMMOVBAN;
}

TreasuryEntity treasuryEntity(double number) {
    TreasuryEntity entity;
    entity.number = static_cast<int>(number);
    entity.key = entityKey(number);
    if (const std::optional<BankRecord> bank = readBank(number)) {
        entity.account = bank->CUENTA;
        entity.initialBalance = bank->SALDOINI;
    }
    return entity;
}

std::optional<BankFormError> checkBank(const BankForm& form) {
    // The text is trimmed first, so a name of blanks alone is refused; the account below is
    // treated the same way.
    if (runtime::alltrim(form.NOMBRE).empty())
        return BankFormError{BankFormError::Name,
                             core::TRADUCE_("Es necesario poner el nombre del banco")};
    if (runtime::alltrim(form.CUENTA).empty())
        return BankFormError{
            BankFormError::Account,
            core::TRADUCE_("Es necesario poner una cuenta para generar los asientos contables")};
    return std::nullopt;
}

bool canAddBank() {
    // The next number also passes the physical record count, so blanked records use up the range.
    // With 225 records in the table the next number is 226 and the entity is refused, even if some
    // of those records are blank.
    if (nextBankNumber() <= kMaxEntityNumber) return true;
    core::MUESTRAERROR(core::TRADUCE_("No se pueden dar de alta más bancos"));
    return false;
}

std::uint32_t saveBank(const BankForm& form) {
    data::FBANCOS& banks = banksTable();
    banks.CLEARFILTER();
    std::string oldAccount;
    if (form.record != 0) {
        banks.GOTO(form.record);
        oldAccount = core::XCUENTA(banks.CUENTA());
    } else {
        // Taken before the append, because the new blank record would itself count towards the
        // next number.
        const int number = nextBankNumber();
        if (!banks.APPEND()) return 0;
        banks.NUMERO(number);
    }
    const std::uint32_t record = banks.RECNO();
    banks.NOMBRE(form.NOMBRE);
    banks.SUCURSAL(form.SUCURSAL);
    banks.NUMCTA(form.NUMCTA);
    banks.BIC(form.BIC);
    banks.SALDOINI(form.SALDOINI);
    const std::string account = core::XCUENTA(form.CUENTA);
    banks.CUENTA(account);
    // The rebuild works from the stored account, so the record is committed before it starts. A
    // refused commit returns 0, as a refused append does.
    if (!core::commitOrTell(banks)) return 0;
    // Both sides are padded, so only a real change counts: with eight digits, typing "572" over a
    // stored "57200000" compares equal and nothing is posted again. A new entity has no earlier
    // account to replace and skips the rebuild.
    if (form.record != 0 && oldAccount != account) {
        rebuildBankEntries();
        // The rebuild may leave the banks table elsewhere; the caller gets it back on the saved
        // record.
        banks.GOTO(record);
    }
    return record;
}

void rebuildBankEntries() {
    core::MENSESPERA(core::TRADUCE_("Rehaciendo asientos por el cambio de cuenta"));
    // The transfer lines come first, so that the entries posted next are made from the corrected
    // accounts.
    if (const auto& transfers = bankEntityHooks().REHACERTRASFERENCIAS) transfers();
    accounting::REGENERAASIENTOS().TODOSBANCOS();
    core::FINMENSESPERA();
}

namespace {

// How many rows of a table meet `test`, walking it whole in record order;
// its position, order and filter are put back.
template <class Table, class Test>
int countRows(int tableNumber, Test test) {
    Table& table = data::companyTable<Table>(tableNumber);
    data::MARCAPOSICION mark(&table);
    // A filter left by a list would hide rows and make the count too low.
    table.CLEARFILTER();
    table.SETORDER(data::orders::kRecordOrder);
    int count = 0;
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1))
        if (test(table)) ++count;
    mark.RECUPERA();
    return count;
}

}  // namespace

std::string bankUsers(double number) {
    const int dueDates = countRows<data::FVENCIMIENTOS>(
        data::kVencimientos, [number](data::FVENCIMIENTOS& t) { return t.PENTIDAD() == number; });
    const int accounts = countRows<data::FCUENTAS>(
        data::kCuentas, [number](data::FCUENTAS& t) { return t.PENTIDAD() == number; });
    // Counts of zero are left out, so the text is empty only when both are zero. Three due dates
    // and two accounts give "3 vencimientos, 2 clientes, proveedores o cuentas" before
    // translation.
    std::string users;
    const auto add = [&users](int count, const char* what) {
        if (count == 0) return;
        if (!users.empty()) users += ", ";
        users += std::to_string(count) + " " + core::TRADUCE_(what);
    };
    add(dueDates, "vencimientos");
    add(accounts, "clientes, proveedores o cuentas");
    return users;
}

bool BORRABANCO() {
    data::FBANCOS& banks = banksTable();
    if (banks.EOF_()) return false;
    const double number = banks.NUMERO();
    auto& movements =
        data::companyTable<data::FMOVBANCOS>(data::kMovBancos, data::orders::mov_bancos::kFecha);
    // Keys in this order begin with the entity key, so seeking "101" alone finds a movement of
    // bank 1 whatever its date.
    if (movements.SEEK(runtime::Value(entityKey(number)))) {
        core::MENSAJE(core::TRADUCE_("Este banco tiene movimientos y no se puede borrar"));
        return false;
    }
    if (const std::string users = bankUsers(number); !users.empty()) {
        core::MENSAJE(core::TRADUCE_("Este banco es la entidad de pago de") + " " + users + " " +
                      core::TRADUCE_("y no se puede borrar"));
        return false;
    }
    if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos este banco ?"))) return false;
    // The lock is taken only after the user has answered, so it is not held while the question is
    // on screen. It is released when the function returns.
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    if (!core::deleteOrTell(banks) || !core::commitOrTell(banks)) return false;
    return true;
}

BankEntityHooks& bankEntityHooks() {
    // Created on the first call, so a caller may install hooks at any moment of start-up. The
    // reference always leads to this one object.
    static BankEntityHooks hooks;
    return hooks;
}

}  // namespace vyr::treasury
