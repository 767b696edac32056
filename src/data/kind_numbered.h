#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"

namespace vyr::data {

// Records numbered within their kind: layouts that open with TIPO and NUMERO.
template <class Derived>
class KindNumbered : public TableClass<Derived> {
protected:
    using TableClass<Derived>::TableClass;

public:
    std::string TIPO() { return this->textField(1); }
    void TIPO(std::string_view value) { this->assignText(1, value); }
    double NUMERO() { return this->numberField(2); }
    void NUMERO(double value) { this->assignNumber(2, value); }
};

// Kinds of records with their text third: TIPO, NUMERO, TEXTO.
template <class Derived>
class KindNumberedText : public KindNumbered<Derived> {
protected:
    using KindNumbered<Derived>::KindNumbered;

public:
    std::string TEXTO() { return this->textField(3); }
    void TEXTO(std::string_view value) { this->assignText(3, value); }
};

// Lines by kind and number on an account: TIPO, NUMERO, CUENTA. CUENTA reads
// cut to NDIGITOSCUENTA.
template <class Derived>
class KindNumberedAccount : public KindNumbered<Derived> {
public:
    std::string CUENTA() { return this->accountField(3); }
    void CUENTA(std::string_view value) { this->assignText(3, value); }
};

}  // namespace vyr::data
