/*
 * Works out where the titles and table lines of a run of sheet columns go and writes them into the
 * sheet itself. The plain styles fill a CLGENCUADRO, set some line widths to 0 and hand it to
 * GENERARCUADROX, which adds the lines one by one. The grey and striped styles do without those
 * parameters: shadedEntries collects their titles, shadedTitles places them, and each style then
 * appends its own rules, box or bands. Both routes sort the columns by paper position, because
 * AAPUNTES need not run from left to right, and clear the sheet's lines before adding new ones.
 */
#include "printing/box_generator.h"

#include <algorithm>

#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

constexpr std::uint32_t kGrey = 192 + 192 * 256 + 192 * 65536;

// One column reduced to what its title needs, copied out of the sheet so that sorting leaves the
// order of AAPUNTES alone.
struct Entry {
    std::string title;
    double column = 0;
    double width = 0;
    int alignment = 1;
};

// Coordinates go row first, then column. The callers here use shape 1 for straight rules, 2 for
// the box around a table and 3 for a coloured band, the last two given by opposite corners.
CLFMLINEA line(int style, int width, double fromRow, double fromColumn, double toRow,
               double toColumn, int shape = 1, std::uint32_t colour = 0, int order = 0) {
    CLFMLINEA l;
    l.NTIPOLINEA = style;
    l.NGROSOR = width;
    l.DDESDEFILA = fromRow;
    l.DDESDECOLUMNA = fromColumn;
    l.DHASTAFILA = toRow;
    l.DHASTACOLUMNA = toColumn;
    l.NFORMA = shape;
    l.NCOLOR = colour;
    l.NORDEN = order;
    return l;
}

// A sheet without columns fails for any range, since last would have to be at least 1 and at most
// 0. Code behind this test can therefore use the first and last entry.
bool validRange(const FORMATOHOJA& sheet, int first, int last) {
    return first >= 1 && last >= first && last <= static_cast<int>(sheet.AAPUNTES.size());
}

// The columns first..last with their titles, left to right.
std::vector<Entry> shadedEntries(const FORMATOHOJA& sheet, int first, int last,
                                 const char* missing) {
    std::vector<Entry> entries;
    for (int i = first; i <= last; ++i) {
        const CLFMAPUNTE& c = sheet.AAPUNTES[static_cast<std::size_t>(i - 1)];
        // A column without an owner's label still gets an entry, titled with the translated text
        // of missing.
        entries.push_back({columnLabel(sheet, c).value_or(core::TRADUCE_(missing)), c.DCOLUMNA,
                           c.DANCHO, c.NALINEACION});
    }
    // Columns that start at the same position keep their AAPUNTES order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.column < b.column; });
    return entries;
}

// Needs a sorted list with at least one entry. It empties AAPLINEAS, so callers must add their
// lines afterwards.
void shadedTitles(FORMATOHOJA& sheet, const std::vector<Entry>& entries, double row) {
    sheet.AAPTEXTOS.clear();
    for (const Entry& e : entries) {
        CLFMTEXTO t;
        t.CTEXTO = e.title;
        t.DFILA = row;
        t.DCOLUMNA = e.column;
        t.DANCHO = e.width;
        t.NALINEACION = e.alignment;
        t.NFONT = 3;
        t.NNEGRITA = 2;
        t.NCURSIVA = 1;
        sheet.AAPTEXTOS.push_back(t);
    }
    sheet.AAPLINEAS.clear();
    // Columns at 10 (width 20) and 35 (width 15) give a range from 9.4 to 50.6.
    sheet.DLINEADESDECOLUMNA = entries.front().column - 0.6;
    sheet.DLINEAHASTACOLUMNA = entries.back().column + entries.back().width + 0.6;
}

}  // namespace

std::optional<std::string> columnLabel(const FORMATOHOJA& sheet, const CLFMAPUNTE& column) {
    for (const CLAPUFORM& f : sheet.ACAPUNTES()) {
        if (f.SCAMPO == column.SCAMPO) return f.CTEXTO;
    }
    return std::nullopt;
}

