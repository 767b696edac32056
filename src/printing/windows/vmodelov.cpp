/*
 * Shows a sheet as a canvas on which its elements can be marked, dragged, aligned, restyled and
 * deleted, with undo. LEEORDENESREFRESH reads the sheet into entries_, whose entry 0 is not an
 * element, and paintPage draws the entries one by one while the nested renderer records the pixel
 * rectangle of each. Pointing, handles and edits work on those rectangles, and REHAZSEGUNXY turns
 * a changed one back into rows and columns of the sheet. An edit that can be undone pushes its
 * history record before it touches the sheet, and the entries are read again afterwards.
 */
#include "printing/windows/vmodelov.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/traduce.h"
#include "platform/user_interface.h"
#include "printing/surface.h"
#include "runtime/numbers.h"

namespace vyr::printing {

namespace {

// Colours keep red in the low byte, which is why 0x000080 is a dark red and not a blue.
constexpr unsigned kGrey = 0x9B9B9B;
constexpr unsigned kDarkRed = 0x000080;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kSilver = 0xC0C0C0;

// Rows and columns taken from pixels are kept to hundredths: 12.3456 becomes 12.35.
double twoDecimals(double value) { return std::round(value * 100.0) / 100.0; }

// The drawing order alone tells a background: -6 and below is one, -5 is not. Pointing and the
// rubber band pass over them, so they do not get in the way of the elements drawn on top.
bool isBackground(const PreviewEntry& e) { return e.drawingOrder <= -6; }

// The rectangle spanned by a rectangle's corners, whichever way it runs (a
// line's runs from its start to its end point); QRect's own normalising
// would move the edges of a reversed one by a pixel.
QRect spanned(const QRect& r) {
    // A line drawn from x 30 to x 10 comes out as 10 to 30, with both end pixels still included.
    return QRect(QPoint(std::min(r.left(), r.right()), std::min(r.top(), r.bottom())),
                 QPoint(std::max(r.left(), r.right()), std::max(r.top(), r.bottom())));
}

// Only form 1 of a line element counts; its other forms cover an area and are treated as boxes,
// with handles all round.
bool isStraightLine(const PreviewEntry& e) {
    if (!e.element) return false;
    const auto* line = std::get_if<CLFMLINEA>(&*e.element);
    return line && line->NFORMA == 1;
}

}  // namespace

// The preview renderer that records, for the entry being drawn, the
// rectangle its pieces covered, and converts between micrometres and pixels
// through a memo, so a position converted to pixels and back is the position
// it started from while the zoom stays.
class VMODELOV::Renderer : public PreviewRenderer {
public:
    // Only a reference to the canvas's list is kept, so the renderer keeps seeing the current
    // entries after LEEORDENESREFRESH replaces the contents of the vector.
    Renderer(int dpiX, int dpiY, std::vector<PreviewEntry>& entries)
        : PreviewRenderer(dpiX, dpiY), entries_(entries) {}

    // Must be an index into entries_ that is set before the entry is drawn, because MARCAORDEN and
    // frameText look the entry up by it.
    int current = 0;  // the entry being drawn; 0 draws unrecorded

    // Without this reset the last index of the previous pass would make every lower entry look
    // already started, and their left and top edges would not be renewed.
    void startPass() {
        current = 0;
        previous_ = 0;
    }
    // Goes through the same memo as deviceX, so an edge that was drawn from a position gives that
    // position back instead of a newly rounded one.
    int unitsX(int pixels) {
        return fromPixels(cacheX_, pixels, [&] { return lengthX(pixels); });
    }
    int unitsY(int pixels) {
        return fromPixels(cacheY_, pixels, [&] { return lengthY(pixels); });
    }
    int marginLeft() const { return marginX_; }
    int marginTop() const { return marginY_; }

protected:
    int deviceX(int position) const override {
        return toPixels(cacheX_, position, [&] { return X2PIX(position); });
    }
    int deviceY(int position) const override {
        return toPixels(cacheY_, position, [&] { return Y2PIX(position); });
    }
    // An entry may be drawn in several pieces. The first piece sets left and top, and each piece
    // sets right and bottom, so the last one decides them. Telling the first piece by previous_ <
    // current relies on entries being drawn in rising index order.
    void MARCAORDEN(const QRect& box) override {
        if (current <= 0) {
            previous_ = 0;
            return;
        }
        PreviewEntry& e = entries_[static_cast<std::size_t>(current)];
        if (previous_ < current) {
            e.left = box.left();
            e.top = box.top();
            previous_ = current;
        }
        // A line's box runs through its end point; other boxes end before
        // their right and bottom edges.
        const bool line = isStraightLine(e);
        // QRect counts its last pixel as the right edge: a box at x 10 with width 5 has right()
        // 14, while x() + width() is 15.
        e.right = line ? box.right() : box.x() + box.width();
        e.bottom = line ? box.bottom() : box.y() + box.height();
    }

    // An empty text shows as "..." so that it can still be pointed at.
    std::string emptyText() const override { return "..."; }
    // Only the elements' texts get boxes (not the report block's sample):
    // solid for texts, dotted for detail columns and variables. A white
    // text turns silver, so that it shows inside its box.
    void frameText(const QRect& box, unsigned& colour) override {
        if (current <= 0) return;
        const int kind = entries_[static_cast<std::size_t>(current)].kind;
        const int style = kind == 4 || kind == 6 ? 0 : 2;
        surface_->shape(ShapeKind::Rectangle, box, Pen{style, 1, 0}, std::nullopt, 0);
        if (colour == kWhite) colour = kSilver;
    }

private:
    using Memo = std::vector<std::pair<int, int>>;  // {micrometres, pixels}

    // The pairs hold for one zoom only. Both memos are dropped as soon as the zoom differs, or
    // positions would be drawn at the pixels of the old zoom.
    void forgetOnZoom() const {
        if (zoom_ == NZOOM) return;
        cacheX_.clear();
        cacheY_.clear();
        zoom_ = NZOOM;
    }
    template <class Compute>
    int toPixels(Memo& memo, int units, Compute compute) const {
        forgetOnZoom();
        for (const auto& [u, p] : memo)
            if (u == units) return p;
        const int pixels = compute();
        memo.emplace_back(units, pixels);
        return pixels;
    }
    // When several positions fell on the same pixel, the one stored first answers. A pixel not
    // seen before is converted and stored, so drawing at the resulting position later lands on
    // that pixel again.
    template <class Compute>
    int fromPixels(Memo& memo, int pixels, Compute compute) {
        forgetOnZoom();
        for (const auto& [u, p] : memo)
            if (p == pixels) return u;
        const int units = compute();
        memo.emplace_back(units, pixels);
        return units;
    }

