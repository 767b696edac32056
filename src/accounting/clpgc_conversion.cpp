/*
 * Converts account codes from one chart plan to another, in rows held in memory or in the records
 * of an open table. CONVERSIONCUENTAS loads the target plan, collects the rows' codes, builds the
 * table of old and new codes in ACCAMBIO from the plan's equivalence list and rewrites the rows
 * through it. CONVERSIONDBF copies the live records into such rows, hands them over and stores
 * back the fields that changed.
 */
#include <map>

#include "accounting/clpgc.h"
#include "core/globals.h"
#include "dbf/dbserver.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

std::string textOf(const runtime::Value& value) {
    return value.isString() ? value.asString() : std::string();
}

}  // namespace

std::vector<Equivalence> CLPGC::LISTAEQUIVALENCIAS_(std::string_view text) {
    return parseEquivalences(text);
}

std::vector<CodePair> CLPGC::CONVIERTECUENTAS_(const std::vector<std::string>& codes,
                                               const std::vector<Equivalence>& pairs) const {
    return mapCodes(codes, pairs, GENERAL("PENDIENTE_APLICACION"), core::NDIGITOSCUENTA);
}

std::string CLPGC::CCAMBIAUNA_(std::string_view code) const {
    return convertedCode(ACCAMBIO, code, core::NDIGITOSCUENTA);
}

std::string CLPGC::equivalenceText(std::string_view from) const {
    // Upper case because leeTexto stores keys that way; `from` must match such a key.
    return V("CONVERSION", runtime::upper(from));
}

bool CLPGC::CONVERSIONCUENTAS(std::string_view from, std::string_view to,
                              std::vector<runtime::Array>& rows, std::size_t codePosition,
                              std::size_t namePosition) {
    const std::string source = runtime::upper(runtime::alltrim(from));
    const std::string target = runtime::upper(runtime::alltrim(to));
    if (source.empty() || target.empty() || source == kSinPlan || target == kSinPlan ||
        source == target || codePosition == 0) {
        return false;
    }
    // From here on the object holds the target plan, even if the conversion is then refused for
    // lack of an equivalence list.
    if (!LEEPGC_(target)) return false;
    const std::string text = equivalenceText(source);
    if (text.empty()) return false;

    std::vector<std::string> codes;
    for (const runtime::Array& row : rows) {
        // A row too short for the code adds an empty string, which keeps codes[i] in step with
        // rows[i].
        codes.push_back(codePosition <= row.size() ? textOf(row[codePosition - 1]) : std::string());
    }
    std::vector<CodePair> table = CONVIERTECUENTAS_(codes, LISTAEQUIVALENCIAS_(text));
    std::map<std::string, std::string> names;
    if (namePosition != 0) {
        for (auto& [code, name] : LISTACUENTAS_()) names.emplace(code, name);
    }
    // Set before the loop because CCAMBIAUNA_ looks codes up in ACCAMBIO.
    ACCAMBIO = std::move(table);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        runtime::Array& row = rows[i];
        if (codePosition > row.size() || codes[i].empty()) continue;
        const std::string normalised = core::XCUENTA(codes[i]);
        const std::string converted = CCAMBIAUNA_(normalised);
        // The row is written only if the table lists its code; otherwise its text stays as it was,
        // not even normalised.
        for (const CodePair& pair : ACCAMBIO) {
            if (pair.oldCode == normalised) {
                row[codePosition - 1] = runtime::Value(converted);
                break;
            }
        }
        if (namePosition != 0 && namePosition <= row.size()) {
            // A code the target plan does not name keeps the name the row already had.
            if (auto it = names.find(converted); it != names.end()) {
                row[namePosition - 1] = runtime::Value(it->second);
            }
        }
    }
    return true;
}

bool CLPGC::CONVERSIONDBF(std::string_view from, std::string_view to, dbf::DBSERVER& table,
                          std::string_view codeField, std::string_view nameField) {
    const int code = table.FIELDPOS(codeField);
    const int name = nameField.empty() ? 0 : table.FIELDPOS(nameField);
    if (code == 0) return false;
    // Read by record number and written back by record number: no order of
    // the table (one may be keyed on the code) is walked while codes change.
    std::vector<runtime::Array> rows;
    const std::uint32_t count = table.RECCOUNT();
    for (std::uint32_t r = 1; r <= count; ++r) {
        table.GOTO(r);
        if (table.DELETED()) continue;
        // The record number goes first, so field f sits at index f, which is position f + 1
        // counted from 1: a code in field 3 is passed as position 4.
        runtime::Array row{runtime::Value(static_cast<double>(r))};
        for (int f = 1; f <= table.FCOUNT(); ++f) row.push_back(table.FIELDGET(f));
        rows.push_back(std::move(row));
    }
    if (!CONVERSIONCUENTAS(from, to, rows, static_cast<std::size_t>(code) + 1,
                           name ? static_cast<std::size_t>(name) + 1 : 0)) {
        return false;
    }
    for (const runtime::Array& row : rows) {
        table.GOTO(static_cast<std::uint32_t>(row[0].asNumber()));
        for (int field : {code, name}) {
            if (field == 0) continue;
            const runtime::Value& value = row[static_cast<std::size_t>(field)];
            // Trailing blanks are ignored because character fields are padded to their width;
            // fields with the same text are not written again.
            if (runtime::rtrim(textOf(table.FIELDGET(field))) != runtime::rtrim(textOf(value))) {
                table.FIELDPUT(field, value);
            }
        }
    }
    return true;
}

}  // namespace vyr::accounting
