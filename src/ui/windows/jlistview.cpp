/*
 * Shows rows of runtime values in a QTreeWidget and reads them back, with rows and columns counted
 * from 1. Each row is held twice, as a tree item with the shown text and in values_ as the array
 * given, so both are added and cleared together and must keep the same order. CABECERAS comes
 * before NUEVOREGISTRO, which takes its cell alignments from the headers. Style changes go through
 * SETEXTENDEDSTYLE into applyStyle, which brings the widget, the delegate and SICASILLAS into line
 * with style_.
 */
#include "ui/windows/jlistview.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

#include "common/number_signs.h"
#include "core/mensaje.h"
#include "core/value_text.h"
#include "platform/system_text.h"

namespace vyr::ui {

using platform::fromQString;
using platform::toQString;

namespace {

Qt::Alignment alignmentOf(int listViewAlignment) {
    switch (listViewAlignment) {
        case 1:
            return Qt::AlignRight | Qt::AlignVCenter;
        case 2:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A list view shows a value's text, numbers with the program's decimal
// sign; nil shows nothing.
QString cellText(const runtime::Value& value) {
    if (value.isNil()) return {};
    if (value.isString()) return toQString(value.asString());
    std::string text = core::valueText(value);
    // Only numbers get the sign swapped: with a decimal comma the number 2.5 shows as "2,5", while
    // the string "2.5" has already been returned unchanged.
    if (value.isNumber()) std::replace(text.begin(), text.end(), '.', common::SEPARADORDECIMAL());
    return toQString(text);
}

}  // namespace

// Draws the grid lines of the grid-line style: a line below and right of
// every cell.
class ListViewGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool lines = false;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell is painted first, so that its background and selection colour don't cover the
        // lines.
        QStyledItemDelegate::paint(painter, option, index);
        if (!lines) return;
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        const QRect r = option.rect;
        // QRect's bottom and right lie inside the rectangle: a cell 20 pixels high starting at y 0
        // gets its line at y 19, within its own area.
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }
};

JLISTVIEW::JLISTVIEW(QTreeWidget* control, std::string caption)
    : QObject(control), control_(control), caption_(std::move(caption)) {
    if (caption_.empty()) caption_ = fromQString(control->objectName());
    control_->setRootIsDecorated(false);
    control_->setItemsExpandable(false);
    control_->setUniformRowHeights(true);
    control_->setHeaderHidden(false);
    control_->header()->setStretchLastSection(false);
    control_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    control_->setColumnCount(0);
    // Must exist before applyStyle runs below, which writes to delegate_->lines.
    delegate_ = new ListViewGridDelegate(control_);
    control_->setItemDelegate(delegate_);
    control_->installEventFilter(this);
    applyStyle();
}

JLISTVIEW::~JLISTVIEW() = default;

// Turns a row counted from 1 into the widget's index from 0, and gives nullptr outside
// 1..rowCount(). Loops bounded by rowCount() can therefore use the result unchecked; other callers
// have to test it.
QTreeWidgetItem* JLISTVIEW::item(int row) const {
    if (row < 1 || row > control_->topLevelItemCount()) return nullptr;
    return control_->topLevelItem(row - 1);
}

int JLISTVIEW::rowCount() const { return control_->topLevelItemCount(); }

JLISTVIEW& JLISTVIEW::CABECERAS(const std::vector<ListViewHeader>& headers) {
    // Once built, the headers argument is ignored: different columns need BORRACABECERAS first.
    // QTreeWidget::clear removes the items but keeps the header.
    if (LYACABECERAS) {
        control_->clear();
        values_.clear();
        return *this;
    }
    LYACABECERAS = true;
    columns_.clear();
    QStringList captions;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        columns_.push_back(
            {position, "C" + std::to_string(position), headers[i].caption, headers[i].width});
        captions << toQString(headers[i].caption);
    }
    control_->setColumnCount(static_cast<int>(headers.size()));
    control_->setHeaderLabels(captions);
    for (std::size_t i = 0; i < headers.size(); ++i) {
        const int column = static_cast<int>(i);
        control_->setColumnWidth(column, headers[i].width);
        if (headers[i].alignment)
            control_->headerItem()->setTextAlignment(column, alignmentOf(*headers[i].alignment));
    }
    // Kept by column index for the rows added later; an empty entry leaves that column's cells at
    // the default alignment.
    headerAlignments_.clear();
    for (const ListViewHeader& h : headers) headerAlignments_.push_back(h.alignment);
    // Only the first build sets these, so a style changed afterwards survives the calls that
    // merely empty the list.
    GRID(true);
    TODALAFILA(true);
    return *this;
}