    std::vector<PreviewEntry>& entries_;
    int previous_ = 0;
    mutable Memo cacheX_, cacheY_;
    mutable int zoom_ = 0;
};

// The factory handed to the base class makes the nested Renderer, and designer() depends on that
// for its cast.
VMODELOV::VMODELOV(QWidget* parent, VisorOwner& visorOwner, DesignerHost& host, FORMATOHOJA& sheet)
    : VVISOR(
          parent, visorOwner, 1000,
          [this](int dpiX, int dpiY) { return std::make_unique<Renderer>(dpiX, dpiY, entries_); }),
      host_(host),
      sheet_(sheet),
      outline_(new QRubberBand(QRubberBand::Rectangle, this)) {
    outline_->hide();
    // Moves have to arrive with no button held, so that the cursor can change over the handles of
    // a marked element.
    setMouseTracking(true);
    renderer().SIMOSTRARFIRMA = true;
    renderer().gridNumbersOnPage = false;
    // The list is loaded without REFRESH, which would call the host back for its toolbar while
    // this constructor is still running.
    LEEORDENESREFRESH(false, false);
}

// The static cast holds because the factory given in the constructor creates nothing but this
// Renderer.
VMODELOV::Renderer& VMODELOV::designer() { return static_cast<Renderer&>(renderer()); }

OrderArray VMODELOV::orders() const {
    OrderArray out;
    for (const PreviewEntry& e : entries_) out.push_back({e.type, e.order, e.drawingOrder});
    return out;
}

// Builds entries_ anew from the sheet. Marks are carried over by index, so keepMarks suits changes
// that leave the elements in their places, such as a move or a new font; after a deletion the same
// index could be another element. The marks have to be read before the list is replaced. The new
// entries get their rectangles from the next paintPage.
void VMODELOV::LEEORDENESREFRESH(bool keepMarks, bool repaint) {
    const auto marks = keepMarks ? DAMEMARCADOS() : std::vector<std::pair<int, int>>{};
    entries_ = sheet_.IMPRIMEORDENESTEST();
    setSITESTF(SIREFFILCOL);
    setSITESTR(SIREFRECTXT);
    // The page starts below and to the right of the ruler, or at the corner when the ruler is off,
    // so switching the ruler has to pass through here.
    setViewOrigin(rulerSize());
    for (const auto& [entry, mark] : marks) {
        if (entry < static_cast<int>(entries_.size())) setMark(entry, mark);
    }
    if (!keepMarks) zones_.clear();
    if (repaint) REFRESH();
}

// update() only queues the paint, so recorded rectangles and handles stay as they were until the
// event loop runs paintPage. The focus is taken back so that keys reach the canvas after a menu or
// toolbar command.
void VMODELOV::REFRESH() {
    host_.ACTUALIZARTOOLBAR(canUndo(), !DAMEMARCADOS().empty());
    update();
    setFocus();
}

// Mark 2 is the principal element and mark 1 the others. Sorting by falling mark puts the
// principal first, which callers rely on when they take front(); the rest keep their entry order.
// With marks 1, 2 and 1 on entries 3, 5 and 8 the answer runs 5, 3, 8.
std::vector<std::pair<int, int>> VMODELOV::DAMEMARCADOS() const {
    std::vector<std::pair<int, int>> marks;
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        if (entries_[i].mark != 0) marks.emplace_back(static_cast<int>(i), entries_[i].mark);
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return marks;
}

// Does not lower an earlier principal. A caller giving mark 2 first sets the old principal to 1 or
// clears the marks, so that one principal remains.
void VMODELOV::setMark(int entry, int mark) {
    entries_[static_cast<std::size_t>(entry)].mark = mark;
}

void VMODELOV::unmarkAll() {
    for (PreviewEntry& e : entries_) e.mark = 0;
}

// The corners come back as recorded, so a line drawn backwards has right below left; use spanned()
// where an ordered rectangle is needed.
QRect VMODELOV::entryRect(int entry) const {
    const PreviewEntry& e = entries_[static_cast<std::size_t>(entry)];
    return QRect(QPoint(e.left, e.top), QPoint(e.right, e.bottom));
}

// Changes only the recorded rectangle. The sheet itself follows when REHAZSEGUNXY is called for
// the same entry.
void VMODELOV::setEntryRect(int entry, const QRect& r) {
    PreviewEntry& e = entries_[static_cast<std::size_t>(entry)];
    e.left = r.left();
    e.top = r.top();
    e.right = r.right();
    e.bottom = r.bottom();
}

// Answers the entries under a canvas point, best candidate first. A handle beats everything and
// yields just its owner, so a handle lying over another element still belongs to the marked one.
std::vector<int> VMODELOV::DAMEAPUNTADOS(QPoint at) const {
    if (const int zone = MIRAZONA(at)) {
        return {zones_[static_cast<std::size_t>(zone - 1)].entry};
    }
    struct Row {
        int entry, mark;
        long long score;
    };
    std::vector<Row> rows;
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        const PreviewEntry& e = entries_[i];
        if (e.kind == kKindRepeatedColumn || e.kind == kKindSetup || isBackground(e)) continue;
        const QRect r = spanned(entryRect(static_cast<int>(i)));
        // Two pixels of tolerance on each side let a one-pixel line be hit.
        if (at.x() < r.left() - 2 || at.x() > r.right() + 2 || at.y() < r.top() - 2 ||
            at.y() > r.bottom() + 2)
            continue;
        const auto sq = [](long long v) { return v * v; };
        // The score adds the squared distances to the four sides, so small elements centred near
        // the pointer win. At (5,5) a box from 0 to 10 both ways scores 100, while one 100 wide
        // and 10 high scores 9100.
        rows.push_back({static_cast<int>(i), e.mark,
                        sq(at.x() - r.left()) + sq(at.x() - r.right()) + sq(at.y() - r.top()) +
                            sq(at.y() - r.bottom())});
    }
    // Marked elements come before unmarked ones whatever their score, so pressing where elements
    // overlap keeps hold of the current selection.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.mark != b.mark ? a.mark > b.mark : a.score < b.score;
    });
    std::vector<int> out;
    for (const Row& r : rows) out.push_back(r.entry);
    return out;
}

