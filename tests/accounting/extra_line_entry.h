#pragma once

#include <string>

#include <vector>

#include "accounting/concrete_template.h"
#include "accounting/extra_lines.h"
#include "runtime/date.h"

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

// A concrete template of a new extra as the template dialogs would leave it.
inline accounting::PLCONCRETA concreteTemplate(runtime::Date date, const std::string& title,
                                               std::vector<accounting::LineaExtra> lines) {
    accounting::PLCONCRETA t(nullptr, date);
    t.TITULO = title;
    t.APUNTES = std::move(lines);
    return t;
}

}  // namespace vyr::test
