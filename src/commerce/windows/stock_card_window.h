#pragma once

#include <memory>
#include <string>

#include "commerce/clstock.h"
#include "printing/report_provider.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::commerce {

// The stock card on screen: the card table's records in key order, one line
// per movement with its kind, quantities in and out, the running stock, the
// price and discount, party, document and line text, the net price, the
// moving average cost and the warehouse.
class StockCardList : public ui::ListWindowCore, public printing::ReportProvider {
public:
    StockCardList(ui::ListSource& source, CLSTOCK& card, std::string caption);
    static std::shared_ptr<ui::GridDefinitions> columns();
    unsigned declaredListHooks() const override { return Busca | Imprime; }
    // BUSCA: from the record after the current one, wrapping round, the next
    // line of the typed date, or else whose kind or party holds the text in
    // capitals; the current line itself is never the answer.
    bool BUSCA(const std::string& text) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    // The card printed with its sixteen columns, the rows and values
    // answered by the window itself.
    void IMPRIME() override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    // The values in and out and of the stock at the stored (rounded) average,
    // and the warehouse's name; nothing else.
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

private:
    CLSTOCK& card_;
    std::string caption_;
};

// The window of a card: caption `caption`, the card's table moved to its
// first record.
class StockCardWindow {
public:
    StockCardWindow(QWidget* owner, CLSTOCK& card, const std::string& caption);
    StockCardList& logic() { return logic_; }
    ui::JDLV& window() { return window_; }

private:
    ui::TableListSource source_;
    StockCardList logic_;
    ui::JDLV window_;
};

// VISUALIZAR: shows the card until the user closes it.
void VISUALIZAR(QWidget* owner, CLSTOCK& card, const std::string& caption);

// The codes of the warehouses the user ticks among the company's
// (ELIGEALMACEN): empty for all.
std::string chooseWarehouses(QWidget* owner);

// The stock card of item `item` on screen, captioned with its name: its
// movements since `since` (an inventory date) in the warehouses asked,
// limited to `from`-`to` when they are given.
void showItemCard(QWidget* owner, double item, runtime::Date since, const std::string& caption,
                  runtime::Date from = {}, runtime::Date to = {});

}  // namespace vyr::commerce
