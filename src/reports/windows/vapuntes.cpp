/*
 * Shows the lines of one report as a tree in which they are edited, added, copied, deleted,
 * dragged and searched. ALISTA_ holds the lines and the tree holds their shape: a line's item is
 * named "I" and its position in ALISTA_ from 1, while the root INFORME counts as 0. Drags and
 * deletions change just the tree, so GENERALISTA must bring the list into line before it is saved,
 * checked or searched. Toolbar buttons arrive in TOOLS and the context menu in MENUCOMMAND. GRABAR
 * writes the list together with the record numbers read by SETUP.
 */
#include "reports/windows/vapuntes.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <functional>

#include "common/dochtm.h"
#include "common/fichtemporal.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "reports/report_line_pages.h"
#include "reports/windows/line_inputs.h"
#include "reports/windows/report_icons.h"
#include "reports/windows/vtipos.h"
#include "runtime/text.h"
#include "ui/windows/browse_tree.h"
#include "ui/windows/valtlista.h"

namespace vyr::reports {

using core::TRADUCE_;
using platform::ControlKind;
using runtime::Value;

namespace {

// The name of the root item. FIRST and LAST below are places for TRANSFERITEM, not items; line
// items start with "I" and a number, so neither can clash with one.
constexpr const char* kRootName = "INFORME";
constexpr const char* kFirst = "FIRST";
constexpr const char* kLast = "LAST";
// The layout code under which the window keeps its place.
constexpr int kWindowNumber = 151;

namespace Tool {
// Commands of this window's own toolbar buttons, handled in TOOLS beside the common ui::Cmd ones.
enum : int { SubItem = 100, Others = 101, Search = 102, Copy = 103 };
}

// The window is one tree view; its control number 100 is the one the constructor asks for.
platform::DialogTemplate treeTable() {
    platform::DialogTemplate t;
    t.name = "vApuntes";
    t.width = 300;
    t.height = 260;
    t.font = {"MS Sans Serif", 8};
    t.controls = {
        {100,
         ControlKind::TreeView,
         "ARBOL",
         4,
         4,
         292,
         252,
         {},
         platform::ControlStyle::None,
         platform::ControlFont{"System", 10, true}},
    };
    return t;
}

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

// The placeholder is for the screen alone and never enters TEXTO. Lines just created or edited
// show it, while a rebuilt tree and a copied line leave the item blank.
std::string shownText(const ReportLine& line, bool shownBlank) {
    const std::string text = trimmed(line.TEXTO);
    return text.empty() && shownBlank ? TRADUCE_("<Sin texto>") : text;
}

// The tree under an item, as the renumbering reads it.
std::vector<LineNode> nodesUnder(const QTreeWidgetItem* item) {
    // Children are taken in screen order, which is how a drag or a deletion reaches the list. The
    // positions are those before the renumbering, and a negative number is held at 0 because the
    // field is unsigned.
    std::vector<LineNode> nodes;
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        nodes.push_back({static_cast<std::size_t>(std::max(0L, ui::NUMERO(ui::itemName(child)))),
                         nodesUnder(child)});
    }
    return nodes;
}

void expandAll(QTreeWidgetItem* item) {
    item->setExpanded(true);
    for (int i = 0; i < item->childCount(); ++i) expandAll(item->child(i));
}

// Closes every descendant as well, so that opening the item again shows just its direct children.
void collapseAll(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) collapseAll(item->child(i));
    item->setExpanded(false);
}

}  // namespace

// Each entry carries its command in the action's data, which is what the window reads back after
// exec. The four move entries are checkable and show the current drag mode.
MENUAPUNTES::MENUAPUNTES(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("menuApuntes"));
    auto add = [](QMenu* menu, int command, const char* name, const char* text) {
        QAction* a = menu->addAction(platform::toQString(TRADUCE_(text)));
        a->setData(command);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto sub = [this](QMenu* parent, const char* name, const char* text) {
        QMenu* menu = parent->addMenu(platform::toQString(TRADUCE_(text)));
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    add(this, TreeCmd::Edit, "VIEW_EDITAR", "Editar");
    QMenu* nuevo = sub(this, "VIEW_NUEVO", "Nuevo");
    add(nuevo, TreeCmd::NewChild, "VIEW_NUEVO_HIJO", "Hijo");
    add(nuevo, TreeCmd::NewSibling, "VIEW_NUEVO_HERMANO", "Hermano");
    QMenu* expandir = sub(this, "VIEW_EXPANDIR", "Expandir");
    add(expandir, TreeCmd::ExpandAll, "VIEW_EXPANDIR_TODO", "Todo");
    add(expandir, TreeCmd::ExpandGroup, "VIEW_EXPANDIR_GRUPO", "Grupo");
    add(expandir, TreeCmd::ExpandOneLevel, "VIEW_EXPANDIR_UN_NIVEL", "Un Nivel");
    QMenu* contraer = sub(this, "VIEW_CONTRAER", "Contraer");
    add(contraer, TreeCmd::CollapseAll, "VIEW_CONTRAER_TODO", "Todo");
    add(contraer, TreeCmd::CollapseGroup, "VIEW_CONTRAER_GRUPO", "Grupo");
    addSeparator();
    QMenu* mover = sub(this, "VIEW_MOVIMIENTO", "Movimiento");
    add(mover, TreeCmd::MoveLast, "VIEW_MOVIMIENTO_AL_FINAL", "al final")->setCheckable(true);
    add(mover, TreeCmd::MoveFirst, "VIEW_MOVIMIENTO_AL_PRINCIPIO", "al principio")
        ->setCheckable(true);
    add(mover, TreeCmd::MoveBelow, "VIEW_MOVIMIENTO_DEBAJO", "debajo")->setCheckable(true);
    add(mover, TreeCmd::MoveAbove, "VIEW_MOVIMIENTO_ENCIMA", "encima")->setCheckable(true);
}

// Searches the submenus depth first. An action that opens a submenu is entered but never answered
// itself, and separators are passed over because their empty data would read as command 0.
QAction* MENUAPUNTES::commandAction(int command) const {
    std::function<QAction*(const QMenu*)> find = [&](const QMenu* menu) -> QAction* {
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                if (QAction* found = find(a->menu())) return found;
            } else if (!a->isSeparator() && a->data().toInt() == command) {
                return a;
            }
        }
        return nullptr;
    };
    return find(this);
}

