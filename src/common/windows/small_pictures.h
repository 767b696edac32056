#pragma once

#include <QPixmap>
#include <QSize>

namespace vyr::common {

// What a small picture of the program (a button, a toolbar image, a window
// icon) shows. Each subject has names in the desktop's icon theme and a
// drawing of its own, made of lines and shapes (never a character of a font,
// which may be missing), for a theme that lacks it.
enum class Subject {
    Search,
    First,
    Previous,
    Next,
    Last,
    Up,
    Down,
    Top,
    Bottom,
    New,
    Edit,
    Delete,
    Accept,
    Cancel,
    Print,
    PrintPart,
    Calendar,
    Finish,
    Options,
    Screen,
    Filter,
    Fit,
    GoTo,
    ZoomIn,
    ZoomOut,
    Undo,
    Copy,
    Cut,
    Paste,
    Configure,
    Add,
    Remove,
    Pdf,
    Mail,
    Turn,
    Swap,
    Link,
    Calculator,
    Information,
    Question,
    Danger,
    Insert,
    Home,
    Euro,
    Landscape,
    Portrait,
    LetterD,
    Customers,
    Issued,
    Extras,
    Suppliers,
    Received,
    OneMore,
    OneLess,
    Program,
};
inline constexpr int kSubjectCount = static_cast<int>(Subject::Program) + 1;

// The picture of `subject` at `size` over a transparent background: the icon
// theme's icon when the theme has one (the first of its names found), else
// the drawing. Either is centred at the size of the shorter side.
QPixmap subjectPicture(Subject subject, QSize size);

// The program's own drawing of `subject` at `size`.
QPixmap drawnPicture(Subject subject, QSize size);

}  // namespace vyr::common
