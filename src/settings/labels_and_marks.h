#pragma once

#include <cstdint>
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

// The labels and marks of the program-wide settings as the labels page edits
// them. Each setter changes the settings object in memory at once; the table
// gets the change with the next write of the settings.

// The 25 extra-field captions under `prefix` ("EXTRA_CLI_"), keys "0" to
// "24". Setting them writes every one of the 25 keys, each label without
// trailing blanks (a missing row writes an empty label).
std::vector<LabelRow> captionRows(const RPARGEN& settings, const std::string& prefix);
void setCaptionRows(RPARGEN& settings, const std::string& prefix,
                    const std::vector<LabelRow>& rows);

// The 99 format labels under `prefix` ("_G"), keys 01 to 99 in that order;
// setting them writes all 99 keys.
std::vector<std::string> formatValues(const RPARGEN& settings, const std::string& prefix);
void setFormatValues(RPARGEN& settings, const std::string& prefix,
                     const std::vector<std::string>& values);

// The 24 marks A to X of the table with that three-letter key: the first
// definition of each letter, or an empty row. Setting them drops every
// definition of the table and appends, in letter order, those rows that
// have a name; the other tables' marks keep their places.
std::vector<LabelRow> markRows(const RPARGEN& settings, const std::string& tableKey);
void setMarkRows(RPARGEN& settings, const std::string& tableKey, const std::vector<LabelRow>& rows);

}  // namespace vyr::settings