// Sets all four entries, not just the chosen one. Qt flips a checkable action when it is chosen,
// so picking the mode already in force would otherwise leave it unchecked.
void MENUAPUNTES::checkMoveMode(int command) {
    for (int mode : {TreeCmd::MoveLast, TreeCmd::MoveFirst, TreeCmd::MoveBelow, TreeCmd::MoveAbove})
        if (QAction* a = commandAction(mode)) a->setChecked(mode == command);
}

VAPUNTES::VAPUNTES(QWidget* owner) : ui::JDDWSINRED(owner, treeTable()) {
    OARBOL_ = control<QTreeWidget>(100);
    OARBOL_->setHeaderHidden(true);
    OARBOL_->setRootIsDecorated(true);
    OARBOL_->setItemsExpandable(true);
    OARBOL_->setSelectionMode(QAbstractItemView::SingleSelection);
    OARBOL_->setIconSize(QSize(16, 16));
    OARBOL_->setContextMenuPolicy(Qt::CustomContextMenu);
    menu_ = new MENUAPUNTES(this);
    connect(OARBOL_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click selects the item before the menu opens.
        if (QTreeWidgetItem* under = OARBOL_->itemAt(at)) OARBOL_->setCurrentItem(under);
        if (QAction* chosen = menu_->exec(OARBOL_->viewport()->mapToGlobal(at)))
            MENUCOMMAND(chosen->data().toInt());
    });
    connect(OARBOL_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* clicked) {
        // Only an item without children opens the editor; on the others a double click is left to
        // the tree, which opens or closes the branch.
        if (clicked && clicked->childCount() == 0) EDITAR();
    });
    // A scroll area receives its mouse events in the viewport, so the filter that drives the drags
    // goes there and not on the tree.
    OARBOL_->viewport()->installEventFilter(this);
    setWindowTitle(QString());
}

VAPUNTES::~VAPUNTES() = default;

// Loads report `numero` and builds the tree, buttons and menus for it. NOEDITAR_ is set early
// because the caption, the buttons and the "Otros" menu depend on it.
void VAPUNTES::SETUP(int numero, const std::string& nombre, bool noEditar) {
    ALISTA_.clear();
    ARECNOS_.clear();
    NINFORME_ = numero;
    CNOMBRE = trimmed(nombre);
    LCAMBIADO_ = false;
    NOEDITAR_ = noEditar;
    std::string caption = std::to_string(numero) + ". " + CNOMBRE;
    if (NOEDITAR_) caption = trimmed(caption) + " " + TRADUCE_("[NO MODIFICABLE]");

    LoadedLines loaded = loadLineList(numero);
    ALISTA_ = std::move(loaded.lines);
    ARECNOS_ = std::move(loaded.recnos);

    LARRASTRANDO_ = false;
    // A dropped line goes below its target until the user chooses another mode in the context
    // menu.
    PONMOVER(TreeCmd::MoveBelow);
    REHAZTV();

    std::vector<ui::ToolButton> buttons;
    if (NOEDITAR_) {
        buttons = {
            {ui::Cmd::Accept, 9, TRADUCE_("Terminar"), {}},
            {ui::Cmd::Edit, 7, TRADUCE_("Mostrar"), TRADUCE_("Visualiza el registro actual")},
            {Tool::Search, 11, TRADUCE_("Buscar"),
             TRADUCE_("Busca los apuntes que usan una cuenta o grupo de cuentas")}};
        // The read-only menu has this single entry, so OTROS does not look at the number of the
        // choice.
        AOTROS_ = {Value(TRADUCE_("Mostrar claves"))};
    } else {
        buttons = {
            {ui::Cmd::Accept, 9, TRADUCE_("Aceptar"), {}},
            {ui::Cmd::Cancel, 10, TRADUCE_("Cancelar"), {}},
            {ui::Cmd::New, 6, TRADUCE_("Nuevo"), TRADUCE_("Crear un registro nuevo")},
            {Tool::SubItem, 43, TRADUCE_("Subapartado"),
             TRADUCE_("Crear un subapartado del registro actual, si es un Grupo")},
            {ui::Cmd::Edit, 7, TRADUCE_("Editar"), TRADUCE_("Modificar el registro actual")},
            {ui::Cmd::Delete, 8, TRADUCE_("Borrar"), TRADUCE_("Borrar el registro actual")},
            {Tool::Search, 11, TRADUCE_("Buscar"),
             TRADUCE_("Busca los apuntes que usan una cuenta o grupo de cuentas")},
            {Tool::Copy, 60, TRADUCE_("Copiar"), TRADUCE_("Crea un nuevo apunte copia del actual")},
        };
        // The order is tied to the cases of OTROS: 1 to 5 are the entries after the first string
        // of the nested array, 6 shows the keys and 7 the report in the browser. Inserting an
        // entry shifts the cases after it.
        AOTROS_ = {
            Value::array({Value(TRADUCE_("Cambios Globales")),
                          Value(TRADUCE_("Margen Texto : cambiar desde un nivel")),
                          Value(TRADUCE_("Margen Importe : cambiar desde un nivel")),
                          Value("%" + TRADUCE_("Condición : cambiar Siempre -> Si importe %- 0")),
                          Value(TRADUCE_("Condición : cambiar importe %- 0 -> Siempre")),
                          Value("%" + TRADUCE_("Cambiar plantilla lista de cuentas"))}),
            Value("%" + TRADUCE_("Mostrar claves")),
            Value("%" + TRADUCE_("Visualizar el informe en el navegador"))};
    }
    buttons.push_back({Tool::Others, 58, TRADUCE_("Otros"), TRADUCE_("Otras opciones")});
    // BUSCAR casts the entry's number to LineSearch, so the order here must follow that
    // enumeration.
    searchMenu_ = {Value(TRADUCE_("Cuentas")), Value("%" + TRADUCE_("Claves")),
                   Value("%" + TRADUCE_("Texto"))};
    ui::JDDWSINRED::SETUP(kWindowNumber, std::nullopt, buttons, "ContaInformesApuntes");
    // The toolbar may have widened the window: the tree takes the width.
    OARBOL_->resize(width() - 2 * OARBOL_->x(), OARBOL_->height());
    setWindowTitle(platform::toQString(caption));
}

