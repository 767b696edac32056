#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/date.h"

namespace vyr::closing {

// A pending due date carried to the next year's section: its account, date,
// pending amount and the description of its document ("EMI 12 CLIENTE
// UNO").
struct CarriedDueDate {
    std::string cuenta;
    runtime::Date fecha;
    double pendiente = 0;
    std::string descripcion;
};

// A balance carried: the account, its signed amount (debit positive), the
// account's name and the carried due date it stands for (1-based; 0 for an
// account's own balance).
struct CarriedBalance {
    std::string cuenta;
    double importe = 0;
    std::string nombre;
    std::size_t vencimiento = 0;
};

// An item's stock carried: number, name and quantity.
struct CarriedStock {
    double numero = 0;
    std::string nombre;
    double cantidad = 0;
};

// One line of the opening entry in another section: the account (normal
// form), the signed amount, the text and the due dates it carries.
struct OpeningLine {
    std::string cuenta;
    double importe = 0;
    std::string texto;
    std::vector<std::pair<runtime::Date, double>> vencimientos;
};

// Gives every carried due date an entry of its own: taken out of its
// account's balance entry when the account has one among the first entries
// (the accounts' own balances), else balanced by an entry of the opposite
// amount named `compensacion` + " " + the document. Each account's total
// stays what it was.
void splitByDueDates(std::vector<CarriedBalance>& saldos,
                     const std::vector<CarriedDueDate>& vencimientos,
                     const std::string& compensacion);

// Converts every carried amount from pesetas to euros, each on its own, and
// answers what the converted balances add up to (the remainder of the
// conversion; not zero in general).
double convertToEuros(std::vector<CarriedBalance>& saldos,
                      std::vector<CarriedDueDate>& vencimientos);

// The opening lines: entries of one account and one text merged into one
// line carrying their due dates; debit lines first, then credit lines, each
// in the order the entries first appear; amounts within 0.001 of zero give
// no line.
std::vector<OpeningLine> openingLines(std::vector<CarriedBalance> saldos,
                                      const std::vector<CarriedDueDate>& vencimientos);

}  // namespace vyr::closing
