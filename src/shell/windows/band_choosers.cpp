/*
 * Lets the user pick toolbar bands from a list and turns the picked lines back into band codes.
 * Each chooser loads its own CLBANDAS, takes the lines from choiceNames() and hands the chosen
 * line numbers to choiceCodes(), so the lines must stay in the order choiceNames() gave them.
 * installBandChoosers publishes the functions to the settings windows.
 */
#include "shell/windows/band_choosers.h"

#include <memory>

#include "core/traduce.h"
#include "runtime/value.h"
#include "settings/windows/vpargenred.h"
#include "shell/toolbar_bands.h"
#include "ui/windows/valtlista.h"

namespace vyr::shell {

std::string ELIGEBANDAS(QWidget* owner, const std::string& used) {
    CLBANDAS bands;
    bands.LEEBANDAS(used);
    runtime::Array rows;
    for (const std::string& name : bands.choiceNames()) rows.emplace_back(name);
    auto marks = std::make_shared<runtime::Array>();
    for (long position : bands.choicePreselection()) marks->emplace_back(double(position));
    const std::vector<long> chosen = ui::ALTLISTAMULTIPLE(
        owner, rows, runtime::Value(25), core::TRADUCE_("Elige bandas"), runtime::Value(marks));
    // `used` goes along with the chosen lines because it is also the answer when nothing was
    // picked.
    return bands.choiceCodes(chosen, used);
}

std::string ELIGEBANDA(QWidget* owner) {
    CLBANDAS bands;
    bands.LEEBANDAS({});
    std::vector<std::string> items{"<" + core::TRADUCE_("Ninguna") + ">"};
    for (const std::string& name : bands.choiceNames()) items.push_back(name);
    const long chosen = ui::ALTLISTASIMPLE(owner, items, 0);
    // The first line is "<Ninguna>": the bands count from the second.
    if (chosen < 2) return {};
    return bands.choiceCodes({chosen - 1}, {});
}

std::string ROTULOBANDASUSADAS(const std::string& used) {
    CLBANDAS bands;
    bands.LEEBANDAS(used);
    return bands.ROTULOBANDASUSADAS();
}

void installBandChoosers() {
    settings::bandChoosers() = {ELIGEBANDA, ELIGEBANDAS, ROTULOBANDASUSADAS};
}

}  // namespace vyr::shell
