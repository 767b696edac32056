#pragma once

#include <string>
#include <string_view>

#include "data/numbered_name.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Definitions of the user-defined accounting reports of one format scope; their lines are in
// "Infapun". File "Informes" behind the folder prefix GSITUACION.
class FINFORMES : public NumberedName<FINFORMES> {
public:
    FINFORMES();
    static const TableLayout& layout();

    std::string TITULO();
    void TITULO(std::string_view value);
    std::string PGC();
    void PGC(std::string_view value);
    double ANCHO_TXT();
    void ANCHO_TXT(double value);
    bool SI_MULTI();
    void SI_MULTI(bool value);
    std::string CABECERA();
    void CABECERA(std::string_view value);
    std::string TIPOS();
    void TIPOS(std::string_view value);
    std::string CLAVE();
    void CLAVE(std::string_view value);
    std::string COMPROBAR();
    void COMPROBAR(std::string_view value);
    std::string COLUMNAS();
    void COLUMNAS(std::string_view value);
    std::string PROGRAMA();
    void PROGRAMA(std::string_view value);
};

}  // namespace vyr::data
