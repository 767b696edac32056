#pragma once

#include <functional>
#include <string_view>

#include "platform/windows/dialog_template.h"
#include "runtime/date.h"

class QLabel;
class QTreeWidget;

namespace vyr::accounting {
class CLVTOS;
}
namespace vyr::ui {
class JLISTVIEW;
}

namespace vyr::treasury {

// What a document editor lends its "Vencimientos" page: its due-date set,
// whether the due dates add up to what they must cover, that amount (signed
// like the due dates: positive to collect, negative to pay) and the date its
// payment terms count from.
struct DueDateHost {
    std::function<accounting::CLVTOS&()> dueDates;
    std::function<bool()> MIRAVENCIMIENTOS;
    std::function<double()> target;
    std::function<runtime::Date()> documentDate;
};

// VERVTOS: the "Vencimientos" tab page of the invoice editors. It owns no
// data: it draws the host's due-date set in a large list and sends its five
// buttons to the set, which is saved with the document. A warning shows
// while the due dates do not add up to what the host asks of them.
class VERVTOS : public platform::TemplateDialog {
public:
    VERVTOS(QWidget* owner, DueDateHost host);
    ~VERVTOS() override;

    static platform::DialogTemplate layout();

    // Draws the host's due dates again with row 1 selected; the page is set
    // up each time it is shown, so it draws what the data page changed.
    void SETUP();

    void VTOMAS();
    void VTOMENOS();
    void VTOMODIFICAR();
    void VTODIVIDIR();
    // Brings the due dates to the host's amount, the same the warning
    // checks, so that the button clears it.
    void VTOPONSEGUNTOTAL();
    void MIRAVENCIMIENTOS();
    // Adds to the host's set a due date paid at once on saving, on accrual
    // account `account` (empty: the document's), with no payment entity and
    // no payment type (CLVTOS::EDICIONAGREGAR), then draws the list again
    // with row 1 selected and checks the sums.
    void EDICIONAGREGAR(double amount, runtime::Date date, std::string_view account);

    ui::JLISTVIEW& list() { return *ODCLVVTOS; }

private:
    // Runs one button's work with the page disabled, then redraws with row
    // `select` (when it changed the set) and checks the sums.
    void button(const std::function<bool(int selected)>& work,
                const std::function<int(int selected)>& select);
    void draw(int selected);

    DueDateHost host_;
    QTreeWidget* dues_ = nullptr;
    ui::JLISTVIEW* ODCLVVTOS = nullptr;
    QLabel* ODCNOCOINCIDENVTOS = nullptr;
};

// EDICIONLV: fills `list` with the live due dates of `set` in the columns
// of a document's due-date list, row `selected` (from 1) selected; the
// columns are built the first time, later calls only empty the rows.
void drawDueDateList(ui::JLISTVIEW& list, const accounting::CLVTOS& set, int selected);

}  // namespace vyr::treasury
