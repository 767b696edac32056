/*
 * Shows a page preview and turns keys, wheel, drags and scroll bars into requests to a
 * PreviewRenderer, which holds the scroll position, zoom and page measures. Scroll requests return
 * an outcome that apply turns into moved pixels, a repaint or a message to the owner. After the
 * renderer's state changes, syncBars copies it to the bars, with syncing_ stopping them from
 * answering back. Printing and closing are left to the owner. Painting works in three coordinate
 * systems: widget, view (after the edge and strip) and page (after scrolling).
 */
#include "printing/windows/vvisor.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

#include "printing/surface.h"

namespace vyr::printing {

namespace {

// The platform's virtual-key code of a key press (letters and digits are
// their upper-case characters); 0 for keys the canvas does not know.
int virtualKey(const QKeyEvent& event) {
    // The keypad flag tells 109 and 107 from the main keyboard's 189 and 187. TECLAPULSADA treats
    // each pair alike.
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    const int key = event.key();
    // Qt's letter keys have the values of the upper-case characters, with or without Shift, so
    // TECLAPULSADA can compare them with 'P' or 'A'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    switch (key) {
        case Qt::Key_Minus:
            return keypad ? 109 : 189;
        case Qt::Key_Plus:
            return keypad ? 107 : 187;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        default:
            return 0;
    }
}

}  // namespace

VVISOR::VVISOR(QWidget* parent, VisorOwner& owner, int id)
    : VVISOR(parent, owner, id,
             [](int dpiX, int dpiY) { return std::make_unique<PreviewRenderer>(dpiX, dpiY); }) {}

// The factory runs once the QWidget base exists, because the resolution comes from the widget.
// renderer_ refers to the object ownRenderer_ holds, so ownRenderer_ must be declared first in the
// class.
VVISOR::VVISOR(QWidget* parent, VisorOwner& owner, int id, const RendererFactory& renderer)
    : QWidget(parent),
      owner_(owner),
      ownRenderer_(renderer(logicalDpiX(), logicalDpiY())),
      renderer_(*ownRenderer_),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)) {
    setObjectName(QStringLiteral("VVISOR%1").arg(id));
    // The bars' names derive from the canvas id: canvas 10 has bars VVISOR12 and VVISOR13.
    vertical_->setObjectName(QStringLiteral("VVISOR%1").arg(id + 2));
    horizontal_->setObjectName(QStringLiteral("VVISOR%1").arg(id + 3));
    setFocusPolicy(Qt::StrongFocus);
    for (QScrollBar* bar : {vertical_, horizontal_}) {
        // The bars never take the focus, so keys keep reaching keyPressEvent after a bar is
        // clicked.
        bar->setFocusPolicy(Qt::NoFocus);
        const bool isVertical = bar == vertical_;
        connect(bar, &QScrollBar::valueChanged, this, [this, isVertical](int value) {
            // syncBars moves the bars to match the renderer. Without this test each such move
            // would return as a new scroll request.
            if (syncing_) return;
            if (isVertical) {
                // Code 4 asks for an absolute position. In the vertical direction 0 and 1 are a
                // line up and down, 2 and 3 a page up and down.
                VBAREVENT(4, value);
            } else {
                HBAREVENT(4, value);
            }
        });
    }
}

VVISOR::~VVISOR() {
    // The renderer is still alive here, since members are destroyed after the destructor's body.
    renderer_.CLOSEFONTS();
    renderer_.CLOSEIMAGES();
}

void VVISOR::SETPAGESIZE(int width, int height) {
    renderer_.SETPAGESIZE(width, height);
    syncBars();
    update();
}

void VVISOR::SETNEWSIZE(int x, int y, int width, int height) {
    setGeometry(x, y, width, height);
    // Called directly because setGeometry sends no resize event when the size is unchanged, and
    // delays it while the widget is hidden.
    layoutBars();
    setFocus();
}

void VVISOR::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutBars();
}

QRect VVISOR::clientArea() const {
    return rect().adjusted(kStaticEdge, kStaticEdge, -kStaticEdge, -kStaticEdge);
}

