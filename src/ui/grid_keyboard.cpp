/*
 * Turns key presses, typed characters and wheel steps into cursor moves, edits and owner calls.
 * Vertical moves are left to VSCROLL and MOVEPTR, while column moves change COLUMNAACTIVA here and
 * repaint the row, or the whole grid when the hidden columns change. Keys that start an edit are
 * left in NULTIMATECLA, where STARTEDIT reads them.
 */
#include "ui/grid_core.h"

#include <algorithm>

namespace vyr::ui {

using runtime::Symbol;

namespace {

// Key codes of the program's keyboard.
enum Key : int {
    kTab = 9,
    kEnter = 13,
    kEsc = 27,
    kPageUp = 33,
    kPageDown = 34,
    kEnd = 35,
    kHome = 36,
    kLeft = 37,
    kUp = 38,
    kRight = 39,
    kDown = 40,
    kInsert = 45,
    kDelete = 46,
    kB = 66,
};

}  // namespace

bool GridCore::KEYDOWN(int key, bool ctrl, bool shift) {
    // Rewritten before the switch, so Tab stops at the first and last columns as the arrows do.
    if (key == kTab) key = shift ? kLeft : kRight;
    if (key == kB && ctrl && owner_.declares(GridOwner::ControlB)) {
        owner_.CONTROLB();
        return true;
    }
    switch (key) {
        case kUp:
            VSCROLL(0, 0);
            return true;
        case kDown:
            VSCROLL(1, 0);
            return true;
        case kLeft:
            if (s_.COLUMNAACTIVA > 1) {
                --s_.COLUMNAACTIVA;
                // Columns up to NCOLOCULTAS are hidden on the left. With 2 hidden, going from
                // column 3 to 2 leaves just 1 hidden, so everything shifts and needs a repaint.
                if (s_.COLUMNAACTIVA > s_.NCOLOCULTAS) {
                    UPDATEROW(0);
                } else {
                    ESCONDECOLHASTA(s_.COLUMNAACTIVA - 1);
                    invalidate();
                }
            }
            return true;
        case kRight:
            if (s_.COLUMNAACTIVA < s_.NCOLUMNAS) {
                ++s_.COLUMNAACTIVA;
                // With a surface of 300 and a scroll bar of 16 the limit is 282: an ANCHOHASTA of
                // 310 less a shift of 40 is 270 and fits. Otherwise one more column is hidden.
                if (ANCHOHASTA(s_.COLUMNAACTIVA) - s_.NDESPLAZAMIENTOX >
                    surface_->surfaceWidth() - vscrollx_ - 2) {
                    ESCONDECOLHASTA(s_.NCOLOCULTAS + 1);
                    invalidate();
                } else {
                    UPDATEROW(0);
                }
            }
            return true;
        case kPageUp:
        case kHome:
            if (ctrl)
                MOVEPTR(3);
            else
                VSCROLL(2, 0);
            return true;
        case kPageDown:
        case kEnd:
            if (ctrl)
                MOVEPTR(4);
            else
                VSCROLL(3, 0);
            return true;
        case kEsc:
        case kEnter:
            if (s_.SIEDITABLE && key == kEnter) {
                // STARTEDIT passes this Enter to the owner itself when the cell cannot be edited.
                s_.NULTIMATECLA = kEnter;
                STARTEDIT();
            } else if (owner_.declares(GridOwner::TeclaControl)) {
                owner_.GRIDTECLACONTROL(name_, key);
            }
            return true;
        case kDelete:
            if (owner_.declares(GridOwner::PulsadoDelete)) owner_.PULSADODELETE();
            return true;
        case kInsert:
            if (owner_.declares(GridOwner::PulsadoInsert)) owner_.PULSADOINSERT();
            return true;
        default:
            // Consulted for keys without a case above, so listing Up (38) here changes nothing.
            if (std::find(s_.ATECLASCONTROL.begin(), s_.ATECLASCONTROL.end(), key) !=
                s_.ATECLASCONTROL.end()) {
                owner_.GRIDTECLACONTROL(name_, key);
                return true;
            }
            return false;
    }
}

void GridCore::CHARACTER(int code) {
    s_.NULTIMATECLA = code;
    // Enter arrives as 13 and stops here; its edit starts in KEYDOWN.
    if (code < 32 || code > 255) return;
    if (s_.SIEDITABLE)
        STARTEDIT();
    else if (owner_.declares(GridOwner::TeclaPulsada))
        owner_.GRIDTECLAPULSADA(name_, code, 0, Symbol());
}

void GridCore::WHEEL(int delta, bool ctrl) {
    // The sign of delta alone counts: 240 moves one line, as 120 does.
    if (delta > 0)
        VSCROLL(ctrl ? 2 : 0, 0);
    else
        VSCROLL(ctrl ? 3 : 1, 0);
}

}  // namespace vyr::ui
