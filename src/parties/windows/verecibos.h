#pragma once

#include "ui/windows/jddw.h"

class QCheckBox;
class QLineEdit;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::parties {

class CLRECIBOS;

// VERECIBOS ("Recibos"): one programmed receipt of a party's schedule: the
// month and year it is generated in (or every one), its amount and concept
// expressions (or the defaults given when generating) and whether it starts
// a receipt of its own. It edits the schedule's list in memory: an accepted
// receipt is written into line n, or appended as a new line for n = 0.
class VERECIBOS : public ui::JDDW {
public:
    explicit VERECIBOS(QWidget* owner);

    // `schedule`: the party's schedule, whose working list ANUEVOS the
    // dialog edits (kept by reference until the dialog ends); `n`: the
    // receipt (1-based), 0 for a new one.
    void SETUP2(CLRECIBOS& schedule, int n);
    // Brings the four fields into line with their "all"/"default" boxes;
    // `clicked` is the box the user just clicked, or null.
    void MIRAMARCADOS(QCheckBox* clicked);

    bool accepted = false;

    ui::KELDORSLE* MESES;
    QCheckBox* TODOSMESES;
    ui::KELDORSLE* EJES;
    QCheckBox* TODOSEJES;
    QLineEdit* IMPORTE;
    QCheckBox* IMPCOMUN;
    QLineEdit* CONCEPTO;
    QCheckBox* CONCOMUN;
    QCheckBox* RECSEPARADO;

protected:
    bool GRABADATOS_() override;

private:
    CLRECIBOS* schedule_ = nullptr;
    int n_ = 0;
};

// The receipt editor over `owner`, as the schedule's EDITA opens it; true
// when accepted.
bool editReceiptLine(QWidget* owner, CLRECIBOS& schedule, int n);

}  // namespace vyr::parties
