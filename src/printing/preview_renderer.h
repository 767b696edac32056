#pragma once

#include <QRect>

#include "printing/page_renderer.h"

namespace vyr::printing {

// Zoom that fits a page length (µm) into a pixel length at `dpi`: one per
// cent below the exact fit, never below 5 (a page of no length gives 5).
int RPVL2SCALE(int pageLength, int dpi, int pixels);
// Pixels of a length in tenths of a point at `dpi` and `zoom` per cent.
int RPVW2PIX(int tenthsOfPoint, int dpi, int zoom);

// Zoom commands.
inline constexpr int kZoomInitial = 4000;
inline constexpr int kZoomIn = 3009;
inline constexpr int kZoomOut = 3010;
inline constexpr int kZoomFitWidth = 4001;
inline constexpr int kZoomFitPage = 4002;
inline constexpr int kZoomNormal = 4003;

// One scroll bar of the view: its range is 0..maximum.
struct ScrollBarState {
    bool enabled = false;
    int maximum = 0;
    int value = 0;
};

// What a scroll request asks of the widget.
struct ScrollOutcome {
    int shift = 0;            // move the painted pixels by this much
    bool repaintAll = false;  // repaint the whole view instead
    int pageMessage = 0;      // 1 the page before, 2 the page after, 0 none
};

// The page of the preview on the screen: its scale (page micrometres to
// screen pixels at a zoom), the centring of a page smaller than the view,
// the scroll position and steps, and the drawing of a page's orders by the
// rules of the layout engine with the screen's conversions. No widgets: the
// preview canvas gives it the view size and a surface to paint on.
//
// The page lies inside the view with margins of 900 µm once its size is
// set. Positions go to pixels as MulDiv(µm, dpi × zoom, 2,540,000).
class PreviewRenderer : public PageRenderer {
public:
    PreviewRenderer(int dpiX, int dpiY);

    // Page size in micrometres; sets the margins and recomputes the scale.
    void SETPAGESIZE(int width, int height);
    // The view: the client area and the scroll bars' thickness.
    void setView(int clientWidth, int clientHeight, int verticalBarWidth, int horizontalBarHeight);
    // Applies a zoom command; true when the view must be repainted (every
    // command above 99 repaints).
    bool ZOOM(int command);
    void RESETZOOMPAR();
    // Scroll requests: 0 line up, 1 line down, 2 page up, 3 page down, 4 and 5
    // go to `position`.
    ScrollOutcome VBAREVENT(int code, int position);
    ScrollOutcome HBAREVENT(int code, int position);
    // A new page: back to the top.
    void PAGERESET();

    int X2PIX(int length) const;
    int Y2PIX(int length) const;
    // Whether a pixel box (before the centring) is worth drawing.
    bool ISRECTVIS(const QRect& box) const;

    // Draws the orders of a page on `surface`, whose origin is the view's
    // top-left corner scrolled by (NSCROLLX, NSCROLLY).
    void MUESTRA(Surface& surface, const OrderArray& orders);
    // The cell grid with row and column numbers (the grid switch); the
    // numbers are left out when the canvas shows them beside the page.
    void MUESTRACUADRO();
    bool gridNumbersOnPage = true;

    int NDPIX, NDPIY;
    int NZOOM = 30;
    int NANCHOPAGINA = 0, NALTOPAGINA = 0;
    int NANCHOPIX = 0, NALTOPIX = 0;
    int NSCROLLX = 0, NSCROLLY = 0;
    int NANCHOVISTA = 0, NALTOVISTA = 0;
    int NDESPX = 0, NDESPY = 0;
    int NPAGINAX = 0, NLINEAX = 0, NPAGINAY = 0, NLINEAY = 0;
    bool SIPAGINAMENOR = false;
    bool SITOPEARRIBA = false, SITOPEABAJO = false;
    bool SIMOSTRARFIRMA = false;
    ScrollBarState horizontalBar, verticalBar;

    // The page's rectangle in the view, pixels.
    QRect pageRect() const;

protected:
    int deviceX(int position) const override { return X2PIX(position); }
    int deviceY(int position) const override { return Y2PIX(position); }
    int pixelsX(int length) const override { return X2PIX(length); }
    int pixelsY(int length) const override { return Y2PIX(length); }
    int lengthX(int pixels) const override;
    int lengthY(int pixels) const override;
    int fontHeight(int tenthsOfPoint) const override {
        return -RPVW2PIX(tenthsOfPoint, NDPIY, NZOOM);
    }
    QPoint offset() const override;
    bool visible(const QRect& box) const override { return ISRECTVIS(box); }
    void mark(const QRect& box) override { MARCAORDEN(box); }
    int linePenWidth(int width) const override;
    std::optional<Pen> filledPen(int width, unsigned colour, int style) const override;
    int cornerDiameter(int width, bool filled) const override;
    void drawReferenceGrid() override { MUESTRACUADRO(); }
    bool drawsSignatures() const override { return SIMOSTRARFIRMA; }

    // Called with the pixel box of every order drawn; a page designer
    // records them.
    virtual void MARCAORDEN(const QRect& box) { (void)box; }

private:
    ScrollOutcome scroll(bool vertical, int code, int position);
};

}  // namespace vyr::printing
