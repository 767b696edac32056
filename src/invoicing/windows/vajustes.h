#pragma once

#include <optional>
#include <string>

#include "invoicing/adjustment_lines.h"
#include "platform/windows/dialog_template.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTreeWidget;

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::invoicing {

class APUNTESER;

// VAPUNTESER, the dialog of one adjustment line: account ("CUENTA", with its
// title), amount ("IMPORTE", always positive) on the debit ("DEBE") or
// credit ("HABER") side, counterpart ("CONTRAPARTIDA"), whether it opens an
// entry of its own ("CAMBIOASIENTO", disabled at the entry limit), is
// inside the VAT base ("IVA") and declared ("DECLTERCEROS").
class VAPUNTESER : public ui::JDDWSINRED {
public:
    VAPUNTESER(QWidget* owner, const APUNTESER& lines, const AdjustmentLine& line, bool entryLimit);
    ~VAPUNTESER() override;

    const std::optional<AdjustmentLine>& result() const { return result_; }

    ui::KELDORSLE* ODCCUENTA = nullptr;
    ui::KELDORSLE* ODCIMPORTE = nullptr;
    QRadioButton* ODCDEBE = nullptr;
    QRadioButton* ODCHABER = nullptr;
    QComboBox* ODCCONTRAPARTIDA = nullptr;
    QCheckBox* ODCCAMBIOASIENTO = nullptr;
    QCheckBox* ODCIVA = nullptr;
    QCheckBox* ODCDECLTERCEROS = nullptr;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    AdjustmentLine current() const;

    std::string kindString_;
    std::optional<AdjustmentLine> result_;
};

// "Ajustes", the adjustments page of the invoice editors: the list of the
// invoice's adjustment lines ("LV") with the buttons "MAS", "MENOS" and
// "CAMBIAR". `changed` runs after every edit.
class VAJUSTES : public platform::TemplateDialog {
public:
    VAJUSTES(QWidget* editor, std::function<APUNTESER&()> lines, std::function<void()> changed);
    ~VAJUSTES() override;

    void MAS();
    void MENOS();
    void CAMBIAR();
    // Redraws the list, selecting line `line` (from 1).
    void ESCRIBELV(int line = 1);

    ui::JLISTVIEW* ODCLV = nullptr;

private:
    bool edit(int line);

    std::function<APUNTESER&()> lines_;
    std::function<void()> changed_;
    QTreeWidget* list_ = nullptr;
};

}  // namespace vyr::invoicing
