/*
 * Converts the account codes of a whole company folder by rewriting copies of its files and
 * swapping them in with one commit. The main routine closes the registry's tables, then works
 * through the shared table list, the plain files, the settings table and finally the chart, all
 * under one CompanyFileSwap. The caller supplies the conversion as a function, which is applied to
 * table fields, contact memo lines and settings alike. The settings object in memory changes only
 * after the commit. Recovery and the closing step find a change again through the same folder and
 * marker.
 */
#include "accounting/account_code_rewrite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/company_file_swap.h"
#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_registry.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/account_digit_change.h"
#include "settings/rparametros.h"
#include "settings/settings_table.h"

namespace vyr::accounting {

namespace fs = std::filesystem;

namespace {

// The ten account settings: their keys and the fields that hold them.
struct AccountSetting {
    const char* key;
    std::string settings::RPARAMETROS::*field;
};
// Each member pointer lets one loop read the old account from the settings object and another
// store the new one after the commit. The order here is also the order in which missing rows are
// appended to the settings table.
constexpr AccountSetting kAccountSettings[] = {
    {"PTE_APLIC", &settings::RPARAMETROS::PTEAPLIC},
    {"IVA_DEBE", &settings::RPARAMETROS::IVADEBE},
    {"IVA_HABER", &settings::RPARAMETROS::IVAHABER},
    {"PYG", &settings::RPARAMETROS::PYG},
    {"DIF_CAMBIO", &settings::RPARAMETROS::DIFCAMBIO},
    {"IRPF_CUENTA", &settings::RPARAMETROS::IRPFCUENTA},
    {"CL_VARIOS", &settings::RPARAMETROS::CLVARIOS},
    {"CL_OCASIONALES", &settings::RPARAMETROS::CLOCASIONALES},
    {"PR_VARIOS", &settings::RPARAMETROS::PRVARIOS},
    {"PR_OCASIONALES", &settings::RPARAMETROS::PROCASIONALES},
};

// FIELDPOS answers 0 for a name the table lacks. Turning that into an exception stops the change
// before a record of that table is touched, and leaves 0 free to mean "step not wanted" in
// rewriteTable.
int fieldOrFail(dbf::DBSERVER& table, const char* name) {
    const int n = table.FIELDPOS(name);
    if (n == 0) {
        throw runtime::Error::of(runtime::GenCode::NoVar, "BASE", "CAMBIOCUENTAS",
                                 std::string("falta el campo ") + name, table.FILESPEC().string());
    }
    return n;
}

// A value that is not a string counts as blank text, so callers can trim and compare without
// checking the type first.
std::string textOf(const runtime::Value& value) {
    return value.isString() ? value.asString() : std::string();
}

// Stores `value` unless the field already holds it (trailing blanks aside).
void put(dbf::DBSERVER& table, int field, const std::string& value) {
    if (runtime::rtrim(textOf(table.FIELDGET(field))) != runtime::rtrim(value)) {
        table.FIELDPUT(field, runtime::Value(value));
    }
}

// No path gives no value, while an empty file gives an empty string, so a FileChange can tell the
// two apart. Binary mode keeps CR LF pairs as they are stored.
std::optional<std::string> readText(const std::optional<fs::path>& file) {
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered bytes may fail only when they are really written, so the flush has to come before
    // the stream state is tested.
    out.flush();
    if (!out) {
        throw runtime::Error::fromErrno(runtime::GenCode::Write, "BASE", "CAMBIOCUENTAS",
                                        file.string(), errno);
    }
}

// One table of the shared list, rewritten on its copy.
void rewriteTable(const settings::AccountTable& table, const fs::path& copyFile,
                  const AccountCodeRewrite& change) {
    // The field positions are looked up once, before the record loop, because they are the same
    // for every record. For kind, help and contacts, 0 switches the matching step off.
    dbf::DBSERVER copy(copyFile, false);
    std::vector<int> fields;
    for (const char* name : table.fields) fields.push_back(fieldOrFail(copy, name));
    const int kind = table.number == data::kTiposOperacion ? fieldOrFail(copy, "TIPO") : 0;
    const int help =
        table.number == data::kExapun && change.lineName ? fieldOrFail(copy, "AYUDA") : 0;
    const bool parties = table.number == data::kClientes || table.number == data::kProveedores;
    const int contacts = parties ? fieldOrFail(copy, "CONTACTOS") : 0;
    const std::uint32_t count = copy.RECCOUNT();
    for (std::uint32_t r = 1; r <= count; ++r) {
        copy.GOTO(r);
        bool prefixType = false;
        if (kind) {
            // Only rows of the operation types table reach this test. A "C" or "P" row holds a
            // prefix, not a full account, so without cutPrefixTypes the whole record is skipped.
            const std::string type(runtime::rtrim(textOf(copy.FIELDGET(kind))));
            prefixType = type == "C" || type == "P";
            if (prefixType && !change.cutPrefixTypes) continue;
        }
        for (int field : fields) {
            std::string converted = change.code(textOf(copy.FIELDGET(field)));
            // Conversion may lengthen a prefix to a full code: if "430" becomes "430000", the cut
            // brings it back to "430". An empty result stays empty, since substr from 0 is valid
            // on an empty string.
            if (prefixType) converted = converted.substr(0, 3);
            put(copy, field, converted);
            // The name is looked up under the new code, not the stored one. With several account
            // fields, the last one that yields a name decides what AYUDA holds.
            if (help && !converted.empty()) {
                if (auto name = change.lineName(converted)) put(copy, help, *name);
            }
        }
        if (contacts) {
            const std::string memo = textOf(copy.FIELDGET(contacts));
            if (!runtime::isBlankText(memo))
                put(copy, contacts, convertContacts(memo, change.code));
        }
    }
    if (!core::commitOrTell(copy)) return;
    copy.CLOSE();
}

}  // namespace

// Walks the chart by record number, so the list does not depend on the active order. Deleted
// records are skipped but still counted, so recno can have gaps and must not be taken for a list
// position. The shared table is left away from where it stood.
std::vector<CuentaLeida> leeCuentas() {
    data::FCUENTAS& table = data::companyTable<data::FCUENTAS>(data::kCuentas);
    std::vector<CuentaLeida> list;
    const std::uint32_t count = table.RECCOUNT();
    for (std::uint32_t r = 1; r <= count; ++r) {
        table.GOTO(r);
        if (table.DELETED()) continue;
        list.push_back({r, std::string(runtime::rtrim(textOf(table.FIELDGET(1)))),
                        std::string(runtime::rtrim(textOf(table.FIELDGET(2))))});
    }
    return list;
}

std::vector<CuentaLeida> leeCuentasPorCodigo() {
    std::vector<CuentaLeida> list = leeCuentas();
    // The sort must be stable: leeCuentas delivers record order, and that is what keeps equal
    // codes in record order here.
    std::stable_sort(list.begin(), list.end(), [](const CuentaLeida& a, const CuentaLeida& b) {
        return a.codigo < b.codigo;
    });
    return list;
}

std::string convertContacts(std::string_view memo,
                            const std::function<std::string(std::string_view)>& code) {
    std::string rebuilt;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = memo.find("\r\n", start);
        std::string piece(
            memo.substr(start, end == std::string_view::npos ? memo.npos : end - start));
        // Only a piece that starts with "I" and has a "·" carries an account. The code is the text
        // between the two, and the rest is kept from the "·" on. With a conversion of 430 to 4300,
        // "I430·Ana" becomes "I4300·Ana"; other pieces are copied as they are.
        const std::size_t dot = piece.find('\xB7');
        if (piece.starts_with('I') && dot != std::string::npos) {
            piece = "I" + code(piece.substr(1, dot - 1)) + piece.substr(dot);
        }
        // The separator goes before every piece, the first included, so the result begins with CR
        // LF even if the memo did not.
        rebuilt += "\r\n" + piece;
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    return rebuilt;
}

bool rewriteAccountCodes(settings::RPARAMETROS& company, const AccountCodeRewrite& change) {
    using core::TRADUCE_;
    // Tables held open through the registry would keep the old files.
    if (core::TableRegistry* registry = core::SERVIDORES()) registry->CERRAR();
    const fs::path folder(company.PATH);
    std::string current;
    std::vector<std::pair<AccountSetting, std::string>> settingsNow;
    // Everything up to COMMIT works on copies or new files, so both an exception and an early
    // return leave before the swap. "current" follows the item in hand, because the error message
    // below names it.
    try {
        common::CompanyFileSwap swap(folder, kAccountChangeMarker);
        for (const settings::AccountTable& table : settings::accountTables()) {
            current = table.file;
            core::MENSESPERATEXTO(current);
            if (auto copy = swap.copyTable(table.file)) rewriteTable(table, *copy, change);
        }
        for (const auto& [name, make] : change.files) {
            current = name;
            // The change function receives the old content, or nothing for a missing file. When it
            // answers nothing, no new file is requested from the swap and the existing one stays.
            if (auto text = make(readText(platform::findPath(folder, name)))) {
                writeText(swap.newFile(name), *text);
            }
        }

        current = "Param";
        std::optional<fs::path> param;
        const fs::path newParam = swap.newFile(company.tableFile().filename().string(), &param);
        settings::CommandList rows;
        // Without an existing settings table, rows starts empty and the new table is built from
        // the account settings and the extra settings alone.
        if (param) {
            dbf::DBSERVER table(*param, true, true);
            rows = settings::readSettingsRows(table);
        }
        for (const AccountSetting& setting : kAccountSettings) {
            std::string value = change.code(company.*setting.field);
            // The converted values are only collected here. Storing them in the company object now
            // would leave it with new accounts if a later step failed.
            settingsNow.emplace_back(setting, value);
            bool found = false;
            for (auto& [key, text] : rows) {
                // There is no break, so every row with this key gets the new value. A setting that
                // has no row and converts to "" adds none.
                if (key == setting.key) {
                    text = value;
                    found = true;
                }
            }
            if (!found && !value.empty()) rows.emplace_back(setting.key, value);
        }
        // These come after the account settings, so an extra setting with one of the same keys
        // overrides the converted value.
        for (const auto& [key, value] : change.settings) {
            auto it = std::find_if(rows.begin(), rows.end(),
                                   [&](const auto& row) { return row.first == key; });
            if (it != rows.end()) {
                it->second = value;
            } else {
                rows.emplace_back(key, value);
            }
        }
        settings::writeSettingsTable(newParam, rows);

        current = "Cuentas";
        core::MENSESPERATEXTO(current);
        if (auto copy = swap.copyTable("Cuentas")) {
            dbf::DBSERVER accounts(*copy, false);
            // The callback runs before PACK, while deleted records still hold their places and
            // record numbers have not shifted. An unset callback is skipped; one that answers
            // false ends the change without a further message, as it has already told the user.
            if (change.accounts && !change.accounts(accounts)) return false;
            accounts.PACK();
            if (!core::commitOrTell(accounts)) return false;
            accounts.CLOSE();
        }
        // No single table is to blame once the swap begins, so a failure in COMMIT is reported
        // without a table name.
        current.clear();
        swap.COMMIT(change.pendingState);
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const runtime::Error*>(&e);
        std::string detail = error ? error->description() : std::string(e.what());
        // A sharing violation means that another program has the file open, so the system's text
        // is replaced by one the user can act on.
        if (error && error->osCode() == runtime::kSharingViolation) {
            detail = TRADUCE_("la tabla está abierta en otro puesto");
        }
        core::MUESTRAERROR(core::_2(
            TRADUCE_("No se ha cambiado ninguna cuenta: falló la tabla %1.%n%2"), current, detail));
        return false;
    }
    // Reached only after the commit. The object and its stored commands take the same values that
    // were written to the new settings table.
    for (const auto& [setting, value] : settingsNow) {
        company.*setting.field = value;
        company.ESCRIBIRCOMANDO(setting.key, value);
    }
    for (const auto& [key, value] : change.settings) company.ESCRIBIRCOMANDO(key, value);
    return true;
}

std::string recoverAccountChange(const settings::RPARAMETROS& company) {
    // Without a company folder there is nothing to recover, and the answer is the same "" as for
    // no pending state.
    if (company.PATH.empty()) return {};
    return common::CompanyFileSwap::RECOVER(fs::path(company.PATH), kAccountChangeMarker)
        .pendingState;
}

void finishAccountChange(const settings::RPARAMETROS& company) {
    common::CompanyFileSwap::FINISH(fs::path(company.PATH), kAccountChangeMarker);
}

}  // namespace vyr::accounting
