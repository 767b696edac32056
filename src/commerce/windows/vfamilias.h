#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commerce/family_tree.h"
#include "ui/windows/jddl.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QTableWidget;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::commerce {

// VEFAMILIAS: one family's name, discount and kind ("Fijo", "Acumulable")
// and the labels of its characteristics; rows its ancestors label are shown
// locked with their labels. Writes nothing: result() after an accept.
class VEFAMILIAS : public ui::JDDL {
public:
    // `number` 0: a new family under `parent`.
    VEFAMILIAS(QWidget* owner, const FamilyTree& tree, int number, int parent);
    const std::optional<FamilyTree::Data>& result() const { return result_; }
    QTableWidget* labels() const { return labels_; }

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    // Ancestors' rows in their colours, the current one darker.
    void paintLockedRows();

    ui::KELDORSLE* name_ = nullptr;
    ui::KELDORSLE* discount_ = nullptr;
    QTableWidget* labels_ = nullptr;
    std::optional<FamilyTree::Data> result_;
};

// VFAMILIAS: the family tree editor. The tree under its root "Familias";
// "Nueva" (a brother of the selected family), "SubFamilia" (a child),
// "Editar", "Borrar" (with its branch), "Buscar"; families dragged onto a
// family become its last child, dropped above or below it its brother.
// The context menu ("View") edits, adds, expands and collapses, and picks
// in "Movimiento" where a dropped family lands (the last child of the
// target when the editor opens). "Aceptar" saves both family tables;
// closing with changes asks "¿ Grabamos los cambios ?".
class VFAMILIAS : public ui::JDDL {
public:
    // `chooser`: the family list chooser (VFAMILIASLISTA): "Elegir" (and a
    // double click) marks or unmarks the selected family, nothing is edited,
    // moved or saved; accepting leaves the marked families in chosen().
    explicit VFAMILIAS(QWidget* owner, bool chooser = false);

    FamilyTree& tree() { return tree_; }
    QTreeWidget* view() const { return view_; }
    // The family of the selected item; 0 for the root.
    int selected() const;
    void select(int number);
    // The commands of the toolbar.
    void NUEVO(bool child);
    void EDITAR();
    void BORRAR();
    void BUSCAR();
    // A drop of the selected family on `target` (0: the root).
    void drop(int target, FamilyTree::Drop where);
    // A drop on `target` where the drop mode says.
    void drop(int target);
    // The context menu's commands; any other goes to COMANDO.
    void MENUCOMMAND(int command);
    // PONMOVER: the drop mode, one of the "Movimiento" commands, the only
    // one of them checked.
    void PONMOVER(int command);
    int NMOVER() const { return move_; }
    // MENUFAMILIAS, or MENUFAMILIASLISTA in the chooser.
    QMenu* contextMenu() const { return menu_; }
    // REHAZTV: the tree again from the list, one level open.
    void REHAZTV();
    // The marked families in the table's record order, once the chooser
    // was accepted.
    const std::optional<std::vector<int>>& chosen() const { return chosen_; }

protected:
    void TOOLS(int command) override;
    bool GRABADATOS_() override;
    std::optional<bool> CONTROLALCANCELAR() override;
    // The close box asks about unsaved changes too.
    bool closeAsks() const override { return true; }
    bool opensUtilities() const override { return false; }

private:
    std::optional<FamilyTree::Data> editDialog(int number, int parent);
    void buildMenu();
    QTreeWidgetItem* itemOf(int number) const;
    // The item's text and picture for its family (and its mark).
    void showFamily(QTreeWidgetItem* item, const Family& family) const;

    FamilyTree tree_;
    QTreeWidget* view_ = nullptr;
    bool chooser_;
    QMenu* menu_ = nullptr;
    int move_ = 0;
    std::set<int> marked_;
    std::optional<std::vector<int>> chosen_;
};

// EDICIONFAMILIAS: the editor, only while the company can be used alone.
void EDICIONFAMILIAS(QWidget* owner);
// ALTLISTA of the families: the numbers of the families marked in the list
// chooser, in list order; nothing when it was cancelled.
std::optional<std::vector<int>> ALTLISTAFAMILIAS(QWidget* owner);
// The families marked in the list chooser as the values of a record filter's
// condition ("Es uno de"): their numbers joined by ";"; nothing when the
// chooser was cancelled.
std::optional<std::string> familyFilterValues(QWidget* owner);

}  // namespace vyr::commerce
