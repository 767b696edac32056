#include "treasury/banks.h"

#include "accounting/company_tables.h"
#include "accounting/source_documents.h"
#include "common/record_numbering.h"
#include "core/globals.h"
#include "data/fbancos.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::treasury {

namespace {

std::string trimmed(const std::string& text) { return std::string(runtime::rtrim(text)); }

data::FBANCOS& banksTable() { return accounting::companyTable<data::FBANCOS>(data::kBancos); }

}  // namespace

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
    banks.CLEARFILTER();
    banks.SETORDER(1);
    std::optional<BankRecord> found;
    if (banks.SEEK(runtime::Value(number))) found = bankRecord(banks);
    mark.RECUPERA();
    return found;
}

bool ESUNACTABANCO(const std::string& account) {
    const std::string code = core::XCUENTA(account);
    if (code.empty()) return false;
    for (const accounting::BankEntry& bank : accounting::ALISTABANCOS(false))
        if (core::XCUENTA(bank.account) == code) return true;
    return false;
}

int nextBankNumber() { return common::NUEVONUMERO(banksTable()); }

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

}  // namespace vyr::treasury