// Answers a place in zones_ counted from 1, with 0 for none; this is not the handle's own number,
// which is zones_[answer - 1].zone. A handle reaches two pixels past its box, so it catches a
// nine-pixel square around its centre. Where handles overlap the first in the list wins.
int VMODELOV::MIRAZONA(QPoint at) const {
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        const QRect& b = zones_[i].box;
        if (at.x() >= b.left() - 2 && at.x() <= b.right() + 2 && at.y() >= b.top() - 2 &&
            at.y() <= b.bottom() + 2)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Takes off the page's offset in the canvas, turns the rest into units and takes off the left
// margin. NCOLW is in hundredths of those units: 25400 units with an NCOLW of 254000 give column
// 10. A zero column width answers 0 instead of dividing by it. The cast is there because the
// conversion fills the memo.
double VMODELOV::PIX2COLUMNA(int px) const {
    auto& r = const_cast<VMODELOV*>(this)->designer();
    if (r.NCOLW == 0) return 0;
    const int units = r.unitsX(px - std::max(r.NDESPX, 0)) - r.marginLeft();
    return twoDecimals(units * 100.0 / r.NCOLW);
}

// The same conversion for rows, with the vertical offset, top margin and row height.
double VMODELOV::PIX2FILA(int py) const {
    auto& r = const_cast<VMODELOV*>(this)->designer();
    if (r.NROWH == 0) return 0;
    const int units = r.unitsY(py - std::max(r.NDESPY, 0)) - r.marginTop();
    return twoDecimals(units * 100.0 / r.NROWH);
}

// Width of a column over height of a row in device pixels, so a resolution that differs by axis is
// allowed for. With equal resolutions, an NCOLW of 250000 and an NROWH of 500000 give 0.5. The
// products are formed as doubles because they could overflow an int.
double VMODELOV::cellRatio() const {
    auto& r = const_cast<VMODELOV*>(this)->designer();
    if (r.NROWH == 0 || r.NDPIY == 0) return 0;
    return static_cast<double>(r.NCOLW) * r.NDPIX / (static_cast<double>(r.NROWH) * r.NDPIY);
}

// Drawing

void VMODELOV::paintPage(Surface& surface) {
    // Entries are drawn one at a time so that the renderer knows which one each box belongs to.
    // Entry 0 leaves current at 0 and is therefore drawn without being recorded.
    Renderer& r = designer();
    r.startPass();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const PreviewEntry& e = entries_[i];
        // The sample of the report block goes in just before the first element, so the elements
        // lie over it, and with current at 0 it neither gets a rectangle nor text boxes.
        if (i == 1 && SIPREFORMATO) {
            r.current = 0;
            MUESTRAPREFORMATO(surface);
        }
        r.current = static_cast<int>(i);
        r.MUESTRA(surface, OrderArray{{e.type, e.order, std::nullopt}});
    }
    r.current = 0;
    // Marks come after the loop because they are placed on the rectangles this same pass has just
    // recorded. With nothing marked the old handles are dropped, or they could still be grabbed.
    if (DAMEMARCADOS().empty()) {
        zones_.clear();
    } else {
        MUESTRAMARCADOS(surface);
    }
}

// During a drag only the stored picture is painted. The entries are not drawn again, so their
// rectangles stay as they were when the drag began.
void VMODELOV::paintEvent(QPaintEvent* event) {
    if (dragging_ && !dragPage_.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, dragPage_);
        return;
    }
    VVISOR::paintEvent(event);
    paintRuler();
}

QPoint VMODELOV::rulerSize() const {
    if (!SIREFFILCOL) return {};
    const QFontMetrics metrics(font());
    // Room for three-digit row numbers, and for a column's tens over its units.
    return {metrics.horizontalAdvance(QStringLiteral("888")) + 8, 2 * metrics.height() + 4};
}

