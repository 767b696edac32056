// Opening and closing a company from the main window.
#include <filesystem>
#include <fstream>

#include "accounting/clpgc.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fempresas.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "settings/windows/vparametros.h"
#include "shell/backup_services.h"
#include "shell/company_list.h"
#include "shell/company_maintenance.h"
#include "shell/company_markers.h"
#include "shell/data_versions.h"
#include "shell/interrupted_work.h"
#include "shell/windows/company_list_window.h"
#include "shell/windows/main_window.h"
#include "ui/windows/valtlista.h"

namespace vyr::shell {

namespace {

using core::TRADUCE_;

// The crash note: the text of the message about tables left open, kept in
// the data root's "tmp/" folder.
void writeCrashNote(const std::string& text) {
    // Binary mode keeps the "\r\n" pairs as they are, where text mode on Windows would write an
    // extra "\r". Each note replaces the previous one.
    std::ofstream note(std::filesystem::path(core::CARPETATMP) / "VYRInfo.txt",
                       std::ios::binary | std::ios::trunc);
    note << text;
}

// The settings table of the folder has the layout of an older version: it
// lacks the ETIQUETA field. A folder without the table has no layout yet.
bool oldSettingsLayout(const std::filesystem::path& dir) {
    const auto file = platform::findPath(dir, "Param.dbf");
    if (!file) return false;
    dbf::DBSERVER table(*file, true, true);
    return table.FIELDPOS("ETIQUETA") == 0;
}

}  // namespace

// Lets the user pick a company and opens it. Without a value, `limited` comes from the user's own
// restriction, and is false when there is no network object. Both ways of choosing leave their
// choice in core::GR_DATOS, which is what the test below looks at.
void SHELL::EMPRESA(std::optional<bool> limited) {
    core::CLRED* network = core::clred();
    if (!limited) limited = network && network->USUARIO.ACCESOLIMITADOEMPRESAS();
    if (*limited) {
        EMPRESAELIGE();
        // EMPRESAELIGE returns nothing, so this flag is how its caller learns that the program is
        // ending.
        if (LTERMINADO) return;
    } else if (EDICIONEMPRESAS(this, !network || network->USUARIO.LADMINISTRADOR, false)) {
        return TERMINAR();
    }
    if (!core::GR_CONDATOS()) {
        // Also with a company open: an administrator with the full menu is
        // left without one, anyone else ends the program.
        if (!network || (network->USUARIO.LADMINISTRADOR && network->USUARIO.LMENUCOMPLETO)) {
            FINEMPRESA();
        } else {
            TERMINAR();
        }
        SIGUE();
        return;
    }
    ABREEMPRESAELEGIDA();
    SIGUE();
}

// Opens the company described by core::GR_DATOS as {record number, company number, name,
// currency}: {7, 12, "Acme", "E"} is record 7 of the list, company 12, kept in euros. The checks
// on the folder come before core::ABREEMPRESA, so a refusal there leaves the current company
// alone; the later steps need the settings that enterCompany loads.
bool SHELL::ABREEMPRESAELEGIDA() {
    const runtime::Array record = *core::GR_DATOS.asArray();
    const std::uint32_t recordNumber = std::uint32_t(record.at(0).asNumber());
    const int number = int(record.at(1).asNumber());
    const std::string name = record.at(2).asString();
    const bool listEuro = record.at(3).asString() == "E";
    const std::string folder = companyFolderOf(number);
    const std::filesystem::path dir(folder);
    // Relies on the folder ending in a separator: for "data/X12/" parent_path is "data/X12" and
    // its filename "X12". Without the separator this would give "data".
    const std::string folderName = dir.parent_path().filename().string();
    // A folder without the banks table is refused outright, while one lacking only the settings
    // table may still be entered if the user insists.
    if (!platform::findPath(dir, "bancos.dbf")) {
        core::MUESTRAERROR(
            TRADUCE_("No hay datos de esta empresa.") + "\r\n\r\n" +
            TRADUCE_("Sólo podrá obtenerlos mediante la recuperación de una copia de seguridad."));
        return false;
    }
    if (!platform::findPath(dir, "Param.dbf") &&
        !core::PREGUNTA(TRADUCE_("Aparentemente no existen datos de esta empresa.") + "\r\n\r\n" +
                        TRADUCE_("¿ Entramos a pesar de ello ?")))
        return false;
    if (SINECESITAACTUALIZARDIR(folderName, true)) return false;
    if (!core::ABREEMPRESA(number)) return false;
    settings::RPARAMETROS& company = enterCompany(number, folder, name);
    core::CLRED* network = core::clred();
    data::SERVIDORES* registry = data::OSERVIDORES();
    // The check for badly closed tables is made only when there is no network object or its NO()
    // answers true.
    if (registry && (!network || network->NO()) && registry->HAYMALCERRADOS())
        reportTablesLeftOpen(*registry);
    // The program ends after the update, so the rest of the opening does not run on settings
    // loaded from the old layout.
    if (oldSettingsLayout(dir)) {
        core::MENSAJE(TRADUCE_("La empresa elegida contiene datos en un formato correspondiente a "
                               "una versión anterior.") +
                      "\r\n\r\n" + TRADUCE_("          SE PROCEDE A SU ACTUALIZACION..."));
        ACTUALIZARDATOS(false);
        TERMINAR();
        return false;
    }
    // No commands means the settings have not been filled in. The user gets one chance to edit
    // them; LEER then reloads the same object, and if it is still empty the opening is given up
    // and the caption cleared.
    if (company.ACOMANDOS.empty()) {
        settings::EDITAPARAMETROS(this);
        company.LEER();
        if (company.ACOMANDOS.empty()) {
            PONCAPTION({});
            return false;
        }
    }
    // The company list repeats the currency held in the settings, and the settings win: a list
    // entry with "P" for a company whose ENEUROS is true is rewritten as "E". The entry is found
    // by record number, not by company number.
    if (company.ENEUROS != listEuro) {
        data::FEMPRESAS list;
        if (list.GOTO(recordNumber)) {
            list.MONEDA(company.ENEUROS ? "E" : "P");
            if (!core::commitOrTell(list)) return false;
        }
        list.CLOSE();
    }
    accounting::MIRAPGC();
    AAPLICEXTERNAS = LEEAPLICACIONES(folderName);
    PONMENUEMPRESA();
    core::GR_LIMPIA();
    const CompanyMaintenanceServices& services = companyMaintenanceServices();
    // A company or user limited to reading skips the marker work and the daily copy. Otherwise the
    // markers run first, so the copy is taken after their changes to the data.
    if (company.SOLOLECTURA || (network && network->USUARIO.LSOLOLECTURA)) {
        if (registry) registry->SOLOLECTURA(true);
    } else {
        runCompanyMarkers(folder, this);
        if (registry) registry->CERRAR();
        if (const auto& daily = backupServices().DIARIA) daily(this);
    }
    if (services.IMPORTAREXT) services.IMPORTAREXT(this);
    return true;
}

// The direct way in, for callers that already know the company: it makes none of the folder,
// layout or currency checks of ABREEMPRESAELEGIDA and runs no markers or daily copy. With `menu`
// false the present menu stays.
bool SHELL::ABREEMPRESA(int number, const std::string& folder, const std::string& name, bool menu) {
    core::PONCARPETAEMPRESA(number, folder);
    enterCompany(number, folder, name);
    if (menu) PONMENUEMPRESA();
    core::GR_LIMPIA();
    return true;
}

// The steps shared by both ways of opening. The settings are loaded first because the recovery of
// interrupted work takes them. The reference returned is the loaded object itself, which
// ABREEMPRESAELEGIDA reads again after an edit.
settings::RPARAMETROS& SHELL::enterCompany(int number, const std::string& folder,
                                           const std::string& name) {
    settings::RPARAMETROS& company = settings::loadCompanySettings(folder, number, name);
    RECUPERATRABAJOSINTERRUMPIDOS(company, folder);
    PONCAPTIONEMPRESA();
    if (core::CLRED* network = core::clred()) network->PONEMPRESA(number);
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
    return company;
}

void SHELL::reportTablesLeftOpen(data::SERVIDORES& registry) {
    const BackupServices& services = backupServices();
    std::string text = TRADUCE_(
        "PROBLEMA GRAVE%nLa última vez que se ha estado trabajando con esta empresa no se han "
        "cerrado correctamente los ficheros,por lo que no es seguro que estos contengan "
        "información correcta.");
    // Only a program with the backup engine keeps the copy it announces.
    if (services.GUARDAULTCOPIA)
        text += "\r\n\r\n" +
                TRADUCE_(
                    "Se procede a guardar una copia de la situación previa de "
                    "los datos,") +
                TRADUCE_(
                    " a la que podrá acceder (en caso de errores en los ficheros y perdiendo "
                    "toda la información introducida posteriormente)desde la opción de "
                    "menú Otros, Seguridad, Copias de Seguridad interna, con la etiqueta "
                    "<Previa error>.");
    // The list has to be read before BORRAMALCERRADOS below is called on the registry.
    text += "\r\n\r\n" + TRADUCE_("La lista de ficheros no cerrados correctamente son :") + "\r\n" +
            registry.LISTAMALCERRADOS();
    // The texts mark a line break as "%n"; it is replaced here once, so that the note and the
    // message both get real line ends.
    text = runtime::strtran(text, "%n", "\r\n");
    writeCrashNote(text);
    core::MUESTRAERROR(text + "\r\n\r\n" +
                       TRADUCE_("Esta información la puede consultar de nuevo, editando el "
                                "fichero VYRInfo.txt de la carpeta tmp de los datos"));
    registry.BORRAMALCERRADOS();
    if (services.GUARDAULTCOPIA) services.GUARDAULTCOPIA(this);
}

// Offers only the companies the user is allowed. In LIEMPRESAS a 0 stands for the whole list and
// -1 for none, and the first of these met decides: {3, 7, 0} drops the 3 and 7 collected and opens
// the full list. Allowed numbers missing from the list are passed over.
void SHELL::EMPRESAELIGE() {
    core::CLRED* network = core::clred();
    const std::vector<int> allowed = network ? network->USUARIO.LIEMPRESAS : std::vector<int>{0};
    const std::vector<CompanyRecord> list = companyRecords();
    std::vector<std::pair<std::string, int>> collected;
    const auto refuse = [this] {
        core::MUESTRAERROR(TRADUCE_("No hay empresas configuradas para este usuario"));
        TERMINAR();
    };
    for (int number : allowed) {
        if (number == 0) {
            if (EDICIONEMPRESAS(this, !network || network->USUARIO.LADMINISTRADOR, false))
                TERMINAR();
            return;
        }
        if (number == -1) return refuse();
        for (const CompanyRecord& c : list) {
            if (c.NUMERO != number) continue;
            collected.push_back({std::string(runtime::rtrim(c.NOMBRE)), number});
            break;
        }
    }
    if (collected.empty()) return refuse();
    // Counts from 1 like the answer of ALTLISTA, so picking the second name gives 2 and takes
    // collected[1]. A single company is taken without asking, and an answer below 1 ends the
    // program.
    std::size_t chosen = 1;
    if (collected.size() > 1) {
        runtime::Array names;
        for (const auto& [name, number] : collected) names.emplace_back(name);
        const long picked =
            long(ui::ALTLISTA(this, names, runtime::Value(64), TRADUCE_("Elige una empresa"))
                     .asNumber());
        if (picked < 1) return TERMINAR();
        chosen = std::size_t(picked);
    }
    DAMEEMPRESA(collected[chosen - 1].second);
}

// Leaves the window without a company, which the network object is told as number 0. The start
// menu and the empty caption are set only without a network or when SIPERMISOS allows it, but
// SIGUE runs in either case.
void SHELL::FINEMPRESA() {
    core::CLRED* network = core::clred();
    if (network) network->PONEMPRESA(0);
    if (!network || network->SIPERMISOS(false, true, false, false)) {
        PONMENUINICIO();
        PONCAPTION({});
    }
    SIGUE();
}

}  // namespace vyr::shell
