/*
 * Finds tree items by a name stored in a data role, apart from the text they show, and measures
 * browse tables. Searches walk the tree afresh on each call and compare names exactly.
 */
#include "ui/windows/browse_tree.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <cstdlib>

#include "platform/system_text.h"

namespace vyr::ui {

void setItemName(QTreeWidgetItem* item, const std::string& name) {
    item->setData(0, kItemNameRole, platform::toQString(name));
}

std::string itemName(const QTreeWidgetItem* item) {
    return item ? platform::fromQString(item->data(0, kItemNameRole).toString()) : std::string();
}

// "F12a" gives 12; "F" alone and "Fx" give 0.
long NUMERO(const std::string& name) {
    return name.size() < 2 ? 0 : std::strtol(name.c_str() + 1, nullptr, 10);
}

QTreeWidgetItem* findItem(QTreeWidget& tree, const std::string& name) {
    // The walk visits a parent before its children, so of two equal names the one higher up in
    // that order wins.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if (itemName(*it) == name) return *it;
    return nullptr;
}

QTreeWidgetItem* GETCHILDITEM(QTreeWidget& tree, const std::string& name) {
    QTreeWidgetItem* item = findItem(tree, name);
    return item && item->childCount() > 0 ? item->child(0) : nullptr;
}

bool ISCHILDOF(const QTreeWidgetItem* item, const std::string& ancestor) {
    if (!item) return false;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        if (itemName(p) == ancestor) return true;
    return false;
}

int ANCHURA(const QTableView& browser, bool pixels) {
    const QHeaderView* header = browser.horizontalHeader();
    // At least 1, because the widths are divided by it.
    const int character = std::max(1, browser.fontMetrics().horizontalAdvance(QLatin1Char('0')));
    int total = 0;
    // Each column is rounded to the nearest character before adding: with 8-pixel characters, 83
    // pixels count as 10 and 85 as 11.
    for (int i = 0; i < header->count(); ++i)
        total +=
            pixels ? header->sectionSize(i) : (header->sectionSize(i) + character / 2) / character;
    return total;
}

int ALTURAFILA(const QTableView& browser) { return browser.verticalHeader()->defaultSectionSize(); }
int ALTURATITULO(const QTableView& browser) { return browser.horizontalHeader()->height(); }

BD_DATABROWSER::BD_DATABROWSER(QWidget* parent, std::function<void()> botonDerecho)
    : QTableView(parent), botonDerecho_(std::move(botonDerecho)) {}

void BD_DATABROWSER::mousePressEvent(QMouseEvent* e) {
    // The base class goes first, so the callback finds the current row already moved.
    QTableView::mousePressEvent(e);
    if (e->button() == Qt::RightButton && botonDerecho_) botonDerecho_();
}

}  // namespace vyr::ui