void VMODELOV::paintRuler() {
    const QPoint corner = clientArea().topLeft();
    const QPoint origin = viewOrigin();
    // With the ruler off the view starts at the corner itself and there is no strip to paint.
    if (origin == corner) return;
    Renderer& r = designer();
    QPainter painter(this);
    const QColor strip = palette().window().color();
    painter.fillRect(QRect(corner, QPoint(origin.x() + r.NANCHOVISTA - 1, origin.y() - 1)), strip);
    painter.fillRect(
        QRect(QPoint(corner.x(), origin.y()), QSize(origin.x() - corner.x(), r.NALTOVISTA)), strip);
    painter.setPen(QColor(128, 0, 0));
    // Where the page's top-left corner is in the widget.
    const QPoint page =
        origin + QPoint(std::max(r.NDESPX, 0) - r.NSCROLLX, std::max(r.NDESPY, 0) - r.NSCROLLY);
    const int line = QFontMetrics(font()).height();

    // Labels are placed from the scrolled page position, so clipping to the strip keeps those
    // scrolled out of view from running into the corner or past the view.
    painter.setClipRect(QRect(origin.x(), corner.y(), r.NANCHOVISTA, origin.y() - corner.y()));
    for (int c = 1; c < r.NCOLS; ++c) {
        const int x = page.x() + r.X2PIX(r.IMPRIMEX(c));
        const QRect units(x - line, origin.y() - line - 2, 2 * line, line);
        painter.drawText(units, Qt::AlignCenter, QString::number(c % 10));
        // Column 23 shows a 3 next to its tick and a 2 one text line higher; columns up to 9 have
        // only the lower figure.
        if (c > 9)
            painter.drawText(units.translated(0, -line), Qt::AlignCenter, QString::number(c / 10));
        painter.drawLine(x, origin.y() - 2, x, origin.y() - 1);
    }
    painter.setClipRect(QRect(corner.x(), origin.y(), origin.x() - corner.x(), r.NALTOVISTA));
    for (int row = 1; row < r.NROWS; ++row) {
        const int y = page.y() + r.Y2PIX(r.IMPRIMEY(row));
        painter.drawText(QRect(corner.x(), y - line / 2, origin.x() - 4 - corner.x(), line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(row));
        painter.drawLine(origin.x() - 2, y, origin.x() - 1, y);
    }
}

// Builds the block's heading, detail lines and totals as ordinary boxes and texts and hands them
// to the renderer. They are made afresh at each paint and never enter entries_, so they cannot be
// marked or dragged.
void VMODELOV::MUESTRAPREFORMATO(Surface& surface) {
    if (!sheet_.OPREFORMATO) return;
    const CLFMPREFORMATO& block = *sheet_.OPREFORMATO;
    const double width = static_cast<double>(sheet_.COLUMNAS) - 8;
    // The block is 8 columns narrower than the sheet. On 80 columns it is 72 wide: position 3
    // centres it from 4 to 76, position 1 with a margin of 3 runs from 5 to 77 and so leaves 3 on
    // the right, and position 2 leaves the margin on the left.
    const double left = block.NPOSICION == 3   ? 4
                        : block.NPOSICION == 1 ? 8 - block.DMARGENFIJO
                        : block.NPOSICION == 2 ? block.DMARGENFIJO
                                               : 0;
    const auto font = [&](const CLFMPREFORMATO::Style& style) {
        return sheet_.OFUENTE(style.NFONT, style.NNEGRITA, style.NCURSIVA, 3, 0);
    };
    // Repeats one level in all three colour bytes: 136 gives 0x888888.
    const auto grey = [](unsigned level) { return level | level << 8 | level << 16; };
    // Starts two steps up, because the heading takes one band and a text sits on the lower edge of
    // its band. With APFILA 10, APSALTO 1 and APNUMERO 3 the heading covers rows 8 to 9, the
    // detail texts fall on rows 10, 11 and 12, and the totals cover 12 to 13.
    double row = sheet_.APFILA - 2 * sheet_.APSALTO;
    const int bands = static_cast<int>(sheet_.APNUMERO) + 2;
    OrderArray orders;
    for (int i = 1; i <= bands; ++i) {
        CLDEFLINEA box;
        box.NFORMA = kShapeSolidBox;
        box.NGROSOR = 1;
        box.DDESDEFILA = row;
        box.DHASTAFILA = row + sheet_.APSALTO;
        box.DDESDECOLUMNA = left;
        box.DHASTACOLUMNA = left + width;
        row += sheet_.APSALTO;
        CLDEFTEXTO text;
        text.DFILA = row;
        text.DCOLUMNA = left + 2;
        text.DANCHO = width - 4;
        if (i == 1) {
            box.NCOLOR = grey(136);
            text.CTEXTO = core::TRADUCE_("CABECERA");
            text.NALINEACION = kAlignCentre;
            text.OFONT = font(block.CAB);
            text.NCOLOR = static_cast<unsigned>(block.CAB.NCOLOR);
        } else if (i == bands) {
            box.NCOLOR = grey(136);
            text.CTEXTO = core::TRADUCE_("TOTALES");
            text.NALINEACION = kAlignRight;
            text.OFONT = font(block.TOT);
            text.NCOLOR = static_cast<unsigned>(block.TOT.NCOLOR);
        } else {
            box.NCOLOR = grey(i % 2 == 1 ? 192 : 228);
            text.CTEXTO = core::TRADUCE_("Apunte") + runtime::str(i - 1, 2);
            text.NALINEACION = kAlignLeft;
            text.OFONT = font(block.APU);
            text.NCOLOR = static_cast<unsigned>(block.APU.NCOLOR);
        }
        // The box goes in before its text, since it is filled and would otherwise cover it.
        orders.push_back(orderEntry(std::move(box)));
        orders.push_back(orderEntry(std::move(text)));
    }
    designer().MUESTRA(surface, orders);
}

// Needs at least one marked entry, as it takes the front of the list; paintPage checks that first.
// It also rebuilds zones_, so handles are only as fresh as the last paint.
void VMODELOV::MUESTRAMARCADOS(Surface& surface) {
    const auto marks = DAMEMARCADOS();
    const auto square = [&](QPoint p, unsigned colour) {
        surface.shape(ShapeKind::Rectangle, QRect(p - QPoint(2, 2), p + QPoint(2, 2)),
                      Pen{0, 3, colour}, std::nullopt, 0);
    };
    const auto corners = [&](int entry, unsigned colour) {
        const QRect r = entryRect(entry);
        square(r.topLeft(), colour);
        square(r.bottomRight(), colour);
        // On a vertical or horizontal line the other two corners coincide with the ones already
        // drawn.
        if (r.left() != r.right() && r.top() != r.bottom()) {
            square(r.topRight(), colour);
            square(r.bottomLeft(), colour);
        }
    };
    for (const auto& [entry, mark] : marks)
        if (mark == 1) corners(entry, kGrey);
    zones_.clear();
    const int principal = marks.front().first;
    // Several marked elements get corner squares but no handles, so they can be moved together but
    // not resized by dragging.
    if (marks.size() > 1) {
        corners(principal, kDarkRed);
        return;
    }
    // Handle numbers name the edges they move: 1 right, 2 left, 3 top, 4 bottom, 5 top left, 6
    // bottom left, 7 top right and 8 bottom right. PONCURSOR and mouseMoveEvent go by the same
    // numbers.
    const auto zone = [&](int number, QPoint p) {
        zones_.push_back({principal, number, QRect(p - QPoint(2, 2), p + QPoint(2, 2))});
        square(p, kDarkRed);
    };
    const PreviewEntry& e = entries_[static_cast<std::size_t>(principal)];
    const QRect r = entryRect(principal);
    const int midX = r.left() + (r.right() - r.left()) / 2;
    const int midY = r.top() + (r.bottom() - r.top()) / 2;
    // These kinds get side handles only, so dragging can change their width but not their height.
    if (e.kind == 1 || e.kind == 4 || e.kind == 6 || e.kind == 7) {
        zone(2, {r.left(), midY});
        zone(1, {r.right(), midY});
    } else if (isStraightLine(e)) {
        // A vertical line gets the top and bottom numbers and other lines the left and right ones,
        // so each end moves along a single axis.
        const bool vertical = r.left() == r.right();
        zone(vertical ? 3 : 2, r.topLeft());
        zone(vertical ? 4 : 1, r.bottomRight());
    } else {
        // Corners are listed before sides because MIRAZONA takes the first match: on a small
        // element, where the squares overlap, the corner is the one grabbed.
        zone(5, r.topLeft());
        zone(8, r.bottomRight());
        zone(3, {midX, r.top()});
        zone(4, {midX, r.bottom()});
        zone(6, r.bottomLeft());
        zone(7, r.topRight());
        zone(2, {r.left(), midY});
        zone(1, {r.right(), midY});
    }
}

// Beyond the handle numbers, 9 is the rubber band and 10 the move of a block. -1 leaves the cursor
// as it is, and other values bring back the default one.
void VMODELOV::PONCURSOR(int zone) {
    switch (zone) {
        case -1:
            return;
        case 1:
        case 2:
            setCursor(Qt::SizeHorCursor);
            return;
        case 3:
        case 4:
            setCursor(Qt::SizeVerCursor);
            return;
        case 5:
        case 8:
            setCursor(Qt::SizeFDiagCursor);
            return;
        case 6:
        case 7:
            setCursor(Qt::SizeBDiagCursor);
            return;
        case 9:
        case 10:
            setCursor(Qt::CrossCursor);
            return;
        default:
            unsetCursor();
    }
}

// Pointing and dragging

QPoint VMODELOV::canvasPoint(QPointF windowPoint) const {
    // Recorded rectangles are in canvas pixels, which do not move with scrolling. A window x of
    // 130 with the view at 30 and a scroll of 200 is canvas x 300. DRAGMUESTRA applies the
    // reverse.
    auto& r = const_cast<VMODELOV*>(this)->renderer();
    return windowPoint.toPoint() - viewOrigin() + QPoint(r.NSCROLLX, r.NSCROLLY);
}

void VMODELOV::mousePressEvent(QMouseEvent* event) {
    const QPoint at = canvasPoint(event->position());
    // Kept for DRAGINICIO: by the first move the pointer may already have left a thin element that
    // was pressed.
    pressAt_ = at;
    // A drag whose release never arrived is finished before the new press is handled.
    if (dragging_) DRAGFINAL();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (event->button() == Qt::LeftButton) {
        if (const int z = MIRAZONA(at)) PONCURSOR(zones_[static_cast<std::size_t>(z - 1)].zone);
        BOTONIZQUIERDO(at, ctrl, alt);
    } else if (event->button() == Qt::RightButton) {
        // With nothing marked the element under the pointer is taken first,
        // as a left press with the same keys would take it.
        if (DAMEMARCADOS().empty()) BOTONIZQUIERDO(at, ctrl, alt);
        host_.BOTONDERECHO();
    }
    event->accept();
}

void VMODELOV::BOTONIZQUIERDO(QPoint at, bool ctrl, bool choose) {
    const auto pointed = DAMEAPUNTADOS(at);
    const auto marks = DAMEMARCADOS();
    if (!pointed.empty()) {
        // With Alt held and more than one candidate the host lets the user choose, and a negative
        // answer leaves the marks untouched. Otherwise the best candidate is taken.
        const int p = choose && pointed.size() > 1 ? host_.ELIGEAPUNTADO(pointed) : pointed.front();
        if (p < 0) return;
        if (entries_[static_cast<std::size_t>(p)].mark != 0) {
            // A marked element keeps the selection, so the block can be dragged.
            if (!ctrl || p == marks.front().first) return;
            // Ctrl on an element that is marked but not principal makes it the principal and
            // lowers the old one to an ordinary mark. It does not unmark anything.
            setMark(marks.front().first, 1);
        } else if (ctrl) {
            // Ctrl on an unmarked element adds it to the selection as the new principal, while a
            // plain press marks it alone.
            if (!marks.empty()) setMark(marks.front().first, 1);
        } else {
            unmarkAll();
        }
        setMark(p, 2);
        REFRESH();
        return;
    }
    // A press on empty space clears the selection. With Ctrl or Alt it is kept, and with nothing
    // marked there is nothing to redraw.
    if (ctrl || choose || marks.empty()) return;
    unmarkAll();
    // The paint that would drop the handles is only queued, and a move arriving before it would
    // otherwise find the old ones.
    zones_.clear();
    REFRESH();
}

void VMODELOV::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = canvasPoint(event->position());
    if (!(event->buttons() & Qt::LeftButton)) {
        if (dragging_) {
            PONCURSOR(dragKind_);
        } else if (!zones_.empty()) {
            const int z = MIRAZONA(at);
            PONCURSOR(z ? zones_[static_cast<std::size_t>(z - 1)].zone : -1);
        }
        return;
    }
    // A drag begins with the first move while the left button is held, not with the press, so a
    // plain click only changes the marks and leaves no undo step.
    if (!dragging_) DRAGINICIO(at);
    PONCURSOR(dragKind_);
    if (dragEntry_ != 0) {
        const int dx = at.x() - dragAt_.x();
        const int dy = at.y() - dragAt_.y();
        // Each handle shifts only its own edges: 7 moves the right and top ones. Kind 10 shifts
        // all four by the same amount, which moves the rectangle without resizing it.
        const bool left = dragKind_ == 2 || dragKind_ == 5 || dragKind_ == 6 || dragKind_ == 10;
        const bool right = dragKind_ == 1 || dragKind_ == 7 || dragKind_ == 8 || dragKind_ == 10;
        const bool top = dragKind_ == 3 || dragKind_ == 5 || dragKind_ == 7 || dragKind_ == 10;
        const bool bottom = dragKind_ == 4 || dragKind_ == 6 || dragKind_ == 8 || dragKind_ == 10;
        if (left) recLeft_ += dx;
        if (right) recRight_ += dx;
        if (top) recTop_ += dy;
        if (bottom) recBottom_ += dy;
        // Shifts are added move by move, so the reference point has to advance each time or
        // earlier distance would be counted again.
        dragAt_ = at;
    } else {
        // The rubber band keeps its starting corner, and the opposite one follows the pointer.
        recRight_ = at.x();
        recBottom_ = at.y();
    }
    DRAGMUESTRA();
}

