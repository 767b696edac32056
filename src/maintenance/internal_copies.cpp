/*
 * Makes, lists, relabels and restores the internal backup archives of the open company. The file
 * name is the whole catalogue: its first character is the data version, its second the kind, and
 * the rest up to the dot a period or a label, so listing needs no index and relabelling is a
 * rename. A new copy is built in the shared work archive and then stored in the folder; a restore
 * goes the other way, copying the file over the work archive before the engine recovers from it.
 */
#include "maintenance/internal_copies.h"

#include <algorithm>

#include "common/date_routines.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "maintenance/copseguridad.h"
#include "maintenance/copy_store.h"
#include "maintenance/zip_job.h"
#include "platform/file_routines.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::maintenance {

std::string internalCopiesFolder() {
    // PATH must end in a separator, because the folder name is joined to it as it stands.
    const std::string folder = settings::companySettings().PATH + "cseg/";
    platform::HAZDIRECTORIO(folder);
    return folder;
}

std::optional<InternalCopy> describeInternalCopy(const platform::DirEntry& file) {
    if (file.name.size() < 2) return std::nullopt;
    const std::size_t dot = file.name.find('.');
    // The key runs from the third character to the first dot: "7M202403.zip" gives "202403". A
    // name of two characters gives an empty key, since substr accepts a position equal to the
    // size.
    const std::string key =
        file.name.substr(2, dot == std::string::npos ? std::string::npos : dot - 2);
    InternalCopy copy{file.name, {}, file.name.substr(0, 1), {}, file.size, file.date, file.time};
    switch (file.name[1]) {
        case 'A':
            copy.type = core::TRADUCE_("Anual");
            copy.content = core::TRADUCE_("Año") + " " + key;
            break;
        case 'M':
            copy.type = core::TRADUCE_("Mensual");
            // The month follows the four-digit year: key "202403" passes 3 to CMES and ends in
            // "/2024". The min keeps substr from throwing when the key has fewer than four
            // characters.
            copy.content = common::CMES(std::atoi(
                               key.substr(std::min<std::size_t>(4, key.size()), 2).c_str())) +
                           "/" + key.substr(0, 4);
            break;
        case 'S':
            copy.type = core::TRADUCE_("Semanal");
            copy.content = core::TRADUCE_("Semana") + " " +
                           key.substr(std::min<std::size_t>(4, key.size()), 2) + "/" +
                           key.substr(0, 4);
            break;
        case 'D': {
            const runtime::Date day = runtime::Date::stod(key);
            copy.type = core::TRADUCE_("Diaria");
            copy.content =
                common::PRIMERAMAYUSCULA(common::CDIA(day)) + ", " + common::FULLDATE(day);
            break;
        }
        case 'u':
        case 'U':
            copy.type = core::TRADUCE_("Ultima");
            break;
        case 'X':
            copy.type = core::TRADUCE_("Previa error");
            break;
        case 'Z':
            copy.type = core::TRADUCE_("Personal");
            copy.content = key;
            break;
        default:
            return std::nullopt;
    }
    return copy;
}

std::vector<InternalCopy> listInternalCopies() {
    std::vector<InternalCopy> copies;
    for (const platform::DirEntry& file : platform::listDirectory(internalCopiesFolder() + "*.zip"))
        if (std::optional<InternalCopy> copy = describeInternalCopy(file)) copies.push_back(*copy);
    // The operands are swapped to put the newest first. Times are compared as text, and copies
    // equal in both date and time keep the order of the directory listing.
    std::stable_sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
        return b.date < a.date || (a.date == b.date && b.time < a.time);
    });
    return copies;
}

std::string internalCopyDateText(runtime::Date date, const std::string& time) {
    return " " +
           core::_2(core::TRADUCE_("%1 a las %2"),
                    common::PRIMERAMAYUSCULA(common::CDIA(date)) + ", " + common::FULLDATE(date),
                    time.substr(0, 5));
}

std::string personalLabel(const std::string& typed) {
    // The outer trim is needed because dropping a character can expose a blank: "- Enero" becomes
    // " Enero" and then "Enero".
    return std::string(runtime::alltrim(common::SOLONUMLETRASESPACIOS(runtime::alltrim(typed))));
}

std::optional<InternalCopy> makePersonalCopy(const std::string& label) {
    const std::string clean = personalLabel(label);
    if (clean.empty()) return std::nullopt;
    // describeInternalCopy looks for the kind in the second character, so VERSIONDATOS has to be
    // one character long.
    const std::string name = core::VERSIONDATOS + "Z" + clean + ".zip";
    const std::string folder = internalCopiesFolder();
    COPSEGURIDAD engine;
    std::string failure = engine.CREAZIPEMPRESATMP(false);
    // An empty text means success, so the archive is stored only if it could be built.
    if (failure.empty()) failure = storeArchiveCopy(workArchive(), folder + name);
    if (!failure.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No se ha podido hacer la copia de seguridad interna.") +
                           "\r\n" + failure);
        return std::nullopt;
    }
    // The row is read back from the directory, which gives the size, date and time of the file as
    // stored.
    const std::vector<platform::DirEntry> made = platform::listDirectory(folder + name);
    if (made.empty()) return std::nullopt;
    return describeInternalCopy(made.front());
}

std::optional<std::string> relabelPersonalCopy(const std::string& file, const std::string& label) {
    // The version character is carried over, so the copy still tells which data version it was
    // made under. The label enters the name as given; personalLabel is not applied here.
    const std::string name = file.substr(0, 1) + "Z" + label + ".zip";
    const std::string folder = internalCopiesFolder();
    if (!platform::SHRENAME(folder + file, folder + name)) {
        core::MUESTRAERROR(core::TRADUCE_(
            "Se ha producido un error al intentar cambiar el nombre, y no se ha podido hacer"));
        return std::nullopt;
    }
    return name;
}

bool restoreInternalCopy(const std::string& file) {
    COPSEGURIDAD engine;
    // Here the name comes with its path, unlike in relabelPersonalCopy. The copy replaces whatever
    // the work archive held, so it has to succeed before RECUPERATMP runs.
    if (!platform::COPIAFICHERO(file, workArchive())) {
        core::MUESTRAERROR(core::_2(core::TRADUCE_("No se ha podido copiar el fichero %1 en %2"),
                                    file, workArchive()));
        return false;
    }
    return engine.RECUPERATMP();
}

}  // namespace vyr::maintenance
