#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/clll_base.h"
#include "runtime/value.h"
#include "ui/grid_definition.h"

namespace vyr::ui {

// One extended search over a list column: the 1-based column, the text, the
// direction (upward), the value type ("T" text, "F" date, "N" number, "D"
// number with decimals), the condition ("=", ">", "<", "#" or "C" contained)
// and case sensitivity. The defaults are the dialog's starting settings.
struct ColumnSearch {
    int column = 1;
    std::string text;
    bool upward = true;
    std::string type = "T";
    std::string condition = "C";
    bool caseSensitive = false;
    bool operator==(const ColumnSearch&) const = default;

    // The result array the list window reads: {column, text, upward, type,
    // condition, case sensitive}.
    runtime::Value toArray() const;
};

// The captions the search dialog offers for a list's columns: element 10
// (the caption the column showed when the window opened) of a definition
// that has it, else element 4, without any "*".
std::vector<std::string> searchColumnCaptions(const GridDefinitions& columns);

// The search history of one list window: the keyed-block file "Bus_" +
// window code + ".dat" in the company folder, at most fifteen blocks named
// "1", "2", ... (the most recent first) with the keys QUEBUSCAR, COLUMNA,
// TIPO, DIRECCION ("A" up, "B" down), DISTINGUIR ("S"/"N") and CONDICION.
// Texts go through the keyed-block file's escapes, so a search text reads
// back exactly as typed ("#", "%" and trailing blanks included).
class SearchHistory {
public:
    static constexpr int kMaxEntries = 15;

    // `folder` empty: the open company's folder.
    SearchHistory(std::string windowCode, std::string folder = {});

    const std::string& fileName() const { return file_; }
    // Reads the file (a missing file gives an empty history).
    void LEEHISTORICO();
    // The search texts of the entries, in order (an entry saved without a
    // text shows an empty one).
    std::vector<std::string> texts() const;
    int size() const { return static_cast<int>(blocks_.LIBLOQUES.size()); }
    // The settings of entry n (1-based) over `current`: the saved ones when
    // the entry exists with a column other than 0; otherwise column 1,
    // upward, text type and "contained", with the text and the case flag of
    // `current` kept.
    ColumnSearch PONHISTORICO(int n, const ColumnSearch& current) const;
    // Puts `search` first, removes an older entry for the same text and
    // column (compared exactly), keeps at most fifteen and writes the file.
    // False when the file could not be written.
    bool GRABAHISTORICO(const ColumnSearch& search);
    // Forgets every entry and deletes the file.
    void LIMPIAR();

private:
    std::string file_;
    common::CLLL_BASE blocks_;
};

}  // namespace vyr::ui
