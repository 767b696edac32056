#pragma once

#include <vector>

#include "accounting/accounting_periods.h"
#include "ledger/journal_kind_filter.h"
#include "platform/windows/dialog_template.h"
#include "runtime/date.h"

class QCheckBox;
class QGroupBox;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::ledger {

// VIMPRIMIRDMDATOS: the page on which a journal or ledger print chooses its
// part of the journal: the date range ("Desde :", "Hasta :"), the entry
// kinds and the kinds of document whose postings count. It is a child of its
// owner dialog, over one of the owner's controls or as a tab page, and holds
// no rule beyond writing a period's dates: the owner reads its controls,
// checks them and builds the filter (KINDS, journalKindFilter).
class VIMPRIMIRDMDATOS : public platform::TemplateDialog {
public:
    // `placement`: the id of the owner's control the page covers (the owner
    // a TemplateDialog), or 0 for a tab page that the owner places itself.
    explicit VIMPRIMIRDMDATOS(QWidget* owner, int placement = 0);

    // The owner's periods, in order (LEEPERIODOSCONTABLES_TODOS).
    std::vector<accounting::PeriodoContable> APERIODOS;

    // Writes the range of period-menu item `n` into the two date fields:
    // 1 to the number of periods that period, higher numbers the quarters
    // of the period menu; a number above 1004 is first reduced by 1004. A
    // number that names no item writes nothing.
    void PERIODO(int n);
    // Ticks all eight kind boxes.
    void checkAll();
    // The dates the fields name (the empty date for a text that names none).
    runtime::Date DESDE() const;
    runtime::Date HASTA() const;
    // The ticked boxes.
    JournalKinds KINDS() const;

    ui::KELDORSLE* ODCDESDE = nullptr;
    ui::KELDORSLE* ODCHASTA = nullptr;
    QCheckBox* ODCAPERTURA = nullptr;
    QCheckBox* ODCREGULARIZACION = nullptr;
    QCheckBox* ODCCIERRE = nullptr;
    QCheckBox* ODCRESTO = nullptr;
    QCheckBox* ODCEMITIDAS = nullptr;
    QCheckBox* ODCRECIBIDAS = nullptr;
    QCheckBox* ODCMOVBANCOS = nullptr;
    QCheckBox* ODCEXTRAS = nullptr;
    QGroupBox* ODCGROUPBOX1 = nullptr;
    QGroupBox* ODCGROUPBOX3 = nullptr;
    QGroupBox* ODCGROUPBOX2 = nullptr;
};

}  // namespace vyr::ledger
