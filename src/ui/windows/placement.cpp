#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "ui/windows/datosvideo.h"

namespace vyr::ui {

namespace {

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

PlaceRect MIRAPOSWINDOW(QWidget* window) {
    const QRect r = window->frameGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

void PONPOSWINDOW(QWidget* window, PlaceRect r) {
    if (r[0] < 0) r[0] = 0;
    if (r[1] < 0) r[1] = 0;
    // The rectangle is the outer one: the client area is what remains inside
    // the frame the window has now.
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const int extraW = outer.width() - inner.width();
    const int extraH = outer.height() - inner.height();
    window->move(r[0], r[1]);
    const QSize client(std::max(0, r[2] - extraW), std::max(0, r[3] - extraH));
    if (client != window->size()) window->resize(client);
    window->update();
}

int frameExtraHeight(const QWidget* window) {
    if (window->isVisible()) return window->frameGeometry().height() - window->height();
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
    PlaceRect r = MIRAPOSWINDOW(window);
    r[0] = e.x;
    r[1] = e.y;
    FUERALIMITES(r);
    PONPOSWINDOW(window, r);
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
    const QRect outer = mainWindow->frameGeometry();
    const QRect inner = mainWindow->geometry();
    mainWindow->move(x, y);
    mainWindow->resize(std::max(0, width - (outer.width() - inner.width())),
                       std::max(0, height - (outer.height() - inner.height())));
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
