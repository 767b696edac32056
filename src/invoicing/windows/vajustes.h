#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounting/entry_writer.h"
#include "accounting/windows/slecuenta.h"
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
class VAPUNTESER : public ui::JDDWSINRED, public accounting::AccountFieldOwner {
public:
    VAPUNTESER(QWidget* owner, const APUNTESER& lines, const AdjustmentLine& line, bool entryLimit);
    ~VAPUNTESER() override;

    const std::optional<AdjustmentLine>& result() const { return result_; }
    // The debit (false) or credit (true) side pressed; a minus typed in the
    // amount is taken out.
    void PULSADO(bool credit);
    // The accounts list from the typed prefix; a chosen account moves on to
    // the amount.
    void BUSCARCUENTA();
    // The title of a whole account code; anything else empties it and sends
    // the user back to the account.
    void PONCUENTA();
    void CUENTACAMBIADA(const std::string& field, const std::string& text) override;

    accounting::SLECUENTA* ODCCUENTA = nullptr;
    ui::KELDORSLE* ODCIMPORTE = nullptr;
    QRadioButton* ODCDEBE = nullptr;
    QRadioButton* ODCHABER = nullptr;
    QComboBox* ODCCONTRAPARTIDA = nullptr;
    QCheckBox* ODCCAMBIOASIENTO = nullptr;
    QCheckBox* ODCIVA = nullptr;
    QCheckBox* ODCDECLTERCEROS = nullptr;

protected:
    // The amount is where typing starts, its text selected.
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    AdjustmentLine current() const;

    std::string kindString_;
    QLabel* title_ = nullptr;
    std::optional<AdjustmentLine> result_;
};

// What the adjustments page asks of its invoice editor: the invoice's
// adjustment lines, what to do after every edit, the rows of each of the
// invoice's entries (the main one first) and the ledger of an account
// with the invoice's unsaved lines of entry `entry`.
struct AdjustmentsOwner {
    std::function<APUNTESER&()> lines;
    std::function<void()> changed;
    std::function<std::vector<std::vector<accounting::EntryLine>>()> entries;
    std::function<void(const std::string& account, int entry)> ledger;
};

// "Ajustes", the adjustments page of the invoice editors: the list of the
// invoice's adjustment lines ("LV") with the buttons "MAS", "MENOS" and
// "CAMBIAR", the chart-plan help ("PGC") and ledger ("MUESTRAMAYOR") of
// the selected line's account, and the balance of every account over all
// the invoice's entries ("LVSALDOS").
class VAJUSTES : public platform::TemplateDialog {
public:
    VAJUSTES(QWidget* editor, AdjustmentsOwner owner);
    ~VAJUSTES() override;

    void MAS();
    void MENOS();
    void CAMBIAR();
    // Redraws the list and the balances, selecting list row `row` (from 1;
    // past the last, the last one; 0 none). Callers pass a line's index.
    void ESCRIBELV(int row = 1);
    void ACTUALIZARSALDOS();
    // Act on the selected line's own row; nothing on a separator row.
    void PGC();
    void MUESTRAMAYOR();

    ui::JLISTVIEW* ODCLV = nullptr;
    ui::JLISTVIEW* ODCLVSALDOS = nullptr;

private:
    bool edit(int line);
    // The line under the selected row, 0 for none or a separator row.
    int selectedLine() const;

    AdjustmentsOwner owner_;
    QTreeWidget* list_ = nullptr;
};

}  // namespace vyr::invoicing
