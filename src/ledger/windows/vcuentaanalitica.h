#pragma once

#include <string>

#include "ui/list_source.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::ui {
class JTABLA;
}

namespace vyr::ledger {

// VCUENTAANALITICA: the small list in which one account of a document is
// distributed over the activities. It edits the amounts of an in-memory
// table {ACTIVIDAD C 30, IMPORTE N 14.2} (one row per activity, amounts
// without sign) and tells in its caption what is still unallocated.
class VCUENTAANALITICA : public ui::ListWindowCore {
public:
    VCUENTAANALITICA(ui::ListSource& source, ui::JTABLA& amounts);

    // The account (the caption) and the absolute value of its amount; the
    // list was set up as a dialog with accept and cancel (SETUPALT) and its
    // toolbar built.
    void SETUP2(const std::string& account, double total);
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    // The caption from the amounts typed.
    void SINREPARTIR();

private:
    ui::JTABLA& amounts_;
    std::string account_;
    double total_ = 0;
};

// Shows the dialog over `amounts` modally; true when the user accepted (the
// amounts are then in the table).
bool REPARTECUENTADIALOGO(QWidget* owner, ui::JTABLA& amounts, const std::string& account,
                          double total);

}  // namespace vyr::ledger
