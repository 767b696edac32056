#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"

namespace vyr::data {

// Numbered, named records: layouts that open with NUMERO and NOMBRE.
template <class Derived>
class NumberedName : public TableClass<Derived> {
protected:
    using TableClass<Derived>::TableClass;

public:
    double NUMERO() { return this->numberField(1); }
    void NUMERO(double value) { this->assignNumber(1, value); }
    std::string NOMBRE() { return this->textField(2); }
    void NOMBRE(std::string_view value) { this->assignText(2, value); }
};

}  // namespace vyr::data