// The name of the item for position `n`: 12 gives "I12". number() is its inverse, and finding
// lines by name depends on the two agreeing.
std::string VAPUNTES::N2S(std::size_t n) { return "I" + std::to_string(n); }

QTreeWidgetItem* VAPUNTES::item(const std::string& name) const {
    return ui::findItem(*OARBOL_, name);
}

// Answers 0 for the report itself and for no item, so callers treat 0 as "not a line" before they
// index ALISTA_ with the position less 1.
std::size_t VAPUNTES::number(const QTreeWidgetItem* i) const {
    if (!i) return 0;
    return static_cast<std::size_t>(std::max(0L, ui::NUMERO(ui::itemName(i))));
}

// Without a current item the report stands in, so a new line still has a place to go.
QTreeWidgetItem* VAPUNTES::selectedItem() const {
    QTreeWidgetItem* current = OARBOL_->currentItem();
    return current ? current : item(kRootName);
}

// Reads the parent from the tree and not from PADRE, which is out of date after a drag until the
// next GENERALISTA. 0 means directly under the report, or no such item.
std::size_t VAPUNTES::ELPADREDE(std::size_t n) const {
    const QTreeWidgetItem* i = item(N2S(n));
    return i ? number(i->parent()) : 0;
}

void VAPUNTES::PONVISIBLE(QTreeWidgetItem* i) {
    if (!i) return;
    OARBOL_->scrollToItem(i);
    OARBOL_->setCurrentItem(i);
}

// Adds the item for a line already in ALISTA_, as the last child of `parent`. The tree takes
// ownership through the parent.
QTreeWidgetItem* VAPUNTES::addItem(std::size_t position, QTreeWidgetItem* parent, bool shownBlank) {
    const ReportLine& line = ALISTA_[position - 1].line;
    auto* i = new QTreeWidgetItem(parent);
    ui::setItemName(i, N2S(position));
    i->setText(0, platform::toQString(shownText(line, shownBlank)));
    i->setIcon(0, lineKindIcon(line.TIPO));
    return i;
}

// Builds the whole tree from ALISTA_. Every earlier item pointer is dead afterwards, and the
// selection and the open branches are lost.
void VAPUNTES::REHAZTV() {
    OARBOL_->clear();
    auto* root = new QTreeWidgetItem(OARBOL_);
    ui::setItemName(root, kRootName);
    root->setText(0, platform::toQString(CNOMBRE));
    root->setIcon(0, lineKindIcon(1));
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    std::vector<QTreeWidgetItem*> items;
    items.reserve(ALISTA_.size());
    for (std::size_t k = 1; k <= ALISTA_.size(); ++k) {
        // `items` holds just the lines before k, which is why a parent must come earlier. At k =
        // 3, PADRE 1 gives items[0], while PADRE 0, 3 or 5 gives the root.
        const int parent = ALISTA_[k - 1].line.PADRE;
        // A parent that is not an earlier line (data written elsewhere)
        // puts the line under the report.
        QTreeWidgetItem* under = parent >= 1 && static_cast<std::size_t>(parent) < k
                                     ? items[static_cast<std::size_t>(parent) - 1]
                                     : root;
        items.push_back(addItem(k, under, false));
    }
    EXPANDNIVEL(root);
}

// Makes the list follow the tree, then rebuilds the tree so that the item names match the new
// positions. Both halves are needed: names left from the old numbering would lead to other lines.
// Callers must look items up again afterwards.
void VAPUNTES::GENERALISTA() {
    if (QTreeWidgetItem* root = item(kRootName))
        ALISTA_ = renumberedList(ALISTA_, nodesUnder(root));
    REHAZTV();
}

// Checks the keys on the renumbered list, so the line number of a fault is also the name of its
// item. The faulty line is selected and opened at once; the answer stays false even when the user
// corrects it there, and the check has to be run again.
bool VAPUNTES::CONTROLERRORESLINEAS() {
    GENERALISTA();
    const auto fault = checkLineKeys(ALISTA_);
    if (!fault) return true;
    core::MUESTRAERROR(fault->message);
    if (fault->line > 0) {
        PONVISIBLE(item(N2S(fault->line)));
        EDITAR();
    }
    return false;
}

