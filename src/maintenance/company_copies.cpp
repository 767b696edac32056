#include <algorithm>
#include <filesystem>

#include "common/company_routines.h"
#include "common/date_routines.h"
#include "common/file_pickers.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fetidat.h"
#include "dbf/dbserver.h"
#include "invoicing/attachments.h"
#include "maintenance/copseguridad.h"
#include "maintenance/copy_store.h"
#include "maintenance/restore_access.h"
#include "maintenance/zip_job.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::maintenance {

namespace {

// The open company's folder name: "VYR" + number, "base" for company 0.
std::string companyFolderName() {
    const std::uint32_t number = settings::companySettings().NUMEMPRESA;
    return number == 0 ? "base" : common::DIREMPRESA(int(number));
}

std::string companyFolder() { return core::CARPETARAIZ + companyFolderName() + "/"; }

std::string vouchersFolder() { return core::CARPETARAIZ + "Justificantes/"; }

std::string threeDigits(long long n) {
    std::string text = std::to_string(n);
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    return text;
}

// The job control table of a company archive: one record of patterns.
// False when it could not be written (told).
bool writeCompanyControl(const std::string& patterns) {
    const std::string file = workControl();
    dbf::DBSERVER::DBCREATE(
        platform::nativePath(file),
        std::vector<dbf::DbfField>{{"FICHEROS", 'C', 160}, {"NOMBRE", 'C', 40}});
    dbf::DBSERVER table(platform::nativePath(file), false);
    if (!core::appendOrTell(table) || !core::appendOrTell(table)) return false;
    table.FIELDPUT("FICHEROS", runtime::Value(patterns));
    table.FIELDPUT("NOMBRE", runtime::Value(settings::companySettings().EMPRESA));
    if (!core::commitOrTell(table)) return false;
    table.CLOSE();
    return true;
}

// Why a company archive's job was not run.
std::string controlNotWritten() {
    return core::TRADUCE_("No se ha podido escribir la tabla de control de la copia");
}

// Files of a folder matching a pattern, oldest first by date and time.
std::vector<platform::DirEntry> byAge(const std::string& pattern) {
    std::vector<platform::DirEntry> files = platform::listDirectory(pattern);
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.date < b.date || (a.date == b.date && a.time < b.time);
    });
    return files;
}

// The copy of the open company made now as `target`: the company archive,
// then the copy stored and read back. "" when it is in place, else why not.
std::string newCompanyCopy(COPSEGURIDAD& engine, const std::string& target) {
    if (std::string failure = engine.CREAZIPEMPRESATMP(false); !failure.empty()) return failure;
    return storeArchiveCopy(workArchive(), target);
}

// "Viernes, 15 de Marzo de 2024" of a file's date.
std::string dayAndDate(runtime::Date date) {
    return common::PRIMERAMAYUSCULA(common::CDIA(date)) + ", " + common::FULLDATE(date);
}

// The question before a quick or external restore; `basis` names the copy
// and ends with the line breaks that follow it.
std::string restoreQuestion(const std::string& basis) {
    return core::TRADUCE_(
               "Se va a proceder a la recuperación de los datos resguardados, en base a") +
           "\r\n" + basis +
           core::TRADUCE_(
               "La recuperación supondrá que se va a perder todo el trabajo "
               "posterior a la fecha de la copia.") +
           "\r\n\r\n" +
           core::TRADUCE_("¿ Está completamente seguro que quiere realizar la recuperación ?");
}

// Puts the copy to restore in the work archive; false, told, when it cannot.
bool copyToWorkArchive(const std::string& file) {
    if (platform::COPIAFICHERO(file, workArchive())) return true;
    core::MUESTRAERROR(core::_2(core::TRADUCE_("No se ha podido copiar el fichero %1 en %2"), file,
                                workArchive()));
    return false;
}

common::FileFilters zipFilter() {
    return {{"*.zip"}, {core::TRADUCE_("Ficheros de copia seguridad")}};
}

