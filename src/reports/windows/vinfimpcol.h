#pragma once

#include <optional>
#include <vector>

#include "reports/report_columns.h"
#include "reports/run_columns.h"
#include "settings/company_records.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::reports {

// VINFIMPCOL: "Datos para la elaboración del informe" for one run column:
// whether it prints, its currency, its printed title and, for a column that
// is not calculated, its period and the companies whose journals it adds up.
// It works on a copy: accepting leaves the changed copy (accepted()), the
// caller puts it in place; cancelling leaves nothing. It writes no table;
// its accept takes the company write lock, as every record-edit dialog's.
class VINFIMPCOL : public ui::JDDW {
public:
    // `periods`: the company's accounting periods, offered by the "?" button.
    VINFIMPCOL(QWidget* owner, std::vector<settings::PeriodoContable> periods);
    ~VINFIMPCOL() override;

    // Takes a copy of the column and its state and shows it.
    void SETUP2(const ReportColumn& column, const RunColumnState& state);
    // Shows the copy; with `onlyCompanies` only the company list.
    void ACTUALIZA(bool onlyCompanies = false);
    // A radio button (its name is its marker) or the print box.
    void PULSADO(const std::string& name);
    // The accounting-period menu (items from 1005); TOOLS(1004 + k) takes
    // period k as the changed period.
    void PERIODOSCONTABLES();
    // Adds a company chosen by the user (refused while a data reordering of
    // that company is pending); removes the selected one, and then shows the
    // whole copy again (what was changed on screen and not accepted goes).
    void MAS();
    void MENOS();
    void MASEMPRESA(const ColumnCompany& company);

    const ReportColumn& column() const { return column_; }
    const RunColumnState& state() const { return state_; }
    // The copy after an accept; nothing before or after a cancel.
    bool accepted() const { return accepted_; }

    static constexpr int kFirstPeriodCommand = 1005;

    void TOOLS(int command) override;

protected:
    bool GRABADATOS_() override;

private:
    bool calculatedColumn() const { return column_.calculated(); }
    std::string periodText(const RunPeriod& period) const;

    std::vector<settings::PeriodoContable> periods_;
    ReportColumn column_;
    RunColumnState state_;
    bool accepted_ = false;
    QCheckBox* noPrint_ = nullptr;
    QComboBox* currency_ = nullptr;
    QRadioButton* titleDefault_ = nullptr;
    QRadioButton* titleChanged_ = nullptr;
    QLabel* titleDefaultText_ = nullptr;
    QLineEdit* titleChangedText_ = nullptr;
    QRadioButton* periodDefault_ = nullptr;
    QRadioButton* periodChanged_ = nullptr;
    QLabel* periodDefaultText_ = nullptr;
    ui::KELDORSLE* from_ = nullptr;
    ui::KELDORSLE* to_ = nullptr;
    ui::JLISTVIEW* companies_ = nullptr;
};

}  // namespace vyr::reports