// A read-only window answers true without writing. When the save fails the changes stay flagged,
// so a later cancel asks about them again.
bool VAPUNTES::GRABAR() {
    if (NOEDITAR_) return true;
    GENERALISTA();
    if (!saveLineList(ALISTA_, ARECNOS_)) return false;
    LCAMBIADO_ = false;
    return true;
}

bool VAPUNTES::GRABADATOS_() { return GRABAR(); }

// A read-only window, one without changes and a "no" to the question all let the window close
// without saving.
std::optional<bool> VAPUNTES::CONTROLALCANCELAR() {
    // Lines that could not be saved keep the window open with them.
    if (!NOEDITAR_ && LCAMBIADO_ && core::PREGUNTA(TRADUCE_("¿ Grabamos los cambios ?")))
        return GRABAR();
    return true;
}

void VAPUNTES::TOOLS(int command) {
    switch (command) {
        case ui::Cmd::New:
            NUEVOHERMANO();
            break;
        case ui::Cmd::Edit:
            EDITAR();
            break;
        case ui::Cmd::Delete:
            BORRAR();
            break;
        case Tool::SubItem:
            NUEVOHIJO();
            break;
        case Tool::Others:
            if (const int chosen = common::LANZAMENU(this, AOTROS_, ui::Cmd::FirstOther))
                OTROS(chosen - 5000);
            break;
        case Tool::Search:
            // The entries are numbered from 20001, so taking away 20000 gives 1, 2 or 3, and 0
            // means nothing was chosen.
            if (const int chosen = common::LANZAMENU(this, searchMenu_, 20001))
                BUSCAR(chosen - 20000);
            break;
        case Tool::Copy:
            COPIAR();
            break;
        default:
            break;
    }
}

// Commands that are not the tree's own go on to COMANDO, the general command routine.
void VAPUNTES::MENUCOMMAND(int command) {
    QTreeWidgetItem* selected = OARBOL_->currentItem();
    switch (command) {
        case TreeCmd::Edit:
            EDITAR();
            break;
        case TreeCmd::NewChild:
            NUEVOHIJO();
            break;
        case TreeCmd::NewSibling:
            NUEVOHERMANO();
            break;
        case TreeCmd::ExpandAll:
            if (QTreeWidgetItem* root = item(kRootName)) EXPANDBRANCH(root);
            // Opening every branch moves the rows, so the selected line is brought back into view,
            // at the top.
            if (selected) OARBOL_->scrollToItem(selected, QAbstractItemView::PositionAtTop);
            break;
        case TreeCmd::ExpandGroup:
            if (selected) EXPANDBRANCH(selected);
            break;
        case TreeCmd::ExpandOneLevel:
            EXPANDNIVEL(selected);
            break;
        case TreeCmd::CollapseAll:
            if (QTreeWidgetItem* root = item(kRootName)) {
                COLLAPSEBRANCH(root);
                // Its branch is now closed, so the selection moves to the root, which is still
                // visible.
                OARBOL_->setCurrentItem(root);
                OARBOL_->scrollToTop();
            }
            break;
        case TreeCmd::CollapseGroup:
            if (selected) COLLAPSEBRANCH(selected);
            break;
        case TreeCmd::MoveLast:
        case TreeCmd::MoveFirst:
        case TreeCmd::MoveBelow:
        case TreeCmd::MoveAbove:
            PONMOVER(command);
            break;
        default:
            COMANDO(command);
            break;
    }
}

void VAPUNTES::OTROS(int choice) {
    if (choice >= 15001) {
        // The search menu's numbers (20001 on) come through the command
        // routine as "Otros" choices.
        BUSCAR(choice - 15000);
        return;
    }
    if (NOEDITAR_) {
        NOTEPADCLAVES();
        return;
    }
    switch (choice) {
        case 1:
            CGMARGENES(TRADUCE_("Margen Texto : cambiar desde un nivel"), MarginField::Text);
            break;
        case 2:
            CGMARGENES(TRADUCE_("Margen Importe : cambiar desde un nivel"), MarginField::Amount);
            break;
        case 3:
            // 1 stands for "Siempre" and 2 for the condition on the amount, as the menu texts pair
            // them; the next case swaps them back.
            CGCONDICION(1, 2);
            break;
        case 4:
            CGCONDICION(2, 1);
            break;
        case 5:
            CGLISTACUENTAS();
            break;
        case 6:
            NOTEPADCLAVES();
            break;
        default:
            NOTEPADTODO();
            break;
    }
}

void VAPUNTES::EXPANDONELEVEL(QTreeWidgetItem* i) {
    if (i) i->setExpanded(true);
}

void VAPUNTES::COLLAPSEONELEVEL(QTreeWidgetItem* i) {
    if (i) i->setExpanded(false);
}

void VAPUNTES::EXPANDBRANCH(QTreeWidgetItem* i) {
    if (i) expandAll(i);
}

void VAPUNTES::COLLAPSEBRANCH(QTreeWidgetItem* i) {
    if (i) collapseAll(i);
}

// Shows exactly one level: the item is opened and everything below its children is closed, even
// branches the user had opened before.
void VAPUNTES::EXPANDNIVEL(QTreeWidgetItem* i) {
    if (!i) return;
    i->setExpanded(true);
    for (int c = 0; c < i->childCount(); ++c) collapseAll(i->child(c));
}