// The external copy's file: asked and completed with ".zip"; "" when
// cancelled.
std::string askExternalFile(bool save) {
    settings::RPARAMETROS& company = settings::companySettings();
    std::string folder = company.VALORCOMANDO("COPSEGEXTERNAPATH");
    if (folder.empty() && save) folder = "c:\\";
    std::string file =
        common::CPIDEFICHERO(core::TRADUCE_("Copia de seguridad externa"), folder, zipFilter(),
                             company.VALORCOMANDO("COPSEGEXTERNAFICH"), save);
    if (file.empty()) return {};
    if (!runtime::upper(file).ends_with(".ZIP")) file += ".zip";
    return file;
}

// Remembers the external copy's folder and name in the company settings,
// for the next time.
void rememberExternalFile(const std::string& file) {
    settings::RPARAMETROS& company = settings::companySettings();
    company.ESCRIBIRCOMANDO("COPSEGEXTERNAPATH", platform::FILEPATH(file));
    company.ESCRIBIRCOMANDO("COPSEGEXTERNAFICH", platform::CNOMFICHERO(file, true));
    company.GRABAR();
}

// The period copies of one kind in "cseg\": the listed names whose second
// character is `letter`, keyed by the number in `keyLength` characters from
// the third, newest first.
struct PeriodCopy {
    long long key;
    std::string name;
};
std::vector<PeriodCopy> periodCopies(const std::vector<platform::DirEntry>& listed, char letter,
                                     std::size_t keyLength) {
    std::vector<PeriodCopy> copies;
    for (const platform::DirEntry& file : listed)
        if (file.name.size() > 2 && runtime::upperChar(file.name[1]) == letter)
            copies.push_back({std::atoll(file.name.substr(2, keyLength).c_str()), file.name});
    std::stable_sort(copies.begin(), copies.end(),
                     [](const auto& a, const auto& b) { return a.key > b.key; });
    return copies;
}

// Makes the period copy `name` from the last copy and, once it is stored
// and read back, keeps `kept` of that kind with it. Without the new copy
// every old one stays; "" when made, else why not.
std::string makePeriodCopy(const std::string& seg, const std::string& last,
                           const std::vector<PeriodCopy>& copies, const std::string& name,
                           int kept) {
    if (std::string failure = storeArchiveCopy(last, seg + name); !failure.empty()) return failure;
    for (std::size_t i = std::size_t(kept) - 1; i < copies.size(); ++i)
        if (copies[i].name != name) platform::BORRAFICHERO(seg + copies[i].name);
    return {};
}

// The period copy of one kind, when `key` is newer than the newest of it.
std::string rotatePeriod(const std::string& seg, const std::string& last,
                         const std::vector<platform::DirEntry>& listed, char letter,
                         std::size_t keyLength, long long key, const std::string& name, int kept) {
    if (kept <= 0) return {};
    const std::vector<PeriodCopy> copies = periodCopies(listed, letter, keyLength);
    if (!copies.empty() && copies.front().key >= key) return {};
    return makePeriodCopy(seg, last, copies, name, kept);
}

void dailyCopiesFailed(const std::string& why) {
    core::MUESTRAERROR(
        core::TRADUCE_("No se ha podido completar el proceso diario de copias de seguridad "
                       "internas.%nLa razón más probable es falta de espacio en disco.") +
        "\r\n" + why + "\r\n" + core::TRADUCE_("Se conservan las copias anteriores."));
}

bool changedSince(const std::string& folder, runtime::Date since, runtime::Date today) {
    for (const platform::DirEntry& file : platform::listDirectory(folder + "*.*")) {
        const std::string extension = runtime::upper(platform::splitPath(file.name).extension);
        if ((extension == "DBF" || extension == "FPT") && since < file.date && file.date != today)
            return true;
    }
    return false;
}

}  // namespace

std::string COPSEGURIDAD::CREAZIPEMPRESATMP(bool vouchers) {
    const std::string dir = companyFolderName() + "\\";
    std::string patterns = dir + "*.dbf " + dir + "*.fpt " + dir + "*.dat ";
    std::vector<std::string> brought;
    if (vouchers) {
        brought = CREAZIPEMPRESATMPTRAEJUSTIFICANTES(dir);
        if (!brought.empty()) patterns += dir + "???_?_*.* ";
    }
    if (settings::companySettings().NUMEMPRESA == 950) patterns += dir + "*.cdx";
    const bool control = writeCompanyControl(std::string(runtime::rtrim(patterns)));
    if (control) EJECUTAZIPTMP('C', "d");
    for (const std::string& file : brought) platform::BORRAFICHERO(file);
    return control ? packingFailure() : controlNotWritten();
}

