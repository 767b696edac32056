#pragma once

#include <string>

#include "printing/clcolreport.h"

namespace vyr::commerce {

// One printed column of the items' reports, in the order the reports list
// their attributes; descriptions and headings are given translated.
struct ReportColumn {
    const char* key;
    bool field;  // SICAMPO: the table's field of that name
    std::string description, header;
    const char* type;  // "C", "N" or "F"
    int decimals;      // -1: the company's amount decimals
    int tableWidth;
    double width;
    bool byDefault;
    int alignment;
    int summable = 2;  // SISUMABLE of a number: 0 by type, 1 yes, 2 never
    bool sum = false;  // SISUMAR
};

// The report window's column of `c`; numbers carry thousands signs.
printing::CLCOLREPORT reportColumn(const ReportColumn& c);

}  // namespace vyr::commerce
