#include "exchange/master_import.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "common/company_routines.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/record_array.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace fs = std::filesystem;
using runtime::Value;

namespace {

// The list order of each kind as its table numbers its orders: the
// account code, the template's text, the kind and text, the report's name.
int listOrder(int kind) { return kind == 3 || kind == 6 ? 1 : 2; }

bool typed(int kind) { return kind == 8 || kind == 10 || kind == 15 || kind == 24; }
bool numbered(int kind) { return kind != 3 && kind != 6; }

std::string trimmed(const Value& value) { return std::string(runtime::rtrim(value.asString())); }

// The VAT kind an operation type's VAT type belongs to: output VAT for
// customers and issued invoices, input VAT for the rest.
std::string vatKindOf(const std::string& operationKind) {
    return operationKind == "E" || operationKind == "C" ? "R" : "S";
}

// A source table opened read-only and shared, or nothing when the file is
// not there.
std::unique_ptr<data::JSERVER> openSource(const std::string& folder, const std::string& name) {
    const std::optional<fs::path> file = platform::findPath(fs::path(folder), name + ".dbf");
    if (!file) return nullptr;
    return std::make_unique<data::JSERVER>(*file, true, true);
}

// Sets field `name` of a record array read from `table`.
void put(runtime::Array& record, data::JSERVER& table, std::string_view name, Value value) {
    if (const int position = table.FIELDPOS(name); position > 0)
        record[std::size_t(position)] = std::move(value);
}

std::string normalised(const Value& code) { return core::XCUENTA(trimmed(code)); }

// The length of the accounts of a source chart: its longest code. Shorter
// codes are its group headings ("1", "43", "430").
std::size_t accountLength(data::JSERVER& chart) {
    std::size_t longest = 0;
    for (chart.GOTOP(); !chart.EOF_(); chart.SKIP())
        longest = std::max(longest, runtime::alltrim(chart.FIELDGET("CUENTA").asString()).size());
    return longest;
}

// The code a source account takes in the open company: an account of the
// source's full length normalised to the company's (XCUENTA); a group
// heading as it stands, so that headings stay headings and never land on
// an account or on one another.
std::string chartCode(const Value& code, std::size_t length) {
    const std::string stored(runtime::alltrim(code.asString()));
    return stored.size() < length ? stored : core::XCUENTA(stored);
}

// Appends a copy of `record` (read from `from`) to `to`.
void appendCopy(data::JSERVER& to, const runtime::Array& record) {
    if (!to.APPEND()) throw std::runtime_error("no se puede añadir un registro");
    data::ARRAY2DBF(to, record);
}

// A registry table that the list the import was opened from may stand on
// (with its kind's scope and its own order): every record is seen while
// the import works on it, and its position is put back afterwards.
class WholeTable {
public:
    WholeTable(data::JSERVER& table, int order) : table_(table), mark_(&table) {
        table.CLEARFILTER();
        table.SETORDER(order);
        table.ORDERSCOPE(0, Value());
        table.ORDERSCOPE(1, Value());
    }
    ~WholeTable() { mark_.RECUPERA(); }
    WholeTable(const WholeTable&) = delete;
    WholeTable& operator=(const WholeTable&) = delete;
    data::JSERVER& operator*() { return table_; }
    data::JSERVER* operator->() { return &table_; }

private:
    data::JSERVER& table_;
    data::MARCAPOSICION mark_;
};

}  // namespace

MasterImport::MasterImport(int kind, std::string type) : kind_(kind), type_(std::move(type)) {}

bool MasterImport::copyAccounts() const {
    if (kind_ == 10) return type_ == "E" || type_ == "R";
    return kind_ == 6 || kind_ == 8;
}

std::string MasterImport::tableName() const {
    switch (kind_) {
        case 3:
            return "Cuentas";
        case 6:
            return "ExPlant";
        case 8:
            return "TipoIVA";
        case 10:
            return "TipoOp";
        case 15:
            return "TipoRef";
        case 19:
            return "Informes";
        default:
            return "FormHoja";
    }
}

