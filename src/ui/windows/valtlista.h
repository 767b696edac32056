#pragma once

#include <QDialog>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/windows/lanzamenu.h"
#include "runtime/value.h"
#include "ui/grid_owner.h"
#include "ui/pick_list.h"

class QPushButton;

namespace vyr::ui {

class JGRIDE;

// The modal pick dialog: one grid over the rows of a PickList, without a
// header, placed at the mouse pointer. Single choice: Enter or a double
// click chooses the current row, a typed letter goes to the next row that
// begins with it, Esc cancels. Multiple choice: a leading check-box column
// that a click, Enter or a blank switches, marked rows grey, and a button
// strip "Aceptar" and "*" (mark all). A right click asks whether to end
// choosing. The choice travels back through the shared result array
// (GR_DATOS): read it once with RESULTADO.
class VALTLISTA : public QDialog, public GridOwner {
    Q_OBJECT

public:
    explicit VALTLISTA(QWidget* owner);
    ~VALTLISTA() override;

    void SETUP(const runtime::Array& rows, const runtime::Value& columns,
               const std::string& caption, bool multiple = false,
               const runtime::Value& marks = runtime::Value(false));
    // Single choice: the chosen row number or 0; multiple: the marked rows.
    runtime::Value RESULTADO();
    void TERMINA(bool accepted);

    JGRIDE& OGRID() { return *grid_; }
    PickList& data() { return *list_; }
    bool SIACEPTAR = false;

    unsigned declaredGridHooks() const override;
    void GRIDDOBLECLICK(runtime::Symbol grid) override;
    void GRIDTECLACONTROL(runtime::Symbol grid, int key) override;
    void GRIDTECLAPULSADA(runtime::Symbol grid, int character, std::uint32_t record,
                          runtime::Symbol field) override;
    void GRIDBOTONDERECHO(runtime::Symbol grid) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    void GRIDPREGUNTACOLOR(GridCore& grid, bool currentRow) override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void SETUPVIDEO();
    void layoutChildren();

    JGRIDE* grid_ = nullptr;
    std::unique_ptr<PickList> list_;
    bool multiple_ = false;
    QPushButton* accept_ = nullptr;
    QPushButton* markAll_ = nullptr;
};

// The hidden window that receives the command of ALTLISTASIMPLE's menu.
class VALTLISTAH : public QWidget, public common::MenuCommandTarget {
    Q_OBJECT

public:
    explicit VALTLISTAH(QWidget* owner);
    void menuCommand(int command) override { RESULTADO = command; }
    int RESULTADO = 0;
};

// Pick lists. Rows and columns as PickList takes them; results are row
// numbers. An empty rows array shows nothing and answers 0 or an empty
// array at once. ALTLISTA answers the chosen row (0 when cancelled), or with
// `multiple` the array ALTLISTAMULTIPLE answers.
runtime::Value ALTLISTA(QWidget* owner, const runtime::Array& rows, const runtime::Value& columns,
                        const std::string& caption, bool multiple = false);
std::vector<long> ALTLISTAMULTIPLE(QWidget* owner, const runtime::Array& rows,
                                   const runtime::Value& columns, const std::string& caption,
                                   const runtime::Value& marks = runtime::Value(false));
// {accepted with the "Aceptar" button, marked rows}.
std::pair<bool, std::vector<long>> ALTLISTAMULTIPLEEX(
    QWidget* owner, const runtime::Array& rows, const runtime::Value& columns,
    const std::string& caption, const runtime::Value& marks = runtime::Value(false));
// The items as a pop-up menu, the default item ticked; the chosen item
// number, the default when the menu is dismissed. The caller's array is not
// changed: the tick goes on a copy.
long ALTLISTASIMPLE(QWidget* owner, const std::vector<std::string>& items, long defaultItem);

}  // namespace vyr::ui
