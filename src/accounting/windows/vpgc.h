#pragma once

#include <memory>
#include <string>

#include "accounting/plan_lookup.h"
#include "platform/windows/dialog_template.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vyr::accounting {

// The lookup dialog "Consulta del Plan General Contable": a code field, the
// name line and the official text of the account found in the company's
// plan (PlanLookup). "Buscar" (Enter) searches, "Terminar" ends, F1 opens
// the help topic "PGC".
class VPGC : public platform::TemplateDialog {
public:
    explicit VPGC(QWidget* owner);
    ~VPGC() override;

    // Opens the lookup table of the open company's plan, puts the code in
    // the field and searches.
    void SETUP(const std::string& code);
    void BUSCAR();
    void TERMINAR();
    // 7200 opens the help.
    void MENUCOMMAND(int command);

    QLineEdit* cuenta() const { return cuenta_; }
    QLabel* nombre() const { return nombre_; }
    QPlainTextEdit* texto() const { return texto_; }

private:
    std::unique_ptr<PlanLookup> lookup_;
    QLineEdit* cuenta_;
    QLabel* nombre_;
    QPlainTextEdit* texto_;
};

// Opens the lookup on `code` over `owner`, modally.
void AYUDAPGC(QWidget* owner, const std::string& code);

}  // namespace vyr::accounting