CLGENCUADRO::CLGENCUADRO(const FORMATOHOJA& sheet, double headerRow, int first, int last)
    : DCABFILA(headerRow) {
    // Titles are stored in AAPUNTES order, not paper order: ATITULOS[0] belongs to position first.
    // A last beyond the end just yields fewer titles.
    for (int i = first; i <= last && i <= static_cast<int>(sheet.AAPUNTES.size()); ++i) {
        ATITULOS.emplace_back(runtime::alltrim(
            columnLabel(sheet, sheet.AAPUNTES[static_cast<std::size_t>(i - 1)]).value_or("")));
    }
}

void GENERARCUADROX(FORMATOHOJA& sheet, const CLGENCUADRO& p, int first, int last) {
    if (!validRange(sheet, first, last)) return;
    std::vector<Entry> entries;
    for (int i = first; i <= last; ++i) {
        const CLFMAPUNTE& c = sheet.AAPUNTES[static_cast<std::size_t>(i - 1)];
        const std::size_t t = static_cast<std::size_t>(i - first);
        // Title and column are paired here, before the sort, while i - first still matches
        // ATITULOS. A column with no title of its own gets an empty one.
        entries.push_back({t < p.ATITULOS.size() ? p.ATITULOS[t] : std::string(), c.DCOLUMNA,
                           c.DANCHO, c.NALINEACION});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.column < b.column; });
    // bounds[0] is the left edge of the table; each later element is the line between two
    // neighbouring columns.
    std::vector<double> bounds{entries[0].column - p.DDIFPREVIA};
    for (std::size_t j = 1; j < entries.size(); ++j) {
        const double end = entries[j - 1].column + entries[j - 1].width;
        // The line falls halfway between the end of one column and the start of the next: a column
        // ending at 30 and one starting at 35 give 32.5.
        bounds.push_back(entries[j].column - (entries[j].column - end) / 2);
    }
    sheet.AAPTEXTOS.clear();
    for (const Entry& e : entries) {
        CLFMTEXTO t;
        t.CTEXTO = e.title;
        t.DFILA = p.DCABFILA - p.DDIFCABECERA;
        t.DCOLUMNA = e.column;
        t.DANCHO = e.width;
        t.NALINEACION = p.NCABALINEACION;
        t.NFONT = p.NCABFUENTE;
        t.NNEGRITA = p.NCABNEGRITA;
        t.NCURSIVA = p.NCABCURSIVA;
        sheet.AAPTEXTOS.push_back(t);
    }
    sheet.AAPLINEAS.clear();
    const double left = bounds[0];
    const double right = entries.back().column + entries.back().width + p.DDIFFINAL;
    sheet.DLINEADESDECOLUMNA = left;
    sheet.DLINEAHASTACOLUMNA = right;
    const double step = sheet.APSALTO;
    // The header lies between r0 and r1, the detail rows between r1 and r2. With DCABFILA 45, a
    // step of 5 and 4 rows, these are 40, 45 and 65.
    const double r0 = p.DCABFILA - step;
    const double r1 = p.DCABFILA;
    const double r2 = p.DCABFILA + sheet.APNUMERO * step;
    const auto add = [&](int style, int width, double fr, double fc, double tr, double tc) {
        // Width 0 is how a style switches a line off, so nothing is stored for it.
        if (width >= 1) sheet.AAPLINEAS.push_back(line(style, width, fr, fc, tr, tc));
    };
    add(p.NCABARRIBA, p.NCABGARRIBA, r0, left, r0, right);
    add(p.NCABABAJO, p.NCABGABAJO, r1, left, r1, right);
    add(p.NCABIZQUIERDA, p.NCABGIZQUIERDA, r0, left, r1, left);
    add(p.NCABDERECHA, p.NCABGDERECHA, r0, right, r1, right);
    // Starts at 1 because bounds[0] is the left edge, already drawn with its own style.
    for (std::size_t j = 1; j < bounds.size(); ++j) {
        add(p.NCABINTERIOR, p.NCABGINTERIOR, r0, bounds[j], r1, bounds[j]);
    }
    // Without detail rows r2 equals r1, so only the header box is kept.
    if (sheet.APNUMERO < 1) return;
    // Stops before the last row, whose lower edge is r2 and has its own style: 4 rows from 45 give
    // rules at 50, 55 and 60.
    for (std::uint32_t k = 1; k < sheet.APNUMERO; ++k) {
        add(p.NHINTERIOR, p.NGHINTERIOR, r1 + k * step, left, r1 + k * step, right);
    }
    add(p.NHABAJO, p.NGHABAJO, r2, left, r2, right);
    add(p.NVIZQUIERDA, p.NGVIZQUIERDA, r1, left, r2, left);
    add(p.NVDERECHA, p.NGVDERECHA, r1, right, r2, right);
    for (std::size_t j = 1; j < bounds.size(); ++j) {
        add(p.NVINTERIOR, p.NGVINTERIOR, r1, bounds[j], r2, bounds[j]);
    }
}

