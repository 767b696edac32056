/*
 * Moves label lists between their stored form and the in-memory table that an editor works on.
 * LabelListTable keeps the rows it was given, copies them into the table and later lays the edited
 * columns over that copy. The two format-label functions stand apart from the class: one splits
 * stored strings into rows, the other joins rows back into strings, and both produce exactly 99
 * items whatever the input size.
 */
#include "accounting/label_lists.h"

#include <memory>

#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

const runtime::Symbol kClave("CLAVE");
const runtime::Symbol kEtiqueta("ETIQUETA");
const runtime::Symbol kConcepto("CONCEPTO");
const runtime::Symbol kColor("COLOR");

constexpr int kFormatLabels = 99;
// The separator of a stored format label, "·" in Windows-1252.
constexpr char kSeparator = '\xB7';

// Describes one column as name, type, length and decimals; the decimals are fixed at 0.
runtime::Value fieldRow(const char* name, const char* type, int length) {
    return runtime::Value::array(
        {runtime::Value(name), runtime::Value(type), runtime::Value(length), runtime::Value(0)});
}

std::string textOf(const runtime::Value& v) {
    return v.isString() ? std::string(runtime::rtrim(v.asString())) : std::string();
}

}  // namespace

// Concepts are switched off when colours are on, so the rest of the class can test either flag
// alone.
LabelListTable::LabelListTable(const std::vector<LabelListRow>& rows, bool colours, bool concepts)
    : given_(rows), colours_(colours), concepts_(concepts && !colours) {
    table_.PONSTRU(std::make_shared<runtime::Array>(
        runtime::Array{fieldRow("CLAVE", "C", 1), fieldRow("ETIQUETA", "C", 64),
                       fieldRow("CONCEPTO", "C", 64), fieldRow("COLOR", "N", 10)}));
    table_.PONDATOS(std::make_shared<runtime::Array>());
    for (const LabelListRow& row : rows) {
        table_.APPEND();
        table_.SYMFIELDPUT(kClave, runtime::Value(row.key));
        table_.SYMFIELDPUT(kEtiqueta, runtime::Value(row.label));
        // A column whose flag is off is loaded blank or 0, not with the caller's value; rows()
        // therefore must not read it back.
        table_.SYMFIELDPUT(kConcepto, runtime::Value(concepts_ ? row.text : std::string()));
        table_.SYMFIELDPUT(kColor, runtime::Value(colours_ ? double(row.colour) : 0.0));
    }
    table_.GOTOP();
}

// Starts from the given rows so that keys and hidden values survive untouched. Edited rows are
// matched by position, not by key, so the table must keep its order; rows beyond the given count
// are ignored.
std::vector<LabelListRow> LabelListTable::rows() const {
    std::vector<LabelListRow> out = given_;
    const runtime::ArrayRef& data = table_.DATA();
    for (std::size_t i = 0; i < out.size() && data && i < data->size(); ++i) {
        const runtime::Array& row = *(*data)[i].asArray();
        // The indexes follow the structure set in the constructor, counted from 0: label 1,
        // concept 2, colour 3.
        out[i].label = textOf(row[1]);
        if (colours_) out[i].colour = static_cast<std::uint32_t>(row[3].asNumber());
        if (concepts_) out[i].text = textOf(row[2]);
    }
    return out;
}

std::uint32_t LabelListTable::colour() {
    const runtime::Value v = table_.SYMFIELDGET(kColor);
    return v.isNumber() ? static_cast<std::uint32_t>(v.asNumber()) : 0u;
}

void LabelListTable::colour(std::uint32_t value) {
    table_.SYMFIELDPUT(kColor, runtime::Value(double(value)));
}

std::string LabelListTable::colourCell() { return colour() != 0 ? "X" : ""; }

std::vector<LabelListRow> formatLabelRows(const std::vector<std::string>& values) {
    std::vector<LabelListRow> rows;
    for (int n = 1; n <= kFormatLabels; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const std::string value = i < values.size() ? values[i] : std::string();
        LabelListRow row{std::to_string(n), {}, {}, 0};
        // Only the first separator splits, so a later one stays in the text: "A·B·C" gives label
        // "A" and text "B·C".
        const std::size_t dot = value.find(kSeparator);
        if (dot != std::string::npos) {
            row.label = value.substr(0, dot);
            row.text = value.substr(dot + 1);
        } else if (!value.empty()) {
            // The label made up here becomes part of the value when saved: "Box" in third place is
            // written back as "Etiqueta 3·Box".
            row.label = core::_1(core::TRADUCE_("Etiqueta %1"), std::to_string(n));
            row.text = value;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> formatLabelValues(const std::vector<LabelListRow>& rows) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kFormatLabels); ++i) {
        // Missing rows become empty strings, which keeps each label at its numbered place.
        if (i >= rows.size()) {
            values.emplace_back();
            continue;
        }
        const std::string label(runtime::rtrim(rows[i].label));
        values.push_back(label.empty()
                             ? std::string()
                             : label + kSeparator + std::string(runtime::rtrim(rows[i].text)));
    }
    return values;
}

}  // namespace vyr::accounting
