#include "accounting/plan_adaptation.h"

#include <algorithm>
#include <map>

#include "accounting/company_choice.h"
#include "accounting/plan_mapping.h"
#include "common/dochtm.h"
#include "common/fichtemporal.h"
#include "common/text_routines.h"
#include "core/inicio.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;

namespace {

constexpr int kEmptyRows = 21;
const char* const kSeparator = "\xB7";  // "·"

std::shared_ptr<ui::JTABLA> makeTable(const char* first, int firstLength, const char* second,
                                      int secondLength) {
    auto field = [](const char* name, int length) {
        return Value(
            std::make_shared<Array>(Array{Value(name), Value("C"), Value(length), Value(0)}));
    };
    return std::make_shared<ui::JTABLA>(
        std::make_shared<Array>(Array{field(first, firstLength), field(second, secondLength)}),
        std::make_shared<Array>());
}

void addRow(ui::JTABLA& table, std::string_view first, std::string_view second) {
    table.APPEND();
    table.XFIELDPUT(1, table.STRING2USUAL(first, 1));
    table.XFIELDPUT(2, table.STRING2USUAL(second, 2));
}

std::string trimmed(const Value& value) { return std::string(runtime::rtrim(value.asString())); }

// The two values of row `n` of a two-field table, trailing blanks removed.
std::pair<std::string, std::string> rowValues(const ui::JTABLA& table, long n) {
    const Array& row = *(*table.DATA())[std::size_t(n - 1)].asArray();
    return {trimmed(row[0]), trimmed(row[1])};
}

void keepEmptyRows(ui::JTABLA& table) {
    const long remembered = table.EOF_() ? 0 : table.RECNO();
    long lastFilled = 0;
    for (long n = 1; n <= table.RECCOUNT(); ++n) {
        const auto [a, b] = rowValues(table, n);
        if (!runtime::isBlankText(a) || !runtime::isBlankText(b)) lastFilled = n;
    }
    while (table.RECCOUNT() - lastFilled < kEmptyRows) table.APPEND();
    table.GOTO(remembered > 0 ? remembered : 1);
}

// What a text list "a,b;c,d" holds, empty pieces left out.
std::vector<std::vector<std::string>> pieces(std::string_view text) {
    std::vector<std::vector<std::string>> out;
    for (const std::string& piece : common::ADIVPALABRAS(text, ";"))
        if (!piece.empty()) out.push_back(common::ADIVPALABRAS(piece, ","));
    return out;
}

std::string withoutSeparators(std::string text) {
    std::replace(text.begin(), text.end(), ',', '-');
    std::replace(text.begin(), text.end(), ';', '-');
    return text;
}

// "C" or "E" and the pieces, without the final ";".
std::string storedList(char letter, const std::vector<std::string>& entries) {
    std::string text(1, letter);
    for (const std::string& entry : entries) text += entry + ";";
    if (text.size() > 2) text.pop_back();
    return text;
}

std::string startsAnyOf(const std::string& code, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes)
        if (!prefix.empty() && code.starts_with(prefix)) return prefix;
    return {};
}

// The settings of a company folder read up to PGC: {the plan named,
// digit count}; nothing without a record PGC or a readable table.
std::optional<std::pair<std::string, int>> planOfFolder(const std::string& folder) {
    const auto file = platform::findPath(std::filesystem::path(folder), "PARAM.dbf");
    if (!file) return std::nullopt;
    try {
        dbf::DBSERVER table(*file, true, true);
        int digits = 7;
        for (bool more = table.GOTOP(); more; more = table.SKIP()) {
            if (table.DELETED()) continue;
            const std::string key = trimmed(table.FIELDGET("ETIQUETA"));
            const std::string value = trimmed(table.FIELDGET("TEXTO"));
            if (key == "DIGITOS_CUENTA") {
                const int n = int(runtime::val(value));
                digits = n >= 1 && n <= 12 ? n : 7;
            }
            if (key == "PGC") return std::pair{value, digits};
        }
    } catch (const runtime::Error&) {
        // A company whose settings cannot be read is not offered.
    }
    return std::nullopt;
}

}  // namespace

std::vector<CuentaEmpresa> cuentasDeEmpresa(const std::string& carpeta, int digitos) {
    std::vector<CuentaEmpresa> accounts;
    const auto file = platform::findPath(std::filesystem::path(carpeta), "cuentas.dbf");
    if (!file) return accounts;
    try {
        dbf::DBSERVER table(*file, true, true, {}, dbf::IndexUse::Skip);
        for (bool more = table.GOTOP(); more; more = table.SKIP()) {
            if (table.DELETED()) continue;
            const std::string code = trimmed(table.FIELDGET("CUENTA"));
            // A group heading is read as the account of its padded code.
            accounts.push_back({codeWithDigits(code, digitos), trimmed(table.FIELDGET("TEXTO"))});
        }
    } catch (const runtime::Error&) {
        accounts.clear();
    }
    return accounts;
}

