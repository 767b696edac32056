/*
 * Edits the active cell in place and moves the cursor afterwards. STARTEDIT asks the owner, fixes
 * the target in NREGEDICION and NFILAEDICION, then either gets a value at once and stores it
 * through completeEdit, or opens a text or list editor on the surface. Such an editor ends in
 * STOPEDIT, which stores through SETCOLVAL as completeEdit does. EDITORFINISHED adds the move
 * chosen by DIREDICION, which the owner can replace while it stores.
 */
#include "ui/grid_core.h"

#include "ui/grid_cell_text.h"

namespace vyr::ui {

using runtime::Symbol;
using runtime::Value;

namespace {

// The default text of a value for an editor's initial text.
std::string editText(const Value& v) {
    if (v.isString()) return v.asString();
    if (v.isNumber()) return gridNumberText(v.asNumber());
    if (v.isDate()) return gridDateText(v);
    if (v.isLogical()) return v.asLogical() ? "T" : "F";
    // Nil and other kinds start the editor with an empty text.
    return {};
}

}  // namespace

// The edit kind counts from six elements on: a five-element definition with DLV_EDICION set is
// still not editable. An active row of 0 stands for no row.
bool GridCore::SICOLEDITABLE() const {
    if (!s_.SIEDITABLE || s_.NFILASPAGINA <= 0 || s_.NFILAACTIVA == 0) return false;
    if (s_.COLUMNAACTIVA < 1 || s_.COLUMNAACTIVA > s_.NCOLUMNAS) return false;
    const GridDefinition& d = definitionOfColumn(s_.COLUMNAACTIVA);
    return d.elements >= 6 && d.DLV_EDICION != GridEdit::None &&
           d.DLV_EDICION != GridEdit::DisplayOnly;
}

// Reads the triggering key from NULTIMATECLA, so a caller that starts from a key sets it first.
// Returns false when the cell cannot be edited or the owner declines; the key may then go to the
// owner instead.
bool GridCore::STARTEDIT() {
    const int key = s_.NULTIMATECLA;
    // The row limit is that of AREGISTROS; for a cell outside the bounds the owner gets record 0
    // and an empty field.
    const bool cellValid = s_.COLUMNAACTIVA >= 1 && s_.COLUMNAACTIVA <= s_.NCOLUMNAS &&
                           s_.NFILAACTIVA >= 1 && s_.NFILAACTIVA <= GridState::kSlots;
    const Symbol field = cellValid ? definitionOfColumn(s_.COLUMNAACTIVA).DLV_SIMBOLO : Symbol();
    const std::uint32_t record = cellValid ? s_.AREGISTROS[std::size_t(s_.NFILAACTIVA)] : 0;
    if (!SICOLEDITABLE()) {
        // Key 13 goes to GRIDTECLACONTROL, key 65 to GRIDTECLAPULSADA with the record and field.
        if (key < 32 || key > 256) {
            if (owner_.declares(GridOwner::TeclaControl)) owner_.GRIDTECLACONTROL(name_, key);
        } else if (owner_.declares(GridOwner::TeclaPulsada)) {
            owner_.GRIDTECLAPULSADA(name_, key, record, field);
        }
        return false;
    }
    if (s_.SIEDITANDO) STOPEDIT(true);
    s_.SIEDITANDO = true;
    // A copy, so the definition used below holds even if an owner call changes the list.
    const GridDefinition d = definitionOfColumn(s_.COLUMNAACTIVA);
    bool refused = d.elements < 6 || d.DLV_EDICION == GridEdit::None;
    if (!refused && owner_.declares(GridOwner::SiEditamos))
        refused = !owner_.GRIDSIEDITAMOS(name_, record, field);
    if (refused) {
        // A declined Enter moves on to the next cell unless the owner takes control keys.
        if (key == 13) {
            if (owner_.declares(GridOwner::TeclaControl))
                owner_.GRIDTECLACONTROL(name_, 13);
            else
                VETESIGUIENTE();
        } else if (key > 31 && owner_.declares(GridOwner::TeclaPulsada)) {
            owner_.GRIDTECLAPULSADA(name_, key, record, field);
        }
        s_.SIEDITANDO = false;
        return false;
    }
    GridRect rect;
    GETCURRENTCELLRECT(rect);
    s_.NREGEDICION = record;
    if (source_) source_->goTo(record);
    s_.NFILAEDICION = s_.NFILAACTIVA;
    switch (d.DLV_EDICION) {
        case GridEdit::Owner: {
            const Value v = owner_.GRIDOPERACION(d.DLV_EDICION_VARIOS.operation, name_, key);
            if (!v.isNil()) completeEdit(field, v);
            return true;
        }
        case GridEdit::Search:
            owner_.GRIDBUSCAR(name_, record, field);
            completeEdit(field, Value());
            return true;
        case GridEdit::Switch:
            // Inverts the cached value of the cell: true is stored as false.
            completeEdit(field, Value(!BUFFERVALOR(s_.NFILAACTIVA, s_.COLUMNAACTIVA).asLogical()));
            return true;
        case GridEdit::List: {
            s_.NTIPOEDITOR = 2;
            s_.NCOLEDICION = s_.COLUMNAACTIVA;
            // Set before the editor opens: the grid losing the focus to it must not end the edit,
            // and FOCUSCHANGE uses the flag up once.
            s_.SIFOCOEDITOR = true;
            // A typed character (above 31) opens the list with nil as its current value; Enter
            // passes the field's value.
            const Value current = key > 31 || !source_ ? Value() : source_->field(field);
            GridRect list{rect.left - 1, rect.top - 1, rect.right, rect.top - 1};
            surface_->openListEditor(list, d.DLV_EDICION_VARIOS, current, key);
            // The editor has the key now; a later STARTEDIT from a click must not find it again.
            s_.NULTIMATECLA = 0;
            return true;
        }
        case GridEdit::Text: {
            s_.NTIPOEDITOR = 1;
            s_.NCOLEDICION = s_.COLUMNAACTIVA;
            s_.SIFOCOEDITOR = true;
            std::string text;
            // The owner's text comes first, then the source's field, and COLUMNA when that field
            // is nil.
            if (owner_.declares(GridOwner::TomaValor)) {
                text = owner_.GRIDTOMAVALOR(name_, s_.NREGEDICION, field);
            } else {
                Value v = source_ ? source_->field(field) : Value();
                if (v.isNil()) v = owner_.COLUMNA(field);
                text = editText(v);
            }
            GridRect inside{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
            surface_->openTextEditor(inside, d.DLV_EDICION_VARIOS.fieldSpec.get(), text, key);
            s_.NULTIMATECLA = 0;
            return true;
        }
        default:
            return true;
    }
}

void GridCore::completeEdit(Symbol field, const Value& value) {
    // Cleared before storing, so a focus loss while the owner shows a message does not lead
    // FOCUSCHANGE into STOPEDIT.
    s_.SIEDITANDO = false;
    SETCOLVAL(s_.NREGEDICION, field, value);
    if (source_) source_->goTo(s_.NREGEDICION);
    REFRESCACROW();
    surface_->takeFocus();
}

int GridCore::SETCOLVAL(std::uint32_t record, Symbol field, const Value& value) {
    // Records a refusal but does not clear an old one; STOPEDIT does that before it stores.
    if (!owner_.GRIDPONVALOR(name_, record, field, value)) refused_ = true;
    s_.NFILAACTIVA = s_.NFILAEDICION;
    return s_.NFILAACTIVA;
}

void GridCore::STOPEDIT(bool keep) {
    if (!s_.SIEDITANDO || !surface_->editorOpen()) {
        s_.SIEDITANDO = false;
        return;
    }
    // A focus change during the storing or closing can call this again; the outer call finishes
    // the work.
    if (s_.SIPARANDO) return;
    s_.SIPARANDO = true;
    refused_ = false;
    if (keep && s_.NCOLEDICION >= 1 && s_.NCOLEDICION <= s_.NCOLUMNAS) {
        const Symbol field = definitionOfColumn(s_.NCOLEDICION).DLV_SIMBOLO;
        const std::optional<Value> value = surface_->editorValue();
        // Locked before the owner stores: a message the owner shows takes
        // the focus from the editor, which must not end the edit again.
        surface_->lockEditor();
        if (value) SETCOLVAL(s_.NREGEDICION, field, *value);
    }
    // Read after the storing, so a record the owner moved to is the one restored once the editor
    // is closed.
    const std::uint32_t remembered = source_ ? source_->recordNumber() : 0;
    surface_->closeEditor();
    s_.SIEDITANDO = false;
    surface_->takeFocus();
    s_.NFILAACTIVA = s_.NFILAEDICION;
    if (source_ && remembered != 0) source_->goTo(remembered);
    REFRESCACROW();
    s_.SIPARANDO = false;
}

bool GridCore::commitEdit() {
    // Taken before STOPEDIT closes the editor. With none open, STOPEDIT returns early and refused_
    // may still date from an earlier edit, so it must not count.
    const bool open = s_.SIEDITANDO && surface_->editorOpen();
    STOPEDIT(true);
    return !open || !refused_;
}

void GridCore::EDITORFINISHED(bool keep, int direction) {
    // Set before STOPEDIT, because the owner may call DIREDICIONSALTAA or its siblings while
    // storing, and that later choice must win.
    s_.DIREDICION = std::int16_t(direction);
    if (s_.SIEDITANDO) STOPEDIT(keep);
    moveAfterEdit();
}

void GridCore::moveAfterEdit() {
    // Codes: 1 up, 2 down, 3 next cell, 4 previous column (nothing at column 1), 5 the SCAMPOSALTO
    // field in this row, 6 the same field one row down.
    switch (s_.DIREDICION) {
        case 1:
            VSCROLL(0, 0);
            break;
        case 2:
            VSCROLL(1, 0);
            break;
        case 3:
            VETESIGUIENTE();
            break;
        case 4:
            if (s_.COLUMNAACTIVA > 1) {
                --s_.COLUMNAACTIVA;
                REFRESH(3);
            }
            break;
        case 5:
            VETEALCAMPO(s_.SCAMPOSALTO);
            break;
        case 6:
            VETEABAJOCAMPO(s_.SCAMPOSALTO);
            break;
        default:
            break;
    }
}

Symbol GridCore::MIRASIGUIENTECAMPO() const {
    if (s_.COLUMNAACTIVA < 1 || s_.COLUMNAACTIVA >= s_.NCOLUMNAS) return Symbol();
    return definitionOfColumn(s_.COLUMNAACTIVA + 1).DLV_SIMBOLO;
}

int GridCore::MIRACOLCAMPO(Symbol field) const {
    // Takes the leftmost column showing the field; 0 makes the jump methods do nothing.
    for (int c = 1; c <= s_.NCOLUMNAS; ++c)
        if (definitionOfColumn(c).DLV_SIMBOLO == field) return c;
    return 0;
}

GridCore& GridCore::VETESIGUIENTE() {
    if (s_.COLUMNAACTIVA < s_.NCOLUMNAS) {
        ++s_.COLUMNAACTIVA;
        REFRESH(3);
    } else {
        // Wraps to the next row: from column 4 of 4 it goes to column 1, one line down.
        s_.COLUMNAACTIVA = 1;
        VSCROLL(1, 0);
    }
    return *this;
}

GridCore& GridCore::VETEALCAMPO(Symbol field) {
    if (const int c = MIRACOLCAMPO(field); c > 0) {
        s_.DIREDICION = 0;
        s_.COLUMNAACTIVA = c;
        REFRESH(3);
    }
    return *this;
}

GridCore& GridCore::VETEABAJOCAMPO(Symbol field) {
    if (const int c = MIRACOLCAMPO(field); c > 0) {
        s_.COLUMNAACTIVA = c;
        VSCROLL(1, 0);
    }
    return *this;
}

GridCore& GridCore::VETEABAJO() {
    VSCROLL(1, 0);
    return *this;
}

GridCore& GridCore::DIREDICION(int direction) {
    s_.DIREDICION = std::int16_t(direction);
    return *this;
}

GridCore& GridCore::DIREDICIONSALTAA(Symbol field, bool down) {
    s_.DIREDICION = down ? 6 : 5;
    s_.SCAMPOSALTO = field;
    return *this;
}

GridCore& GridCore::DIREDICIONSALTAPOS(int column, bool down) {
    s_.DIREDICION = down ? 6 : 5;
    // The position is turned into a field now and looked up again when the move runs; a column out
    // of range gives an empty symbol.
    s_.SCAMPOSALTO =
        column >= 1 && column <= s_.NCOLUMNAS ? definitionOfColumn(column).DLV_SIMBOLO : Symbol();
    return *this;
}

}  // namespace vyr::ui
