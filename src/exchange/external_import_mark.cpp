#include "exchange/external_import_mark.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "common/bulk_write_guard.h"
#include "common/clll_base.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "data/blank_records.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/record_lock.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/taken_file.h"
#include "invoicing/invoice_deletion.h"
#include "platform/durable_file.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace fs = std::filesystem;

namespace {

// One record the write touched: 'A' an account (key its code), 'C' a
// customer (key its NUMERO), 'E' an invoice (key its NUMERO); `created`,
// or the fields it had before (name and value).
struct Entry {
    char kind = 0;
    bool created = false;
    std::string key;
    std::vector<std::pair<std::string, std::string>> previous;
};

struct Left {
    std::string file;
    std::string fingerprint;
    bool written = false;
    std::vector<Entry> entries;
};

fs::path markFile() {
    return platform::localPath(settings::companySettings().PATH).value_or(fs::path()) /
           "importarext.mrk";
}

// An entry line: kind, "1" created or "0", the key, then name=value pairs,
// tab-separated, values escaped.
Entry entryOf(const std::string& line) {
    const std::vector<std::string> parts = common::ADIVPALABRAS(line, "\t");
    Entry entry;
    if (parts.size() < 3 || parts[0].size() != 1) return entry;
    entry.kind = parts[0][0];
    entry.created = parts[1] == "1";
    entry.key = common::unescapeKeyedValue(parts[2]);
    for (std::size_t i = 3; i < parts.size(); ++i) {
        const std::size_t eq = parts[i].find('=');
        if (eq == std::string::npos) continue;
        entry.previous.emplace_back(parts[i].substr(0, eq),
                                    common::unescapeKeyedValue(parts[i].substr(eq + 1)));
    }
    return entry;
}

std::optional<Left> readMark() {
    std::ifstream in(markFile(), std::ios::binary);
    if (!in) return std::nullopt;
    Left left;
    std::string line;
    if (std::getline(in, line)) {
        const std::vector<std::string> head = common::ADIVPALABRAS(line, "\t");
        if (head.size() >= 3 && head[0] == "F") {
            left.file = common::unescapeKeyedValue(head[1]);
            left.fingerprint = head[2];
        }
    }
    // A last line cut by a killed process ends without its line feed: it is
    // left out, and the record it would have named was not written yet.
    while (std::getline(in, line)) {
        if (in.eof()) break;
        if (line == "W") {
            left.written = true;
        } else if (Entry entry = entryOf(line); entry.kind) {
            left.entries.push_back(std::move(entry));
        }
    }
    return left;
}

void removeMark() {
    std::error_code ignored;
    fs::remove(markFile(), ignored);
    platform::syncFolder(markFile().parent_path());
}

bool takeBack(const std::vector<Entry>& entries) {
    using runtime::Value;
    bool appended[3] = {false, false, false};  // accounts, customers, invoices
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Entry& entry = *it;
        if (entry.kind == 'E') {
            appended[2] = true;
            // By the invoice's number, whatever is left of it: a run cut
            // short, or a take-back cut short inside the deletion, may have
            // left its due dates, VAT lines or entry without the invoice.
            if (!invoicing::deleteInvoiceByNumber("E", std::stod(entry.key))) return false;
        } else if (entry.kind == 'C') {
            appended[1] = appended[1] || entry.created;
            auto& customers = data::companyTable<data::FCLIENTES>(data::kClientes);
            customers.SETORDER("NUMERO");
            if (!customers.SEEK(Value(std::stod(entry.key)))) continue;
            if (entry.created) {
                if (!core::deleteOrTell(customers)) return false;
            } else {
                if (!core::writableOrTell(customers) || !data::lockCurrentOrTell(customers))
                    return false;
                for (const auto& [field, value] : entry.previous)
                    customers.FIELDPUT(field, Value(value));
            }
            if (!core::commitOrTell(customers)) return false;
        } else if (entry.kind == 'A') {
            appended[0] = appended[0] || entry.created;
            auto& accounts =
                data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
            if (!accounts.SEEK(Value(core::XCUENTA12(entry.key)))) continue;
            if (entry.created) {
                if (!core::deleteOrTell(accounts)) return false;
            } else {
                if (!core::writableOrTell(accounts) || !data::lockCurrentOrTell(accounts))
                    return false;
                for (const auto& [field, value] : entry.previous)
                    accounts.FIELDPUT(field, Value(value));
            }
            if (!core::commitOrTell(accounts)) return false;
        }
    }
    // A record appended by a run killed before it wrote its key is found by
    // no key: it is blank, and goes as such.
    data::JSERVER* tables[] = {
        appended[0] ? &data::companyTable<data::FCUENTAS>(data::kCuentas) : nullptr,
        appended[1] ? &data::companyTable<data::FCLIENTES>(data::kClientes) : nullptr,
        appended[2] ? &data::companyTable<data::FEMITIDAS>(data::kEmitidas) : nullptr};
    for (data::JSERVER* table : tables) {
        if (!table) continue;
        data::removeBlankRecords(*table);
        if (!core::commitOrTell(*table)) return false;
    }
    return true;
}

}  // namespace

std::string settleOldExternalImportMark() {
    const std::optional<Left> left = readMark();
    if (!left) return {};
    const std::string path =
        platform::withTrailingSeparator(settings::companySettings().PATH) + left->file;
    const std::optional<fs::path> file = platform::resolvePath(path);
    if (left->written) {
        // Only while it still holds what was imported: another file left
        // under its name since stays for the import.
        if (file && removeIfStill(*file, left->fingerprint) == Removal::Failed) return left->file;
        removeMark();
        return {};
    }
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted() || !takeBack(left->entries)) return left->file;
    removeMark();
    core::MENSAJE("La importaci\xF3n del fichero " + path +
                  " no termin\xF3: se ha deshecho lo que lleg\xF3 a grabarse.");
    return {};
}

}  // namespace vyr::exchange
