#include "common/windows/vimagen.h"

#include <QCloseEvent>
#include <QPainter>

#include "common/picture_files.h"
#include "common/windows/bitmap_resources.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/fonts.h"
#include "platform/system_text.h"

namespace vyr::common {

VIMAGEN::VIMAGEN(QWidget* owner, std::string_view file) : QDialog(owner) {
    setObjectName("vImagen");
    setModal(false);
    setWindowIcon(IJDD());
    // The dialog's template: 168 x 145 dialog units of the shell dialog font,
    // placed 41, 23 from the owner's client corner. A picture read sizes the
    // viewer again; a viewer without one keeps this.
    platform::installFontSubstitutions();
    setFont(platform::windowsFont("MS Shell Dlg", 8));
    const QRect place = platform::DialogUnits::of(font()).toPixels(41, 23, 168, 145);
    resize(place.size());
    move((owner ? owner->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0)) + place.topLeft());
    POSTINIT(file);
}

QSize VIMAGEN::naturalSize(QSize picture, int cx, int cy) {
    return {picture.width() + cx, picture.height() + cy};
}

QSize VIMAGEN::stretchedSize(int windowWidth, QSize picture, int cx, int cy) {
    if (picture.width() <= 0) return {windowWidth, cy};
    const double scale = double(windowWidth - cx) / double(picture.width());
    return {windowWidth, int(picture.height() * scale) + cy};
}

void VIMAGEN::POSTINIT(std::string_view file) {
    auto read = ZDIBLEEPTR(file);
    if (!read || read->picture.isNull()) {
        core::MUESTRAERROR(core::TRADUCE_("Error leyendo imagen"));
    } else {
        PDIB = std::move(read->block);
        PBITMAP = std::move(read->picture);
        LBITMAP = true;
    }
    setWindowTitle(platform::toQString(core::TRADUCE_("Imagen")));
    CX = frameGeometry().width() - width();
    CY = frameGeometry().height() - height();
    // The first showing is at the picture's own size (Qt sizes the client
    // area, so the frame is not added here).
    if (LBITMAP) resize(PBITMAP.size());
    createdSize_ = size();
}

void VIMAGEN::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!LBITMAP) return;
    QPainter painter(this);
    if (!LSTRETCH) {
        // Until its size changes the viewer fits the picture, where it stands.
        if (size() != PBITMAP.size()) resize(PBITMAP.size());
        painter.drawImage(0, 0, PBITMAP);
        return;
    }
    const QSize client = stretchedSize(width(), PBITMAP.size(), 0, 0);
    if (client.height() != height()) resize(client);
    painter.drawImage(QRect(QPoint(0, 0), client), PBITMAP);
}

void VIMAGEN::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Every size change after creation switches to scaled painting: the
    // user's, the owner's placing and the viewer's own fitting alike. The
    // size a hidden viewer was built with reaches it only when it shows.
    if (isVisible() || event->size() != createdSize_) LSTRETCH = true;
    update();
}

void VIMAGEN::reject() {
    if (closing_) {
        QDialog::reject();
        return;
    }
    close();
}

void VIMAGEN::closeEvent(QCloseEvent* event) {
    APOS = frameGeometry();
    // The dialog's close handling rejects a visible dialog, which comes back
    // here through reject(): that time it only hides the window.
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
    PBITMAP = QImage();
    PDIB.clear();
    LBITMAP = false;
    SICERRADA = true;
}

}  // namespace vyr::common
