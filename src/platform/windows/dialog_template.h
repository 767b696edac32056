#pragma once

#include <QDialog>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts.h"

class QWidget;

namespace vyr::platform {

// Dialogs described by control tables, as the program's dialog resources
// describe them: each control with its id, kind, name, position and size in
// dialog units, text and style. TemplateDialog builds the table into a QDialog
// with one Qt widget per control placed by the dialog-unit conversion of the
// dialog font, so the geometry arithmetic of the tables holds.

enum class ControlKind {
    StaticText,     // QLabel (word-wrapped, "&" marks a mnemonic)
    Edit,           // QLineEdit
    MultiLineEdit,  // QPlainTextEdit
    Button,         // QPushButton
    DefaultButton,  // QPushButton pressed by Enter
    CheckBox,       // QCheckBox
    Radio,          // QRadioButton
    GroupBox,       // QGroupBox (a frame with a title; it holds no controls)
    ComboBox,       // QComboBox; its height is the control's own, not the table's
    ListBox,        // QListWidget
    ListView,       // QTreeWidget without tree decoration (report view)
    TreeView,       // QTreeWidget without header
    TabControl,     // QTabWidget; the text "A|B" makes the tabs
    ProgressBar,    // QProgressBar 0..100 without text
    Picture,        // QLabel showing a picture
    Panel,          // QFrame, a coloured or framed area
};

// Style flags of a control, combinable.
namespace ControlStyle {
enum : std::uint32_t {
    None = 0,
    Disabled = 1u << 0,
    Hidden = 1u << 1,
    ReadOnly = 1u << 2,
    Password = 1u << 3,
    Centered = 1u << 4,  // text centred
    Right = 1u << 5,     // text right-aligned
    Group = 1u << 6,     // a radio button that starts a new group
    Checked = 1u << 7,   // check box or radio initially checked
    Sorted = 1u << 8,    // list and combo boxes keep their items sorted
    Editable = 1u << 9,  // a combo box whose text can be typed
    Border = 1u << 10,   // static text or panel with a sunken frame
    NoTabStop = 1u << 11,
};
}

// A font of a control or a dialog: a Windows font name and its size.
struct ControlFont {
    std::string name = "MS Sans Serif";
    int points = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct DialogControl {
    DialogControl() = default;
    DialogControl(int id, ControlKind kind, std::string name, int x, int y, int width, int height,
                  std::string text = {}, std::uint32_t style = ControlStyle::None,
                  std::optional<ControlFont> font = std::nullopt)
        : id(id),
          kind(kind),
          name(std::move(name)),
          x(x),
          y(y),
          width(width),
          height(height),
          text(std::move(text)),
          style(style),
          font(std::move(font)) {}

    int id = 0;
    ControlKind kind = ControlKind::StaticText;
    std::string name;                         // becomes the widget's objectName
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    std::string text;                         // Windows-1252
    std::uint32_t style = ControlStyle::None;
    std::optional<ControlFont> font;               // the dialog's font when absent
    std::optional<std::uint32_t> textColor;        // 0xRRGGBB
    std::optional<std::uint32_t> backgroundColor;  // 0xRRGGBB
};

struct DialogTemplate {
    std::string name;           // the dialog's objectName
    std::string caption;        // Windows-1252
    int width = 0, height = 0;  // client area, dialog units
    ControlFont font;
    bool captionBar = true;
    std::optional<std::uint32_t> backgroundColor;
    std::vector<DialogControl> controls;
};

// The table with its controls' texts, written as UTF-8 literals in the
// source, turned to Windows-1252.
DialogTemplate withW1252Texts(DialogTemplate table);

// The dialog built from a table. Controls are created in table order (the tab
// order); group boxes and panels are kept below the other controls. Radio
// buttons form one exclusive group from a radio with the Group style, or the
// first radio after another kind of control, to the next such radio.
class TemplateDialog : public QDialog {
public:
    explicit TemplateDialog(const DialogTemplate& table, QWidget* parent = nullptr);

    // The widget of a control, by id or by name (exact); nullptr when absent.
    QWidget* control(int id) const;
    QWidget* control(std::string_view name) const;
    template <class W>
    W* control(int id) const {
        return qobject_cast<W*>(control(id));
    }
    template <class W>
    W* control(std::string_view name) const {
        return qobject_cast<W*>(control(name));
    }

    // Puts `widget` (which the dialog takes over) in the place of the
    // control named `name`: its id, geometry, name, font, state and tab
    // position; the table's widget goes. For controls of a kind the table
    // cannot build (a masked edit over an Edit). False, leaving `widget`
    // unowned, when there is no such control.
    bool replaceControl(std::string_view name, QWidget* widget);

    // Gives `widget`, a control the dialog's code built on the dialog itself
    // (a masked edit, a grid), its number in the dialog's resource: from
    // then on control(id) and control(name) find it and tabOrderByNumber puts
    // it in its place. False, changing nothing, when the number is taken or
    // the widget is not a child of the dialog.
    bool addControl(int id, QWidget* widget);

    // The focus order of the dialog's resource: the controls that take the
    // focus lead the dialog's part of the focus chain in ascending number,
    // so Tab goes up the numbers and the lowest one shown and enabled has
    // the focus when the dialog opens; the dialog's other widgets (a
    // toolbar, buttons of its own) follow in the order they had. Called once
    // the dialog's code has built and numbered its controls.
    void tabOrderByNumber();

    // The dialog units of the dialog's font.
    const DialogUnits& units() const { return units_; }

    // The Enter-moves-to-the-next-control mode: while on, a plain Enter in a
    // single-line field, a combo box, a check box or a radio button of the
    // dialog moves the focus on as Tab does; while off (the default), Enter
    // is the dialog's as usual. Multi-line fields, grids and push buttons
    // keep their own Enter either way.
    void ENTERMUEVE(bool on) { enterMoves_ = on; }
    bool enterMoves() const { return enterMoves_; }

    // Lets a dialog living as a page of a tab control grow to the page's
    // frame: its designed size becomes its least size, the controls keep
    // their places and the page's background fills the frame.
    void growWithFrame();

protected:
    // Before the dialog shows: fitCaptions().
    bool event(QEvent* event) override;

    // A dialog living inside another window (a page of a tab control) leaves
    // Esc to that window, which closes as its cancel does: closing the page
    // alone would leave its frame blank.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* build(const DialogControl& c, const QFont& dialogFont);

    // A one-line caption (a static text, a check box, a radio button) whose
    // text is wider than its control grows into the free room beside it, on
    // the side its alignment leaves open, as far as the next control, the
    // frame around it or the dialog's edge: the tables were drawn for the
    // original dialog font and the substituted fonts run a little wider, so
    // a last word would drop to a hidden second line or be cut.
    void fitCaptions();

    DialogUnits units_;
    std::map<int, QWidget*> byId_;
    bool enterMoves_ = false;
};

}  // namespace vyr::platform
