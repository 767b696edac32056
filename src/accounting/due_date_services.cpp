/*
 * Routes due-date calls to operations installed in one shared table of function slots, and answers
 * by itself where a slot is empty. Every wrapper tests its slot at the moment of the call, so an
 * operation installed later is used from the next call on. Without one, queries return empty or
 * zero values, window calls tell the user, and the due-date editor falls back to two plain
 * prompts.
 */
#include "accounting/due_date_services.h"

#include <cmath>

#include "accounting/account_code.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

// Built on the first call and handed out as a mutable reference: a subsystem installs itself by
// assigning to the slots of this one object.
DueDateServices& dueDateServices() {
    static DueDateServices services;
    return services;
}

DueDateDescription VTOS_DESCRIPCION(double number, const std::string& directAccount) {
    if (const auto& f = dueDateServices().VTOS_DESCRIPCION) return f(number, directAccount);
    DueDateDescription d;
    if (number == 0) {
        const std::string code(runtime::alltrim(directAccount));
        d.shortText = code + " " + std::string(runtime::rtrim(NOMBRECUENTA(code)));
        d.account = code;
    } else {
        d.shortText = core::TRADUCE_("Pendiente");
    }
    // Set after both branches so the long text equals the short one; the number text and date stay
    // empty and found stays false.
    d.longText = d.shortText;
    return d;
}

// A caller cannot tell a missing operation from an account with nothing pending: both give 0.
double LISTAVTOS_PENDIENTE(const std::string& account, bool reversed) {
    const auto& f = dueDateServices().PENDIENTE;
    return f ? f(account, reversed) : 0.0;
}

runtime::Array LISTAVTOS_MENU(const std::string& account, bool reversed) {
    const auto& f = dueDateServices().MENU;
    return f ? f(account, reversed) : runtime::Array();
}

void LISTAVTOS_MUESTRA(platform::WindowHandle owner, const std::string& account, bool reversed) {
    // The return ends the call here, so the notice below is reached only with an empty slot.
    if (const auto& f = dueDateServices().MUESTRA) return f(owner, account, reversed);
    core::NODISPONIBLE(core::TRADUCE_("Vencimientos pendientes"));
}

void LISTAVTOS_RELEER() {
    if (const auto& f = dueDateServices().RELEER) f();
}

void LISTAVTOS_CERRAR() {
    if (const auto& f = dueDateServices().CERRAR) f();
}

double EDICIONTIPOVTOS(platform::WindowHandle owner) {
    if (const auto& f = dueDateServices().EDICIONTIPOVTOS) return f(owner);
    core::NODISPONIBLE(core::TRADUCE_("Formas de cobro/pago"));
    return 0;
}

bool EDITAVENCIMIENTO(platform::WindowHandle owner, DueDate& dueDate, bool debit,
                      runtime::Date documentDate, const std::string& defaultAccount,
                      const std::string& kind) {
    if (const auto& f = dueDateServices().EDITAVENCIMIENTO)
        return f(owner, dueDate, debit, documentDate, defaultAccount, kind);
    // Without the due-date windows the date and the amount are asked one
    // after the other; the amount is typed as shown on its side.
    const std::string title = core::TRADUCE_("Vencimiento");
    const auto date = platform::ui().askDate(core::TRADUCE_("Fecha :"), title,
                                             dueDate.FECHA.empty() ? documentDate : dueDate.FECHA);
    if (!date || date->empty()) return false;
    // Credit-side amounts are held negative but typed positive: a stored -150 is shown as 150, and
    // 200 typed back is stored as -200.
    const double shown = debit ? dueDate.IMPORTE : -dueDate.IMPORTE;
    const auto amount = platform::ui().askNumber(core::TRADUCE_("Importe :"), title, shown,
                                                 settings::companySettings().DECIMALES);
    // The due date is written only after both prompts are accepted, so cancelling the second one
    // leaves its date unchanged too.
    if (!amount) return false;
    dueDate.FECHA = *date;
    dueDate.IMPORTE = debit ? *amount : -*amount;
    return true;
}

void LIQUIDAVENCIMIENTO(const DueDate& dueDate) {
    if (const auto& f = dueDateServices().LIQUIDAVENCIMIENTO) f(dueDate);
}

void UNMOVBANCO(double number) {
    if (const auto& f = dueDateServices().UNMOVBANCO) f(number);
}

runtime::Date VTOAUTOMATICO2FECHA(const std::string& rule, runtime::Date base) {
    if (const auto& f = dueDateServices().VTOAUTOMATICO2FECHA) return f(rule, base);
    // With this answer, a chain of dates built by repeated calls stays on its starting date.
    return base;
}

std::string LEETIPOVTOCTA(const std::string& account) {
    if (const auto& f = dueDateServices().LEETIPOVTOCTA) return f(account);
    return {};
}

}  // namespace vyr::accounting