std::vector<std::string> COPSEGURIDAD::CREAZIPEMPRESATMPTRAEJUSTIFICANTES(
    const std::string& folder) {
    const std::string target = core::CARPETARAIZ + folder;
    std::vector<std::string> brought;
    const auto bring = [&](const std::string& name) {
        if (platform::COPIAFICHERO(vouchersFolder() + name, target + name))
            brought.push_back(target + name);
    };
    data::FETIDAT labels;
    for (labels.GOTOP(); !labels.EOF_(); labels.SKIP(1)) {
        if (labels.CLAVE() != "?") continue;
        const std::string name(runtime::rtrim(labels.TEXTO()));
        if (!name.empty() && platform::TAMFICHERO(vouchersFolder() + name) >= 0) bring(name);
    }
    labels.CLOSE();
    const std::string counters =
        threeDigits(settings::companySettings().NUMEMPRESA) + "_?_Control.num";
    for (const platform::DirEntry& file : platform::listDirectory(vouchersFolder() + counters))
        bring(file.name);
    return brought;
}

bool COPSEGURIDAD::RECUPERATMPBASE(const std::string& folder) {
    if (!writeCompanyControl("*.dbf *.fpt *.dat ???_?_*.*")) return false;
    // Nothing of the company is touched before the whole archive tested
    // sound; a missing archive has been reported by the job.
    EJECUTAZIPTMP('T', "");
    if (platform::TAMFICHERO(workArchive()) < 0) return false;
    const auto failed = [] {
        const std::optional<std::string> report = platform::readWholeFile(workErrorReport());
        if (report)
            core::MUESTRAERROR(core::TRADUCE_("Error al recuperar la copia de seguridad") + "\r\n" +
                               *report);
        return report.has_value();
    };
    if (failed()) return false;
    RemovedMarkers marker;
    marker.remove(core::CARPETARAIZ + folder);
    EJECUTAZIPTMP('D', folder);
    if (failed()) return false;
    marker.done();
    BORRAVERSIONINDICE(core::CARPETARAIZ + folder);
    return true;
}

bool COPSEGURIDAD::RECUPERATMP() {
    const std::string folder = companyFolderName();
    // The company's files are replaced under everyone else's feet unless
    // the company is this copy's alone while they are.
    RestoreAccess access(RestoreAccess::Scope::OpenCompany);
    if (!access.admitted() || !RECUPERATMPBASE(folder)) return false;
    if (settings::companySettings().NUMEMPRESA != 0) RECUPERATMPJUSTIFICANTES(folder);
    core::MENSAJE(core::TRADUCE_("Realizada la recuperación de datos."));
    return true;
}

void COPSEGURIDAD::RECUPERATMPJUSTIFICANTES(const std::string& folder) {
    const std::string place = core::CARPETARAIZ + folder + "/";
    const std::string number = threeDigits(settings::companySettings().NUMEMPRESA);
    const auto renumbered = [&](const std::string& name) { return number + name.substr(3); };
    data::FETIDAT labels;
    for (labels.GOTOP(); !labels.EOF_(); labels.SKIP(1)) {
        if (labels.CLAVE() != "?") continue;
        const std::string name(runtime::rtrim(labels.TEXTO()));
        if (name.size() < 3 || name.compare(0, 3, number) == 0 ||
            platform::TAMFICHERO(place + name) < 0)
            continue;
        if (platform::SHRENAME(place + name, place + renumbered(name)))
            labels.TEXTO(renumbered(name));
    }
    labels.CLOSE();
    for (const platform::DirEntry& file : platform::listDirectory(place + "???_?_Control.num"))
        if (file.name.compare(0, 3, number) != 0)
            platform::SHRENAME(place + file.name, place + renumbered(file.name));
    const std::vector<platform::DirEntry> restored =
        platform::listDirectory(place + number + "_?_*.*");
    if (restored.empty()) return;
    platform::HAZDIRECTORIO(vouchersFolder());
    for (const platform::DirEntry& file : restored)
        platform::MUEVEFICHERO(file.name, place, vouchersFolder());
}

