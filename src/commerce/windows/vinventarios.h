#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/numbering.h"
#include "commerce/families.h"
#include "commerce/inventory.h"
#include "commerce/inventory_print_protocol.h"
#include "printing/document_formats.h"
#include "ui/grid_owner.h"
#include "ui/list_source.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/list_window_core.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vyr::data {
class FALBINV;
}
namespace vyr::ui {
class JGRIDE;
}

namespace vyr::commerce {

// VEINVENTARIOS: the editor of one inventory, a record-edit dialog of the
// framework: date, number (series and counter, the template and hand-set
// number buttons), notes, the lines grid (code, text, quantity, price,
// discount, amount, update mark, bar code, warehouse, family), the sum of
// amounts, and the line commands Subir, Bajar, Buscar, Insertar, Copiar,
// Borrar and Almacén. Accepting checks the date and the lines, then saves
// under the framework's company write lock.
class VEINVENTARIOS : public ui::XDDW,
                      public ui::GridOwner,
                      public accounting::NumberingControls,
                      public ui::KeldorsleOwner {
public:
    VEINVENTARIOS(QWidget* owner, std::uint32_t record, const std::string& kind);
    ~VEINVENTARIOS() override;

    // The framework's set-up the list gives the editor: the layout key of
    // the inventories' table (its saved position), the toolbar "Aceptar",
    // "Cancelar", "Imprimir" and "Formatos", and the help topic
    // "InventariosEdita".
    void setUpFrame();

    InventoryDocument& document() { return doc_; }
    ui::JGRIDE* grid() const { return grid_; }
    // The record saved (NUEVORECNO), 0 while none.
    std::uint32_t saved() const { return static_cast<std::uint32_t>(NUEVORECNO); }
    // Grid commands by key: F2 up, F3 down, F4 chooser, F5 insert, F7 copy,
    // F8 delete.
    void GRIDTECLACONTROL(runtime::Symbol grid, int key) override;
    void ALMACEN();
    void PONIMPORTESUMA();
    // After a cell is set: the edit moves on to the next editable shown
    // column of the row, or to the first one of the next row.
    void PONTESIGUIENTEEDITABLE();
    // The number for the date typed (Enter in the date field), the number
    // set by hand and the numbering template chosen.
    void PONCNUMERO();
    void CAMBIARNUMERACION();
    void ELEGIRPLANTILLA();
    // CAMBIANUMAPUNTES: grows the dialog so that its lines grid fills a
    // screen `screenHeight` pixels high with whole rows; the notes and the
    // sum move down with the grid's foot.
    void CAMBIANUMAPUNTES(int screenHeight);
    // "Imprimir" with the default format and "Formatos", the formats menu;
    // the inventory prints as the window shows it (print protocol).
    void IMPRIMIR();
    void FORMATOS();
    InventoryPrintProtocol& printProtocol() { return *protocol_; }

    // The pop-up menu of the grid ("Subir", "Bajar", "Buscar un artículo",
    // "Insertar un registro", "Borrar el registro actual") and its items 1
    // to 5, the commands of F2, F3, F4, F5 and F8.
    void OTROS(int item) override;
    // BUSQNOM: the items whose name begins with the text; the one picked
    // (in a list when several) fills the current row.
    void BUSQNOM(const std::string& text);
    // The grid's configuration menu and its items: 1 the default columns
    // (the first seven), 2 the captions, 3 store the layout (only when
    // layouts are not stored on closing), then one per column, shown or
    // hidden by turns. The layout is kept under "G34".
    runtime::Array configurationItems() const;
    void CONFIGURACION(int item);
    void saveLayout();

    // GridOwner.
    unsigned declaredGridHooks() const override {
        return TeclaControl | SiEditamos | PulsadoDelete | BotonDerecho | Configuracion |
               RehacerAncho;
    }
    // The dialog as wide as the shown columns (at least 400 pixels when the
    // grid's columns change, 450 when it opens or goes back to the default
    // layout), within the screen.
    void PANTALLAREHACERANCHO() override { fitWidth(400); }
    void fitWidth(int minimum);
    void PULSADODELETE() override { GRIDTECLACONTROL({}, 119); }
    void GRIDBOTONDERECHO(runtime::Symbol grid) override;
    void GRIDCONFIGURACION() override;
    runtime::Value COLUMNA(runtime::Symbol field) override;
    bool GRIDSIEDITAMOS(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    // NumberingControls.
    std::string numberText() override;
    void showNumber(const std::string& text, bool editable) override;
    void showSeriesName(const std::string& name) override;
    void clickNumberField() override {}

    // Enter in the date field shows the number for its date and goes on
    // to the lines (Escape there does nothing).
    void PULSADOENTER(ui::KELDORSLE& field) override;

    ui::KELDORSLE* dateField() const { return date_; }
    QPlainTextEdit* notesField() const { return notes_; }

protected:
    // The checks: the date, then the lines.
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    // 200 print, 201 the formats menu, 202 to 1200 its items, 4951 on the
    // grid's configuration items.
    void TOOLS(int command) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The grid's layout is stored when layouts are stored on closing.
    void done(int result) override;

private:
    void refresh();
    // The date typed, empty when it names none.
    runtime::Date date();
    // The grid and the notes take the dialog's width; the sum keeps to its
    // right edge.
    void placeControls();
    // The discount columns the grid shows now.
    DiscountColumns shown() const;
    std::vector<std::pair<int, int>> defaultLayout() const;

    InventoryDocument doc_;
    CLFAMILIAS families_;
    accounting::CLNUMERACION numbering_;
    ui::JGRIDE* grid_ = nullptr;
    ui::SLEMIRAENTER* date_ = nullptr;
    ui::KELDORSLE* number_ = nullptr;
    QLabel* series_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLabel* sum_ = nullptr;
    long copyPosition_ = 0;
    std::shared_ptr<ui::GridDefinitions> definitions_;
    std::unique_ptr<InventoryPrintProtocol> protocol_;
    std::unique_ptr<printing::CLFORMATOS> formats_;
};

// VINVENTARIOS: the inventories by date and number, found by either; new
// (total or partial, from a pop-up menu), edit, delete (recounting);
// "Otros": 1 "Cambio de número", 2 "Cambio de tipo al inventario actual", 3
// and 4 the export and import of inventories between companies (an import
// recounts every item).
class VINVENTARIOS : public ui::ListWindowCore {
public:
    VINVENTARIOS(ui::ListSource& source, data::FALBINV& inventories);
    static std::shared_ptr<ui::GridDefinitions> columns();
    unsigned declaredListHooks() const override { return Busca; }
    // BUSCA: the inventory of a number or a date.
    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    runtime::Value OTROS(int item) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    // EDITAUNO: the editor of `record` (0: a new one of `kind`).
    std::uint32_t EDITAUNO(std::uint32_t record, const std::string& kind);

private:
    data::FALBINV& inventories_;
};

// The list as EDICIONINVENTARIOS shows it: caption "Edición de
// Inventarios" (browser) or "Elija un Inventario" (chooser, which leaves the
// inventory accepted in the result array).
class InventoryList {
public:
    explicit InventoryList(QWidget* owner, bool editAllowed = true, bool browser = true);
    VINVENTARIOS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }

private:
    data::FALBINV& inventories_;
    ui::TableListSource source_;
    VINVENTARIOS logic_;
    ui::JDLV window_;
};

// EDICIONINVENTARIOS: the inventory list until it closes.
void EDICIONINVENTARIOS(QWidget* owner, bool editAllowed = true, bool browser = true);

}  // namespace vyr::commerce
