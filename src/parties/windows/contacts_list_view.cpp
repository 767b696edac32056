/*
 * Connects a contacts editor to its Qt widgets: it fills the list view from plain text rows and
 * passes menu and dialog requests on with the owner window as parent. Each call to show() supplies
 * the whole content again, and the selection is read back from the list view itself rather than
 * stored here.
 */
#include "parties/windows/contacts_list_view.h"

#include <QFontMetrics>
#include <QTreeWidget>

#include "common/windows/lanzamenu.h"
#include "parties/windows/vcontactos.h"
#include "ui/windows/jlistview.h"

namespace vyr::parties {

ContactsListView::ContactsListView(QWidget* owner, QTreeWidget* control)
    : owner_(owner), list_(new ui::JLISTVIEW(control)) {}

void ContactsListView::show(const std::vector<Column>& columns,
                            const std::vector<std::vector<std::string>>& rows, int selected) {
    // The font is measured on every call. With an average of 7 pixels, a column 20 characters wide
    // gets 140.
    const int charWidth = QFontMetrics(list_->control()->font()).averageCharWidth();
    std::vector<ui::ListViewHeader> headers;
    for (const Column& column : columns)
        headers.emplace_back(column.caption, column.width * charWidth, column.alignment);
    // Headers are built once; later calls only empty the rows.
    list_->CABECERAS(headers);
    for (const std::vector<std::string>& row : rows) {
        runtime::Array values;
        for (const std::string& text : row) values.emplace_back(text);
        list_->NUEVOREGISTRO(values);
    }
    // Selecting comes last because the index refers to the rows just added.
    list_->SELECCIONA(selected);
}

int ContactsListView::selectedRow() const { return list_->UNSELECCIONADO(); }

std::optional<int> ContactsListView::popupMenu(const std::vector<std::string>& items,
                                               int firstCommand) {
    runtime::Array menu;
    for (const std::string& item : items) menu.emplace_back(item);
    const int chosen = common::LANZAMENU(owner_, menu, firstCommand);
    // Zero is read as no choice, so firstCommand has to be positive for the first item to be told
    // apart from a dismissed menu.
    if (chosen == 0) return std::nullopt;
    return chosen;
}

std::optional<AdjustmentLine> ContactsListView::editAdjustmentLine(std::string_view partyKind,
                                                                   const AdjustmentLine& line) {
    // The namespace qualifier is needed: the bare name would find this two-argument member and
    // hide the free function.
    return parties::editAdjustmentLine(owner_, partyKind, line);
}

}  // namespace vyr::parties
