/*
 * Builds one report column definition and moves it onto the end of the caller's list, so the
 * columns already there keep their positions.
 */
#include "accounting/windows/marca_fr.h"

#include "core/traduce.h"

namespace vyr::accounting {

void MARCA_FR(std::vector<printing::CLCOLREPORT>& columns) {
    printing::CLCOLREPORT column;
    column.SICAMPO = false;
    column.CDESCRIPCION = core::TRADUCE_("MARCA");
    column.CCABECERA = core::TRADUCE_("Marca");
    column.SCLAVE = runtime::Symbol("MARCA");
    column.DANCHO = 20;
    column.NANCHODBF = 30;
    column.SIPORDEFECTO = false;
    column.NALINEACION = 3;
    columns.push_back(std::move(column));
}

}  // namespace vyr::accounting