void VVISOR::layoutBars() {
    const int v = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int s = v;
    const QRect client = clientArea();
    const int w = std::max(0, client.width());
    const int h = std::max(0, client.height());
    // Each bar stops short of the corner where they meet, and the lower limits of 0 keep a very
    // small widget from producing negative sizes.
    vertical_->setGeometry(client.x() + w - v, client.y(), v, std::max(0, h - s));
    horizontal_->setGeometry(client.x(), client.y() + h - s, std::max(0, w - v), s);
    // The renderer gets the area left after the strip, with the bar thicknesses passed separately.
    // With a client of 600 by 400 and a strip of 20 by 20 it receives 580 by 380.
    renderer_.setView(w - strip_.x(), h - strip_.y(), v, s);
    syncBars();
}

void VVISOR::setViewOrigin(QPoint strip) {
    // Leaves early when nothing changed, which spares a new layout and a full repaint.
    if (strip == strip_) return;
    strip_ = strip;
    layoutBars();
    update();
}

void VVISOR::syncBars() {
    syncing_ = true;
    for (auto [bar, state] : {std::pair{vertical_, &renderer_.verticalBar},
                              std::pair{horizontal_, &renderer_.horizontalBar}}) {
        bar->setEnabled(state->enabled);
        // The range must come before the value, because a scroll bar clamps to its current range:
        // 900 set while the maximum is still 500 would end up as 500.
        bar->setRange(0, state->maximum);
        bar->setValue(state->value);
    }
    vertical_->setPageStep(std::max(1, renderer_.NPAGINAY));
    vertical_->setSingleStep(std::max(1, renderer_.NLINEAY));
    horizontal_->setPageStep(std::max(1, renderer_.NPAGINAX));
    horizontal_->setSingleStep(std::max(1, renderer_.NLINEAX));
    syncing_ = false;
}

void VVISOR::PAGERESET() {
    renderer_.PAGERESET();
    syncBars();
    update();
}

bool VVISOR::ZOOM(int command) {
    // A zoom command the renderer turns down changes nothing, so bars and picture are left alone
    // and the caller gets false.
    if (!renderer_.ZOOM(command)) return false;
    syncBars();
    update();
    return true;
}

void VVISOR::apply(const ScrollOutcome& outcome, bool vertical) {
    if (outcome.pageMessage) {
        const int which = outcome.pageMessage;
        // Queued so that the key, wheel or bar event in progress finishes before the owner reacts.
        // With this as the context object, Qt drops the call if the canvas is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, which] { owner_.pageEndReached(which); }, Qt::QueuedConnection);
        return;
    }
    syncBars();
    // Limits the shift to the view, so the edge, the strip and the bars are not dragged along.
    const QRect view(viewOrigin(), QSize(renderer_.NANCHOVISTA, renderer_.NALTOVISTA));
    if (outcome.repaintAll) {
        update();
    } else if (outcome.shift != 0) {
        if (vertical) {
            // Moves the pixels already drawn and leaves Qt to repaint just the uncovered band,
            // which is cheaper than drawing the whole page.
            scroll(0, outcome.shift, view);
        } else {
            scroll(outcome.shift, 0, view);
        }
        // The strip before the view follows the page, so it is drawn again.
        if (!strip_.isNull()) {
            update(QRect(0, 0, width(), viewOrigin().y()));
            update(QRect(0, 0, viewOrigin().x(), height()));
        }
    }
}

void VVISOR::VBAREVENT(int code, int position) { apply(renderer_.VBAREVENT(code, position), true); }
void VVISOR::HBAREVENT(int code, int position) {
    apply(renderer_.HBAREVENT(code, position), false);
}