JLISTVIEW& JLISTVIEW::BORRACABECERAS() {
    control_->clear();
    values_.clear();
    control_->setColumnCount(0);
    columns_.clear();
    headerAlignments_.clear();
    // style_ is left alone, so check boxes that were on stay on for the columns built next.
    LYACABECERAS = false;
    return *this;
}

JLISTVIEW& JLISTVIEW::XMCABECERAS() {
    core::MENSAJE(listViewColumnsText(columns_));
    return *this;
}

JLISTVIEW& JLISTVIEW::NUEVOREGISTRO(const runtime::Array& values, std::optional<bool> selected,
                                    bool marked) {
    auto* row = new QTreeWidgetItem();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int column = static_cast<int>(i);
        row->setText(column, cellText(values[i]));
        // A row may hold more values than there are headers; the extra ones have no alignment to
        // look up.
        if (i < headerAlignments_.size() && headerAlignments_[i])
            row->setTextAlignment(column, alignmentOf(*headerAlignments_[i]));
    }
    values_.push_back(values);
    if (SICASILLAS) {
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, marked ? Qt::Checked : Qt::Unchecked);
    }
    control_->addTopLevelItem(row);
    // Selection belongs to the widget, so the item has to be in the tree before it can be
    // selected.
    if (selected) row->setSelected(*selected);
    return *this;
}

