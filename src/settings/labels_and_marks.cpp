#include "settings/labels_and_marks.h"

#include <algorithm>

#include "runtime/text.h"

namespace vyr::settings {

namespace {

constexpr int kExtraCaptions = 25;
constexpr int kFormatLabels = 99;

// "_G" and 7 give "_G07".
std::string formatKey(const std::string& prefix, int n) {
    return prefix + (n < 10 ? "0" : "") + std::to_string(n);
}
constexpr char kLastMark = 'X';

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

int markTable(std::string_view button) {
    for (const MarkButton& b : kMarkButtons) {
        if (button == b.button) return b.table;
    }
    return 0;
}

LabelsAndMarks::LabelsAndMarks(const RPARGEN& settings)
    : settings_(settings), marks_(settings.MARCAS) {}

std::vector<LabelRow> LabelsAndMarks::captionRows(const std::string& prefix) const {
    std::vector<LabelRow> rows;
    for (int n = 0; n < kExtraCaptions; ++n) {
        const std::string key = prefix + std::to_string(n);
        auto it = captions_.find(key);
        rows.push_back(
            {std::to_string(n), it != captions_.end() ? it->second : settings_.VALORCOMANDO(key)});
    }
    return rows;
}

void LabelsAndMarks::setCaptionRows(const std::string& prefix, const std::vector<LabelRow>& rows) {
    for (int n = 0; n < kExtraCaptions; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        captions_[prefix + std::to_string(n)] =
            i < rows.size() ? std::string(runtime::rtrim(rows[i].label)) : std::string();
    }
}

std::vector<std::string> LabelsAndMarks::formatValues(const std::string& prefix) const {
    std::vector<std::string> values;
    for (int n = 1; n <= kFormatLabels; ++n) {
        const std::string key = formatKey(prefix, n);
        auto it = captions_.find(key);
        values.push_back(it != captions_.end() ? it->second : settings_.VALORCOMANDO(key));
    }
    return values;
}

void LabelsAndMarks::setFormatValues(const std::string& prefix,
                                     const std::vector<std::string>& values) {
    const std::vector<std::string> current = formatValues(prefix);
    for (int n = 1; n <= kFormatLabels; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const std::string value = i < values.size() ? values[i] : std::string();
        if (value != current[i]) captions_[formatKey(prefix, n)] = value;
    }
}

std::vector<LabelRow> LabelsAndMarks::markRows(const std::string& tableKey) const {
    std::vector<LabelRow> rows;
    for (char letter = 'A'; letter <= kLastMark; ++letter) {
        LabelRow row{std::string(1, letter), {}, 0};
        auto it = std::find_if(marks_.begin(), marks_.end(), [&](const Marca& m) {
            return m.tabla == tableKey && m.letra == row.key;
        });
        if (it != marks_.end()) {
            row.label = it->nombre;
            row.colour = it->color;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void LabelsAndMarks::setMarkRows(const std::string& tableKey, const std::vector<LabelRow>& rows) {
    std::erase_if(marks_, [&](const Marca& m) { return m.tabla == tableKey; });
    for (char letter = 'A'; letter <= kLastMark; ++letter) {
        const std::size_t i = static_cast<std::size_t>(letter - 'A');
        if (i >= rows.size() || rows[i].label.empty()) continue;
        marks_.push_back({tableKey, std::string(1, letter), rows[i].label, rows[i].colour});
    }
    marksChanged_ = true;
}

void LabelsAndMarks::apply(RPARGEN& settings) const {
    if (marksChanged_) settings.MARCAS = marks_;
    for (const auto& [key, value] : captions_) {
        if (settings.VALORCOMANDO(key) != value) settings.ESCRIBIRCOMANDO(key, value);
    }
}

}  // namespace vyr::settings
