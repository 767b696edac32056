/*
 * Shows a stock card in a list window, prints it and runs the whole sequence from asking for
 * warehouses to closing the card. StockCardList answers both the grid and the report from the
 * current record of the card's table, so whoever moves that record decides what COLUMNA and
 * IMPFUNCION return. StockCardWindow ties the table, the list logic and the window together. The
 * card belongs to the caller and has to stay open for as long as the window is shown.
 */
#include "commerce/windows/stock_card_window.h"

#include "commerce/item_prices.h"
#include "commerce/items.h"
#include "commerce/stock_card_report.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {

using runtime::Symbol;
using runtime::Value;

StockCardList::StockCardList(ui::ListSource& source, CLSTOCK& card, std::string caption)
    : ui::ListWindowCore(source), card_(card), caption_(std::move(caption)) {}

void StockCardList::IMPRIME() {
    // The list passes itself as the report's provider: records come from IMPNUEVOREGISTRO and the
    // values the table does not hold from IMPFUNCION.
    printing::JFORMREPORT(surface().widget(), card_.card(), *this,
                          settings::companySettings().IDNOMBRE, caption_, 211,
                          StockCardReport::FR_());
}

Value StockCardList::IMPNUEVOREGISTRO(bool first) { return nextSourceRow(first); }

Value StockCardList::IMPFUNCION(Symbol key) {
    data::JSERVER& t = *card_.card();
    const std::string k = key.name();
    const auto field = [&t](const char* name) { return t.FIELDGET(name).asNumber(); };
    // An entry is valued at its own net price, while issues and stock use the average cost. With
    // NETO 2, PMEDIO 3, ENTRADA 10 and STOCK 15, VENTRADA gives 20 and VSTOCK 45.
    if (k == "VENTRADA") return Value(field("NETO") * field("ENTRADA"));
    if (k == "VSALIDA") return Value(field("PMEDIO") * field("SALIDA"));
    if (k == "VSTOCK") return Value(field("PMEDIO") * field("STOCK"));
    if (k == "ALMACEN") return Value(warehouseName(t.FIELDGET("ALMACEN").asString()));
    return {};
}

// A text that reads as a date is compared with FECHA alone. Otherwise only the typed text is put
// in capitals, not the fields, so a name stored in small letters is not found.
bool StockCardList::BUSCA(const std::string& text) {
    const runtime::Date date = ui::textDate(text);
    const std::string wanted = runtime::upper(text);
    data::JSERVER& t = *card_.card();
    const std::uint32_t start = t.RECNO();
    const auto found = [&] {
        if (!date.empty()) return t.FIELDGET("FECHA").asDate() == date;
        return t.FIELDGET("TIPO").asString().find(wanted) != std::string::npos ||
               t.FIELDGET("QUIEN").asString().find(wanted) != std::string::npos;
    };
    // At most one round of the table, also when the search starts past its end.
    for (std::uint32_t steps = t.RECCOUNT(); steps > 0; --steps) {
        // Moving before testing leaves out the current line. From the fourth of five lines the
        // search visits the fifth, first, second and third, and stops on reaching the fourth
        // again.
        t.SKIP();
        if (t.EOF_()) t.GOTOP();
        if (t.RECNO() == start) break;
        if (found()) return true;
    }
    // A failed search leaves the cursor where it was.
    t.GOTO(start);
    return false;
}