// The chooser answers through the shared array GR_DATOS, with the kind as its first element. 0
// means none was chosen. The array is emptied so that the next dialog's result is not mistaken for
// this one.
int VAPUNTES::ELIGETIPO() {
    VTIPOS chooser(this);
    chooser.exec();
    int kind = 0;
    if (core::GR_DATOS.isArray() && !core::GR_DATOS.asArray()->empty()) {
        const Value& first = (*core::GR_DATOS.asArray())[0];
        if (first.isNumber()) kind = static_cast<int>(first.asNumber());
    }
    core::GR_LIMPIA();
    return kind;
}

// Opens the editor on a line, or on a new one when `line` is 0. Whether it was accepted is known
// just from the result array being filled, which is then cleared for the next dialog.
bool VAPUNTES::runLineEditor(std::size_t line, int kind) {
    VUNAPUNTE editor(this);
    editor.ui::JDDW::SETUP(150, std::nullopt, std::nullopt, VUNAPUNTE::helpTopic(kind));
    editor.SETUP2(line, kind);
    editor.SHOW();
    if (!core::GR_CONDATOS()) return false;
    core::GR_LIMPIA();
    return true;
}

void VAPUNTES::NUEVOHIJO() {
    QTreeWidgetItem* selected = selectedItem();
    if (!selected) return;
    const std::size_t n = number(selected);
    // The report itself, number 0, takes children like a group. The check comes before the kind is
    // asked, so the user does not fill in a line that has no place.
    if (n != 0 && n <= ALISTA_.size() && ALISTA_[n - 1].line.TIPO != kGroup) {
        core::MUESTRAERROR(TRADUCE_("Este apunte no admite Subapartados"));
        OARBOL_->setFocus();
        return;
    }
    NUEVO(true);
}

// The kind's own editor appends the line to ALISTA_, and this method then gives it its report,
// parent and kind and its item in the tree. A cancel at any step returns before the tree or the
// change flag is touched.
void VAPUNTES::NUEVO(bool asChild) {
    const int kind = ELIGETIPO();
    if (kind == 0) return;
    OARBOL_->setFocus();
    const std::size_t d = ALISTA_.size();
    switch (kind) {
        case kSeparator:
            if (!EDITASEPARACION(0)) return;
            break;
        case kPageBreak:
            if (!EDITASALTOPAGINA(0)) return;
            break;
        case kHeaderText:
            if (!EDITACABECERA(0)) return;
            break;
        default:
            if (!runLineEditor(0, kind)) return;
            break;
    }
    // Without exactly one line more than before there is no new line to complete, and position g
    // would be past the end of the list.
    if (ALISTA_.size() != d + 1) return;
    const std::size_t g = d + 1;
    std::size_t f = 0;
    if (d > 0) {
        const std::size_t n = number(selectedItem());
        // A sibling takes the parent of the selected line. It is added as the last child there,
        // not next to the selection.
        if (n != 0) f = asChild ? n : ELPADREDE(n);
    }
    // The helpers that blank a line leave these three fields alone, so they are set here for every
    // kind.
    ReportLine& line = ALISTA_[g - 1].line;
    line.INFORME = NINFORME_;
    line.PADRE = static_cast<int>(f);
    line.TIPO = kind;
    QTreeWidgetItem* parent = f ? item(N2S(f)) : item(kRootName);
    if (!parent) parent = item(kRootName);
    PONVISIBLE(addItem(g, parent, true));
    LCAMBIADO_ = true;
}

// Edits the selected line in place, so its position and its item stay the same. The root has
// number 0 and is left alone.
void VAPUNTES::EDITAR() {
    OARBOL_->setFocus();
    QTreeWidgetItem* selected = selectedItem();
    const std::size_t n = number(selected);
    if (n == 0 || n > ALISTA_.size()) return;
    switch (ALISTA_[n - 1].line.TIPO) {
        case kSeparator:
            EDITASEPARACION(n);
            break;
        case kPageBreak:
            // A page break has nothing to edit, so it returns before the line is flagged as
            // changed.
            return;
        case kHeaderText:
            EDITACABECERA(n);
            break;
        default:
            if (!runLineEditor(n, ALISTA_[n - 1].line.TIPO)) return;
            break;
    }
    selected->setText(0, platform::toQString(shownText(ALISTA_[n - 1].line, true)));
    PONVISIBLE(selected);
    LCAMBIADO_ = true;
}

// Gives a line its blank contents and answers its position from 1; position 0 appends one first.
// The kind, parent, report and record number are kept, so an existing line remains the same
// record. Appending can move the list in memory, so references into ALISTA_ must be taken after
// this call.
std::size_t VAPUNTES::APUNTEENBLANCO(std::size_t position) {
    if (position == 0) {
        ALISTA_.emplace_back();
        position = ALISTA_.size();
    }
    ReportLine& l = ALISTA_[position - 1].line;
    l.TEXTO.clear();
    l.MODO_IMP = l.LINEA_SEP = l.LINEA_DEB = l.LINEA_ENC = l.CONDICION = 0;
    l.MARGEN_TXT = l.MARGEN_IMP = l.ALIN_TXT = l.ALIN_IMP = l.DECIMALES = 0;
    l.CLAVE.clear();
    l.DATOS.clear();
    l.SUMAR = false;
    l.PORC = " ";
    return position;
}

bool VAPUNTES::EDITASALTOPAGINA(std::size_t position) {
    // An existing page break has no contents to change; only position 0 creates one.
    if (position > 0) return false;
    ALISTA_[APUNTEENBLANCO(0) - 1].line.TEXTO = TRADUCE_("SALTO DE PAGINA");
    return true;
}

