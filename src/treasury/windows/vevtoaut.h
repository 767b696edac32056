#pragma once

#include <optional>
#include <string>

#include "ui/windows/jddwumsle.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::treasury {

// VEVTOAUT: the dialog in which a due-date rule is composed: the number and
// "Sumar" box of the day (DIAS, SUMARDIAS), the month (MESES, SUMARMESES)
// and the year (EJES, SUMAREJES), the quarter or Wednesday word (OTROS) and
// the payment days (the DIASPAGO button, "Todos" while there are none).
// Enter moves to the next field. It writes no table, so its accept takes no
// lock; a rule that would give no date is refused with its message.
class VEVTOAUT : public ui::JDDWUMSLE {
public:
    explicit VEVTOAUT(QWidget* owner);

    // Shows `rule` in the controls (PONCVTO).
    void PONCVTO(const std::string& rule);
    // Asks the list of payment days; a cancel changes nothing.
    void DIASPAGO();
    // The rule the controls give now.
    std::string rule() const;
    // The rule accepted, nothing before or after a cancel.
    const std::optional<std::string>& accepted() const { return accepted_; }

    ui::KELDORSLE* days() const { return days_; }
    ui::KELDORSLE* months() const { return months_; }
    ui::KELDORSLE* years() const { return years_; }
    QCheckBox* addDays() const { return addDays_; }
    QCheckBox* addMonths() const { return addMonths_; }
    QCheckBox* addYears() const { return addYears_; }
    QComboBox* other() const { return other_; }
    QPushButton* paymentDays() const { return paymentDaysButton_; }

protected:
    void POSTINIT() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    void showPaymentDays();

    ui::KELDORSLE* days_ = nullptr;
    ui::KELDORSLE* months_ = nullptr;
    ui::KELDORSLE* years_ = nullptr;
    QCheckBox* addDays_ = nullptr;
    QCheckBox* addMonths_ = nullptr;
    QCheckBox* addYears_ = nullptr;
    QComboBox* other_ = nullptr;
    QPushButton* paymentDaysButton_ = nullptr;
    std::string paymentDays_;
    std::optional<std::string> accepted_;
};

// EDICIONVTOAUT: the rule composed from `rule` under `caption` ("Nuevo
// vencimiento automático" or "Edición de un vencimiento automático" when
// empty); "" when the user cancels.
std::string EDICIONVTOAUT(QWidget* owner, const std::string& rule, const std::string& caption);

}  // namespace vyr::treasury
