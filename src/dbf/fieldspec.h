#pragma once

#include <string>

#include "runtime/symbol.h"

namespace vyr::dbf {

// A label naming a field for the user: its name symbol, caption, description
// and help context.
struct HYPERLABEL {
    runtime::Symbol name;
    std::string caption;
    std::string description;
    std::string helpContext;

    explicit HYPERLABEL(runtime::Symbol n, std::string cap = {}, std::string desc = {},
                        std::string help = {})
        : name(n),
          caption(std::move(cap)),
          description(std::move(desc)),
          helpContext(std::move(help)) {}
};

// What an edit control needs to know of the data it edits: type letter (C,
// N, D, L, M), width, decimals and the picture template the masked edit
// applies while the user types ("!" upper-cases, "X" any character, "9" a
// digit, "." the decimal point, "@D" a date, "@Z" blank when zero). Field
// format classes derive from it and fix these values in their constructor.
class FIELDSPEC {
public:
    FIELDSPEC(HYPERLABEL label, char type, int len, int dec)
        : label_(std::move(label)), type_(type), len_(len), dec_(dec) {}
    virtual ~FIELDSPEC() = default;

    const HYPERLABEL& HYPERLABEL_() const { return label_; }
    runtime::Symbol NAME() const { return label_.name; }
    char VALTYPE() const { return type_; }
    int LENGTH() const { return len_; }
    int DECIMALS() const { return dec_; }

    const std::string& PICTURE() const { return picture_; }
    void PICTURE(std::string picture) { picture_ = std::move(picture); }

private:
    HYPERLABEL label_;
    char type_;
    int len_;
    int dec_;
    std::string picture_;
};

}  // namespace vyr::dbf
