/*
 * Shows the tree of item families in one window with two roles: an editor that adds, changes,
 * deletes, searches and moves families, and a chooser that marks some of them and returns their
 * numbers. The list in tree_ holds the data, and the view's items carry a family number each, 0
 * for the root, so that commands from the menu, the tool bar or a drop find their entry through
 * the current item. Each change goes to tree_ first and then to the item shown. Nothing is stored
 * until GRABAR runs, on accepting or on cancelling with a yes to the question. The small dialog
 * for one family edits no data itself but hands back a filled structure.
 */
#include "commerce/windows/vfamilias.h"

#include <algorithm>

#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTreeWidget>

#include "common/amount_tests.h"
#include "common/number_format.h"
#include "core/clred.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "ui/windows/cell_editing.h"
#include "ui/windows/jddwumsle.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {

namespace {

using platform::ControlKind;

// Commands of the tool bar, told apart in TOOLS. The 102 here does not clash with the combo box
// 102 of VEFAMILIAS, which is another window.
constexpr int kNueva = 7;
constexpr int kSubFamilia = 100;
constexpr int kEditar = 8;
constexpr int kBorrar = 9;
constexpr int kBuscar = 102;

// The context menus' commands: MENUFAMILIAS, then MENUFAMILIASLISTA.
constexpr int kViewEditar = 6153;
constexpr int kViewHijo = 6155;
constexpr int kViewHermano = 6156;
// The gaps between these numbers matter: buildMenu derives the other four from the first by adding
// 1, 2, 4 and 5, so 6158 gives 6159, 6160, 6162 and 6163. The chooser's set must keep the same
// gaps, 21176 giving 21177, 21178, 21180 and 21181.
constexpr int kExpandirTodo = 6158;
constexpr int kExpandirGrupo = 6159;
constexpr int kExpandirNivel = 6160;
constexpr int kContraerTodo = 6162;
constexpr int kContraerGrupo = 6163;
// The four movement commands must stay consecutive with this one lowest and kEncima highest,
// because PONMOVER recognises them by that range.
constexpr int kAlFinal = 6166;
constexpr int kAlPrincipio = 6167;
constexpr int kDebajo = 6168;
constexpr int kEncima = 6169;
constexpr int kListaElegir = 21174;
constexpr int kListaExpandirTodo = 21176;
constexpr int kListaExpandirGrupo = 21177;
constexpr int kListaExpandirNivel = 21178;
constexpr int kListaContraerTodo = 21180;
constexpr int kListaContraerGrupo = 21181;

// Where a dropped family lands, by the "Movimiento" entry checked.
FamilyTree::Drop dropOf(int command) {
    switch (command) {
        case kAlPrincipio:
            return FamilyTree::Drop::FirstChild;
        case kDebajo:
            return FamilyTree::Drop::After;
        case kEncima:
            return FamilyTree::Drop::Before;
        // kAlFinal lands here together with any other number, so the last child is the fallback.
        default:
            return FamilyTree::Drop::LastChild;
    }
}

// The pictures of the tree's items: ICOCADENA for the root, ICOFAMILIA for
// a family, ICOELEGIR for a family marked in the chooser.
QIcon square(const QColor& colour) {
    // A new pixmap has undefined contents, hence the transparent fill before drawing. A QPixmap
    // also needs the running GUI application, so these pictures are built on call and cannot
    // become namespace constants.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(2, 4, 8, 8, colour);
    painter.fillRect(10, 7, 4, 2, colour);
    return QIcon(picture);
}
QIcon ICOFAMILIA() { return square(QColor(0, 0, 128)); }
QIcon ICOELEGIR() { return square(QColor(192, 0, 0)); }
QIcon ICOCADENA() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Five grey lines, at y = 3, 6, 9, 12 and 15.
    for (int y = 3; y < 16; y += 3) painter.fillRect(2, y, 12, 1, QColor(128, 128, 128));
    return QIcon(picture);
}

// Sets the item and everything below it, so a branch shut this way does not show old open
// sub-branches when it is opened again.
void setBranchExpanded(QTreeWidgetItem* item, bool expanded) {
    item->setExpanded(expanded);
    for (int i = 0; i < item->childCount(); ++i) setBranchExpanded(item->child(i), expanded);
}

// Exactly one more level: the children shown, their branches shut.
void expandOneLevel(QTreeWidgetItem* item) {
    item->setExpanded(true);
    for (int i = 0; i < item->childCount(); ++i) setBranchExpanded(item->child(i), false);
}

