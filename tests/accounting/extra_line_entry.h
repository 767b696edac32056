#pragma once

#include <string>

#include "accounting/extra_lines.h"

namespace vyr::test {

// A new line entry of an extra movement (no numbers, record or due dates).
inline accounting::LineaExtra lineEntry(const std::string& account, const std::string& dh,
                                        double amount, const std::string& text = "LINEA") {
    accounting::LineaExtra l;
    l.cuenta = account;
    l.texto = text;
    l.dh = dh;
    l.importe = amount;
    return l;
}

}  // namespace vyr::test
