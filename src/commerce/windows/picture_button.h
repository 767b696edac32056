#pragma once

#include <QPointer>

#include "commerce/pictures.h"

class QWidget;

namespace vyr::common {
class VIMAGEN;
}

namespace vyr::commerce {

// The "Imagen" button of an edit dialog over its record's picture
// (CLFOTO's window side): with the picture on screen it closes it; without
// a picture it asks for a file and shows it; otherwise it offers "Muestra",
// "Cambia" and "Borra". Opens the picture by itself when it was on screen
// at the last save.
class PictureButton {
public:
    PictureButton(QWidget* owner, PictureAttachment& picture);
    ~PictureButton();

    void BOTONPULSADO();
    void MUESTRA();
    bool SIMOSTRANDO() const;
    // GRABAR with the window's place: on screen, its rectangle; closed, its
    // last one; never opened, a quarter of the dialog at its centre.
    bool GRABAR(double number);

private:
    bool NUEVA();

    QWidget* owner_;
    PictureAttachment& picture_;
    QPointer<common::VIMAGEN> viewer_;
};

}  // namespace vyr::commerce
