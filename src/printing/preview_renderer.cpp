/*
 * Turns a page measured in micrometres into screen pixels at a percentage zoom and keeps
 * scrolling, centring and scroll bars in step with it. SETPAGESIZE, setView and ZOOM each change
 * an input and then call RESETZOOMPAR, which derives pixel sizes, offsets, ranges and steps again.
 * VBAREVENT and HBAREVENT share scroll, which works on those derived values, so page and view
 * sizes have to be set before scrolling. MUESTRA lends a surface to the inherited IMPRIME for the
 * length of one call.
 */
#include "printing/preview_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/fonts.h"

namespace vyr::printing {

namespace {
constexpr int kPerInchPerCent = 2540000;  // micrometres per inch × 100 per cent
constexpr int kPageMargin = 900;          // micrometres around the grid
constexpr unsigned rgb(unsigned r, unsigned g, unsigned b) { return r | g << 8 | b << 16; }
}  // namespace

int RPVL2SCALE(int pageLength, int dpi, int pixels) {
    const long long divisor = static_cast<long long>(pageLength) * dpi;
    if (divisor == 0 || divisor > INT32_MAX) return 5;
    // A page of 254,000 micrometres at 100 dpi fits 1,000 pixels at exactly 100 per cent, so this
    // gives 99.
    return std::max(5, platform::mulDiv(pixels, kPerInchPerCent, static_cast<int>(divisor)) - 1);
}

int RPVW2PIX(int tenthsOfPoint, int dpi, int zoom) {
    // An inch is 720 tenths of a point. At 100 dpi and zoom 100, a length of 360 gives 360 in the
    // inner step and 50 pixels in the outer one, half an inch.
    return platform::mulDiv(platform::mulDiv(tenthsOfPoint, dpi, 100), zoom, 720);
}

PreviewRenderer::PreviewRenderer(int dpiX, int dpiY) : NDPIX(dpiX), NDPIY(dpiY) {}

int PreviewRenderer::X2PIX(int length) const {
    // At 100 dpi and zoom 50, 254,000 micrometres give 500 pixels; lengthX swaps the factors to go
    // back.
    return platform::mulDiv(length, NDPIX * NZOOM, kPerInchPerCent);
}

int PreviewRenderer::Y2PIX(int length) const {
    return platform::mulDiv(length, NDPIY * NZOOM, kPerInchPerCent);
}

int PreviewRenderer::lengthX(int pixels) const {
    return platform::mulDiv(pixels, kPerInchPerCent, NDPIX * NZOOM);
}

int PreviewRenderer::lengthY(int pixels) const {
    return platform::mulDiv(pixels, kPerInchPerCent, NDPIY * NZOOM);
}

QPoint PreviewRenderer::offset() const { return {std::max(NDESPX, 0), std::max(NDESPY, 0)}; }

int PreviewRenderer::linePenWidth(int width) const { return platform::mulDiv(width, NZOOM, 100); }

std::optional<Pen> PreviewRenderer::filledPen(int width, unsigned colour, int style) const {
    (void)style;
    return Pen{0, width == 0 ? 0 : RPVW2PIX(width, NDPIX, NZOOM), colour};
}

int PreviewRenderer::cornerDiameter(int width, bool filled) const {
    return filled ? std::abs(width * 10 / 100) : platform::mulDiv(10, width, 100);
}

void PreviewRenderer::SETPAGESIZE(int width, int height) {
    NANCHOPAGINA = width;
    NALTOPAGINA = height;
    // The inherited layout fields hold the same size as the public ones, so both pairs have to
    // change together.
    pageWidth_ = width;
    pageHeight_ = height;
    marginX_ = marginY_ = kPageMargin;
    RESETZOOMPAR();
}

void PreviewRenderer::setView(int clientWidth, int clientHeight, int verticalBarWidth,
                              int horizontalBarHeight) {
    // The bars' thickness comes off even when a bar ends up disabled, so the view size does not
    // depend on the zoom.
    NALTOVISTA = std::max(0, clientHeight - horizontalBarHeight);
    NANCHOVISTA = std::max(0, clientWidth - verticalBarWidth);
    RESETZOOMPAR();
}

bool PreviewRenderer::ZOOM(int command) {
    int zoom = NZOOM;
    const int fitWidth = RPVL2SCALE(NANCHOPAGINA, NDPIX, NANCHOVISTA);
    switch (command) {
        case kZoomInitial:
            zoom = std::min(fitWidth, 100);
            break;
        case kZoomOut:
            // A step out needs at least 20, so it never lands below 10; a step in needs at most
            // 390, so it never passes 400. The fit commands can go beyond both limits.
            if (zoom >= 20) zoom -= 10;
            break;
        case kZoomIn:
            if (zoom <= 390) zoom += 10;
            break;
        case kZoomFitPage:
            zoom = std::min(RPVL2SCALE(NALTOPAGINA, NDPIY, NALTOVISTA), fitWidth);
            NSCROLLX = NSCROLLY = 0;
            break;
        case kZoomFitWidth:
            zoom = fitWidth;
            NSCROLLX = NSCROLLY = 0;
            break;
        case kZoomNormal:
            zoom = 100;
            NSCROLLX = NSCROLLY = 0;
            break;
        default:
            break;
    }
    // The named commands are all above 99, so stepping out at zoom 10 still recomputes and returns
    // true.
    if (zoom == NZOOM && command <= 99) return false;
    NZOOM = zoom;
    RESETZOOMPAR();
    return true;
}

void PreviewRenderer::RESETZOOMPAR() {
    auto fraction = [](int desp, int pixels, int view, int& scroll) {
        if (desp > 0) return 0.0;
        if (pixels <= view) {
            scroll = 0;
            return 0.0;
        }
        return static_cast<double>(scroll) / (pixels - view);
    };
    // The fractions have to be taken before NANCHOPIX and NALTOPIX change. A 1,000 pixel page in a
    // 600 pixel view scrolled to 200 is at 0.5; enlarged to 1,400 pixels its range is 800 and it
    // lands on 400.
    const double fx = fraction(NDESPX, NANCHOPIX, NANCHOVISTA, NSCROLLX);
    const double fy = fraction(NDESPY, NALTOPIX, NALTOVISTA, NSCROLLY);
    NANCHOPIX = X2PIX(NANCHOPAGINA);
    NALTOPIX = Y2PIX(NALTOPAGINA);
    NSCROLLX = NSCROLLY = 0;
    NDESPX = NANCHOPIX < NANCHOVISTA ? (NANCHOVISTA - NANCHOPIX) / 2 : 0;
    NDESPY = NALTOPIX < NALTOVISTA ? (NALTOVISTA - NALTOPIX) / 2 : 0;
    auto lay = [](int desp, int pixels, int view, double f, int& scroll, int& page, int& line,
                  ScrollBarState& bar) {
        if (desp == 0) {
            // A page one pixel smaller than the view has a centring of 1 / 2 = 0 and comes here
            // too, so the range is held at 0 instead of -1.
            const int range = std::max(0, pixels - view);
            scroll = static_cast<int>(std::lround(f * range));
            bar = {true, range, scroll};
            page = std::max(10, view - 4);
            line = std::max(2, range / 40);
        } else {
            bar = {false, 0, 0};
            page = line = 0;
        }
    };
    lay(NDESPX, NANCHOPIX, NANCHOVISTA, fx, NSCROLLX, NPAGINAX, NLINEAX, horizontalBar);
    lay(NDESPY, NALTOPIX, NALTOVISTA, fy, NSCROLLY, NPAGINAY, NLINEAY, verticalBar);
    SIPAGINAMENOR = NDESPY > 0 || NDESPX > 0;
    // fontHeight scales with NZOOM, so fonts made for the earlier scale no longer match.
    CLOSEFONTS();
}

ScrollOutcome PreviewRenderer::scroll(bool vertical, int code, int position) {
    int& current = vertical ? NSCROLLY : NSCROLLX;
    const int pageStep = vertical ? NPAGINAY : NPAGINAX;
    const int lineStep = vertical ? NLINEAY : NLINEAX;
    const int view = vertical ? NALTOVISTA : NANCHOVISTA;
    const int pixels = vertical ? NALTOPIX : NANCHOPIX;
    ScrollOutcome outcome;
    int y = current;
    switch (code) {
        case 4:
        case 5:
            y = position;
            break;
        case 2:
            // The flag tells that the top was already reached. A page up that has just arrived
            // there stays on the page; the next one asks for the page before.
            if (vertical && SITOPEARRIBA) {
                outcome.pageMessage = 1;
                return outcome;
            }
            y -= pageStep;
            break;
        case 3:
            if (vertical && SITOPEABAJO) {
                outcome.pageMessage = 2;
                return outcome;
            }
            y += pageStep;
            break;
        case 0:
            y -= lineStep;
            break;
        case 1:
            y += lineStep;
            break;
        default:
            break;
    }
    if (y < 0) y = 0;
    if (y + view > pixels) y = std::max(0, pixels - view);
    if (vertical) {
        SITOPEARRIBA = y == 0;
        SITOPEABAJO = y + view == pixels || pixels < view;
    }
    if (y != current) {
        // Going from 100 to 140 gives -40, which moves the painted pixels up. A jump of a full
        // view or more leaves none to reuse, so the whole view is repainted.
        const int shift = current - y;
        current = y;
        (vertical ? verticalBar : horizontalBar).value = y;
        if (std::abs(shift) < view) {
            outcome.shift = shift;
        } else {
            outcome.repaintAll = true;
        }
    }
    return outcome;
}

ScrollOutcome PreviewRenderer::VBAREVENT(int code, int position) {
    return scroll(true, code, position);
}

ScrollOutcome PreviewRenderer::HBAREVENT(int code, int position) {
    return scroll(false, code, position);
}

void PreviewRenderer::PAGERESET() {
    if (NDESPY != 0) {
        // A centred page has nothing to scroll, so both ends count as reached and the first page
        // up or page down turns the page.
        SITOPEARRIBA = SITOPEABAJO = true;
    } else {
        VBAREVENT(4, 0);
        SITOPEARRIBA = true;
        SITOPEABAJO = false;
    }
}

bool PreviewRenderer::ISRECTVIS(const QRect& box) const {
    const int left = box.left();
    const int right = box.left() + box.width();
    const int top = box.top();
    const int bottom = box.top() + box.height();
    if (NDESPY > 0 && NDESPX > 0) return true;
    if (NDESPX > 0 && (right <= NSCROLLX || left >= NSCROLLX + NANCHOVISTA)) return false;
    if (NDESPY > 0 && (bottom <= NSCROLLY || top >= NSCROLLY + NALTOVISTA)) return false;
    return true;
}

QRect PreviewRenderer::pageRect() const {
    if (!SIPAGINAMENOR) return QRect(0, 0, NANCHOVISTA, NALTOVISTA);
    const int left = NDESPX != 0 ? NDESPX : 0;
    const int right = NDESPX != 0 ? NDESPX + NANCHOPIX : NANCHOVISTA;
    const int top = NDESPY != 0 ? NDESPY : 0;
    const int bottom = NDESPY != 0 ? NDESPY + NALTOPIX : NALTOVISTA;
    return QRect(left, top, right - left, bottom - top);
}

void PreviewRenderer::MUESTRA(Surface& surface, const OrderArray& orders) {
    surface_ = &surface;
    IMPRIME(orders);
    surface_ = nullptr;
}

void PreviewRenderer::MUESTRACUADRO() {
    gridLabels_ = true;
    CLDEFFUENTE labelFont;
    labelFont.LESTANDAR = true;
    labelFont.NNUMERO = 1;
    FUENTEPON(&labelFont);
    const double digitWidth = NCOLW > 0 ? TAM("1") * 100.0 / NCOLW + 0.2 : 0.2;
    const double digitHeight = NROWH > 0 ? ALTO("1") * 100.0 / NROWH : 0.0;
    drawGridLines();
    if (gridNumbersOnPage) {
        CLDEFTEXTO label;
        label.OFONT = labelFont;
        label.NCOLOR = rgb(128, 0, 0);
        label.NMAXFILAS = 1;
        label.DANCHO = digitWidth;
        for (int c = 3; c < NCOLS; ++c) {
            label.DCOLUMNA = c + 0.2 - digitWidth / 2;
            label.CTEXTO = std::to_string(c % 10);
            label.DFILA = 2.0;
            IMPRIMETEXTO(label);
            // Column 12 shows 2 at row 2.0 and 1 a digit height above it, so the label stays one
            // digit wide.
            if (c > 9) {
                label.CTEXTO = std::to_string(c / 10);
                label.DFILA = 2.0 - digitHeight;
                IMPRIMETEXTO(label);
            }
        }
        label.DANCHO = 2 * digitWidth;
        label.NALINEACION = kAlignRight;
        label.DCOLUMNA = 0.2;
        for (int r = 1; r < NROWS; ++r) {
            label.CTEXTO = std::to_string(r);
            // DFILA is the bottom edge, so going half a digit below row r centres the number on
            // that line.
            label.DFILA = r + digitHeight / 2;
            IMPRIMETEXTO(label);
        }
    }
    FUENTEQUITA();
    gridLabels_ = false;
}

}  // namespace vyr::printing