JLISTVIEW& JLISTVIEW::SELECCIONA(int row) {
    // Whole rows that fit in the viewport: 200 pixels with rows of 20 give 10. Without a usable
    // row height it counts as 1, which also avoids dividing by zero.
    const int perPage = [this] {
        const int height = control_->sizeHintForRow(0);
        return height > 0 ? control_->viewport()->height() / height : 1;
    }();
    const ListViewScroll target = listViewScroll(row, rowCount(), perPage);
    if (target.row == 0) return *this;
    control_->scrollToItem(item(target.row));
    // When pageEnd lies below the view, this scrolls down just far enough to show it, which
    // carries target.row upwards. In the opposite order target.row could stop at the bottom edge.
    control_->scrollToItem(item(target.pageEnd));
    const QModelIndex index = control_->indexFromItem(item(target.row));
    // The selection model adds to the selection whatever the view's mode: a
    // single-selection list keeps only the row chosen.
    const bool single = control_->selectionMode() == QAbstractItemView::SingleSelection;
    control_->selectionModel()->setCurrentIndex(
        index, (single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                   QItemSelectionModel::Rows);
    return *this;
}

std::vector<int> JLISTVIEW::ASELECCIONADOS() const {
    std::vector<int> rows;
    for (int i = 1; i <= rowCount(); ++i)
        if (item(i)->isSelected()) rows.push_back(i);
    return rows;
}

int JLISTVIEW::UNSELECCIONADO() const {
    for (int i = 1; i <= rowCount(); ++i)
        if (item(i)->isSelected()) return i;
    return 0;
}

std::vector<int> JLISTVIEW::AMARCADOS() const {
    std::vector<int> rows;
    for (int i = 1; i <= rowCount(); ++i) {
        const QVariant state = item(i)->data(0, Qt::CheckStateRole);
        if (state.isValid() && state.toInt() == Qt::Checked) rows.push_back(i);
    }
    return rows;
}

void JLISTVIEW::setMarked(int row, bool marked) {
    // Setting a check state would make a box appear on this row even though the style has them
    // off.
    if (!SICASILLAS) return;
    if (QTreeWidgetItem* it = item(row)) it->setCheckState(0, marked ? Qt::Checked : Qt::Unchecked);
}

JLISTVIEW& JLISTVIEW::CHECKBOXES(bool on) {
    SETEXTENDEDSTYLE(kCheckBoxes, on);
    return *this;
}

JLISTVIEW& JLISTVIEW::GRID(bool on) { return SETEXTENDEDSTYLE(kGridLines, on); }

JLISTVIEW& JLISTVIEW::TODALAFILA(bool on) { return SETEXTENDEDSTYLE(kFullRowSelect, on); }

JLISTVIEW& JLISTVIEW::SETEXTENDEDSTYLE(int bits, bool on) {
    // Only the given bits change: from 33 (grid and full row), turning 4 on gives 37, and then
    // turning 1 off gives 36.
    style_ = on ? (style_ | bits) : (style_ & ~bits);
    applyStyle();
    return *this;
}

void JLISTVIEW::applyStyle() {
    delegate_->lines = style_ & kGridLines;
    control_->setSelectionBehavior((style_ & kFullRowSelect) ? QAbstractItemView::SelectRows
                                                             : QAbstractItemView::SelectItems);
    const bool boxes = style_ & kCheckBoxes;
    // The rows are touched only when the check box bit really changes; otherwise each GRID or
    // TODALAFILA call would untick every row.
    if (boxes != SICASILLAS) {
        SICASILLAS = boxes;
        // Turning the boxes on shows every row unticked; turning them off
        // takes every row's check state away.
        for (int i = 1; i <= rowCount(); ++i) {
            QTreeWidgetItem* it = item(i);
            if (boxes) {
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(0, Qt::Unchecked);
            } else {
                it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
                // An invalid value removes the box, whereas Qt::Unchecked would still draw an
                // empty one.
                it->setData(0, Qt::CheckStateRole, QVariant());
            }
        }
    }
    // Qt doesn't know of the delegate's flag, so the repaint has to be asked for.
    control_->viewport()->update();
}

std::optional<ListViewColumn> JLISTVIEW::GETCOLUMNATPOSITION(const QPoint& point) const {
    if (!control_->itemAt(point)) return std::nullopt;
    // columnAt gives the logical column, which still matches columns_ when the header sections
    // have been moved, and -1 past the last one.
    const int column = control_->columnAt(point.x());
    if (column < 0 || column >= static_cast<int>(columns_.size())) return std::nullopt;
    return columns_[static_cast<std::size_t>(column)];
}

// Reads the stored array and not the cell text, so a number comes back as a number. The column is
// checked against that row's own length, as rows may differ.
runtime::Value JLISTVIEW::value(int row, int column) const {
    if (row < 1 || row > static_cast<int>(values_.size())) return {};
    const runtime::Array& values = values_[static_cast<std::size_t>(row) - 1];
    if (column < 1 || column > static_cast<int>(values.size())) return {};
    return values[static_cast<std::size_t>(column) - 1];
}

bool JLISTVIEW::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Plus and minus count only from the keypad; Enter is taken from both places, as
        // Key_Return and Key_Enter.
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        const std::function<void(const std::string&)>* hook = nullptr;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                hook = &hooks_.ENTER;
                break;
            case Qt::Key_Escape:
                hook = &hooks_.ESCAPE;
                break;
            case Qt::Key_Plus:
                if (keypad) hook = &hooks_.MAS;
                break;
            case Qt::Key_Minus:
                if (keypad) hook = &hooks_.MENOS;
                break;
            default:
                break;
        }
        // The pointer is null for other keys, and the function it points to is empty when the
        // owner set no such hook.
        if (hook && *hook) (*hook)(caption_);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vyr::ui
