#pragma once

#include <functional>
#include <optional>
#include <string>

#include "parties/declaration_keys.h"
#include "parties/party_types.h"

#include "platform/windows/dialog_template.h"

class QComboBox;
class QWidget;

namespace vyr::dbf {
class FIELDSPEC;
}

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::parties {

// Runs `run` when the push button named `name` of `dialog` is clicked.
void onClick(platform::TemplateDialog& dialog, const char* name, std::function<void()> run);

// A masked field named `name` placed at the dialog units given (12 high
// unless `height` says otherwise).
ui::KELDORSLE* maskedField(platform::TemplateDialog& dialog, const char* name, int x, int y,
                           int width, const dbf::FIELDSPEC& spec, int height = 12);

// A bank account number field (24 characters, upper case) placed like
// maskedField. An IBAN is typed or pasted with its usual blanks
// ("ES91 2100 0418 4502 0005 1332"): the field drops them, so the 24
// characters it keeps are the whole number.
ui::KELDORSLE* bankAccountField(platform::TemplateDialog& dialog, const char* name, int x, int y,
                                int width);

// DECLTERCEROS: the declaration-key combo of the party and invoice editors,
// filled with the keys in use and their descriptions (its change signals
// stay quiet while it is filled or set). Editors make a new one each time
// they load a record.
class DECLTERCEROS {
public:
    // INIT: default key number 1 ("A", self-billing) or 2 ("B").
    DECLTERCEROS(int defaultNumber, QComboBox* combo);
    // Shows a stored key (DeclarationKeys::shown); a key of no entry
    // selects nothing and stays the combo's value.
    void CBPONVALOR(const std::string& key);
    void CBPONDEFECTO();
    // The chosen key; with no entry selected the key shown last, the
    // default one when that is empty.
    std::string CBLEEVALOR() const;

private:
    DeclarationKeys keys_;
    QComboBox* combo_;
    std::string value_;  // the key shown last, also when no entry carries it
};

// The operation types of `kind` as a chooser list over `owner`
// (EDICIONOPERACIONES); the chosen type, or nothing.
std::optional<ChosenType> chooseOperationType(QWidget* owner, const std::string& kind);

// The VAT types list of `kind` as a chooser over `owner` (EDICIONIVA, through
// the party windows' services), `editing` offering new, edit and delete; the
// chosen type, or nothing. Without the invoices' windows the user is told
// that it is not available.
std::optional<ChosenType> chooseVatTypeFromList(QWidget* owner, const std::string& kind,
                                                bool editing);

}  // namespace vyr::parties