std::string trimmed(std::string_view s) { return std::string(runtime::alltrim(s)); }

// The tree view: a drop is handed to the editor, which moves the family in
// its list and in the tree. While dragging, the item under the cursor is
// shown highlighted as the target.
class FamilyTreeView : public QTreeWidget {
public:
    FamilyTreeView(VFAMILIAS& editor, QWidget* parent) : QTreeWidget(parent), editor_(editor) {
        setHeaderHidden(true);
        // Dragging is on by default here; the constructor of VFAMILIAS turns it off again for the
        // chooser.
        setDragDropMode(QAbstractItemView::InternalMove);
        // The drop mode of the context menu says where the family lands.
        setDropIndicatorShown(false);
    }

protected:
    void dragMoveEvent(QDragMoveEvent* event) override {
        // The base call comes first to keep Qt's own handling of the drag, such as scrolling near
        // the edges. Over an empty area itemAt gives null, which just clears the highlight.
        QTreeWidget::dragMoveEvent(event);
        highlight(itemAt(event->position().toPoint()));
    }
    void dragLeaveEvent(QDragLeaveEvent* event) override {
        QTreeWidget::dragLeaveEvent(event);
        highlight(nullptr);
    }
    void dropEvent(QDropEvent* event) override {
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        // The highlight goes before the editor is called, since a drop may rebuild the whole tree
        // and delete the item that target_ points to.
        highlight(nullptr);
        // With InternalMove Qt removes the dragged row itself once a drop ends as a move.
        // Reporting IgnoreAction prevents that, as the editor has already placed the item.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        // A drop on the empty area moves nothing; one on the root passes 0.
        if (target) editor_.drop(target->data(0, Qt::UserRole).toInt());
    }

private:
    void highlight(QTreeWidgetItem* item) {
        // Drag events come for every small mouse movement, so the same target is left alone.
        // Otherwise the old item gets empty brushes, which give it back the view's default
        // colours, before the new one is coloured.
        if (item == target_) return;
        if (target_) {
            target_->setBackground(0, QBrush());
            target_->setForeground(0, QBrush());
        }
        target_ = item;
        if (target_) {
            target_->setBackground(0, palette().highlight());
            target_->setForeground(0, palette().highlightedText());
        }
    }

    VFAMILIAS& editor_;
    QTreeWidgetItem* target_ = nullptr;
};

platform::DialogTemplate vEFamilias() {
    platform::DialogTemplate t;
    t.name = "vEFamilias";
    t.caption = "Familia";
    t.width = 409;
    t.height = 130;
    t.controls = {
        {0, ControlKind::StaticText, "", 4, 8, 40, 10, "Nombre :", platform::ControlStyle::Right},
        {0, ControlKind::StaticText, "", 212, 8, 44, 10,
         "Descuento :", platform::ControlStyle::Right},
        {102, ControlKind::ComboBox, "TIPODCTO", 300, 6, 80, 40},
    };
    for (platform::DialogControl& c : t.controls) c.text = runtime::w1252(c.text);
    return t;
}

// Holds no controls: the constructor of VFAMILIAS lays the tree view over it.
platform::DialogTemplate vFamilias() {
    platform::DialogTemplate t;
    t.name = "vFamilias";
    t.width = 527;
    t.height = 319;
    return t;
}

// The colours of a characteristic row an ancestor holds, and of that row
// while it is the current one.
const QColor kLockedText(28, 12, 12), kLockedBack(226, 230, 226);
const QColor kLockedCurrentText(0, 0, 0), kLockedCurrentBack(141, 141, 141);

// The labels grid paints a cell that cannot be edited in the colours its
// row was given, the current one too: neither the style's selection nor its
// focus frame goes over them.
class LockedCellsStyle : public QProxyStyle {
public:
    // Other elements and editable cells are drawn as usual. The cells of the number column are not
    // editable either, so they too keep their colours when current.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (element != CE_ItemViewItem || !item || !item->index.isValid() ||
            (item->index.flags() & Qt::ItemIsEditable)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The option arrives const, so the two state flags are cleared in a copy; the delegate's
        // colours for the cell then show through.
        QStyleOptionViewItem own(*item);
        own.state &= ~(State_Selected | State_HasFocus);
        QProxyStyle::drawControl(element, &own, painter, widget);
    }
};

}  // namespace