PlanAdaptation::PlanAdaptation(CLPGC plan, std::string nombrePlan, std::string nombreOrigen)
    : OPGC_(std::move(plan)),
      CPGC_(std::move(nombrePlan)),
      CPGCORIGEN_(std::move(nombreOrigen)),
      cuentas_(makeTable("CUENTA", 12, "TEXTO", 128)),
      equivalencias_(makeTable("ORIGEN", 12, "DESTINO", 12)) {}

void PlanAdaptation::LEEDATOS(std::string_view registro) {
    std::string accounts;
    std::string equivalences;
    if (registro.size() > 2) {
        for (const std::string& part : common::ADIVPALABRAS(registro, kSeparator)) {
            if (part.starts_with('C')) accounts = part.substr(1);
            if (part.starts_with('E')) equivalences = part.substr(1);
        }
    }
    LEECUENTAS(accounts);
    LEEEQUIVALENCIAS(equivalences);
    DBMINIMOS();
}

void PlanAdaptation::LEECUENTAS(std::string_view texto) {
    cuentas_->ZAP();
    for (const auto& fields : pieces(texto))
        addRow(*cuentas_, fields[0], fields.size() > 1 ? fields[1] : std::string());
    cuentas_->GOTOP();
}

void PlanAdaptation::LEEEQUIVALENCIAS(std::string_view texto) {
    // Every entry of the plan's own list counts here, a repeated source too:
    // one of its entries without target leaves the prefix without target.
    std::vector<std::string> withoutTarget;
    for (const auto& fields : pieces(OPGC_.V("CONVERSION", CPGCORIGEN_)))
        if (fields.size() >= 2 && fields[1].empty()) withoutTarget.push_back(fields[0]);
    ASINDESTINO_ = withoutTarget;
    equivalencias_->ZAP();
    for (const auto& fields : pieces(texto)) {
        if (fields.size() < 2 || fields[1].empty()) continue;
        addRow(*equivalencias_, fields[0], fields[1]);
        std::erase(withoutTarget, fields[0]);
    }
    for (const std::string& prefix : withoutTarget) addRow(*equivalencias_, prefix, {});
    equivalencias_->GOTOP();
    DBMINIMOS();
}

void PlanAdaptation::DBMINIMOS() {
    keepEmptyRows(*cuentas_);
    keepEmptyRows(*equivalencias_);
}

void PlanAdaptation::GRIDPONVALOR(bool equivalencias, long registro, Symbol campo,
                                  const Value& valor) {
    ui::JTABLA& table = equivalencias ? *equivalencias_ : *cuentas_;
    table.GOTO(registro);
    const int position = table.FIELDPOS(Value(campo.name()));
    if (position > 0)
        table.XFIELDPUT(position,
                        table.STRING2USUAL(valor.isString() ? valor.asString() : "", position));
    DBMINIMOS();
}

bool PlanAdaptation::LEEEMPRESAS() {
    AEMPRESAS_.clear();
    for (const auto& [name, number] : LISTAEMPRESAS()) {
        if (number == 0) continue;
        const auto plan = planOfFolder(core::companyFolder(number));
        if (plan && plan->first == CPGCORIGEN_) AEMPRESAS_.push_back({name, number, plan->second});
    }
    return !AEMPRESAS_.empty();
}

std::vector<std::string> PlanAdaptation::prefixesWithoutTarget() const {
    std::vector<std::string> prefixes = ASINDESTINO_;
    for (long n = 1; n <= equivalencias_->RECCOUNT(); ++n) {
        const auto [source, target] = rowValues(*equivalencias_, n);
        if (source.empty()) continue;
        const bool listed = std::find(prefixes.begin(), prefixes.end(), source) != prefixes.end();
        if (listed && !target.empty()) std::erase(prefixes, source);
        if (!listed && target.empty()) prefixes.push_back(source);
    }
    return prefixes;
}

std::vector<CuentaEmpresa> PlanAdaptation::CUENTASSINEQUIVALENCIA(std::size_t empresa) const {
    std::vector<CuentaEmpresa> found;
    if (empresa >= AEMPRESAS_.size()) return found;
    const EmpresaPlan& company = AEMPRESAS_[empresa];
    const std::vector<std::string> prefixes = prefixesWithoutTarget();
    for (CuentaEmpresa& account :
         cuentasDeEmpresa(core::companyFolder(company.numero), company.digitos))
        if (!startsAnyOf(account.codigo, prefixes).empty()) found.push_back(std::move(account));
    return found;
}

