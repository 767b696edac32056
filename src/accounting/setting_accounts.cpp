/*
 * Turns a company setting into its account, or into the message that it is missing. Both paths go
 * through placeOf, which pairs the settings member with the label the user sees, so the account
 * read and the place named in the message stay in step. requireSettingAccount reads the account
 * first and builds the message only when the result is empty.
 */
#include "accounting/setting_accounts.h"

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

struct SettingPlace {
    std::string settings::RPARAMETROS::*account;
    // The account's frame and label on the page "Cuentas" of the company
    // settings, as the page shows them.
    const char* place;
};

SettingPlace placeOf(AccountSetting setting) {
    using P = settings::RPARAMETROS;
    switch (setting) {
        case AccountSetting::PerdidasGanancias:
            return {&P::PYG, "Cta. Pérdidas y Ganancias"};
        case AccountSetting::PendienteAplicacion:
            return {&P::PTEAPLIC, "Cta. Ptes. Aplicación en Bancos"};
        case AccountSetting::DiferenciasCambio:
            return {&P::DIFCAMBIO, "Cta. Diferencias de cambio de las monedas"};
        case AccountSetting::IvaDevolver:
            return {&P::IVADEBE, "Cuentas Regularización IVA > A Devolver"};
        case AccountSetting::IvaPagar:
            break;
    }
    // IvaPagar breaks out of the switch to reach this return, which also gives the function a
    // result for a value outside the enumerators.
    return {&P::IVAHABER, "Cuentas Regularización IVA > A Pagar"};
}

}  // namespace

std::string settingAccount(AccountSetting setting) {
    // The member pointer is applied to the settings on each call and nothing is cached here, so
    // callers should ask again after the settings change.
    return core::XCUENTA(settings::companySettings().*placeOf(setting).account);
}

std::string missingSettingAccountMessage(AccountSetting setting) {
    const std::string place = core::TRADUCE_(placeOf(setting).place);
    return core::_1(core::TRADUCE_("Falta la cuenta «%1» en los parámetros de la empresa."),
                    place) +
           "\r\n" +
           core::_1(core::TRADUCE_("Se indica en Parámetros > Cuentas > %1 (menú Otros, "
                                   "Parámetros de empresa)."),
                    place) +
           "\r\n" + core::TRADUCE_("No se ha grabado nada.");
}

std::optional<std::string> requireSettingAccount(AccountSetting setting) {
    std::string account = settingAccount(setting);
    if (!account.empty()) return account;
    core::MUESTRAERROR(missingSettingAccountMessage(setting));
    return std::nullopt;
}

}  // namespace vyr::accounting
