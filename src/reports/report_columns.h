#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"

namespace vyr::reports {

// The amount that stands for a report amount without a valid value.
inline constexpr double kErrorAmount = 9999999999999.0;

// ESIMPORTEERRONEO: the amount does not fit 17 positions with 4 decimals
// (the marker value included).
bool ESIMPORTEERRONEO(double amount);

// A company whose journal feeds a column.
struct ColumnCompany {
    int number = 0;
    std::string name;
    bool euros = false;
};

// One column of a report: the fields of its row in COLUMNAS, then what the
// print dialog completes (decimals as a number, currency, companies,
// printed flag, period and title).
struct ReportColumn {
    std::string CABECERA;
    double ANCHURA = 0;
    std::string DECIMALES;  // "A" or a digit
    std::string ALINEACION;
    std::string APERTURA, REGULARIZACION, CIERRE, RESTO;
    std::string CONTENIDO;  // "S" sums accounts, "O" operation, "P" percentage
    std::string OPERACION;
    std::string TIPODEFECTO;
    std::string CAMBIASIGNO;
    std::string FILTROCOLUMNA;
    std::string ACTIVIDADESCOLUMNA;
    bool ENEUROSCOLUMNA = false;
    std::vector<ColumnCompany> EMPRESAS;
    bool IMPRIMIRCOLUMNA = true;
    runtime::Date DESDE, HASTA;  // the period, once chosen
    std::string TITULOCOLUMNA;
    int NDECIMALES = 0;  // the decimals printed, once chosen

    bool sums() const { return CONTENIDO == "S"; }
    bool calculated() const { return CONTENIDO == "O" || CONTENIDO == "P"; }
    // The entry kinds read: "A", "R", "Z" and "MPQ" as the column takes them.
    std::string entryKinds() const;
    // The decimals "A" stands for: 2 in euros, else 0.
    int automaticDecimals() const;
};

// A piece of a calculated column's formula: a text, or column `number`.
struct FormulaToken {
    bool column = false;
    std::string text;
    int number = 0;
    friend bool operator==(const FormulaToken&, const FormulaToken&) = default;
};
struct CalculatedColumn {
    int column = 0;  // from 1
    std::vector<FormulaToken> tokens;
};

// X0_COLUMNASLEE's reading: the columns of a COLUMNAS memo, each with the
// company's defaults (currency, the open company, printed, decimals from
// DECIMALES and the currency).
std::vector<ReportColumn> readReportColumns(std::string_view memo);
// The "O" and "P" columns with their formulas' tokens.
std::vector<CalculatedColumn> calculatedColumns(const std::vector<ReportColumn>& columns);

// X01_PREPARACALCULO: appends the tokens of `formula` (blanks removed) to
// `tokens`: an upper-case "C" followed by one or two digits is a column,
// everything else text; the list always ends with a text token.
void X01_PREPARACALCULO(std::string_view formula, std::vector<FormulaToken>& tokens);

}  // namespace vyr::reports
