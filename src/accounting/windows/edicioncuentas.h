#pragma once

#include <string>

class QLabel;
class QWidget;

namespace vyr::accounting {

class SLECUENTA;

// The chart of accounts as a list window (VCUENTAS over company table 3, in
// account order): for maintenance ("Edición de Cuentas", with the pending
// amounts column and the due dates read) from the main window, otherwise as
// a chooser ("Elija una cuenta") that leaves the chosen account's record in
// the result array GR_DATOS (empty when closed without a choice). The list
// starts on the first account that begins with `code` (right-trimmed), or
// on the first account when there is none or no code. Editing is allowed in
// both modes. The second argument has no effect.
void EDICIONCUENTAS(QWidget* owner, bool ignored, bool maintenance, const std::string& code);

// The chooser for an account field and its label: starts at the field's
// text; a chosen account's code goes into the field and its title into the
// label (when given). True when an account was chosen.
bool BUSCARCUENTASLEFT(SLECUENTA& field, QLabel* label);

// The chooser for a label: starts at the label's code (the part before the
// first ":", right-trimmed) or, for an empty label, at `defaultCode`; a
// chosen account's code becomes the caption, in mode 2 followed by " : "
// and its title. Without a choice the caption stays.
void BUSCARCUENTAFT(QLabel& label, int mode, const std::string& defaultCode);

}  // namespace vyr::accounting
