#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printing/document_formats.h"
#include "ui/grid_definition.h"

namespace vyr::accounting {

// The additional information of the records of one kind, kept by the
// invoicing subsystem, which installs these; until it does the records have
// none (no labels, empty values, nothing written).
struct RecordInformation {
    // The defined labels as list columns: {"IA" + letter, label}.
    std::function<std::vector<std::pair<std::string, std::string>>()> labels;
    // The value of column `key` ("IA" + letter) of record `number`.
    std::function<std::string(double number, std::string_view key)> read;
    // Writes it (an empty value deletes it); the caller holds the company
    // write lock. False, the user told, when it could not be written.
    std::function<bool(double number, std::string_view key, std::string_view value)> write;
};

// That of the extra movements (kind "X").
RecordInformation& extraInformation();

// Appends to a list's grid columns one column per defined label of
// `information`: its key, computed, 20 wide, the label as header,
// left-aligned, edited in place as text of up to 64 characters.
void PONETIQUETASDLV(ui::GridDefinitions& columns, const RecordInformation& information);

// Appends to a document format's variables one per defined label of
// `information`: the label as description, "IA_" and its letter as name.
void FMLISTAVARIABLESIA(std::vector<printing::FormatVariable>& list,
                        const RecordInformation& information);

}  // namespace vyr::accounting
