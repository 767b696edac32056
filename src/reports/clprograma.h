#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::reports {

// A tool button a report's own script gives the print dialog: command
// number, picture number, label and tooltip.
struct ScriptButton {
    int command = 0;
    int image = 0;
    std::string caption;
    std::string tooltip;
};

// CLPROGRAMA: a report's own script (its PROGRAMA memo). Options are lines
// "#VYR" + name + "=" + value ended by a carriage return; CREAPYTHON puts
// the script and its descriptor line into temporary files, which are
// removed with the object.
class CLPROGRAMA {
public:
    explicit CLPROGRAMA(std::string script);
    ~CLPROGRAMA();
    CLPROGRAMA(const CLPROGRAMA&) = delete;
    CLPROGRAMA& operator=(const CLPROGRAMA&) = delete;

    // The value of option `name` (the first occurrence, exact case), or
    // `fallback` when it is missing or no carriage return ends it.
    std::string OPCION(std::string_view name, std::string_view fallback) const;
    // Appends {button, ICONO (66 outside 1 to 125), ROTULO ("Generar"),
    // TOOLTIP} to `buttons`.
    void PONALTOPCIONES(std::vector<ScriptButton>& buttons, int button) const;
    // The descriptor line: "Extension·" + EXTENSION + "·" + TIPO + "·w".
    std::string descriptorLine() const;
    // Writes the script to a new temporary ".py" file (CPYTHON) and the
    // descriptor beside it with ".dat" (CPYTHONDAT). False, after telling
    // the user, when a file cannot be written.
    bool CREAPYTHON();

    std::string CPYTHON;
    std::string CPYTHONDAT;

private:
    void removeFiles();

    std::string script_;
};

}  // namespace vyr::reports
