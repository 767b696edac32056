#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"

namespace vyr::data {

// The rows of a settings table: one row per 64-character piece of a key's
// value, MAS set on every piece but the last (no order declared).
template <class Derived>
class SettingsRows : public TableClass<Derived> {
public:
    std::string ETIQUETA() { return this->textField(1); }
    void ETIQUETA(std::string_view value) { this->assignText(1, value); }
    std::string TEXTO() { return this->textField(2); }
    void TEXTO(std::string_view value) { this->assignText(2, value); }
    bool MAS() { return this->logicalField(3); }
    void MAS(bool value) { this->assignLogical(3, value); }
};

// Company settings. File "Param" in the company folder.
class FPARAMETROS : public SettingsRows<FPARAMETROS> {
public:
    FPARAMETROS();
    static const TableLayout& layout();
};

// Program-wide settings, in the shared folder, with the layout of the company settings. File
// "Pargen" in the shared folder CARPETACOMUN.
class FPARGEN : public SettingsRows<FPARGEN> {
public:
    FPARGEN();
    static const TableLayout& layout();
};

}  // namespace vyr::data
