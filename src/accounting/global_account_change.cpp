#include "accounting/global_account_change.h"

#include <algorithm>
#include <map>
#include <set>

#include "accounting/account_code_rewrite.h"
#include "accounting/document_posting.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_registry.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fcuentas.h"
#include "dbf/dbserver.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

// The state a change leaves recorded until the journal is posted again.
constexpr const char* kRepost = "REPOSTAR";

std::string textOf(const runtime::Value& value) {
    return value.isString() ? std::string(runtime::rtrim(value.asString())) : std::string();
}

bool isAccountCode(std::string_view code) {
    return code.size() == static_cast<std::size_t>(core::NDIGITOSCUENTA);
}

// A code as the chart's CUENTA reads it: cut to the digit count.
std::string chartCode(std::string_view code) {
    return std::string(code.substr(0, static_cast<std::size_t>(core::NDIGITOSCUENTA)));
}

// A row of a group change that moves a group heading: both codes shorter
// than an account, as long as each other and different.
bool isHeadingRow(const CambioCuenta& row) {
    return !row.origen.empty() && row.origen.size() < std::size_t(core::NDIGITOSCUENTA) &&
           row.destino.size() == row.origen.size() && row.destino != row.origen;
}

// Posts every document's entry again over the changed tables (entries of
// kinds not available in this build keep their rows, which already carry
// the new codes). The registry's tables are reopened for it.
void repostJournal() {
    if (core::TableRegistry* registry = core::SERVIDORES()) registry->CERRAR();
    REGENERAASIENTOS().TODOS();
}

}  // namespace

std::string textoSi() { return core::TRADUCE_("SI"); }
std::string textoNo() { return core::TRADUCE_("NO"); }

CambioGlobalCuentas::CambioGlobalCuentas(settings::RPARAMETROS& company) : company_(company) {}

std::vector<CuentaLeida> CambioGlobalCuentas::cuentas() const { return leeCuentas(); }

std::optional<CuentaLeida> CambioGlobalCuentas::cuenta(std::string_view code) const {
    const std::string wanted = chartCode(runtime::rtrim(code));
    if (wanted.empty()) return std::nullopt;
    for (CuentaLeida& record : cuentas()) {
        if (chartCode(record.codigo) == wanted) return std::move(record);
    }
    return std::nullopt;
}

std::string CambioGlobalCuentas::errorDestino(std::string_view origin,
                                              std::string_view destination) const {
    const std::string normalised = core::XCUENTA(std::string(destination));
    if (!isAccountCode(normalised)) {
        return core::_1(core::TRADUCE_("La cuenta ha de tener %1 dígitos"),
                        std::to_string(core::NDIGITOSCUENTA));
    }
    if (normalised == core::XCUENTA(std::string(origin))) {
        return core::TRADUCE_("La cuenta origen ha de ser diferente a la de destino");
    }
    return {};
}

bool CambioGlobalCuentas::MAS(std::string_view origin, std::string_view destination) {
    // The chosen record, an account or a heading: its code normalised is the
    // origin, its title the origin's name.
    const auto from = cuenta(origin);
    if (!from || !errorDestino(from->codigo, destination).empty()) return false;
    CambioCuenta row{
        core::XCUENTA(from->codigo), from->nombre, core::XCUENTA(std::string(destination)), {}, {}};
    if (const auto to = cuenta(row.destino)) {
        row.nombreDestino = to->nombre;
        row.nueva = textoNo();
    } else {
        row.nombreDestino = from->nombre;
        row.nueva = textoSi();
    }
    ACAMBIOS.push_back(std::move(row));
    return true;
}

std::size_t CambioGlobalCuentas::MASGRUPO(std::string_view originPrefix,
                                          std::string_view destinationPrefix) {
    const std::string from(runtime::rtrim(originPrefix));
    const std::string to(runtime::rtrim(destinationPrefix));
    if (from.empty() || to.size() != from.size() || to == from) return 0;
    const std::vector<CuentaLeida> records = leeCuentasPorCodigo();
    std::set<std::string> codes;
    for (const CuentaLeida& record : records) codes.insert(chartCode(record.codigo));
    std::size_t added = 0;
    std::set<std::string> seen;
    // Accounts and the headings within the group alike: a heading moves to
    // the new prefix as its accounts do.
    for (const CuentaLeida& record : records) {
        const std::string code = chartCode(record.codigo);
        if (!code.starts_with(from) || !seen.insert(code).second) continue;
        const std::string destination = to + code.substr(from.size());
        ACAMBIOS.push_back({code, record.nombre, destination, record.nombre,
                            codes.contains(destination) ? textoNo() : textoSi()});
        ++added;
    }
    return added;
}

void CambioGlobalCuentas::MENOS(std::size_t position) {
    if (position >= 1 && position <= ACAMBIOS.size()) {
        ACAMBIOS.erase(ACAMBIOS.begin() + static_cast<std::ptrdiff_t>(position - 1));
    }
}