bool VAPUNTES::EDITASEPARACION(std::size_t position) {
    static const std::string kPatterns[] = {"------------------", "- - - - - - - - - ",
                                            "..................", "-.-.-.-.-.-.-.-.-.",
                                            "-..-..-..-..-..-.."};
    std::vector<std::string> choices{TRADUCE_("Línea en blanco") + "   "};
    for (const std::string& p : kPatterns) choices.push_back(p);
    const long choice = ui::ALTLISTASIMPLE(this, choices, 0);
    // Anything outside the six entries is a cancel, caught before the line is blanked, so its old
    // contents survive.
    if (choice < 1 || choice > 6) return false;
    ReportLine& l = ALISTA_[APUNTEENBLANCO(position) - 1].line;
    if (choice == 1) {
        l.TEXTO = TRADUCE_("SEPARACION: Línea en blanco");
    } else {
        // Entry 1 is the blank line, so the patterns start at 2: choice 4 takes kPatterns[2], the
        // dotted one. The text repeats the pattern four times, while LINEA_SEP keeps the choice
        // itself.
        const std::string& p = kPatterns[choice - 2];
        l.TEXTO = TRADUCE_("SEPARACION") + ": " + p + p + p + p;
    }
    l.LINEA_SEP = static_cast<int>(choice);
    return true;
}

bool VAPUNTES::EDITACABECERA(std::size_t position) {
    LineInput input;
    input.caption = TRADUCE_("Nueva cabecera") + " :";
    input.prompt = TRADUCE_("Cambio del texto de la columna de descripción");
    input.length = 40;
    // Copied before the line is blanked, as the user is offered the present heading to change.
    const std::string current = position > 0 ? ALISTA_[position - 1].line.TEXTO : std::string();
    // 16 is the length of "NUEVA CABECERA: ", the prefix written in front of the answer below. A
    // text no longer than that offers an empty field.
    input.initial = Value(current.size() > 16 ? trimmed(current.substr(16)) : std::string());
    const LineAnswer answer = askLineInput(this, input);
    if (!answer.accepted) return false;
    ALISTA_[APUNTEENBLANCO(position) - 1].line.TEXTO =
        TRADUCE_("NUEVA CABECERA") + ": " + answer.text;
    return true;
}

void VAPUNTES::BORRAR() {
    OARBOL_->setFocus();
    QTreeWidgetItem* selected = selectedItem();
    // The report itself cannot be deleted, just its lines.
    if (!selected || ui::itemName(selected) == kRootName) return;
    const std::string text = trimmed(platform::fromQString(selected->text(0)));
    if (!core::PREGUNTA(core::_1(TRADUCE_("¿ Borramos : %1 ?"), text))) return;
    // Found before the deletion, while `selected` still exists.
    QTreeWidgetItem* previous = OARBOL_->itemAbove(selected);
    // Qt deletes the children with the item, so a group goes with all its lines. They stay in
    // ALISTA_ for now, which keeps the positions in the other items' names valid; the next
    // renumbering reads the tree, where they no longer are.
    delete selected;
    if (previous) OARBOL_->setCurrentItem(previous);
    LCAMBIADO_ = true;
}

void VAPUNTES::COPIAR() {
    OARBOL_->setFocus();
    const std::size_t c = number(selectedItem());
    if (c == 0 || c > ALISTA_.size()) return;
    // Copies this one line; the children of a group are not copied with it.
    LineRecord copy = ALISTA_[c - 1];
    // The copy must not keep the record and number of its original, or two lines of the list would
    // claim the same ones.
    copy.recno = 0;
    copy.line.NUMERO = 0;
    // PADRE of the original may be out of date after a drag, so the parent comes from the tree.
    const std::size_t f = ELPADREDE(c);
    copy.line.PADRE = static_cast<int>(f);
    ALISTA_.push_back(std::move(copy));
    QTreeWidgetItem* parent = f ? item(N2S(f)) : item(kRootName);
    PONVISIBLE(addItem(ALISTA_.size(), parent ? parent : item(kRootName), false));
    LCAMBIADO_ = true;
}

void VAPUNTES::PONMOVER(int command) {
    NMOVER_ = command;
    menu_->checkMoveMode(command);
}

void VAPUNTES::clearDropHighlight() {
    // An empty brush gives the item back its normal background.
    if (ODESTINO) ODESTINO->setBackground(0, QBrush());
}

// Starts a drag, except for the root or an empty spot, where LARRASTRANDO_ stays false.
// eventFilter reads that flag to learn whether a drag began.
void VAPUNTES::TREEVIEWDRAGBEGIN(QTreeWidgetItem* dragged) {
    OARRASTRADO = dragged;
    if (!dragged || ui::itemName(dragged) == kRootName) {
        OARRASTRADO = nullptr;
        return;
    }
    ODESTINO = nullptr;
    LARRASTRANDO_ = true;
    // The grab brings the mouse moves and the release here even when the pointer leaves the tree;
    // TREEVIEWDRAGEND gives it back.
    OARBOL_->viewport()->grabMouse();
}

void VAPUNTES::TREEVIEWDRAGMOVE(QPoint point) {
    if (!LARRASTRANDO_) return;
    const QRect client = OARBOL_->viewport()->rect();
    const bool inside = client.contains(point);
    OARBOL_->viewport()->setCursor(inside ? Qt::ArrowCursor : Qt::ForbiddenCursor);
    // Outside the tree there is no target, so letting go there moves nothing.
    QTreeWidgetItem* under = inside ? OARBOL_->itemAt(point) : nullptr;
    // Moves within the same item end here, so the highlight is repainted just when the target
    // changes.
    if (under == ODESTINO) return;
    clearDropHighlight();
    ODESTINO = under;
    if (ODESTINO) ODESTINO->setBackground(0, OARBOL_->palette().brush(QPalette::Highlight));
}

