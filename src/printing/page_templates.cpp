#include "printing/page_templates.h"

#include <cstdint>

#include "core/traduce.h"
#include "printing/formatohoja.h"
#include "printing/jprint.h"

namespace vyr::printing {

namespace {

// Papers taller than this (tenths of a millimetre) hold the long layout: A4
// portrait does, letter and landscape papers do not.
constexpr int kTallPaper = 2800;

// Alignments of sheet texts.
constexpr int kRight = 1;
constexpr int kLeft = 2;

CLFMVARIABLE variable(const std::string& name, double row, double column, double width,
                      int alignment, bool bold) {
    CLFMVARIABLE v;
    v.CVARIABLE = name;
    v.DFILA = row;
    v.DCOLUMNA = column;
    v.DANCHO = width;
    v.NALINEACION = alignment;
    v.NNEGRITA = bold ? 2 : 1;
    return v;
}

CLFMPREFORMATO reportBlock(int type) {
    CLFMPREFORMATO block;
    block.CAB.NNEGRITA = 2;
    block.TOT.NNEGRITA = 2;
    switch (type) {
        case 1:
            block.NRECUADRO = 1;
            break;
        case 2:
            // Reports with levels: the rows of each level stand apart without
            // rules between them.
            block.NRECUADRO = 3;
            block.SS.NCURSIVA = 2;
            break;
        case 3:
            block.NRECUADRO = 4;
            block.NCOLORREC = 229 | (229 << 8) | (229 << 16);
            break;
        case 4:
            block.NRECUADRO = 6;
            break;
        default:
            break;
    }
    return block;
}

}  // namespace

std::vector<FormatVariable> pageTemplateVariables() {
    return {{core::TRADUCE_("Título general"), "TITGENERAL"},
            {core::TRADUCE_("Título del trabajo"), "TITTRABAJO"},
            {core::TRADUCE_("Fecha"), "FECHA"}};
}

std::string PREFORMATOAUTO(const JPRINTEXTRA& printer, int type) {
    FORMATOHOJA sheet(nullptr, "");
    sheet.FILAS = 64;
    sheet.COLUMNAS = 64;
    sheet.FUENTE = 3;
    sheet.NEGRITA = 3;
    sheet.CURSIVA = 3;
    sheet.MARGENSUPERIOR = 0;
    sheet.MARGENIZQUIERDO = 0;
    sheet.AVARIABLES.push_back(variable("TITGENERAL", 2, 4, 40, kLeft, true));
    sheet.OPREFORMATO = reportBlock(type);
    // The work title and the page count go under the general title, the
    // date beside it; the detail rows fill the rest of the page.
    struct PaperPart {
        double secondRow, firstDetailRow, step;
        std::uint32_t detailRows;
    };
    const PaperPart part =
        printer.ALTODM() > kTallPaper ? PaperPart{4, 8, 1, 52} : PaperPart{3, 7, 1.5, 36};
    sheet.AVARIABLES.push_back(variable("TITTRABAJO", part.secondRow, 4, 40, kLeft, false));
    sheet.AVARIABLES.push_back(variable("FECHA", 2, 44, 16, kRight, false));
    sheet.AVARIABLES.push_back(variable("_XNDETHojas", part.secondRow, 44, 16, kRight, false));
    sheet.APFILA = part.firstDetailRow;
    sheet.APSALTO = part.step;
    sheet.APNUMERO = part.detailRows;
    return sheet.ESCRIBE();
}

}  // namespace vyr::printing
