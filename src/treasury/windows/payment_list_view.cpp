/*
 * Sets up the tree widget that shows payment lines and appends rows to it, with one alignment
 * helper serving both header and rows so that they cannot drift apart.
 */
#include "treasury/windows/payment_list_view.h"

#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "platform/system_text.h"

namespace vyr::treasury {

namespace {

void alignLikeTheList(QTreeWidgetItem& item) {
    for (int column : {0, 3}) item.setTextAlignment(column, Qt::AlignCenter);
    for (int column : {1, 2}) item.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

void setUpPaymentList(QTreeWidget& list) {
    QStringList headings;
    for (const std::string& heading : LISTAPAGOS::headings())
        headings << platform::toQString(heading);
    list.setColumnCount(static_cast<int>(headings.size()));
    list.setHeaderLabels(headings);
    list.setRootIsDecorated(false);
    // One width per column, in characters: with an average character of 7 pixels, column 4 gets 25
    // * 7 = 175 pixels. A new column needs a width here and a higher loop limit.
    const int widths[] = {6, 10, 10, 12, 25, 8};
    const int character = list.fontMetrics().averageCharWidth();
    for (int i = 0; i < 6; ++i) list.setColumnWidth(i, widths[i] * character);
    alignLikeTheList(*list.headerItem());
}

void addPaymentRow(QTreeWidget& list, const PaymentLineRow& row) {
    QStringList cells;
    for (const std::string& cell : row) cells << platform::toQString(cell);
    // Building the item with the list as parent appends it and gives the list its ownership, so it
    // is not deleted here.
    alignLikeTheList(*new QTreeWidgetItem(&list, cells));
}

}  // namespace vyr::treasury