bool COPSEGURIDAD::RECEJEMPLO(int company, const std::string& zip) {
    platform::COPIAFICHERO(zip, workArchive());
    return RECUPERATMPBASE(company == 0 ? "base" : common::DIREMPRESA(company));
}

void COPSEGURIDAD::RESGUARDORAPIDO() {
    const std::string folder = companyFolder();
    // A quick copy of an older release joins the others keeping its date, by
    // which it rotates.
    if (platform::TAMFICHERO(folder + "_vyr.zip") >= 0)
        platform::SHRENAME(folder + "_vyr.zip", folder + "_vyr2_1.zip");
    const int kept = std::max(1, settings::programSettings().RESRAPIDOS);
    // The oldest copies beyond the kept count go, leaving room for the new
    // one, which takes the first number from 1 that the rest leave free.
    std::vector<platform::DirEntry> copies = byAge(folder + "_vyr*.zip");
    const std::size_t doomed =
        copies.size() >= std::size_t(kept) ? copies.size() - std::size_t(kept) + 1 : 0;
    const auto taken = [&](const std::string& candidate) {
        return std::any_of(copies.begin() + std::ptrdiff_t(doomed), copies.end(),
                           [&](const platform::DirEntry& copy) {
                               return runtime::equalsIgnoreCase(copy.name, candidate);
                           });
    };
    std::string name;
    for (int n = 1; name.empty(); ++n) {
        const std::string candidate =
            "_vyr" + core::VERSIONDATOS + "_" + std::to_string(n) + ".zip";
        if (!taken(candidate)) name = candidate;
    }
    // The new copy is made, read back and put in its place (over an old copy
    // of its name) before any old one goes: a copy that fails keeps every one
    // there is.
    if (const std::string failure = newCompanyCopy(*this, folder + name); !failure.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No se ha podido hacer el resguardo rápido de datos.") +
                           "\r\n" + failure + "\r\n" +
                           core::TRADUCE_("Se conservan las copias anteriores."));
        return;
    }
    for (std::size_t i = 0; i < doomed; ++i)
        if (copies[i].name != name) platform::BORRAFICHERO(folder + copies[i].name);
    core::MENSAJE(core::TRADUCE_("Realizado el resguardo rápido de datos."));
}

bool COPSEGURIDAD::RECRESGUARDORAPIDO() {
    const std::string folder = companyFolder();
    std::vector<platform::DirEntry> copies = byAge(folder + "_vyr*.zip");
    if (copies.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No se han resguadado previamente los datos"));
        return false;
    }
    std::reverse(copies.begin(), copies.end());
    std::size_t chosen = 0;
    if (copies.size() > 1) {
        std::vector<std::string> lines;
        for (const platform::DirEntry& copy : copies)
            lines.push_back(dayAndDate(copy.date) + " (" + copy.time + ")");
        const std::optional<int> choice =
            platform::ui().askChoice({}, core::TRADUCE_("Resguardos rápidos"), lines, 0);
        if (!choice) return false;
        chosen = std::size_t(*choice);
    }
    const platform::DirEntry& copy = copies[chosen];
    const std::string when =
        common::PRIMERAMAYUSCULA(dayAndDate(copy.date) + "  (") + copy.time + ")";
    if (!core::PREGUNTA(restoreQuestion(
            core::_1(core::TRADUCE_("la copia que se hizo el %1"), when) + "\r\n\r\n")))
        return false;
    // The company's marker goes only once the copy has tested sound
    // (RECUPERATMPBASE): a refused copy leaves the company as it was.
    return copyToWorkArchive(folder + copy.name) && RECUPERATMP();
}