// Turns the drop target and the drag mode into a parent and a place, and leaves the move to
// TRANSFERITEM.
void VAPUNTES::TREEVIEWDRAGEND() {
    if (!LARRASTRANDO_) return;
    // The grab and the drag state end before the move is tried, because a refused move opens a
    // message that needs the mouse.
    OARBOL_->viewport()->releaseMouse();
    OARBOL_->viewport()->unsetCursor();
    LARRASTRANDO_ = false;
    clearDropHighlight();
    QTreeWidgetItem* target = ODESTINO;
    ODESTINO = nullptr;
    if (target && target != OARRASTRADO) {
        std::string parent;
        std::string after;
        QTreeWidgetItem* targetParent = target->parent();
        switch (NMOVER_) {
            case TreeCmd::MoveLast:
                parent = ui::itemName(target);
                after = kLast;
                break;
            case TreeCmd::MoveFirst:
                parent = ui::itemName(target);
                after = kFirst;
                break;
            case TreeCmd::MoveAbove: {
                parent = targetParent ? ui::itemName(targetParent) : kRootName;
                // For a first child the index is -1, for which Qt answers null, and the place
                // becomes FIRST. The root has no parent, so a drop on it also goes first under the
                // report.
                QTreeWidgetItem* previous =
                    targetParent ? targetParent->child(targetParent->indexOfChild(target) - 1)
                                 : nullptr;
                after = previous ? ui::itemName(previous) : kFirst;
                break;
            }
            default:
                parent = targetParent ? ui::itemName(targetParent) : kRootName;
                // Below the report itself means last among its direct children, as nothing can
                // stand beside the root.
                after = targetParent ? ui::itemName(target) : kLast;
                break;
        }
        TRANSFERITEM(OARRASTRADO, parent, after);
    }
    if (OARRASTRADO) OARBOL_->setCurrentItem(OARRASTRADO);
    OARRASTRADO = nullptr;
}

// The walk starts at `b` itself, so an item counts as its own ancestor. TRANSFERITEM relies on
// this to refuse a move into the item's own branch, including the item itself.
bool VAPUNTES::ESANTEPASADODE(const std::string& a, const std::string& b) const {
    if (b.empty()) return false;
    for (const QTreeWidgetItem* walk = item(b); walk; walk = walk->parent())
        if (ui::itemName(walk) == a) return true;
    return false;
}

// Moves an item with its whole branch under another parent. All refusals come before the item is
// detached, so a refused move leaves the tree as it was. ALISTA_ is not touched and follows at the
// next GENERALISTA.
void VAPUNTES::TRANSFERITEM(QTreeWidgetItem* moved, const std::string& parentName,
                            const std::string& afterName) {
    const std::string impossible = TRADUCE_("No es posible hacer este movimiento");
    if (!moved || ui::itemName(moved) == kRootName ||
        ESANTEPASADODE(ui::itemName(moved), parentName)) {
        core::MUESTRAERROR(impossible);
        return;
    }
    QTreeWidgetItem* parent = item(parentName);
    // The report has number 0 and takes any line; another parent must be of kind kGroup.
    const std::size_t k = number(parent);
    if (!parent || (k > 0 && k <= ALISTA_.size() && ALISTA_[k - 1].line.TIPO != kGroup)) {
        core::MUESTRAERROR(TRADUCE_("Sólamente se pude mover a un elemento que sea GRUPO"));
        return;
    }
    QTreeWidgetItem* after = afterName == kFirst || afterName == kLast ? nullptr : item(afterName);
    // The item has to leave its old parent first, since Qt ignores the insertion of an item that
    // still has one.
    QTreeWidgetItem* oldParent = moved->parent();
    if (oldParent)
        oldParent->removeChild(moved);
    else
        OARBOL_->takeTopLevelItem(OARBOL_->indexOfTopLevelItem(moved));
    // Counted after the removal, so the index is right within one parent too. Moving A below C in
    // A B C D leaves B C D, where C is 1; A goes in at 2 and gives B C A D.
    int at = parent->childCount();
    if (afterName == kFirst)
        at = 0;
    else if (after && after->parent() == parent)
        at = parent->indexOfChild(after) + 1;
    parent->insertChild(at, moved);
    parent->setExpanded(true);
    LCAMBIADO_ = true;
}

// Runs the drags by hand from the viewport's mouse events: a press is remembered, enough movement
// starts the drag, and the release drops it. While a drag runs, moves and the release are kept
// from the tree, which would otherwise treat them as a selection.
bool VAPUNTES::eventFilter(QObject* watched, QEvent* event) {
    if (watched != OARBOL_->viewport()) return ui::JDDWSINRED::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) pressedAt_ = e->position().toPoint();
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint at = e->position().toPoint();
            if (LARRASTRANDO_) {
                TREEVIEWDRAGMOVE(at);
                return true;
            }
            // A shorter movement is still a click. With a distance of 10, a press at (20, 20)
            // moved to (25, 24) counts 9 and waits; at (26, 24) it counts 10 and the drag begins.
            if (pressedAt_ && (e->buttons() & Qt::LeftButton) &&
                (at - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
                // The item under the press is dragged, not the one the pointer has reached by now.
                QTreeWidgetItem* dragged = OARBOL_->itemAt(*pressedAt_);
                // Forgotten at once, so that one press starts at most one drag.
                pressedAt_.reset();
                TREEVIEWDRAGBEGIN(dragged);
                // When the drag was refused the event goes on to the tree as usual.
                return LARRASTRANDO_;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            pressedAt_.reset();
            if (LARRASTRANDO_) {
                TREEVIEWDRAGEND();
                return true;
            }
            break;
        default:
            break;
    }
    return ui::JDDWSINRED::eventFilter(watched, event);
}

