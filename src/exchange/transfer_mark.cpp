#include "exchange/transfer_mark.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/table_writes.h"
#include "data/company_context.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "invoicing/attachments.h"
#include "parties/party_figures.h"
#include "parties/party_side.h"
#include "runtime/error.h"
#include "treasury/bank_balances.h"
#include "treasury/due_date_functions.h"

namespace vyr::exchange {

namespace fs = std::filesystem;
using runtime::Value;

namespace {

// Values travel in the mark as a type letter and the bytes in hexadecimal,
// so texts with blanks or line ends read back whole.
std::string encode(const Value& value) {
    std::string bytes;
    char type = 'C';
    if (value.isNumber()) {
        type = 'N';
        std::ostringstream out;
        out.precision(17);
        out << value.asNumber();
        bytes = out.str();
    } else if (value.isLogical()) {
        type = 'L';
        bytes = value.asLogical() ? "T" : "F";
    } else if (value.isDate()) {
        type = 'D';
        bytes = std::to_string(value.asDate().julian());
    } else if (value.isString()) {
        bytes = value.asString();
    }
    static const char digits[] = "0123456789abcdef";
    std::string text(1, type);
    text += ':';
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

Value decode(const std::string& text) {
    if (text.size() < 2) return Value();
    std::string bytes;
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    switch (text[0]) {
        case 'N':
            return Value(std::stod(bytes.empty() ? "0" : bytes));
        case 'L':
            return Value(bytes == "T");
        case 'D':
            return Value(runtime::Date::fromJulian(std::stol(bytes.empty() ? "0" : bytes)));
        default:
            return Value(bytes);
    }
}

}  // namespace

TransferMark::TransferMark()
    : TransferMark(fs::path(data::companyContext().PATH()) / "Trasvase.marca") {}

TransferMark::TransferMark(fs::path file) : file_(std::move(file)) {}

TransferMark::~TransferMark() {
    if (fd_ >= 0) ::close(fd_);
}

bool TransferMark::left() const {
    std::error_code error;
    return fs::exists(file_, error);
}

void TransferMark::append(const std::string& line, bool sync) {
    if (::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw runtime::Error::fromErrno(runtime::GenCode::Write, "BASE", "TRASVASE", file_.string(),
                                        errno);
    if (sync) ::fsync(fd_);
}

void TransferMark::begin(const std::vector<std::pair<int, std::uint32_t>>& counts, double bank) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw runtime::Error::fromErrno(runtime::GenCode::Create, "BASE", "TRASVASE",
                                        file_.string(), errno);
    std::string text;
    for (const auto& [table, count] : counts)
        text += "T " + std::to_string(table) + " " + std::to_string(count) + "\n";
    if (bank != 0) text += "B " + std::to_string(static_cast<long>(bank)) + "\n";
    // The counts must be on disk before the first record is.
    append(text, true);
}

void TransferMark::rewriting(int table, std::uint32_t record, int field, const Value& before) {
    append("R " + std::to_string(table) + " " + std::to_string(record) + " " +
               std::to_string(field) + " " + encode(before) + "\n",
           true);
}

void TransferMark::recomputing(int table) { append("P " + std::to_string(table) + "\n", true); }

void TransferMark::copying(const std::string& attachment) {
    append("F " + encode(Value(attachment)) + "\n", true);
}

void TransferMark::finish() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    std::error_code error;
    fs::remove(file_, error);
}

TransferMark::Contents TransferMark::read() const {
    Contents contents;
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "T") {
            int table = 0;
            std::uint32_t count = 0;
            if (words >> table >> count) contents.counts.emplace_back(table, count);
        } else if (kind == "B") {
            words >> contents.bank;
        } else if (kind == "P") {
            int table = 0;
            if (words >> table) contents.recomputed.push_back(table);
        } else if (kind == "F") {
            std::string name;
            if (words >> name) contents.attachments.push_back(decode(name).asString());
        } else if (kind == "R") {
            Contents::Rewrite rewrite;
            std::string value;
            if (words >> rewrite.table >> rewrite.record >> rewrite.field >> value) {
                rewrite.before = decode(value);
                contents.rewrites.push_back(std::move(rewrite));
            }
        }
        // A line cut short by the stop that left the mark is one the run had
        // not acted on yet: it is skipped.
    }
    return contents;
}

void recomputePartyFigures(int table) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) return;
    data::JSERVER* parties = registry->N(table);
    if (!parties) return;
    parties::PartyFigures figures(table == data::kClientes ? parties::customerSide()
                                                           : parties::supplierSide());
    figures.DETBRUTONETO(*parties);
}

bool takeBackStoppedTransfer(TransferMark& mark) {
    if (!mark.left()) return false;
    const TransferMark::Contents contents = mark.read();
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (registry) {
        for (const auto& [number, count] : contents.counts) {
            data::JSERVER* table = registry->N(number);
            if (!table) continue;
            for (std::uint32_t r = table->RECCOUNT(); r > count; --r) {
                table->GOTO(r);
                if (table->DELETED()) continue;
                table->REGISTROACERO(1);
                table->DELETE();
            }
            if (!core::commitOrTell(*table)) return false;
        }
        // Later rewrites of one field come after earlier ones: the first
        // value recorded is the one from before the run.
        for (auto it = contents.rewrites.rbegin(); it != contents.rewrites.rend(); ++it) {
            data::JSERVER* table = registry->N(it->table);
            if (!table || !table->GOTO(it->record)) continue;
            table->FIELDPUT(it->field, it->before);
            if (!core::commitOrTell(*table)) return false;
        }
        for (int table : contents.recomputed) recomputePartyFigures(table);
        treasury::VTOS_RECALCULA(false);
        if (contents.bank != 0)
            treasury::RECALCULASALDOBANCO(treasury::BalanceStart::FromFirst, contents.bank);
    }
    // The copies are files of no record once the records are gone.
    for (const std::string& attachment : contents.attachments)
        invoicing::deleteAttachmentFile(attachment);
    mark.finish();
    return true;
}

}  // namespace vyr::exchange
