#pragma once

#include "common/number_signs.h"
#include "runtime/expression.h"

namespace vyr::test {

// The program's forms while it lives: dates with the century, as the start
// sets them, and the Spanish decimal sign. Restores the date settings after.
class ProgramForms {
public:
    ProgramForms() : saved_(runtime::Expression::settings()) {
        auto s = saved_;
        s.century = true;
        runtime::Expression::setSettings(s);
        common::setDecimalSign(',');
    }
    ~ProgramForms() { runtime::Expression::setSettings(saved_); }
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

private:
    runtime::ExpressionSettings saved_;
};

}  // namespace vyr::test
