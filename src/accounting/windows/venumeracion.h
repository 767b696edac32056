#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "accounting/numbering.h"
#include "runtime/date.h"
#include "ui/windows/jddw.h"

class QComboBox;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::accounting {

// VENUMERACION: the number dialog of a document (dialog 156, help
// "NumeracionEdita", caption "Modificación del número"): the series (combo
// box 101, the kind's series and "Edición libre"), the number (100, eight
// digits) and the result (102: the number text, or the free text of series
// "9", typed). Choosing another series proposes its next number at once
// through the numbering object; the toolbar's command opens the kind's
// series list. Accepting leaves {series, number, text} in choice(); the
// dialog writes nothing.
class VENUMERACION : public ui::JDDW {
public:
    explicit VENUMERACION(QWidget* owner);

    void SETUP2(int table, CLNUMERACION& numbering, runtime::Date date, runtime::Date registered);
    // Fills the combo box and selects `series` (the first item when it is
    // not one of them).
    void RELLENAPLANTILLA(const std::string& series);
    // Shows the result for the series and number on screen.
    void PONRESULTADO();
    // A series chosen in the combo box.
    void LISTBOXSELECT();

    const std::optional<NumberChoice>& choice() const { return choice_; }
    ui::KELDORSLE* number() const { return number_; }
    ui::KELDORSLE* result() const { return result_; }
    QComboBox* series() const { return series_; }

protected:
    void TOOLS(int command) override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    std::string selectedSeries() const;
    double typedNumber() const;

    ui::KELDORSLE* number_ = nullptr;
    ui::KELDORSLE* result_ = nullptr;
    QComboBox* series_ = nullptr;
    int NTABLA = 0;
    CLNUMERACION* ONUMERACION = nullptr;
    runtime::Date UFECHA;
    runtime::Date UFECHAREGISTRO;
    std::string CSERIE;
    std::optional<NumberChoice> choice_;
};

// The number dialog run for a numbering object's BOTON: the toolbar button
// "Plantillas" added, shown modally. A series chosen in it has already given
// the numbering object its next number, which stays when the dialog is then
// cancelled.
std::optional<NumberChoice> runNumberDialog(QWidget* owner, int table, CLNUMERACION& numbering,
                                            runtime::Date date, runtime::Date registered);

}  // namespace vyr::accounting