void VAPUNTES::CGMARGENES(const std::string& title, MarginField field) {
    int values[3] = {0, 0, 0};
    const char* prompts[] = {"Nivel inicial :", "Margen inicial :", "Incremento por nivel :"};
    for (int i = 0; i < 3; ++i) {
        LineInput input;
        input.caption = title;
        input.prompt = TRADUCE_(prompts[i]);
        input.type = 'N';
        input.length = 2;
        input.picture = "99";
        input.initial = Value(0);
        const LineAnswer answer = askLineInput(this, input);
        // All three values are asked before a line is changed, so a cancel at any of them leaves
        // the margins alone.
        if (!answer.accepted) return;
        values[i] = static_cast<int>(answer.number);
    }
    // Levels come from the shape of the tree, so the list must follow it before the margins are
    // worked out.
    GENERALISTA();
    changeMargins(ALISTA_, field, values[0], values[1], values[2]);
}

void VAPUNTES::CGCONDICION(int from, int to) { switchCondition(ALISTA_, from, to); }

void VAPUNTES::CGLISTACUENTAS() {
    LineInput input;
    input.caption =
        TRADUCE_("Nueva Plantilla [%c = cuenta %t = texto sin espacios %T = texto completo]");
    input.prompt = TRADUCE_("Plantilla :");
    input.length = 40;
    input.initial = Value(std::string());
    const LineAnswer answer = askLineInput(this, input);
    // Only a cancel stops here; an accepted empty text is passed on as the new template.
    if (!answer.accepted) return;
    GENERALISTA();
    replaceListTemplates(ALISTA_, answer.text);
    REHAZTV();
}

// Looks for an account, a text or the keys, then lets the user open the lines found one after
// another. A search by keys asks for nothing; an unknown `kind` is ignored.
void VAPUNTES::BUSCAR(int kind) {
    std::string text;
    if (kind == static_cast<int>(LineSearch::Accounts) ||
        kind == static_cast<int>(LineSearch::Text)) {
        LineInput input;
        if (kind == static_cast<int>(LineSearch::Accounts)) {
            const auto digits = static_cast<unsigned>(core::NDIGITOSCUENTA);
            input.caption = TRADUCE_("Indica la/s cuenta/s a buscar");
            input.prompt = TRADUCE_("Cuenta(s)") + " :";
            input.length = digits;
            input.picture = "9999999";
            // The dialog's search button then comes back to this window's JLEEBUSCAR.
            input.search = true;
        } else {
            input.caption = TRADUCE_("Indica el texto a buscar");
            input.prompt = TRADUCE_("Texto") + " :";
            input.length = 12;
        }
        input.initial = Value(std::string());
        const LineAnswer answer = askLineInput(this, input);
        text = trimmed(answer.text);
        if (!answer.accepted || text.empty()) return;
        if (kind == static_cast<int>(LineSearch::Text)) text = runtime::upper(text);
    } else if (kind != static_cast<int>(LineSearch::Keys)) {
        return;
    }
    // The matches carry positions in ALISTA_, which are used below as item names, so list and tree
    // must agree before the search.
    GENERALISTA();
    const std::vector<LineMatch> matches =
        searchLines(ALISTA_, static_cast<LineSearch>(kind), text);
    if (matches.empty()) {
        if (kind == static_cast<int>(LineSearch::Accounts))
            core::MENSAJE(core::_1(TRADUCE_("No hay ninguna referencia a : %1"), text));
        else if (kind == static_cast<int>(LineSearch::Keys))
            core::MENSAJE(TRADUCE_("No se han creado claves en este informe"));
        else
            core::MENSAJE(TRADUCE_("No se ha encontrado ningún texto que contenga") + " " + text);
        return;
    }
    std::vector<std::string> shown;
    for (const LineMatch& m : matches) shown.push_back(m.shown);
    // The list comes back after each edit until it is cancelled; a single match is opened once.
    // EDITAR does not renumber, so the positions found stay good through the loop, though the
    // texts listed remain those of the search.
    while (true) {
        const long picked = ui::ALTLISTASIMPLE(this, shown, 0);
        if (picked < 1 || static_cast<std::size_t>(picked) > matches.size()) return;
        PONVISIBLE(item(N2S(matches[static_cast<std::size_t>(picked) - 1].line)));
        EDITAR();
        if (matches.size() == 1) return;
    }
}

// Writes a page from the lines as they stand in the window, saved or not, into a temporary file
// and shows it. `write` decides the contents, so both pages share these steps.
void VAPUNTES::showPage(void (*write)(common::DOCHTM&, const LineList&)) {
    GENERALISTA();
    common::DOCHTM page(common::FICHTEMPORAL("htm"), CNOMBRE);
    write(page, ALISTA_);
    page.MUESTRA();
}

void VAPUNTES::NOTEPADCLAVES() { showPage(writeKeysPage); }

void VAPUNTES::NOTEPADTODO() { showPage(writeReportPage); }

// Called for the search button of the account field; it answers whether an account was chosen, and
// its code.
std::pair<bool, std::string> VAPUNTES::JLEEBUSCAR(ui::VJLEE& dialog) {
    return chooseAccountCode(dialog);
}

// The window is a local object, so it and its unsaved lines are gone once SHOW returns.
void EDITAAPUNTES(QWidget* owner, int numero, const std::string& nombre, bool noEditar) {
    VAPUNTES window(owner);
    window.SETUP(numero, nombre, noEditar);
    window.SHOW();
}

}  // namespace vyr::reports
