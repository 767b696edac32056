#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "settings/rpargen.h"

namespace vyr::settings {

// One row of the label editor: its key (a number or a mark letter), the
// label and, for marks, the colour number (0: none).
struct LabelRow {
    std::string key;
    std::string label;
    std::uint32_t colour = 0;
    friend bool operator==(const LabelRow&, const LabelRow&) = default;
};

// The registry number of the table whose marks a button of the labels page
// edits ("MEMITIDAS" -> 4), 0 for any other name.
int markTable(std::string_view button);

// The changes made on the labels-and-marks page, kept apart from the
// settings until the dialog saves (cancelling then drops them). It starts
// from the settings as they are.
class LabelsAndMarks {
public:
    explicit LabelsAndMarks(const RPARGEN& settings);

    // The 25 extra-field captions under `prefix` ("EXTRA_CLI_"), keys "0" to
    // "24"; then the edited rows back (every key written, labels without
    // trailing blanks).
    std::vector<LabelRow> captionRows(const std::string& prefix) const;
    void setCaptionRows(const std::string& prefix, const std::vector<LabelRow>& rows);

    // The 24 marks A to X of the table with that three-letter key: the first
    // definition of each letter, or an empty row. Setting them drops every
    // definition of the table and appends, in letter order, those rows that
    // have a name; the other tables' marks keep their places.
    // The 99 stored format labels under `prefix` ("_G"), keys 01 to 99 in
    // that order; then the edited values back (only those that changed are
    // kept as changes).
    std::vector<std::string> formatValues(const std::string& prefix) const;
    void setFormatValues(const std::string& prefix, const std::vector<std::string>& values);

    std::vector<LabelRow> markRows(const std::string& tableKey) const;
    void setMarkRows(const std::string& tableKey, const std::vector<LabelRow>& rows);

    // Puts the changes into the settings (at the dialog's save).
    void apply(RPARGEN& settings) const;
    bool changed() const { return marksChanged_ || !captions_.empty(); }

private:
    const RPARGEN& settings_;
    std::vector<Marca> marks_;
    bool marksChanged_ = false;
    std::map<std::string, std::string> captions_;  // key -> new value
};

}  // namespace vyr::settings
