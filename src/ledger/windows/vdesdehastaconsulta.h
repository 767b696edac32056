#pragma once

#include <vector>

#include "runtime/date.h"
#include "settings/company_records.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QComboBox;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::ledger {

// "Consulta de contabilidad": the period, the options and the kinds of
// entries of the account enquiry. Accepting refuses an empty date and
// dates out of order, giving the focus back to the from date, and leaves
// the seven-element result of EnquiryChoices in the result array. The
// toolbar's "Periodos" button (added by the caller) offers the company's
// periods and quarters.
class VDESDEHASTACONSULTA : public ui::JDDW {
public:
    explicit VDESDEHASTACONSULTA(QWidget* owner);

    runtime::Date DESDE() const;
    void DESDE(runtime::Date date);
    runtime::Date HASTA() const;
    void HASTA(runtime::Date date);

    // The company's accounting periods, offered by the "Periodos" menu.
    std::vector<settings::PeriodoContable> APERIODOS;

    QCheckBox* check(const char* name) const;
    QComboBox* digits() const;

protected:
    // 100: the period menu; a number above 1004: that item's dates.
    void TOOLS(int command) override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    void POSTINIT() override;
    ui::KELDORSLE* desde_;
    ui::KELDORSLE* hasta_;
};

}  // namespace vyr::ledger
