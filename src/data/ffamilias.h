#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "data/tree_node.h"
#include "runtime/date.h"

namespace vyr::data {

// Item families, each with its parent (0 at the top of the tree) and its discount. File "F_fam" in
// the company folder.
class FFAMILIAS : public TreeNode<FFAMILIAS> {
public:
    FFAMILIAS();
    static const TableLayout& layout();

    double DCTO();
    void DCTO(double value);
    std::string TDCTO();
    void TDCTO(std::string_view value);
};

// Characteristic captions defined by each item family. File "F_famc" in the company folder.
class FFAMILIASC : public TableClass<FFAMILIASC> {
public:
    FFAMILIASC();
    static const TableLayout& layout();

    double FAMILIA();
    void FAMILIA(double value);
    double CARNUM();
    void CARNUM(double value);
    std::string TIPO();
    void TIPO(std::string_view value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
};

// Characteristic values of each item. File "F_artc" in the company folder.
class FARTICULOSC : public TableClass<FARTICULOSC> {
public:
    FARTICULOSC();
    static const TableLayout& layout();

    double ARTICULO();
    void ARTICULO(double value);
    double CARNUM();
    void CARNUM(double value);
    std::string DATO();
    void DATO(std::string_view value);
};

}  // namespace vyr::data
