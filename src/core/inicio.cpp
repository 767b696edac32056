#include "core/inicio.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "core/carpeta_servidor.h"
#include "core/clinfo.h"
#include "core/clred.h"
#include "core/date_names.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_registry.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/zip_archive.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

int gCompany = 0;
std::string gCompanyFolder;

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

std::string threeDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

}  // namespace

int companyNumber(std::string_view argument) {
    std::size_t i = 0;
    while (i < argument.size() && (argument[i] == ' ' || argument[i] == '\t')) ++i;
    bool negative = false;
    if (i < argument.size() && (argument[i] == '-' || argument[i] == '+')) {
        negative = argument[i] == '-';
        ++i;
    }
    long long n = 0;
    for (; i < argument.size() && std::isdigit(static_cast<unsigned char>(argument[i])); ++i) {
        if (n < 1000000) n = n * 10 + (argument[i] - '0');
    }
    return static_cast<int>(negative ? -n : n);
}

std::filesystem::path programFolderOf(const std::filesystem::path& executable) {
    return executable.parent_path();
}

std::filesystem::path dataRootOf(const std::filesystem::path& programFolder) {
    std::filesystem::path folder = programFolder;
    if (!folder.has_filename()) folder = folder.parent_path();
    return folder.parent_path();
}

bool PARAMETROSGENERALES(const std::filesystem::path& programFolder, const ProgramStart& again) {
    dbf::setDeletedHidden(true);
    dbf::setExclusiveDefault(false);
    // What the table driver has to tell (once a process, such as a folder
    // whose file system keeps no whole-file locks) reaches the user.
    dbf::setNoticeHandler(
        [](dbf::Notice, const std::filesystem::path&, const std::string& text) { MENSAJE(text); });
    setFolders(dataRootOf(programFolder).string(), programFolder.string());
    if (!COMPRUEBACARPETADATOS(again)) return false;
    LEEGT_();
    TFECHAS_();
    platform::HAZDIRECTORIO(CARPETARAIZ + "tmp");
    platform::HAZDIRECTORIO(CARPETARAIZ + "exp");
    createClinfo();
    platform::BORRAFICHERO(CARPETATMP + "_vyr.zip");
    platform::BORRAFICHERO(CARPETATMP + "control.dbf");
    PONGSITUACION("");
    return true;
}

void BORRALANZADERA() {
    if (std::optional<std::filesystem::path> file =
            platform::findPath(std::filesystem::path(CARPETABIN), "hola.txt")) {
        platform::BORRAFICHERO(file->string());
    }
}

bool PRIMERAVEZ() {
    std::optional<std::filesystem::path> marker =
        platform::findPath(std::filesystem::path(CARPETABIN), "PrimeraVez.txt");
    if (!marker) return false;
    platform::BORRAFICHERO(marker->string());
    BORRALANZADERA();
    ACTCOPSEG();
    return true;
}

