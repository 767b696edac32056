/*
 * Gives Qt an icon theme that exists on disk and draws single icons from it. themePicture calls
 * useDesktopIconTheme first, so the search path and the theme are settled before its first lookup.
 * An icon that comes out fully transparent counts as absent, so a caller need only test for a null
 * pixmap.
 */
#include "platform/icon_theme.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QStandardPaths>

namespace vyr::platform {

namespace {

bool installed(const QString& theme) {
    if (theme.isEmpty()) return false;
    for (const QString& folder : QIcon::themeSearchPaths())
        if (QFileInfo::exists(folder + QLatin1Char('/') + theme + QStringLiteral("/index.theme")))
            return true;
    return false;
}

void chooseTheme() {
    QStringList paths = QIcon::themeSearchPaths();
    QStringList wanted{QDir::homePath() + QStringLiteral("/.icons")};
    wanted += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                        QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    wanted << QStringLiteral("/usr/share/icons");
    for (const QString& folder : wanted) {
        const QString clean = QDir::cleanPath(folder);
        if (!paths.contains(clean) && QFileInfo(clean).isDir()) paths << clean;
    }
    // Must come before the theme is judged: installed() reads this list back, and a theme lying
    // only in an added folder would otherwise count as missing.
    QIcon::setThemeSearchPaths(paths);

    const QString current = QIcon::themeName();
    if (current != QLatin1String("hicolor") && installed(current)) return;
    // Order is preference; when none is installed the current theme name stays.
    for (const char* theme : {"Adwaita", "breeze", "Tango"}) {
        if (installed(QString::fromLatin1(theme))) {
            QIcon::setThemeName(QString::fromLatin1(theme));
            return;
        }
    }
}

bool blank(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 0) return false;
    return true;
}

}  // namespace

void useDesktopIconTheme() {
    // The initialiser of a static local runs once, even with several threads calling.
    static const bool done = (chooseTheme(), true);
    (void)done;
}

QPixmap themePicture(const char* name, QSize size) {
    useDesktopIconTheme();
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (icon.isNull()) return {};
    const int side = std::min(size.width(), size.height());
    const QPixmap drawn = icon.pixmap(QSize(side, side));
    if (drawn.isNull() || blank(drawn.toImage())) return {};
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A size of 24 x 16 gives side 16 and a box at (4, 0); drawPixmap scales a smaller icon up to
    // fill it.
    const QRect box((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    painter.drawPixmap(box, drawn);
    return picture;
}

}  // namespace vyr::platform
