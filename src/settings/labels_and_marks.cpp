/*
 * Translates between the settings' flat storage and the fixed-length lists that the label editors
 * work on. Captions and format labels are commands read and written under numbered keys, while
 * marks live in the shared MARCAS list and are picked out by table key. Readers return full lists
 * with gaps as empty rows, and setters take rows by position, so the order must survive the
 * editing.
 */
#include "settings/labels_and_marks.h"

#include <algorithm>

#include "runtime/text.h"

namespace vyr::settings {

namespace {

constexpr int kExtraCaptions = 25;
constexpr int kFormatLabels = 99;
constexpr char kLastMark = 'X';

// "_G" and 7 give "_G07".
std::string formatKey(const std::string& prefix, int n) {
    return prefix + (n < 10 ? "0" : "") + std::to_string(n);
}

struct MarkButton {
    const char* button;
    int table;
};
const MarkButton kMarkButtons[] = {
    {"MEMITIDAS", 4},     {"MRECIBIDAS", 14}, {"MEXTRAS", 7},     {"MCLIENTES", 2},
    {"MPROVEEDORES", 13}, {"MALBEMI", 30},    {"MALBREC", 31},    {"MPRESUPUESTOS", 33},
    {"MPEDPROV", 40},     {"MPEDCLI", 47},    {"MARTICULOS", 28}, {"MTESORERIA", 9},
    {"MCUENTAS", 3},
};

}  // namespace

// The comparison is exact, case included, and 0 means not found, so no button may be given table
// 0.
int markTable(std::string_view button) {
    for (const MarkButton& b : kMarkButtons) {
        if (button == b.button) return b.table;
    }
    return 0;
}

std::vector<LabelRow> captionRows(const RPARGEN& settings, const std::string& prefix) {
    std::vector<LabelRow> rows;
    for (int n = 0; n < kExtraCaptions; ++n)
        rows.push_back({std::to_string(n), settings.VALORCOMANDO(prefix + std::to_string(n))});
    return rows;
}

void setCaptionRows(RPARGEN& settings, const std::string& prefix,
                    const std::vector<LabelRow>& rows) {
    for (int n = 0; n < kExtraCaptions; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        // The position decides the key and the row's own key is not read: the row at index 3 goes
        // to prefix + "3" whatever its key says.
        settings.ESCRIBIRCOMANDO(prefix + std::to_string(n),
                                 i < rows.size() ? runtime::rtrim(rows[i].label) : "");
    }
}

std::vector<std::string> formatValues(const RPARGEN& settings, const std::string& prefix) {
    std::vector<std::string> values;
    for (int n = 1; n <= kFormatLabels; ++n)
        values.push_back(settings.VALORCOMANDO(formatKey(prefix, n)));
    return values;
}

void setFormatValues(RPARGEN& settings, const std::string& prefix,
                     const std::vector<std::string>& values) {
    for (int n = 1; n <= kFormatLabels; ++n) {
        // Keys start at 1 and the list at 0: values[6] is written under "_G07" for the prefix
        // "_G". A list shorter than 99 blanks the remaining keys.
        const std::size_t i = static_cast<std::size_t>(n - 1);
        settings.ESCRIBIRCOMANDO(formatKey(prefix, n), i < values.size() ? values[i] : "");
    }
}

std::vector<LabelRow> markRows(const RPARGEN& settings, const std::string& tableKey) {
    std::vector<LabelRow> rows;
    for (char letter = 'A'; letter <= kLastMark; ++letter) {
        // Each letter starts as an unnamed row with colour 0, so the result has 24 rows even for a
        // table without marks.
        LabelRow row{std::string(1, letter), {}, 0};
        auto it = std::find_if(settings.MARCAS.begin(), settings.MARCAS.end(), [&](const Marca& m) {
            return m.tabla == tableKey && m.letra == row.key;
        });
        if (it != settings.MARCAS.end()) {
            row.label = it->nombre;
            row.colour = it->color;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void setMarkRows(RPARGEN& settings, const std::string& tableKey,
                 const std::vector<LabelRow>& rows) {
    std::vector<Marca>& marks = settings.MARCAS;
    // The old definitions go first, otherwise markRows, which takes the first match, would keep
    // finding them before the appended ones.
    std::erase_if(marks, [&](const Marca& m) { return m.tabla == tableKey; });
    for (char letter = 'A'; letter <= kLastMark; ++letter) {
        const std::size_t i = static_cast<std::size_t>(letter - 'A');
        // The letter comes from the index, so an empty row leaves a gap without shifting the rest:
        // names at 0 and 2 become A and C. A colour without a name is not kept.
        if (i >= rows.size() || rows[i].label.empty()) continue;
        marks.push_back({tableKey, std::string(1, letter), rows[i].label, rows[i].colour});
    }
}

}  // namespace vyr::settings
