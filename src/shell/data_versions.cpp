/*
 * Decides from the marker file in a data folder whether its tables need upgrading or reindexing,
 * and starts the update kit when they do. The folder checks all read the marker afresh through one
 * helper, so nothing is cached and deleting the markers is enough to force an upgrade at the next
 * check.
 */
#include "shell/data_versions.h"

#include <optional>

#include "common/company_routines.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/file_routines.h"
#include "runtime/text.h"
#include "shell/installation.h"

namespace vyr::shell {

namespace {

// The marker's text without blanks and line breaks ("" when missing).
std::optional<std::string> versionMark(const std::string& folder) {
    std::optional<std::string> text = platform::readWholeFile(folder + "__VERSION.dat");
    if (!text) return std::nullopt;
    std::erase_if(*text, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
    return text;
}

}  // namespace

bool SINECESITAORDENARDIR(const std::string& folder, std::string_view probe) {
    // With data version "7" and revision "3", the text "7 3\r\n" is read as "73" and passes, while
    // "74" asks for reindexing here but not for an upgrade in SINECESITAACTUALIZARDIR.
    const std::optional<std::string> mark = versionMark(folder);
    if (!mark || mark->size() < 2) return true;
    if (mark->substr(0, 1) != core::VERSIONDATOS || mark->substr(1, 1) != core::REVISIONDATOS)
        return true;
    return !present(folder + std::string(probe));
}

bool SINECESITAACTUALIZARDIR(std::string_view folder, bool update) {
    const std::string path = dataFolder(folder);
    const std::optional<std::string> mark = versionMark(path);
    // An empty marker is harmless here: substr(0, 1) of empty text gives empty text instead of
    // throwing.
    bool need = !mark || mark->substr(0, 1) != core::VERSIONDATOS;
    const bool holdsData = present(path + "param.dbf");
    if (need && runtime::upper(folder) != "COMUN") need = holdsData;
    if (update && need) {
        if (holdsData)
            core::ACTCOPSEG();
        else
            need = false;
    }
    return need;
}

bool SINECESITAACTUALIZAR() {
    // Both calls pass false so that the update kit starts once, below, and not once per folder.
    // The company list is read only when these two folders are current.
    bool need = SINECESITAACTUALIZARDIR("comun", false) || SINECESITAACTUALIZARDIR("base", false);
    if (!need) {
        for (const ListedCompany& company : listedCompanies()) {
            if (company.number <= 0) continue;
            if (SINECESITAACTUALIZARDIR(common::DIREMPRESA(company.number), false)) {
                need = true;
                break;
            }
        }
    }
    if (need) core::ACTCOPSEG();
    return need;
}

bool ACTUALIZARDATOS(bool ask) {
    if (ask) {
        if (!exclusiveAdministrator()) return false;
        if (!core::PREGUNTA(core::TRADUCE_("¿ Actualizamos los datos a la versión actual ?")))
            return false;
    }
    // The markers must go before the kit starts, because a missing marker is what makes a folder
    // count as outdated.
    removeFile(dataFolder("comun") + "__VERSION.dat");
    removeFile(dataFolder("base") + "__VERSION.dat");
    for (const ListedCompany& company : listedCompanies())
        removeFile(dataFolder(common::DIREMPRESA(company.number)) + "__VERSION.dat");
    core::ACTCOPSEG();
    return true;
}

}  // namespace vyr::shell
