/*
 * Shows the modifier table as a multiple-choice list and turns the marked rows back into the
 * element's code string. The chooser counts rows from 1 and the table from 0, so the position
 * shifts by one each way: table entry 0 is marked as row 1 and comes back as 0.
 */
#include "printing/windows/modifier_dialog.h"

#include "core/traduce.h"
#include "ui/windows/valtlista.h"

namespace vyr::printing {

bool EDITAMODIFICADOR(QWidget* owner, CLMODIFICADOR& modifier) {
    const auto& list = LISTAMODIFICADORES();
    runtime::Array rows;
    runtime::Array marks;
    for (std::size_t i = 0; i < list.size(); ++i) {
        rows.emplace_back(list[i].description);
        // All of an element's codes share one string, so finding a code in it means its row starts
        // marked.
        if (modifier.CCODIGOS.find(list[i].code) != std::string::npos) {
            marks.emplace_back(static_cast<double>(i + 1));
        }
    }
    const auto [accepted, chosen] =
        ui::ALTLISTAMULTIPLEEX(owner, rows, runtime::Value(40), core::TRADUCE_("Modificadores"),
                               runtime::Value::array(std::move(marks)));
    if (!accepted) return false;
    std::vector<int> positions;
    for (long row : chosen) positions.push_back(static_cast<int>(row) - 1);
    modifier.CCODIGOS = CLMODIFICADOR::codesOfChoice(positions);
    return true;
}

}  // namespace vyr::printing