CLGENCUADRO GENERARCUADROSIMPLEBASE(const FORMATOHOJA& sheet, int first, int last) {
    return CLGENCUADRO(sheet, sheet.APFILA - sheet.APSALTO, first, last);
}

void GENERARCUADROSIMPLE(FORMATOHOJA& sheet, int first, int last) {
    GENERARCUADROX(sheet, GENERARCUADROSIMPLEBASE(sheet, first, last), first, last);
}

void GENERARCUADROSIMPLESS(FORMATOHOJA& sheet, int first, int last) {
    CLGENCUADRO p = GENERARCUADROSIMPLEBASE(sheet, first, last);
    // Drops only the rules between detail rows; the outline and the column lines stay.
    p.NGHINTERIOR = 0;
    GENERARCUADROX(sheet, p, first, last);
}

void GENERARCUADROSIMPLESC(FORMATOHOJA& sheet, int first, int last) {
    CLGENCUADRO p = GENERARCUADROSIMPLEBASE(sheet, first, last);
    // All five detail widths go to 0, leaving just the lines of the header.
    p.NGHINTERIOR = p.NGHABAJO = p.NGVIZQUIERDA = p.NGVDERECHA = p.NGVINTERIOR = 0;
    GENERARCUADROX(sheet, p, first, last);
}

void GENERARCUADROCGRIS(FORMATOHOJA& sheet, int first, int last) {
    if (!validRange(sheet, first, last)) return;
    const double s = sheet.APSALTO;
    const double h = sheet.APFILA - s;
    // Must come before the two reads below, as shadedTitles sets the column range they use.
    shadedTitles(sheet, shadedEntries(sheet, first, last, "ERROR"), h);
    const double left = sheet.DLINEADESDECOLUMNA;
    const double right = sheet.DLINEAHASTACOLUMNA;
    sheet.AAPLINEAS.push_back(line(1, 1, h - s, left, h, right, 3, kGrey, -1));
    // The box starts half a unit above the band and spans the header and all detail rows. With
    // APFILA 50, APSALTO 5 and 4 rows, the band covers 40 to 45 and the box 39.5 to 65.1.
    sheet.AAPLINEAS.push_back(line(1, 1, h - s - 0.5, left - 0.5,
                                   h - s - 0.5 + s * (sheet.APNUMERO + 1) + 0.6, right + 0.5, 2, 0,
                                   -1));
}

void GENERARCUADROPIJAMA(FORMATOHOJA& sheet, int first, int last, std::uint32_t colour) {
    if (!validRange(sheet, first, last)) return;
    const double s = sheet.APSALTO;
    const double h = sheet.APFILA - s - 0.5;
    shadedTitles(sheet, shadedEntries(sheet, first, last, "Error"), h);
    const double a = sheet.DLINEADESDECOLUMNA - 0.5;
    const double b = sheet.DLINEAHASTACOLUMNA + 0.5;
    // Rules above the titles, below them and under the last row. With APFILA 50, APSALTO 5 and 4
    // rows, h is 44.5 and they fall at 39.3, 44.6 and 65.1.
    for (double row : {h - s - 0.2, h + 0.1, h + s * sheet.APNUMERO + 0.6}) {
        sheet.AAPLINEAS.push_back(line(1, 1, row, a, row, b, 1, 0, -1));
    }
    // Rows count from 1, so steps of 2 pick the odd ones: in the same example rows 1 and 3 get
    // bands from 45.1 to 50.1 and from 55.1 to 60.1.
    for (std::uint32_t k = 1; k <= sheet.APNUMERO; k += 2) {
        const double top = h + s * (k - 1) + 0.6;
        sheet.AAPLINEAS.push_back(line(1, 1, top, a, top + s, b, 3, colour, -1));
    }
}

}  // namespace vyr::printing
