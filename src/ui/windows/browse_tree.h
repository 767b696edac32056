#pragma once

#include <QTableView>
#include <QTreeWidget>
#include <functional>
#include <string>

namespace vyr::ui {

// Tree items carry a name (NAMESYM) in the role below; the tree helpers
// find items by it.
inline constexpr int kItemNameRole = Qt::UserRole + 1;

void setItemName(QTreeWidgetItem* item, const std::string& name);
std::string itemName(const QTreeWidgetItem* item);
// The number in an item's name after its first character (leading digits;
// 0 without any): "F123" -> 123.
long NUMERO(const std::string& name);
// The first item of the tree with that name, or nullptr.
QTreeWidgetItem* findItem(QTreeWidget& tree, const std::string& name);
// The first child of the item of that name; nullptr when it has none or
// there is no such item.
QTreeWidgetItem* GETCHILDITEM(QTreeWidget& tree, const std::string& name);
// True when a proper ancestor of the item (parent, grandparent, ...) bears
// the name; false for a missing item. The item itself is not compared.
bool ISCHILDOF(const QTreeWidgetItem* item, const std::string& ancestor);

// A browse table (the library's data browser): widths of its columns, in
// pixels or in characters of its font, and its row and header heights.
int ANCHURA(const QTableView& browser, bool pixels = true);
int ALTURAFILA(const QTableView& browser);
int ALTURATITULO(const QTableView& browser);

// A browse table whose right button, after the table's own handling (the
// selection moves), calls the owner's BOTONDERECHO.
class BD_DATABROWSER : public QTableView {
public:
    explicit BD_DATABROWSER(QWidget* parent, std::function<void()> botonDerecho);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    std::function<void()> botonDerecho_;
};

}  // namespace vyr::ui
