#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace vyr::commerce {

// CLCONFIGALBARANES: where the editing cursor of a document's lines grid
// goes after a cell was edited. Each rule names the edited column, whether
// it needs the value filled or empty, the text the value must begin with,
// a field that must hold a value and one that must be empty, and the
// column to jump to on the same line or on the next one. The rules are the
// records of "ConfAlb.dbf" in the company folder (only read), else four
// built-in ones.
class CLCONFIGALBARANES {
public:
    struct Rule {
        std::string from;
        bool filled = true;
        std::string startsWith;  // trimmed; empty: any value
        std::string withValueIn;
        std::string emptyIn;
        std::string to;
        bool below = false;
    };
    struct Jump {
        std::string field;
        bool below = false;
    };

    // `issued`: the customer side (its IRPF line jumps to the next line's
    // type; the supplier side's to its percentage).
    explicit CLCONFIGALBARANES(bool issued);
    const std::vector<Rule>& rules() const { return rules_; }

    // SALTO: the jump of the first rule of column `field` whose conditions
    // `value` (a field's value on the current line) meets and whose target
    // column the grid shows (`shown`; every column when not given); nothing
    // when no rule fits. The text a value must begin with counts only for a
    // rule that needs it filled.
    std::optional<Jump> SALTO(const std::string& field,
                              const std::function<runtime::Value(const std::string&)>& value,
                              const std::function<bool(const std::string&)>& shown = {}) const;

private:
    std::vector<Rule> rules_;
};

}  // namespace vyr::commerce
