#include "exchange/import_mark.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "accounting/company_tables.h"
#include "accounting/entry_services.h"
#include "core/table_writes.h"
#include "data/blank_records.h"
#include "data/company_context.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "runtime/error.h"

namespace vyr::exchange {

namespace fs = std::filesystem;

namespace {

// Fixed width, so every update overwrites the whole previous text.
constexpr std::size_t kMarkSize = 32;

std::string markText(const ImportMark::Range& range) {
    char text[kMarkSize + 1];
    std::snprintf(text, sizeof text, "%15.0f %15.0f", range.first, range.last);
    return std::string(text, kMarkSize - 1) + "\n";
}

bool inRange(double number, const ImportMark::Range& range) {
    return number >= range.first && number <= range.last;
}

template <class Table, class Number>
void deleteWhere(Table& table, const ImportMark::Range& range, Number number) {
    for (std::uint32_t r = 1; r <= table.RECCOUNT(); ++r) {
        table.GOTO(r);
        if (!table.DELETED() && inRange(number(table), range)) table.DELETE();
    }
    if (!core::commitOrTell(table)) return;
}

}  // namespace

// In the folder the company's tables are opened from, beside the extra
// movements it guards; nothing is opened to find it.
ImportMark::ImportMark()
    : ImportMark(fs::path(data::companyContext().PATH()) / "ImportacionContaplus.marca") {}

ImportMark::ImportMark(fs::path file) : file_(std::move(file)) {}

ImportMark::~ImportMark() { close(); }

std::optional<ImportMark::Range> ImportMark::left() const {
    std::ifstream in(file_);
    if (!in) return std::nullopt;
    Range range;
    if (!(in >> range.first >> range.last) || range.first < 1 || range.last < range.first)
        return Range{};  // a mark cut short before its first movement began
    return range;
}

void ImportMark::write(const Range& range) {
    const std::string text = markText(range);
    if (::pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        throw runtime::Error::fromErrno(runtime::GenCode::Write, "BASE", "IMPORTARASIENTOS",
                                        file_.string(), errno);
}

void ImportMark::begin(double first) {
    close();
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw runtime::Error::fromErrno(runtime::GenCode::Create, "BASE", "IMPORTARASIENTOS",
                                        file_.string(), errno);
    range_ = {first, first - 1};
    write(range_);
    // The mark must be on disk before the first movement is.
    ::fsync(fd_);
}

void ImportMark::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void ImportMark::started(double number) {
    range_.last = number;
    write(range_);
}

void ImportMark::finish() {
    // What the run wrote or took back is on disk before the mark that
    // guards it goes.
    dbf::DBSERVER::COMMITALL();
    close();
    std::error_code error;
    fs::remove(file_, error);
}

int takeBackStoppedImport(ImportMark& mark) {
    const std::optional<ImportMark::Range> range = mark.left();
    if (!range) return 0;
    if (range->first >= 1) {
        for (double n = range->first; n <= range->last; ++n)
            accounting::BORRAASIENTO("X", n, " ", n == range->last);
        deleteWhere(accounting::companyTable<data::FEXAPUNTES>(data::kExapun), *range,
                    [](data::FEXAPUNTES& t) { return t.EXTRA(); });
        deleteWhere(accounting::companyTable<data::FEXTRAS>(data::kExtras), *range,
                    [](data::FEXTRAS& t) { return t.NUMERO(); });
        // A record appended but killed before its fields were written holds
        // no number to find it by: every blank record of the tables the run
        // appends to goes.
        for (int table :
             {data::kExtras, data::kExapun, data::kDiario, data::kDiarioTxt, data::kVencimientos})
            data::removeBlankRecords(accounting::companyTable<data::JSERVER>(table));
    }
    mark.finish();
    return range->first >= 1 ? static_cast<int>(range->last - range->first + 1) : 0;
}

}  // namespace vyr::exchange
