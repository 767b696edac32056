#include "exchange/external_import_mark.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/clll_base.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/table_writes.h"
#include "data/blank_records.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/record_lock.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/invoice_deletion.h"
#include "platform/durable_file.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarkName = "importarext.mrk";

// An entry as one line: kind, "1" created or "0", the key, then
// name=value pairs, tab-separated; values escaped so that no tab or line
// end of a memo breaks the line.
std::string lineOf(const ExternalImportMark::Entry& entry) {
    std::string line{entry.kind};
    line += entry.created ? "\t1\t" : "\t0\t";
    line += common::escapeKeyedValue(entry.key);
    for (const auto& [name, value] : entry.previous)
        line += "\t" + name + "=" + common::escapeKeyedValue(value);
    return line + "\n";
}

ExternalImportMark::Entry entryOf(const std::string& line) {
    const std::vector<std::string> parts = common::ADIVPALABRAS(line, "\t");
    ExternalImportMark::Entry entry;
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

}  // namespace

ExternalImportMark::ExternalImportMark()
    : ExternalImportMark(
          platform::localPath(settings::companySettings().PATH).value_or(fs::path()) / kMarkName) {}

ExternalImportMark::ExternalImportMark(fs::path file) : file_(std::move(file)) {}

ExternalImportMark::~ExternalImportMark() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<ExternalImportMark::Left> ExternalImportMark::left() const {
    std::ifstream in(file_, std::ios::binary);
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
        } else if (ExternalImportMark::Entry entry = entryOf(line); entry.kind) {
            left.entries.push_back(std::move(entry));
        }
    }
    return left;
}

void ExternalImportMark::begin(const std::string& name, const std::string& fingerprint) {
    platform::replaceFileDurably(
        file_, "F\t" + common::escapeKeyedValue(name) + "\t" + fingerprint + "\n", false);
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd_ < 0)
        throw runtime::Error::fromErrno(runtime::GenCode::Write, "EXCHANGE", "ExternalImportMark",
                                        file_.string(), errno);
}

void ExternalImportMark::append(const std::string& line, bool sync) {
    if (fd_ < 0 || ::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
        (sync && ::fsync(fd_) != 0))
        throw runtime::Error::fromErrno(runtime::GenCode::Write, "EXCHANGE", "ExternalImportMark",
                                        file_.string(), errno);
}

void ExternalImportMark::add(const Entry& entry) { append(lineOf(entry), false); }

void ExternalImportMark::written() { append("W\n", true); }

void ExternalImportMark::remove() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    std::error_code ignored;
    fs::remove(file_, ignored);
    platform::syncFolder(file_.parent_path());
}

std::string externalImportFingerprint(const std::string& content) {
    // FNV-1a over the bytes, with the size: enough to tell the file a mark
    // names from another one left under its name.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : content) hash = (hash ^ c) * 1099511628211ull;
    char text[48];
    std::snprintf(text, sizeof text, "%zu-%016llx", content.size(),
                  static_cast<unsigned long long>(hash));
    return text;
}

bool takeBackExternalImport(const std::vector<ExternalImportMark::Entry>& entries) {
    using runtime::Value;
    bool appended[3] = {false, false, false};  // accounts, customers, invoices
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const ExternalImportMark::Entry& entry = *it;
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

}  // namespace vyr::exchange
