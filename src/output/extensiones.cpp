/*
 * Lets the user pick a script from an area's folder, and asks where a script is to write its
 * result. The two public functions don't call each other, but both go through a dialog and answer
 * an empty name when nothing is chosen. The export folder setting is shared state: the save dialog
 * starts in it, and a completed choice overwrites it.
 */
#include "output/extensiones.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/text_routines.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "output/file_choice.h"
#include "platform/paths.h"
#include "platform/user_interface.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rpargen.h"

namespace vyr::output {

namespace fs = std::filesystem;

namespace {

// A file that cannot be read, or is empty, gives an empty line. That names no window, so an empty
// ".ok" file hides its script.
std::string firstLine(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// True when the ".ok" line names the window.
bool namesWindow(std::string line, const std::string& window) {
    const std::string dot = runtime::w1252("·");
    for (std::size_t at; (at = line.find(dot)) != std::string::npos;)
        line.replace(at, dot.size(), " ");
    // Once the other separators are blanks a single split is enough: "CLIENTES;Ventas" becomes
    // "CLIENTES Ventas" and matches the window VENTAS. Runs of separators may leave empty names,
    // skipped below.
    for (char& c : line) {
        if (c == ',' || c == ';' || c == '\t') c = ' ';
    }
    for (const std::string& name : common::ADIVPALABRAS(line, " ")) {
        if (!name.empty() && runtime::upper(name) == runtime::upper(window)) return true;
    }
    return false;
}

}  // namespace

std::string PYEXTENSIONES(platform::WindowHandle, const std::string& window,
                          const std::string& area, const std::vector<std::string>& extra) {
    std::vector<std::string> scripts;
    const auto bin = platform::localPath(core::CARPETABIN);
    const auto folder = bin ? platform::findPath(*bin, "exten\\internas\\" + area) : std::nullopt;
    if (folder) {
        std::error_code ec;
        // With the error code argument, a folder that cannot be opened gives an empty loop instead
        // of an exception, and the extra entries are still offered.
        for (const auto& entry : fs::directory_iterator(*folder, ec)) {
            const fs::path& p = entry.path();
            if (!entry.is_regular_file() || runtime::upper(p.extension().string()) != ".PY")
                continue;
            fs::path ok = p;
            ok.replace_extension(".ok");
            if (const auto found = platform::findPath(p.parent_path(), ok.filename().string())) {
                if (!namesWindow(firstLine(*found), window)) continue;
            }
            scripts.push_back(platform::storedPath(p.filename()));
        }
    }
    // The directory gives its entries in no set order. Sorting must come before the names are
    // taken, because items[i] has to stay the label of scripts[i].
    std::sort(scripts.begin(), scripts.end());
    std::vector<std::string> items;
    for (const auto& s : scripts) items.push_back(platform::splitPath(s).name);
    items.insert(items.end(), extra.begin(), extra.end());
    if (items.empty()) return {};
    const auto chosen = platform::ui().askChoice(core::TRADUCE_("Elige la extensión a ejecutar"),
                                                 core::TRADUCE_("Extensiones"), items, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(items.size())) return {};
    const auto index = static_cast<std::size_t>(*chosen);
    // The list holds the scripts first and the extra entries after them. With 2 scripts and 1
    // extra entry, choice 1 answers scripts[1] and choice 2 answers extra[0].
    return index < scripts.size() ? scripts[index] : extra[index - scripts.size()];
}

ScriptDestination DESTINOEXTENSIONES(platform::WindowHandle owner, const std::string& descriptor,
                                     const std::string& name) {
    ScriptDestination out;
    std::string extension;
    std::string pattern;
    std::string description;
    const auto file = platform::findPath(descriptor);
    // Without a descriptor the stream fails to open and the loop doesn't run: the dialog then has
    // no filters, no extension is added and the mode stays empty.
    std::ifstream in(file ? *file : fs::path(), std::ios::binary);
    const std::string dot = runtime::w1252("·");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto fields = common::ADIVPALABRAS(line, dot);
        if (fields.size() < 4 || runtime::upper(runtime::alltrim(fields[0])) != "EXTENSION")
            continue;
        extension = std::string(runtime::alltrim(fields[1]));
        pattern = std::string(runtime::alltrim(fields[2]));
        out.mode = std::string(runtime::alltrim(fields[3]));
        // The descriptors the report scripts write give the dialog's
        // pattern first and a description of the file kind after it.
        if (extension.find('*') != std::string::npos) {
            // For "Extension·*.xls·Hoja·A" the fields were read one place off, so they are moved
            // here: description "Hoja", pattern "*.xls", extension ".xls". A pattern "*.*" leaves
            // the extension empty, and none is added later.
            description = pattern;
            pattern = extension;
            extension = pattern.substr(pattern.rfind('*') + 1);
        }
        break;
    }
    if (pattern.empty() && !extension.empty()) pattern = "*" + extension;
    if (description.empty()) description = pattern;
    common::FileFilters filters;
    if (!pattern.empty()) filters = {{pattern}, {description}};
    std::string chosen = chooseFile(owner, true, core::TRADUCE_("Nombre del fichero a crear"),
                                    settings::CARPETAEXPORTAR, filters, name);
    // A cancelled dialog still answers the mode, and leaves the export folder as it was.
    if (chosen.empty()) return {{}, out.mode};
    if (!extension.empty() && platform::splitPath(chosen).extension.empty()) {
        chosen += extension.front() == '.' ? extension : "." + extension;
    }
    settings::CARPETAEXPORTAR =
        platform::splitPath(chosen).drive + platform::splitPath(chosen).folder;
    out.file = chosen;
    return out;
}

}  // namespace vyr::output