std::string MasterImport::sourceFolder(int source) const {
    const std::string root = platform::withTrailingSeparator(core::CARPETARAIZ);
    if (source == kSourceCommon) return platform::withTrailingSeparator(core::CARPETACOMUN);
    if (source == kSourceBase) return root + "Base/";
    if (source > 0) return root + common::DIREMPRESA(source) + "/";
    std::string plan(runtime::alltrim(settings::companySettings().PGC));
    if (plan == "SINPLAN") plan = "pgc2008pm";
    const std::string plans = root + "Modelos/estandar/pgcs/" + plan + "/";
    if (kind_ == 19) return plans;
    if (kind_ == 3 && platform::findPath(fs::path(plans), "cuentas.dbf")) return plans;
    return root + "Modelos/";
}

std::optional<std::vector<MasterImportEntry>> MasterImport::LEEREGISTROS(int source) {
    source_ = source;
    folder_ = sourceFolder(source);
    data::SERVIDORES& registry = *data::OSERVIDORES();
    WholeTable whole(*registry.N(kind_ == 3 ? data::kCuentas : kind_), 1);
    data::JSERVER& target = *whole;
    std::unique_ptr<data::JSERVER> table = openSource(folder_, tableName());
    if (!table) {
        core::MUESTRAERROR(
            core::_1(core::TRADUCE_("No existe el fichero %1"), folder_ + tableName() + ".dbf"));
        return std::nullopt;
    }
    const std::size_t length = kind_ == 3 ? accountLength(*table) : 0;
    table->SETORDER(listOrder(kind_));
    std::vector<MasterImportEntry> entries;
    for (table->GOTOP(); !table->EOF_(); table->SKIP()) {
        if (typed(kind_) && trimmed(table->FIELDGET("TIPO")) != type_) continue;
        std::string text;
        if (kind_ == 3) {
            const std::string code = chartCode(table->FIELDGET("CUENTA"), length);
            const std::string name = trimmed(table->FIELDGET("TEXTO"));
            std::string marker = " - ";
            if (target.SEEK(Value(runtime::padr(code, 12)))) {
                if (trimmed(target.FIELDGET("TEXTO")) == name) continue;
                marker = " # ";
            }
            text = trimmed(table->FIELDGET("CUENTA")) + marker + name;
        } else if (kind_ == 19) {
            text = "[" + std::string(runtime::alltrim(table->FIELDGET("PGC").asString())) + "] " +
                   trimmed(table->FIELDGET("NOMBRE"));
        } else if (kind_ == 24) {
            text =
                "[" + trimmed(table->FIELDGET("TIPO")) + "] " + trimmed(table->FIELDGET("TEXTO"));
        } else {
            text = trimmed(table->FIELDGET("TEXTO"));
        }
        entries.push_back({table->RECNO(), std::string(runtime::rtrim(text))});
    }
    return entries;
}

