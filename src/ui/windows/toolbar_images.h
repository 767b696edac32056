#pragma once

#include <QPixmap>

namespace vyr::ui {

// The toolbar image strips: rows of 16 x 16 images, image k (1-based) in the
// pixel columns 16(k - 1) to 16k - 1. Images with a fixed meaning show their
// subject (small_pictures.h: the desktop icon theme's icon or the program's
// drawing): on the main strips 2 first record, 5 last record, 6 new, 7 edit,
// 8 delete, 9 accept, 10 cancel, 11 search, 12 print, 42 periods, 52 close,
// 58 other options, 75 screen set-up, 107 filter; on the preview strip
// 1 finish, 2 first, 3 previous, 4 next, 5 last page, 6 fit, 7 print,
// 8 partial print, 9 go to, 10 undo, 11 zoom in, 12 zoom out, 13 copy,
// 14 cut, 15 paste, 16 configure, 17 accept, 18 cancel, 19 add, 20 PDF,
// 21 mail. Every other position holds a distinct neutral picture that its
// caller's caption explains. Backgrounds are transparent.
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