std::shared_ptr<ui::GridDefinitions> StockCardList::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    // Columns of kind Calculated take their text from COLUMNA, so a new one needs its case there
    // or it is formatted as a number with three decimals.
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("FECHA", K::DateNoEmpty, 11, TRADUCE_("Fecha"), 1),
        ui::gridColumn("TIPO", K::Text, 12, TRADUCE_("Tipo"), 1),
        ui::gridColumn("ENTRADA", K::Calculated, 10, TRADUCE_("Entrada"), 3),
        ui::gridColumn("SALIDA", K::Calculated, 10, TRADUCE_("Salida"), 3),
        ui::gridColumn("STOCK", K::Calculated, 10, TRADUCE_("Stock"), 3),
        ui::gridColumn("PRECIO", K::Calculated, 10, TRADUCE_("Precio"), 3),
        ui::gridColumn("DCTO", K::Calculated, 5, TRADUCE_("Dcto"), 3),
        ui::gridColumn("QUIEN", K::Text, 30, TRADUCE_("Nombre"), 2),
        ui::gridColumn("ALBARAN", K::Text, 20, TRADUCE_("Albarán"), 2),
        ui::gridColumn("ARTICULO", K::Text, 30, TRADUCE_("Artículo"), 2),
        ui::gridColumn("NETO", K::Calculated, 10, TRADUCE_("Valor neto"), 3),
        ui::gridColumn("PMEDIO", K::Calculated, 10, TRADUCE_("Precio medio"), 3),
        ui::gridColumn("ALMACEN", K::Calculated, 20, TRADUCE_("Almacén"), 2)});
}

Value StockCardList::COLUMNA(Symbol key) {
    data::JSERVER& t = *card_.card();
    const std::string k = key.name();
    const int level = static_cast<int>(t.FIELDGET("NIVEL").asNumber());
    // Heading and blank lines carry no figures; returning empty text here keeps zeros from showing
    // on them.
    if (level == CLSTOCK::kHeading || level == CLSTOCK::kBlank) return Value(std::string());
    // Answered before the numeric read below, because the field holds a warehouse code.
    if (k == "ALMACEN") return Value(warehouseName(t.FIELDGET("ALMACEN").asString()));
    const double value = t.FIELDGET(k).asNumber();
    const bool quantity = k == "ENTRADA" || k == "SALIDA";
    // A totals line shows just its quantities in and out, and leaves those blank when they are
    // zero.
    if (level == CLSTOCK::kTotals)
        return Value(quantity && !common::ESCERO3(value) ? PONDECQ(value) : std::string());
    if (quantity || k == "STOCK") return Value(PONDECQ(value));
    if (k == "PRECIO" || k == "PMEDIO") return Value(PONDECP(value));
    if (k == "NETO") return Value(common::PNUMERO(value));
    if (k == "DCTO")
        return Value(common::ESCERO3(value) ? std::string() : common::PONDEC(value, 2) + "%");
    return Value(common::PONDEC(value, 3));
}

// The logic is built over the source and the window over the logic, so they have to be constructed
// in this order.
StockCardWindow::StockCardWindow(QWidget* owner, CLSTOCK& card, const std::string& caption)
    : source_(*card.card()), logic_(source_, card, caption), window_(owner, logic_) {
    card.card()->GOTOP();
    logic_.MINLINEAS = 24;
    window_.setCaption(caption);
    logic_.SETUP(true, std::nullopt, "Stock", false, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO("STK", StockCardList::columns(), 13);
}

void VISUALIZAR(QWidget* owner, CLSTOCK& card, const std::string& caption) {
    StockCardWindow window(owner, card, caption);
    window.window().SHOW();
}

std::string chooseWarehouses(QWidget* owner) {
    return ELIGEALMACEN([owner](const std::vector<std::string>& names) {
        runtime::Array rows;
        for (const std::string& n : names)
            rows.push_back(runtime::Value::array({runtime::Value(n)}));
        return ui::ALTLISTAMULTIPLE(owner, rows, runtime::Value(20), core::TRADUCE_("Almacenes"),
                                    runtime::Value(true));
    });
}

void showItemCard(QWidget* owner, double item, runtime::Date since, const std::string& caption,
                  runtime::Date from, runtime::Date to) {
    CLSTOCK card(true);
    card.VISCREADB();
    // The warehouses are asked before the waiting message appears, and the message is gone before
    // the window opens. The card is closed last, since the window reads its table until the user
    // leaves it.
    const std::string warehouses = chooseWarehouses(owner);
    core::MENSESPERA(core::TRADUCE_("Leyendo datos..."));
    card.VISTOMADATOS(item, since, false, "", warehouses, from, to);
    core::FINMENSESPERA();
    VISUALIZAR(owner, card, caption);
    card.VISCERRAR();
}

}  // namespace vyr::commerce