void COPSEGURIDAD::RESGUARDOEXTERNOCOPIA() {
    const std::string file = askExternalFile(true);
    if (file.empty()) return;
    rememberExternalFile(file);
    const int number = int(settings::companySettings().NUMEMPRESA);
    const bool vouchers =
        invoicing::SITIENEJUSTIFICANTES(number) &&
        core::PREGUNTA(core::TRADUCE_("¿ Incluimos los justificantes en la copia ?"));
    std::string failure = CREAZIPEMPRESATMP(vouchers);
    if (failure.empty()) failure = storeArchiveCopy(workArchive(), file);
    if (!failure.empty()) {
        core::MUESTRAERROR(
            core::TRADUCE_("No se ha podido hacer la copia de seguridad externa en :") + "\r\n" +
            file + "\r\n" + failure);
        return;
    }
    core::MENSAJE(core::TRADUCE_("Realizada la copia de seguridad externa en :") + "\r\n" + file);
}

bool COPSEGURIDAD::RESGUARDOEXTERNORECUPERA() {
    const std::string file = askExternalFile(false);
    if (file.empty()) return false;
    // The file chosen is remembered at once, whatever the answer.
    rememberExternalFile(file);
    if (!core::PREGUNTA(restoreQuestion(core::TRADUCE_("Fichero") + " : " + file + "\r\n")))
        return false;
    // Once restored, the company's settings are its copy's: the ones held
    // are read again so that no later save writes them back over it.
    if (!copyToWorkArchive(file) || !RECUPERATMP()) return false;
    settings::companySettings().LEER();
    return true;
}

void COPSEGURIDAD::DIARIA() {
    const std::string seg = companyFolder() + "cseg/";
    platform::HAZDIRECTORIO(seg);
    const runtime::Date today = runtime::Date::today();
    const std::string last = seg + core::VERSIONDATOS + "ultcop.zip";
    runtime::Date lastDate = platform::FECHAFICHERO(last);
    const bool exists = platform::TAMFICHERO(last) >= 0;
    if (!exists || (lastDate != today && changedSince(companyFolder(), lastDate, today))) {
        // The last copy is replaced only by a new one read back whole.
        if (const std::string failure = newCompanyCopy(*this, last); !failure.empty()) {
            dailyCopiesFailed(failure);
            return;
        }
        lastDate = today;
    }
    const std::vector<platform::DirEntry> listed = platform::listDirectory(seg + "*.zip");
    const settings::RPARGEN& general = settings::programSettings();
    const std::string v = core::VERSIONDATOS;
    const long long week = lastDate.year() * 100LL + common::SEMANA(lastDate);
    const long long month = lastDate.year() * 100LL + lastDate.month();
    std::string failure;
    if (general.CSDIARIAS > 0) {
        const std::vector<PeriodCopy> daily = periodCopies(listed, 'D', 8);
        if (daily.empty() || daily.front().key < std::atoll(lastDate.dtos().c_str()))
            failure = makePeriodCopy(seg, last, daily, v + "D" + today.dtos() + ".zip",
                                     general.CSDIARIAS);
    }
    // A kind whose copy failed keeps its old copies; the others still rotate.
    for (std::string other :
         {rotatePeriod(seg, last, listed, 'S', 6, week, v + "S" + std::to_string(week) + ".zip",
                       general.CSSEMANALES),
          rotatePeriod(seg, last, listed, 'M', 6, month, v + "M" + std::to_string(month) + ".zip",
                       general.CSMENSUALES),
          rotatePeriod(seg, last, listed, 'A', 4, lastDate.year(),
                       v + "A" + std::to_string(lastDate.year()) + ".zip", general.CSANUALES)})
        if (failure.empty()) failure = std::move(other);
    if (!failure.empty()) dailyCopiesFailed(failure);
}

bool COPSEGURIDAD::GUARDAULTCOPIA() {
    const std::string seg = companyFolder() + "cseg/";
    const std::string prefix = core::VERSIONDATOS + "X";
    std::string slot;
    for (int n = 1; n <= 5 && slot.empty(); ++n) {
        const std::string name = prefix + std::to_string(n) + ".zip";
        if (platform::TAMFICHERO(seg + name) < 0) slot = name;
    }
    // Every slot taken: the oldest previous error copy gives way.
    if (slot.empty()) slot = byAge(seg + prefix + "?.zip").front().name;
    return storeArchiveCopy(seg + core::VERSIONDATOS + "ultcop.zip", seg + slot).empty();
}

}  // namespace vyr::maintenance
