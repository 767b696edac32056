#include "commerce/windows/picture_button.h"

#include "common/csv.h"
#include "common/windows/vimagen.h"
#include "core/traduce.h"
#include "platform/directory.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {

PictureButton::PictureButton(QWidget* owner, PictureAttachment& picture)
    : owner_(owner), picture_(picture) {
    if (picture_.showAtOpen()) MUESTRA();
}

PictureButton::~PictureButton() {
    if (viewer_) viewer_->close();
    delete viewer_;
}

bool PictureButton::SIMOSTRANDO() const { return viewer_ && !viewer_->SICERRADA; }

void PictureButton::MUESTRA() {
    if (!picture_.hasPicture()) return;
    if (viewer_) {
        viewer_->close();
        const QRect last = viewer_->APOS;
        if (last.isValid()) picture_.setRect({last.x(), last.y(), last.width(), last.height()});
        delete viewer_;
    }
    // A closed viewer is kept (not deleted on closing) until the next one
    // replaces it: its last rectangle places that one and goes to the save.
    viewer_ = new common::VIMAGEN(owner_, picture_.file().string());
    // The rectangle is the window's outer one, frame and caption included.
    if (const auto& r = picture_.rect())
        ui::PONPOSWINDOW(viewer_, {(*r)[0], (*r)[1], (*r)[2], (*r)[3]});
    viewer_->show();
}

bool PictureButton::NUEVA() {
    // The chooser opens where the user last took a picture of this kind.
    const std::string chosen =
        common::CPIDEIMAGENDIR(core::TRADUCE_("Indica el fichero de imagen a visualizar"),
                               "DIRIMAGENES" + picture_.kind());
    if (chosen.empty()) return false;
    picture_.pick(platform::nativePath(chosen));
    return true;
}

void PictureButton::BOTONPULSADO() {
    using core::TRADUCE_;
    if (SIMOSTRANDO()) {
        viewer_->close();
        return;
    }
    if (!picture_.hasPicture()) {
        if (NUEVA()) MUESTRA();
        return;
    }
    switch (ui::ALTLISTASIMPLE(owner_, {TRADUCE_("Muestra"), TRADUCE_("Cambia"), TRADUCE_("Borra")},
                               0)) {
        case 1:
            MUESTRA();
            break;
        case 2:
            picture_.remove();
            if (NUEVA()) MUESTRA();
            break;
        case 3:
            picture_.remove();
            break;
        default:
            break;
    }
}

bool PictureButton::GRABAR(double number) {
    const bool onScreen = SIMOSTRANDO();
    if (onScreen) {
        const ui::PlaceRect r = ui::MIRAPOSWINDOW(viewer_);
        picture_.setRect({r[0], r[1], r[2], r[3]});
    } else if (viewer_ && viewer_->APOS.isValid()) {
        const QRect r = viewer_->APOS;
        picture_.setRect({r.x(), r.y(), r.width(), r.height()});
    } else if (!picture_.rect()) {
        // A quarter of the dialog, from its centre: the dialog's outer
        // rectangle, as every rectangle the picture keeps.
        const ui::PlaceRect d = ui::MIRAPOSWINDOW(owner_);
        picture_.setRect({d[0] + d[2] / 2, d[1] + d[3] / 2, d[2] / 4, d[3] / 4});
    }
    if (onScreen) viewer_->close();
    return picture_.GRABAR(number, onScreen);
}

}  // namespace vyr::commerce
