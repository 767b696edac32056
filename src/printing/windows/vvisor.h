#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "printing/preview_renderer.h"

class QScrollBar;

namespace vyr::printing {

// What the preview canvas asks of the window that owns it.
class VisorOwner {
public:
    virtual ~VisorOwner() = default;
    // The orders of the page on show, read on every paint.
    virtual const OrderArray& AORDENES() const = 0;
    // Keys T, H, D, S and V.
    virtual void IMPRIMIRTODO() = 0;
    virtual void IMPRIMIRHOJAACTUAL() = 0;
    virtual void IMPRIMIRDETERMINADAS() = 0;
    virtual void IMPRIMIRSIGUIENTES() = 0;
    virtual void PONTEEN() = 0;
    // Commands 3004 (previous page) and 3005 (next page) of the arrows.
    virtual bool COMANDO(int command) = 0;
    // Escape.
    virtual void ENDDIALOG() = 0;
    // The canvas reached an end of the page: 1 the page before, 2 the page
    // after. Delivered after the key or scroll event that caused it; the
    // preview window does not act on it.
    virtual void pageEndReached(int which) { (void)which; }
};

// The preview canvas: one page of print orders at a zoom, centred on a blue
// surround with a drop shadow when it is smaller than the view, with scroll
// bars, keys (zoom - + P A N, print T H D S, go to V, frames R, grid F,
// Escape, arrows and page keys), the mouse wheel (Ctrl for zoom) and panning
// by dragging with the left button.
class VVISOR : public QWidget {
    Q_OBJECT

public:
    VVISOR(QWidget* parent, VisorOwner& owner, int id = 1000);
    ~VVISOR() override;

    // Page size in micrometres.
    void SETPAGESIZE(int width, int height);
    // Places the canvas in its parent (pixels) and takes the focus.
    void SETNEWSIZE(int x, int y, int width, int height);
    // A new page in the owner's orders: back to the top, repainted.
    void PAGERESET();
    bool ZOOM(int command);
    void TECLAPULSADA(int key);
    void VBAREVENT(int code, int position);
    void HBAREVENT(int code, int position);

    PreviewRenderer& renderer() { return renderer_; }
    bool SITESTF() const { return renderer_.SITESTF; }
    bool SITESTR() const { return renderer_.SITESTR; }
    void setSITESTF(bool on) { renderer_.SITESTF = on; }
    void setSITESTR(bool on) { renderer_.SITESTR = on; }
    QScrollBar* verticalBar() const { return vertical_; }
    QScrollBar* horizontalBar() const { return horizontal_; }
    // The sunken static edge drawn round the canvas, in pixels: the client
    // area (the view, the subclass's strip, the bars and the size grip) lies
    // inside it.
    static constexpr int kStaticEdge = 1;
    QRect clientArea() const;
    // Where the view of the page starts in the widget: the strip of the
    // client area above and left of it belongs to the subclass (the
    // designer's ruler).
    QPoint viewOrigin() const { return clientArea().topLeft() + strip_; }

protected:
    // A canvas that draws the page with a renderer of its own.
    using RendererFactory = std::function<std::unique_ptr<PreviewRenderer>(int dpiX, int dpiY)>;
    VVISOR(QWidget* parent, VisorOwner& owner, int id, const RendererFactory& renderer);
    // Draws the page's orders; the painter is already moved by the scroll.
    virtual void paintPage(Surface& surface);
    // Reserves the strip before the view, `strip` wide and high from the
    // client area's corner; the view shrinks by it.
    void setViewOrigin(QPoint strip);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void layoutBars();
    void syncBars();
    void apply(const ScrollOutcome& outcome, bool vertical);

    VisorOwner& owner_;
    std::unique_ptr<PreviewRenderer> ownRenderer_;
    PreviewRenderer& renderer_;
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
    bool syncing_ = false;
    QPoint pressAt_;
    QPoint scrollAtPress_;
    QPoint strip_;
};

}  // namespace vyr::printing
