#pragma once

#include <optional>
#include <string>
#include <vector>

#include "parties/contactos.h"

class QTreeWidget;
class QWidget;

namespace vyr::ui {
class JLISTVIEW;
}

namespace vyr::parties {

// The window side of a party editor's contacts list: the lines shown in the
// editor's list view (a report-style JLISTVIEW attached to `control`, which
// owns it), the kinds offered as a pop-up menu at the pointer over `owner`,
// adjustment lines edited in their dialog over `owner`.
// Column widths given in characters are laid out with the control's average
// character width.
class ContactsListView : public ContactsList, public ContactsOwner {
public:
    ContactsListView(QWidget* owner, QTreeWidget* control);

    void show(const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& rows,
              int selected) override;
    int selectedRow() const override;
    std::optional<int> popupMenu(const std::vector<std::string>& items, int firstCommand) override;
    // The adjustment-line dialog (VCONTACTOS) over the owner.
    std::optional<AdjustmentLine> editAdjustmentLine(std::string_view partyKind,
                                                     const AdjustmentLine& line) override;

    ui::JLISTVIEW& listView() { return *list_; }

private:
    QWidget* owner_;
    ui::JLISTVIEW* list_;
};

}  // namespace vyr::parties