void VVISOR::TECLAPULSADA(int key) {
    switch (key) {
        case 109:
        case 189:
            ZOOM(kZoomOut);
            break;
        case 107:
        case 187:
            ZOOM(kZoomIn);
            break;
        case 'P':
            ZOOM(kZoomFitPage);
            break;
        case 'A':
            ZOOM(kZoomFitWidth);
            break;
        case 'N':
            ZOOM(kZoomNormal);
            break;
        case 'T':
            owner_.IMPRIMIRTODO();
            break;
        case 'H':
            owner_.IMPRIMIRHOJAACTUAL();
            break;
        case 'D':
            owner_.IMPRIMIRDETERMINADAS();
            break;
        case 'S':
            owner_.IMPRIMIRSIGUIENTES();
            break;
        case 'V':
            owner_.PONTEEN();
            break;
        case 'R':
            renderer_.SITESTR = !renderer_.SITESTR;
            PAGERESET();
            break;
        case 'F':
            renderer_.SITESTF = !renderer_.SITESTF;
            PAGERESET();
            break;
        case 27:
            // Returns instead of breaking, so the renderer is not consulted again after the owner
            // has been told to end.
            owner_.ENDDIALOG();
            return;
        default:
            break;
    }
    // NDESPX is the page's offset inside the view. At 0 there is no gap at the left and the arrows
    // scroll by pages; otherwise they become commands for the owner.
    if (renderer_.NDESPX == 0) {
        if (key == 37) HBAREVENT(2, 0);
        if (key == 39) HBAREVENT(3, 0);
    } else {
        if (key == 37) owner_.COMANDO(3004);
        if (key == 39) owner_.COMANDO(3005);
    }
    if (renderer_.NDESPY == 0) {
        if (key == 38) VBAREVENT(0, 0);
        if (key == 40) VBAREVENT(1, 0);
        if (key == 33) VBAREVENT(2, 0);
        if (key == 34) VBAREVENT(3, 0);
    } else if (key == 33 || key == 34) {
        // With the page offset vertically there is nothing to scroll, so an outcome is made up
        // with message 1 for page up or 2 for page down. It reaches the owner by the same queued
        // route as a real end of page.
        apply({0, false, key == 33 ? 1 : 2}, true);
    }
}

void VVISOR::keyPressEvent(QKeyEvent* event) {
    const int key = virtualKey(*event);
    if (key == 0) {
        // Keys without a code go to the base class, so a parent can still handle them. Known keys
        // stop here even when TECLAPULSADA does nothing with them.
        QWidget::keyPressEvent(event);
        return;
    }
    TECLAPULSADA(key);
}

void VVISOR::wheelEvent(QWheelEvent* event) {
    const bool away = event->angleDelta().y() > 0;
    // With Ctrl the wheel zooms a step, away from the user to enlarge.
    if (event->modifiers() & Qt::ControlModifier) {
        ZOOM(away ? kZoomIn : kZoomOut);
    } else {
        VBAREVENT(away ? 0 : 1, 0);
    }
    event->accept();
}

void VVISOR::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressAt_ = event->position().toPoint();
        // Keeps the scroll position next to the pointer position, as the starting point for every
        // move of this drag.
        scrollAtPress_ = {renderer_.NSCROLLX, renderer_.NSCROLLY};
    }
    QWidget::mousePressEvent(event);
}

void VVISOR::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // Positions are measured from the press, not from the previous move, so rounding cannot build
    // up. Pressed at x 300 with scroll 200 and moved to 260, the request is 240 and the page
    // follows the pointer. A direction with an offset does not scroll.
    if (renderer_.NDESPX == 0) HBAREVENT(4, scrollAtPress_.x() + pressAt_.x() - at.x());
    if (renderer_.NDESPY == 0) VBAREVENT(4, scrollAtPress_.y() + pressAt_.y() - at.y());
}

void VVISOR::paintPage(Surface& surface) { renderer_.MUESTRA(surface, owner_.AORDENES()); }

