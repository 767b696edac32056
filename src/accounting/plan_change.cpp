#include <algorithm>
#include <map>
#include <set>

#include "accounting/account_code_rewrite.h"
#include "accounting/clpgc.h"
#include "accounting/global_account_change.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/dochtm.h"
#include "common/fichtemporal.h"
#include "common/text_routines.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

std::string textOf(const runtime::Value& value) {
    return value.isString() ? std::string(runtime::rtrim(value.asString())) : std::string();
}

bool isAccountCode(std::string_view code) {
    return code.size() == static_cast<std::size_t>(core::NDIGITOSCUENTA);
}

std::map<std::string, std::string> accountNames(const CLPGC& plan) {
    std::map<std::string, std::string> names;
    for (auto& [code, name] : plan.LISTACUENTAS_()) names.emplace(code, name);
    return names;
}

}  // namespace

void CLPGC::CCAMBIACUENTAS(dbf::DBSERVER& table) const {
    const std::map<std::string, std::string> names = accountNames(*this);
    const int codeField = table.FIELDPOS("CUENTA");
    const int nameField = table.FIELDPOS("TEXTO");
    std::set<std::string> kept;
    const std::uint32_t count = table.RECCOUNT();
    for (std::uint32_t r = 1; r <= count; ++r) {
        table.GOTO(r);
        if (table.DELETED()) continue;
        const std::string code = textOf(table.FIELDGET(codeField));
        if (!isAccountCode(code)) continue;
        const std::string converted = CCAMBIAUNA_(code);
        if (converted != code) {
            table.FIELDPUT(codeField, runtime::Value(converted));
            if (auto it = names.find(converted); it != names.end()) {
                table.FIELDPUT(nameField, runtime::Value(it->second));
            }
        }
        if (!kept.insert(converted).second) table.DELETE();
    }
}

std::string CLPGC::CCAMBIAPLCIERRE(std::string_view text) const {
    std::vector<std::string> lines = common::ADIVPALABRAS(text, "\r\n");
    // The text's own last line end leaves no line of its own.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string converted;
    for (const std::string& line : lines) {
        if (line.starts_with('U') || line.starts_with('C')) {
            converted +=
                line.substr(0, 1) + "=" + CCAMBIAUNA_(line.size() > 2 ? line.substr(2) : "");
        } else {
            converted += line;
        }
        converted += "\r\n";
    }
    return converted;
}

std::string CLPGC::INFORME(const std::vector<std::array<std::string, 3>>& rows) const {
    using core::TRADUCE_;
    const std::map<std::string, std::string> names = accountNames(*this);
    const std::string file = common::FICHTEMPORAL("htm");
    common::DOCHTM report(file, TRADUCE_("Informe de cambios en cuentas por el cambio de PGC"));
    report.TABLA(true, "border=\"1\" cellpadding=\"3\"");
    report.FILA(true);
    report.CELDACABECERA(TRADUCE_("CUENTA ANTIGUA"));
    report.CELDACABECERA(TRADUCE_("CUENTA NUEVA"));
    report.CELDACABECERA(TRADUCE_("NUEVO NOMBRE"));
    report.FILA(false);
    const char* centred = "style=\"text-align: center;\"";
    for (const auto& [record, code, name] : rows) {
        const std::string oldCode = core::XCUENTA(code);
        const std::string newCode = CCAMBIAUNA_(oldCode);
        const auto it = names.find(newCode);
        const std::string newName = it != names.end() ? it->second : name;
        if (newCode == oldCode && newName == name) continue;
        report.FILA(true);
        report.CELDA(oldCode, centred);
        report.CELDA(newCode != oldCode ? newCode : "=", centred);
        if (newName != name) {
            report.CELDA(newName);
        } else {
            report.CELDA("=", centred);
        }
        report.FILA(false);
    }
    report.TABLA(false);
    report.CIERRA();
    report.MUESTRA();
    return file;
}

