#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"

namespace vyr::data {

// Nodes of a numbered tree: NUMERO, the parent's number PADRE and the node's
// TEXTO, wherever the class's layout holds them.
template <class Derived>
class TreeNode : public TableClass<Derived> {
public:
    double NUMERO() { return this->numberField(numero_); }
    void NUMERO(double value) { this->assignNumber(numero_, value); }
    double PADRE() { return this->numberField(padre_); }
    void PADRE(double value) { this->assignNumber(padre_, value); }
    std::string TEXTO() { return this->textField(texto_); }
    void TEXTO(std::string_view value) { this->assignText(texto_, value); }

private:
    const int numero_ = this->field("NUMERO");
    const int padre_ = this->field("PADRE");
    const int texto_ = this->field("TEXTO");
};

}  // namespace vyr::data
