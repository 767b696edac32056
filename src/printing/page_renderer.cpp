/*
 * Draws the orders of a page on the current surface, turning grid rows and columns into
 * micrometres and then, through virtual device conversions, into pixels. A set-up order has to
 * come before the orders that depend on it, because it fixes the cell sizes, the page font and the
 * picture numbers they read. Text passes through wrapping, trimming and alignment before it
 * reaches WRITETEXT, which also leaves the height of the last drawn line for the callers that
 * stack lines. Shapes and pictures are converted to pixel boxes, tested for visibility, shifted by
 * the offset, drawn and then marked.
 */
#include "printing/page_renderer.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "common/text_routines.h"
#include "core/traduce.h"
#include "printing/print_pictures.h"

namespace vyr::printing {

namespace {

// Products beyond this magnitude place a position on the margin.
constexpr double kPositionLimit = 147483647.0;

// The cell size is in hundredths of a micrometre, hence the division by 100: a cell of 328125 at
// coordinate 4 gives 13125 micrometres.
int gridPosition(int cell, double coordinate) {
    const double v = cell * coordinate / 100.0;
    // The test runs on the double, before the cast, because converting an out-of-range double to
    // int is undefined. The limit also leaves room in an int for the margin that the callers add.
    if (std::fabs(v) > kPositionLimit) return 0;
    return static_cast<int>(v);
}

// An empty text counts as blank too, which ends the trimming loop in IMPRIMETEXTOUNO.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Red sits in the lowest byte and blue in the third, so rgb(128, 0, 0) is simply 128.
constexpr unsigned rgb(unsigned r, unsigned g, unsigned b) { return r | g << 8 | b << 16; }

}  // namespace

void PageRenderer::reportFault(const std::string& text) {
    // This is a substring test, so a message already contained in a longer one is dropped as well.
    // Repeating a faulty set-up on many pages therefore reports it once.
    if (fault_.find(text) != std::string::npos) return;
    if (!fault_.empty()) fault_ += "\r\n";
    fault_ += text;
}

// The entry's type alone decides the cast, with no run-time check, so it must agree with the class
// of the order it points to. Entries without an order are skipped.
void PageRenderer::IMPRIME(const OrderArray& orders) {
    for (const auto& entry : orders) {
        if (!entry.order) continue;
        switch (entry.type) {
            case kOrderSetup:
                IMPRIMESETUP(static_cast<const CLDEFSETUP&>(*entry.order));
                break;
            case kOrderText:
                IMPRIMETEXTO(static_cast<const CLDEFTEXTO&>(*entry.order));
                break;
            case kOrderPicture:
                IMPRIMEGRAFICO(static_cast<const CLDEFGRAFICO&>(*entry.order));
                break;
            case kOrderShape:
                IMPRIMEFORMA(static_cast<const CLDEFLINEA&>(*entry.order));
                break;
            case kOrderSignature:
                if (drawsSignatures())
                    IMPRIMEGRAFICO(static_cast<const CLDEFGRAFICO&>(*entry.order));
                break;
            default:
                break;
        }
    }
}

// The order of steps matters: the grid comes first because the reference grid and all later
// positions use it, and the page font is selected once before the cache is emptied and once after.
void PageRenderer::IMPRIMESETUP(const CLDEFSETUP& setup) {
    NCOLS = setup.NCOLUMNAS;
    NROWS = setup.NFILAS;
    FUENTEPON(&setup.OFONT);
    const int width = pageWidth_ - 2 * marginX_;
    const int height = pageHeight_ - 2 * marginY_;
    if (NCOLS <= 0 || NROWS <= 0) {
        reportFault(core::TRADUCE_("La hoja no tiene filas o columnas"));
        // Zero cell sizes make each grid position collapse to the margin and each length to 0, so
        // later orders still run without a special case.
        NCOLW = NROWH = 0;
    } else if (width <= 0 || height <= 0) {
        reportFault(core::TRADUCE_("El papel no tiene tamaño"));
        NCOLW = NROWH = 0;
    } else {
        // Hundredths keep the truncation small: a page width of 210000 over 64 columns gives
        // 328125 exactly, and in general the error is under 0.01 micrometre a column, or under
        // 0.64 at column 64.
        NCOLW = static_cast<int>(static_cast<double>(width) * 100.0 / NCOLS);
        NROWH = static_cast<int>(static_cast<double>(height) * 100.0 / NROWS);
    }
    // Picture numbers refer to this set-up's list only; bitmaps of earlier
    // pages stay loaded for a later page that names them again.
    for (auto& picture : pictures_) picture.position = 0;
    for (std::size_t i = 0; i < setup.AGRAFICOS.size(); ++i) {
        const std::string& name = setup.AGRAFICOS[i];
        // Picture orders count from 1, which leaves 0 free to mean "not on this page".
        const int position = static_cast<int>(i) + 1;
        auto found = std::find_if(pictures_.begin(), pictures_.end(),
                                  [&](const CachedPicture& p) { return p.name == name; });
        if (found != pictures_.end()) {
            found->position = position;
            continue;
        }
        // A failed conversion is cached as a null image, so the file is not tried again on each
        // page. PAINTBMP then draws an outline in its place.
        const std::string bitmapFile = CONVIERTEIMG2BMP(name);
        pictures_.push_back(
            {name, bitmapFile.empty() ? QImage() : MDRGLOADBMP(bitmapFile), position});
    }
    // The font cache starts again before the grid, so printed labels (texts
    // without a font of their own) keep the page font selected above rather
    // than the first font of the previous page's cache. It is emptied again
    // after the grid, so that a label font of the grid never stands where
    // the page font must: entry 1, the font of the page's texts without one.
    CLOSEFONTS();
    fonts_.clear();
    if (SITESTF) {
        drawReferenceGrid();
        CLOSEFONTS();
        fonts_.clear();
    }
    // With the cache empty, this makes the page font entry 1, the one FUENTEPON(nullptr) falls
    // back on.
    FUENTEPON(&setup.OFONT);
}

int PageRenderer::IMPRIMEX(double column) const { return gridPosition(NCOLW, column) + marginX_; }
int PageRenderer::IMPRIMEY(double row) const { return gridPosition(NROWH, row) + marginY_; }
int PageRenderer::columnsLength(double columns) const {
    return static_cast<int>(NCOLW * columns / 100.0);
}
int PageRenderer::rowsLength(double rows) const { return static_cast<int>(NROWH * rows / 100.0); }

// Looks the definition up by value and loads it only when it is new, so orders sharing a font
// share one entry. Entry numbers count from 1. Each call should be paired with FUENTEQUITA, and
// pairs can't be nested, as only one earlier font is held.
void PageRenderer::FUENTEPON(const CLDEFFUENTE* font) {
    std::size_t chosen = 1;
    if (font) {
        auto found = std::find_if(fonts_.begin(), fonts_.end(), [&](const CachedFont& cached) {
            return font->IGUALQUE(cached.definition);
        });
        if (found != fonts_.end()) {
            chosen = static_cast<std::size_t>(found - fonts_.begin()) + 1;
        } else {
            CachedFont cached{*font, {}, false};
            cached.font = cached.definition.LOAD(fontHeight(font->ALTURA() * 10));
            cached.loaded = true;
            fonts_.push_back(std::move(cached));
            chosen = fonts_.size();
        }
    }
    // Clearing the held font first means that when nothing gets selected below, the matching
    // FUENTEQUITA does nothing instead of restoring a font from an older call.
    heldFont_.reset();
    // The cache can be empty here, as it is while the grid labels are drawn; the current font then
    // stays selected.
    if (!fonts_.empty() && chosen <= fonts_.size() && fonts_[chosen - 1].loaded && surface_) {
        heldFont_ = selectedFont_;
        selectedFont_ = fonts_[chosen - 1].font;
        surface_->setFont(selectedFont_);
    }
}

void PageRenderer::FUENTEQUITA() {
    if (!heldFont_ || !surface_) return;
    selectedFont_ = *heldFont_;
    surface_->setFont(selectedFont_);
}

// Only flags the entries. FUENTEPON would still find a flagged entry by its definition but neither
// reload nor select it, so the cache has to be cleared before fonts are used again, as
// IMPRIMESETUP does.
void PageRenderer::CLOSEFONTS() {
    for (auto& cached : fonts_) cached.loaded = false;
}

// Bitmaps are loaded only by a set-up order, so after this call pictures appear as outlines until
// the next set-up.
void PageRenderer::CLOSEIMAGES() { pictures_.clear(); }

// Measures in device pixels and converts back, so the result carries the device's rounding.
// Without a surface it is 0 and any text seems to fit a width of 0 or more.
int PageRenderer::TAM(const std::string& text) {
    if (text.empty() || !surface_) return 0;
    return lengthX(surface_->textExtent(text).width());
}

int PageRenderer::ALTO(const std::string& text) {
    if (!surface_) return 0;
    return lengthY(surface_->textExtent(text).height());
}

void PageRenderer::IMPRIMETEXTO(const CLDEFTEXTO& text) {
    // A text without a font of its own passes null and gets the page font.
    FUENTEPON(text.OFONT ? &*text.OFONT : nullptr);
    if (text.NMAXFILAS > 1) {
        IMPRIMETEXTOBLOQUE(text);
    } else {
        IMPRIMETEXTOUNO(text.CTEXTO, IMPRIMEY(text.DFILA), IMPRIMEX(text.DCOLUMNA),
                        columnsLength(text.DANCHO), text.NALINEACION, text.NCOLOR);
    }
    FUENTEQUITA();
}

// Shortens the text from its end until it fits the width, then places it. Trimming stops once only
// white space is left, so a blank text may stay wider than its box.
void PageRenderer::IMPRIMETEXTOUNO(std::string text, int y, int x, int width, int alignment,
                                   unsigned colour) {
    while (!isBlank(text) && TAM(text) > width) text.pop_back();
    unsigned flags = 0;
    if (alignment == kAlignCentre) {
        flags = 1;
    } else if (alignment == kAlignRight) {
        flags = 2;
    } else if (alignment == kAlignJustified) {
        // The text is measured again here because trimming may have shortened it.
        IMPRIMETEXTOJUSTIFICADO(text, y, x, width, TAM(text), colour);
        return;
    }
    WRITETEXT(x, y, width, 0, text, colour, flags);
}

// Spreads the words so that the line fills the width. The branches that need no spreading go back
// to IMPRIMETEXTOUNO with left alignment, never justified, so the two methods can't call each
// other endlessly.
void PageRenderer::IMPRIMETEXTOJUSTIFICADO(std::string text, int y, int x, int width, int measured,
                                           unsigned colour) {
    const int slack = width - measured;
    if (slack == 0) {
        IMPRIMETEXTOUNO(std::move(text), y, x, width, kAlignLeft, colour);
        return;
    }
    // Four dots in a row mark a leader, as between a title and its page number. Such a line gets
    // more dots instead of wider gaps: a slack of 12000 with dots 500 wide puts 24 dots in place
    // of the four. If there is no room for a dot, the marker stays as it is.
    if (const auto leader = text.find("...."); leader != std::string::npos) {
        const int dot = TAM(".");
        const int dots = dot > 0 ? slack / dot : 0;
        if (dots > 0) text.replace(leader, 4, std::string(static_cast<std::size_t>(dots), '.'));
        IMPRIMETEXTOUNO(std::move(text), y, x, width, kAlignLeft, colour);
        return;
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    const auto words = DIVPALABRAS(text);
    const int count = static_cast<int>(words.size());
    std::vector<int> widths;
    int used = 0;
    for (int i = 0; i < count; ++i) {
        // Each word but the last is measured with its blank, so the normal gap is already in its
        // width and only the surplus has to be shared out.
        widths.push_back(i + 1 < count ? TAM(words[i] + " ") : TAM(words[i]));
        used += widths.back();
    }
    const int spread = width - used;
    // A single word has no gap, and the test avoids dividing by zero. With four words and a spread
    // of 900, each of the three gaps grows by 300.
    const int extra = count >= 2 ? spread / (count - 1) : 0;
    const int rest = spread - count * extra;
    int xx = x;
    for (int i = 0; i < count; ++i) {
        WRITETEXT(xx, y, widths[i], 0, words[i], colour, 0);
        xx += widths[i] + extra;
        if (i + 1 <= rest) ++xx;
    }
}

// Leading blanks are kept on the first word so that a paragraph's indent survives the split: "  ab
// cd" gives "  ab" and "cd". A text of blanks alone is split as an empty one.
std::vector<std::string> PageRenderer::DIVPALABRAS(std::string_view text) {
    std::size_t lead = 0;
    if (!text.empty() && text.front() == ' ') {
        lead = text.find_first_not_of(' ');
        if (lead == std::string_view::npos) lead = 0;
        text.remove_prefix(lead == 0 ? text.size() : lead);
    }
    auto words = common::ADIVPALABRAS(text, " ");
    if (!words.empty() && lead > 0) words.front().insert(0, lead, ' ');
    return words;
}

// Works in three passes: cut words wider than the line, fill lines greedily, then draw up to
// maxRows of them. Returns the rows used, which the caller takes off its allowance; a paragraph
// without words still counts as one row.
int PageRenderer::IMPRIMETEXTOFRASE(const std::string& text, int y, int x, int width, int alignment,
                                    int maxRows, unsigned colour) {
    const int blank = TAM(" ");
    std::deque<std::string> pending;
    for (auto& word : DIVPALABRAS(text)) pending.push_back(std::move(word));
    if (pending.empty()) return 1;
    struct Piece {
        std::string text;
        int width;
    };
    std::vector<Piece> pieces;
    while (!pending.empty()) {
        std::string word = std::move(pending.front());
        pending.pop_front();
        int measured = TAM(word);
        if (measured <= width) {
            pieces.push_back({std::move(word), measured});
            continue;
        }
        std::string head = word;
        while (!head.empty() && TAM(head) > width) head.pop_back();
        // Not even one character fits, so nothing of the paragraph is drawn. Going on would push
        // the same word back forever.
        if (head.empty()) return 1;
        // The remainder goes back to the front and is measured again, so a very long word may be
        // cut several times while the word order holds.
        pending.push_front(word.substr(head.size()));
        measured = TAM(head);
        pieces.push_back({std::move(head), measured});
    }
    std::vector<std::vector<std::string>> lineWords(1);
    int pos = 0;
    for (auto& piece : pieces) {
        // A blank is charged only between pieces. With width 100 and blank 5, pieces of 40 and 50
        // make 95 and share a line; a third of 30 would reach 130 and starts the next. Every piece
        // fits an empty line because of the cutting above.
        if (pos + (pos > 0 ? blank : 0) + piece.width > width) {
            lineWords.emplace_back();
            pos = 0;
        }
        pos += piece.width + (pos > 0 ? blank : 0);
        lineWords.back().push_back(std::move(piece.text));
    }
    std::vector<std::string> lines;
    for (const auto& words : lineWords) {
        std::string line;
        for (std::size_t i = 0; i < words.size(); ++i) line += (i ? " " : "") + words[i];
        lines.push_back(std::move(line));
    }
    // Lines beyond maxRows are dropped, and a negative limit draws none.
    const int rows = std::max(0, std::min(static_cast<int>(lines.size()), maxRows));
    for (int i = 0; i < rows; ++i) {
        int lineAlignment = alignment;
        // The last drawn row of a justified paragraph is set left so that a few words aren't
        // stretched across the width. A row with a dot leader stays justified, since its dots must
        // still be extended.
        if (alignment == kAlignJustified && i + 1 == rows &&
            lines[i].find("....") == std::string::npos)
            lineAlignment = kAlignLeft;
        IMPRIMETEXTOUNO(lines[i], y, x, width, lineAlignment, colour);
        // WRITETEXT has just set this height for the line drawn, so the step follows the font in
        // use.
        y += NLASTTEXTH;
    }
    return rows;
}

void PageRenderer::IMPRIMETEXTOBLOQUE(const CLDEFTEXTO& text) {
    const int width = columnsLength(text.DANCHO);
    int y = IMPRIMEY(text.DFILA);
    const int x = IMPRIMEX(text.DCOLUMNA);
    int remaining = text.NMAXFILAS;
    for (const auto& paragraph : common::ADIVPALABRAS(text.CTEXTO, "\r\n")) {
        const int used =
            IMPRIMETEXTOFRASE(paragraph, y, x, width, text.NALINEACION, remaining, text.NCOLOR);
        // Paragraphs share one allowance: with 5 rows allowed and 2 used by the first, the second
        // may take at most 3.
        remaining -= used;
        if (remaining <= 0) break;
        // IMPRIMETEXTOFRASE gets y by value, so its own steps down the page have to be repeated
        // here.
        y += used * NLASTTEXTH;
    }
}

// Besides the horizontal flags, 8 puts the text at the bottom of its box and 4 centres it
// vertically, with 8 taking precedence. A text that isn't drawn leaves NLASTTEXTH unchanged.
void PageRenderer::WRITETEXT(int x, int y, int width, int height, const std::string& text,
                             unsigned colour, unsigned flags) {
    if (!surface_) return;
    const std::string shown = text.empty() ? emptyText() : text;
    if (shown.empty()) return;
    const int left = deviceX(x);
    const int bottom = deviceY(y);
    const QSize natural = surface_->textExtent(shown);
    const int boxWidth = width == 0 ? natural.width() : pixelsX(width);
    const int boxHeight = height == 0 ? natural.height() : pixelsY(height);
    // The given y is the bottom edge, so the box grows upwards from it.
    QRect box(left, bottom - boxHeight, boxWidth, boxHeight);
    if (!visible(box)) return;
    box.translate(offset());
    const TextPlacement placement = (flags & 2)   ? TextPlacement::Right
                                    : (flags & 1) ? TextPlacement::Centre
                                                  : TextPlacement::Left;
    // With no width given, x is the right edge of right-aligned text, so the measured box moves to
    // end one pixel before it.
    if (width == 0 && placement == TextPlacement::Right) box.moveRight(box.left() - 1);
    QRect textBox = box;
    if (flags & 8) {
        // QRect::bottom() is the last row inside the box, hence the + 1. A box from 100 with
        // height 40 has bottom 139; text 12 high starts at 128 and fills rows 128 to 139.
        textBox.setTop(box.bottom() + 1 - natural.height());
    } else if ((flags & 4) && boxHeight > natural.height()) {
        textBox.setTop(box.top() + (boxHeight - natural.height()) / 2);
    }
    // The frame comes before the text because its white filling would cover it. The colour is
    // passed by reference, so an override can change what drawText uses below.
    if (SITESTR && !gridLabels_) frameText(box, colour);
    surface_->drawText(textBox, placement, shown, colour);
    NLASTTEXTH = lengthY(box.height());
    mark(box);
}

void PageRenderer::frameText(const QRect& box, unsigned& colour) {
    (void)colour;
    // The device's own pen and brush: a thin black outline over white, which
    // shows the box a text takes even where an earlier order drew under it.
    surface_->shape(ShapeKind::Rectangle, box, Pen{0, 0, 0}, rgb(255, 255, 255), 0);
}

// Corners may come in any order. Edges are converted one by one and the size taken from their
// difference, so boxes that share a grid line also share its pixel.
QRect PageRenderer::deviceBox(int x1, int y1, int x2, int y2) const {
    const int left = deviceX(std::min(x1, x2));
    const int right = deviceX(std::max(x1, x2));
    const int top = deviceY(std::min(y1, y2));
    const int bottom = deviceY(std::max(y1, y2));
    return QRect(left, top, right - left, bottom - top);
}

void PageRenderer::IMPRIMEFORMA(const CLDEFLINEA& shape) {
    const int x1 = IMPRIMEX(shape.DDESDECOLUMNA);
    const int y1 = IMPRIMEY(shape.DDESDEFILA);
    const int x2 = IMPRIMEX(shape.DHASTACOLUMNA);
    const int y2 = IMPRIMEY(shape.DHASTAFILA);
    const int w = shape.NGROSOR;
    const unsigned c = shape.NCOLOR;
    const int style = shape.NTIPOLINEA;
    switch (shape.NFORMA) {
        case kShapeLine:
            LINE(x1, y1, x2, y2, w, c, style);
            break;
        case kShapeBox:
            EMPTYRECT(x1, y1, x2, y2, w, c, style, false, false);
            break;
        case kShapeSolidBox:
            // Solid shapes pass one colour for pen and filling; FILLEDRECT relies on that to paint
            // a plain box without an outline.
            FILLEDRECT(x1, y1, x2, y2, w, c, c, style, false, false);
            break;
        case kShapeSolidCircle:
            FILLEDRECT(x1, y1, x2, y2, w, c, c, style, false, true);
            break;
        case kShapeCircle:
            EMPTYRECT(x1, y1, x2, y2, w, c, style, false, true);
            break;
        case kShapeRoundBox:
            EMPTYRECT(x1, y1, x2, y2, w, c, style, true, false);
            break;
        case kShapeSolidRoundBox:
            FILLEDRECT(x1, y1, x2, y2, w, c, c, style, true, false);
            break;
        default:
            break;
    }
}

void PageRenderer::LINE(int x1, int y1, int x2, int y2, int width, unsigned colour, int style) {
    if (!graphicsReady()) return;
    QPoint from(deviceX(x1), deviceY(y1));
    QPoint to(deviceX(x2), deviceY(y2));
    // A line running up or to the left gives a reversed rectangle, which is normalised for this
    // test only.
    if (!visible(QRect(from, to).normalized())) return;
    from += offset();
    to += offset();
    surface_->line(from, to, {style, linePenWidth(width), colour});
    // A line is recorded from its start to its end point, whichever way it
    // runs, so that its ends can be found again.
    mark(QRect(from, to));
}

void PageRenderer::EMPTYRECT(int x1, int y1, int x2, int y2, int width, unsigned colour, int style,
                             bool rounded, bool ellipse) {
    if (!graphicsReady()) return;
    QRect box = deviceBox(x1, y1, x2, y2);
    if (!visible(box)) return;
    box.translate(offset());
    const ShapeKind kind = ellipse   ? ShapeKind::Ellipse
                           : rounded ? ShapeKind::RoundRect
                                     : ShapeKind::Rectangle;
    const int corner = rounded ? cornerDiameter(box.width(), false) : 0;
    // No fill colour is passed, so whatever earlier orders drew inside the outline stays visible.
    surface_->shape(kind, box, Pen{style, outlinePenWidth(width), colour}, std::nullopt, corner);
    mark(box);
}

void PageRenderer::FILLEDRECT(int x1, int y1, int x2, int y2, int width, unsigned penColour,
                              unsigned fillColour, int style, bool rounded, bool ellipse) {
    if (!graphicsReady()) return;
    QRect box = deviceBox(x1, y1, x2, y2);
    if (!visible(box)) return;
    box.translate(offset());
    // A pen would add its width around the box, so a plain box in one colour is filled directly to
    // keep its exact size.
    if (penColour == fillColour && !rounded && !ellipse) {
        surface_->fillRect(box, fillColour);
    } else {
        const ShapeKind kind = ellipse   ? ShapeKind::Ellipse
                               : rounded ? ShapeKind::RoundRect
                                         : ShapeKind::Rectangle;
        const int corner = rounded ? cornerDiameter(box.width(), true) : 0;
        surface_->shape(kind, box, filledPen(width, penColour, style), fillColour, corner);
    }
    mark(box);
}

void PageRenderer::IMPRIMEGRAFICO(const CLDEFGRAFICO& picture) {
    // The order gives the bottom row while PAINTBMP wants the top: row 10 with a height of 4
    // starts at row 6.
    PAINTBMP(IMPRIMEX(picture.DCOLUMNA), IMPRIMEY(picture.DFILA - picture.DALTO),
             columnsLength(picture.DANCHO), rowsLength(picture.DALTO), picture.NDIB);
}

void PageRenderer::PAINTBMP(int x, int y, int width, int height, int picture) {
    if (!graphicsReady()) return;
    QRect box(deviceX(x), deviceY(y), pixelsX(width), pixelsY(height));
    if (!visible(box)) return;
    // Numbers below 1 are refused before the search, because cached pictures of other pages have
    // position 0 and would match a 0.
    const auto found =
        picture >= 1 ? std::find_if(pictures_.begin(), pictures_.end(),
                                    [&](const CachedPicture& p) { return p.position == picture; })
                     : pictures_.end();
    if (found == pictures_.end() || found->bitmap.isNull()) {
        // Takes the untouched micrometre values and returns before the translation, since
        // EMPTYRECT applies the offset and marks the box itself.
        EMPTYRECT(x, y, x + width, y + height, 0, 0, 0, false, false);
        return;
    }
    box.translate(offset());
    MDRGPAINTBMP(*surface_, found->bitmap, box.x(), box.y(), box.width(), box.height(), true);
    mark(box);
}

void PageRenderer::drawGridLines() {
    CLDEFLINEA line;
    line.NFORMA = kShapeLine;
    line.NCOLOR = rgb(192, 192, 192);
    // The loop includes NROWS, as n rows have n + 1 boundaries.
    for (int i = 0; i <= NROWS; ++i) {
        line.DDESDEFILA = line.DHASTAFILA = i;
        line.DDESDECOLUMNA = 0;
        line.DHASTACOLUMNA = NCOLS;
        IMPRIMEFORMA(line);
    }
    for (int j = 0; j <= NCOLS; ++j) {
        line.DDESDEFILA = 0;
        line.DHASTAFILA = NROWS;
        line.DDESDECOLUMNA = line.DHASTACOLUMNA = j;
        IMPRIMEFORMA(line);
    }
}

void PageRenderer::drawReferenceGrid() {
    gridLabels_ = true;
    // The width of one digit in columns, measured in the page font: a digit of 2000 with NCOLW
    // 328125 takes about 0.61 of a column.
    const double w1 = NCOLW > 0 ? TAM("1") * 100.0 / NCOLW : 0.0;
    CLDEFTEXTO label;
    label.DANCHO = w1;
    label.NCOLOR = rgb(128, 0, 0);
    label.NMAXFILAS = 1;
    drawGridLines();
    auto put = [&](int number, double row, double column) {
        label.CTEXTO = std::to_string(number);
        label.DFILA = row;
        label.DCOLUMNA = column;
        IMPRIMETEXTO(label);
    };
    // Labels start at 3 to stay clear of the corner where the row and column numbers would meet.
    // Each row shows its last digit, and multiples of ten add the tens beside it: row 20 has 0 at
    // column 2 and 2 at column 1.2.
    for (int k = 3; k < NROWS; ++k) {
        put(k % 10, k + 0.5, 2);
        if (k % 10 == 0) put(k / 10, k + 0.5, 1.2);
    }
    for (int l = 3; l < NCOLS; ++l) {
        // Half a digit's width to the left centres the label on the column's line.
        put(l % 10, 2, l - w1 / 2);
        if (l % 10 == 0) put(l / 10, 1.2, l - w1 / 2);
    }
    gridLabels_ = false;
}

}  // namespace vyr::printing