void VVISOR::paintEvent(QPaintEvent* event) {
    (void)event;
    const PreviewRenderer& r = renderer_;
    QPainter painter(this);
    // The static edge: a sunken line round the control, shadow above and
    // left, light below and right.
    qDrawShadePanel(&painter, rect(), palette(), true, kStaticEdge);
    // The corner between the scroll bars, in widget pixels.
    const QPoint origin = viewOrigin();
    QStyleOption grip;
    grip.initFrom(this);
    grip.rect = QRect(origin + QPoint(r.NANCHOVISTA, r.NALTOVISTA), clientArea().bottomRight());
    painter.fillRect(grip.rect, palette().window());
    style()->drawControl(QStyle::CE_SizeGrip, &grip, &painter, this);

    // Everything else is drawn in view pixels.
    painter.translate(origin);
    const QRect page = r.pageRect();
    const QRect view(0, 0, r.NANCHOVISTA, r.NALTOVISTA);
    painter.fillRect(page, Qt::white);

    painter.save();
    // The clip is set before the scroll translation so that it stays on the view. restore then
    // drops both, and the surround and borders below are again in view pixels.
    painter.setClipRect(view);
    painter.translate(-r.NSCROLLX, -r.NSCROLLY);
    PainterSurface surface(painter, r.NDPIX, r.NDPIY);
    paintPage(surface);
    painter.restore();

    if (r.SIPAGINAMENOR) {
        const QColor surround(0, 128, 192);
        // The side bands take the full height and the bands above and below fill just the width
        // between them. With a view of 800 and a page of 600 at offset 100, the sides cover 0 to
        // 99 and 700 to 799.
        if (r.NDESPX > 0) {
            painter.fillRect(QRect(0, 0, r.NDESPX, r.NALTOVISTA), surround);
            painter.fillRect(QRect(QPoint(r.NDESPX + r.NANCHOPIX, 0),
                                   QPoint(r.NANCHOVISTA - 1, r.NALTOVISTA - 1)),
                             surround);
        }
        if (r.NDESPY > 0) {
            const int left = r.NDESPX > 0 ? r.NDESPX : 0;
            const int right = r.NDESPX > 0 ? r.NDESPX + r.NANCHOPIX : r.NANCHOVISTA;
            painter.fillRect(QRect(left, 0, right - left, r.NDESPY), surround);
            painter.fillRect(
                QRect(QPoint(left, r.NDESPY + r.NALTOPIX), QPoint(right - 1, r.NALTOVISTA - 1)),
                surround);
        }
        const QColor shadow(89, 89, 0);
        // The shadow is 4 pixels wide and displaced by 4. For a page of 600 by 400 at (100, 50),
        // this strip covers x 700 to 703 and y 54 to 453, including the corner, and the lower one
        // x 104 to 699 and y 450 to 453. std::min trims it where the view ends sooner.
        if (r.NDESPX > 0) {
            const int x = r.NDESPX + r.NANCHOPIX;
            const int top = r.NDESPY != 0 ? r.NDESPY + 4 : 0;
            const int bottom = r.NDESPY != 0 ? r.NDESPY + r.NALTOPIX + 4 : r.NALTOVISTA;
            painter.fillRect(QRect(x, top, std::min(4, r.NANCHOVISTA - x), bottom - top), shadow);
        }
        if (r.NDESPY > 0) {
            const int y = r.NDESPY + r.NALTOPIX;
            const int left = r.NDESPX != 0 ? r.NDESPX + 4 : 0;
            const int right = r.NDESPX != 0 ? r.NDESPX + r.NANCHOPIX : r.NANCHOVISTA;
            painter.fillRect(QRect(left, y, right - left, std::min(4, r.NALTOVISTA - y)), shadow);
        }
    }

    painter.setPen(QPen(Qt::black, 1));
    // The border comes last so that nothing covers it. An offset page shows both sides, with the
    // right line one pixel beyond the page.
    if (r.NDESPX != 0) {
        painter.drawLine(page.left(), page.top(), page.left(), page.bottom());
        painter.drawLine(page.right() + 1, page.top(), page.right() + 1, page.bottom());
    } else {
        if (r.NSCROLLX == 0) painter.drawLine(page.left(), page.top(), page.left(), page.bottom());
        // A scrolled page shows a side line just when that edge is in view: with a page of 1000
        // and a view of 600, the right one appears at scroll 400. The vertical direction below
        // follows the same rule.
        if (r.NSCROLLX + r.NANCHOVISTA == r.NANCHOPIX)
            painter.drawLine(page.right(), page.top(), page.right(), page.bottom());
    }
    if (r.NDESPY != 0) {
        painter.drawLine(page.left(), page.top(), page.right(), page.top());
        painter.drawLine(page.left(), page.bottom() + 1, page.right(), page.bottom() + 1);
    } else {
        if (r.NSCROLLY == 0) painter.drawLine(page.left(), page.top(), page.right(), page.top());
        if (r.NSCROLLY + r.NALTOVISTA == r.NALTOPIX)
            painter.drawLine(page.left(), page.bottom(), page.right(), page.bottom());
    }
}

}  // namespace vyr::printing
