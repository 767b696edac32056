/*
 * Turns column descriptions into what the rest of the program shows: the printed text of a value,
 * the grid definitions of a column set and the width of a digit column. A column is usable with
 * its defaults alone, since unset grid fields are derived when FR_ADLV runs.
 */
#include "printing/clcolreport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/company_settings.h"
#include "common/number_format.h"
#include "common/number_signs.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::printing {

// The company setting is read on each call, not kept in the column.
int CLCOLREPORT::MIRADECIMALES() const {
    return NDECIMALES == -1 ? common::companySettings().DECIMALES() : NDECIMALES;
}

std::string CLCOLREPORT::text(const runtime::Value& value) const {
    if (numeric() && value.isString()) return std::string(runtime::alltrim(value.asString()));
    if (numeric()) {
        const double x = value.isNumber() ? value.asNumber() : 0.0;
        // A negative count other than -1 passes through MIRADECIMALES, so it is raised to 0 here.
        const int d = std::max(0, MIRADECIMALES());
        if (SIPUNTOS) return common::CPNUMERO0(runtime::Value(x), 0, d);
        std::string plain(runtime::alltrim(runtime::str(x, 30, d)));
        // Swaps the point for the configured sign: with a comma, 1234.5 at two decimals prints as
        // 1234,50.
        for (char& c : plain) {
            if (c == '.') c = common::SEPARADORDECIMAL();
        }
        return plain;
    }
    if (value.isDate()) return value.asDate().empty() ? std::string() : value.asDate().text(true);
    if (value.isLogical()) return value.asLogical() ? "S" : "N";
    if (value.isNumber())
        return std::string(runtime::alltrim(runtime::str(value.asNumber(), 30, 0)));
    if (value.isString()) return std::string(runtime::rtrim(value.asString()));
    return {};
}

runtime::Value FR_ADLV(const std::vector<CLCOLREPORT>& columns) {
    runtime::Array out;
    for (const CLCOLREPORT& c : columns) {
        const auto orDefault = [](const runtime::Value& v, runtime::Value d) {
            return v.isNil() ? d : v;
        };
        // Only type C counts as text here; a memo field (M) gets 1 like the numbers and dates.
        const int kind = !c.SICAMPO ? 8 : (c.CTIPO == "C" ? 2 : 1);
        const int align = c.NALINEACION == 1 ? 3 : c.NALINEACION == 3 ? 1 : c.NALINEACION;
        // The position of each element is its meaning, so the order must stay. The last four have
        // no default and may stay nil. A DANCHO of 15 gives width 7.
        out.push_back(runtime::Value::array({
            orDefault(c.DLV_SIMBOLO, runtime::Value(c.SCLAVE)),
            orDefault(c.DLV_TIPO, runtime::Value(kind)),
            orDefault(c.DLV_LONGITUD, runtime::Value(static_cast<int>(std::trunc(c.DANCHO / 2)))),
            orDefault(c.DLV_CABECERA, runtime::Value(c.CCABECERA)),
            orDefault(c.DLV_ALINEACION, runtime::Value(align)),
            c.DLV_EDICION,
            c.DLV_EDICION_VARIOS,
            c.DLV_COLOR_TEXTO,
            c.DLV_COLOR_FONDO,
        }));
    }
    return runtime::Value::array(std::move(out));
}

double digitColumnWidth(int digits, double widthAtSeven) {
    if (digits <= 7) return widthAtSeven;
    // Ten digits at 12.3 give 12.3 + 3 * 1.75 = 17.55; rounding removes floating-point residue.
    return std::round((widthAtSeven + (digits - 7) * 1.75) * 1000) / 1000;
}

CLCOLREPORT reportColumn(const char* key, std::string description, std::string header,
                         const char* type, bool fromTable, int tableWidth, double paperWidth,
                         int alignment) {
    // Whatever is not set below keeps the class default, such as no decimals and no totalling.
    CLCOLREPORT c;
    c.SICAMPO = fromTable;
    c.SCLAVE = runtime::Symbol(key);
    c.CDESCRIPCION = std::move(description);
    c.CCABECERA = std::move(header);
    c.CTIPO = type;
    c.NANCHODBF = tableWidth;
    c.DANCHO = paperWidth;
    c.SIPORDEFECTO = true;
    c.NALINEACION = alignment;
    return c;
}

}  // namespace vyr::printing
