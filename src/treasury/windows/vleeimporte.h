#pragma once

#include "platform/windows/dialog_template.h"
#include "treasury/payment_searches.h"

class QRadioButton;
class QWidget;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::treasury {

// VLEEIMPORTE: one amount, with "Cobro" or "Pago". IMPORTE is the amount
// accepted, negative for a payment; 0 when cancelled.
class VLEEIMPORTE : public platform::TemplateDialog {
public:
    explicit VLEEIMPORTE(QWidget* owner);

    // The field shows the preset's amount (empty for 0), "Pago" chosen for a
    // payment, "Cobro" otherwise; IMPORTE := 0.
    void SETUP(AmountPreset preset);
    void ACEPTAR();
    void CANCELAR();

    ui::KELDORSLE* amount() const { return amount_; }
    QRadioButton* collection() const;
    QRadioButton* payment() const;

    double IMPORTE = 0;

private:
    ui::KELDORSLE* amount_ = nullptr;
};

// Installs the dialog where LEEPAGO asks its amount.
void installAmountDialog();

}  // namespace vyr::treasury
