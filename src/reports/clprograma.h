#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::reports {

// The run window's button of a report's own script: command, toolbar
// picture, caption and tooltip (caption and tooltip untranslated).
struct ProgramButton {
    int command = 0;
    int image = 0;
    std::string caption;
    std::string tooltip;
};

// CLPROGRAMA: a report's own script (its PROGRAMA memo) and the options
// written inside it as lines "#VYR" + name + "=" + value ended by a carriage
// return.
class CLPROGRAMA {
public:
    explicit CLPROGRAMA(std::string text) : text_(std::move(text)) {}

    // The value of option `name` (its first occurrence, matched exactly),
    // or `fallback` when the option is missing or no carriage return ends
    // its line.
    std::string OPCION(std::string_view name, std::string_view fallback = {}) const;
    // Appends the script's button as `command`: picture ICONO (1 to 125,
    // else 66), caption ROTULO ("Generar" by default), tooltip TOOLTIP.
    void PONALTOPCIONES(std::vector<ProgramButton>& buttons, int command) const;

private:
    std::string text_;
};

}  // namespace vyr::reports
