/*
 * Presents the computed lines of a report to the printing form. X4_IMPRIME hands over the column
 * layout and this object; IMPNUEVOREGISTRO moves `printed_` to the next line to print, and
 * IMPFUNCION returns the values of that line by column key. The keys set in X41_COLUMNAS must
 * therefore be ones IMPFUNCION understands. INFORMESROTULO, which completes titles with activity
 * names and dates, also serves the merge.
 */
#include <algorithm>

#include "common/date_routines.h"
#include "common/number_format.h"
#include "common/text_routines.h"
#include "common/transforma.h"
#include "core/traduce.h"
#include "ledger/clanalitica.h"
#include "printing/jformreport.h"
#include "reports/impinformes.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::reports {

namespace {

using runtime::Value;

// A control row is a two-element array, the number 2 and a command, in place of the plain true
// that announces an ordinary line.
Value controlRow(std::string command) {
    return Value::array({Value(2.0), Value(std::move(command))});
}

}  // namespace

std::vector<printing::CLCOLREPORT> IMPINFORMES::X41_COLUMNAS() {
    std::vector<printing::CLCOLREPORT> columns;
    printing::CLCOLREPORT text;
    text.SICAMPO = false;
    text.CDESCRIPCION = core::TRADUCE_("CABECERA");
    text.CCABECERA = std::string(runtime::rtrim(OINFORMES.CABECERA()));
    text.SCLAVE = runtime::Symbol("TEXTO");
    text.CTIPO = "C";
    text.NANCHODBF = static_cast<int>(OINFORMES.ANCHO_TXT());
    // A text width of 40 gives 40 * 12.3 / 8 = 61.5.
    text.DANCHO = runtime::roundHalfAway(OINFORMES.ANCHO_TXT() * 12.3 / 8, 1);
    text.NALINEACION = 2;
    columns.push_back(text);
    for (std::size_t k = 0; k < ACOLUMNAS.size(); ++k) {
        const ReportColumn& c = ACOLUMNAS[k];
        if (!c.IMPRIMIRCOLUMNA) continue;
        printing::CLCOLREPORT amount;
        amount.SICAMPO = false;
        amount.CDESCRIPCION = core::_1(core::TRADUCE_("Columna %1"), std::to_string(k + 1));
        amount.CCABECERA = c.TITULOCOLUMNA;
        // The key uses the column's position among all columns, not among the printed ones. If
        // column 2 is not printed, the third is still "C3", as IMPFUNCION uses that number to
        // index the amounts.
        amount.SCLAVE = runtime::Symbol("C" + std::to_string(k + 1));
        amount.CTIPO = "C";
        amount.NANCHODBF = 20;
        amount.DANCHO = runtime::roundHalfAway(c.ANCHURA * 1.75, 1);
        amount.NALINEACION = 1;
        columns.push_back(amount);
    }
    return columns;
}

void IMPINFORMES::X4_IMPRIME() {
    printing::JFORMREPORT(OVENTANA, &OINFORMES, *this, settings::companySettings().IDNOMBRE,
                          INFORMESROTULO(OINFORMES.TITULO(), DULTIMAFECHA, CACTIVIDADES), 201,
                          X41_COLUMNAS(), true, true, 1);
}

