#pragma once

#include <string>
#include <vector>

#include "ui/windows/jddw.h"

class QLineEdit;

namespace vyr::ui {

// A window that moves the focus between its edit fields from the keyboard:
// the owner of fields whose navigation keys are routed to it.
class FieldNavigator {
public:
    virtual ~FieldNavigator() = default;
    // Enter (13), Up (38) or Down (40) pressed in `field`.
    virtual void PULSADOENTER(QWidget* field, int key) = 0;
    // Esc pressed in a field.
    virtual void PULSADOESCAPE() = 0;
};

// Routes the navigation keys of a single-line field to the FieldNavigator
// that is the field's window: Enter and Tab as Enter, Shift+Tab and Up as Up,
// Down as Down, Esc as Esc. Those keys then have no other effect in the
// field; every other key reaches the field as usual. Fields of a window that
// is no FieldNavigator keep their keys. Without `arrows` only Enter, Tab
// (with or without Shift, as Enter) and Esc are routed, as password fields do.
void routeNavigationKeys(QLineEdit* field, bool arrows = true);

// A record-edit dialog without the company write lock, filled from the
// keyboard: Enter, Tab and Down go to the next edit field, Shift+Tab and Up to
// the previous one, Enter or Tab in the last field accepts, Down there leaves
// the fields for the next control, Esc cancels. The fields are the dialog's
// single-line edits (masked fields included) in creation order, taken when
// the dialog is first shown; the keys come from fields set up with
// routeNavigationKeys (the UMSLE fields do it themselves).
class JDDWUMSLE : public JDDWSINRED, public FieldNavigator {
public:
    using JDDWSINRED::JDDWSINRED;

    void PULSADOENTER(QWidget* field, int key = 13) override;
    void PULSADOESCAPE() override { COMANDO(Cmd::Cancel); }

    // Position (1-based) in ACAMPOS of the field focused on the first show.
    int NCAMPOINICIAL = 1;
    const std::vector<QLineEdit*>& ACAMPOS() const { return fields_; }

protected:
    // Builds ACAMPOS and focuses the initial field; a subclass that declares
    // its own calls this one.
    void LAPRIMERAVEZ() override;
    // After every navigation key handled in a field that is not the last
    // one, once the focus has moved; `name` is the field's name in upper case.
    virtual void TRASPULSARENTER(const std::string& name) { (void)name; }

private:
    std::vector<QLineEdit*> fields_;
};

}  // namespace vyr::ui
