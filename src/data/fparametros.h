#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/jserver.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Company settings: one row per 64-character piece of a key's value, MAS set on every piece but the
// last (no order declared). File "Param" in the company folder.
class FPARAMETROS : public JSERVER {
public:
    FPARAMETROS();
    static const TableLayout& layout();
    std::vector<FieldDecl> LISTACAMPOS() const override;

    std::string ETIQUETA();
    void ETIQUETA(std::string_view value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
    bool MAS();
    void MAS(bool value);
};

// Program-wide settings, in the shared folder, with the layout of the company settings. File
// "Pargen" in the shared folder CARPETACOMUN.
class FPARGEN : public JSERVER {
public:
    FPARGEN();
    static const TableLayout& layout();
    std::vector<FieldDecl> LISTACAMPOS() const override;

    std::string ETIQUETA();
    void ETIQUETA(std::string_view value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
    bool MAS();
    void MAS(bool value);
};

}  // namespace vyr::data
