#include "common/import_mark.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "dbf/dbserver.h"
#include "runtime/error.h"

namespace vyr::common {

namespace fs = std::filesystem;

namespace {

// Fixed width, so every update overwrites the whole previous text.
constexpr std::size_t kMarkSize = 32;

std::string markText(const ImportMark::Range& range) {
    char text[kMarkSize + 1];
    std::snprintf(text, sizeof text, "%15.0f %15.0f", range.first, range.last);
    return std::string(text, kMarkSize - 1) + "\n";
}

}  // namespace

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

}  // namespace vyr::common
