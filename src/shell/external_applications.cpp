/*
 * Builds the list of external applications from four sources and runs the chosen one. Program
 * files, settings rows and extension folders are all turned into one record type, whose kind later
 * selects the program, its arguments and whether to wait. Nothing is kept between calls, so a
 * caller holds the list and passes back one of its records. After a waited run the settings are
 * read again from storage.
 */
#include "shell/external_applications.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/globals.h"
#include "core/mensaje.h"
#include "output/other_applications.h"
#include "output/script_runner.h"
#include "platform/file_routines.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::shell {

namespace {

// The middle dot as one Latin-1 byte; titles are searched byte by byte for it.
constexpr char kDot = '\xB7';

// The subfolders of `folder` holding a "titulo.txt", in name order, as
// {title and group, folder name}.
std::vector<std::pair<TitleAndGroup, std::string>> extensionFolders(
    const std::filesystem::path& folder) {
    // Passing the error code makes a missing folder give an empty list instead of an exception, so
    // a company without extensions needs no special case.
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_directory(error)) found.push_back(entry.path());
    // Directory order is unspecified, so the sort keeps the positions in the list the same from
    // one reading to the next.
    std::sort(found.begin(), found.end());
    std::vector<std::pair<TitleAndGroup, std::string>> folders;
    for (const auto& path : found) {
        const auto text = platform::readWholeFile((path / "titulo.txt").string());
        if (!text) continue;
        folders.push_back({readExtensionTitle(*text), path.filename().string()});
    }
    return folders;
}

}  // namespace

// For "Ventas·Informe·x" the dots are at 6 and 14, so the title is the 7 characters from position
// 7, "Informe", and the group is "Ventas". Without a second dot the title runs to the end of the
// text.
TitleAndGroup readExtensionTitle(const std::string& text) {
    std::string flat;
    for (char c : text)
        if (c != '\n' && c != '\r') flat += c;
    flat = std::string(runtime::alltrim(flat));
    const std::size_t dot = flat.find(kDot);
    if (dot == std::string::npos) return {flat, "General"};
    const std::size_t end = flat.find(kDot, dot + 1);
    return {flat.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1),
            flat.substr(0, dot)};
}

std::vector<ExternalApplication> LEEAPLICACIONES(const std::string& companyFolder) {
    std::vector<ExternalApplication> applications;
    std::vector<std::string> programs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(core::CARPETABIN, error)) {
        const std::string file = entry.path().filename().string();
        // A length above 5 leaves at least one character between "_" and ".exe". "_abc.exe" has 8
        // characters, and the 3 from position 1 give "abc".
        if (entry.is_regular_file(error) && file.size() > 5 && file.front() == '_' &&
            runtime::lower(file.substr(file.size() - 4)) == ".exe")
            programs.push_back(file.substr(1, file.size() - 5));
    }
    std::sort(programs.begin(), programs.end());
    for (const std::string& name : programs) applications.push_back({1, name, name, {}, {}, 0});
    const auto& others = settings::programSettings().OTRASAPLICACIONES;
    // Rows without a title are skipped but still count: titles in the first and third rows give
    // the settings 1 and 3.
    for (std::size_t i = 0; i < others.size(); ++i)
        if (!others[i].nombre.empty())
            applications.push_back({2, others[i].nombre, {}, others[i].comando, {}, int(i + 1)});
    for (const auto& [title, folder] :
         extensionFolders(std::filesystem::path(core::CARPETARAIZ) / companyFolder / "externas"))
        applications.push_back({4, title.title, folder, {}, title.group, 0});
    for (const auto& [title, folder] :
         extensionFolders(std::filesystem::path(core::CARPETABIN) / "exten" / "externas"))
        applications.push_back({3, title.title, folder, {}, title.group, 0});
    return applications;
}

void APLICACIONESEXTERNAS(const ExternalApplication& application, int company) {
    const std::filesystem::path bin(core::CARPETABIN);
    const std::string number = std::to_string(company);
    std::filesystem::path program;
    std::vector<std::string> arguments;
    bool wait = true;
    switch (application.kind) {
        // This kind leaves at once: it neither waits here nor causes the settings to be read
        // again.
        case 2:
            output::EJECUTAOTRAAPLICACION(
                settings::OtherApplication{application.title, application.command});
            return;
        case 1:
            program = bin / ("_" + application.name + ".exe");
            arguments = {number};
            break;
        case 3:
        case 4:
            program = bin / "exten" / "bin" / "exten.exe";
            arguments = {application.kind == 3 ? "x" : "z", application.name, number};
            // The empty test must come first, since front() on an empty string is undefined. An
            // empty folder name therefore means no waiting.
            wait = !application.name.empty() && application.name.front() != 'x' &&
                   application.name.front() != 'X';
            break;
        default:
            return;
    }
    if (!wait) {
        const output::ScriptStart start = output::startAllowedScript(program, bin, arguments);
        if (!start.started && !start.refusal.empty()) core::MUESTRAERROR(start.refusal);
        return;
    }
    // The program may change either settings; they are read again once the
    // wait is over, also when the user stopped waiting and it still runs.
    const output::ScriptStart start = output::waitForAllowedScript(program, bin, arguments, 200);
    // A program that never started cannot have changed the settings, so they are not read again.
    if (!start.started) {
        if (!start.refusal.empty()) core::MUESTRAERROR(start.refusal);
        return;
    }
    settings::programSettings().LEER();
    settings::companySettings().LEER();
}

}  // namespace vyr::shell
