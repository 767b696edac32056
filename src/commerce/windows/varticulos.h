#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commerce/families.h"
#include "parties/windows/jdlvconbotones.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::data {
class FARTICULOS;
}

namespace vyr::commerce {

// VARTICULOS: the item list over the registry's item table by name, as the
// browser (new, edit, copy, delete, printing, the "Otros" menu of item-wide
// operations) or as the chooser of the documents and inventories (filtered
// by side and supplier; accepting hands the item array back in GR_DATOS).
// Rows take the colour of their record mark; the mark column is edited in
// the grid.
class VARTICULOS : public parties::JDLVCONBOTONES {
public:
    VARTICULOS(ui::ListSource& source, data::FARTICULOS& items);

    unsigned declaredListHooks() const override {
        return Busca | Imprime | ConfFiltro | BotonDerechoHook | BuscaAZ | LaPrimeraVez;
    }
    // The record filter: the chooser's side and supplier stay under it, and
    // its family condition picks the families in the family list chooser.
    void setChooserScope(std::string side, double supplier);
    void INICIAFILTRO() override;
    std::function<std::optional<std::string>()> filterChoice(std::string_view field) override;
    // The columns; a multiple-choice chooser shows the tick column "Ele"
    // first; the purchase columns only for a user with the item right; the
    // mark column last.
    static std::shared_ptr<ui::GridDefinitions> columns(bool multiple = false,
                                                        bool purchases = true);
    // The "Otros" menu of the browser, its entries numbered from 1 in order.
    static runtime::Array menu();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    // The item list printed through the report window.
    void IMPRIME() override;
    runtime::Value BORRA() override;
    runtime::Value OTROS(int item) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    // The report columns: the item's, its mark, its supplier's, its
    // characteristics.
    std::vector<printing::CLCOLREPORT> FR_() override;
    // For a user with the item right: edit the current item or a copy.
    void BOTONDERECHO() override;
    // Letter button n searches the letter 64 + n among the names.
    void PULSADOBOTON(int n) override;
    void BUSCAAZ(const std::string& letter) override;
    void LAPRIMERAVEZ() override;
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    // The grid writes the mark (MARCA_GRABA takes the lock) and the tick
    // column; other cells are not written.
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    // The stock card of the current item on screen: since its counters'
    // inventory, or between two dates asked.
    void VERMOVIMIENTOSUNO(bool range);
    // The stock cards of every listed item, printed.
    void VERMOVIMIENTOSTODOS(bool range);
    // The quote lines of the current item since a date asked.
    void LISTAPRESUPUESTOS();

    // Multiple choice: the tick column's box or the space bar ticks or
    // unticks the current item, each under the company write lock (nothing
    // without it). In any chooser the "Marcar" button ticks or unticks every
    // listed one. AELEGIDOS keeps the ticked item numbers in the order
    // ticked.
    void setMultiple(bool on) { multiple_ = on; }
    void setChooser(bool on) { chooser_ = on; }
    void tick();
    void MARCAR();
    const std::vector<double>& AELEGIDOS() const { return chosen_; }
    void GRIDTECLAPULSADA(runtime::Symbol grid, int character, std::uint32_t record,
                          runtime::Symbol field) override;
    // A click on a header marked "*" orders the list by that column (code,
    // supplier, family, name); on the tick column it ticks, unticks or
    // inverts every listed item (ELIGEGLOBAL) and lists them in record
    // order.
    unsigned declaredGridHooks() const override {
        return parties::JDLVCONBOTONES::declaredGridHooks() | CambiaOrden;
    }
    void GRIDCAMBIAORDEN(runtime::Symbol grid, runtime::Symbol field) override;
    void ELIGEGLOBAL();
    // The summary of the listed items between two dates, printed.
    void VERRESUMEN();

private:
    void refresh();
    bool ticked(double number) const;
    // Ticks or unticks an item; a number is in AELEGIDOS once at most.
    void setTicked(double number, bool on);
    // setTicked under the company write lock; false, nothing changed, when
    // it is refused.
    bool tickLocked(double number, bool on);
    // The dates asked (empty ones without `range`); nothing when cancelled.
    std::optional<std::pair<runtime::Date, runtime::Date>> movementRange(bool range);

    data::FARTICULOS& items_;
    std::string side_;
    double supplier_ = 0;
    bool multiple_ = false;
    bool chooser_ = false;
    std::vector<double> chosen_;
};

// The item list window as EDICIONARTICULOS shows it: caption "Edición de
// Artículos" (browser) or "Elija un Artículo" (chooser), layout key 28 or
// "X28". The table's order and filter are put back when it goes.
class ItemList {
public:
    ItemList(QWidget* owner, bool editAllowed, bool browser, const std::string& side,
             double supplier, bool multiple = false);
    ~ItemList();
    VARTICULOS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    void SHOW() { window_.SHOW(); }

private:
    data::FARTICULOS& items_;
    int order_;
    ui::TableListSource source_;
    VARTICULOS logic_;
    ui::JDLV window_;
};

// EDICIONARTICULOS: the browser, or a chooser leaving in the result array
// the item arrays of the ticked items (in the order ticked; a ticked item no
// longer there is left out) or, with none ticked, of the item accepted;
// nothing when cancelled. Supplier -1 asks for the supplier first; no
// supplier chosen opens nothing.
void EDICIONARTICULOS(QWidget* owner, bool editAllowed, bool browser, const std::string& side,
                      double supplier, bool multiple = false);

// The item condition of a record filter: the items ticked (or the one
// accepted) in a multiple chooser of every item, their numbers joined by ";";
// nothing when it was cancelled.
std::optional<std::string> itemFilterValues(QWidget* owner);

}  // namespace vyr::commerce
