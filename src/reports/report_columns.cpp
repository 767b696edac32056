/*
 * Reads the COLUMNAS memo into typed columns and breaks the formulas of calculated columns into
 * tokens. readReportColumns maps each row's fields by position and adds the open company's
 * currency; calculatedColumns goes through that list and has X01_PREPARACALCULO split each
 * formula. Columns are numbered from 1 in the results, one more than their place in the vector.
 */
#include "reports/report_columns.h"

#include "reports/report_definition.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::reports {

// The sign and decimals count towards the 17 positions: 999999999999 gives "999999999999.0000"
// (17) and fits, while kErrorAmount needs 18 and does not.
bool ESIMPORTEERRONEO(double amount) {
    return runtime::ltrim(runtime::str(amount, 18, 4)).size() > 17;
}

std::string ReportColumn::entryKinds() const {
    std::string kinds;
    if (APERTURA == "S") kinds += "A";
    if (REGULARIZACION == "S") kinds += "R";
    if (CIERRE == "S") kinds += "Z";
    if (RESTO == "S") kinds += "MPQ";
    return kinds;
}

int ReportColumn::automaticDecimals() const { return ENEUROSCOLUMNA ? 2 : 0; }

std::vector<ReportColumn> readReportColumns(std::string_view memo) {
    const settings::RPARAMETROS& company = settings::companySettings();
    std::vector<ReportColumn> columns;
    for (const ColumnRow& row : readColumnRows(memo)) {
        ReportColumn c;
        c.CABECERA = row[0];
        c.ANCHURA = runtime::val(row[1]);
        c.DECIMALES = row[2];
        c.ALINEACION = row[3];
        c.APERTURA = row[4];
        c.REGULARIZACION = row[5];
        c.CIERRE = row[6];
        c.RESTO = row[7];
        c.CONTENIDO = row[8];
        c.OPERACION = row[9];
        c.TIPODEFECTO = row[10];
        c.CAMBIASIGNO = row[11];
        c.FILTROCOLUMNA = row[12];
        c.ACTIVIDADESCOLUMNA = row[13];
        c.ENEUROSCOLUMNA = company.ENEUROS;
        c.EMPRESAS = {{static_cast<int>(company.NUMEMPRESA), company.EMPRESA, company.ENEUROS}};
        // Must follow the ENEUROSCOLUMNA assignment, which automaticDecimals() reads.
        c.NDECIMALES = c.DECIMALES == "A" ? c.automaticDecimals()
                                          : static_cast<int>(runtime::val(c.DECIMALES));
        columns.push_back(std::move(c));
    }
    return columns;
}

std::vector<CalculatedColumn> calculatedColumns(const std::vector<ReportColumn>& columns) {
    std::vector<CalculatedColumn> calculated;
    for (std::size_t j = 0; j < columns.size(); ++j) {
        if (!columns[j].calculated()) continue;
        calculated.push_back({static_cast<int>(j) + 1, {}});
        X01_PREPARACALCULO(columns[j].OPERACION, calculated.back().tokens);
    }
    return calculated;
}

void X01_PREPARACALCULO(std::string_view formula, std::vector<FormulaToken>& tokens) {
    // For example "C1 + C12*2" gives column 1, "+", column 12 and "*2".
    const std::string text = runtime::strtran(formula, " ");
    std::size_t at = 0;
    for (;;) {
        const std::size_t c = text.find('C', at);
        if (c == std::string::npos) {
            tokens.push_back({false, text.substr(at), 0});
            return;
        }
        if (c > at) tokens.push_back({false, text.substr(at, c - at), 0});
        std::size_t digits = 0;
        // Two digits at most are taken, so "C123" is column 12 followed by the text "3".
        while (digits < 2 && c + 1 + digits < text.size() &&
               runtime::isDigitChar(text[c + 1 + digits]))
            ++digits;
        if (digits == 0) {
            tokens.push_back({false, "C", 0});
        } else {
            tokens.push_back({true, {}, std::stoi(text.substr(c + 1, digits))});
        }
        // Moves past the "C" even when no digit followed, so the search cannot find the same
        // letter again.
        at = c + 1 + digits;
    }
}

}  // namespace vyr::reports
