#include "ui/grid_core.h"

#include <algorithm>
#include <map>

#include "common/company_settings.h"
#include "common/number_format.h"
#include "common/number_signs.h"
#include "common/text_routines.h"
#include "platform/fonts.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rpargen.h"

namespace vyr::ui {

using runtime::Symbol;
using runtime::Value;

namespace {

constexpr int kScrollLimit = 32000;

// Key codes of the program's keyboard.
enum Key : int {
    kTab = 9,
    kEnter = 13,
    kEsc = 27,
    kPageUp = 33,
    kPageDown = 34,
    kEnd = 35,
    kHome = 36,
    kLeft = 37,
    kUp = 38,
    kRight = 39,
    kDown = 40,
    kInsert = 45,
    kDelete = 46,
    kB = 66,
};

std::string numberText(double x) {
    std::string text = common::NTRIMINTERNO(x);
    const char sign = common::SEPARADORDECIMAL();
    if (sign != '.') std::replace(text.begin(), text.end(), '.', sign);
    return text;
}

std::string dateText(const Value& v) {
    return v.isDate() ? v.asDate().text(runtime::Expression::settings().century) : std::string();
}

// The default text of a value for an editor's initial text.
std::string editText(const Value& v) {
    if (v.isString()) return v.asString();
    if (v.isNumber()) return numberText(v.asNumber());
    if (v.isDate()) return dateText(v);
    if (v.isLogical()) return v.asLogical() ? "T" : "F";
    return {};
}

GridSurface& nullSurface() {
    static GridSurface surface;
    return surface;
}

}  // namespace

GridColour VTDARKCOLOR(GridColour colour, int percentage) {
    const int keep = 100 - std::clamp(percentage, 0, 100);
    return gridRgb(platform::mulDiv(gridRed(colour), keep, 100),
                   platform::mulDiv(gridGreen(colour), keep, 100),
                   platform::mulDiv(gridBlue(colour), keep, 100));
}

void GridSurface::repaintRow(int) {}
void GridSurface::repaintAll(bool) {}
void GridSurface::takeFocus() {}
int GridSurface::surfaceWidth() const { return 0; }
void GridSurface::ensureScrollBar() {}
bool GridSurface::hasScrollBar() const { return false; }
void GridSurface::setScrollRange(int) {}
void GridSurface::setScrollPosition(int) {}
void GridSurface::placeControls() {}
void GridSurface::openTextEditor(const GridRect&, const dbf::FIELDSPEC*, const std::string&, int) {}
void GridSurface::openListEditor(const GridRect&, const GridEditParameter&, const Value&, int) {}
bool GridSurface::editorOpen() const { return false; }
std::optional<Value> GridSurface::editorValue() { return std::nullopt; }
void GridSurface::closeEditor() {}
void GridSurface::captureMouse(bool) {}
void GridSurface::drawDragFeedback() {}

GridCore::GridCore(GridOwner& owner) : owner_(owner), surface_(&nullSurface()) {
    const settings::DLVCONFIGURACION& conf = settings::defaultListOptions();
    s_.COLORTEXTO = conf.COLORTEXTO;
    s_.COLORFONDO = conf.COLORFONDO;
    s_.COLORTEXTOCA = conf.COLORTEXTOCA;
    s_.COLORFONDOCA = conf.COLORFONDOCA;
    s_.COLORNUMEROSNEGATIVOS = conf.COLORNUMEROSNEGATIVOS;
    s_.COLORLINEAS = VTDARKCOLOR(s_.COLORFONDO, 35);
    s_.COLORTEXTOH = conf.COLORTEXTOH;
    s_.COLORFONDOH = conf.COLORFONDOH;
    s_.COLORRECUADROH = conf.COLORRECUADROH;
    s_.TMPCOLORTEXTO = s_.COLORTEXTO;
    s_.TMPCOLORFONDO = s_.COLORFONDO;
    s_.TMPCOLORTEXTOCA = s_.COLORTEXTOCA;
    s_.TMPCOLORFONDOCA = s_.COLORFONDOCA;
    BUFFERRESET();
    s_.TAMFILA = int(conf.ALTURALINEA) > 0 ? int(conf.ALTURALINEA) : 18;
    s_.TAMCABECERA = s_.TAMFILA;
    ESCONDECOLHASTA(0);
}

void GridCore::setSurface(GridSurface* surface) { surface_ = surface ? surface : &nullSurface(); }

int GridCore::charactersToPixels(int characters) const {
    return platform::mulDiv(characters, tam10x_, 10) + 3;
}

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

void GridCore::ADLVRACIONALIZA(std::shared_ptr<GridDefinitions> definitions) {
    s_.ADLV = definitions ? std::move(definitions) : std::make_shared<GridDefinitions>();
    for (GridDefinition& d : *s_.ADLV) {
        if (d.elements >= 10) continue;
        d.elements = 10;
        d.DLV_ROTULO = !d.DLV_CABECERA.empty() ? d.DLV_CABECERA
                                               : common::PRIMERAMAYUSCULA(d.DLV_SIMBOLO.name());
    }
}

GridCore& GridCore::SIEDITABLEAUTOMATICO() {
    s_.SIEDITABLE = std::any_of(s_.ADLV->begin(), s_.ADLV->end(), [](const GridDefinition& d) {
        return d.elements > 5 && d.DLV_EDICION != GridEdit::None;
    });
    return *this;
}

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
GridCore& GridCore::COLUMNAACTIVA(int column) {
    s_.COLUMNAACTIVA = column;
    return *this;
}
GridCore& GridCore::ATECLASCONTROL(std::vector<int> keys) {
    s_.ATECLASCONTROL = std::move(keys);
    return *this;
}

// ---- cache and page

GridCore& GridCore::BUFFERRESET() {
    for (auto& row : s_.ABUFFER) row.reset();
    s_.AUSOHUECO.fill(0);
    s_.AREGISTROHUECO.fill(0);
    s_.AHUECOFILA.fill(0);
    s_.NRELOJBUFFER = 0;
    s_.NFILASPAGINA = 0;
    return *this;
}

void GridCore::BUFFERLEEDBF(int n) {
    if (n < 1 || n > GridState::kSlots) return;
    if (s_.NFILASPANTALLA >= 1 && n > s_.NFILASPANTALLA + 1) return;
    const std::uint32_t r = s_.AREGISTROS[std::size_t(n)];
    s_.NFILASPAGINA = n;
    if (n == 1) {
        // Stamps are 16 bits: before the clock passes them, the slots are
        // renumbered in their order of use, so the oldest still go first.
        if (s_.NRELOJBUFFER >= 0xFFFF) {
            std::map<std::uint16_t, std::uint16_t> renumbered;
            for (int i = 1; i <= GridState::kSlots; ++i)
                if (s_.AUSOHUECO[std::size_t(i)] != 0) renumbered[s_.AUSOHUECO[std::size_t(i)]] = 0;
            std::uint16_t next = 0;
            for (auto& [stamp, to] : renumbered) to = ++next;
            for (int i = 1; i <= GridState::kSlots; ++i)
                if (s_.AUSOHUECO[std::size_t(i)] != 0)
                    s_.AUSOHUECO[std::size_t(i)] = renumbered[s_.AUSOHUECO[std::size_t(i)]];
            s_.NRELOJBUFFER = next;
        }
        ++s_.NRELOJBUFFER;
    }
    const auto stamp = std::uint16_t(s_.NRELOJBUFFER);
    for (int i = 1; i <= GridState::kSlots; ++i) {
        if (s_.AUSOHUECO[std::size_t(i)] != 0 && s_.AREGISTROHUECO[std::size_t(i)] == r) {
            s_.AUSOHUECO[std::size_t(i)] = stamp;
            s_.AHUECOFILA[std::size_t(n)] = i;
            return;
        }
    }
    int victim = 1;
    if (s_.AUSOHUECO[1] != 0) {
        for (int i = 2; i <= GridState::kSlots; ++i) {
            if (s_.AUSOHUECO[std::size_t(i)] == 0) {
                victim = i;
                break;
            }
            if (s_.AUSOHUECO[std::size_t(i)] < s_.AUSOHUECO[std::size_t(victim)]) victim = i;
        }
    }
    s_.AHUECOFILA[std::size_t(n)] = victim;
    s_.AUSOHUECO[std::size_t(victim)] = stamp;
    s_.AREGISTROHUECO[std::size_t(victim)] = r;
    runtime::Array row;
    row.reserve(std::size_t(s_.NCOLUMNAS));
    for (int c = 1; c <= s_.NCOLUMNAS; ++c) row.push_back(displayValue(definitionOfColumn(c)));
    s_.ABUFFER[std::size_t(victim)] = std::move(row);
}

Value GridCore::displayValue(const GridDefinition& d) {
    if (d.DLV_TIPO == GridKind::Calculated) return owner_.COLUMNA(d.DLV_SIMBOLO);
    if (d.DLV_TIPO == GridKind::Empty) return Value(std::string());
    const Value v = source_ ? source_->field(d.DLV_SIMBOLO) : Value();
    const runtime::NumberSigns signs = common::numberSigns();
    auto amount = [&](bool zeroEmpty) {
        const double x = v.asNumber();
        if (zeroEmpty && runtime::amountIsZero(x)) return Value(std::string());
        return Value(
            std::string(runtime::ltrim(runtime::formatNumber(x, s_.CPICTUREIMPORTE, signs))));
    };
    switch (d.DLV_TIPO) {
        case GridKind::Text:
            return v.isString() ? Value(std::string(runtime::rtrim(v.asString()))) : v;
        case GridKind::Number:
            return Value(v.isNumber() ? numberText(v.asNumber()) : std::string());
        case GridKind::Amount:
            return amount(true);
        case GridKind::AmountZero:
            return amount(false);
        case GridKind::Whole:
            if (runtime::amountIsZero(v.asNumber())) return Value(std::string());
            return Value(std::string(
                runtime::ltrim(runtime::formatNumber(v.asNumber(), "999,999,999,999", signs))));
        case GridKind::Date:
            return Value(dateText(v));
        case GridKind::NumberNoZero:
            return Value(v.isNumber() && v.asNumber() != 0 ? numberText(v.asNumber())
                                                           : std::string());
        case GridKind::DateNoEmpty:
            return Value(v.isDate() && !v.asDate().empty() ? dateText(v) : std::string());
        default:
            return v;
    }
}

const GridDefinition& GridCore::definitionOfColumn(int column) const {
    return (*s_.ADLV)[std::size_t(s_.ACOLUMNASGRID[std::size_t(column - 1)].definition - 1)];
}

Value GridCore::BUFFERVALOR(int row, int column) const {
    if (row > s_.NFILASPAGINA || row < 1) return Value(std::string());
    const int slot = s_.AHUECOFILA[std::size_t(row)];
    if (slot < 1 || !s_.ABUFFER[std::size_t(slot)]) return Value(std::string());
    const runtime::Array& cells = *s_.ABUFFER[std::size_t(slot)];
    return column >= 1 && std::size_t(column) <= cells.size() ? cells[std::size_t(column - 1)]
                                                              : Value();
}

bool GridCore::READPAGE(std::uint32_t start, long select) {
    if (!source_) return false;
    const std::uint32_t remembered = source_->recordNumber();
    if (s_.SILEYENDO || !s_.SILISTO) return false;
    s_.SILEYENDO = true;
    s_.NFILASPAGINA = 0;
    if (start == 0) {
        start = source_->recordNumber();
        s_.NFILAACTIVA = 1;
    }
    if (start != 0) {
        source_->goTo(start);
        source_->skip(-1);
        s_.SIPRINCIPIO = source_->atBeginning();
        source_->goTo(start);
    } else {
        source_->goTop();
        s_.SIPRINCIPIO = true;
    }
    s_.SIFINAL = false;
    s_.NFILASLEIDAS = 0;
    if (source_->atEnd()) {
        s_.SIFINAL = true;
    } else {
        int i = 0;
        bool restarted = false;
        while (true) {
            if (i == GridState::kMaxPage) break;
            ++i;
            ++s_.NFILASLEIDAS;
            s_.AREGISTROS[std::size_t(i)] = source_->recordNumber();
            BUFFERLEEDBF(i);
            source_->skip(1);
            if (i == s_.NFILASPANTALLA) {
                s_.SIFINAL = source_->atEnd();
                break;
            }
            if (!source_->atEnd()) continue;
            s_.SIFINAL = true;
            if (i == 1 && !restarted && s_.NFILASPANTALLA > 1) {
                source_->skip(-s_.NFILASPANTALLA);
                restarted = true;
                i = 0;
                continue;
            }
            break;
        }
        if (restarted) s_.NFILAACTIVA = s_.NFILASPAGINA;
    }
    std::uint32_t restore = remembered;
    if (select >= 1) {
        for (int row = 1; row <= s_.NFILASPAGINA; ++row) {
            if (s_.AREGISTROS[std::size_t(row)] == std::uint32_t(select)) {
                s_.NFILAACTIVA = row;
                source_->goTo(std::uint32_t(select));
                restore = std::uint32_t(select);
                break;
            }
        }
    }
    if (restore >= 1 && restore != source_->recordNumber()) source_->goTo(restore);
    s_.SILEYENDO = false;
    return true;
}

Value GridCore::VALORCAMPO(int definition) {
    return displayValue((*s_.ADLV)[std::size_t(definition - 1)]);
}

std::uint32_t GridCore::GETCURREC() const {
    if (s_.NFILASLEIDAS == 0 || s_.NFILAACTIVA < 1 || s_.NFILAACTIVA > s_.NFILASPAGINA) return 0;
    return s_.AREGISTROS[std::size_t(s_.NFILAACTIVA)];
}

void GridCore::UPDATEROW(int row) {
    if (row == 0) row = s_.NFILAACTIVA;
    if (row < 1 || row > s_.NFILASPANTALLA) return;
    surface_->repaintRow(row);
}

void GridCore::invalidate(bool erase) { surface_->repaintAll(erase); }

void GridCore::repaintTwo(int oldRow, int newRow) {
    UPDATEROW(oldRow);
    if (newRow != oldRow) UPDATEROW(newRow);
    followCurrentRow();
}

// List commands act on the source's current record: it follows the current
// row at every move, not only when the row is painted.
void GridCore::followCurrentRow() {
    const std::uint32_t record = GETCURREC();
    if (source_ && record != 0 && source_->recordNumber() != record) source_->goTo(record);
}

void GridCore::UPDATEREC(std::uint32_t r) {
    if (!source_) return;
    int n = s_.NFILAACTIVA;
    std::uint32_t start;
    if (r == 0) {
        source_->goTop();
        r = start = source_->recordNumber();
    } else {
        source_->goTo(r);
        start = r;
        if (n > 1 && source_->lastRecord() > 0) {
            while (n > 1) {
                if (!source_->skip(-1)) {
                    if (source_->atBeginning()) start = source_->recordNumber();
                    break;
                }
                start = source_->recordNumber();
                if (source_->atBeginning() || source_->atEnd()) break;
                --n;
            }
            source_->goTo(r);
        }
    }
    if (READPAGE(start, long(r))) invalidate();
}

void GridCore::freeSlotOf(std::uint32_t record) {
    for (int i = 1; i <= GridState::kSlots; ++i) {
        if (s_.AUSOHUECO[std::size_t(i)] != 0 && s_.AREGISTROHUECO[std::size_t(i)] == record) {
            s_.AUSOHUECO[std::size_t(i)] = 0;
            s_.AREGISTROHUECO[std::size_t(i)] = 0;
            return;
        }
    }
}

void GridCore::REFRESH(int mode) {
    if (!source_) return;
    bool full = mode == 2;
    std::uint32_t r = source_->recordNumber();
    if (r == 0 || source_->atEnd() || source_->atBeginning() || source_->isDeleted()) {
        source_->skip(0);
        r = source_->atEnd() ? 0 : source_->recordNumber();
        full = true;
    }
    auto rowOf = [&](std::uint32_t record) {
        for (int row = 1; row <= s_.NFILASPAGINA; ++row)
            if (s_.AREGISTROS[std::size_t(row)] == record) return row;
        return 0;
    };
    if (!full) {
        const int row = rowOf(r);
        if (mode == 1) {
            freeSlotOf(r);
            if (row > 0)
                s_.NFILAACTIVA = row;
            else
                full = true;
        } else if (mode == 3) {
            if (row > 0) {
                const int old = s_.NFILAACTIVA;
                s_.NFILAACTIVA = row;
                repaintTwo(old, row);
                return;
            }
            full = true;
        } else {
            full = true;
        }
    }
    if (full) BUFFERRESET();
    UPDATEREC(r);
    if (full) ACTUALIZA(1);
}

void GridCore::REFRESCACROW() {
    if (s_.NFILAACTIVA < 1 || s_.NFILAACTIVA > s_.NFILASPAGINA || !source_) return;
    const int row = s_.NFILAACTIVA;
    const int slot = s_.AHUECOFILA[std::size_t(row)];
    if (slot >= 1) {
        s_.AUSOHUECO[std::size_t(slot)] = 0;
        s_.AREGISTROHUECO[std::size_t(slot)] = 0;
    }
    s_.AHUECOFILA[std::size_t(row)] = 0;
    // The row is read from its own record, wherever storing left the source.
    const std::uint32_t record = s_.AREGISTROS[std::size_t(row)];
    if (source_->recordNumber() != record) source_->goTo(record);
    const int pageRows = s_.NFILASPAGINA;
    BUFFERLEEDBF(row);
    s_.NFILASPAGINA = pageRows;
    REFRESH(3);
}

// ---- geometry

void GridCore::SETUPSIZE(int clientHeight) {
    s_.NALTOCLIENTE = clientHeight;
    s_.NFILASPANTALLA = s_.TAMFILA > 0 ? (clientHeight - s_.TAMCABECERA) / s_.TAMFILA : 0;
    s_.NFILASLEIDAS = s_.NFILASPANTALLA;
    s_.SILISTO = true;
    REFRESH(3);
    surface_->placeControls();
}

int GridCore::ANCHURA() const { return ANCHODESDE(1) + 3 + (s_.SISCROLL ? vscrollx_ : 0); }

bool GridCore::GETROWRECT(int row, GridRect& rect) const {
    if (row < 1 || row > s_.NFILASPANTALLA) return false;
    rect.left = 0;
    rect.top = s_.TAMCABECERA + (row - 1) * s_.TAMFILA;
    rect.bottom = rect.top + s_.TAMFILA;
    rect.right = s_.NANCHOTOTAL;
    return true;
}

int GridCore::GETCELLRECT(int row, int column, GridRect& rect) const {
    const GridColumn& c = s_.ACOLUMNASGRID[std::size_t(column - 1)];
    rect.left = c.left - s_.NDESPLAZAMIENTOX;
    rect.right = c.right - s_.NDESPLAZAMIENTOX;
    rect.top = s_.TAMCABECERA + (row - 1) * s_.TAMFILA;
    rect.bottom = rect.top + s_.TAMFILA;
    return c.width;
}

int GridCore::rowAt(int y) const {
    if (s_.TAMFILA <= 0) return 0;
    const int below = y - s_.TAMCABECERA;
    return below < 0 ? 0 : below / s_.TAMFILA + 1;
}

// ---- columns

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

void GridCore::BORRACOLUMNA(int definition) {
    const auto it = std::find_if(s_.ACOLUMNASGRID.begin(), s_.ACOLUMNASGRID.end(),
                                 [&](const GridColumn& c) { return c.definition == definition; });
    if (it == s_.ACOLUMNASGRID.end()) return;
    s_.SILISTO = false;
    s_.ACOLUMNASGRID.erase(it);
    --s_.NCOLUMNAS;
    if (s_.NCOLOCULTAS >= s_.NCOLUMNAS) ESCONDECOLHASTA(s_.NCOLOCULTAS - 1);
    RESETCOLUMNAS();
    s_.SILISTO = true;
    if (owner_.declares(GridOwner::RehacerAncho)) owner_.PANTALLAREHACERANCHO();
}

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

bool GridCore::MUEVECOLUMNA() {
    if (s_.NXARRASTRE == 0) return false;
    const int x = s_.NXARRASTRE - s_.NPUNTOARRASTRE;
    for (int c = s_.NCOLOCULTAS + 1; c <= s_.NCOLUMNAS; ++c)
        if (s_.ACOLUMNASGRID[std::size_t(c - 1)].left - s_.NDESPLAZAMIENTOX > x)
            return MUEVEACOLUMNA(c);
    return MUEVEACOLUMNA(s_.NCOLUMNAS + 1);
}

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

GridCore& GridCore::RELEECABECERAS() {
    for (GridColumn& c : s_.ACOLUMNASGRID)
        c.caption = (*s_.ADLV)[std::size_t(c.definition - 1)].DLV_CABECERA;
    invalidate(true);
    return *this;
}

bool GridCore::SIESTACAMPO(Symbol field) const { return MIRACOLCAMPO(field) > 0; }

// ---- scrolling

void GridCore::VSCROLL(int code, long argument) {
    if (!s_.SIFOCO) surface_->takeFocus();
    if (s_.NFILASLEIDAS == 0 || !source_) {
        invalidate();
        return;
    }
    const int old = s_.NFILAACTIVA;
    // The last row holding a record: a page read that restarted counts its
    // first pass in NFILASLEIDAS, which never names a row past the page.
    const auto lastRow = [&] { return std::min(s_.NFILASLEIDAS, s_.NFILASPAGINA); };
    const std::uint32_t pageStart = s_.AREGISTROS[1];
    switch (code) {
        case 0:
            if (s_.NFILAACTIVA >= 2 && argument == 0) {
                --s_.NFILAACTIVA;
                repaintTwo(old, s_.NFILAACTIVA);
            } else if (s_.SIPRINCIPIO) {
                if (argument >= 1 && old >= 2) {
                    s_.NFILAACTIVA = old - 1;
                    invalidate();
                }
            } else {
                source_->goTo(pageStart);
                source_->skip(-1);
                READPAGE(source_->recordNumber(), 0);
                if (argument >= 1 && old <= s_.NFILASPAGINA) s_.NFILAACTIVA = old;
                invalidate();
            }
            break;
        case 1:
            if (s_.NFILAACTIVA < lastRow() && argument == 0) {
                ++s_.NFILAACTIVA;
                repaintTwo(old, s_.NFILAACTIVA);
            } else if (s_.SIFINAL) {
                if (argument >= 1 && old < s_.NFILASPAGINA) {
                    s_.NFILAACTIVA = old + 1;
                    invalidate();
                }
            } else {
                source_->goTo(pageStart);
                source_->skip(1);
                if (READPAGE(source_->recordNumber(), 0)) {
                    s_.NFILAACTIVA = lastRow();
                    if (argument >= 1 && old <= s_.NFILASPAGINA) s_.NFILAACTIVA = old;
                    invalidate();
                }
            }
            break;
        case 2:
            if (s_.SIPRINCIPIO) {
                if (s_.NFILAACTIVA >= 2) {
                    s_.NFILAACTIVA = 1;
                    repaintTwo(old, 1);
                }
            } else {
                source_->goTo(pageStart);
                source_->skip(-s_.NFILASPANTALLA);
                if (READPAGE(source_->recordNumber(), 0)) {
                    if (s_.NFILAACTIVA > lastRow()) s_.NFILAACTIVA = lastRow();
                    invalidate();
                }
            }
            break;
        case 3:
            if (s_.SIFINAL) {
                if (s_.NFILAACTIVA < lastRow()) {
                    s_.NFILAACTIVA = lastRow();
                    repaintTwo(old, s_.NFILAACTIVA);
                }
            } else {
                source_->goTo(pageStart);
                source_->skip(s_.NFILASPANTALLA);
                if (source_->atEnd()) source_->goBottom();
                if (READPAGE(source_->recordNumber(), 0)) {
                    if (s_.NFILAACTIVA > lastRow()) s_.NFILAACTIVA = lastRow();
                    invalidate();
                }
            }
            break;
        case 4: {
            long position = argument;
            if (s_.NCUENTASCROLL > kScrollLimit) {
                if (position >= 2)
                    position =
                        position == kScrollLimit
                            ? s_.NCUENTASCROLL
                            : long((double(position) * double(s_.NCUENTASCROLL)) / kScrollLimit +
                                   0.5);
            } else if (position < 1) {
                position = 1;
            }
            if (source_->goToKeyPosition(std::uint64_t(std::max(position, 1L)))) {
                if (source_->isDeleted()) source_->skip(1);
                REFRESH(3);
            }
            break;
        }
        default:
            break;
    }
    followCurrentRow();
}

void GridCore::MOVEPTR(int code) {
    if (!source_) return;
    switch (code) {
        case 1:
            VSCROLL(0, 0);
            break;
        case 2:
            VSCROLL(1, 0);
            break;
        case 3:
            source_->goTop();
            UPDATEREC(source_->recordNumber());
            break;
        case 4:
            source_->goBottom();
            UPDATEREC(source_->recordNumber());
            break;
        default:
            break;
    }
}

void GridCore::AJUSTASCROLL(int row) {
    if (!s_.SISCROLL || !source_) return;
    if (!surface_->hasScrollBar()) surface_->ensureScrollBar();
    if (row >= 1 && row <= GridState::kSlots &&
        source_->recordNumber() != s_.AREGISTROS[std::size_t(row)])
        source_->goTo(s_.AREGISTROS[std::size_t(row)]);
    const auto count = long(std::min<std::uint64_t>(source_->keyCount(), 0x7FFFFFFF));
    const long limit = std::min<long>(count, kScrollLimit);
    if (!surface_->hasScrollBar()) return;
    if (count != s_.NCUENTASCROLL) {
        s_.NCUENTASCROLL = count;
        surface_->setScrollRange(int(limit));
    }
    long position;
    if (row == 1 && s_.SIPRINCIPIO)
        position = 1;
    else if (s_.SIFINAL && row == s_.NFILASPAGINA)
        position = limit;
    else {
        position = long(source_->keyPosition());
        if (count > kScrollLimit) position = long(double(position) * kScrollLimit / double(count));
    }
    surface_->setScrollPosition(int(position));
}

GridCore& GridCore::ACTUALIZA(int n) {
    if (n != 1 || !source_) return *this;
    if (s_.NFILASPAGINA < 1) {
        READPAGE(0, 0);
        return *this;
    }
    source_->goTop();
    s_.SIPRINCIPIO = source_->recordNumber() == s_.AREGISTROS[1];
    source_->goBottom();
    s_.SIFINAL = source_->recordNumber() == s_.AREGISTROS[std::size_t(s_.NFILASPAGINA)];
    if (s_.NFILAACTIVA >= 1 && s_.NFILAACTIVA <= s_.NFILASPAGINA)
        source_->goTo(s_.AREGISTROS[std::size_t(s_.NFILAACTIVA)]);
    AJUSTASCROLL(s_.NFILAACTIVA);
    return *this;
}

// ---- keyboard

bool GridCore::KEYDOWN(int key, bool ctrl, bool shift) {
    if (key == kTab) key = shift ? kLeft : kRight;
    if (key == kB && ctrl && owner_.declares(GridOwner::ControlB)) {
        owner_.CONTROLB();
        return true;
    }
    switch (key) {
        case kUp:
            VSCROLL(0, 0);
            return true;
        case kDown:
            VSCROLL(1, 0);
            return true;
        case kLeft:
            if (s_.COLUMNAACTIVA > 1) {
                --s_.COLUMNAACTIVA;
                if (s_.COLUMNAACTIVA > s_.NCOLOCULTAS) {
                    UPDATEROW(0);
                } else {
                    ESCONDECOLHASTA(s_.COLUMNAACTIVA - 1);
                    invalidate();
                }
            }
            return true;
        case kRight:
            if (s_.COLUMNAACTIVA < s_.NCOLUMNAS) {
                ++s_.COLUMNAACTIVA;
                if (ANCHOHASTA(s_.COLUMNAACTIVA) - s_.NDESPLAZAMIENTOX >
                    surface_->surfaceWidth() - vscrollx_ - 2) {
                    ESCONDECOLHASTA(s_.NCOLOCULTAS + 1);
                    invalidate();
                } else {
                    UPDATEROW(0);
                }
            }
            return true;
        case kPageUp:
        case kHome:
            if (ctrl)
                MOVEPTR(3);
            else
                VSCROLL(2, 0);
            return true;
        case kPageDown:
        case kEnd:
            if (ctrl)
                MOVEPTR(4);
            else
                VSCROLL(3, 0);
            return true;
        case kEsc:
        case kEnter:
            if (s_.SIEDITABLE && key == kEnter) {
                s_.NULTIMATECLA = kEnter;
                STARTEDIT();
            } else if (owner_.declares(GridOwner::TeclaControl)) {
                owner_.GRIDTECLACONTROL(name_, key);
            }
            return true;
        case kDelete:
            if (owner_.declares(GridOwner::PulsadoDelete)) owner_.PULSADODELETE();
            return true;
        case kInsert:
            if (owner_.declares(GridOwner::PulsadoInsert)) owner_.PULSADOINSERT();
            return true;
        default:
            if (std::find(s_.ATECLASCONTROL.begin(), s_.ATECLASCONTROL.end(), key) !=
                s_.ATECLASCONTROL.end()) {
                owner_.GRIDTECLACONTROL(name_, key);
                return true;
            }
            return false;
    }
}

void GridCore::CHARACTER(int code) {
    s_.NULTIMATECLA = code;
    if (code < 32 || code > 255) return;
    if (s_.SIEDITABLE)
        STARTEDIT();
    else if (owner_.declares(GridOwner::TeclaPulsada))
        owner_.GRIDTECLAPULSADA(name_, code, 0, Symbol());
}

void GridCore::WHEEL(int delta, bool ctrl) {
    if (delta > 0)
        VSCROLL(ctrl ? 2 : 0, 0);
    else
        VSCROLL(ctrl ? 3 : 1, 0);
}

// ---- mouse and focus

int GridCore::visibleColumnAt(int x) const {
    for (int c = s_.NCOLOCULTAS + 1; c <= s_.NCOLUMNAS; ++c)
        if (s_.ACOLUMNASGRID[std::size_t(c - 1)].right - s_.NDESPLAZAMIENTOX > x) return c;
    return 0;
}

void GridCore::overflowClick(int x, int y) {
    if (s_.NALTOCLIENTE - y > 9) return;
    const int width = surface_->surfaceWidth();
    if (x > width - vscrollx_ - 21 && s_.SIMASDERECHA) {
        ESCONDECOLHASTA(s_.NCOLOCULTAS + 1);
        invalidate(true);
    } else if (x < 20 && s_.SIMASIZQUIERDA) {
        ESCONDECOLHASTA(s_.NCOLOCULTAS - 1);
        invalidate(true);
    }
}

void GridCore::BUTTONDOWN(int button, int x, int y) {
    if (!s_.SIFOCO) surface_->takeFocus();
    if (s_.SIEDITANDO) STOPEDIT(true);
    if (button != 1 && button != 2) return;
    if (y > s_.TAMCABECERA) {
        const int row = rowAt(y);
        if (row < 1 || row > s_.NFILASPAGINA || row > s_.NFILASLEIDAS) {
            overflowClick(x, y);
            return;
        }
        const int column = visibleColumnAt(x);
        const int newColumn = column > 0 ? column : s_.COLUMNAACTIVA;
        if (row != s_.NFILAACTIVA || newColumn != s_.COLUMNAACTIVA) {
            const int old = s_.NFILAACTIVA;
            s_.NFILAACTIVA = row;
            s_.COLUMNAACTIVA = newColumn;
            repaintTwo(old, row);
        }
        if (button == 2) {
            if (source_ && source_->goTo(s_.AREGISTROS[std::size_t(row)]) &&
                owner_.declares(GridOwner::BotonDerecho))
                owner_.GRIDBOTONDERECHO(name_);
        } else if (s_.COLUMNAACTIVA >= 1 && s_.COLUMNAACTIVA <= s_.NCOLUMNAS &&
                   definitionOfColumn(s_.COLUMNAACTIVA).DLV_EDICION == GridEdit::Switch &&
                   definitionOfColumn(s_.COLUMNAACTIVA).elements >= 6) {
            STARTEDIT();
        }
        return;
    }
    if (button == 2 && owner_.declares(GridOwner::ColBotonDerecho)) {
        const int column = visibleColumnAt(x);
        if (column > 0) {
            s_.SICAPTURA = false;
            owner_.GRIDCOLBOTONDERECHO(column);
        }
    }
}

void GridCore::DOUBLECLICK(int x, int y) {
    if (!s_.SIFOCO) surface_->takeFocus();
    if (y <= s_.TAMCABECERA) {
        if (!owner_.declares(GridOwner::CambiaOrden)) return;
        for (int c = s_.NCOLOCULTAS + 1; c <= s_.NCOLUMNAS; ++c) {
            const GridColumn& col = s_.ACOLUMNASGRID[std::size_t(c - 1)];
            if (col.left - s_.NDESPLAZAMIENTOX <= x && x < col.right - s_.NDESPLAZAMIENTOX) {
                owner_.GRIDCAMBIAORDEN(name_, definitionOfColumn(c).DLV_SIMBOLO);
                REFRESH();
                return;
            }
        }
        return;
    }
    const int row = rowAt(y);
    if (row < 1 || row > s_.NFILASPAGINA || row > s_.NFILASLEIDAS) {
        overflowClick(x, y);
        return;
    }
    if (row != s_.NFILAACTIVA) {
        const int old = s_.NFILAACTIVA;
        s_.NFILAACTIVA = row;
        repaintTwo(old, row);
    }
    if (SICOLEDITABLE())
        STARTEDIT();
    else if (owner_.declares(GridOwner::DobleClick))
        owner_.GRIDDOBLECLICK(name_);
}

int GridCore::COLRESAREA(int x) {
    if (s_.NCOLUMNAS == 0) return 0;
    for (int c = s_.NCOLOCULTAS + 1; c <= s_.NCOLUMNAS; ++c) {
        const GridColumn& col = s_.ACOLUMNASGRID[std::size_t(c - 1)];
        const int left = col.left - s_.NDESPLAZAMIENTOX;
        const int right = col.right - s_.NDESPLAZAMIENTOX;
        if (right - 4 <= x && x <= right + 4) {
            if (!s_.SITAMCOLUMNAS) return 0;
            s_.NMODOARRASTRE = 1;
            s_.NPUNTOARRASTRE = x - left;
            s_.NANCHOARRASTRE = right - left;
            return c;
        }
        if (left <= x && x <= right) {
            if (!s_.SIMOVCOLUMNAS) return 0;
            s_.NMODOARRASTRE = 2;
            s_.NANCHOARRASTRE = right - left;
            s_.NPUNTOARRASTRE = x - left;
            return c;
        }
    }
    return 0;
}

int GridCore::RESCOLWDT(int x) const {
    if (s_.NCOLARRASTRE < 1 || s_.NCOLARRASTRE > s_.NCOLUMNAS) return 0;
    return x - s_.ACOLUMNASGRID[std::size_t(s_.NCOLARRASTRE - 1)].left;
}

void GridCore::MOUSEMOVE(int x, int y) {
    if (y >= 0 && y <= s_.TAMCABECERA && x >= 0) {
        s_.NCOLARRASTRE = COLRESAREA(x);
        if (s_.NCOLARRASTRE > 0 && !s_.SICAPTURA) {
            surface_->captureMouse(true);
            s_.SICAPTURA = true;
        } else if (s_.NCOLARRASTRE == 0 && s_.SICAPTURA) {
            STOPCAPT();
        }
    } else if (s_.SICAPTURA) {
        STOPCAPT();
    }
}

void GridCore::MOUSEDRAG(int x, bool leftDown) {
    if (s_.SICAPTURA && leftDown && x >= 0 && x <= surface_->surfaceWidth()) {
        if (!s_.dragShown) {
            s_.dragShown = true;
            s_.NXARRASTRE = x;
            surface_->drawDragFeedback();
        } else if (x != s_.NXARRASTRE) {
            surface_->drawDragFeedback();
            s_.NXARRASTRE = x;
            surface_->drawDragFeedback();
        }
    } else {
        s_.NXARRASTRE = 0;
    }
}

void GridCore::BUTTONUP(int button) {
    if (button != 1) return;
    if (s_.SIEDITANDO) STOPEDIT(true);
    if (s_.SICAPTURA && s_.NCOLARRASTRE > 0) {
        bool changed = false;
        if (s_.NMODOARRASTRE == 1) {
            GridColumn& col = s_.ACOLUMNASGRID[std::size_t(s_.NCOLARRASTRE - 1)];
            const int width = RESCOLWDT(s_.NXARRASTRE + s_.NDESPLAZAMIENTOX);
            if (s_.NXARRASTRE != 0 && width > 15 && width != col.width) {
                s_.NANCHOTOTAL += width - col.width;
                col.width = width;
                col.right = col.left + width;
                for (std::size_t c = std::size_t(s_.NCOLARRASTRE); c < s_.ACOLUMNASGRID.size();
                     ++c) {
                    s_.ACOLUMNASGRID[c].left = s_.ACOLUMNASGRID[c - 1].right;
                    s_.ACOLUMNASGRID[c].right =
                        s_.ACOLUMNASGRID[c].left + s_.ACOLUMNASGRID[c].width;
                }
                changed = true;
            }
        } else if (s_.NMODOARRASTRE == 2) {
            changed = MUEVECOLUMNA();
        }
        STOPCAPT();
        if (changed) {
            if (owner_.declares(GridOwner::RehacerAncho)) owner_.PANTALLAREHACERANCHO();
            surface_->placeControls();
            invalidate();
        }
    }
    s_.NXARRASTRE = 0;
}

void GridCore::STOPCAPT() {
    if (s_.SICAPTURA) {
        surface_->captureMouse(false);
        s_.SICAPTURA = false;
    }
    if (s_.dragShown) {
        surface_->drawDragFeedback();
        s_.dragShown = false;
    }
}

void GridCore::FOCUSCHANGE(bool gained) {
    if (gained) {
        s_.SIFOCO = true;
        return;
    }
    s_.SIFOCO = false;
    if (s_.SIEDITANDO) {
        if (s_.SIFOCOEDITOR)
            s_.SIFOCOEDITOR = false;
        else
            STOPEDIT(true);
    }
    if (s_.SICAPTURA) STOPCAPT();
}

void GridCore::HSCROLL(int clientWidth) {
    const int width = clientWidth - 2 - (s_.SISCROLL ? vscrollx_ : 0);
    s_.SIMASDERECHA = width < ANCHODESDE(s_.NCOLOCULTAS + 1);
    s_.SIMASIZQUIERDA = s_.NCOLOCULTAS > 0 || s_.NDESPLAZAMIENTOEXTRA > 0;
}

// ---- painting

bool GridCore::beginPaint() {
    if (!s_.SILISTO) return false;
    s_.SILISTO = false;
    return true;
}

void GridCore::endPaint() { s_.SILISTO = true; }

void GridCore::clampCurrentRow() {
    if (s_.NFILAACTIVA > s_.NFILASPAGINA)
        s_.NFILAACTIVA = s_.NFILASPAGINA;
    else if (s_.NFILAACTIVA <= 0)
        s_.NFILAACTIVA = s_.NFILASPAGINA > 0 ? 1 : 0;
}

GridCore::RowPaint GridCore::prepareRowPaint(int row) {
    RowPaint paint;
    paint.current = row == s_.NFILAACTIVA;
    s_.TMPCOLORTEXTO = s_.COLORTEXTO;
    s_.TMPCOLORFONDO = s_.COLORFONDO;
    s_.TMPCOLORTEXTOCA = s_.COLORTEXTOCA;
    s_.TMPCOLORFONDOCA = s_.COLORFONDOCA;
    if (s_.SIPREGUNTACOLOR && row <= s_.NFILASPAGINA && source_) {
        const std::uint32_t remembered = source_->recordNumber();
        source_->goTo(s_.AREGISTROS[std::size_t(row)]);
        owner_.GRIDPREGUNTACOLOR(*this, paint.current);
        if (source_->recordNumber() != remembered) source_->goTo(remembered);
    }
    if (paint.current) {
        AJUSTASCROLL(row);
        if (source_ && row >= 1 && row <= s_.NFILASPAGINA &&
            source_->recordNumber() != s_.AREGISTROS[std::size_t(row)])
            source_->goTo(s_.AREGISTROS[std::size_t(row)]);
        if (s_.SILINEACOMPLETA) {
            s_.TMPCOLORTEXTO = s_.TMPCOLORTEXTOCA;
            s_.TMPCOLORFONDO = s_.TMPCOLORFONDOCA;
        }
    }
    paint.text = s_.TMPCOLORTEXTO;
    paint.back = s_.TMPCOLORFONDO;
    paint.textActive = s_.TMPCOLORTEXTOCA;
    paint.backActive = s_.TMPCOLORFONDOCA;
    return paint;
}

// ---- in-place editing

bool GridCore::SICOLEDITABLE() const {
    if (!s_.SIEDITABLE || s_.NFILASPAGINA <= 0 || s_.NFILAACTIVA == 0) return false;
    if (s_.COLUMNAACTIVA < 1 || s_.COLUMNAACTIVA > s_.NCOLUMNAS) return false;
    const GridDefinition& d = definitionOfColumn(s_.COLUMNAACTIVA);
    return d.elements >= 6 && d.DLV_EDICION != GridEdit::None &&
           d.DLV_EDICION != GridEdit::DisplayOnly;
}

bool GridCore::STARTEDIT() {
    const int key = s_.NULTIMATECLA;
    const bool cellValid = s_.COLUMNAACTIVA >= 1 && s_.COLUMNAACTIVA <= s_.NCOLUMNAS &&
                           s_.NFILAACTIVA >= 1 && s_.NFILAACTIVA <= GridState::kSlots;
    const Symbol field = cellValid ? definitionOfColumn(s_.COLUMNAACTIVA).DLV_SIMBOLO : Symbol();
    const std::uint32_t record = cellValid ? s_.AREGISTROS[std::size_t(s_.NFILAACTIVA)] : 0;
    if (!SICOLEDITABLE()) {
        if (key < 32 || key > 256) {
            if (owner_.declares(GridOwner::TeclaControl)) owner_.GRIDTECLACONTROL(name_, key);
        } else if (owner_.declares(GridOwner::TeclaPulsada)) {
            owner_.GRIDTECLAPULSADA(name_, key, record, field);
        }
        return false;
    }
    if (s_.SIEDITANDO) STOPEDIT(true);
    s_.SIEDITANDO = true;
    const GridDefinition d = definitionOfColumn(s_.COLUMNAACTIVA);
    bool refused = d.elements < 6 || d.DLV_EDICION == GridEdit::None;
    if (!refused && owner_.declares(GridOwner::SiEditamos))
        refused = !owner_.GRIDSIEDITAMOS(name_, record, field);
    if (refused) {
        if (key == 13) {
            if (owner_.declares(GridOwner::TeclaControl))
                owner_.GRIDTECLACONTROL(name_, 13);
            else
                VETESIGUIENTE();
        } else if (key > 31 && owner_.declares(GridOwner::TeclaPulsada)) {
            owner_.GRIDTECLAPULSADA(name_, key, record, field);
        }
        s_.SIEDITANDO = false;
        return false;
    }
    GridRect rect;
    GETCELLRECT(s_.NFILAACTIVA, s_.COLUMNAACTIVA, rect);
    s_.NREGEDICION = record;
    if (source_) source_->goTo(record);
    s_.NFILAEDICION = s_.NFILAACTIVA;
    switch (d.DLV_EDICION) {
        case GridEdit::Owner: {
            const Value v = owner_.GRIDOPERACION(d.DLV_EDICION_VARIOS.operation, name_, key);
            if (!v.isNil()) completeEdit(field, v);
            return true;
        }
        case GridEdit::Search:
            owner_.GRIDBUSCAR(name_, record, field);
            completeEdit(field, Value());
            return true;
        case GridEdit::Switch:
            completeEdit(field, Value(!BUFFERVALOR(s_.NFILAACTIVA, s_.COLUMNAACTIVA).asLogical()));
            return true;
        case GridEdit::List: {
            s_.NTIPOEDITOR = 2;
            s_.NCOLEDICION = s_.COLUMNAACTIVA;
            s_.SIFOCOEDITOR = true;
            const Value current = key > 31 || !source_ ? Value() : source_->field(field);
            GridRect list{rect.left - 1, rect.top - 1, rect.right, rect.top - 1};
            surface_->openListEditor(list, d.DLV_EDICION_VARIOS, current, key);
            s_.NULTIMATECLA = 0;
            return true;
        }
        case GridEdit::Text: {
            s_.NTIPOEDITOR = 1;
            s_.NCOLEDICION = s_.COLUMNAACTIVA;
            s_.SIFOCOEDITOR = true;
            std::string text;
            if (owner_.declares(GridOwner::TomaValor)) {
                text = owner_.GRIDTOMAVALOR(name_, s_.NREGEDICION, field);
            } else {
                Value v = source_ ? source_->field(field) : Value();
                if (v.isNil()) v = owner_.COLUMNA(field);
                text = editText(v);
            }
            GridRect inside{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
            surface_->openTextEditor(inside, d.DLV_EDICION_VARIOS.fieldSpec.get(), text, key);
            s_.NULTIMATECLA = 0;
            return true;
        }
        default:
            return true;
    }
}

void GridCore::completeEdit(Symbol field, const Value& value) {
    s_.SIEDITANDO = false;
    SETCOLVAL(s_.NREGEDICION, field, value);
    if (source_) source_->goTo(s_.NREGEDICION);
    REFRESCACROW();
    surface_->takeFocus();
}

int GridCore::SETCOLVAL(std::uint32_t record, Symbol field, const Value& value) {
    refused_ = !owner_.GRIDPONVALOR(name_, record, field, value);
    s_.NFILAACTIVA = s_.NFILAEDICION;
    return s_.NFILAACTIVA;
}

void GridCore::STOPEDIT(bool keep) {
    if (!s_.SIEDITANDO || !surface_->editorOpen()) {
        s_.SIEDITANDO = false;
        return;
    }
    if (s_.SIPARANDO) return;
    s_.SIPARANDO = true;
    refused_ = false;
    if (keep && s_.NCOLEDICION >= 1 && s_.NCOLEDICION <= s_.NCOLUMNAS) {
        const Symbol field = definitionOfColumn(s_.NCOLEDICION).DLV_SIMBOLO;
        if (const std::optional<Value> value = surface_->editorValue())
            SETCOLVAL(s_.NREGEDICION, field, *value);
    }
    const std::uint32_t remembered = source_ ? source_->recordNumber() : 0;
    surface_->closeEditor();
    s_.SIEDITANDO = false;
    surface_->takeFocus();
    s_.NFILAACTIVA = s_.NFILAEDICION;
    if (source_ && remembered != 0) source_->goTo(remembered);
    REFRESCACROW();
    s_.SIPARANDO = false;
}

bool GridCore::commitEdit() {
    if (!s_.SIEDITANDO || !surface_->editorOpen()) {
        s_.SIEDITANDO = false;
        return true;
    }
    if (s_.NCOLEDICION >= 1 && s_.NCOLEDICION <= s_.NCOLUMNAS) {
        if (const std::optional<Value> value = surface_->editorValue()) {
            const Symbol field = definitionOfColumn(s_.NCOLEDICION).DLV_SIMBOLO;
            // A refused value keeps the editor open for the user to correct.
            if (!owner_.GRIDPONVALOR(name_, s_.NREGEDICION, field, *value)) return false;
        }
    }
    STOPEDIT(false);
    return true;
}

void GridCore::EDITORFINISHED(bool keep, int direction) {
    s_.DIREDICION = std::int16_t(direction);
    refused_ = false;
    if (s_.SIEDITANDO) STOPEDIT(keep);
    // A refused value leaves the cursor on its cell.
    if (!refused_) moveAfterEdit();
}

void GridCore::moveAfterEdit() {
    switch (s_.DIREDICION) {
        case 1:
            VSCROLL(0, 0);
            break;
        case 2:
            VSCROLL(1, 0);
            break;
        case 3:
            VETESIGUIENTE();
            break;
        case 4:
            if (s_.COLUMNAACTIVA > 1) {
                --s_.COLUMNAACTIVA;
                REFRESH(3);
            }
            break;
        case 5:
            VETEALCAMPO(s_.SCAMPOSALTO);
            break;
        case 6:
            VETEABAJOCAMPO(s_.SCAMPOSALTO);
            break;
        default:
            break;
    }
}

Symbol GridCore::MIRASIGUIENTECAMPO() const {
    if (s_.COLUMNAACTIVA < 1 || s_.COLUMNAACTIVA >= s_.NCOLUMNAS) return Symbol();
    return definitionOfColumn(s_.COLUMNAACTIVA + 1).DLV_SIMBOLO;
}

int GridCore::MIRACOLCAMPO(Symbol field) const {
    for (int c = 1; c <= s_.NCOLUMNAS; ++c)
        if (definitionOfColumn(c).DLV_SIMBOLO == field) return c;
    return 0;
}

GridCore& GridCore::VETESIGUIENTE() {
    if (s_.COLUMNAACTIVA < s_.NCOLUMNAS) {
        ++s_.COLUMNAACTIVA;
        REFRESH(3);
    } else {
        s_.COLUMNAACTIVA = 1;
        VSCROLL(1, 0);
    }
    return *this;
}

GridCore& GridCore::VETEALCAMPO(Symbol field) {
    if (const int c = MIRACOLCAMPO(field); c > 0) {
        s_.DIREDICION = 0;
        s_.COLUMNAACTIVA = c;
        REFRESH(3);
    }
    return *this;
}

GridCore& GridCore::VETEABAJOCAMPO(Symbol field) {
    if (const int c = MIRACOLCAMPO(field); c > 0) {
        s_.COLUMNAACTIVA = c;
        VSCROLL(1, 0);
    }
    return *this;
}

GridCore& GridCore::VETEABAJO() {
    VSCROLL(1, 0);
    return *this;
}

GridCore& GridCore::DIREDICION(int direction) {
    s_.DIREDICION = std::int16_t(direction);
    return *this;
}

GridCore& GridCore::DIREDICIONSALTAA(Symbol field, bool down) {
    s_.DIREDICION = down ? 6 : 5;
    s_.SCAMPOSALTO = field;
    return *this;
}

GridCore& GridCore::DIREDICIONSALTAPOS(int column, bool down) {
    s_.DIREDICION = down ? 6 : 5;
    s_.SCAMPOSALTO =
        column >= 1 && column <= s_.NCOLUMNAS ? definitionOfColumn(column).DLV_SIMBOLO : Symbol();
    return *this;
}

}  // namespace vyr::ui
