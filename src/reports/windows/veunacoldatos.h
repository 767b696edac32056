#pragma once

#include <array>

#include "platform/windows/dialog_template.h"
#include "reports/report_column_form.h"

class QCheckBox;
class QComboBox;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::reports {

class VEUNACOLUMNA;

// VEUNACOLDATOS: the page "Datos" of the column editor: heading, width,
// decimals, alignment, the four entry kinds, the default amount kind, the
// content kind with its formula or its period, and the sign change. It only
// holds its controls; the column editor fills and reads them (show, form).
// Choosing a content kind has the editor switch the content fields
// (PONCONTENIDO) and puts the focus on the formula or on the from-day.
class VEUNACOLDATOS : public platform::TemplateDialog {
public:
    explicit VEUNACOLDATOS(VEUNACOLUMNA& owner);

    // Fills the lists: decimals (automatic with the company's decimals, then
    // 0 to 4), alignments, the owner's amount kinds and the content kinds.
    void fillLists(const std::array<std::string, 5>& amountKinds);
    // showForm: the controls from a form; form: the form the controls hold (filter and
    // activities are the other pages').
    void showForm(const ColumnForm& form);
    ColumnForm form() const;
    // A content kind chosen by the user.
    void LISTBOXSELECT();
    void POSTINIT();

    ui::KELDORSLE* ODCCABECERA = nullptr;
    ui::KELDORSLE* ODCANCHO = nullptr;
    QComboBox* ODCLISTACUENTAS = nullptr;
    QComboBox* ODCALINEACION = nullptr;
    QComboBox* ODCDECIMALES = nullptr;
    QCheckBox* ODCAPERTURA = nullptr;
    QCheckBox* ODCREGULARIZACION = nullptr;
    QCheckBox* ODCCIERRE = nullptr;
    QCheckBox* ODCRESTO = nullptr;
    QComboBox* ODCCONTENIDO = nullptr;
    ui::KELDORSLE* ODCOPERACION = nullptr;
    // DESDEDIA, DESDEMES, DESDEMAS, HASTADIA, HASTAMES, HASTAMAS.
    std::array<ui::KELDORSLE*, 6> period{};
    QCheckBox* ODCSIGNO = nullptr;

private:
    VEUNACOLUMNA& owner_;
};

}  // namespace vyr::reports