MasterImportReport MasterImport::GRABADATOS(const std::vector<std::uint32_t>& records) {
    MasterImportReport report;
    if (records.empty() || source_ == kSourceNone) return report;
    data::SERVIDORES& registry = *data::OSERVIDORES();
    std::unique_ptr<data::JSERVER> source = openSource(folder_, tableName());
    if (!source) return report;
    std::unique_ptr<data::JSERVER> sourceAccounts =
        copyAccounts() ? openSource(folder_, "Cuentas") : nullptr;
    WholeTable wholeAccounts(*registry.N(data::kCuentas), 1);
    data::JSERVER& accounts = *wholeAccounts;
    std::optional<WholeTable> wholeTarget;
    if (kind_ != 3) wholeTarget.emplace(*registry.N(kind_), 1);
    data::JSERVER& target = kind_ == 3 ? accounts : **wholeTarget;
    const std::string nameField = kind_ == 19 ? "NOMBRE" : "TEXTO";

    // The records of the kind the open company has now, read under the
    // caller's lock: the highest number and whether one is the default.
    double last = 0;
    bool hasDefault = false;
    for (target.GOTOP(); !target.EOF_(); target.SKIP()) {
        if (typed(kind_) && trimmed(target.FIELDGET("TIPO")) != type_) continue;
        if (numbered(kind_)) last = std::max(last, target.FIELDGET("NUMERO").asNumber());
        if ((kind_ == 8 || kind_ == 10) && target.FIELDGET("PORDEFECTO").asLogical())
            hasDefault = true;
    }

    // MIRACUENTA: an account a copied record names, created from the
    // source's chart when the open company lacks it.
    const auto completeAccount = [&](const Value& code) {
        const std::string normal = normalised(code);
        if (normal.empty() || !sourceAccounts) return;
        if (accounts.SEEK(Value(core::XCUENTA12(normal)))) return;
        if (!sourceAccounts->SEEK(Value(code.asString())) &&
            !sourceAccounts->SEEK(Value(core::XCUENTA12(normal))))
            return;
        runtime::Array copy = data::ADBF2ARRAY(*sourceAccounts);
        put(copy, *sourceAccounts, "CUENTA", Value(core::XCUENTA12(normal)));
        appendCopy(accounts, copy);
    };
    if (sourceAccounts) sourceAccounts->SETORDER(data::orders::cuentas::kCuenta);

    // An operation type's VAT type: the open company's type of the same
    // kind and rates (the same text preferred), 0 (the default) when none.
    const auto matchVatType = [&](double number, const std::string& text) -> double {
        if (number == 0) return 0;
        std::unique_ptr<data::JSERVER> sourceTypes = openSource(folder_, "TipoIVA");
        const std::string vatKind = vatKindOf(type_);
        if (!sourceTypes) return 0;
        double rate = -1, surcharge = -1;
        std::string name;
        for (sourceTypes->GOTOP(); !sourceTypes->EOF_(); sourceTypes->SKIP()) {
            if (trimmed(sourceTypes->FIELDGET("TIPO")) != vatKind ||
                sourceTypes->FIELDGET("NUMERO").asNumber() != number)
                continue;
            rate = sourceTypes->FIELDGET("IVA").asNumber();
            surcharge = sourceTypes->FIELDGET("IVA_RE").asNumber();
            name = trimmed(sourceTypes->FIELDGET("TEXTO"));
            break;
        }
        WholeTable wholeTypes(*registry.N(data::kTiposIva), 1);
        data::JSERVER& types = *wholeTypes;
        double found = 0;
        for (types.GOTOP(); rate >= 0 && !types.EOF_(); types.SKIP()) {
            if (trimmed(types.FIELDGET("TIPO")) != vatKind ||
                std::fabs(types.FIELDGET("IVA").asNumber() - rate) > 0.001 ||
                std::fabs(types.FIELDGET("IVA_RE").asNumber() - surcharge) > 0.001)
                continue;
            if (found == 0 || trimmed(types.FIELDGET("TEXTO")) == name)
                found = types.FIELDGET("NUMERO").asNumber();
            if (trimmed(types.FIELDGET("TEXTO")) == name) break;
        }
        if (found == 0) report.withoutVatType.push_back(text);
        return found;
    };

    std::unique_ptr<data::JSERVER> sourceLines =
        kind_ == 19 ? openSource(folder_, "infApun") : nullptr;
    if (sourceLines) sourceLines->SETORDER(data::orders::apuntes_informes::kInforme);
    std::optional<WholeTable> wholeLines;
    if (kind_ == 19) wholeLines.emplace(*registry.N(data::kApuntesInformes), 1);
    data::JSERVER* targetLines = wholeLines ? &**wholeLines : nullptr;
    // A report keeps its key only from the shipped models or a local copy.
    std::string sourcePath = runtime::upper(source->FILESPEC().string());
    for (char& c : sourcePath)
        if (c == '\\') c = '/';
    const bool keepsKey = sourcePath.find("/MODELOS/") != std::string::npos ||
                          sourcePath.find("/LOCAL/") != std::string::npos;

    const std::size_t length = kind_ == 3 ? accountLength(*source) : 0;
    std::set<std::string> written;  // the account codes of this copy
    for (const std::uint32_t recno : records) {
        if (!source->GOTO(recno) || source->EOF_()) continue;
        runtime::Array record = data::ADBF2ARRAY(*source);
        if (kind_ == 3) {
            const std::string code = chartCode(source->FIELDGET("CUENTA"), length);
            // One source account for each code: a second one would rename
            // the first.
            if (!written.insert(code).second) continue;
            if (accounts.SEEK(Value(runtime::padr(code, 12)))) {
                accounts.FIELDPUT("TEXTO", source->FIELDGET("TEXTO"));
            } else {
                put(record, *source, "CUENTA", Value(runtime::padr(code, 12)));
                appendCopy(accounts, record);
            }
            ++report.copied;
            continue;
        }
        const std::string text = trimmed(source->FIELDGET(nameField));
        const double oldNumber = numbered(kind_) ? source->FIELDGET("NUMERO").asNumber() : 0;
        if (numbered(kind_)) put(record, *source, "NUMERO", Value(++last));
        if ((kind_ == 8 || kind_ == 10) && hasDefault)
            put(record, *source, "PORDEFECTO", Value(false));
        if (kind_ == 8) {
            put(record, *source, "CTA_IVA",
                Value(core::XCUENTA12(normalised(source->FIELDGET("CTA_IVA")))));
            if (!trimmed(source->FIELDGET("CTA_IVA_RE")).empty())
                put(record, *source, "CTA_IVA_RE",
                    Value(core::XCUENTA12(normalised(source->FIELDGET("CTA_IVA_RE")))));
        }
        if (kind_ == 10) {
            put(record, *source, "CUENTA",
                Value(core::XCUENTA12(normalised(source->FIELDGET("CUENTA")))));
            put(record, *source, "IVA",
                Value(matchVatType(source->FIELDGET("IVA").asNumber(), text)));
        }
        if (kind_ == 15 || kind_ == 24) put(record, *source, "TIPO", Value(type_));
        if (kind_ == 19) {
            if (!keepsKey) put(record, *source, "CLAVE", Value(std::string()));
            put(record, *source, "PGC", Value(std::string()));
        }
        appendCopy(target, record);
        ++report.copied;
        if (kind_ == 6) {
            for (const std::string& line :
                 common::ADIVPALABRAS(source->FIELDGET("CONTENIDO").asString(), "\r\n")) {
                if (line.empty()) continue;
                completeAccount(Value(common::ADIVPALABRAS(line, "|").front()));
            }
        } else if (kind_ == 8) {
            completeAccount(source->FIELDGET("CTA_IVA"));
            completeAccount(source->FIELDGET("CTA_IVA_RE"));
        } else if (kind_ == 10 && copyAccounts()) {
            completeAccount(source->FIELDGET("CUENTA"));
        } else if (kind_ == 19 && sourceLines && targetLines) {
            for (sourceLines->GOTOP(); !sourceLines->EOF_(); sourceLines->SKIP()) {
                if (sourceLines->FIELDGET("INFORME").asNumber() != oldNumber) continue;
                runtime::Array line = data::ADBF2ARRAY(*sourceLines);
                put(line, *sourceLines, "INFORME", Value(last));
                appendCopy(*targetLines, line);
            }
        }
    }
    if (!core::commitOrTell(target)) return report;
    if (!core::commitOrTell(accounts)) return report;
    if (targetLines && !core::commitOrTell(*targetLines)) return report;
    return report;
}

}  // namespace vyr::exchange
