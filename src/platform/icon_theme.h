#pragma once

#include <QPixmap>
#include <QSize>

namespace vyr::platform {

// Makes the desktop's icon theme (freedesktop naming: "edit-find",
// "go-next"...) reachable under any session. The folders "icons" of the XDG
// data folders are added to Qt's theme search path; when no desktop chose a
// theme (a bare X session, the offscreen platform), or it chose one that is
// not installed or only the empty base theme "hicolor", the first installed
// of Adwaita, breeze and Tango is used. A desktop's own choice is kept. Runs
// once; a QGuiApplication must exist.
void useDesktopIconTheme();

// The theme's icon `name` drawn centred on a transparent picture of `size`,
// at most as large as its shorter side; a null pixmap when the theme has no
// such icon or cannot draw it (an SVG-only theme without the SVG plug-in).
QPixmap themePicture(const char* name, QSize size);

}  // namespace vyr::platform
