#pragma once

#include <string>

#include "ui/windows/keldorsle.h"

namespace vyr::accounting {

// What a dialog holding account fields may declare: told each time the user
// leaves one of them by Enter, Tab or Down arrow, with the field's name
// (objectName) and its text after dot expansion and completion.
class AccountFieldOwner {
public:
    virtual ~AccountFieldOwner() = default;
    virtual void CUENTACAMBIADA(const std::string& field, const std::string& text) = 0;
};

// The account entry field: a masked field with the account field format
// (FSCUENTAX: NDIGITOSCUENTA characters) that takes only digits and dots,
// typed or pasted (anything else is dropped silently), reads its text with
// the dots expanded, and on Enter, Tab or Down arrow expands the dots,
// completes a partial code through the partial-code chooser (while SIBUSCAR),
// refuses a full-length code the chart lacks unless the user makes the
// account there and then (while existingOnly), and tells the nearest
// enclosing AccountFieldOwner; the key then goes on to the dialog as usual,
// unless the code was refused or the owner put the focus elsewhere.
class SLECUENTA : public ui::KELDORSLE {
    Q_OBJECT

public:
    explicit SLECUENTA(QWidget* parent = nullptr);

    // Enter, Tab and Down arrow may open the partial-code chooser.
    bool SIBUSCAR = true;
    // The field takes only accounts of the chart. Off where the code typed
    // is the new account's own (the account editor, the accounts a
    // customer's or supplier's save makes) or a prefix (the operation types
    // of customers and suppliers).
    bool existingOnly = true;

    // Expands the dots of the field's text, shows and returns the result.
    std::string EXPANDEPUNTOS();
    // Offers the accounts that begin with a code shorter than
    // NDIGITOSCUENTA, putting the chosen code into the field; a full-length
    // code, an empty field or no choice leave the text alone.
    SLECUENTA& MIRAPARCIAL();
    // Leaving the field: EXPANDEPUNTOS, MIRAPARCIAL when SIBUSCAR, the
    // check of existingOnly, then the owner's CUENTACAMBIADA. A full-length
    // code that is no account of the chart asks "La cuenta %1 no existe. ¿ La
    // creamos ahora ?": yes opens the account editor on a new account of
    // that code; without the account made the field is refused (refused()):
    // it keeps the focus with its text selected, for the user to mend it.
    SLECUENTA& PULSADOENTER();
    // The last PULSADOENTER refused the code.
    bool refused() const { return refused_; }

    // The text after dot expansion (which is written back into the field).
    std::string TEXTVALUE() { return EXPANDEPUNTOS(); }
    using ui::KELDORSLE::TEXTVALUE;

protected:
    bool event(QEvent* e) override;

private:
    // The code is an account of the chart, or the user made it one now.
    bool accountExists();

    bool refused_ = false;
};

}  // namespace vyr::accounting