// Fills the dialog for family `number`, placed under `parent`; a number without an entry leaves
// the fields blank, as for a new family. Its own labels are written before the ancestors', so
// where both name a row the ancestor wins: with "COLOR" of its own in row 3 and "TALLA" in the
// parent's, the row shows "TALLA", locked.
VEFAMILIAS::VEFAMILIAS(QWidget* owner, const FamilyTree& tree, int number, int parent)
    : ui::JDDL(owner, vEFamilias()) {
    setObjectName(QStringLiteral("VEFAMILIAS"));
    // The name as its 40-character upper-case picture shows it, the discount
    // as "99.99".
    name_ = parties::maskedField(*this, "NOMBRE", 48, 6, 160, data::C40M());
    discount_ = parties::maskedField(*this, "DESCUENTO", 260, 6, 36, data::FE5_2());
    for (QLineEdit* field : {name_, discount_}) ui::routeNavigationKeys(field);
    auto* kind = control<QComboBox>(102);
    // The item data is the code kept in the family. The order counts, since the stored kind is
    // shown below by index: 1 for "A", 0 for anything else.
    kind->addItem(platform::toQString(core::TRADUCE_("Fijo")), QStringLiteral(" "));
    kind->addItem(platform::toQString(core::TRADUCE_("Acumulable")), QStringLiteral("A"));
    labels_ = new QTableWidget(20, 2, this);
    labels_->setObjectName(QStringLiteral("ODCDLV"));
    auto* lockedCells = new LockedCellsStyle;
    // setStyle does not take ownership, so the table is made the parent and deletes the style with
    // itself.
    lockedCells->setParent(labels_);
    labels_->setStyle(lockedCells);
    labels_->setGeometry(units().toPixels(4, 24, 401, 100));
    labels_->verticalHeader()->hide();
    // Rows and header 18 high, the numbers' column four characters wide and
    // the labels' 30; neither resized nor moved by the user.
    labels_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    labels_->verticalHeader()->setDefaultSectionSize(18);
    labels_->horizontalHeader()->setFixedHeight(18);
    labels_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    labels_->horizontalHeader()->setSectionsMovable(false);
    // Widths follow the table's font: with a "0" 7 pixels wide, the columns get 4 * 7 + 8 = 36 and
    // 30 * 7 + 8 = 218 pixels.
    const int character = labels_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    labels_->setColumnWidth(0, 4 * character + 8);
    labels_->setColumnWidth(1, 30 * character + 8);
    ui::setUpTextColumn(labels_, 1, 40);
    labels_->setHorizontalHeaderLabels(
        {QStringLiteral("Num"),
         platform::toQString(core::TRADUCE_("Rótulos de las características"))});
    for (int row = 0; row < 20; ++row) {
        auto* n = new QTableWidgetItem(QString::number(row + 1));
        n->setFlags(n->flags() & ~Qt::ItemIsEditable);
        n->setForeground(Qt::white);
        n->setBackground(QColor(120, 0, 0));
        labels_->setItem(row, 0, n);
        labels_->setItem(row, 1, new QTableWidgetItem());
    }
    if (const FamilyTree::Entry* e = tree.entry(number)) {
        name_->VALUE__(runtime::Value(trimmed(e->family.text)));
        discount_->VALUE__(runtime::Value(e->family.discount));
        kind->setCurrentIndex(e->family.discountKind == "A" ? 1 : 0);
        for (const CharacteristicLabel& l : e->labels) {
            // Label rows count from 1 and table rows from 0; a stored row outside 1 to 20 is
            // passed over, as there is no cell for it.
            if (l.row >= 1 && l.row <= 20)
                labels_->item(l.row - 1, 1)->setText(platform::toQString(l.name));
        }
    }
    // The ancestors' labels, the nearest first, a farther one writing over;
    // at most one step per family, so a parent chain that loops ends.
    std::size_t steps = 0;
    for (int up = parent; up != 0 && steps < tree.entries().size(); ++steps) {
        const FamilyTree::Entry* e = tree.entry(up);
        if (!e) break;
        for (const CharacteristicLabel& l : e->labels) {
            if (l.row < 1 || l.row > 20) continue;
            QTableWidgetItem* cell = labels_->item(l.row - 1, 1);
            cell->setText(platform::toQString(l.name));
            // The missing editable flag is the only mark of an inherited label. The painting, the
            // style and GRABADATOS_ all test it.
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        }
        up = e->family.parent;
    }
    // The current locked row has colours of its own, so each change of cell must repaint both the
    // row left and the row entered.
    QObject::connect(labels_, &QTableWidget::currentCellChanged, this,
                     [this](int, int, int, int) { paintLockedRows(); });
    labels_->setCurrentCell(0, 1);
    paintLockedRows();
    // The dialog opens on the name; Tab goes on to the discount, its kind
    // and the labels.
    addControl(100, name_);
    // The kind's combo box is already number 102 from the template, so ordering by number gives
    // name, discount, kind and labels.
    addControl(101, discount_);
    addControl(103, labels_);
    tabOrderByNumber();
    core::W_(this);
}

