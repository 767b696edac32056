/*
 * Gives a grid column a line editor with a length limit, and lets a dialog end an open edit from
 * code. Both ways of ending an edit run through the delegate's commitData and closeEditor signals;
 * the hint sent with the second decides whether the current cell moves down.
 */
#include "ui/windows/cell_editing.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace vyr::ui {

namespace {

class TextColumnDelegate : public QStyledItemDelegate {
public:
    TextColumnDelegate(int length, QObject* parent)
        : QStyledItemDelegate(parent), length_(length) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(length_);
        return edit;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // Trimming happens here, on the way into the model, so blanks typed at the ends still
        // count towards the length limit.
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            model->setData(index, edit->text().trimmed(), Qt::EditRole);
    }

private:
    int length_;
};

}  // namespace

void endCellEdit(QAbstractItemView* view) {
    QWidget* editor = view->indexWidget(view->currentIndex());
    if (!editor) return;
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->currentIndex());
    // The commit must come before the close, which discards the editor and its text. Closing
    // without a hint leaves the current cell where it is.
    Q_EMIT delegate->commitData(editor);
    Q_EMIT delegate->closeEditor(editor);
}

void setUpTextColumn(QTableWidget* grid, int column, int length) {
    // The grid is the delegate's parent and deletes it; setting a column delegate does not pass
    // ownership.
    auto* delegate = new TextColumnDelegate(length, grid);
    grid->setItemDelegateForColumn(column, delegate);
    // Enter submits the edit; the focus leaving it or Tab do not move down.
    QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, grid,
                     [grid](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                         // Tab closes the editor with a different hint and is left to the view.
                         if (hint != QAbstractItemDelegate::SubmitModelCache) return;
                         const int row = grid->currentRow();
                         if (row >= 0 && row + 1 < grid->rowCount())
                             grid->setCurrentCell(row + 1, grid->currentColumn());
                     });
}

}  // namespace vyr::ui
