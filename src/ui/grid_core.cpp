/*
 * Prepares the grid's state before it is shown. The constructor takes colours and row height from
 * the default list options, SETUP brings in the definitions, columns and data source, and the
 * chained setters then replace single settings. The setters just store their value, without
 * redrawing or recomputing the layout.
 */
#include "ui/grid_core.h"

#include <algorithm>

#include "common/company_settings.h"
#include "common/text_routines.h"
#include "platform/fonts.h"
#include "settings/rpargen.h"

namespace vyr::ui {

using runtime::Symbol;

namespace {

// One shared surface for grids that have none of their own, so surface_ is never null and its
// callers need no test.
GridSurface& nullSurface() {
    static GridSurface surface;
    return surface;
}

}  // namespace

// Each channel keeps the rest of the percentage: 200 darkened by 35 becomes 200 * 65 / 100 = 130.
// 0 leaves the colour as it is, and 100 or more gives black.
GridColour VTDARKCOLOR(GridColour colour, int percentage) {
    const int keep = 100 - std::clamp(percentage, 0, 100);
    return gridRgb(platform::mulDiv(gridRed(colour), keep, 100),
                   platform::mulDiv(gridGreen(colour), keep, 100),
                   platform::mulDiv(gridBlue(colour), keep, 100));
}

// surface_ is set in the initialiser list because ESCONDECOLHASTA, called at the end, can ask it
// for its width.
GridCore::GridCore(GridOwner& owner) : owner_(owner), surface_(&nullSurface()) {
    const settings::DLVCONFIGURACION& conf = settings::defaultListOptions();
    s_.COLORTEXTO = conf.COLORTEXTO;
    s_.COLORFONDO = conf.COLORFONDO;
    s_.COLORTEXTOCA = conf.COLORTEXTOCA;
    s_.COLORFONDOCA = conf.COLORFONDOCA;
    s_.COLORNUMEROSNEGATIVOS = conf.COLORNUMEROSNEGATIVOS;
    // Derived from the background, so it must come after COLORFONDO is set.
    s_.COLORLINEAS = VTDARKCOLOR(s_.COLORFONDO, 35);
    s_.COLORTEXTOH = conf.COLORTEXTOH;
    s_.COLORFONDOH = conf.COLORFONDOH;
    s_.COLORRECUADROH = conf.COLORRECUADROH;
    s_.TMPCOLORTEXTO = s_.COLORTEXTO;
    s_.TMPCOLORFONDO = s_.COLORFONDO;
    s_.TMPCOLORTEXTOCA = s_.COLORTEXTOCA;
    s_.TMPCOLORFONDOCA = s_.COLORFONDOCA;
    BUFFERRESET();
    // The height is cut to a whole number before the test, so 0.5 also falls back to 18.
    s_.TAMFILA = int(conf.ALTURALINEA) > 0 ? int(conf.ALTURALINEA) : 18;
    s_.TAMCABECERA = s_.TAMFILA;
    ESCONDECOLHASTA(0);
}

void GridCore::setSurface(GridSurface* surface) { surface_ = surface ? surface : &nullSurface(); }

// tam10x_ is divided by ten: at 70, 8 characters take 56 + 3 = 59 pixels.
int GridCore::charactersToPixels(int characters) const {
    return platform::mulDiv(characters, tam10x_, 10) + 3;
}

// The definitions must be in place before the columns, which are built from them. Widths passed in
// `columns` are pixels and used as given; with no columns, every definition is shown in order and
// its length converted from characters. Two decimals make the amount picture "999,999,999,999.99".
void GridCore::SETUP(data::Cursor* source, std::shared_ptr<GridDefinitions> definitions,
                     const std::vector<std::pair<int, int>>& columns, Symbol name) {
    const int decimals = common::companySettings().DECIMALES();
    s_.CPICTUREIMPORTE = "999,999,999,999";
    if (decimals > 0) s_.CPICTUREIMPORTE += "." + std::string(std::size_t(decimals), '9');
    ADLVRACIONALIZA(std::move(definitions));
    std::vector<std::pair<int, int>> shown = columns;
    if (shown.empty())
        for (std::size_t i = 0; i < s_.ADLV->size(); ++i)
            shown.emplace_back(int(i) + 1, charactersToPixels((*s_.ADLV)[i].DLV_LONGITUD));
    PONERCOLUMNAS(shown);
    source_ = source;
    name_ = name;
}

// A null list becomes an empty one, so ADLV can be read afterwards. The definitions are changed in
// place, which other holders of the shared list see too. Raising `elements` to 10 makes a second
// pass skip them and keep their label.
void GridCore::ADLVRACIONALIZA(std::shared_ptr<GridDefinitions> definitions) {
    s_.ADLV = definitions ? std::move(definitions) : std::make_shared<GridDefinitions>();
    for (GridDefinition& d : *s_.ADLV) {
        if (d.elements >= 10) continue;
        d.elements = 10;
        d.DLV_ROTULO = !d.DLV_CABECERA.empty() ? d.DLV_CABECERA
                                               : common::PRIMERAMAYUSCULA(d.DLV_SIMBOLO.name());
    }
}

// An edit mode counts only when the definition has more than five elements. An empty list makes
// the grid read-only. It reads ADLV, so SETUP comes first.
GridCore& GridCore::SIEDITABLEAUTOMATICO() {
    s_.SIEDITABLE = std::any_of(s_.ADLV->begin(), s_.ADLV->end(), [](const GridDefinition& d) {
        return d.elements > 5 && d.DLV_EDICION != GridEdit::None;
    });
    return *this;
}

// SETUPSIZE derives the number of visible rows from this height, so it has to run after a change.
GridCore& GridCore::TAMFILA(int pixels) {
    s_.TAMFILA = pixels;
    return *this;
}
GridCore& GridCore::TAMCABECERA(int pixels) {
    s_.TAMCABECERA = pixels;
    return *this;
}
GridCore& GridCore::COLORTEXTO(GridColour c) {
    s_.COLORTEXTO = c;
    return *this;
}
// Replaces the line colour as well, so a COLORLINEAS of one's own must be set after this call.
GridCore& GridCore::COLORFONDO(GridColour c) {
    s_.COLORFONDO = c;
    s_.COLORLINEAS = VTDARKCOLOR(c, 30);
    return *this;
}
GridCore& GridCore::COLORTEXTOCA(GridColour c) {
    s_.COLORTEXTOCA = c;
    return *this;
}
GridCore& GridCore::COLORFONDOCA(GridColour c) {
    s_.COLORFONDOCA = c;
    return *this;
}
GridCore& GridCore::COLORLINEAS(GridColour c) {
    s_.COLORLINEAS = c;
    return *this;
}
GridCore& GridCore::TMPCOLORTEXTO(GridColour c) {
    s_.TMPCOLORTEXTO = c;
    return *this;
}
GridCore& GridCore::TMPCOLORFONDO(GridColour c) {
    s_.TMPCOLORFONDO = c;
    return *this;
}
GridCore& GridCore::TMPCOLORTEXTOCA(GridColour c) {
    s_.TMPCOLORTEXTOCA = c;
    return *this;
}
GridCore& GridCore::TMPCOLORFONDOCA(GridColour c) {
    s_.TMPCOLORFONDOCA = c;
    return *this;
}
GridCore& GridCore::SILINEACOMPLETA(bool on) {
    s_.SILINEACOMPLETA = on;
    return *this;
}
GridCore& GridCore::SIIMPLINEASSEP(bool on) {
    s_.SIIMPLINEASSEP = on;
    return *this;
}
GridCore& GridCore::SIMARCOCOL(bool on) {
    s_.SIMARCOCOL = on;
    return *this;
}
GridCore& GridCore::SIPREGUNTACOLOR(bool on) {
    s_.SIPREGUNTACOLOR = on;
    return *this;
}
GridCore& GridCore::SISCROLL(bool on) {
    s_.SISCROLL = on;
    return *this;
}
GridCore& GridCore::SIMOVCOLUMNAS(bool on) {
    s_.SIMOVCOLUMNAS = on;
    return *this;
}
GridCore& GridCore::SITAMCOLUMNAS(bool on) {
    s_.SITAMCOLUMNAS = on;
    return *this;
}
GridCore& GridCore::SIEDITABLE(bool on) {
    s_.SIEDITABLE = on;
    return *this;
}
// Not checked against the list; GETCURRENTCELLRECT uses it as an index, so it must name an
// existing column by then.
GridCore& GridCore::COLUMNAACTIVA(int column) {
    s_.COLUMNAACTIVA = column;
    return *this;
}
GridCore& GridCore::NFILAACTIVA(int row) {
    s_.NFILAACTIVA = row;
    return *this;
}
// Replaces the whole list of keys; nothing is added to the earlier one.
GridCore& GridCore::ATECLASCONTROL(std::vector<int> keys) {
    s_.ATECLASCONTROL = std::move(keys);
    return *this;
}

// Goes from screen position to definition number to definition: if column 2 shows definition 5, it
// returns element 4 of ADLV. `column` must exist.
const GridDefinition& GridCore::definitionOfColumn(int column) const {
    return (*s_.ADLV)[std::size_t(s_.ACOLUMNASGRID[std::size_t(column - 1)].definition - 1)];
}

}  // namespace vyr::ui