void VEFAMILIAS::paintLockedRows() {
    for (int row = 0; row < labels_->rowCount(); ++row) {
        QTableWidgetItem* cell = labels_->item(row, 1);
        if (cell->flags() & Qt::ItemIsEditable) continue;
        const bool current = row == labels_->currentRow();
        cell->setForeground(current ? kLockedCurrentText : kLockedText);
        cell->setBackground(current ? kLockedCurrentBack : kLockedBack);
    }
}

// Only the name is required, and one made of blanks counts as missing.
std::optional<bool> VEFAMILIAS::CONTROLERRORES() {
    if (!trimmed(name_->VALUE().asString()).empty()) return true;
    core::MUESTRAERROR(core::TRADUCE_("Falta el nombre de la familia"));
    return false;
}

// Gathers the fields into result_, which editDialog passes on; the tree is changed afterwards by
// NUEVO or EDITAR.
bool VEFAMILIAS::GRABADATOS_() {
    FamilyTree::Data d;
    d.text = runtime::upper(trimmed(name_->VALUE().asString()));
    d.discount = discount_->VALUE().asNumber();
    d.discountKind = platform::fromQString(control<QComboBox>(102)->currentData().toString());
    // A kind has no meaning without a discount: "Acumulable" chosen with a discount of 0 is kept
    // as " ".
    if (common::ESCERO3(d.discount) || d.discountKind.empty()) d.discountKind = " ";
    // The label still being typed must reach its cell before the loop reads the texts.
    ui::endCellEdit(labels_);
    for (int row = 0; row < 20; ++row) {
        QTableWidgetItem* cell = labels_->item(row, 1);
        const std::string label = trimmed(platform::fromQString(cell->text()));
        // Inherited labels stay with the ancestor and are not copied into this family, and empty
        // rows are left out. "COLOR" typed in the third row, index 2, is stored with row 3.
        if ((cell->flags() & Qt::ItemIsEditable) && !label.empty())
            d.labels.push_back({row + 1, label, true});
    }
    result_ = d;
    return true;
}

VFAMILIAS::VFAMILIAS(QWidget* owner, bool chooser)
    : ui::JDDL(owner, vFamilias()), chooser_(chooser) {
    setObjectName(chooser ? QStringLiteral("VFAMILIASLISTA") : QStringLiteral("VFAMILIAS"));
    setWindowTitle(platform::toQString(core::TRADUCE_(
        chooser ? "Elija las familias de artículos (con doble click del ratón o icono Elegir)"
                : "Edición de las familias de artículos")));
    view_ = new FamilyTreeView(*this, this);
    if (chooser) view_->setDragDropMode(QAbstractItemView::NoDragDrop);
    view_->setObjectName(QStringLiteral("TV"));
    view_->setFont(platform::windowsFont("Microsoft Sans Serif", 9, true));
    view_->setGeometry(units().toPixels(0, 28, 527, 294));
    QObject::connect(view_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Only a childless item is edited by double click; on the others the click keeps Qt's
        // meaning of opening or shutting the branch. A childless root does nothing, because EDITAR
        // stops at number 0.
        if (item->childCount() == 0) EDITAR();
    });
    buildMenu();
    // A right click selects the item the menu then acts on.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A click on the empty area keeps the current item, and the menu then acts on that one.
        if (QTreeWidgetItem* item = view_->itemAt(at)) view_->setCurrentItem(item);
        menu_->popup(view_->viewport()->mapToGlobal(at));
    });
    tree_.load();
    // The report only informs: the window goes on to open with the list as loaded and checked.
    const std::string report = tree_.COMPRUEBALISTA();
    if (!report.empty())
        core::MUESTRAERROR(core::TRADUCE_("SE HAN ENCONTRADO ERRORES") + " \r\n" + report);
    REHAZTV();
    // REHAZTV leaves just the top families showing, so the full opening has to follow it.
    setBranchExpanded(view_->topLevelItem(0), true);
    select(0);
}

