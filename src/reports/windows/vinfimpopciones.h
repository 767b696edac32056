#pragma once

#include "platform/windows/dialog_template.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace vyr::reports {

// VINFIMPOPCIONES: the "Opciones" page of the report print dialog: how
// negative amounts print, the text of a division by zero and whether zeros
// print. It shows the company settings and writes them back on accept.
class VINFIMPOPCIONES : public platform::TemplateDialog {
public:
    explicit VINFIMPOPCIONES(QWidget* owner);

    // Shows INFNEGPARENTESIS, INFERROR and INFIMPRIMECEROS.
    void SETUP2();
    // Stores the three options and saves the company settings.
    void GRABADATOS_();

    QRadioButton* minus() const { return minus_; }
    QRadioButton* brackets() const { return brackets_; }
    QLineEdit* errorText() const { return error_; }
    QCheckBox* zeros() const { return zeros_; }

private:
    QRadioButton* minus_ = nullptr;
    QRadioButton* brackets_ = nullptr;
    QLineEdit* error_ = nullptr;
    QCheckBox* zeros_ = nullptr;
};

}  // namespace vyr::reports
