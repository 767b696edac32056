#pragma once

#include <optional>
#include <string>

#include "accounting/extra_lines.h"
#include "accounting/windows/slecuenta.h"
#include "runtime/date.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QLabel;
class QTreeWidget;

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::accounting {

// VEXAPUNTES: the dialog of one line of an extra movement: account (with
// its title and the chart chooser), text, amount with the "Haber" box, and
// the line's due dates with buttons to add, change and remove them and a
// warning while they do not add up to the line. It edits a copy of the
// line's due dates and writes no table, so it takes no company write lock.
//
// Calling order: create it over the opener, set its caption, ENBLANCO_ with
// the extra's balance (a new line) or ARRAY2VARIABLES_ with the line,
// SETUP(118, nullopt, nullopt, "ExtrasEditaApuntes"), SHOW; result() then
// holds the accepted line, nothing when the user cancelled. Controls carry
// their names as object names ("CUENTA", "AYUDA", "IMPORTE", "HABER", "LV",
// "TEXTOCUENTA", "NOCOINCIDENVTOS", "VTOMAS", "VTOCAMBIAR", "VTOMENOS",
// "BUSCARCUENTA").
class VEXAPUNTES : public ui::JDDWSINRED, public AccountFieldOwner {
public:
    explicit VEXAPUNTES(QWidget* owner);
    ~VEXAPUNTES() override;

    // A new line proposing the amount that balances an extra of balance
    // `saldo` (debit minus credit).
    void ENBLANCO_(double saldo);
    // The line to change.
    void ARRAY2VARIABLES_(const LineaExtra& line);

    void VTOMAS();
    void VTOCAMBIAR();
    void VTOMENOS();
    void BUSCARCUENTA();
    void BUSCARCUENTABASE();
    // Shows or hides the warning that the due dates do not add up.
    void MIRAVENCIMIENTOS();
    void CUENTACAMBIADA(const std::string& field, const std::string& text) override;

    // The extra's date, which the payment terms of the line's due dates
    // count from (empty: none yet).
    void setDocumentDate(runtime::Date date) { documentDate_ = date; }

    // The line accepted; nothing before an accept or after a cancel.
    const std::optional<LineaExtra>& result() const { return result_; }
    const CLVTOS& dueDates() const { return dueDates_; }

    SLECUENTA* ODCCUENTA = nullptr;
    ui::KELDORSLE* ODCAYUDA = nullptr;
    ui::KELDORSLE* ODCIMPORTE = nullptr;
    QCheckBox* ODCHABER = nullptr;
    QLabel* ODCTEXTOCUENTA = nullptr;
    QLabel* ODCNOCOINCIDEN = nullptr;
    ui::JLISTVIEW* ODCLV = nullptr;

protected:
    void POSTINIT() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double amount() const;
    // Fills the due-date list, selecting row `select`.
    void EDICIONLV(int select);

    QTreeWidget* list_ = nullptr;
    CLVTOS dueDates_{"X", 0};
    LineaExtra kept_;
    std::optional<LineaExtra> result_;
    runtime::Date documentDate_;
};

}  // namespace vyr::accounting
