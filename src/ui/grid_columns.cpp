/*
 * Keeps the grid's column list and the geometry that follows from it. The widths are the source:
 * RESETCOLUMNAS lays the columns end to end, and changes to the list call it before the edges are
 * used again. Cell rectangles then subtract the horizontal scroll, which ESCONDECOLHASTA sets.
 * Rows, columns and definitions count from 1, hence the "- 1" at each vector access.
 */
#include "ui/grid_core.h"

#include <algorithm>

namespace vyr::ui {

using runtime::Symbol;

// Only whole rows count: height 200 with header and rows of 18 gives 182 / 18 = 10. A row height
// of 0 gives no rows instead of a division by zero.
void GridCore::SETUPSIZE(int clientHeight) {
    s_.NALTOCLIENTE = clientHeight;
    s_.NFILASPANTALLA = s_.TAMFILA > 0 ? (clientHeight - s_.TAMCABECERA) / s_.TAMFILA : 0;
    s_.NFILASLEIDAS = s_.NFILASPANTALLA;
    s_.SILISTO = true;
    REFRESH(3);
    surface_->placeControls();
}

int GridCore::ANCHURA() const { return ANCHODESDE(1) + 3 + (s_.SISCROLL ? vscrollx_ : 0); }

// On false, `rect` is left untouched. The rectangle spans the full width of the columns and
// ignores the horizontal scroll, unlike GETCELLRECT.
bool GridCore::GETROWRECT(int row, GridRect& rect) const {
    if (row < 1 || row > s_.NFILASPANTALLA) return false;
    rect.left = 0;
    rect.top = s_.TAMCABECERA + (row - 1) * s_.TAMFILA;
    rect.bottom = rect.top + s_.TAMFILA;
    rect.right = s_.NANCHOTOTAL;
    return true;
}

// `column` must be between 1 and NCOLUMNAS, as it is not checked here; `row` only enters the
// arithmetic.
int GridCore::GETCELLRECT(int row, int column, GridRect& rect) const {
    const GridColumn& c = s_.ACOLUMNASGRID[std::size_t(column - 1)];
    rect.left = c.left - s_.NDESPLAZAMIENTOX;
    rect.right = c.right - s_.NDESPLAZAMIENTOX;
    rect.top = s_.TAMCABECERA + (row - 1) * s_.TAMFILA;
    rect.bottom = rect.top + s_.TAMFILA;
    return c.width;
}

int GridCore::GETCURRENTCELLRECT(GridRect& rect) const {
    return GETCELLRECT(s_.NFILAACTIVA, s_.COLUMNAACTIVA, rect);
}

// With header and rows of 18, y = 40 gives 22 / 18 + 1 = 2. The header needs its own test because
// integer division rounds toward zero and would make it row 1. The result can lie beyond the last
// visible row.
int GridCore::rowAt(int y) const {
    if (s_.TAMFILA <= 0) return 0;
    const int below = y - s_.TAMCABECERA;
    return below < 0 ? 0 : below / s_.TAMFILA + 1;
}

// The edges start at 0 and mean nothing until RESETCOLUMNAS runs. NCOLUMNAS must stay equal to the
// size of the list.
void GridCore::ADDCOLUMN(const std::string& caption, int definition, int width,
                         std::uint32_t display, std::optional<GridColour> text,
                         std::optional<GridColour> back) {
    s_.ACOLUMNASGRID.push_back({definition, caption, width, 0, 0, display, text, back});
    ++s_.NCOLUMNAS;
}

void GridCore::PONERCOLUMNAS(const std::vector<std::pair<int, int>>& pairs) {
    s_.SILISTO = false;
    s_.ACOLUMNASGRID.clear();
    s_.NCOLUMNAS = 0;
    for (const auto& [index, width] : pairs) {
        const GridDefinition& d = (*s_.ADLV)[std::size_t(index - 1)];
        ADDCOLUMN(d.DLV_CABECERA, index, width, std::uint32_t(d.DLV_ALINEACION),
                  d.elements >= 8 ? d.DLV_COLOR_TEXTO : std::nullopt,
                  d.elements >= 9 ? d.DLV_COLOR_FONDO : std::nullopt);
    }
    ESCONDECOLHASTA(0);
    RESETCOLUMNAS();
    s_.SILISTO = true;
}

// Widths 50, 30 and 20 give the edges 0-50, 50-80 and 80-100, and a total of 100.
GridCore& GridCore::RESETCOLUMNAS() {
    int x = 0;
    for (GridColumn& c : s_.ACOLUMNASGRID) {
        c.left = x;
        x += c.width;
        c.right = x;
    }
    s_.NANCHOTOTAL = x;
    return BUFFERRESET();
}

void GridCore::NUEVACOLUMNA(int definition) {
    s_.SILISTO = false;
    const GridDefinition& d = (*s_.ADLV)[std::size_t(definition - 1)];
    ADDCOLUMN(d.DLV_CABECERA, definition, d.DLV_LONGITUD, std::uint32_t(d.DLV_ALINEACION),
              d.elements >= 8 ? d.DLV_COLOR_TEXTO : std::nullopt,
              d.elements >= 9 ? d.DLV_COLOR_FONDO : std::nullopt);
    RESETCOLUMNAS();
    s_.SILISTO = true;
    if (owner_.declares(GridOwner::RehacerAncho)) owner_.PANTALLAREHACERANCHO();
}

// A definition that no column shows leaves everything as it was.
void GridCore::BORRACOLUMNA(int definition) {
    const auto it = std::find_if(s_.ACOLUMNASGRID.begin(), s_.ACOLUMNASGRID.end(),
                                 [&](const GridColumn& c) { return c.definition == definition; });
    if (it == s_.ACOLUMNASGRID.end()) return;
    s_.SILISTO = false;
    s_.ACOLUMNASGRID.erase(it);
    --s_.NCOLUMNAS;
    // At least one column must stay unhidden: with 3 columns and 2 hidden, removing one leaves 2,
    // so just 1 may stay hidden.
    if (s_.NCOLOCULTAS >= s_.NCOLUMNAS) ESCONDECOLHASTA(s_.NCOLOCULTAS - 1);
    RESETCOLUMNAS();
    s_.SILISTO = true;
    if (owner_.declares(GridOwner::RehacerAncho)) owner_.PANTALLAREHACERANCHO();
}

// `t` is the place to insert before, counted with the dragged column still in the list. Taking
// that column out shifts the later ones, so moving 2 before 5 inserts at 4. NCOLUMNAS + 1 moves it
// to the end.
bool GridCore::MUEVEACOLUMNA(int t) {
    const int s = s_.NCOLARRASTRE;
    if (t == s || s < 1 || s > s_.NCOLUMNAS) return false;
    if (t > s) --t;
    t = std::clamp(t, 1, s_.NCOLUMNAS);
    const GridColumn moved = s_.ACOLUMNASGRID[std::size_t(s - 1)];
    s_.ACOLUMNASGRID.erase(s_.ACOLUMNASGRID.begin() + (s - 1));
    s_.ACOLUMNASGRID.insert(s_.ACOLUMNASGRID.begin() + (t - 1), moved);
    RESETCOLUMNAS();
    REFRESH();
    return true;
}

// Drops before the first unhidden column whose scrolled left edge lies beyond x: with edges 0, 50,
// 80 and x = 60 that is column 3. When none does, the column goes last.
bool GridCore::MUEVECOLUMNA() {
    if (s_.NXARRASTRE == 0) return false;
    const int x = s_.NXARRASTRE - s_.NPUNTOARRASTRE;
    for (int c = s_.NCOLOCULTAS + 1; c <= s_.NCOLUMNAS; ++c)
        if (s_.ACOLUMNASGRID[std::size_t(c - 1)].left - s_.NDESPLAZAMIENTOX > x)
            return MUEVEACOLUMNA(c);
    return MUEVEACOLUMNA(s_.NCOLUMNAS + 1);
}

// Normally scrolls past the first n columns: widths 50, 30, 20 and n = 2 give an offset of 80.
// Asking to hide them all instead moves on in steps of 100, so a wide last column can be read, and
// returns to its start once the offset exceeds the room. A smaller n first takes back one such
// step without changing NCOLOCULTAS.
void GridCore::ESCONDECOLHASTA(int n) {
    if (n < s_.NCOLUMNAS) {
        if (n < 1) n = 0;
        if (s_.NDESPLAZAMIENTOEXTRA >= 1) {
            s_.NDESPLAZAMIENTOEXTRA -= 100;
            s_.NDESPLAZAMIENTOX -= 100;
        } else {
            s_.NCOLOCULTAS = n;
            s_.NDESPLAZAMIENTOX = ANCHOHASTA(n);
        }
    } else if (n == s_.NCOLUMNAS) {
        const int room = surface_->surfaceWidth() - vscrollx_ - 10;
        if (s_.NDESPLAZAMIENTOX > room) {
            s_.NDESPLAZAMIENTOX = ANCHOHASTA(s_.NCOLOCULTAS);
            s_.NDESPLAZAMIENTOEXTRA = 0;
        } else {
            s_.NDESPLAZAMIENTOX += 100;
            s_.NDESPLAZAMIENTOEXTRA += 100;
        }
    }
}

int GridCore::ANCHODESDE(int n) const {
    int sum = 0;
    for (int c = std::max(n, 1); c <= s_.NCOLUMNAS; ++c)
        sum += s_.ACOLUMNASGRID[std::size_t(c - 1)].width;
    return sum;
}

int GridCore::ANCHOHASTA(int n) const {
    int sum = 0;
    for (int c = 1; c <= std::min(n, s_.NCOLUMNAS); ++c)
        sum += s_.ACOLUMNASGRID[std::size_t(c - 1)].width;
    return sum;
}

// Pairs follow the present screen order, so moved columns come out in their new places.
std::vector<std::pair<Symbol, int>> GridCore::ACOLUMNAS() const {
    std::vector<std::pair<Symbol, int>> out;
    for (const GridColumn& c : s_.ACOLUMNASGRID)
        out.emplace_back((*s_.ADLV)[std::size_t(c.definition - 1)].DLV_SIMBOLO, c.width);
    return out;
}

std::vector<int> GridCore::ACOLUMNASN() const {
    std::vector<int> out;
    for (const GridColumn& c : s_.ACOLUMNASGRID) out.push_back(c.definition);
    return out;
}

// Columns hold a copy of the caption, so one changed in the definitions reaches the header through
// this call.
GridCore& GridCore::RELEECABECERAS() {
    for (GridColumn& c : s_.ACOLUMNASGRID)
        c.caption = (*s_.ADLV)[std::size_t(c.definition - 1)].DLV_CABECERA;
    invalidate(true);
    return *this;
}

bool GridCore::SIESTACAMPO(Symbol field) const { return MIRACOLCAMPO(field) > 0; }

}  // namespace vyr::ui