void VFAMILIAS::buildMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName(chooser_ ? QStringLiteral("MENUFAMILIASLISTA")
                                  : QStringLiteral("MENUFAMILIAS"));
    menu_->setTitle(platform::toQString(core::TRADUCE_("View")));
    const auto entry = [this](QMenu* in, int command, const char* name, const char* text) {
        QAction* action = in->addAction(platform::toQString(core::TRADUCE_(text)));
        action->setObjectName(QString::fromLatin1(name));
        // PONMOVER reads the command back from here to find the movement entries.
        action->setData(command);
        QObject::connect(action, &QAction::triggered, this,
                         [this, command] { MENUCOMMAND(command); });
        return action;
    };
    const auto popup = [](QMenu* in, const char* name, const char* text) {
        QMenu* sub = in->addMenu(platform::toQString(core::TRADUCE_(text)));
        sub->setObjectName(QString::fromLatin1(name));
        return sub;
    };
    // "Expandir" and "Contraer": their entries' commands follow the pop-ups'
    // own numbers (`expandAll` is the first entry's).
    const auto branches = [&](int expandAll, const char* oneLevel) {
        QMenu* expand = popup(menu_, "VIEW_EXPANDIR", "Expandir");
        entry(expand, expandAll, "VIEW_EXPANDIR_TODO", "Todo");
        entry(expand, expandAll + 1, "VIEW_EXPANDIR_GRUPO", "Grupo");
        entry(expand, expandAll + 2, "VIEW_EXPANDIR_UN_NIVEL", oneLevel);
        QMenu* collapse = popup(menu_, "VIEW_CONTRAER", "Contraer");
        entry(collapse, expandAll + 4, "VIEW_CONTRAER_TODO", "Todo");
        entry(collapse, expandAll + 5, "VIEW_CONTRAER_GRUPO", "Grupo");
    };
    // The chooser's menu ends here, without entries to create, edit or move families.
    if (chooser_) {
        entry(menu_, kListaElegir, "VIEW_ELEGIR", "Elegir");
        branches(kListaExpandirTodo, "Un nivel");
        return;
    }
    entry(menu_, kViewEditar, "VIEW_EDITAR", "Editar");
    QMenu* add = popup(menu_, "VIEW_NUEVO", "Nuevo");
    entry(add, kViewHijo, "VIEW_NUEVO_HIJO", "Hijo");
    entry(add, kViewHermano, "VIEW_NUEVO_HERMANO", "Hermano");
    branches(kExpandirTodo, "Un Nivel");
    menu_->addSeparator();
    QMenu* moves = popup(menu_, "VIEW_MOVIMIENTO", "Movimiento");
    entry(moves, kAlFinal, "VIEW_MOVIMIENTO_AL_FINAL", "al final")->setCheckable(true);
    entry(moves, kAlPrincipio, "VIEW_MOVIMIENTO_AL_PRINCIPIO", "al principio")->setCheckable(true);
    entry(moves, kDebajo, "VIEW_MOVIMIENTO_DEBAJO", "debajo")->setCheckable(true);
    entry(moves, kEncima, "VIEW_MOVIMIENTO_ENCIMA", "encima")->setCheckable(true);
    // Must come after the four entries exist, since it checks one of them as well as setting the
    // mode used by drops.
    PONMOVER(kAlFinal);
}

// Makes the four entries behave as one choice. Qt flips a checkable entry by itself when clicked,
// so choosing the checked one again would leave none checked without this pass over all of them.
// The pop-ups' own actions carry no data, read as 0, and fall outside the range.
void VFAMILIAS::PONMOVER(int command) {
    if (chooser_ || command < kAlFinal || command > kEncima) return;
    move_ = command;
    for (QAction* action : menu_->findChildren<QAction*>()) {
        const int entry = action->data().toInt();
        if (entry >= kAlFinal && entry <= kEncima) action->setChecked(entry == command);
    }
}

