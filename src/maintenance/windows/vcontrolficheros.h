#pragma once

#include <optional>
#include <string>

#include "maintenance/data_checker.h"
#include "ui/windows/jddw.h"

class QCheckBox;

namespace vyr::maintenance {

// VCONTROLFICHEROS: the choice of the checks of a manual run, ticked from
// the stored default (the repairs always start unticked). "Guardar como
// control por defecto" stores the boxes as the default without the repairs;
// accepting (under the company write lock, as every record-edit dialog)
// leaves the selection in SELECCION.
class VCONTROLFICHEROS : public ui::JDDW {
public:
    explicit VCONTROLFICHEROS(QWidget* owner);

    void POSTINIT() override;
    // Ticks (or clears) the fifteen tables to check; the options and the
    // repairs stay as they are.
    void MARCAR(bool on = true);
    void DESMARCAR() { MARCAR(false); }
    void GUARDAR();
    // "S" for a ticked box, "N" otherwise.
    static std::string GUARDARC(const QCheckBox* box);

    // The boxes read in selection order.
    CheckSelection selection() const;
    // What the accept left: nothing when the dialog was cancelled.
    const std::optional<CheckSelection>& SELECCION() const { return SELECCION_; }

protected:
    bool GRABADATOS_() override;

private:
    QCheckBox* box(CheckSwitch position) const;

    std::optional<CheckSelection> SELECCION_;
};

// The user's choice of checks over `owner`; nothing when cancelled.
std::optional<CheckSelection> chooseChecks(QWidget* owner);

// One run of the checker over the period: the checks given, or those the
// user chooses when none are. Answer 0 cancelled or refused, 1 nothing
// found, 2 findings in `file`.
struct DataCheckRun {
    int answer = 0;
    std::string file;
};
DataCheckRun runDataCheck(platform::WindowHandle owner,
                          const std::optional<CheckSelection>& selection, runtime::Date from = {},
                          runtime::Date to = {});

// The optional data check of the VAT summary, over its period.
void installVatSummaryCheck();

}  // namespace vyr::maintenance
