#include "shell/samples.h"

#include <filesystem>
#include <optional>

#include "accounting/clpgc.h"
#include "common/company_routines.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fempresas.h"
#include "data/servidores.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/text.h"
#include "shell/company_maintenance.h"
#include "shell/data_versions.h"
#include "shell/folder_work.h"
#include "shell/installation.h"
#include "shell/regeneration.h"

namespace fs = std::filesystem;

namespace vyr::shell {

namespace {

constexpr int kFirstSampleCommand = 19600;
constexpr int kSampleCommands = 51;

// Every file of the models folder copied into `folder` (created when
// missing), replacing those of the same name. False, the user told which
// folder, when a file could not be copied.
bool copyModels(const std::string& folder) {
    const std::optional<fs::path> models = platform::localPath(dataFolder("modelos"));
    const std::optional<fs::path> target = platform::localPath(folder);
    std::error_code ec;
    if (models && target) {
        fs::create_directories(*target, ec);
        for (auto entry = fs::directory_iterator(*models, ec);
             !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
            if (entry->is_regular_file(ec))
                fs::copy_file(entry->path(), *target / entry->path().filename(),
                              fs::copy_options::overwrite_existing, ec);
        }
    }
    if (models && target && !ec) return true;
    core::MUESTRAERROR(core::_1(core::TRADUCE_("No se han podido copiar los modelos en %1"),
                                platform::storedPath(target.value_or(fs::path(folder)))) +
                       (ec ? "\r\n" + ec.message() : std::string()));
    return false;
}

// The network's company write lock of a bulk writer, released on every way
// out unless released before.
struct BulkLock {
    core::CLRED* net;
    ~BulkLock() { release(); }
    void release() {
        if (net) net->DESBLOQUEAR();
        net = nullptr;
    }
};

int twoDigits(const std::string& line, std::size_t at) {
    return static_cast<int>(std::strtol(line.substr(at, 2).c_str(), nullptr, 10));
}

std::string padded(int n) {
    char text[4];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// A sample folder: "VYR" and exactly three digits reading above 950.
std::optional<int> sampleFolder(const std::string& name) {
    if (name.size() != 6 || runtime::upper(name.substr(0, 3)) != "VYR") return std::nullopt;
    for (std::size_t i = 3; i < 6; ++i)
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
    const int number = std::stoi(name.substr(3));
    return number > 950 ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

std::vector<SampleGroup> EJEMPLOSLISTA() {
    std::vector<SampleGroup> groups;
    const std::optional<std::string> text =
        platform::readWholeFile(dataFolder("Ejemplos") + "Ejemplos.txt");
    if (!text) return groups;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find("\r\n", start);
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(start, end - start);
        start = end + 2;
        if (line.size() < 4) continue;
        const int group = twoDigits(line, 0);
        const int item = twoDigits(line, 2);
        const std::string entry = line.substr(4);
        if (item == 0) {
            groups.push_back({group, entry, {}});
        } else if (group >= 1 && group <= static_cast<int>(groups.size())) {
            groups[group - 1].items.push_back({item, entry});
        }
    }
    return groups;
}

void EJEMPLOSELEGIR(const ShellHost& shell) {
    const std::vector<SampleGroup> groups = EJEMPLOSLISTA();
    if (groups.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No existen ejemplos"));
        return;
    }
    runtime::Array menu;
    int entries = 0;
    for (std::size_t g = 0; g < groups.size() && entries < kSampleCommands; ++g) {
        runtime::Array items;
        for (std::size_t i = 0; i < groups[g].items.size() && entries < kSampleCommands;
             ++i, ++entries)
            items.push_back(runtime::Value((i ? "%" : "") + groups[g].items[i].text));
        menu.push_back(runtime::Value::array({runtime::Value((g ? "%" : "") + groups[g].text),
                                              runtime::Value::array(std::move(items))}));
    }
    if (shell.LANZAMENU) shell.LANZAMENU(menu, kFirstSampleCommand);
}

void EJEMPLOSACTIVAR(const ShellHost& shell, int option) {
    const std::vector<SampleGroup> groups = EJEMPLOSLISTA();
    const SampleGroup* group = nullptr;
    int position = option;
    for (const SampleGroup& g : groups) {
        if (position <= static_cast<int>(g.items.size())) {
            group = &g;
            break;
        }
        position -= static_cast<int>(g.items.size());
    }
    if (!group || position < 1) return;
    const int number = 1000 - group->number;
    core::CLRED* net = core::clred();
    if (net && !net->lockForBulkWrite(number)) return;
    BulkLock lock{net};

    bool listed = false;
    for (const ListedCompany& company : listedCompanies())
        listed = listed || company.number == number;
    if (!listed) {
        data::FEMPRESAS list;
        if (!core::appendOrTell(list)) return;
        list.NUMERO(number);
        list.NOMBRE(group->text);
        // The first two groups keep their books in pesetas.
        list.MONEDA(&*group - &groups.front() < 2 ? "P" : "E");
        list.UNLOCK();
        if (!core::commitOrTell(list)) return;
        list.CLOSE();
    }
    const std::string folder = dataFolder(common::DIREMPRESA(number));
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
    if (!copyModels(folder)) return;
    for (int item = 1; item <= position; ++item) {
        const std::string archive = dataFolder("Ejemplos") + padded(group->number) +
                                    padded(group->items[item - 1].number) + ".zip";
        if (!present(archive)) continue;
        const auto& restore = companyMaintenanceServices().RECEJEMPLO;
        // A sample without some of its movements would not be the one the
        // list names: it is not opened.
        if (restore && !restore(number, archive)) {
            core::MUESTRAERROR(core::_1(core::TRADUCE_("No se ha podido recuperar el ejemplo %1"),
                                        platform::storedPath(archive)));
            return;
        }
    }
    lock.release();
    if (shell.ABREEMPRESA && !shell.ABREEMPRESA(number, folder, group->text)) return;
    // Told by the regeneration when it fails.
    if (REGENERARTODO(shell, false) != WorkEnd::Done) return;
    core::MENSAJE(core::_2(core::TRADUCE_("Ya puede trabajar con el ejemplo : %1%nSe han "
                                          "introducido todos los movimientos hasta %2, inclusive."),
                           group->text, group->items[position - 1].text));
}

void EJEMPLOSBORRAR() {
    if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos todas las empresas de ejemplo ?"))) return;
    core::CLRED* net = core::clred();
    if (net && !net->BLOQUEAR_SIUNICO()) {
        core::MUESTRAERROR(core::TRADUCE_(
            "No se pueden borrar las empresas de ejemplo mientras haya otros usuarios en el "
            "programa."));
        return;
    }
    const BulkLock lock{net};
    {
        ExclusiveOpening exclusive;
        data::FEMPRESAS list;
        // A sample the list still names keeps its folder.
        for (list.GOTOP(); !list.EOF_(); list.SKIP()) {
            if (list.NUMERO() > 950 && !core::deleteOrTell(list)) return;
        }
        if (!core::packOrTell(list)) return;
        list.CLOSE();
    }
    if (std::optional<fs::path> root = platform::localPath(core::CARPETARAIZ)) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(*root, ec)) {
            if (entry.is_directory(ec) && sampleFolder(entry.path().filename().string()))
                platform::BORRADIRECTORIO(platform::storedPath(entry.path()));
        }
    }
}

void EDITARBASE(const ShellHost& shell) {
    if (SINECESITAACTUALIZARDIR("base", false)) return;
    const std::string folder = dataFolder("base");
    const std::string name = core::TRADUCE_("DATOS BASICOS DE LAS NUEVAS EMPRESAS");
    if (shell.ABREEMPRESA && !shell.ABREEMPRESA(0, folder, name)) return;
    // The model company is named in the caption without a number.
    shell.caption(name);
    accounting::MIRAPGC();
    if (present(folder + "reindex.dat")) {
        RegistryInUse registry;
        registry->REORDENATODOS(true);
    }
    // The journal is rebuilt beside the old one and swapped in whole, so a
    // regeneration that did not get there left the entries as they were.
    if (present(folder + "regen.dat")) {
        CONTAASIENTOSGENERAR(shell, false);
        removeFile(folder + "regen.dat");
    }
    shell.sigue();
}

void REHACERBASE(const ShellHost& shell) {
    if (core::PREGUNTA(core::TRADUCE_(
            "¿ Rehacemos la empresa que nos sirve de modelo para crear nuevas empresas, copiando "
            "la empresa que viene por defecto con el programa ?")))
        copyModels(dataFolder("base"));  // a failure is told
    shell.sigue();
}

}  // namespace vyr::shell
