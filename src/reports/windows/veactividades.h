#pragma once

#include <string>
#include <vector>

#include "ledger/clanalitica.h"
#include "platform/windows/dialog_template.h"

class QCheckBox;

namespace vyr::ui {
class JLISTVIEW;
}

namespace vyr::reports {

// VEACTIVIDADES: the page "Actividades" of the column editor and of the
// report run: the company's activities (table 45, numbers 1 to 99 with a
// name) each with a check box, and the box "No considerar actividades",
// which unticks and disables the list. It turns an activities text (the
// chosen numbers joined by ":", empty when activities are not considered)
// into ticks and back. Its controls are "LV" and "INCLUIRTODAS".
class VEACTIVIDADES : public platform::TemplateDialog {
public:
    explicit VEACTIVIDADES(QWidget* parent);
    ~VEACTIVIDADES() override;

    // Fills the page from table 45 and ticks the activities of `text`; the
    // box is ticked (and the list disabled) for an empty text or when no
    // activity is listed.
    void PONACTIVIDADES(const std::string& text);
    // The ticked activities' numbers in list order joined by ":"; empty
    // while the box is ticked or nothing is ticked.
    std::string DAMEACTIVIDADES() const;
    // Every row unticked (1) or ticked (2).
    void MARCAR(int state);
    void TODAS() { MARCAR(2); }
    void NINGUNA() { MARCAR(1); }
    // The box was clicked: ticked unticks every row and disables the list,
    // unticked enables it.
    void BUTTONCLICK();
    void POSTINIT();

    ui::JLISTVIEW& list() const { return *list_; }
    QCheckBox* all() const { return all_; }
    // The activities listed, in list order.
    const std::vector<ledger::Activity>& activities() const { return activities_; }

private:
    ui::JLISTVIEW* list_ = nullptr;
    QCheckBox* all_ = nullptr;
    std::vector<ledger::Activity> activities_;
};

}  // namespace vyr::reports
