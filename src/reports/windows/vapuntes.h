#pragma once

#include <QMenu>
#include <QPoint>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_line_changes.h"
#include "reports/report_line_list.h"
#include "reports/windows/vunapunte.h"
#include "runtime/value.h"
#include "ui/windows/jddw.h"
#include "ui/windows/vjlee.h"

class QTreeWidget;
class QEvent;
class QTreeWidgetItem;

namespace vyr::common {
class DOCHTM;
}

namespace vyr::reports {

// Commands of the tree's context menu.
namespace TreeCmd {
enum : int {
    Edit = 19271,
    NewChild = 19273,
    NewSibling = 19274,
    ExpandAll = 19276,
    ExpandGroup = 19277,
    ExpandOneLevel = 19278,
    CollapseAll = 19280,
    CollapseGroup = 19281,
    MoveLast = 19284,   // under the target, last
    MoveFirst = 19285,  // under the target, first
    MoveBelow = 19286,  // beside the target, after it
    MoveAbove = 19287,  // beside the target, before it
};
}

// The tree's context menu: "Editar", "Nuevo" (Hijo, Hermano), "Expandir"
// (Todo, Grupo, Un Nivel), "Contraer" (Todo, Grupo), and after a separator
// "Movimiento" with the four move modes, one of them checked. Each item
// carries its command (ui::JMENU::commandOf) and its item name as
// objectName ("VIEW_EDITAR", ...).
class MENUAPUNTES : public QMenu {
public:
    explicit MENUAPUNTES(QWidget* parent);
    // Checks the move mode's item and unchecks the other three.
    void checkMoveMode(int command);
    QAction* commandAction(int command) const;
};

// The line-tree editor of one report: its lines as a tree under the report
// (item "INFORME"; item "I" + k stands for line k of ALISTA), edited in
// memory and written back to table "Infapun" when the user accepts, or
// agrees to save on closing. Lines are added with the kind chooser and the
// one-line editor (VUNAPUNTE), or edited here for the control kinds;
// deleted, copied and moved (with their subtrees) in the tree; the list
// follows the tree at each renumbering (GENERALISTA). The "Otros" menu holds
// the global changes and the browser views; "Buscar" finds lines by
// account, key or text. A read-only window (NOEDITAR) shows the lines and
// never writes.
class VAPUNTES : public ui::JDDWSINRED, public LineListOwner, public ui::JLeeSearchOwner {
public:
    explicit VAPUNTES(QWidget* owner);
    ~VAPUNTES() override;

    // Loads report `numero` and builds the tree, the toolbar and the
    // "Otros" menu of the window's mode.
    void SETUP(int numero, const std::string& nombre, bool noEditar);

    // LineListOwner.
    LineList& ALISTA() override { return ALISTA_; }
    bool NOEDITAR() const override { return NOEDITAR_; }

    // The context menu's commands; others go to COMANDO.
    void MENUCOMMAND(int command);

    // Tree and list.
    static std::string N2S(std::size_t n);
    std::size_t ELPADREDE(std::size_t n) const;
    void PONVISIBLE(QTreeWidgetItem* item);
    void REHAZTV();
    void GENERALISTA();
    // True when the lines may be saved; else shows why.
    bool CONTROLERRORESLINEAS();
    // Saves the lines (nothing in a read-only window); false when they
    // could not be written (told), the lines kept as changed.
    bool GRABAR();

    // Expanding and collapsing.
    void EXPANDONELEVEL(QTreeWidgetItem* item);
    void COLLAPSEONELEVEL(QTreeWidgetItem* item);
    void EXPANDBRANCH(QTreeWidgetItem* item);
    void COLLAPSEBRANCH(QTreeWidgetItem* item);
    void EXPANDNIVEL(QTreeWidgetItem* item);

    // Editing.
    void NUEVOHERMANO() { NUEVO(false); }
    void NUEVOHIJO();
    void NUEVO(bool asChild);
    int ELIGETIPO();
    void EDITAR();
    std::size_t APUNTEENBLANCO(std::size_t position);
    bool EDITASALTOPAGINA(std::size_t position);
    bool EDITASEPARACION(std::size_t position);
    bool EDITACABECERA(std::size_t position);
    void BORRAR();
    void COPIAR();

    // Moving: the drag (pointer positions in the tree's viewport) and its
    // move.
    void PONMOVER(int command);
    int NMOVER() const { return NMOVER_; }
    void TREEVIEWDRAGBEGIN(QTreeWidgetItem* item);
    void TREEVIEWDRAGMOVE(QPoint point);
    void TREEVIEWDRAGEND();
    void TRANSFERITEM(QTreeWidgetItem* item, const std::string& parent, const std::string& after);
    bool ESANTEPASADODE(const std::string& a, const std::string& b) const;
    bool LARRASTRANDO() const { return LARRASTRANDO_; }

    // Global changes, searches and browser views.
    void OTROS(int choice) override;
    void CGMARGENES(const std::string& title, MarginField field);
    void CGCONDICION(int from, int to);
    void CGLISTACUENTAS();
    void BUSCAR(int kind);
    void NOTEPADCLAVES();
    void NOTEPADTODO();
    std::pair<bool, std::string> JLEEBUSCAR(ui::VJLEE& dialog) override;

    QTreeWidget* OARBOL() const { return OARBOL_; }
    MENUAPUNTES* menu() const { return menu_; }
    const runtime::Array& AOTROS() const { return AOTROS_; }
    bool LCAMBIADO() const { return LCAMBIADO_; }
    const std::vector<std::uint32_t>& ARECNOS() const { return ARECNOS_; }
    int NINFORME() const { return NINFORME_; }
    // The item of a name, or nullptr.
    QTreeWidgetItem* item(const std::string& name) const;
    // The selected item; the report root when none is.
    QTreeWidgetItem* selectedItem() const;

protected:
    std::optional<bool> CONTROLERRORES() override { return CONTROLERRORESLINEAS(); }
    bool GRABADATOS_() override;
    std::optional<bool> CONTROLALCANCELAR() override;
    void TOOLS(int command) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Only the help key acts here: Alt+1, Alt+2, Alt+3 and Alt+9 do nothing.
    bool opensUtilities() const override { return false; }

private:
    bool runLineEditor(std::size_t line, int kind);
    QTreeWidgetItem* addItem(std::size_t position, QTreeWidgetItem* parent, bool shownBlank);
    std::size_t number(const QTreeWidgetItem* item) const;
    void showPage(void (*write)(common::DOCHTM&, const LineList&));
    void clearDropHighlight();

    QTreeWidget* OARBOL_ = nullptr;
    QTreeWidgetItem* OARRASTRADO = nullptr;
    QTreeWidgetItem* ODESTINO = nullptr;
    bool LARRASTRANDO_ = false;
    int NMOVER_ = TreeCmd::MoveBelow;
    int NINFORME_ = 0;
    std::string CNOMBRE;
    LineList ALISTA_;
    std::vector<std::uint32_t> ARECNOS_;
    bool LCAMBIADO_ = false;
    runtime::Array AOTROS_;
    runtime::Array searchMenu_;
    bool NOEDITAR_ = false;
    MENUAPUNTES* menu_ = nullptr;
    std::optional<QPoint> pressedAt_;
};

// The report editor's entry: the line-tree editor of report `numero`
// (`nombre`) over `owner`, read-only when `noEditar`, shown modally.
void EDITAAPUNTES(QWidget* owner, int numero, const std::string& nombre, bool noEditar);

}  // namespace vyr::reports
