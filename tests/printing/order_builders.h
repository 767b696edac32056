#pragma once

#include <string>

#include "printing/print_orders.h"

namespace vyr::test {

// Orders for test pages, with the fields a case names and defaults for the
// rest.

// A set-up of `rows` by `columns` whose page font is standard font 10.
inline printing::CLDEFSETUP gridSetup(int rows, int columns) {
    printing::CLDEFSETUP setup;
    setup.NFILAS = rows;
    setup.NCOLUMNAS = columns;
    setup.OFONT.LESTANDAR = true;
    setup.OFONT.NNUMERO = 10;
    return setup;
}

inline printing::CLDEFTEXTO textOrder(std::string content, double row, double column, double width,
                                      int alignment = 0, int rows = 1) {
    printing::CLDEFTEXTO t;
    t.CTEXTO = std::move(content);
    t.DFILA = row;
    t.DCOLUMNA = column;
    t.DANCHO = width;
    t.NALINEACION = alignment;
    t.NMAXFILAS = rows;
    return t;
}

inline printing::CLDEFLINEA shapeOrder(int form, double r1, double c1, double r2, double c2,
                                       int width = 0, unsigned colour = 0) {
    printing::CLDEFLINEA s;
    s.NFORMA = form;
    s.DDESDEFILA = r1;
    s.DDESDECOLUMNA = c1;
    s.DHASTAFILA = r2;
    s.DHASTACOLUMNA = c2;
    s.NGROSOR = width;
    s.NCOLOR = colour;
    return s;
}

}  // namespace vyr::test
