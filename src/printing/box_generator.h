#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "printing/formatohoja.h"

namespace vyr::printing {

// The frame of a sheet's detail area: a title above every detail column and
// the lines of a table around the header and the detail rows. A generation
// replaces the sheet's generated titles (AAPTEXTOS) and lines (AAPLINEAS) and
// sets the column range of the lines the renderer adds. Columns are given as
// 1-based positions in AAPUNTES; an empty range changes nothing.

// The parameters of one generation: title style and row, the style (1-based
// line style) and width (0: no line) of every line of the header and the
// detail area, one title per column and the margins.
struct CLGENCUADRO {
    // The defaults of the ready-made styles, the titles taken from the
    // owner's labels of the columns' fields.
    CLGENCUADRO(const FORMATOHOJA& sheet, double headerRow, int first, int last);

    double DCABFILA = 0;
    int NCABALINEACION = 3;
    int NCABFUENTE = 3;
    int NCABNEGRITA = 2;
    int NCABCURSIVA = 1;
    int NCABARRIBA = 1, NCABABAJO = 1, NCABIZQUIERDA = 1, NCABDERECHA = 1, NCABINTERIOR = 1;
    int NCABGARRIBA = 1, NCABGABAJO = 1, NCABGIZQUIERDA = 1, NCABGDERECHA = 1, NCABGINTERIOR = 1;
    int NHINTERIOR = 1, NHABAJO = 1, NVIZQUIERDA = 1, NVDERECHA = 1, NVINTERIOR = 1;
    int NGHINTERIOR = 1, NGHABAJO = 1, NGVIZQUIERDA = 1, NGVDERECHA = 1, NGVINTERIOR = 1;
    std::vector<std::string> ATITULOS;
    double DDIFPREVIA = 0.3;
    double DDIFFINAL = 0.3;
    double DDIFCABECERA = 0.15;
};

// The owner's label of a column's field; nothing when the owner does not
// offer the field.
std::optional<std::string> columnLabel(const FORMATOHOJA& sheet, const CLFMAPUNTE& column);

void GENERARCUADROX(FORMATOHOJA& sheet, const CLGENCUADRO& p, int first, int last);
// The parameters of the ready-made styles: header row APFILA - APSALTO.
CLGENCUADRO GENERARCUADROSIMPLEBASE(const FORMATOHOJA& sheet, int first, int last);
// "Sencillo", "Sencillo sin separaciones", "Sencillo con sólo cabeceras".
void GENERARCUADROSIMPLE(FORMATOHOJA& sheet, int first, int last);
void GENERARCUADROSIMPLESS(FORMATOHOJA& sheet, int first, int last);
void GENERARCUADROSIMPLESC(FORMATOHOJA& sheet, int first, int last);
// "Cabecera gris": titles on a grey band, one box around it all.
void GENERARCUADROCGRIS(FORMATOHOJA& sheet, int first, int last);
// The band colour "Papel pijama" proposes: red, green and blue 192.
inline constexpr std::uint32_t kPijamaGrey = 192 + 192 * 256 + 192 * 65536;
// "Papel pijama": titles between rules and a band of `colour` on every odd
// detail row.
void GENERARCUADROPIJAMA(FORMATOHOJA& sheet, int first, int last,
                         std::uint32_t colour = kPijamaGrey);

}  // namespace vyr::printing