void VMODELOV::DRAGMUESTRA() {
    const PreviewRenderer& r = renderer();
    QRect shown = spanned(QRect(QPoint(recLeft_, recTop_), QPoint(recRight_, recBottom_)));
    shown.translate(viewOrigin() - QPoint(r.NSCROLLX, r.NSCROLLY));
    // A straight line has almost no extent one way, so the outline is given at least two pixels to
    // stay visible.
    if (shown.width() < 2) shown.setWidth(2);
    if (shown.height() < 2) shown.setHeight(2);
    outline_->setGeometry(shown);
    outline_->show();
}

void VMODELOV::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragging_) DRAGFINAL();
    event->accept();
}

void VMODELOV::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (dragging_) DRAGFINAL();
    EDITAPRINCIPAL();
}

// Without a principal element the command goes to the report block of a page template and does
// nothing on other sheets. The host is given the entry's index, not its position in the sheet.
void VMODELOV::EDITAPRINCIPAL() {
    const auto marks = DAMEMARCADOS();
    if (marks.empty() || marks.front().second != 2) {
        if (SIPREFORMATO) host_.PREFORMATO();
        return;
    }
    const int kind = entries_[static_cast<std::size_t>(marks.front().first)].kind;
    if (kind >= 1 && kind <= 7) host_.EDITA(kind, marks.front().first);
}

void VMODELOV::DRAGINICIO(QPoint at) {
    dragging_ = true;
    dragAt_ = at;
    QRect r;
    if (const int z = MIRAZONA(at)) {
        const HandleZone& zone = zones_[static_cast<std::size_t>(z - 1)];
        dragEntry_ = zone.entry;
        dragKind_ = zone.zone;
        // The edges start from the element's recorded ones, so what the pointer adds is a pure
        // difference and the edge does not jump to the pointer.
        r = entryRect(dragEntry_);
    } else if (const auto pointed = DAMEAPUNTADOS(pressAt_); !pointed.empty()) {
        dragEntry_ = pointed.front();
        dragKind_ = 10;
        // dragEntry_ has to be set by now, because BLOQUEMARCADOS falls back on it when fewer than
        // two elements are marked. The corner is kept so that the whole displacement can be worked
        // out at the end.
        r = BLOQUEMARCADOS();
        blockOrigin_ = r.topLeft();
    } else {
        dragEntry_ = 0;
        dragKind_ = 9;
        r = QRect(at, at);
    }
    recLeft_ = r.left();
    recTop_ = r.top();
    recRight_ = r.right();
    recBottom_ = r.bottom();
    // The page as it stands, shown under the outline until the drag ends.
    dragging_ = false;
    // grab() paints through paintEvent, which shows the stored picture while dragging_ is set; it
    // is off during this call so that page and ruler are really drawn.
    dragPage_ = grab();
    dragging_ = true;
}

QRect VMODELOV::BLOQUEMARCADOS() const {
    const auto marks = DAMEMARCADOS();
    if (marks.size() < 2) return entryRect(dragEntry_);
    QRect block = entryRect(marks.front().first);
    for (const auto& [entry, mark] : marks) {
        const QRect r = entryRect(entry);
        block.setLeft(std::min(block.left(), r.left()));
        block.setTop(std::min(block.top(), r.top()));
        block.setRight(std::max(block.right(), r.right()));
        block.setBottom(std::max(block.bottom(), r.bottom()));
    }
    return block;
}

// The drag state is cleared first and its entry and kind kept in locals, so everything after this
// runs as outside a drag. The recorded edges remain, as all three endings below still read them.
void VMODELOV::DRAGFINAL() {
    const int entry = dragEntry_;
    const int kind = dragKind_;
    dragging_ = false;
    dragEntry_ = 0;
    dragKind_ = 0;
    outline_->hide();
    dragPage_ = QPixmap();
    unsetCursor();
    if (entry > 0) {
        if (kind == 10) {
            DRAGMOVERBLOQUE();
        } else {
            // The copy for undo is read from the sheet, so it must be pushed before REHAZSEGUNXY
            // writes the new size there.
            HISTORICOPUSH(true, 1, entry);
            setEntryRect(entry, QRect(QPoint(recLeft_, recTop_), QPoint(recRight_, recBottom_)));
            REHAZSEGUNXY(entry, true);
            // The sheet keeps rows and columns, not pixels, so the entry is read back to show
            // where the element really ended up.
            LEEORDENESREFRESH(true, false);
        }
    } else {
        DRAGMARCATODOS();
    }
    REFRESH();
}

