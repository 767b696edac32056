#pragma once

#include <vector>

#include "accounting/accounting_periods.h"
#include "ledger/ledger_print_job.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QComboBox;
class QTabWidget;

namespace vyr::accounting {
class VCUENTASFILTRO;
}

namespace vyr::ledger {

class VIMPRIMIRDMDATOS;

// VIMPRIMIRMAYOR: the dialog "Impresión del Mayor" in which a general-ledger
// print is set up: the period page ("Parámetros"), the account filter page
// ("Cuentas"), the previous-balance list and the print options, and the
// "&Formatos" menu through which the ledger prints with a sheet format. It
// prints nothing: accepting (or a format's print entry) leaves the choice in
// the result array as LedgerPrintChoice's ten elements.
class VIMPRIMIRMAYOR : public ui::JDDW {
public:
    explicit VIMPRIMIRMAYOR(QWidget* owner);

    // Prepares one print for `job`: every kind box ticked, the periods and
    // the latest one on the period page, the previous-balance list on its
    // first item, the "&Formatos" button, and the job's formats opening
    // their menus over this dialog. Call after SETUP.
    void SETUP2(IMPRIMIRMAYOR& job, std::vector<accounting::PeriodoContable> periods);
    // The journal filter of the period page's boxes.
    std::string DETFILTRO() const;
    // Leaves the result array with the format number and closes at once.
    void IMPRESIONCONTINUA(int format);
    // The dialog's choice as it stands, with `format` as the sheet format.
    LedgerPrintChoice choice(int format = 0) const;

    // The period-menu command of its first item: item n is command 1499 + n.
    static constexpr int kFirstPeriodCommand = 1500;
    static constexpr int kFormatsCommand = 201;

    QTabWidget* ODCTC = nullptr;
    QCheckBox* ODCNOSALDO0 = nullptr;
    QCheckBox* ODCHOJASSUELTAS = nullptr;
    QCheckBox* ODCRENUMERAR = nullptr;
    QComboBox* ODCSALDOANTERIOR = nullptr;
    QCheckBox* ODCACUMULAR = nullptr;
    VIMPRIMIRDMDATOS* ODMDATOS = nullptr;
    accounting::VCUENTASFILTRO* OCUENTASFILTRO = nullptr;

    // TOOLS, reachable for the program's own callers: 201 the formats menu,
    // its entries (202 to 1200), 100 the period menu and its entries (from
    // 1500).
    void TOOLS(int command) override;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    printing::DocumentFormats* formats_ = nullptr;
};

// The main window's ledger print: reads the accounting periods ("No hay
// datos en contabilidad" without any), runs the dialog and prints what it
// chose through the report window or the chosen sheet format.
void IMPRIMIRMAYORDIALOGO(QWidget* owner);

}  // namespace vyr::ledger
