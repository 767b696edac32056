#pragma once

#include <vector>

#include "accounting/accounting_periods.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::ledger {

class VIMPRIMIRDMDATOS;

// VIMPRIMIRDIARIO: the dialog "Impresión del Diario" in which the journal
// print is chosen: the period page (its date range, entry kinds and
// document kinds) over the top of the dialog, the classic layout, the
// balance check, renumbering, the page-break rule and the summary journal
// with its type, account level and same-line option. Accepting checks the
// choices and leaves them in the result array as JournalPrintOptions'
// eleven elements; nothing is kept between prints.
class VIMPRIMIRDIARIO : public ui::JDDW {
public:
    explicit VIMPRIMIRDIARIO(QWidget* owner);

    // Prepares one print. With `byPeriod` (the journal has no filter) the
    // page gets the periods, all its boxes ticked and the latest period;
    // otherwise the page is hidden and the options move up into its place,
    // the dialog losing its height. "Formato clásico" and "Control de
    // descuadre" start ticked.
    void SETUP2(std::vector<accounting::PeriodoContable> periods, bool byPeriod);
    // Shows or hides the summary options after "Diario Resumen" and refills
    // "Saltar hoja :" ("Cada bloque" chosen with the summary, "No saltar"
    // without).
    void DIARIORESUMEN();
    // "Editar grupos": the editor of the company's account groups (offering
    // the chart models' groups when there are none).
    void DRROTULOSNIVEL();

    VIMPRIMIRDMDATOS* OPAGINA = nullptr;
    QCheckBox* ODCSINCABECERAS = nullptr;
    QComboBox* ODCSALTARHOJA = nullptr;
    QCheckBox* ODCSICONTROL = nullptr;
    QCheckBox* ODCDIARIORESUMEN = nullptr;
    QCheckBox* ODCRENUMERAR = nullptr;
    QComboBox* ODCDRTIPO = nullptr;
    QLabel* ODCDRNIVELTXT = nullptr;
    ui::KELDORSLE* ODCDRNIVEL = nullptr;
    QPushButton* ODCDRROTULOSNIVEL = nullptr;
    QCheckBox* ODCDRMISMALINEA = nullptr;

protected:
    // The period button's menu, and the period a menu command names.
    void TOOLS(int command) override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    int nivel() const;

    bool byPeriod_ = true;
};

}  // namespace vyr::ledger
