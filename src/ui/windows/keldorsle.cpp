/*
 * Keeps two copies of a field's editing state in step: the text, caret and selection in engine_,
 * and those of the QLineEdit that paints them. A handler that lets the QLineEdit act calls
 * pullFromBase afterwards to bring the result into the engine; one that changes the engine calls
 * show_ to put the result on screen. With a template, typed, composed, pasted and dropped text
 * goes through the engine; without one, or when read-only, the QLineEdit edits and the engine is
 * told afterwards. Decisions that belong to the window go to owner_, which may be null and is
 * tested before each use.
 */
#include "ui/windows/keldorsle.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "common/windows/lanzamenu.h"
#include "core/mensaje.h"
#include "core/windows/error_focus.h"
#include "platform/system_text.h"
#include "ui/desformatea.h"
#include "ui/windows/framework.h"
#include "ui/windows/pecalendar.h"

namespace vyr::ui {

using Key = MaskedEditEngine::Key;

namespace {

// The one Windows-1252 character a key's text stands for, or 0.
char charOf(const QString& text) {
    // Control characters count as no text: Backspace, Enter and Escape may arrive with a
    // one-character text below 32, and must be handled by key code instead.
    if (text.size() != 1) return 0;
    const QChar q = text.front();
    if (q.unicode() < 32 || q.unicode() == 127) return 0;
    // A character whose conversion does not give exactly one byte cannot fill a template place, so
    // it answers 0 too.
    const std::string b = platform::fromQString(text);
    return b.size() == 1 ? b[0] : 0;
}

// Key::Other marks a key that neither moves nor deletes; keyPressEvent then looks at its
// character.
Key engineKey(int key) {
    switch (key) {
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Home:
            return Key::Home;
        case Qt::Key_End:
            return Key::End;
        case Qt::Key_Delete:
            return Key::Delete;
        case Qt::Key_Backspace:
            return Key::Backspace;
        default:
            return Key::Other;
    }
}

}  // namespace

KELDORSLE::KELDORSLE(QWidget* parent) : QLineEdit(parent) {
    engine_.setBeep([] { QApplication::beep(); });
    // The callback holds a plain this, which is sound because engine_ is a member and goes away
    // with the field.
    engine_.setChanged([this] { show_(); });
    // The field draws its own right-button action instead of a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

// Decides who edits. False sends keys and input-method text to the plain QLineEdit, so a template
// alone does not make a read-only field masked.
bool KELDORSLE::masked() const { return !isReadOnly() && !engine_.templateText().empty(); }

// The engine's text, caret and selection on the QLineEdit.
void KELDORSLE::show_() {
    // setText drops the QLineEdit's selection and undo history and moves its cursor to the end, so
    // it runs only when the text differs, and the caret or selection is set after it. The engine
    // counts its caret from 1 and Qt from 0: caret 1 becomes position 0. Selection bounds already
    // count from 0: 2 to 5 selects 3 characters.
    const QString shown = platform::toQString(engine_.text());
    if (text() != shown) setText(shown);
    if (engine_.hasSelection())
        setSelection(engine_.selectionStart(), engine_.selectionEnd() - engine_.selectionStart());
    else
        setCursorPosition(engine_.caret() - 1);
}

// What the QLineEdit did by itself: caret, selection and maybe the text.
void KELDORSLE::pullFromBase() {
    // The text goes over before the positions, which refer to it. baseEdited is called only for a
    // real difference, so a mere caret move is not reported as an edit.
    const std::string base = platform::fromQString(text());
    if (base != engine_.text()) engine_.baseEdited(base);
    // Qt answers -1 as the start when nothing is selected, so the cursor stands in for both ends
    // and the engine gets an empty range.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    engine_.baseMoved(cursorPosition(), start, end);
}

void KELDORSLE::PICTURE(const std::string& picture) {
    engine_.PICTURE(picture);
    show_();
}

void KELDORSLE::FIELDSPEC(const dbf::FIELDSPEC& spec) {
    engine_.FIELDSPEC(spec);
    show_();
}

void KELDORSLE::VALUE__(const runtime::Value& v) {
    engine_.VALUE__(v);
    show_();
}

runtime::Value KELDORSLE::VALUE() {
    // Reading is not passive: UPDATE__ takes the value from the text first, and show_ displays
    // whatever that left in the engine. That is why this method is not const.
    engine_.UPDATE__();
    show_();
    return engine_.value();
}

void KELDORSLE::TEXTVALUE(const std::string& t) {
    engine_.TEXTVALUE(t);
    show_();
}

void KELDORSLE::showText(const std::string& t) {
    engine_.showText(t);
    show_();
}

void KELDORSLE::PONLANZAMENU(runtime::Array items, int firstNumber) {
    menu_ = std::move(items);
    // A first number below 1 turns the pop-up menu off, since CALCULADORA opens it only from 1 up.
    menuFirst_ = firstNumber;
}

runtime::Date KELDORSLE::dateValue() const {
    // Reads the text as it stands now, not the stored value, so the calendar opens on a date just
    // typed even before UPDATE__ has run.
    const runtime::Value v = DESFORMATEA(engine_.text(), engine_.PICTURE(), "D");
    return v.isDate() ? v.asDate() : runtime::Date();
}

bool KELDORSLE::checkDate() {
    const std::string error = engine_.dateError();
    if (error.empty()) return true;
    core::MUESTRAERRORF(error, this);
    return false;
}

// Adds up the template place by place. With a widest digit of 7 pixels and a separator of 4, eight
// edit places and two separators give 8 * 7 + 2 * 4 = 64 pixels before margins and frame.
int KELDORSLE::templateWidth() const {
    const QFontMetrics metrics(font());
    int digit = 0;
    for (char d = '0'; d <= '9'; ++d)
        digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(d)));
    int text = 0;
    for (char t : engine_.templateText())
        text += MaskedEditEngine::ISEDITTEMPLCHAR(t) ? digit
                                                     : metrics.horizontalAdvance(QLatin1Char(t));
    // What the line edit keeps around its text: its text and contents
    // margins, its own margin of 2 pixels on each side, the caret's pixel,
    // the font's overhanging bearings and the style's frame.
    const QMargins margins = textMargins() + contentsMargins();
    // Only negative bearings, where a glyph reaches outside its advance, need room: -1 and -2 add
    // 3 pixels, positive ones add nothing.
    const int bearings =
        std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    const int inner = text + margins.left() + margins.right() + 2 * 2 + 1 + bearings;
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The style adds its own frame, so the width follows the current style and must be asked again
    // when style or font changes.
    return style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, metrics.height()), this)
        .width();
}