// Entries that act on a branch do nothing without a current item.
void VFAMILIAS::MENUCOMMAND(int command) {
    QTreeWidgetItem* root = view_->topLevelItem(0);
    QTreeWidgetItem* current = view_->currentItem();
    switch (command) {
        case kViewEditar:
        case kListaElegir:
            EDITAR();
            break;
        case kViewHijo:
            if (current) NUEVO(true);
            break;
        case kViewHermano:
            // Needs no current item: without one the new family goes to the top level.
            NUEVO(false);
            break;
        case kExpandirTodo:
        case kListaExpandirTodo:
            setBranchExpanded(root, true);
            if (current) view_->scrollToItem(current, QAbstractItemView::PositionAtTop);
            break;
        case kExpandirGrupo:
        case kListaExpandirGrupo:
            if (current) setBranchExpanded(current, true);
            break;
        case kExpandirNivel:
        case kListaExpandirNivel:
            if (current) expandOneLevel(current);
            break;
        case kContraerTodo:
        case kListaContraerTodo:
            setBranchExpanded(root, false);
            view_->scrollToItem(root, QAbstractItemView::PositionAtTop);
            break;
        case kContraerGrupo:
        case kListaContraerGrupo:
            if (current) setBranchExpanded(current, false);
            break;
        case kAlFinal:
        case kAlPrincipio:
        case kDebajo:
        case kEncima:
            PONMOVER(command);
            break;
        default:
            COMANDO(command);
            break;
    }
}

// 0 means either the root or no current item; callers treat both alike.
int VFAMILIAS::selected() const {
    QTreeWidgetItem* item = view_->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

QTreeWidgetItem* VFAMILIAS::itemOf(int number) const {
    for (QTreeWidgetItemIterator it(view_); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == number) return *it;
    }
    return nullptr;
}

// scrollToItem also opens shut branches above the item. A number not in the view leaves the
// selection as it was.
void VFAMILIAS::select(int number) {
    if (QTreeWidgetItem* item = itemOf(number)) {
        view_->setCurrentItem(item);
        view_->scrollToItem(item);
    }
}

// Called again after each change to a family or its mark, so caption, icon and number always come
// from the same place.
void VFAMILIAS::showFamily(QTreeWidgetItem* item, const Family& family) const {
    const bool marked = marked_.count(family.number) > 0;
    item->setText(0, platform::toQString((marked ? ">>> " : "") + familyCaption(family)));
    item->setIcon(0, marked ? ICOELEGIR() : ICOFAMILIA());
    item->setData(0, Qt::UserRole, family.number);
}

// Deletes all items, so pointers to them and the current item are lost; callers must select again.
void VFAMILIAS::REHAZTV() {
    view_->clear();
    auto* root = new QTreeWidgetItem(view_, {platform::toQString(core::TRADUCE_("Familias"))});
    root->setIcon(0, ICOCADENA());
    root->setData(0, Qt::UserRole, 0);
    // The root cannot be dragged, but it still accepts drops.
    root->setFlags(root->flags() & ~Qt::ItemIsDragEnabled);
    std::map<int, QTreeWidgetItem*> items{{0, root}};
    for (const FamilyTree::Entry& e : tree_.entries()) {
        // One pass is enough when a parent comes before its children in the list. A family whose
        // parent has not been seen yet is hung from the root, so it stays visible.
        QTreeWidgetItem* parent = items.count(e.family.parent) ? items[e.family.parent] : root;
        auto* item = new QTreeWidgetItem(parent);
        showFamily(item, e.family);
        items[e.family.number] = item;
    }
    expandOneLevel(root);
}

// The result is read once SHOW has returned; it is empty when the dialog was not accepted, and
// callers then change nothing.
std::optional<FamilyTree::Data> VFAMILIAS::editDialog(int number, int parent) {
    VEFAMILIAS dialog(this, tree_, number, parent);
    dialog.SETUP(0);
    dialog.SHOW();
    return dialog.result();
}

void VFAMILIAS::NUEVO(bool child) {
    if (chooser_) return;
    const int current = selected();
    // With family 12 under 5 as the current one, a child gets parent 12 and a brother gets parent
    // 5. On the root, or with an empty list, both give a family below the current number.
    const int parent = tree_.entries().empty() || current == 0
                           ? current
                           : (child ? current : tree_.entry(current)->family.parent);
    // Asked before the dialog opens, so the user does not fill in a family that has no number
    // left.
    if (!tree_.freeNumber()) {
        core::MUESTRAERROR(core::TRADUCE_("No se pueden añadir mas familias"));
        return;
    }
    const std::optional<FamilyTree::Data> data = editDialog(0, parent);
    if (!data) return;
    const std::optional<int> number = tree_.add(parent, *data);
    QTreeWidgetItem* under = itemOf(parent);
    if (!number || !under) return;
    // Adds one item instead of rebuilding the view, which keeps the open branches open.
    showFamily(new QTreeWidgetItem(under), tree_.entry(*number)->family);
    select(*number);
}

