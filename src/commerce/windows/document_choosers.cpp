/*
 * Supplies the pick lists used while notes are invoiced and advances are offset. The two multiple
 * choices turn rows of text into runtime arrays and show them with a column description, so cells
 * and columns must keep the same order. The party choice instead opens the customer or supplier
 * window on a filtered table and gets its answer through the global GR_DATOS, cleared before and
 * after.
 */
#include "commerce/windows/document_choosers.h"

#include <set>

#include "commerce/document_advances.h"
#include "commerce/document_invoicing.h"
#include "common/amount_texts.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "parties/windows/edicionclientes.h"
#include "platform/windows/window_handles.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {

namespace {

using runtime::Value;

Value column(int width, int alignment) {
    return Value::array({Value(double(width)), Value(double(alignment))});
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

}  // namespace

void installDocumentChoosers() {
    NoteChoosers& notes = noteChoosers();
    notes.chooseNotes = [](platform::WindowHandle owner,
                           const std::vector<std::vector<std::string>>& rows, bool issued) {
        // Date, number, lines, amount, split and orders; received notes add
        // the supplier's note number.
        runtime::Array columns = {column(10, 1), column(12, 1), column(5, 3),
                                  column(10, 3), column(5, 1),  column(25, 2)};
        // Received rows carry a seventh cell, so the column description has to grow with them.
        if (!issued) columns.push_back(column(25, 1));
        return ui::ALTLISTAMULTIPLE(platform::widgetOf(owner), textRows(rows),
                                    Value::array(std::move(columns)),
                                    core::TRADUCE_("Elija albaranes"));
    };
    // The party list as a picker, showing only the parties with pending
    // notes; the table gets its own order, filter and record back.
    notes.chooseParty = [](platform::WindowHandle owner, bool issued,
                           const std::vector<double>& parties) -> double {
        data::JSERVER& table =
            data::companyTable<data::JSERVER>(issued ? data::kClientes : data::kProveedores);
        // Created before the filter is set, so that what RECUPERA gives back later is the state
        // the table had on entry.
        data::MARCAPOSICION position(&table);
        const std::set<double> pending(parties.begin(), parties.end());
        // The lambda owns a copy of the set, because the table evaluates the filter later, while
        // the window moves through its records.
        table.SETFILTER(
            [pending](dbf::DBSERVER& t) {
                return pending.count(t.FIELDGET("NUMERO").asNumber()) > 0;
            },
            "EVAL()");
        table.GOTOP();
        // A result left by an earlier window would otherwise pass for this choice when the user
        // cancels.
        core::GR_LIMPIA();
        if (issued) {
            parties::EDICIONCLIENTES(platform::widgetOf(owner), false, false, 0);
        } else {
            parties::EDICIONPROVEEDORES(platform::widgetOf(owner), false, false, 0);
        }
        double chosen = 0;
        // The party number is the second element, so a result with fewer than two counts as no
        // choice.
        if (core::GR_CONDATOS() && core::GR_DATOS.asArray()->size() > 1)
            chosen = core::GR_DATOS.asArray()->at(1).asNumber();
        core::GR_LIMPIA();
        position.RECUPERA();
        // A party outside the pending ones gives 0: with 12 and 40 pending, a returned 57 is
        // refused.
        return pending.count(chosen) ? chosen : 0;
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
