#pragma once

#include <optional>
#include <string_view>

#include "parties/clgenrecibos.h"
#include "runtime/date.h"
#include "ui/windows/jddw.h"

class QRadioButton;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::parties {

// VGENRECIBOS ("Generación de recibos"): the month and year whose programmed
// receipts become documents, the default amount and concept of receipts
// without their own (remembered in the company settings RCB_IMPORTE and
// RCB_CONCEPTO), what to make and the documents' two dates. Suppliers can
// only receive invoices.
class VGENRECIBOS : public ui::JDDW {
public:
    explicit VGENRECIBOS(QWidget* owner);

    // The proposal for `today` and the remembered defaults; kind "P" leaves
    // only "Sólo Facturas".
    void SETUP2(std::string_view kind, runtime::Date today = runtime::Date::today());

    std::optional<ReceiptRunParameters> result;

    ui::KELDORSLE* MES;
    ui::KELDORSLE* EJERCICIO;
    ui::KELDORSLE* IMPORTE;
    ui::KELDORSLE* CONCEPTO;
    QRadioButton* ALBFACT;
    QRadioButton* SOLOALB;
    QRadioButton* SOLOFACT;
    ui::KELDORSLE* EMISION;
    ui::KELDORSLE* REGISTRO;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
};

// The dialog over `owner` for kind "C" or "P"; the accepted run or nothing.
std::optional<ReceiptRunParameters> askReceiptRun(QWidget* owner, std::string_view kind);

}  // namespace vyr::parties
