#pragma once

#include "platform/windows/dialog_template.h"

class QLabel;

namespace vyr::data {
class FCLIENTES;
}

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::parties {

// The customer editor's bank page (TC_BANCO): holder, entity, branch and
// account number (IBAN), the SEPA mandate reference and date, and the BIC,
// each an entry field named after the customer field it edits; label 110
// shows the account in groups of four. Enter and the up and down arrows
// move between the fields.
//
// The page only shows and edits: LEE fills it from the customer table's
// current record and GRABA writes it back through the table's properties
// (inside the editor's save, which holds the company write lock). The
// bank-data tool the "Ayuda" button (109) would start exists only on
// another operating system, so the button is hidden.
class TC_BANCO : public platform::TemplateDialog {
public:
    // `customers` may be null (a page not bound yet).
    TC_BANCO(QWidget* owner, int id, data::FCLIENTES* customers = nullptr);

    void LEE(data::FCLIENTES& customers);
    void GRABA(data::FCLIENTES& customers);

    // Hides the bank tool's button and shows the grouped account.
    virtual void POSTINIT();
    // Label 110 from the account field (103).
    void PON24DIGITOS();

    ui::KELDORSLE* field(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    data::FCLIENTES* customers_;
};

// The page's resource: its static controls (the entry fields are added by
// the page).
platform::DialogTemplate bankPageResource();

}  // namespace vyr::parties
