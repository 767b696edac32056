#pragma once

#include <string>
#include <vector>

#include "printing/document_formats.h"

namespace vyr::printing {

class JPRINTEXTRA;

// Report page templates: sheets of kind "00" that the report window prints
// its lists on. The sheet gives the page (titles, date, page count and any
// drawing of the user's); its report block (PREFORMATO) and detail area say
// where and how the list's columns go.

// The sheet kind of report page templates.
inline constexpr const char* kPageTemplateKind = "00";

// The variables a page template offers: "Título general" TITGENERAL,
// "Título del trabajo" TITTRABAJO and "Fecha" FECHA (titles translated).
std::vector<FormatVariable> pageTemplateVariables();

// The memo of a new page template of `type` (the report's kind, 1 to 4) for
// the paper of `printer`: a 64 x 64 grid in font 3 without margins with the
// general title on top; a report block by type (1 simple box, 2 headers
// only, 3 grey header, 4 striped paper; any other type the block's
// defaults); and, by the paper's height, the work title, date and page count
// and the detail area: tall paper (above 2800 tenths of a millimetre) 52
// detail rows from row 8, shorter paper 36 rows a row and a half apart from
// row 7.
std::string PREFORMATOAUTO(const JPRINTEXTRA& printer, int type);

}  // namespace vyr::printing