int ACTCOPSEG() {
    namespace fs = std::filesystem;
    const std::string target = CARPETARAIZ + "actualizar";
    platform::BORRADIRECTORIO(target);
    platform::HAZDIRECTORIO(target);
    const std::string copy = CARPETATMP + "_vyr.zip";
    platform::BORRAFICHERO(copy);
    std::optional<fs::path> kit = platform::findPath(fs::path(CARPETABIN), "utils/ActCopSeg.zip");
    bool copied = kit && platform::COPIAFICHERO(kit->string(), copy);

    // The ZIP service's control table, opened exclusively as every table is:
    // one another program holds asks whether to retry, any other failure
    // gets three attempts, and what still fails goes to the error report.
    fs::path control = fs::path(CARPETATMP) / "control.dbf";
    platform::BORRAFICHERO(control.string());
    dbf::DBSERVER::DBCREATE(control, {{"FICHEROS", 'C', 80, 0}, {"NOMBRE", 'C', 80, 0}});
    {
        std::unique_ptr<dbf::DBSERVER> table = openSharedTable(control, false);
        // A blank record, then the one the service reads.
        if (!table->APPEND() || !table->APPEND())
            throw runtime::Error::of(runtime::GenCode::AppendLock, "ACTCOPSEG", "APPEND",
                                     "the control table could not be written", control.string());
        table->FIELDPUT("FICHEROS", "*.*");
        table->FIELDPUT("NOMBRE", TRADUCE_("Actualización"));
        if (!table->COMMIT())
            throw runtime::Error::of(runtime::GenCode::Write, "ACTCOPSEG", "COMMIT",
                                     "the control table could not be written", control.string());
        table->CLOSE();
    }

    int extracted = -1;
    std::string refused;
    if (copied) {
        if (std::unique_ptr<platform::ZipArchive> zip = platform::ZipArchive::open(copy, false)) {
            extracted = zip->extract(target);
            refused = zip->lastError();
        }
    }
    if (extracted < 0) {
        MENSAJE(_1(TRADUCE_("No se ha encontrado el paquete de actualización %1."),
                   CARPETABIN + "utils/ActCopSeg.zip"));
    } else if (extracted == 0 && !refused.empty()) {
        MENSAJE(
            _1(TRADUCE_("No se ha podido descomprimir el paquete de actualización: %1"), refused));
    } else {
        MENSAJE(_1(TRADUCE_("El paquete de actualización se ha descomprimido en la carpeta "
                            "%1.%n%nEste programa no ejecuta programas de actualización: se "
                            "actualiza con el gestor de paquetes del sistema."),
                   target));
    }
    return extracted;
}

std::vector<std::pair<std::string, int>> companyList() {
    std::vector<std::pair<std::string, int>> companies;
    std::optional<std::filesystem::path> list =
        platform::findPath(std::filesystem::path(CARPETACOMUN), "Empresas.dbf");
    if (!list) return companies;
    try {
        dbf::DBSERVER table(*list, true, true);
        for (bool more = table.GOTOP(); more; more = table.SKIP()) {
            if (table.DELETED()) continue;
            companies.emplace_back(std::string(runtime::rtrim(table.FIELDGET("NOMBRE").asString())),
                                   static_cast<int>(table.FIELDGET("NUMERO").asNumber()));
        }
    } catch (const runtime::Error&) {
        // A list that cannot be read lists nothing; the caller says so.
        companies.clear();
    }
    return companies;
}

std::optional<std::string> companyListName(int company) {
    for (const auto& [name, number] : companyList())
        if (number == company) return name;
    return std::nullopt;
}

std::string companyFolder(int company) {
    std::string name = "VYR" + threeDigits(company);
    std::optional<std::filesystem::path> found =
        platform::findPath(std::filesystem::path(CARPETARAIZ), name);
    return withSlash(found ? found->string() : CARPETARAIZ + name);
}

std::filesystem::path companyFile(int company, std::string_view name) {
    const std::filesystem::path folder = companyFolder(company);
    const auto found = platform::findPath(folder, name);
    return found ? *found : folder / name;
}

std::string companyProblem(int company) {
    std::string number = std::to_string(company);
    if (company < 1 || company > 999) {
        return _1(TRADUCE_("El número de empresa %1 no es válido: las empresas van del 1 al 999."),
                  number);
    }
    std::error_code ec;
    std::string folder = companyFolder(company);
    if (!std::filesystem::is_directory(folder, ec)) {
        return _2(TRADUCE_("No existe la carpeta de la empresa %1:%n%2"), number, folder);
    }
    if (CLRED* network = clred(); network && !network->USUARIO.mayOpenCompany(company)) {
        return _1(TRADUCE_("No tiene permiso para abrir la empresa %1."), number);
    }
    return {};
}

bool ABREEMPRESA(int company) {
    std::string problem = companyProblem(company);
    if (!problem.empty()) {
        MUESTRAERROR(problem);
        return false;
    }
    PONCARPETAEMPRESA(company, companyFolder(company));
    return true;
}

void PONCARPETAEMPRESA(int company, const std::string& folder) {
    gCompany = company;
    gCompanyFolder = folder;
    dbf::setDefaultFolder(gCompanyFolder);
}

int openCompanyNumber() { return gCompany; }

const std::string& openCompanyFolder() { return gCompanyFolder; }

}  // namespace vyr::core
