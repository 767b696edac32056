#pragma once

#include <optional>
#include <string>

#include "runtime/date.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::invoicing {

// What the register print options dialog hands back.
struct RegisterPrintOptions {
    bool all = true;
    runtime::Date from;
    runtime::Date to;
    bool vatSeparate = false;
    bool nonDeductible = false;
    bool byDate = false;
    bool selfBillingLast = false;
    bool groupSeries = false;
};

// VIMPRESIONER: the options of an invoice list or register print: all the
// invoices ("TODAS") or those of a period ("UNPERIODO", "DESDE", "HASTA"),
// VAT on separate lines ("IVASEPARADO"), non-deductible VAT
// ("NODEDUCIBLE"), order by date ("ORDENFECHAS"), self-invoices last
// ("AUTOFACTURASFINAL") and series grouped ("AGRUPARALTERNATIVOS").
class VIMPRESIONER : public ui::JDDW {
public:
    explicit VIMPRESIONER(QWidget* owner);
    ~VIMPRESIONER() override;

    // The register preset: a period (the company's last accounting period)
    // and every option ticked.
    void SIREGISTRO();
    // Hides "AUTOFACTURASFINAL" (received invoices have none).
    void NOAUTOFACTURAS();
    // The period choice: "TODAS" hides the dates; "UNPERIODO" shows them and
    // fills them from the company's last period (`companyPeriod`) or from
    // the journal's date-range dialog.
    void PULSADO(const std::string& name, bool companyPeriod = false);

    const std::optional<RegisterPrintOptions>& result() const { return result_; }

    ui::KELDORSLE* ODCDESDE = nullptr;
    ui::KELDORSLE* ODCHASTA = nullptr;
    QRadioButton* ODCTODAS = nullptr;
    QRadioButton* ODCUNPERIODO = nullptr;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    bool ticked(const char* name) const;
    std::optional<RegisterPrintOptions> result_;
};

}  // namespace vyr::invoicing
