/*
 * Turns the labels of an installed RecordInformation into grid columns and format variables, in
 * the order labels() gives them; without that operation both lists stay unchanged.
 */
#include "accounting/record_information.h"

#include <memory>

#include "data/field_formats.h"

namespace vyr::accounting {

RecordInformation& extraInformation() {
    static RecordInformation installed;
    return installed;
}

void PONETIQUETASDLV(ui::GridDefinitions& columns, const RecordInformation& information) {
    if (!information.labels) return;
    for (const auto& [key, label] : information.labels()) {
        ui::GridDefinition column = ui::gridEditColumn(
            runtime::Symbol(key), ui::GridKind::Calculated, 20, label, 2, ui::GridEdit::Text);
        column.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::C64>();
        columns.push_back(std::move(column));
    }
}

void FMLISTAVARIABLESIA(std::vector<printing::FormatVariable>& list,
                        const RecordInformation& information) {
    if (!information.labels) return;
    // Drops the first two characters of the key, so "IAB" gives "IA_B"; substr throws on a key
    // shorter than two characters.
    for (const auto& [key, label] : information.labels())
        list.push_back({label, "IA_" + key.substr(2)});
}

}  // namespace vyr::accounting
