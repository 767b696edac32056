/*
 * Fills one printed column's record from plain arguments, so that a list can declare each column
 * in a single call.
 */
#include "shell/windows/report_column.h"

#include "core/traduce.h"

namespace vyr::shell {

printing::CLCOLREPORT reportColumn(const char* key, const char* description, const char* header,
                                   bool fromTable, const char* type, int tableWidth,
                                   double paperWidth, bool shown, int alignment) {
    printing::CLCOLREPORT c;
    c.SICAMPO = fromTable;
    c.SCLAVE = runtime::Symbol(key);
    // Description and header arrive as untranslated source texts; the key is stored as given.
    c.CDESCRIPCION = core::TRADUCE_(description);
    c.CCABECERA = core::TRADUCE_(header);
    c.CTIPO = type;
    c.NANCHODBF = tableWidth;
    c.DANCHO = paperWidth;
    c.SIPORDEFECTO = shown;
    c.NALINEACION = alignment;
    return c;
}

}  // namespace vyr::shell
