#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/jserver.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Extra movements: the manual journal documents; their lines are in "Exapun". File "Extra" in the
// company folder.
class FEXTRAS : public JSERVER {
public:
    FEXTRAS();
    static const TableLayout& layout();
    std::vector<FieldDecl> LISTACAMPOS() const override;

    double NUMERO();
    void NUMERO(double value);
    double CNUMERO();
    void CNUMERO(double value);
    std::string TIPONUM();
    void TIPONUM(std::string_view value);
    std::string CNUMALT();
    void CNUMALT(std::string_view value);
    runtime::Date FECHA();
    void FECHA(runtime::Date value);
    std::string TIPO();
    void TIPO(std::string_view value);
    std::string CLAVE();
    void CLAVE(std::string_view value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
    std::string GRUPO();
    void GRUPO(std::string_view value);
    std::string ESTADO();
    void ESTADO(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

}  // namespace vyr::data
