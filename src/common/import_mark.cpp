/*
 * Reads the two movement numbers of a leftover mark file, and deletes that file once the open
 * tables are committed. The caller asks left() first and calls finish() when the movements are
 * taken back.
 */
#include "common/import_mark.h"

#include <fstream>
#include <system_error>

#include "dbf/dbserver.h"

namespace vyr::common {

namespace fs = std::filesystem;

ImportMark::ImportMark(fs::path file) : file_(std::move(file)) {}

std::optional<ImportMark::Range> ImportMark::left() const {
    std::ifstream in(file_);
    if (!in) return std::nullopt;
    Range range;
    if (!(in >> range.first >> range.last) || range.first < 1 || range.last < range.first)
        return Range{};  // a mark cut short before its first movement began
    return range;
}

void ImportMark::finish() {
    dbf::DBSERVER::COMMITALL();
    // With the error code remove() does not throw; a mark that could not be deleted is found again
    // by left().
    std::error_code error;
    fs::remove(file_, error);
}

}  // namespace vyr::common
