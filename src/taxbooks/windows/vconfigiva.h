#pragma once

#include "runtime/date.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::taxbooks {

// VCONFIGIVA: "Configuración IVA", the options of a VAT summary: its
// period, the data check before it, when the refund carried from earlier
// periods is taken and whether to offer the settlement entry after
// printing. Accepting checks the period and leaves the choices in the
// result array (VatSummaryOptions' four elements).
class VCONFIGIVA : public ui::JDDW {
public:
    explicit VCONFIGIVA(QWidget* owner);

    // The period's dates; the company's own VAT label in the captions;
    // "Al final del periodo", the check and the entry question chosen.
    void SETUP2(runtime::Date from, runtime::Date to);

    ui::KELDORSLE* ODCDESDE = nullptr;
    ui::KELDORSLE* ODCHASTA = nullptr;
    QCheckBox* ODCSICONTROL = nullptr;
    QGroupBox* ODCRBIVADEVOLVER = nullptr;
    QRadioButton* ODCFINAL = nullptr;
    QRadioButton* ODCPRINCIPIO = nullptr;
    QCheckBox* ODCSIASIENTO = nullptr;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
};

}  // namespace vyr::taxbooks
