#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <optional>

#include "ui/windows/datosvideo.h"

namespace vyr::ui {

namespace {

// The frame the window manager drew round a top-level window: what its outer
// rectangle has beyond its client area. Nothing while it has none yet (not
// created, or not framed yet by the window manager) or has none at all.
std::optional<QMargins> frameOf(const QWidget* window) {
    if (!window->isWindow() || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    if (outer == inner) return std::nullopt;
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

// The frame a window not framed yet is about to get: the one its owner has,
// else that of any framed window of the program (the window manager frames
// them alike); none when no window is framed.
QMargins expectedFrame(const QWidget* window) {
    if (const QWidget* owner = window->parentWidget())
        if (const auto frame = frameOf(owner->window())) return *frame;
    if (const QWidget* active = QApplication::activeWindow())
        if (const auto frame = frameOf(active)) return *frame;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible())
            if (const auto frame = frameOf(other)) return *frame;
    return {};
}

QSize clientOf(const QSize& outer, const QMargins& frame) {
    return {std::max(0, outer.width() - frame.left() - frame.right()),
            std::max(0, outer.height() - frame.top() - frame.bottom())};
}

constexpr const char* kPendingName = "vyr_placement_pending";

// Moves (and, unless `keepSize`, sizes) the window so that its outer
// rectangle is `outer`.
void placeOuter(QWidget* window, const QRect& outer, bool keepSize);

// A placement made before the window manager framed the window: the window
// went where the frame it is expected to get puts it, and once its own frame
// is known (the window manager frames a window some time after it is first
// shown, and tells no event of it) the outer rectangle is put again, exactly.
// The size is left alone then when someone else resized the window
// meanwhile. It gives up when no frame comes within two seconds of showing:
// the window has none, and its client area is its outer rectangle.
class PendingPlacement : public QObject {
public:
    PendingPlacement(QWidget* window, const QRect& outer, bool keepSize)
        : QObject(window), window_(window), outer_(outer), keepSize_(keepSize) {
        setObjectName(QString::fromLatin1(kPendingName));
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &PendingPlacement::check);
        window->installEventFilter(this);
        posSet_ = window->pos();
        clientSet_ = window->size();
        if (window->isVisible()) check();
    }
    // The outer rectangle the window is to have; nothing when the window was
    // moved since (the place is someone else's now). With the size kept, or
    // changed since, only the place is known.
    std::optional<QRect> outer(const QWidget* window) const {
        if (window->pos() != posSet_) return std::nullopt;
        if (keepSize_ || window->size() != clientSet_)
            return QRect(outer_.topLeft(), window->size().grownBy(expectedFrame(window)));
        return outer_;
    }
    bool cancelled() const { return done_; }
    // Another placement replaces this one.
    void cancel() {
        done_ = true;
        timer_.stop();
        if (window_) window_->removeEventFilter(this);
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && !done_) {
            switch (event->type()) {
                case QEvent::Show:
                case QEvent::Move:
                case QEvent::Resize:
                    // Looked at once the event has done its work.
                    QTimer::singleShot(0, this, &PendingPlacement::check);
                    break;
                case QEvent::Hide:
                    timer_.stop();
                    break;
                default:
                    break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check() {
        if (done_ || !window_ || !window_->isVisible()) return;
        if (frameOf(window_)) {
            const bool keep = keepSize_ || window_->size() != clientSet_;
            cancel();
            placeOuter(window_, outer_, keep);
            return;
        }
        // Moved by someone else before it was framed: the place is theirs.
        if (window_->pos() != posSet_) {
            cancel();
            return;
        }
        if (!timer_.isActive()) timer_.start();
        if (++ticks_ > 200) cancel();
    }

    QPointer<QWidget> window_;
    QRect outer_;
    bool keepSize_;
    QPoint posSet_;
    QSize clientSet_;
    QTimer timer_;
    int ticks_ = 0;
    bool done_ = false;
};

PendingPlacement* pendingOf(const QWidget* window) {
    for (QObject* child : window->children())
        if (child->objectName() == QLatin1String(kPendingName))
            if (auto* pending = dynamic_cast<PendingPlacement*>(child);
                pending && !pending->cancelled())
                return pending;
    return nullptr;
}

void placeOuter(QWidget* window, const QRect& outer, bool keepSize) {
    if (PendingPlacement* pending = pendingOf(window)) pending->cancel();
    if (const auto frame = frameOf(window)) {
        // Framed: a window's position is its frame's.
        window->move(outer.topLeft());
        const QSize client = clientOf(outer.size(), *frame);
        if (!keepSize && client != window->size()) window->resize(client);
        return;
    }
    const bool popup = (window->windowFlags() & Qt::WindowType_Mask) == Qt::Popup ||
                       window->windowFlags().testFlag(Qt::FramelessWindowHint);
    const QMargins frame = popup ? QMargins() : expectedFrame(window);
    if (window->testAttribute(Qt::WA_WState_Created)) {
        // Created but not framed: the position goes to the client area.
        window->move(outer.topLeft() + QPoint(frame.left(), frame.top()));
    } else {
        // Not created yet: the window system puts its frame there.
        window->move(outer.topLeft());
    }
    const QSize client = clientOf(outer.size(), frame);
    if (!keepSize && client != window->size()) window->resize(client);
    if (!popup && window->isWindow()) new PendingPlacement(window, outer, keepSize);
}

constexpr char kDot = '\xB7';

// Floor division: the halving of the work area rounds towards minus infinity.
int halfDown(int n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); }

int leadingInt(const std::string& s) {
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    const bool negative = s[i] == '-';
    if (s[i] == '-' || s[i] == '+') ++i;
    long long n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 100000000; ++i)
        n = n * 10 + (s[i] - '0');
    return int(negative ? -n : n);
}

}  // namespace

PlaceRect MIRAPOSWINDOW(const QWidget* window) {
    QRect r = window->frameGeometry();
    if (!frameOf(window)) {
        // Not framed yet: the rectangle it was given, or what its frame to
        // come will make of it.
        const PendingPlacement* pending = pendingOf(window);
        const std::optional<QRect> given = pending ? pending->outer(window) : std::nullopt;
        r = given ? *given : QRect(r.topLeft(), r.size().grownBy(expectedFrame(window)));
    }
    return {r.x(), r.y(), r.width(), r.height()};
}

void PONPOSWINDOW(QWidget* window, PlaceRect r) {
    if (r[0] < 0) r[0] = 0;
    if (r[1] < 0) r[1] = 0;
    placeOuter(window, QRect(r[0], r[1], r[2], r[3]), false);
    window->update();
}

void moveOuterTo(QWidget* window, int x, int y) {
    const PlaceRect present = MIRAPOSWINDOW(window);
    placeOuter(window, QRect(std::max(0, x), std::max(0, y), present[2], present[3]), true);
}

int frameExtraHeight(const QWidget* window) {
    if (const auto frame = frameOf(window)) return frame->top() + frame->bottom();
    if (const QMargins frame = expectedFrame(window); !frame.isNull())
        return frame.top() + frame.bottom();
    if (const DATOSVIDEO* store = datosVideo()) return store->CABECERAY + 2 * store->BORDEY;
    QStyle* style = window->style();
    return style->pixelMetric(QStyle::PM_TitleBarHeight) +
           2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
}

DATOSVIDEO& DATOSVIDEO::FUERALIMITES(PlaceRect& r) {
    if (r[0] > MAXCLX - 80) r[0] = 0;
    if (r[1] > MAXCLY - 80) r[1] = 0;
    if (r[2] < 30) r[2] = 30;
    if (r[3] < 30) r[3] = 30;
    return *this;
}

void DATOSVIDEO::SITUAORIGEN(QWidget* window) {
    const int at = BUSCASECUENCIA();
    if (at == 0) return;
    const VideoEntry& e = ENTRADAS()[std::size_t(at - 1)];
    const PlaceRect present = MIRAPOSWINDOW(window);
    PlaceRect r = present;
    r[0] = e.x;
    r[1] = e.y;
    FUERALIMITES(r);
    // The window keeps its size (unless too small to be seen): before its
    // frame is known, its outer size is not known either.
    const bool keepSize = r[2] == present[2] && r[3] == present[3];
    placeOuter(window, QRect(std::max(0, r[0]), std::max(0, r[1]), r[2], r[3]), keepSize);
    window->update();
}

void DATOSVIDEO::COLOCAWINDOW(QWidget* window, int width, int height) {
    const int at = BUSCASECUENCIA();
    PlaceRect r{0, 0, width, height};
    if (at > 0) {
        r[0] = ENTRADAS()[std::size_t(at - 1)].x;
        r[1] = ENTRADAS()[std::size_t(at - 1)].y;
    } else {
        r[0] = halfDown(MAXCLX - width);
        r[1] = halfDown(MAXCLY - height);
    }
    FUERALIMITES(r);
    PONPOSWINDOW(window, r);
}

void DATOSVIDEO::CENTRAWINDOW(QWidget* window, int width, int height) {
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    PlaceRect o{0, 0, MAXCLX, MAXCLY};
    if (owner) o = MIRAPOSWINDOW(owner);
    // Half pixels go down (towards the left and the top).
    int x = o[0] + halfDown(o[2] - width);
    if (x < 0) x = 0;
    int y = o[1] + halfDown(o[3] - height);
    if (y < 0) y = 0;
    if (x + width > MAXCLX) x = MAXCLX - width;
    if (y + height > MAXCLY) y = MAXCLY - height;
    PONPOSWINDOW(window, {x, y, width, height});
}

void DATOSVIDEO::COLOCASHELL(QWidget* mainWindow) {
    const int at = BUSCASECUENCIA();
    if (at == 0) return;
    const VideoEntry& e = ENTRADAS()[std::size_t(at - 1)];
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const auto dot = e.columns.find(kDot, from);
        parts.push_back(e.columns.substr(from, dot == std::string::npos ? dot : dot - from));
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    if (parts.size() < 2) return;
    int x = std::max(0, e.x);
    int y = std::max(0, e.y);
    const int width = std::max(794, leadingInt(parts[0]));
    const int height = std::max(126, leadingInt(parts[1]));
    if (width + x > MAXCLX) x = MAXCLX - width;
    if (height + y > MAXCLY) y = MAXCLY - height;
    placeOuter(mainWindow, QRect(x, y, width, height), false);
    mainWindow->update();
}

void CENTRACURSOR(int dx, int dy) {
    int w = 0, h = 0;
    if (DATOSVIDEO* store = datosVideo()) {
        w = store->MAXCLX;
        h = store->MAXCLY;
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        w = screen->availableGeometry().width();
        h = screen->availableGeometry().height();
    }
    QCursor::setPos((w >> 1) + dx, (h >> 1) + dy);
}

}  // namespace vyr::ui
