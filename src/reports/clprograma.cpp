/*
 * Serves a report's own script in two ways: it reads options written inside the script text, and
 * it puts the script on disk together with a one-line description of its output. The constructor
 * takes over the text and the reading methods leave it unchanged, so they can be called in any
 * order. The two public file names are empty until CREAPYTHON succeeds, and the files they name
 * live until the next CREAPYTHON or the destructor.
 */
#include "reports/clprograma.h"

#include <filesystem>
#include <fstream>

#include "common/fichtemporal.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/directory.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"

namespace vyr::reports {

CLPROGRAMA::CLPROGRAMA(std::string script) : script_(std::move(script)) {}

CLPROGRAMA::~CLPROGRAMA() { removeFiles(); }

// The marker is found anywhere in the text, not just at the start of a line. An option present
// with nothing after "=" gives an empty string, not the fallback.
std::string CLPROGRAMA::OPCION(std::string_view name, std::string_view fallback) const {
    const std::string marker = "#VYR" + std::string(name) + "=";
    const std::size_t at = script_.find(marker);
    if (at == std::string::npos) return std::string(fallback);
    const std::size_t from = at + marker.size();
    const std::size_t end = script_.find('\r', from);
    if (end == std::string::npos) return std::string(fallback);
    return script_.substr(from, end - from);
}

void CLPROGRAMA::PONALTOPCIONES(std::vector<ScriptButton>& buttons, int button) const {
    int image = static_cast<int>(runtime::val(OPCION("ICONO", "66")));
    if (image < 1 || image > 125) image = 66;
    buttons.push_back({button, image, OPCION("ROTULO", "Generar"), OPCION("TOOLTIP", "")});
}

std::string CLPROGRAMA::descriptorLine() const {
    const std::string dot = runtime::w1252("·");
    return "Extension" + dot + OPCION("EXTENSION", "*.xls") + dot +
           OPCION("TIPO", "Fichero excel") + dot + "w";
}

bool CLPROGRAMA::CREAPYTHON() {
    removeFiles();
    const std::string script = common::FICHTEMPORAL("py");
    // Three characters are cut, so the temporary name has to end in ".py": "a1.py" gives "a1.dat".
    const std::string descriptor = script.substr(0, script.size() - 3) + ".dat";
    for (const auto& [file, text] : {std::pair{script, script_}, {descriptor, descriptorLine()}}) {
        std::ofstream out(platform::nativePath(file), std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            core::MUESTRAERROR(
                core::_1(core::TRADUCE_("No se puede escribir el fichero %1"), file));
            std::error_code ignored;
            std::filesystem::remove(platform::nativePath(script), ignored);
            std::filesystem::remove(platform::nativePath(descriptor), ignored);
            return false;
        }
    }
    // The names are stored only once both files are written; after a failure both members stay
    // empty.
    CPYTHON = script;
    CPYTHONDAT = descriptor;
    return true;
}

void CLPROGRAMA::removeFiles() {
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing, which matters because the
    // destructor comes through here.
    for (const std::string& file : {CPYTHON, CPYTHONDAT})
        if (!file.empty()) std::filesystem::remove(platform::nativePath(file), ignored);
    CPYTHON.clear();
    CPYTHONDAT.clear();
}

}  // namespace vyr::reports
