#pragma once

#include <QLineEdit>
#include <string>

#include "runtime/value.h"
#include "ui/masked_edit_engine.h"

namespace vyr::dbf {
class FIELDSPEC;
}

namespace vyr::ui {

class KELDORSLE;

// What a masked field asks of the window it sits in. Every hook has a default
// that does nothing; ESCAPE answers whether the window handles Escape itself.
class KeldorsleOwner {
public:
    virtual ~KeldorsleOwner() = default;
    // Escape in a field: true when the window acted on it (the key then
    // stops here); false lets the dialog handle it.
    virtual bool ESCAPE() { return false; }
    // Enter or Tab in a field that hands them to its owner (SLEMIRAENTER).
    virtual void PULSADOENTER(KELDORSLE& field) { (void)field; }
    // Escape in such a field.
    virtual void PULSADOESCAPE() {}
    // The command number of the item chosen in the field's pop-up menu.
    virtual void LANZAMENU(int command) { (void)command; }
};

// The masked edit field: a QLineEdit that shows its value through a picture
// and routes keys, typed and input-method text, the clipboard and the mouse
// through its editing engine (MaskedEditEngine). No Qt input mask and no
// locale are involved: the program's own signs and date form are.
//
// Routing: in a date field the date keys "+-dDmMaA* " act first (also when
// read-only). Escape goes to the owner's ESCAPE, else to the dialog. The right
// mouse button opens the calculator (numbers, through the framework's
// calculator service), the calendar (dates) or the field's pop-up menu
// (other types), never in a read-only field; a left double click selects
// everything. A left click puts the caret where it lands. A read-only field
// or one without template edits as a plain QLineEdit. Ctrl+C copies, Ctrl+V
// and Ctrl+X paste and cut through the engine, Ctrl+Z undoes the last
// change; other Ctrl keys, and Shift with Home, End, Left or Right, are the
// QLineEdit's own. Enter, Escape and Tab are left to the dialog, and keys
// the engine does not take (Up, Down, F-keys) go on to the parent.
//
// The value is taken from the text (UPDATE__) when the field loses the focus
// and whenever VALUE() is read.
class KELDORSLE : public QLineEdit {
    Q_OBJECT

public:
    explicit KELDORSLE(QWidget* parent = nullptr);

    MaskedEditEngine& engine() { return engine_; }
    const MaskedEditEngine& engine() const { return engine_; }

    void PICTURE(const std::string& picture);
    const std::string& PICTURE() const { return engine_.PICTURE(); }
    void TYPE(char type) { engine_.TYPE(type); }
    char TYPE() const { return engine_.TYPE(); }
    void FIELDSPEC(const dbf::FIELDSPEC& spec);
    // Shows the value and makes it the field's value.
    void VALUE__(const runtime::Value& v);
    // The field's value, after taking it from the text.
    runtime::Value VALUE();
    void TEXTVALUE(const std::string& text);
    std::string TEXTVALUE() const { return engine_.TEXTVALUE(); }
    // TEXTVALUE showing the text as set (MaskedEditEngine::showText).
    void showText(const std::string& text);
    void CONBROWSER(bool on) { engine_.CONBROWSER(on); }
    // The field's pop-up menu (menu item array) numbered from `firstNumber`.
    void PONLANZAMENU(runtime::Array items, int firstNumber);
    // Set once the right mouse button opened the calculator or calendar.
    bool LCALCULADORA() const { return calculadora_; }
    // Shift with Home, End, Left or Right left to the QLineEdit (default on).
    void setKeyboardSelection(bool on) { keyboardSelection_ = on; }

    void setOwnerHooks(KeldorsleOwner* owner) { owner_ = owner; }
    KeldorsleOwner* ownerHooks() const { return owner_; }

    // The right mouse button's action.
    KELDORSLE& CALCULADORA();
    // The date the field's text names (the empty date when none).
    runtime::Date dateValue() const;
    // In a date field whose text names no date: shows why (MUESTRAERROR),
    // then gives the focus back to the field with its text selected, and
    // answers false. True for other fields, readable dates and empty ones.
    bool checkDate();
    // The width of the field showing its whole template in its font, the
    // widest digit at every edit place, frame and margins included: a date
    // field at least this wide shows its date uncut.
    int templateWidth() const;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    // Enter, Tab, Shift+Tab and Escape go to the owner's PULSADOENTER and
    // PULSADOESCAPE (SLEMIRAENTER).
    bool enterToOwner_ = false;

private:
    bool masked() const;
    void show_();
    void pullFromBase();
    void paste_();
    // Types text arriving other than by keys (a drop, the X11 selection)
    // through the engine at a point of the field.
    void pasteAt(const QPoint& at, const QString& text);
    void cut_();

    MaskedEditEngine engine_;
    KeldorsleOwner* owner_ = nullptr;
    runtime::Array menu_;
    int menuFirst_ = 0;
    bool calculadora_ = false;
    bool keyboardSelection_ = true;
};

// A masked field that hands Enter and Tab (Shift+Tab too) to its owner's
// PULSADOENTER and Escape to its PULSADOESCAPE instead of the dialog.
class SLEMIRAENTER : public KELDORSLE {
    Q_OBJECT

public:
    explicit SLEMIRAENTER(QWidget* parent = nullptr) : KELDORSLE(parent) { enterToOwner_ = true; }
};

// Whether the widget is a masked field of numeric type (for the calculator).
bool isNumericMaskedField(QWidget* widget);

}  // namespace vyr::ui