// Repeated calls at one point walk through the elements stacked there. With keep the old principal
// stays marked as an ordinary one, which gathers a selection; without it all earlier marks go.
void VMODELOV::ACTIVA(QPoint windowAt, bool keep) {
    const QPoint at = canvasPoint(windowAt);
    const int t = designer().X2PIX(25);
    std::size_t principal = 0;
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        PreviewEntry& e = entries_[i];
        if (e.mark == 2) {
            e.mark = keep ? 1 : 0;
            principal = i;
        } else if (e.mark == 1 && !keep) {
            e.mark = 0;
        }
    }
    const std::size_t count = entries_.size() - 1;
    if (count == 0) return;
    // The search starts after the old principal and wraps round. With 5 entries and principal 3 it
    // tries 4, 5, 1, 2, 3, so the same element is taken again only if no other lies there.
    const std::size_t start = principal == 0 || principal == count ? 1 : principal + 1;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t i = 1 + (start - 1 + step) % count;
        const PreviewEntry& e = entries_[i];
        // Repeated detail columns are not elements of their own.
        if (e.kind == kKindRepeatedColumn) continue;
        if (spanned(entryRect(static_cast<int>(i))).adjusted(-t, -t, t, t).contains(at)) {
            setMark(static_cast<int>(i), 2);
            break;
        }
    }
    REFRESH();
}

// Marks what the rubber band encloses and clears every other mark. The element with the lowest
// bottom edge becomes the principal, the one alignment commands take as reference; on a tie the
// earlier entry keeps the role.
void VMODELOV::DRAGMARCATODOS() {
    int lowest = 0;
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        PreviewEntry& e = entries_[i];
        const bool in = e.kind > 0 && e.kind != kKindSetup && !isBackground(e) && insideBand(e);
        e.mark = in ? 1 : 0;
        if (in && (lowest == 0 || e.bottom > entries_[static_cast<std::size_t>(lowest)].bottom))
            lowest = static_cast<int>(i);
    }
    if (lowest != 0) setMark(lowest, 2);
}

// Both recorded corners must lie within the band, edges included, so an element the band merely
// crosses is left out.
bool VMODELOV::insideBand(const PreviewEntry& e) const {
    const auto inside = [&](int x, int y) {
        return x >= recLeft_ && x <= recRight_ && y >= recTop_ && y <= recBottom_;
    };
    return inside(e.left, e.top) && inside(e.right, e.bottom);
}

// Marks by the edges of the last band, without leaving out kinds as DRAGMARCATODOS does, and makes
// the last entry found the principal.
void VMODELOV::MARCAR() {
    int last = 0;
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        PreviewEntry& e = entries_[i];
        const bool in = insideBand(e);
        e.mark = in ? 1 : 0;
        if (in) last = static_cast<int>(i);
    }
    if (last != 0) setMark(last, 2);
    REFRESH();
}

void VMODELOV::DRAGMOVERBLOQUE() {
    const int dx = recLeft_ - blockOrigin_.x();
    const int dy = recTop_ - blockOrigin_.y();
    int movedColumns = 0;
    double lastRow = 0;
    int lastColumn = 0;
    bool first = true;
    for (const auto& [entry, mark] : DAMEMARCADOS()) {
        // Only the first record opens an undo group, so one undo brings the whole block back.
        HISTORICOPUSH(first, 1, entry);
        first = false;
        setEntryRect(entry, entryRect(entry).translated(dx, dy));
        const double row = REHAZSEGUNXY(entry, false);
        const PreviewEntry& e = entries_[static_cast<std::size_t>(entry)];
        if (e.kind == static_cast<int>(ElementKind::Columna)) {
            ++movedColumns;
            lastRow = row;
            lastColumn = e.position;
        }
    }
    // Moving some of the columns changes their own places only. Moving all of them shifts the row
    // where the detail starts; the greater-than-zero test keeps a sheet without columns out of
    // this.
    if (movedColumns > 0 && movedColumns == static_cast<int>(sheet_.AAPUNTES.size())) {
        // Every column moved: the detail area moves with them.
        HistoryRecord row;
        row.action = 3;
        row.detailRow = sheet_.APFILA;
        pushRecord(false, std::move(row));
        const CLFMAPUNTE& c = sheet_.AAPUNTES[static_cast<std::size_t>(lastColumn - 1)];
        // Takes the column's own row offset and the top margin from its new row: row 14.5 with an
        // offset of 0.5 and a margin of 2 puts the area at row 12. It does not go below 0.
        sheet_.APFILA = std::max(0.0, lastRow - c.DMASFILAS - sheet_.MARGENSUPERIOR);
    }
    LEEORDENESREFRESH(true, false);
}

// Writes an entry's pixel rectangle into the sheet as rows and columns and answers a row, which
// DRAGMOVERBLOQUE uses for the detail area. A rectangle of a single pixel changes nothing in the
// sheet. Callers pass size as true only when they have changed the extent.
double VMODELOV::REHAZSEGUNXY(int entry, bool size) {
    const PreviewEntry& e = entries_[static_cast<std::size_t>(entry)];
    const QRect r = spanned(entryRect(entry));
    if (r.width() == 1 && r.height() == 1) return PIX2FILA(r.bottom());
    return sheet_.PONRECTANGULO(e.kind, e.position, PIX2FILA(r.top()), PIX2COLUMNA(r.left()),
                                PIX2FILA(r.bottom()), PIX2COLUMNA(r.right()), size);
}

void VMODELOV::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A break hands the key to the preview's own handling, while a return keeps it here.
    switch (event->key()) {
        case Qt::Key_Z:
            if (!ctrl) break;
            DESHACER();
            return;
        case Qt::Key_C:
            if (!ctrl) break;
            host_.COPIAR();
            return;
        case Qt::Key_V:
            // Without Ctrl it would go to the preview's page number.
            if (ctrl) host_.PEGAR();
            return;
        case Qt::Key_X:
            if (!ctrl) break;
            host_.CORTAR();
            return;
        case Qt::Key_F:
            SIREFFILCOL = !SIREFFILCOL;
            // Rereading applies the flag to the renderer and also moves the view's origin, which
            // makes or frees the room for the ruler.
            LEEORDENESREFRESH(true, true);
            return;
        case Qt::Key_R:
            SIREFRECTXT = !SIREFRECTXT;
            LEEORDENESREFRESH(true, true);
            return;
        case Qt::Key_Delete:
            PULSADODELETE();
            return;
        case Qt::Key_B:
            if (!ctrl || !SIPREFORMATO) break;
            host_.PREFORMATO();
            return;
        case Qt::Key_T:
        case Qt::Key_H:
        case Qt::Key_D:
        case Qt::Key_S:
            // The preview's print and page keys are not the designer's.
            event->ignore();
            return;
        case Qt::Key_Escape:
            // Nor is its close key: the designer stays open.
            event->accept();
            return;
        default:
            break;
    }
    VVISOR::keyPressEvent(event);
}

// Commands and undo

void VMODELOV::pushRecord(bool newGroup, HistoryRecord record) {
    if (newGroup) ++NGRUPOHISTORICO;
    record.group = NGRUPOHISTORICO;
    history_.push_back(std::move(record));
    host_.changed();
    host_.ACTUALIZARTOOLBAR(true, !DAMEMARCADOS().empty());
}