std::string PlanAdaptation::INFORME(std::size_t empresa) const {
    if (empresa >= AEMPRESAS_.size()) return {};
    const EmpresaPlan& company = AEMPRESAS_[empresa];
    const int digits = company.digitos;
    const std::vector<CuentaEmpresa> accounts =
        cuentasDeEmpresa(core::companyFolder(company.numero), digits);

    // The plan as the change would read it: this adaptation merged.
    CLPGC merged = OPGC_;
    merged.mergeAdaptation(REGISTRO());
    std::vector<std::string> codes;
    for (const CuentaEmpresa& account : accounts) codes.push_back(account.codigo);
    const std::vector<CodePair> table =
        mapCodes(codes, CLPGC::LISTAEQUIVALENCIAS_(merged.V("CONVERSION", CPGCORIGEN_)),
                 merged.GENERAL("PENDIENTE_APLICACION"), digits);
    std::map<std::string, std::string> names;
    for (const auto& [code, name] : merged.CLAVESVALORES_("CUENTAS").value_or(
             std::vector<std::pair<std::string, std::string>>{}))
        names[codeWithDigits(code, digits)] = name;

    const std::string file = common::FICHTEMPORAL("htm");
    common::DOCHTM report(file, company.nombre);
    report.ROTULO(core::TRADUCE_("Cuentas sin equivalencia en el nuevo PGC"));
    report.DIRECTO("<small>");
    report.LISTA(true);
    for (const CuentaEmpresa& account : CUENTASSINEQUIVALENCIA(empresa))
        report.LISTAELEM(account.codigo + " : " + account.nombre);
    report.LISTA(false);
    report.DIRECTO("</small>");
    report.ROTULO(core::TRADUCE_("Cambios en las cuentas"));
    report.TABLA(true, "border=\"1\" cellpadding=\"3\"");
    report.FILA(true);
    const char* grey = "bgcolor=\"#cccccc\"";
    const char* centred = "style=\"text-align: center;\"";
    const char* greyCentred = "style=\"text-align: center;\" bgcolor=\"#cccccc\"";
    report.CELDACABECERA(core::TRADUCE_("CUENTA ANTIGUA"));
    report.CELDACABECERA(core::TRADUCE_("CUENTA NUEVA"), grey);
    report.CELDACABECERA(core::TRADUCE_("NUEVO NOMBRE"), grey);
    report.CELDACABECERA(core::TRADUCE_("ANTIGUO NOMBRE"));
    report.FILA(false);
    for (const CuentaEmpresa& account : accounts) {
        const std::string newCode = convertedCode(table, account.codigo, digits);
        if (newCode.empty()) continue;
        const auto named = names.find(newCode);
        const std::string newName = named != names.end() ? named->second : account.nombre;
        if (newCode == account.codigo && newName == account.nombre) continue;
        report.FILA(true);
        report.CELDA(account.codigo, centred);
        if (newCode != account.codigo)
            report.CELDA(newCode, greyCentred);
        else
            report.CELDA("=", centred);
        if (newName != account.nombre)
            report.CELDA(newName, grey);
        else
            report.CELDA("=", centred);
        report.CELDA(account.nombre, centred);
        report.FILA(false);
    }
    report.TABLA(false);
    report.CIERRAN();
    report.MUESTRA();
    return file;
}

std::string PlanAdaptation::REGISTRO() const {
    std::vector<std::string> accounts;
    for (long n = 1; n <= cuentas_->RECCOUNT(); ++n) {
        const auto [code, name] = rowValues(*cuentas_, n);
        if (!code.empty() && !name.empty())
            accounts.push_back(code + "," + withoutSeparators(name));
    }
    std::vector<std::string> equivalences;
    for (long n = 1; n <= equivalencias_->RECCOUNT(); ++n) {
        const auto [source, target] = rowValues(*equivalencias_, n);
        if (!source.empty() && !target.empty()) equivalences.push_back(source + "," + target);
    }
    return storedList('C', accounts) + kSeparator + storedList('E', equivalences);
}

bool PlanAdaptation::GRABADATOS_() const {
    settings::RPARGEN& general = settings::programSettings();
    general.ESCRIBIRCOMANDO(CPGC_, REGISTRO());
    return general.GRABAR();
}

}  // namespace vyr::accounting
