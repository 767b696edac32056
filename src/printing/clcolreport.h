#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::printing {

// One column of a printed or exported list: where its value comes from, how
// it is printed, exported and totalled, and what the list window's grid shows
// of it. Every list window describes its columns with these; the report
// window prints, exports and saves formats of them.
class CLCOLREPORT {
public:
    bool SICAMPO = true;       // the value is the table field named SCLAVE
    std::string CDESCRIPCION;  // name in the column chooser
    std::string CCABECERA;     // printed header
    runtime::Symbol SCLAVE;    // field name or key of the value operation
    std::string CTIPO = "C";   // "C", "M", "N", "S", "L" or "F" (date)
    int NDECIMALES = 0;        // -1: the company's amount decimals
    bool SIPUNTOS = false;     // thousands signs
    int SISUMABLE = 0;         // 0 by type ("N" sums), 1 yes, 2 never
    bool SISUMAR = false;      // totalled (only when summable)
    double DSUMAYSIGUE = 0;    // the running sum carried by the report
    double DANCHO = 10;        // printed width, in characters
    double DCOLUMNA = -1;      // printed from this column of the line; -1: after the one before
    int NANCHODBF = 0;         // width in an exported table (0: from DANCHO)
    bool SIPORDEFECTO = true;  // printed before the user changes the choice
    int NALINEACION = 1;       // 1 right, 2 left, 3 centred
    int NNIVEL = 1;            // level of the rows it prints in

    // Grid-column fields; nil when the column does not set them (FR_ADLV then
    // derives them).
    runtime::Value DLV_SIMBOLO, DLV_TIPO, DLV_LONGITUD, DLV_CABECERA, DLV_ALINEACION, DLV_EDICION,
        DLV_EDICION_VARIOS, DLV_COLOR_TEXTO, DLV_COLOR_FONDO, DLV_ROTULO;

    // The decimals to print: NDECIMALES, or the company's amount decimals for
    // -1.
    int MIRADECIMALES() const;
    // True when the column may be totalled.
    bool summable() const { return SISUMABLE == 1 || (SISUMABLE == 0 && CTIPO == "N"); }
    // SISUMAR as the report applies it: never on a column that is not
    // summable.
    bool totalled() const { return SISUMAR && summable(); }
    bool numeric() const { return CTIPO == "N"; }

    // The printed text of a value of this column: numbers with the column's
    // decimals (thousands signs when SIPUNTOS; a text stands as it is,
    // trimmed, and any other value that is not a number counts as 0), dates
    // in the program's form, logicals "S"/"N", texts without trailing blanks.
    std::string text(const runtime::Value& value) const;
};

// The nine-element grid column definitions of a column set, one per column:
// {DLV_SIMBOLO, DLV_TIPO, DLV_LONGITUD, DLV_CABECERA, DLV_ALINEACION,
// DLV_EDICION, DLV_EDICION_VARIOS, DLV_COLOR_TEXTO, DLV_COLOR_FONDO}. What a
// column leaves nil is derived: symbol SCLAVE; kind 2 for a text field, 1 for
// another field, 8 for a computed column; width DANCHO / 2 as a whole number;
// caption CCABECERA; alignment 2 stays 2, 1 becomes 3, 3 becomes 1.
runtime::Value FR_ADLV(const std::vector<CLCOLREPORT>& columns);

// A column shown by default: `key` names the table field (`fromTable`) or
// the provider's computed value, `description` and `header` are the texts as
// shown, the widths are the table's in characters and the paper's.
CLCOLREPORT reportColumn(const char* key, std::string description, std::string header,
                         const char* type, bool fromTable, int tableWidth, double paperWidth,
                         int alignment);

// The printed width (mm) of a column of codes or numbers of `digits` digits
// that is `widthAtSeven` wide up to seven: 1.75 more for each further digit,
// to thousandths. Account columns are 12.3 wide at seven digits.
double digitColumnWidth(int digits, double widthAtSeven = 12.3);

}  // namespace vyr::printing