// Call it before the change, since it copies the element as the sheet has it now. Action 1 stands
// for a change, 2 for a deletion and 3 for the detail row.
void VMODELOV::HISTORICOPUSH(bool newGroup, int action, int entry) {
    const PreviewEntry& e = entries_[static_cast<std::size_t>(entry)];
    HistoryRecord record;
    record.action = action;
    record.kind = e.kind;
    record.index = e.position;
    record.copy = sheet_.element(e.kind, e.position);
    pushRecord(newGroup, std::move(record));
}

// Takes off the newest group, last record first. The counter steps back with it, so the next push
// reuses the number and the group below becomes the newest. An empty history leaves the counter
// alone.
std::vector<VMODELOV::HistoryRecord> VMODELOV::HISTORICOPOP() {
    std::vector<HistoryRecord> taken;
    if (history_.empty()) return taken;
    while (!history_.empty() && history_.back().group == NGRUPOHISTORICO) {
        taken.push_back(std::move(history_.back()));
        history_.pop_back();
    }
    --NGRUPOHISTORICO;
    return taken;
}

void VMODELOV::DESHACER() {
    const std::vector<HistoryRecord> records = HISTORICOPOP();
    if (records.empty()) return;
    // In the order they were pushed.
    for (auto r = records.rbegin(); r != records.rend(); ++r) {
        if (r->action == 3) {
            sheet_.APFILA = r->detailRow;
        } else if (!r->copy) {
            continue;
        } else if (r->action == 1) {
            // An element deleted for good since has nothing to go back to.
            if (!r->gone) sheet_.PONUNFM(r->kind, r->index, *r->copy);
        } else if (r->action == 2) {
            // Index 0 adds the element at the end, so its index is the new count rather than its
            // old one. Older changes that were waiting for this deletion are pointed there: an
            // element moved as 2 of 5, deleted and restored comes back as 5, and undoing the move
            // then acts on 5.
            sheet_.PONUNFM(r->kind, 0, *r->copy);
            const int index = sheet_.elementCount(r->kind);
            for (HistoryRecord& older : history_) {
                if (older.waitsFor != r->id) continue;
                older.gone = false;
                older.waitsFor = 0;
                older.index = index;
            }
        }
    }
    renderer().CLOSEIMAGES();
    // Indices may have changed, so the marks are dropped by the reload and the toolbar is told
    // that nothing is marked.
    host_.ACTUALIZARTOOLBAR(canUndo(), false);
    LEEORDENESREFRESH(false, true);
}

// Keeps older change records on the right elements after a deletion. If element 2 goes, a record
// for 3 now means 2, and a record for 2 is put aside until that same deletion is undone. Run it
// once for each element removed.
void VMODELOV::historyRemoved(int kind, int index, int deletion) {
    for (HistoryRecord& r : history_) {
        if (r.kind != kind || r.action != 1 || r.gone || r.id == deletion) continue;
        // The sheet has one signature box, whatever index it was given.
        if (r.index == index || kind == kKindSignature) {
            r.gone = true;
            r.waitsFor = deletion;
        } else if (r.index > index) {
            --r.index;
        }
    }
}

// newIndex holds, for each old index, the new one, both counted from 1: with {3, 1, 2} a record
// for element 1 now means element 3.
void VMODELOV::historyReordered(int kind, const std::vector<int>& newIndex) {
    for (HistoryRecord& r : history_) {
        if (r.kind != kind || r.action != 1 || r.gone) continue;
        if (r.index >= 1 && r.index <= static_cast<int>(newIndex.size()))
            r.index = newIndex[static_cast<std::size_t>(r.index - 1)];
    }
}

// Once the elements of a kind have been rebuilt, older changes to them have no target. Waiting for
// 0 means that no deletion brings them back, as deletion ids are counted up from 1.
void VMODELOV::historyRebuilt(int kind) {
    for (HistoryRecord& r : history_) {
        if (r.kind != kind || r.action != 1 || r.gone) continue;
        r.gone = true;
        r.waitsFor = 0;
    }
}

// Deletes a list of {kind, position} as one undo step. The list is taken by value because
// positions are corrected on the way: for 2 and 5 of one kind, removing 2 makes the other 4. An
// empty list opens no step.
void VMODELOV::removeElements(std::vector<std::pair<int, int>> targets) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto [kind, position] = targets[i];
        HistoryRecord record;
        record.action = 2;
        record.kind = kind;
        record.index = position;
        // The copy has to be taken before BORRAUNO, as undo has nothing else to rebuild the
        // element from.
        record.copy = sheet_.element(kind, position);
        record.id = ++lastRecordId_;
        const int id = record.id;
        pushRecord(i == 0, std::move(record));
        sheet_.BORRAUNO(kind, position);
        historyRemoved(kind, position, id);
        // Later deletions of the same list address the elements after the gap.
        for (std::size_t j = i + 1; j < targets.size(); ++j)
            if (targets[j].first == kind && targets[j].second > position) --targets[j].second;
    }
}

// Takes back elements just added, found by kind and index among the current entries, so the list
// must already include them. They go through the normal deletion, whose undo step is then thrown
// away so that undo cannot bring them back.
void VMODELOV::DESHACERNUEVOS(const std::vector<HistoryRecord>& records, std::size_t count) {
    unmarkAll();
    for (std::size_t i = 0; i < count && i < records.size(); ++i) {
        for (std::size_t e = 1; e < entries_.size(); ++e) {
            if (entries_[e].kind == records[i].kind && entries_[e].position == records[i].index)
                entries_[e].mark = 2;
        }
    }
    const std::size_t before = history_.size();
    PULSADODELETE();
    // Only a deletion that added records is popped; otherwise the user's previous undo step would
    // be lost.
    if (history_.size() > before) HISTORICOPOP();
    host_.ACTUALIZARTOOLBAR(canUndo(), !DAMEMARCADOS().empty());
}

// Modes 1 to 4 line up the left, right, top and bottom edges with the principal element, which
// stays put. The others keep their size, so at least two marks are needed.
void VMODELOV::EDALINEAR(int mode) {
    const auto marks = DAMEMARCADOS();
    if (marks.size() < 2) return;
    const QRect ref = entryRect(marks.front().first);
    for (std::size_t i = 1; i < marks.size(); ++i) {
        HISTORICOPUSH(i == 1, 1, marks[i].first);
        QRect r = entryRect(marks[i].first);
        if (mode == 1) r.moveLeft(ref.left());
        if (mode == 2) r.moveRight(ref.right());
        if (mode == 3) r.moveTop(ref.top());
        if (mode == 4) r.moveBottom(ref.bottom());
        setEntryRect(marks[i].first, r);
        REHAZSEGUNXY(marks[i].first, false);
    }
    LEEORDENESREFRESH(true, true);
}