// Entry 0 of OLINEAS is never printed, because the index is advanced before it is used. Lines with
// MODO_IMP 3 are passed over, and false tells that no line is left.
Value IMPINFORMES::IMPNUEVOREGISTRO(bool first) {
    if (first) printed_ = 0;
    ++printed_;
    while (printed_ < OLINEAS.size() && OLINEAS[printed_].line.MODO_IMP == 3) ++printed_;
    if (printed_ >= OLINEAS.size()) return Value(false);
    WorkLine& w = OLINEAS[printed_];
    switch (w.line.TIPO) {
        case kSeparator:
            // LINEA_SEP 1 gives "LI999"; any other value is lowered by 2 and written in three
            // digits, so 5 gives "LI003".
            return controlRow("LI" + (w.line.LINEA_SEP == 1
                                          ? std::string("999")
                                          : runtime::strZero(w.line.LINEA_SEP - 2, 3, 0)));
        case kPageBreak:
            return controlRow("SP");
        case kHeaderText: {
            const std::string& t = w.line.TEXTO;
            const std::size_t colon = t.find(':');
            // Only what follows the first colon is printed: "Nota: Balance" becomes
            // "CA001Balance". Without a colon the whole text is used.
            return controlRow("CA001" + std::string(runtime::alltrim(
                                            colon == std::string::npos ? t : t.substr(colon + 1))));
        }
        default:
            break;
    }
    // A text-only line has its amounts zeroed in OLINEAS itself, so its figures are no longer
    // available afterwards.
    if (w.line.MODO_IMP == 2) std::fill(w.amounts.begin(), w.amounts.end(), 0.0);
    return Value(true);
}

Value IMPINFORMES::IMPFUNCION(runtime::Symbol key) {
    if (printed_ >= OLINEAS.size()) return {};
    const WorkLine& w = OLINEAS[printed_];
    const std::string name = key.name();
    if (name == "TEXTO") return Value(w.line.TEXTO);
    if (name == "DCON") return Value(w.control);
    if (name.size() > 1 && name[0] == 'C') {
        // "C2" gives amounts[1]. A name starting with C but with no number after it reads as 0 and
        // falls through to the empty value.
        const int k = static_cast<int>(runtime::val(name.substr(1)));
        if (k >= 1 && static_cast<std::size_t>(k) <= w.amounts.size())
            return Value(amountText(w, static_cast<std::size_t>(k) - 1));
    }
    return {};
}

std::string IMPINFORMES::amountText(const WorkLine& w, std::size_t column) const {
    const double amount = w.amounts[column];
    // The error mark is tested first, so that it is not formatted as if it were a figure.
    if (ESIMPORTEERRONEO(amount)) return CERROR;
    // DECIMALES 1 takes the column's setting; 4 gives 2 decimals.
    const int decimals =
        w.line.DECIMALES == 1 ? ACOLUMNAS[column].NDECIMALES : w.line.DECIMALES - 2;
    std::string text =
        LIMPRIMECEROS ? common::CPNUMERO0(Value(amount), 0, decimals)
                      : std::string(runtime::alltrim(common::CPNUMERO(Value(amount), 0, decimals)));
    // With this option "-12,50" is shown as "(12,50)".
    if (LNEGPARENTESIS && !text.empty() && text[0] == '-') text = "(" + text.substr(1) + ")";
    return text;
}

std::string INFORMESROTULO(std::string_view title, runtime::Date date,
                           std::string_view activities) {
    std::string text(runtime::rtrim(title));
    // The activities are looked up only if the title has the word, in upper or lower case.
    if (!activities.empty() && runtime::upper(text).find("ACTIVIDAD") != std::string::npos) {
        const std::vector<ledger::Activity> known = ledger::LEEACTIVIDADES(0);
        const std::vector<std::string> codes = common::ADIVPALABRAS(activities, ":");
        std::string names;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const double code = runtime::val(codes[i]);
            const auto found =
                std::find_if(known.begin(), known.end(),
                             [&](const ledger::Activity& a) { return a.numero == code; });
            if (found == known.end()) continue;
            // The last code is joined with the translated "y" and the others with a comma: three
            // known codes "1:2:3" give "A, B y C".
            if (i > 0) names += i + 1 < codes.size() ? ", " : " " + core::TRADUCE_("y") + " ";
            names += runtime::alltrim(found->nombre);
        }
        text = common::TRANSFORMA(text, {"ACTIVIDAD"}, {names});
    }
    // Dates are evaluated last, on the text with the activity names already in place.
    return common::EVALUACADENAFECHA(date, text);
}

}  // namespace vyr::reports
