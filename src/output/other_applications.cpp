/*
 * Starts a configured external application from its command line. The numbered form only looks up
 * the entry and passes it to the other, which splits the command, locates the program and leaves
 * checking and starting to startAllowedScript. Failures of the check or the start are shown to the
 * user here.
 */
#include "output/other_applications.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "output/script_runner.h"
#include "platform/paths.h"

namespace vyr::output {

namespace {

namespace fs = std::filesystem;

// A command line split into words: blanks separate them, double quotes group
// them (the quotes themselves are dropped).
std::vector<std::string> palabrasComando(std::string_view comando) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (char c : comando) {
        // A quote marks a word as begun even if nothing follows, so "" gives an empty argument.
        // Quotes may also open inside a word: ab"c d" gives the one word "abc d".
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace

bool EJECUTAOTRAAPLICACION(const settings::RPARGEN& settings, int n) {
    // Entries are numbered from 1 and the vector from 0. A number out of range answers false
    // without a message.
    if (n < 1 || n > static_cast<int>(settings.OTRASAPLICACIONES.size())) return false;
    return EJECUTAOTRAAPLICACION(settings.OTRASAPLICACIONES[static_cast<std::size_t>(n - 1)]);
}

bool EJECUTAOTRAAPLICACION(const settings::OtherApplication& app) {
    std::vector<std::string> words = palabrasComando(app.comando);
    if (app.nombre.empty() || words.empty()) return false;
    const std::string stored = words.front();
    words.erase(words.begin());
    const fs::path programFolder = core::CARPETABIN;
    const bool absolute = stored.front() == '/' || stored.front() == '\\';
    const std::optional<fs::path> found =
        absolute ? platform::findPath(stored) : platform::findPath(programFolder, stored);
    // A program that was not found is still passed on under its expected path, so that the check
    // produces the refusal naming it.
    const ScriptStart start = startAllowedScript(
        found.value_or(absolute ? fs::path(stored) : programFolder / stored), programFolder, words);
    // An empty refusal means that the check passed but the start failed, which needs the general
    // message with title and command.
    if (!start.started) {
        core::MUESTRAERROR(!start.refusal.empty()
                               ? start.refusal
                               : core::_2(core::TRADUCE_("No se ha podido iniciar %1:%n%2"),
                                          app.nombre, app.comando));
        return false;
    }
    return true;
}

}  // namespace vyr::output