// Opens the helper that suits the type. For numbers and dates CONBROWSER is off while the helper
// is open and gets its earlier value back as the last step, after the focus and selection are
// restored.
KELDORSLE& KELDORSLE::CALCULADORA() {
    const char type = engine_.TYPE();
    if (type == 'N' || type == 'D') {
        const bool browser = engine_.CONBROWSER();
        engine_.CONBROWSER(false);
        calculadora_ = true;
        QWidget* owner = parentWidget();
        // In a browser the helper belongs to the widget above the field's parent, where there is
        // one.
        if (browser && owner && owner->parentWidget()) owner = owner->parentWidget();
        if (type == 'N') {
            if (frameworkServices().calculator) frameworkServices().calculator(owner, this);
        } else {
            DLGPECALENDAR popup(owner, this);
            popup.SETUP(this, dateValue());
            // exec returns only once the calendar is closed, so the lines below run with the
            // user's choice already made.
            popup.exec();
        }
        // Focus comes before the selection: focusInEvent redraws and pulls state of its own, and
        // could undo a selection made earlier.
        setFocus(Qt::OtherFocusReason);
        engine_.select(0, int(engine_.text().size()));
        show_();
        engine_.CONBROWSER(browser);
    } else if (menuFirst_ >= 1) {
        const int chosen = common::LANZAMENU(this, menu_, menuFirst_);
        // Zero or a negative answer means there is no command to pass on.
        if (chosen > 0 && owner_) owner_->LANZAMENU(chosen);
    }
    return *this;
}

