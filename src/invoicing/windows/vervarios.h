#pragma once

#include <string_view>
#include <vector>

#include "invoicing/automatic_adjustments.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QComboBox;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::invoicing {

// VERVARIOS: the automatic adjustment lines of a new invoice offered for
// editing (NOEDITAR "N"), one row each: concept, amount ("IMPORTE<n>"),
// due date ("VTO<n>"), side ("DH<n>"), account ("CUENTA<n>"), counterpart
// ("CONTRA<n>"), entry change ("CAMBIOAS<n>") and the VAT and declaration
// flags ("IVA<n>", "DECLTERC<n>"), rows from 1; "BUSCACUENTA<n>" picks the
// row's account from the chart. It opens on the first amount. Accepting
// writes the rows back into the lines.
class VERVARIOS : public ui::JDDWSINRED {
public:
    VERVARIOS(QWidget* owner, std::string_view kind, std::vector<AutomaticLine>& lines);
    ~VERVARIOS() override;

    std::vector<ui::KELDORSLE*> amounts;
    std::vector<ui::KELDORSLE*> dueDates;
    std::vector<QComboBox*> sides;
    std::vector<ui::KELDORSLE*> accounts;
    std::vector<QComboBox*> counterparts;
    std::vector<QComboBox*> changes;
    std::vector<QCheckBox*> insideVat;
    std::vector<QCheckBox*> declared;

    // The accounts chooser from the account of row `row` (from 0); the
    // chosen account goes into the row.
    void BUSCACUENTA(std::size_t row);

protected:
    void LAPRIMERAVEZ() override;
    bool GRABADATOS_() override;

private:
    std::vector<AutomaticLine>& lines_;
    std::vector<std::size_t> shown_;  // the lines the rows edit
};

// Installs VERVARIOS as the automatic-lines grid of new invoices.
void installAutomaticLinesGrid();

}  // namespace vyr::invoicing
