#pragma once

#include <string>
#include <string_view>

#include "data/table_classes.h"
#include "data/tree_node.h"
#include "runtime/date.h"

namespace vyr::data {

// Lines of the user-defined accounting reports of one format scope. File "Infapun" behind the
// folder prefix GSITUACION.
class FINFAPUN : public TreeNode<FINFAPUN> {
public:
    FINFAPUN();
    static const TableLayout& layout();

    double INFORME();
    void INFORME(double value);
    double TIPO();
    void TIPO(double value);
    double MODO_IMP();
    void MODO_IMP(double value);
    double LINEA_SEP();
    void LINEA_SEP(double value);
    double LINEA_DEB();
    void LINEA_DEB(double value);
    double LINEA_ENC();
    void LINEA_ENC(double value);
    double CONDICION();
    void CONDICION(double value);
    double MARGEN_TXT();
    void MARGEN_TXT(double value);
    double MARGEN_IMP();
    void MARGEN_IMP(double value);
    double ALIN_TXT();
    void ALIN_TXT(double value);
    double ALIN_IMP();
    void ALIN_IMP(double value);
    std::string CLAVE();
    void CLAVE(std::string_view value);
    double DECIMALES();
    void DECIMALES(double value);
    bool SUMAR();
    void SUMAR(bool value);
    bool NEGRITA();
    void NEGRITA(bool value);
    bool HABER();
    void HABER(bool value);
    std::string PORC();
    void PORC(std::string_view value);
    std::string TIPOSAS();
    void TIPOSAS(std::string_view value);
    std::string DATOS();
    void DATOS(std::string_view value);
};

}  // namespace vyr::data
