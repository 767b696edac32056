#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QWidget>

#include "ledger/enquiry_pages.h"
#include "ui/grid_definition.h"
#include "ui/grid_owner.h"
#include "ui/windows/jddw.h"

class QTabWidget;
class QTreeWidget;

namespace vyr::data {
class Cursor;
}
namespace vyr::ui {
class JGRIDE;
class VJBUSCAR;
}  // namespace vyr::ui

namespace vyr::ledger {

// A page of the enquiry window that shows one table in a grid; its
// calculated columns and its right click go to the functions it is given.
class EnquiryGridPage : public QWidget, public ui::GridOwner {
public:
    using Cells = std::function<std::string(runtime::Symbol)>;
    EnquiryGridPage(QWidget* parent, const char* name, data::Cursor& source,
                    std::shared_ptr<ui::GridDefinitions> columns, Cells cells,
                    std::function<void()> rightClick = {});

    ui::JGRIDE* grid() const { return grid_; }
    ui::GridDefinitions& columns() { return *columns_; }
    // Redisplays the grid from the table's current row.
    void MUESTRA();

    unsigned declaredGridHooks() const override;
    runtime::Value COLUMNA(runtime::Symbol field) override;
    void GRIDBOTONDERECHO(runtime::Symbol grid) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::JGRIDE* grid_;
    std::shared_ptr<ui::GridDefinitions> columns_;
    Cells cells_;
    std::function<void()> rightClick_;
};

// "Subcuentas": the account tree beside the grid of the period sums.
class CC_SUBCUENTAS : public QWidget {
public:
    CC_SUBCUENTAS(QWidget* parent, EnquiryBrowser& browser);
    QTreeWidget* tree() const { return tree_; }
    EnquiryGridPage* sumsGrid() const { return grid_; }
    // Selects the tree item of the sums table's current account.
    void selectCurrentAccount();
    void MUESTRA() { grid_->MUESTRA(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    EnquiryBrowser& browser_;
    QTreeWidget* tree_;
    EnquiryGridPage* grid_;
};

// VCONSULTACONTABILIDAD: the enquiry window over an enquiry's sums table
// and the company's journal, with the pages "Subcuentas", "Movimientos" and
// "Diario" and the toolbar "Terminar", "Inicio", "Final", "Buscar" and
// "Imprimir". Building it closes the wait box of the enquiry.
class VCONSULTACONTABILIDAD : public ui::JDDW {
public:
    VCONSULTACONTABILIDAD(QWidget* owner, EnquiryBrowser& browser);
    ~VCONSULTACONTABILIDAD() override;

    QTabWidget* tabs() const;
    CC_SUBCUENTAS* subcuentas() const { return subcuentas_; }
    EnquiryGridPage* movimientos() const { return movimientos_; }
    EnquiryGridPage* diario() const { return diario_; }
    ui::VJBUSCAR* searchBox() const { return search_; }
    bool SIBUSCARABIERTA() const { return search_ != nullptr; }

    // The search box's search on the page last selected.
    void BUSCAR(const std::string& text);
    void IMPRIMIR();
    void TABSELECT(int index);

protected:
    void TOOLS(int command) override;

private:
    void POSTINIT() override;
    void refreshPage();
    void showMovementsHeading();

    EnquiryBrowser& browser_;
    CC_SUBCUENTAS* subcuentas_ = nullptr;
    EnquiryGridPage* movimientos_ = nullptr;
    EnquiryGridPage* diario_ = nullptr;
    ui::VJBUSCAR* search_ = nullptr;
};

// ACONSULTARCONTABILIDAD: asks for the period and options, builds the sums
// under a wait box (which the user may cancel) and shows the enquiry window
// over `owner`; the sums table is closed when the window closes.
void ACONSULTARCONTABILIDAD(QWidget* owner);

}  // namespace vyr::ledger