void VFAMILIAS::EDITAR() {
    const int number = selected();
    if (number == 0) return;
    if (chooser_) {
        // Works as a switch: erase returns 0 for a family not yet marked, and only then is it
        // inserted.
        if (!marked_.erase(number)) marked_.insert(number);
    } else {
        const std::optional<FamilyTree::Data> data =
            editDialog(number, tree_.entry(number)->family.parent);
        if (!data) return;
        tree_.edit(number, *data);
    }
    showFamily(view_->currentItem(), tree_.entry(number)->family);
    select(number);
}

void VFAMILIAS::BORRAR() {
    const int number = selected();
    if (chooser_ || number == 0) return;
    if (!core::PREGUNTA(core::_1(core::TRADUCE_("¿ Borramos : %1 ?"),
                                 trimmed(familyCaption(tree_.entry(number)->family)))))
        return;
    // The neighbour must be noted before the deletion. It is the item shown just above, which for
    // a first child is its parent.
    QTreeWidgetItem* above = view_->itemAbove(view_->currentItem());
    const int next = above ? above->data(0, Qt::UserRole).toInt() : 0;
    tree_.remove(number);
    // Deleting the item also takes it and its sub-items out of the view.
    delete view_->currentItem();
    select(next);
}

void VFAMILIAS::BUSCAR() {
    const std::optional<std::string> typed = platform::ui().askTextOfWidth(
        core::TRADUCE_("Texto") + " :", core::TRADUCE_("Indica el texto a buscar"), "", 12);
    // Cancelling and typing only blanks both end up as an empty text and stop the search.
    const std::string wanted = typed ? runtime::upper(trimmed(*typed)) : std::string();
    if (wanted.empty()) return;
    // The search starts from the top families: the tree is shown again one
    // level deep, the picked family opened from there.
    REHAZTV();
    std::vector<int> found;
    std::vector<std::string> names;
    for (const FamilyTree::Entry& e : tree_.entries()) {
        // Both sides are compared in upper case and anywhere in the name, so "tor" finds
        // "MOTORES".
        if (runtime::upper(e.family.text).find(wanted) == std::string::npos) continue;
        found.push_back(e.family.number);
        names.push_back(e.family.text);
    }
    if (found.empty()) {
        core::MENSAJE(core::TRADUCE_("No se ha encontrado ninguna familia que contenga") + " : " +
                      wanted);
        return;
    }
    // The list returns after each pick until it is closed, so several families can be edited, or
    // marked in the chooser, from one search; a single match is offered once. Picks count from 1,
    // and the names stay those found at the start.
    for (;;) {
        const long picked = ui::ALTLISTASIMPLE(this, names, 0);
        if (picked < 1 || picked > static_cast<long>(found.size())) return;
        select(found[static_cast<std::size_t>(picked - 1)]);
        EDITAR();
        if (found.size() == 1) return;
    }
}

// Changes the list first, and the view only if the list accepted the move.
void VFAMILIAS::drop(int target, FamilyTree::Drop where) {
    const int number = selected();
    if (chooser_ || number == 0 || number == target) return;
    if (!tree_.move(number, target, where)) {
        core::MUESTRAERROR(core::TRADUCE_("No es posible hacer este movimiento"));
        return;
    }
    // The branch moves shut to its new place among its brothers; the rest
    // of the tree stays as it was shown.
    QTreeWidgetItem* moved = itemOf(number);
    QTreeWidgetItem* under = itemOf(tree_.entry(number)->family.parent);
    // Without both items the branch cannot be moved on its own, so the view is rebuilt from the
    // list.
    if (!moved || !under) {
        REHAZTV();
        return;
    }
    // Counts the brothers that precede the family in the list after the move. If 9 was dropped
    // above 7 among 4, 7 and 9, the list reads 4, 9, 7 and the place is 1; the item is taken out
    // first, so inserting at 1 between 4 and 7 gives the same order.
    int place = 0;
    for (const FamilyTree::Entry& e : tree_.entries()) {
        if (e.family.number == number) break;
        if (e.family.parent == tree_.entry(number)->family.parent) ++place;
    }
    moved->parent()->removeChild(moved);
    setBranchExpanded(moved, false);
    under->insertChild(place, moved);
    select(number);
}

