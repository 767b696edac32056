/*
 * Turns mouse and focus events into cell selection, edits, order changes and column drags. A drag
 * spans several calls: MOUSEMOVE over the header picks the column and mode through COLRESAREA and
 * captures the mouse, MOUSEDRAG follows the pointer, BUTTONUP applies the result and STOPCAPT
 * releases everything. Columns keep unscrolled positions, so NDESPLAZAMIENTOX is subtracted before
 * they are compared with a client x.
 */
#include "ui/grid_core.h"

namespace vyr::ui {

int GridCore::visibleColumnAt(int x) const {
    // The first right edge beyond x wins: with edges at 80 and 200 and no shift, x 80 is already
    // column 2. Right of the last column the result is 0.
    for (int c = s_.NCOLOCULTAS + 1; c <= s_.NCOLUMNAS; ++c)
        if (s_.ACOLUMNASGRID[std::size_t(c - 1)].right - s_.NDESPLAZAMIENTOX > x) return c;
    return 0;
}

void GridCore::overflowClick(int x, int y) {
    // Acts in the bottom strip alone: for a client height of 300, from y 291 on.
    if (s_.NALTOCLIENTE - y > 9) return;
    const int width = surface_->surfaceWidth();
    // With width 400 and a scroll bar of 16 the right zone starts at x 364.
    if (x > width - vscrollx_ - 21 && s_.SIMASDERECHA) {
        ESCONDECOLHASTA(s_.NCOLOCULTAS + 1);
        invalidate(true);
    } else if (x < 20 && s_.SIMASIZQUIERDA) {
        ESCONDECOLHASTA(s_.NCOLOCULTAS - 1);
        invalidate(true);
    }
}

void GridCore::BUTTONDOWN(int button, int x, int y) {
    if (!s_.SIFOCO) surface_->takeFocus();
    // Must precede the selection below: STOPEDIT puts NFILAACTIVA back on the edited row and would
    // undo the click.
    if (s_.SIEDITANDO) STOPEDIT(true);
    if (button != 1 && button != 2) return;
    if (y > s_.TAMCABECERA) {
        const int row = rowAt(y);
        if (row < 1 || row > s_.NFILASPAGINA || row > s_.NFILASLEIDAS) {
            overflowClick(x, y);
            return;
        }
        const int column = visibleColumnAt(x);
        // A click right of the last column selects the row and keeps the active column.
        const int newColumn = column > 0 ? column : s_.COLUMNAACTIVA;
        if (row != s_.NFILAACTIVA || newColumn != s_.COLUMNAACTIVA) {
            const int old = s_.NFILAACTIVA;
            s_.NFILAACTIVA = row;
            s_.COLUMNAACTIVA = newColumn;
            repaintTwo(old, row);
        }
        if (button == 2) {
            // The source goes to the clicked record first, since the owner's handler is given no
            // record; if that fails the handler is not called.
            if (source_ && source_->goTo(s_.AREGISTROS[std::size_t(row)]) &&
                owner_.declares(GridOwner::BotonDerecho))
                owner_.GRIDBOTONDERECHO(name_);
        } else if (s_.COLUMNAACTIVA >= 1 && s_.COLUMNAACTIVA <= s_.NCOLUMNAS &&
                   definitionOfColumn(s_.COLUMNAACTIVA).DLV_EDICION == GridEdit::Switch &&
                   definitionOfColumn(s_.COLUMNAACTIVA).elements >= 6) {
            // A switch cell toggles on a single click, even the one that selects it; other kinds
            // wait for a double click or a key.
            STARTEDIT();
        }
        return;
    }
    if (button == 2 && owner_.declares(GridOwner::ColBotonDerecho)) {
        const int column = visibleColumnAt(x);
        if (column > 0) {
            s_.SICAPTURA = false;
            owner_.GRIDCOLBOTONDERECHO(column);
        }
    }
}

void GridCore::DOUBLECLICK(int x, int y) {
    if (!s_.SIFOCO) surface_->takeFocus();
    if (y <= s_.TAMCABECERA) {
        if (!owner_.declares(GridOwner::CambiaOrden)) return;
        for (int c = s_.NCOLOCULTAS + 1; c <= s_.NCOLUMNAS; ++c) {
            const GridColumn& col = s_.ACOLUMNASGRID[std::size_t(c - 1)];
            if (col.left - s_.NDESPLAZAMIENTOX <= x && x < col.right - s_.NDESPLAZAMIENTOX) {
                owner_.GRIDCAMBIAORDEN(name_, definitionOfColumn(c).DLV_SIMBOLO);
                // A new order can change which records fill the page, hence a full refresh.
                REFRESH();
                return;
            }
        }
        return;
    }
    const int row = rowAt(y);
    if (row < 1 || row > s_.NFILASPAGINA || row > s_.NFILASLEIDAS) {
        overflowClick(x, y);
        return;
    }
    // The pointer sets the row here; the column stays as BUTTONDOWN left it.
    if (row != s_.NFILAACTIVA) {
        const int old = s_.NFILAACTIVA;
        s_.NFILAACTIVA = row;
        repaintTwo(old, row);
    }
    if (SICOLEDITABLE())
        STARTEDIT();
    else if (owner_.declares(GridOwner::DobleClick))
        owner_.GRIDDOBLECLICK(name_);
}

// Not a plain query: it also sets the drag mode, width and grip point. For a column from 0 to 100,
// x 60 gives mode 2 (move) and x 97 mode 1 (resize); x 103 still resizes this column, as it is
// tested before its neighbour.
int GridCore::COLRESAREA(int x) {
    if (s_.NCOLUMNAS == 0) return 0;
    for (int c = s_.NCOLOCULTAS + 1; c <= s_.NCOLUMNAS; ++c) {
        const GridColumn& col = s_.ACOLUMNASGRID[std::size_t(c - 1)];
        const int left = col.left - s_.NDESPLAZAMIENTOX;
        const int right = col.right - s_.NDESPLAZAMIENTOX;
        if (right - 4 <= x && x <= right + 4) {
            // With resizing off, the strip around the edge does not fall through to a move.
            if (!s_.SITAMCOLUMNAS) return 0;
            s_.NMODOARRASTRE = 1;
            s_.NPUNTOARRASTRE = x - left;
            s_.NANCHOARRASTRE = right - left;
            return c;
        }
        if (left <= x && x <= right) {
            if (!s_.SIMOVCOLUMNAS) return 0;
            s_.NMODOARRASTRE = 2;
            s_.NANCHOARRASTRE = right - left;
            s_.NPUNTOARRASTRE = x - left;
            return c;
        }
    }
    return 0;
}

int GridCore::RESCOLWDT(int x) const {
    if (s_.NCOLARRASTRE < 1 || s_.NCOLARRASTRE > s_.NCOLUMNAS) return 0;
    // Expects x in unscrolled coordinates, so BUTTONUP adds the shift: a release at 150 with a
    // shift of 20 and a left edge of 100 gives 70.
    return x - s_.ACOLUMNASGRID[std::size_t(s_.NCOLARRASTRE - 1)].left;
}

void GridCore::MOUSEMOVE(int x, int y) {
    if (y >= 0 && y <= s_.TAMCABECERA && x >= 0) {
        s_.NCOLARRASTRE = COLRESAREA(x);
        // Capture starts on hovering, before a button is pressed; leaving the header gives it up.
        if (s_.NCOLARRASTRE > 0 && !s_.SICAPTURA) {
            surface_->captureMouse(true);
            s_.SICAPTURA = true;
        } else if (s_.NCOLARRASTRE == 0 && s_.SICAPTURA) {
            STOPCAPT();
        }
    } else if (s_.SICAPTURA) {
        STOPCAPT();
    }
}

void GridCore::MOUSEDRAG(int x, bool leftDown) {
    if (!s_.SICAPTURA || !leftDown) {
        // 0 stands for no drag position, and BUTTONUP then resizes nothing.
        s_.NXARRASTRE = 0;
        return;
    }
    // Past the grid's edges the drag keeps its last position inside, where
    // the button going up then resizes or drops the column.
    if (x >= 0 && x <= surface_->surfaceWidth()) {
        if (!s_.dragShown) {
            s_.dragShown = true;
            s_.NXARRASTRE = x;
            surface_->drawDragFeedback();
        } else if (x != s_.NXARRASTRE) {
            // Drawing works as a toggle: this call removes the mark at the old position, so it
            // must come before NXARRASTRE changes.
            surface_->drawDragFeedback();
            s_.NXARRASTRE = x;
            surface_->drawDragFeedback();
        }
    }
}

void GridCore::BUTTONUP(int button) {
    if (button != 1) return;
    if (s_.SIEDITANDO) STOPEDIT(true);
    if (s_.SICAPTURA && s_.NCOLARRASTRE > 0) {
        bool changed = false;
        if (s_.NMODOARRASTRE == 1) {
            GridColumn& col = s_.ACOLUMNASGRID[std::size_t(s_.NCOLARRASTRE - 1)];
            const int width = RESCOLWDT(s_.NXARRASTRE + s_.NDESPLAZAMIENTOX);
            // Widths of 15 or less are ignored. Growing from 60 to 70 adds 10 to the total and
            // shifts the later columns by 10.
            if (s_.NXARRASTRE != 0 && width > 15 && width != col.width) {
                s_.NANCHOTOTAL += width - col.width;
                col.width = width;
                col.right = col.left + width;
                // The 1-based NCOLARRASTRE is the 0-based index of the next column, whose left
                // edge follows from its neighbour.
                for (std::size_t c = std::size_t(s_.NCOLARRASTRE); c < s_.ACOLUMNASGRID.size();
                     ++c) {
                    s_.ACOLUMNASGRID[c].left = s_.ACOLUMNASGRID[c - 1].right;
                    s_.ACOLUMNASGRID[c].right =
                        s_.ACOLUMNASGRID[c].left + s_.ACOLUMNASGRID[c].width;
                }
                changed = true;
            }
        } else if (s_.NMODOARRASTRE == 2) {
            changed = MUEVECOLUMNA();
        }
        // Runs while NXARRASTRE still holds the last position, so the drag mark is removed where
        // it was drawn.
        STOPCAPT();
        if (changed) {
            if (owner_.declares(GridOwner::RehacerAncho)) owner_.PANTALLAREHACERANCHO();
            surface_->placeControls();
            invalidate();
        }
    }
    s_.NXARRASTRE = 0;
}

void GridCore::STOPCAPT() {
    if (s_.SICAPTURA) {
        surface_->captureMouse(false);
        s_.SICAPTURA = false;
    }
    // Tested apart from the capture, since the mark can outlast SICAPTURA.
    if (s_.dragShown) {
        surface_->drawDragFeedback();
        s_.dragShown = false;
    }
}

void GridCore::FOCUSCHANGE(bool gained) {
    if (gained) {
        s_.SIFOCO = true;
        return;
    }
    s_.SIFOCO = false;
    if (s_.SIEDITANDO) {
        // The first loss after opening an editor is the editor taking the focus, so it just uses
        // up the flag; a later one stores the value and closes.
        if (s_.SIFOCOEDITOR)
            s_.SIFOCOEDITOR = false;
        else
            STOPEDIT(true);
    }
    if (s_.SICAPTURA) STOPCAPT();
}

}  // namespace vyr::ui
