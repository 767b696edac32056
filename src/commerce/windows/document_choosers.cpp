#include "commerce/windows/document_choosers.h"

#include "commerce/document_advances.h"
#include "commerce/document_invoicing.h"
#include "common/amount_texts.h"
#include "common/table_view.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/windows/window_handles.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {

namespace {

using runtime::Value;

Value column(int width, int alignment, const char* heading = nullptr) {
    runtime::Array c{Value(double(width)), Value(double(alignment))};
    if (heading) c.push_back(Value(core::TRADUCE_(heading)));
    return Value::array(std::move(c));
}

runtime::Array textRows(const std::vector<std::vector<std::string>>& rows) {
    runtime::Array out;
    for (const std::vector<std::string>& row : rows) {
        runtime::Array cells;
        for (const std::string& cell : row) cells.push_back(Value(cell));
        out.push_back(Value::array(std::move(cells)));
    }
    return out;
}

template <class Parties>
std::string partyName(Parties& parties, double number) {
    common::TableView view(parties);
    view.select(data::orders::terceros::kNumero);
    return parties.SEEK(Value(number)) ? std::string(runtime::rtrim(parties.NOMBRE()))
                                       : std::string();
}

}  // namespace

void installDocumentChoosers() {
    NoteChoosers& notes = noteChoosers();
    notes.chooseNotes = [](platform::WindowHandle owner,
                           const std::vector<std::vector<std::string>>& rows, bool issued) {
        // Headed, so that the date, number, lines, amount, split and orders
        // of each note can be told apart.
        runtime::Array columns = {column(10, 1, "Fecha"), column(12, 1, "Número"),
                                  column(5, 3, "Líneas"), column(10, 3, "Importe"),
                                  column(5, 1, "Rep."),   column(25, 2, "Pedidos")};
        if (!issued) columns.push_back(column(25, 1, "Albarán del proveedor"));
        return ui::ALTLISTAMULTIPLE(platform::widgetOf(owner), textRows(rows),
                                    Value::array(std::move(columns)),
                                    core::TRADUCE_("Elija albaranes"));
    };
    notes.chooseParty = [](platform::WindowHandle owner, bool issued,
                           const std::vector<double>& parties) -> double {
        std::vector<std::vector<std::string>> rows;
        for (double number : parties) {
            const std::string name =
                issued
                    ? partyName(data::companyTable<data::FCLIENTES>(data::kClientes), number)
                    : partyName(data::companyTable<data::FPROVEEDORES>(data::kProveedores), number);
            rows.push_back({std::string(runtime::alltrim(runtime::str(number, 5))), name});
        }
        const Value chosen = ui::ALTLISTA(
            platform::widgetOf(owner), textRows(rows), Value::array({column(6, 3), column(40, 2)}),
            issued ? core::TRADUCE_("Elija un Cliente") : core::TRADUCE_("Elija un Proveedor"));
        const double row = chosen.isNumber() ? chosen.asNumber() : 0;
        return row >= 1 && row <= double(parties.size()) ? parties[std::size_t(row) - 1] : 0;
    };
    advanceChooser() = [](platform::WindowHandle owner, const std::vector<AdvanceOffer>& offers) {
        std::vector<std::vector<std::string>> rows;
        for (const AdvanceOffer& offer : offers)
            rows.push_back({offer.date.text(true), offer.number, common::PNUMERO(offer.total)});
        return ui::ALTLISTAMULTIPLE(platform::widgetOf(owner), textRows(rows),
                                    Value::array({column(10, 1), column(10, 1), column(10, 3)}),
                                    core::TRADUCE_("Elige los anticipos a compensar"));
    };
}

}  // namespace vyr::commerce
