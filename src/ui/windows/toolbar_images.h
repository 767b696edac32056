#pragma once

#include <QPixmap>

namespace vyr::ui {

// The toolbar image strips: rows of 16 x 16 images drawn by the program
// itself, image k (1-based) in the pixel columns 16(k - 1) to 16k - 1. The
// framework's own images have fixed meanings (2 first record, 5 last record,
// 6 new, 7 edit, 8 delete, 9 accept, 10 cancel, 11 search, 12 print,
// 42 periods, 52 close, 58 other options, 75 screen set-up, 107 filter);
// every other position holds a distinct neutral picture that its caller's
// caption explains. Backgrounds are transparent.
enum class Strip {
    Main,        // BMPTOOLBAR: 125 images, the strip of every JTOOLBAR
    MainColour,  // BMPTOOLBAR_TORQA1: 125 images
    Preview,     // ITORQA16: 21 images, the strip of JITOOLBAR
    Small,       // ITOOLBAR: 74 images
};

// Number of images of a strip.
int stripImageCount(Strip strip);
// The whole strip (built once, then shared).
QPixmap toolbarStrip(Strip strip);
// Image k of the strip; a null pixmap when k is outside it.
QPixmap toolbarImage(int k, Strip strip = Strip::Main);

// The strips as the bitmap classes of the program.
class BMPTOOLBAR : public QPixmap {
public:
    BMPTOOLBAR() : QPixmap(toolbarStrip(Strip::Main)) {}
};
class BMPTOOLBAR_TORQA1 : public QPixmap {
public:
    BMPTOOLBAR_TORQA1() : QPixmap(toolbarStrip(Strip::MainColour)) {}
};
class ITORQA16 : public QPixmap {
public:
    ITORQA16() : QPixmap(toolbarStrip(Strip::Preview)) {}
};
class ITOOLBAR : public QPixmap {
public:
    ITOOLBAR() : QPixmap(toolbarStrip(Strip::Small)) {}
};

}  // namespace vyr::ui