void CambioGlobalCuentas::TOOLS(std::size_t position, int command, std::string_view text) {
    if (position < 1 || position > ACAMBIOS.size()) return;
    CambioCuenta& row = ACAMBIOS[position - 1];
    switch (command) {
        case 100:
            if (!runtime::isBlankText(text)) row.nombreDestino = std::string(runtime::rtrim(text));
            break;
        case 101:
            row.nombreDestino = row.nombreOrigen;
            break;
        case 102:
            if (const auto to = cuenta(row.destino)) row.nombreDestino = to->nombre;
            break;
        default:
            break;
    }
}

std::string CambioGlobalCuentas::CAMBIAUNA(std::string_view code) const {
    if (runtime::isBlankText(code)) return {};
    const std::string normalised = core::XCUENTA(std::string(code));
    for (const CambioCuenta& row : ACAMBIOS) {
        if (row.origen == normalised) return core::XCUENTA(row.destino);
    }
    return normalised;
}

bool CambioGlobalCuentas::CAMBIACUENTAS(dbf::DBSERVER& table) const {
    const int codeField = table.FIELDPOS("CUENTA");
    const int nameField = table.FIELDPOS("TEXTO");
    // The first live record of each code, account or heading (record order
    // is the order of equal keys in the chart's code order).
    std::map<std::string, std::uint32_t> first;
    const std::uint32_t count = table.RECCOUNT();
    for (std::uint32_t r = 1; r <= count; ++r) {
        table.GOTO(r);
        if (table.DELETED()) continue;
        first.emplace(chartCode(textOf(table.FIELDGET(codeField))), r);
    }
    for (const CambioCuenta& row : ACAMBIOS) {
        // A destination proposed as new is appended even when an earlier row
        // created it: the duplicate pass below keeps the first record.
        auto it = row.nueva == textoSi() ? first.end() : first.find(row.destino);
        if (it != first.end()) {
            table.GOTO(it->second);
            if (textOf(table.FIELDGET(nameField)) != runtime::rtrim(row.nombreDestino)) {
                table.FIELDPUT(nameField, runtime::Value(row.nombreDestino));
            }
            continue;
        }
        if (!core::appendOrTell(table)) return false;
        table.FIELDPUT(codeField, runtime::Value(row.destino));
        table.FIELDPUT(nameField, runtime::Value(row.nombreDestino));
        first.emplace(row.destino, table.RECNO());
    }
    if (LBORRAR) {
        for (const CambioCuenta& row : ACAMBIOS) {
            const bool usedAsDestination =
                std::any_of(ACAMBIOS.begin(), ACAMBIOS.end(),
                            [&](const CambioCuenta& other) { return other.destino == row.origen; });
            if (usedAsDestination) continue;
            if (auto it = first.find(row.origen); it != first.end()) {
                table.GOTO(it->second);
                table.DELETE();
                first.erase(it);
            }
        }
    }
    const std::uint32_t total = table.RECCOUNT();
    std::set<std::string> kept;
    for (std::uint32_t r = 1; r <= total; ++r) {
        table.GOTO(r);
        if (table.DELETED()) continue;
        if (!kept.insert(chartCode(textOf(table.FIELDGET(codeField)))).second) table.DELETE();
    }
    return true;
}

bool CambioGlobalCuentas::EJECUTA() {
    using core::TRADUCE_;
    if (ACAMBIOS.empty()) return false;
    // The whole list first: nothing is written for a list that cannot be
    // applied as a whole.
    for (const CambioCuenta& row : ACAMBIOS) {
        if (isHeadingRow(row)) continue;
        std::string why = isAccountCode(row.origen) && isAccountCode(row.destino)
                              ? errorDestino(row.origen, row.destino)
                              : core::_1(TRADUCE_("La cuenta ha de tener %1 dígitos"),
                                         std::to_string(core::NDIGITOSCUENTA));
        if (!why.empty()) {
            core::MUESTRAERROR(row.origen + " -> " + row.destino + "\r\n" + why);
            return false;
        }
    }
    if (!settings::NOSOLOLECTURA(company_)) return false;
    core::CLRED* network = core::clred();
    if (network && !network->SIEXCLUSIVOEMPRESA()) return false;
    if (!common::MOVIMIENTOPELIGROSO(TRADUCE_("cambio global de cuentas"))) return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Administrator);
    if (!guard.admitted()) return false;
    RECUPERACAMBIOCUENTAS(company_);

    AccountCodeRewrite change;
    change.code = [this](std::string_view code) { return CAMBIAUNA(code); };
    change.accounts = [this](dbf::DBSERVER& table) { return CAMBIACUENTAS(table); };
    change.pendingState = kRepost;
    core::MENSESPERA(TRADUCE_("Cambiando cuentas ..."));
    const bool changed = rewriteAccountCodes(company_, change);
    core::FINMENSESPERA();
    if (changed) {
        // Should the posting fail, the change stays recorded and the next
        // change or opening of the company posts the journal again.
        repostJournal();
        finishAccountChange(company_);
    }
    return changed;
}

void RECUPERACAMBIOCUENTAS(settings::RPARAMETROS& company) {
    if (recoverAccountChange(company) != kRepost) return;
    repostJournal();
    finishAccountChange(company);
}

}  // namespace vyr::accounting