void VMODELOV::EDCENTRAR(int mode) {
    const auto marks = DAMEMARCADOS();
    if (marks.empty()) return;
    QRect ref;
    std::size_t first = 1;
    if (marks.size() == 1) {
        // One element is centred on the sheet's grid.
        Renderer& r = designer();
        const QPoint shift(std::max(r.NDESPX, 0), std::max(r.NDESPY, 0));
        // The grid's corners are shifted by the page's offset to match recorded rectangles, which
        // include it.
        ref = QRect(QPoint(r.X2PIX(r.IMPRIMEX(0)), r.Y2PIX(r.IMPRIMEY(0))),
                    QPoint(r.X2PIX(r.IMPRIMEX(sheet_.COLUMNAS)), r.Y2PIX(r.IMPRIMEY(sheet_.FILAS))))
                  .translated(shift);
        first = 0;
    } else {
        ref = entryRect(marks.front().first);
    }
    // The reference's middle takes the upper half, an element's the lower.
    const int cx = (ref.left() + ref.right() + 1) / 2;
    const int cy = (ref.top() + ref.bottom() + 1) / 2;
    for (std::size_t i = first; i < marks.size(); ++i) {
        HISTORICOPUSH(i == first, 1, marks[i].first);
        QRect r = entryRect(marks[i].first);
        if (mode == 1) {
            // A reference from 10 to 21 has its middle at 16; an element from 0 to 5 has its
            // middle at 2, moves by 14 and ends up from 14 to 19.
            r.translate(-(static_cast<int>(std::floor((r.left() + r.right()) / 2.0)) - cx), 0);
        } else {
            r.translate(0, -(static_cast<int>(std::floor((r.top() + r.bottom()) / 2.0)) - cy));
        }
        setEntryRect(marks[i].first, r);
        REHAZSEGUNXY(marks[i].first, false);
    }
    LEEORDENESREFRESH(true, true);
}

void VMODELOV::EDMISMOTAM() {
    const auto marks = DAMEMARCADOS();
    if (marks.size() < 2) return;
    const QRect ref = entryRect(marks.front().first);
    const int width = ref.right() - ref.left();
    // A principal line that runs from right to left has no usable width, so nothing is changed.
    if (width < 0) return;
    for (std::size_t i = 1; i < marks.size(); ++i) {
        HISTORICOPUSH(i == 1, 1, marks[i].first);
        QRect r = entryRect(marks[i].first);
        r.setRight(r.left() + width);
        setEntryRect(marks[i].first, r);
        REHAZSEGUNXY(marks[i].first, true);
    }
    LEEORDENESREFRESH(true, true);
}

// Evens out the gaps between three or more elements, across for mode 1 and down otherwise. The
// outermost two by starting edge stay where they are.
void VMODELOV::EDSEPARACIONES(int mode) {
    const auto marks = DAMEMARCADOS();
    if (marks.size() < 3) return;
    struct Row {
        int entry, start, end;
    };
    std::vector<Row> rows;
    for (const auto& [entry, mark] : marks) {
        const QRect r = entryRect(entry);
        rows.push_back(mode == 1 ? Row{entry, r.left(), r.right()}
                                 : Row{entry, r.top(), r.bottom()});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.start < b.start; });
    int sum = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) sum += rows[i].start - rows[i - 1].end;
    // With spans 0 to 10, 14 to 20 and 40 to 50 the gaps of 4 and 20 average 12, so the middle one
    // moves to 22 to 28. A remainder of the division ends up in the last gap, and overlapping
    // elements give a negative one.
    const int gap = sum / static_cast<int>(rows.size() - 1);
    int end = rows.front().end;
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        HISTORICOPUSH(i == 1, 1, rows[i].entry);
        const int start = end + gap;
        end = start + (rows[i].end - rows[i].start);
        QRect r = entryRect(rows[i].entry);
        if (mode == 1) {
            r.moveLeft(start);
        } else {
            r.moveTop(start);
        }
        setEntryRect(rows[i].entry, r);
        REHAZSEGUNXY(rows[i].entry, false);
    }
    LEEORDENESREFRESH(true, true);
}

void VMODELOV::EDASIGNAR(int what, int value) {
    // The undo group opens with the first element that is really changed, so a selection of lines
    // or images alone adds no step.
    bool recorded = false;
    for (const auto& [entry, mark] : DAMEMARCADOS()) {
        const PreviewEntry e = entries_[static_cast<std::size_t>(entry)];
        if (e.kind != 1 && e.kind != 4 && e.kind != 6 && e.kind != 7) continue;
        auto element = sheet_.element(e.kind, e.position);
        if (!element) continue;
        HISTORICOPUSH(!recorded, 1, entry);
        recorded = true;
        std::visit(
            [&](auto& el) {
                // The visitor is compiled for every kind of element, and only those built on
                // ElementStyle have these fields. The change is made on a copy, which PONUNFM then
                // writes back.
                if constexpr (std::is_base_of_v<ElementStyle, std::decay_t<decltype(el)>>) {
                    int& field = what == kAssignFont        ? el.NFONT
                                 : what == kAssignAlignment ? el.NALINEACION
                                                            : el.NNEGRITA;
                    field = value;
                }
            },
            *element);
        sheet_.PONUNFM(e.kind, e.position, *element);
    }
    LEEORDENESREFRESH(true, true);
}

void VMODELOV::EDASIGNARFUENTE() {
    // A choice of 0 means nothing was picked and leaves the elements as they are.
    if (const long chosen = platform::ui().popupList(sheet_.ACADFUENTES(), 0))
        EDASIGNAR(kAssignFont, static_cast<int>(chosen));
}

void VMODELOV::EDASIGNARALINEACION() {
    if (const long chosen = platform::ui().popupList(FORMATOHOJA::AALINEACION(), 0))
        EDASIGNAR(kAssignAlignment, static_cast<int>(chosen));
}

void VMODELOV::PULSADODELETE() {
    // With nothing marked the sheet is still redrawn and counts as changed.
    const auto marks = DAMEMARCADOS();
    std::vector<std::pair<int, int>> targets;
    // Marks are turned into kinds and positions before anything is removed, because the entries no
    // longer match the sheet once it shrinks.
    for (const auto& [entry, mark] : marks) {
        const PreviewEntry& e = entries_[static_cast<std::size_t>(entry)];
        targets.emplace_back(e.kind, e.position);
    }
    removeElements(std::move(targets));
    zones_.clear();
    host_.changed();
    LEEORDENESREFRESH(false, true);
}

// Empties the detail area of its lines and texts as one undo step. The answer tells the caller
// whether such a step exists, and the screen is not repainted here. Positions are listed upwards,
// and removeElements lowers them as it goes.
bool VMODELOV::BORRAAPLINTXT() {
    std::vector<std::pair<int, int>> targets;
    for (const ElementKind kind : {ElementKind::ApLinea, ElementKind::ApTexto}) {
        for (int i = 1; i <= sheet_.elementCount(static_cast<int>(kind)); ++i)
            targets.emplace_back(static_cast<int>(kind), i);
    }
    const bool any = !targets.empty();
    removeElements(std::move(targets));
    LEEORDENESREFRESH(false, false);
    return any;
}

void VMODELOV::PONFIRMA() {
    // A sheet that has its box already keeps it; it is redrawn all the same.
    sheet_.PONFIRMA();
    renderer().CLOSEIMAGES();
    host_.changed();
    LEEORDENESREFRESH(false, true);
}

}  // namespace vyr::printing
