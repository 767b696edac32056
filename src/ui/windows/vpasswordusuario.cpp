/*
 * Builds the user and password dialog from a table of controls and keeps them in step with the
 * form that decides what they show. A list choice or a click on the box goes to the form first;
 * showForm then reads visibility and the box's state back from it. On acceptance both texts go to
 * the form, and its result stays in the dialog until runPasswordUserDialog hands it on.
 */
#include "ui/windows/vpasswordusuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "common/windows/bitmap_resources.h"
#include "core/traduce.h"
#include "platform/system_text.h"

namespace vyr::ui {

namespace {

using platform::ControlFont;
using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogControl;
using platform::DialogTemplate;

// The typed name and the user list share one spot (84, 7, width 146), so the form's visibility
// answers decide which one is seen. The names given here must match those passed to control<>()
// below.
DialogTemplate passwordUserTable() {
    const ControlFont big{"Microsoft Sans Serif", 10, true};
    const ControlFont small{"Microsoft Sans Serif", 8, true};
    DialogTemplate t;
    t.name = "vPasswordUsuario";
    t.width = 238;
    t.height = 63;
    t.font = {"MS Shell Dlg", 8};
    t.backgroundColor = 0x606060;
    t.controls = {
        {100, ControlKind::Edit, "USUARIOTXT", 84, 7, 146, 14, {}, ControlStyle::None, big},
        {101, ControlKind::Edit, "PASSWORD", 84, 27, 146, 14, {}, ControlStyle::Password, big},
        {102, ControlKind::StaticText, "TEXTO", 8, 29, 74, 12, core::TRADUCE_("Contraseña :"),
         ControlStyle::None, big},
        {103, ControlKind::StaticText, "TEXTO1", 8, 9, 74, 12, core::TRADUCE_("Usuario :"),
         ControlStyle::None, big},
        {104, ControlKind::ComboBox, "USUARIO", 84, 7, 146, 60, {}, ControlStyle::None, big},
        {105, ControlKind::CheckBox, "EXCLUSIVO", 84, 47, 100, 10, core::TRADUCE_("Exclusivo"),
         ControlStyle::None, small},
    };
    for (DialogControl& c : t.controls) {
        if (c.kind == ControlKind::StaticText || c.kind == ControlKind::CheckBox)
            c.textColor = 0xFFFFFF;
        if (c.kind == ControlKind::ComboBox) {
            c.textColor = 0x004080;
            c.backgroundColor = 0xE0E3E4;
        }
    }
    return t;
}

}  // namespace

void forceCapitals(QLineEdit* field) {
    // textEdited reports typing but not setText, so the correction below does not call this
    // handler again. Passing the field as context ends the connection with the field.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        // setText moves the caret to the end, so its place is kept first: "b" typed inside "AC"
        // gives "AbC" with the caret at 2, and "ABC" must leave it at 2, not 3.
        const int caret = field->cursorPosition();
        field->setText(upper);
        field->setCursorPosition(caret);
    });
}

void makePasswordField(QLineEdit* field) {
    field->setEchoMode(QLineEdit::Password);
    forceCapitals(field);
    routeNavigationKeys(field, false);
}

// The form is held by reference and must outlive the dialog.
VPASSWORDUSUARIO::VPASSWORDUSUARIO(QWidget* owner, core::PasswordUserForm& form)
    : JDDWUMSLE(owner, passwordUserTable()), form_(form) {
    setWindowIcon(common::VYRV());
    auto* typed = control<QLineEdit>("USUARIOTXT");
    forceCapitals(typed);
    routeNavigationKeys(typed, false);
    makePasswordField(control<QLineEdit>("PASSWORD"));

    auto* list = control<QComboBox>("USUARIO");
    for (const std::string& name : form_.names()) list->addItem(platform::toQString(name));
    list->setCurrentIndex(form_.selected());
    // activated fires on a user's choice, not on setCurrentIndex, so selecting the form's initial
    // user above does not count as a new choice.
    connect(list, &QComboBox::activated, this, [this](int index) { LISTBOXSELECT(index); });
    auto* box = control<QCheckBox>("EXCLUSIVO");
    // clicked is not emitted by setChecked, so showForm can set the box from here without starting
    // a loop.
    connect(box, &QCheckBox::clicked, this, [this](bool checked) {
        form_.setExclusive(checked);
        showForm();
        control<QLineEdit>("PASSWORD")->setFocus();
    });
    // The password gets the focus first unless the user name is typed.
    NCAMPOINICIAL = form_.typedNameVisible() ? 1 : 2;
    showForm();
}

void VPASSWORDUSUARIO::showForm() {
    control<QComboBox>("USUARIO")->setVisible(form_.listVisible());
    control<QLineEdit>("USUARIOTXT")->setVisible(form_.typedNameVisible());
    auto* box = control<QCheckBox>("EXCLUSIVO");
    box->setVisible(form_.exclusiveVisible());
    box->setChecked(form_.exclusiveChecked());
}

void VPASSWORDUSUARIO::LISTBOXSELECT(int index) {
    form_.LISTBOXSELECT(index);
    showForm();
    control<QLineEdit>("PASSWORD")->setFocus();
}

bool VPASSWORDUSUARIO::GRABADATOS_() {
    answer_ = form_.GRABADATOS_(platform::fromQString(control<QLineEdit>("PASSWORD")->text()),
                                platform::fromQString(control<QLineEdit>("USUARIOTXT")->text()));
    return true;
}

std::optional<core::UserPasswordAnswer> runPasswordUserDialog(QWidget* owner,
                                                              const std::string& title,
                                                              core::PasswordUserForm& form) {
    VPASSWORDUSUARIO dialog(owner, form);
    dialog.setWindowTitle(platform::toQString(title));
    dialog.SETUP(201, std::nullopt, std::nullopt, "EntradaUsuario");
    dialog.SHOW();
    // answer() refers to a member of the local dialog; the return type makes it a copy before the
    // dialog is destroyed.
    return dialog.answer();
}

}  // namespace vyr::ui