void VFAMILIAS::drop(int target) { drop(target, dropOf(move_)); }

// The chooser's bar has only kEditar and kBuscar of these; NUEVO and BORRAR return at once there
// anyway.
void VFAMILIAS::TOOLS(int command) {
    switch (command) {
        case kNueva:
            NUEVO(false);
            break;
        case kSubFamilia:
            if (view_->currentItem()) NUEVO(true);
            break;
        case kEditar:
            EDITAR();
            break;
        case kBorrar:
            BORRAR();
            break;
        case kBuscar:
            BUSCAR();
            break;
        default:
            break;
    }
}

bool VFAMILIAS::GRABADATOS_() {
    if (chooser_) {
        std::vector<const Family*> marked;
        for (const FamilyTree::Entry& e : tree_.entries()) {
            if (marked_.count(e.family.number)) marked.push_back(&e.family);
        }
        // The numbers come out in order of the families' records, not in the order they were
        // marked or shown; equal records keep their order in the tree.
        std::stable_sort(marked.begin(), marked.end(),
                         [](const Family* a, const Family* b) { return a->record < b->record; });
        // Set even when nothing is marked, so that accepting an empty choice differs from
        // cancelling, which leaves chosen_ without a value.
        chosen_.emplace();
        for (const Family* f : marked) chosen_->push_back(f->number);
        return true;
    }
    return tree_.GRABAR();
}

// A save that failed keeps the window open with the edited tree.
std::optional<bool> VFAMILIAS::CONTROLALCANCELAR() {
    // The question appears only in the editor and only after a change. Answering no drops the
    // changes and lets the window close; the chooser loses nothing but its marks.
    if (!chooser_ && tree_.modified() && core::PREGUNTA(core::TRADUCE_("¿ Grabamos los cambios ?")))
        return tree_.GRABAR();
    return true;
}

void EDICIONFAMILIAS(QWidget* owner) {
    core::CLRED* network = core::clred();
    // With a network object present, the editor opens only if SIEXCLUSIVO agrees; without one it
    // opens directly.
    if (network && !network->SIEXCLUSIVO()) return;
    using core::TRADUCE_;
    VFAMILIAS editor(owner);
    editor.SETUP(0, std::nullopt,
                 std::vector<ui::ToolButton>{
                     {5, 9, TRADUCE_("Aceptar"), {}},
                     {6, 10, TRADUCE_("Cancelar"), {}},
                     {kNueva, 6, TRADUCE_("Nueva"), TRADUCE_("Crear una familia nueva")},
                     {kSubFamilia, 43, TRADUCE_("SubFamilia"),
                      TRADUCE_("Crear un subapartado de la familia actual")},
                     {kEditar, 7, TRADUCE_("Editar"), TRADUCE_("Modificar la familia actual")},
                     {kBorrar, 8, TRADUCE_("Borrar"), TRADUCE_("Borrar la familia actual")},
                     {kBuscar, 11, TRADUCE_("Buscar"), TRADUCE_("Busca una familia")}},
                 "FamiliasEdicion");
    editor.SHOW();
}

// Asks for no exclusive use, unlike the editor, because a chooser never reaches GRABAR.
std::optional<std::vector<int>> ALTLISTAFAMILIAS(QWidget* owner) {
    using core::TRADUCE_;
    VFAMILIAS chooser(owner, true);
    chooser.SETUP(0, std::nullopt,
                  std::vector<ui::ToolButton>{
                      {5, 9, TRADUCE_("Aceptar"), {}},
                      {6, 10, TRADUCE_("Cancelar"), {}},
                      {kEditar, 7, TRADUCE_("Elegir"), TRADUCE_("Elija la familia actual")},
                      {kBuscar, 11, TRADUCE_("Buscar"), TRADUCE_("Busca una familia")}},
                  "FamiliasEdicion");
    chooser.SHOW();
    return chooser.chosen();
}

// Families 3 and 12 give "3;12". An accepted choice with none marked gives an empty text, while
// cancelling gives no value, so the caller can tell them apart.
std::optional<std::string> familyFilterValues(QWidget* owner) {
    const std::optional<std::vector<int>> chosen = ALTLISTAFAMILIAS(owner);
    if (!chosen) return std::nullopt;
    std::string values;
    for (int number : *chosen) values += (values.empty() ? "" : ";") + std::to_string(number);
    return values;
}

}  // namespace vyr::commerce