bool CLPGC::CAMBIAPLAN(std::string_view current, const std::optional<PlanEntry>& target) {
    using core::TRADUCE_;
    if (target && !LEEFICHERO_(target->name, target->file, false)) return false;
    const std::string text = equivalenceText(current);
    if (text.empty()) {
        core::MUESTRAERROR(TRADUCE_(
            "No se ha establecido un sistema de conversión entre el sistema actual y el nuevo."));
        return false;
    }
    const std::vector<Equivalence> pairs = LISTAEQUIVALENCIAS_(text);
    // An equivalence without target sends its accounts to the pending
    // account: without one they would all lose their codes.
    const bool needsPending = std::any_of(pairs.begin(), pairs.end(),
                                          [](const Equivalence& e) { return e.target.empty(); });
    if (needsPending && runtime::isBlankText(GENERAL("PENDIENTE_APLICACION"))) {
        core::MUESTRAERROR(
            TRADUCE_("El plan contable no indica la cuenta pendiente de aplicación que reciben "
                     "las cuentas sin equivalencia."));
        return false;
    }

    settings::RPARAMETROS& company = settings::companySettings();
    if (!settings::NOSOLOLECTURA(company)) return false;
    core::CLRED* network = core::clred();
    if (network && !network->SIEXCLUSIVOEMPRESA()) return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Administrator);
    if (!guard.admitted()) return false;
    RECUPERACAMBIOCUENTAS(company);

    core::MENSESPERA(core::_1(TRADUCE_("Cambiando a %1"), runtime::rtrim(GENERAL("TITULO"))));
    std::vector<std::array<std::string, 3>> rows;
    std::vector<std::string> codes;
    // In the chart's code order, which the report follows.
    for (const CuentaLeida& account : leeCuentasPorCodigo()) {
        if (!isAccountCode(account.codigo)) continue;
        rows.push_back({std::to_string(account.recno), account.codigo, account.nombre});
        codes.push_back(account.codigo);
    }
    ACCAMBIO = CONVIERTECUENTAS_(codes, pairs);

    const std::map<std::string, std::string> names = accountNames(*this);
    const std::string planName = DAMEBLOQUE_("GENERAL") && target ? target->name : std::string();
    AccountCodeRewrite change;
    change.code = [this](std::string_view code) { return CCAMBIAUNA_(code); };
    change.cutPrefixTypes = true;
    change.lineName = [&names](const std::string& code) -> std::optional<std::string> {
        if (auto it = names.find(code); it != names.end()) return it->second;
        return std::nullopt;
    };
    change.accounts = [this](dbf::DBSERVER& table) {
        CCAMBIACUENTAS(table);
        return true;
    };
    change.files = {
        {"plcierre.dat",
         [this](const std::optional<std::string>& old) -> std::optional<std::string> {
             if (!old) return std::nullopt;
             return CCAMBIAPLCIERRE(*old);
         }},
        {"apcuentas.dat",
         [this](const std::optional<std::string>&) -> std::optional<std::string> {
             return CGENERAGRUPOSTMP();
         }},
    };
    if (!planName.empty()) change.settings.emplace_back("PGC", planName);
    const bool changed = rewriteAccountCodes(company, change);
    if (changed) {
        if (!planName.empty()) company.PGC = planName;
        INFORME(rows);
    }
    core::FINMENSESPERA();
    return changed;
}

void CAMBIOPGC() {
    using core::TRADUCE_;
    if (!common::MOVIMIENTOPELIGROSO(TRADUCE_("cambio de Plan Contable"))) return;
    settings::RPARAMETROS& company = settings::companySettings();
    const std::string current = runtime::upper(runtime::alltrim(company.PGC));
    if (current.empty() || current == kSinPlan) {
        core::MUESTRAERROR(
            TRADUCE_("No se ha definido aún un Plan Contable.%nPara definirlo : "
                     "Parámetros, apartado Cuentas."));
        return;
    }
    CLPGC plan;
    const auto chosen = plan.ELIGEUNO();
    if (!chosen) return;
    if (chosen->name == current) {
        core::MENSAJE(TRADUCE_("Sin cambios"));
        return;
    }
    if (chosen->name != kSinPlan && !plan.CAMBIAPLAN(current, chosen)) return;
    company.PGC = chosen->name;
    company.GRABAR(true);
}

}  // namespace vyr::accounting
