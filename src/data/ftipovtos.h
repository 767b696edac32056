#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Due-date terms: a name, the customer and supplier default marks and the due-date rule. File
// "TipoVtos" in the company folder. Its texts are written only when they
// differ from the stored ones without leading and trailing blanks.
class FTIPOVTOS : public TableClass<FTIPOVTOS> {
public:
    FTIPOVTOS();
    static const TableLayout& layout();

    double NUMERO();
    void NUMERO(double value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
    std::string CLIDEF();
    void CLIDEF(std::string_view value);
    std::string PROVDEF();
    void PROVDEF(std::string_view value);
    std::string ESTADO();
    void ESTADO(std::string_view value);
};

}  // namespace vyr::data