bool KELDORSLE::event(QEvent* e) {
    // Tab, with Shift or without, reaches the owner before Qt moves the
    // focus with it.
    if (enterToOwner_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The key is used up even when no owner is set, so Tab does not move the focus out of
            // such a field by itself. Ctrl+Tab and Alt+Tab go on to Qt.
            if (owner_) owner_->PULSADOENTER(*this);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void KELDORSLE::keyPressEvent(QKeyEvent* e) {
    // The caret may have moved since the engine last heard of it, so it is pulled before any key
    // acts. After that the first matching test takes the key, and the order counts: date keys,
    // Enter for the owner and Escape stand before the masked() test so that they work in read-only
    // and plain fields as well.
    pullFromBase();
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    // Some systems report AltGr as Ctrl+Alt: a character typed with both is
    // a typed character, not a control key.
    const bool altGr =
        (mods & Qt::ControlModifier) && (mods & Qt::AltModifier) && charOf(e->text()) != 0;
    const bool ctrl = (mods & Qt::ControlModifier) && !altGr;
    const bool alt = (mods & Qt::AltModifier) && !altGr;
    // With Ctrl or Alt held there is no character, so Ctrl+D in a date field is not taken for the
    // date key D.
    char c = ctrl || alt ? 0 : charOf(e->text());
    // The keypad's point key is the decimal key of a number, whatever sign
    // the keyboard layout gives it.
    if ((e->modifiers() & Qt::KeypadModifier) && engine_.TYPE() == 'N' && (c == '.' || c == ','))
        c = engine_.decimalSign();

    // In a date field '+' goes to FACILFECHA, while a digit such as '5' falls through to the
    // template.
    if (engine_.TYPE() == 'D' && c &&
        std::string_view("+-dDmMaA* ").find(c) != std::string_view::npos) {
        engine_.FACILFECHA(c);
        show_();
        return;
    }
    if (enterToOwner_ && (key == Qt::Key_Return || key == Qt::Key_Enter) && !ctrl && !alt) {
        if (owner_) owner_->PULSADOENTER(*this);
        return;
    }
    if (key == Qt::Key_Escape) {
        if (enterToOwner_) {
            if (owner_) owner_->PULSADOESCAPE();
            return;
        }
        // A key event starts out accepted, so returning here stops it; ignore() lets it travel on
        // to the parent.
        if (owner_ && owner_->ESCAPE()) return;
        e->ignore();
        return;
    }
    if (!masked()) {
        QLineEdit::keyPressEvent(e);
        pullFromBase();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
        key == Qt::Key_Backtab) {
        e->ignore();  // the dialog's
        return;
    }
    const bool selectingKey =
        key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right;
    if (ctrl) {
        switch (key) {
            case Qt::Key_C:
                copy();
                return;
            case Qt::Key_V:
                paste_();
                return;
            case Qt::Key_X:
                cut_();
                return;
            case Qt::Key_Z:
                // The QLineEdit's own undo would not do: each setText in show_ empties its
                // history.
                engine_.undo();
                show_();
                return;
            default:
                // The line edit's word and line deletions would cut the text
                // short of its template: they do nothing here.
                for (QKeySequence::StandardKey edit :
                     {QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
                      QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
                    if (e->matches(edit)) return;
                QLineEdit::keyPressEvent(e);
                pullFromBase();
                return;
        }
    }
    // The QLineEdit extends the selection and the engine copies it. With keyboardSelection_ off,
    // these keys reach the engine as plain movements.
    if ((mods & Qt::ShiftModifier) && selectingKey && keyboardSelection_) {
        QLineEdit::keyPressEvent(e);
        pullFromBase();
        return;
    }
    if (key == Qt::Key_Insert && (mods & Qt::ShiftModifier)) {
        paste_();
        return;
    }
    if (key == Qt::Key_Insert) {
        // Called on the class, not on engine_, so the mode is not kept per field.
        MaskedEditEngine::toggleInsert();
        return;
    }
    if (key == Qt::Key_Delete && (mods & Qt::ShiftModifier)) {
        cut_();
        return;
    }
    // Tested before the character, so movement and deletion keys act by their code.
    const Key k = engineKey(key);
    if (k != Key::Other) {
        engine_.keyDown(k);
        show_();
        return;
    }
    if (c) {
        engine_.character(c);
        show_();
        return;
    }
    // Nobody here wanted the key; ignoring it passes it to the parent widget.
    e->ignore();
}

void KELDORSLE::keyReleaseEvent(QKeyEvent* e) {
    if (masked())
        e->accept();
    else
        QLineEdit::keyReleaseEvent(e);
}

void KELDORSLE::inputMethodEvent(QInputMethodEvent* e) {
    if (!masked()) {
        QLineEdit::inputMethodEvent(e);
        pullFromBase();
        return;
    }
    pullFromBase();
    // Only committed text is typed, byte by byte, as if each were a key. Since the base handler is
    // not called, text still being composed does not appear in the field.
    for (char c : platform::fromQString(e->commitString())) engine_.character(c);
    show_();
    e->accept();
}

void KELDORSLE::paste_() {
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty()) return;
    engine_.PASTE(platform::fromQString(clip));
    show_();
}

void KELDORSLE::cut_() {
    // Without a result from CUT the clipboard keeps what it had and nothing is redrawn.
    if (auto cut = engine_.CUT()) {
        QApplication::clipboard()->setText(platform::toQString(*cut));
        show_();
    }
}

void KELDORSLE::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        // The QLineEdit never sees the right press, so caret and selection stay as they were. A
        // read-only field swallows the click.
        if (!isReadOnly()) CALCULADORA();
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
    // The base class has just placed the caret from the mouse position; the engine takes it over
    // so the next key acts there.
    pullFromBase();
}

void KELDORSLE::mouseReleaseEvent(QMouseEvent* e) {
    // The QLineEdit would insert the X11 selection on a middle click as it
    // stands; a masked field types it through its template instead.
    if (masked() && e->button() == Qt::MiddleButton) {
        const QClipboard* clipboard = QApplication::clipboard();
        if (!isReadOnly() && clipboard->supportsSelection())
            pasteAt(e->position().toPoint(), clipboard->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
    pullFromBase();
}

void KELDORSLE::dropEvent(QDropEvent* e) {
    if (!masked()) {
        QLineEdit::dropEvent(e);
        pullFromBase();
        return;
    }
    // Dropped text is typed through the template like pasted text.
    if (!isReadOnly() && e->mimeData()->hasText()) {
        pasteAt(e->position().toPoint(), e->mimeData()->text());
        // Tells the drag's source that the text was taken; a refused drop is ignored instead.
        e->acceptProposedAction();
    } else {
        e->ignore();
    }
}

void KELDORSLE::pasteAt(const QPoint& at, const QString& text) {
    if (text.isEmpty()) return;
    // The steps depend on each other: the old selection goes, the caret moves to the point, and
    // only then does the engine pull both, so that PASTE works from the new place.
    deselect();
    setCursorPosition(cursorPositionAt(at));
    pullFromBase();
    engine_.PASTE(platform::fromQString(text));
    show_();
}

void KELDORSLE::mouseMoveEvent(QMouseEvent* e) {
    QLineEdit::mouseMoveEvent(e);
    pullFromBase();
}

void KELDORSLE::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(e);
        return;
    }
    // The base handler is skipped for the left button because it would select just a word.
    selectAll();
    pullFromBase();
}

void KELDORSLE::contextMenuEvent(QContextMenuEvent* e) { e->accept(); }

void KELDORSLE::focusInEvent(QFocusEvent* e) {
    // Back at the engine's caret, which leaving the field showed at the start.
    show_();
    // show_ has to come first: focusOutEvent moved the visible cursor to 0 without telling the
    // engine, and pulling now would take that 0 for the real caret. The base handler may select
    // all the text, as on Tab, so the engine pulls after it.
    QLineEdit::focusInEvent(e);
    pullFromBase();
    // Numeric fields keep the caret and selection just pulled; the other types let the engine
    // place them.
    if (masked() && engine_.TYPE() != 'N') {
        engine_.focusIn();
        show_();
    }
}

void KELDORSLE::focusOutEvent(QFocusEvent* e) {
    // Takes the value from the text before the base class reports the loss of focus, so code
    // reacting to that finds it up to date. The cursor move at the end is deliberately not pulled.
    engine_.UPDATE__();
    show_();
    QLineEdit::focusOutEvent(e);
    // A field left shows its text from its first letter: its caret after a
    // text padded to the field's length would keep the start scrolled out.
    if (e->reason() != Qt::PopupFocusReason && !hasSelectedText()) setCursorPosition(0);
}

bool isNumericMaskedField(QWidget* widget) {
    // qobject_cast answers null for a null widget or one of another class, so both give false.
    auto* field = qobject_cast<KELDORSLE*>(widget);
    return field && field->TYPE() == 'N';
}

}  // namespace vyr::ui
