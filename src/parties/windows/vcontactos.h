#pragma once

#include <optional>
#include <string_view>

#include "accounting/windows/slecuenta.h"
#include "parties/contact_memo.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::parties {

// VCONTACTOS: the dialog of one adjustment line of a party ("Cuenta
// automática en nuevas facturas"): the account with its name, the
// description, the automatic due-date rule, the counterpart, the credit
// side, the change of entry, the initial amount and the flags. It writes no
// table: an accepted line is left in `result`.
class VCONTACTOS : public ui::JDDW, public accounting::AccountFieldOwner {
public:
    explicit VCONTACTOS(QWidget* owner);

    // Shows `line` of a party of `kind` ("C" customers, else suppliers).
    void SETUP2(std::string_view kind, const AdjustmentLine& line);

    // The account chooser: the description follows the chosen account's name
    // when it was empty or still the previous account's name.
    void BUSCARCUENTA();
    // The due-date rule editor; an empty answer leaves the rule.
    void BUSCARVTO();
    void BORRARVTO();
    void CUENTACAMBIADA(const std::string& field, const std::string& text) override;

    std::optional<AdjustmentLine> result;

    accounting::SLECUENTA* CUENTA;
    ui::KELDORSLE* AYUDA;
    QLabel* TEXTOVTO;
    QComboBox* CONTRAPARTIDA;
    QCheckBox* HABER;
    QComboBox* CAMBIOASIENTO;
    ui::KELDORSLE* IMPORTE;
    QCheckBox* NOEDITAR;
    QCheckBox* IVA;
    QCheckBox* DECLTERCEROS;
    QLabel* TEXTOCUENTA;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
};

// The line edited in VCONTACTOS over `owner`: the accepted line, or nothing.
std::optional<AdjustmentLine> editAdjustmentLine(QWidget* owner, std::string_view kind,
                                                 const AdjustmentLine& line);

}  // namespace vyr::parties
