#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printing/filter_conditions.h"

namespace vyr::printing {

// A field offered in the condition editor: its name in the table and the
// caption the user sees.
struct FilterField {
    std::string name;
    std::string caption;
    char type = 'C';
    // Values the user picks from a list of the window's own for the
    // comparison "Es uno de", joined by ";"; nothing when cancelled. Empty
    // for a field without such a list.
    std::function<std::optional<std::string>()> choose = {};
};

// What the condition editor is given: the fields, the filter to start from,
// and the value of a field on the window's current line (to offer as the
// condition's value when the user picks the field).
struct FilterEditRequest {
    std::string title;
    std::vector<FilterField> fields;
    FilterDefinition start;
    std::function<std::string(const std::string& field)> currentValue;
};

// The user's answer: the conditions, and whether to save them under their
// name besides applying them.
struct FilterEditResult {
    FilterDefinition filter;
    bool save = false;
};

// The condition editor as the record filter calls it. The windows layer
// installs the dialog; rules never include it.
class FilterEditor {
public:
    virtual ~FilterEditor() = default;
    // Nothing when the user cancels.
    virtual std::optional<FilterEditResult> editFilter(const FilterEditRequest& request) = 0;
};

// The installed editor, or nullptr when none is (the filter menu then offers
// only the saved filters). installFilterEditor answers the one it replaces;
// the editor is not owned and must outlive its use.
FilterEditor* filterEditor();
FilterEditor* installFilterEditor(FilterEditor* editor);

}  // namespace vyr::printing
