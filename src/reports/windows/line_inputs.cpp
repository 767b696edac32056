/*
 * Asks one value in the VJLEE dialog and hands the answer back as plain types; chooseAccountCode
 * serves a search from that dialog, taking the chosen account from the shared result array
 * GR_DATOS.
 */
#include "reports/windows/line_inputs.h"

#include "accounting/windows/edicioncuentas.h"
#include "core/globals.h"
#include "runtime/text.h"
#include "ui/windows/vjlee.h"

namespace vyr::reports {

LineAnswer askLineInput(QWidget* owner, const LineInput& input) {
    ui::VJLEE dialog(owner);
    dialog.SETUP(input.search, input.caption, input.prompt, input.type, input.length, 0);
    if (!input.picture.empty()) dialog.PICTURE(input.picture);
    dialog.CADENA(input.initial);
    if (input.position) dialog.POSICION(*input.position);
    dialog.exec();
    LineAnswer answer;
    answer.accepted = dialog.ACEPTADO();
    answer.valid = dialog.VALIDO();
    // After a cancel the text and number keep their defaults, so callers must test `accepted`
    // before using them.
    if (!answer.accepted) return answer;
    answer.text = std::string(runtime::rtrim(dialog.CADENA()));
    if (dialog.NUMERO().isNumber()) answer.number = dialog.NUMERO().asNumber();
    return answer;
}

std::pair<bool, std::string> chooseAccountCode(ui::VJLEE& dialog) {
    accounting::EDICIONCUENTAS(&dialog, false, false,
                               std::string(runtime::alltrim(dialog.CADENA())));
    std::pair<bool, std::string> answer{false, {}};
    if (core::GR_CONDATOS()) {
        const runtime::Array& row = *core::GR_DATOS.asArray();
        // The code is the second element of the row; a shorter row or an element that is not text
        // counts as nothing chosen.
        if (row.size() > 1 && row[1].isString())
            answer = {true, std::string(runtime::alltrim(row[1].asString()))};
    }
    // Cleared on both paths, so that a later GR_CONDATOS test does not meet this chooser's row.
    core::GR_LIMPIA();
    return answer;
}

}  // namespace vyr::reports
