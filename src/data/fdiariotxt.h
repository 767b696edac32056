#pragma once

#include <string>
#include <string_view>

#include "data/kind_numbered.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Journal line texts: one record per document, entry part and account (an empty account holds the
// text of the whole entry). File "Diatxt" in the company folder. CUENTA reads cut to
// NDIGITOSCUENTA.
class FDIARIOTXT : public KindNumberedAccount<FDIARIOTXT> {
public:
    FDIARIOTXT();
    static const TableLayout& layout();

    std::string TEXTO();
    void TEXTO(std::string_view value);
    std::string DOCU();
    void DOCU(std::string_view value);
    std::string MULTI();
    void MULTI(std::string_view value);
    std::string NEGATIVO();
    void NEGATIVO(std::string_view value);
    std::string ACUMULAR();
    void ACUMULAR(std::string_view value);
    double ASIENTO();
    void ASIENTO(double value);
    runtime::Date FECHA();
    void FECHA(runtime::Date value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

}  // namespace vyr::data
