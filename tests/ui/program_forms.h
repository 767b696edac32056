#pragma once

#include "common/number_signs.h"
#include "runtime/expression.h"

namespace vyr::test {

// The program's forms while it lives: dates with the century (or without,
// as the display setting may ask), and the Spanish decimal sign. Restores
// both after.
class ProgramForms {
public:
    explicit ProgramForms(bool century = true)
        : saved_(runtime::Expression::settings()), sign_(common::SEPARADORDECIMAL()) {
        auto s = saved_;
        s.century = century;
        runtime::Expression::setSettings(s);
        common::setDecimalSign(',');
    }
    ~ProgramForms() {
        runtime::Expression::setSettings(saved_);
        common::setDecimalSign(sign_);
    }
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

private:
    runtime::ExpressionSettings saved_;
    char sign_;
};

}  // namespace vyr::test
