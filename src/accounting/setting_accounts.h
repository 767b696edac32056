#pragma once

#include <optional>
#include <string>

namespace vyr::accounting {

// The company settings that name an account the system posts to by itself:
// the profit-and-loss account of the regularisation ("PYG"), the bank
// account of payments pending application ("PTE_APLIC"), the account of
// exchange differences ("DIF_CAMBIO") and the two accounts of the VAT
// settlement ("IVA_DEBE" to be refunded, "IVA_HABER" to pay).
enum class AccountSetting {
    PerdidasGanancias,
    PendienteAplicacion,
    DiferenciasCambio,
    IvaDevolver,
    IvaPagar
};

// The account the setting holds, normalised to the company's digit count;
// "" when the setting is empty.
std::string settingAccount(AccountSetting setting);

// What the user is told of an empty setting: which account is missing and
// where it is set ("Parámetros > Cuentas ...", under "Otros", "Parámetros de
// empresa"), and that nothing was written.
std::string missingSettingAccountMessage(AccountSetting setting);

// The setting's account, or nothing when the setting is empty, which is
// then told to the user (MUESTRAERROR with the message above). Every writer
// that would post a row to a setting's account asks this before it writes
// anything: the journal never holds a row without an account.
std::optional<std::string> requireSettingAccount(AccountSetting setting);

}  // namespace vyr::accounting
