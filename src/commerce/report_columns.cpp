/*
 * Turns a ReportColumn into the report window's column, deriving the thousands signs and the
 * summable setting from its type.
 */
#include "commerce/report_columns.h"

namespace vyr::commerce {

printing::CLCOLREPORT reportColumn(const ReportColumn& s) {
    printing::CLCOLREPORT c;
    const bool number = std::string(s.type) == "N";
    c.SCLAVE = runtime::Symbol(s.key);
    c.SICAMPO = s.field;
    c.CDESCRIPCION = s.description;
    c.CCABECERA = s.header;
    c.CTIPO = s.type;
    c.NDECIMALES = s.decimals;
    c.SIPUNTOS = number;
    // Types other than "N" get 0, whatever summable says.
    c.SISUMABLE = number ? s.summable : 0;
    c.SISUMAR = s.sum;
    c.NANCHODBF = s.tableWidth;
    c.DANCHO = s.width;
    c.SIPORDEFECTO = s.byDefault;
    c.NALINEACION = s.alignment;
    return c;
}

}  // namespace vyr::commerce
