#include "shell/test_copy.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/company_routines.h"
#include "common/text_routines.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fempresas.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "dbf/file_lookup.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/settings_table.h"
#include "shell/company_list.h"
#include "shell/folder_work.h"
#include "shell/installation.h"

namespace fs = std::filesystem;

namespace vyr::shell {

namespace {

// What is done to each record of a table: a field set to a text with the
// record's number ("%1"), then the fields masked in order ("-" before a name
// empties that field instead).
struct Masking {
    const char* file;
    const char* setField;
    const char* setText;
    std::vector<const char*> masked;
};

const std::vector<Masking>& maskings() {
    static const std::vector<Masking> kMaskings = {
        {"Bancos", "NOMBRE", "BANCO %1", {"SUCURSAL", "NUMCTA", "NOTAS"}},
        {"Clientes",
         "NOMBRE",
         "CLIENTE %1",
         {"COMERCIAL", "DOMICILIO", "LOCALIDAD", "PROVINCIA", "COD_POSTAL", "AP_CORREOS", "NIF",
          "BANCO_NOM", "BANCO_SUC", "BANCO_DIG", "BANCO_TIT", "-CONTACTOS", "NOTAS"}},
        {"Emi", nullptr, nullptr, {"NOTAS"}},
        {"Exapun", nullptr, nullptr, {"AYUDA"}},
        {"Extra", nullptr, nullptr, {"TEXTO", "NOTAS"}},
        {"Movbanco", nullptr, nullptr, {"TEXTO", "NOTAS"}},
        {"Proveed",
         "NOMBRE",
         "PROVEEDOR %1",
         {"COMERCIAL", "DOMICILIO", "LOCALIDAD", "PROVINCIA", "COD_POSTAL", "AP_CORREOS", "NIF",
          "-CONTACTOS", "NOTAS"}},
        {"Rec", nullptr, nullptr, {"NOTAS"}},
        {"Tiporef", nullptr, nullptr, {"TEXTO"}},
        {"Diatxt", nullptr, nullptr, {"TEXTO"}},
        {"Lbi", nullptr, nullptr, {"NOMBRE", "NOTAS"}},
        {"F_apu", nullptr, nullptr, {"TEXTO", "TEXTO2"}},
        {"f_ApuPre", nullptr, nullptr, {"TEXTO", "TEXTO2"}},
        {"F_art", nullptr, nullptr, {"NOMBRE", "CODIGO", "EAN13"}},
        {"F_artc", nullptr, nullptr, {"DATO"}},
        {"F_albEmi", nullptr, nullptr, {"NOTAS"}},
        {"F_albRec", nullptr, nullptr, {"NOTAS"}},
        {"F_albPre", nullptr, nullptr, {"NOTAS"}},
        {"F_albPed", nullptr, nullptr, {"NOTAS"}},
        {"F_albPedE", nullptr, nullptr, {"NOTAS"}},
        {"F_albInv", nullptr, nullptr, {"NOTAS"}},
        {"F_fam", "TEXTO", "FAM %1", {}},
        {"F_famc", nullptr, nullptr, {"TEXTO"}},
        {"Actividad", nullptr, nullptr, {"NOMBRE", "ETIQUETA"}},
        {"Cuentas", nullptr, nullptr, {"TEXTO"}},
    };
    return kMaskings;
}

// The identity keys of the company settings.
constexpr const char* kIdentity[] = {
    "ID_NOMBRE",     "ID_COMERCIAL",  "ID_DOMICILIO",    "ID_LOCALIDAD", "ID_PROVINCIA",
    "ID_COD_POSTAL", "ID_AP_CORREOS", "ID_EMAIL",        "ID_TELEFONO",  "ID_COLONIA",
    "ID_ESTADO",     "ID_NIF",        "ID_ADMINISTRADOR"};

// The copy marks its folder, so that a later copy knows it may replace it.
constexpr const char* kCopyMark = "copiapruebas.dat";

std::string masked(std::string_view value) {
    return std::string(runtime::alltrim(value).size(), 'X');
}

bool enteredAsExclusiveAdministrator() {
    core::CLRED* net = core::clred();
    if (net && net->LEXCLUSIVOTOTAL) return true;
    core::MUESTRAERROR(core::TRADUCE_(
        "Para realizar esta operación es necesario entrar en el programa como administrador "
        "EXCLUSIVO"));
    return false;
}

// Number 950 is a test copy's or nobody's: no list record numbered 950 under
// another name, and a folder holding data only with the copy's mark.
bool testCopySlotFree(data::FEMPRESAS* held) {
    const std::string name = core::TRADUCE_("Empresa de pruebas");
    if (held) {
        for (held->GOTOP(); !held->EOF_(); held->SKIP()) {
            if (static_cast<int>(held->NUMERO()) == kTestCopy &&
                std::string(runtime::alltrim(held->NOMBRE())) != name)
                return false;
        }
    } else {
        for (const ListedCompany& company : listedCompanies()) {
            if (company.number == kTestCopy && company.name != name) return false;
        }
    }
    const std::string folder = dataFolder(common::DIREMPRESA(kTestCopy));
    return !present(folder + "param.dbf") || present(folder + kCopyMark);
}

std::vector<fs::path> tableFiles(const fs::path& folder) {
    std::vector<fs::path> tables;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) &&
            runtime::upper(entry.path().extension().string()) == ".DBF")
            tables.push_back(entry.path());
    }
    return tables;
}

// Every table of `from` copied into `to` record by record: records marked
// deleted stay behind and the memo file holds only the live texts.
void copyTables(const fs::path& from, const fs::path& to) {
    const bool hidden = dbf::deletedHidden();
    dbf::setDeletedHidden(true);
    try {
        for (const fs::path& file : tableFiles(from)) {
            dbf::DBSERVER table(file, true);
            table.COPYDB(to / file.filename());
            table.CLOSE();
        }
    } catch (...) {
        dbf::setDeletedHidden(hidden);
        throw;
    }
    dbf::setDeletedHidden(hidden);
}

// The copy carries its company's data version, so that it opens as that
// company does instead of being taken for data still to be upgraded.
void copyVersionMark(const fs::path& from, const fs::path& to) {
    const std::optional<fs::path> mark = platform::findPath(from, "__VERSION.dat");
    if (!mark) return;
    std::error_code ec;
    fs::copy_file(*mark, to / "__VERSION.dat", fs::copy_options::overwrite_existing, ec);
    if (ec) throw std::runtime_error("__VERSION.dat: " + ec.message());
}

void maskTables(const fs::path& folder) {
    for (const Masking& m : maskings()) {
        std::optional<fs::path> file = platform::findPath(folder, std::string(m.file) + ".dbf");
        if (!file) continue;
        dbf::DBSERVER table(*file, false);
        const bool banks = std::string_view(m.file) == "Bancos";
        for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
            const double number =
                table.FIELDPOS("NUMERO") ? table.FIELDGET("NUMERO").asNumber() : 0;
            // The compensation entity is no real bank.
            if (banks && number == -1) continue;
            if (m.setField) {
                PRIVATIZAN(table, m.setField,
                           core::_1(core::TRADUCE_(m.setText),
                                    std::to_string(static_cast<long long>(number))));
            }
            for (const char* field : m.masked) {
                if (field[0] == '-')
                    PRIVATIZAN(table, field + 1, "");
                else
                    PRIVATIZA(table, field);
            }
        }
        table.CLOSE();
    }
}

void maskIdentity(const fs::path& folder) {
    std::optional<fs::path> file = platform::findPath(folder, "Param.dbf");
    if (!file) return;
    settings::CommandList rows;
    {
        dbf::DBSERVER table(*file, false);
        rows = settings::readSettingsRows(table);
        table.CLOSE();
    }
    for (auto& [key, value] : rows) {
        for (const char* identity : kIdentity) {
            if (key == identity) value = masked(value);
        }
    }
    fs::remove(*file);
    fs::remove(dbf::siblingFile(*file, ".fpt"));
    settings::writeSettingsTable(*file, rows);
}

// Packs the company list `list` when it is held alone; a list held shared
// is packed when nobody else has it open, once `close` lets it go (a list
// the caller holds is not closed); otherwise the shared folder's marker asks
// the list's next opening by the exclusive administrator to do it, the
// deleted record hidden till then.
void packList(data::FEMPRESAS& list, bool close) {
    try {
        if (!list.SHARED()) {
            if (list.PACK()) return;
        } else if (close) {
            list.CLOSE();
            // Opened by the driver itself: a list held elsewhere is refused
            // at once, without the table class's offer to try again.
            dbf::DBSERVER alone(data::FEMPRESAS::layout().openPath(), false);
            const bool packed = alone.PACK();
            alone.CLOSE();
            if (packed) return;
        }
    } catch (const runtime::Error&) {
    }
    platform::REEMPLAZAFICHERO(platform::withTrailingSeparator(core::CARPETACOMUN) + kPackMarker,
                               "?");
}

// The list record of the copy: an earlier copy's record is deleted and the
// new one appended at the end of the list, which is then packed. Works on
// `held` when the caller holds the list, else opens it. A record the list
// refuses throws, so that the copy is not reported made.
void registerCopy(data::FEMPRESAS* held, const std::string& currency) {
    const auto refused = [] {
        return std::runtime_error(core::TRADUCE_("no se ha podido escribir la lista de empresas"));
    };
    std::optional<data::FEMPRESAS> opened;
    if (!held) opened.emplace();
    data::FEMPRESAS& list = held ? *held : *opened;
    bool deleted = false;
    for (list.GOTOP(); !list.EOF_(); list.SKIP()) {
        if (static_cast<int>(list.NUMERO()) != kTestCopy) continue;
        if (!core::deleteOrTell(list)) throw refused();
        deleted = true;
    }
    if (!core::appendOrTell(list)) throw refused();
    list.NUMERO(kTestCopy);
    list.NOMBRE(core::TRADUCE_("Empresa de pruebas"));
    list.MONEDA(currency);
    list.UNLOCK();
    if (!core::commitOrTell(list)) throw refused();
    if (deleted) packList(list, !held);
    if (opened) opened->CLOSE();
}

// Puts the list the caller holds back on the company copied, whatever moved
// it meanwhile (the pack renumbers the records).
class BackOnCompany {
public:
    BackOnCompany(data::FEMPRESAS* list, int number) : list_(list), number_(number) {}
    ~BackOnCompany() {
        if (!list_) return;
        try {
            for (list_->GOTOP(); !list_->EOF_(); list_->SKIP())
                if (static_cast<int>(list_->NUMERO()) == number_) return;
            list_->GOTOP();
        } catch (const runtime::Error&) {
        }
    }
    BackOnCompany(const BackOnCompany&) = delete;
    BackOnCompany& operator=(const BackOnCompany&) = delete;

private:
    data::FEMPRESAS* list_;
    int number_;
};

}  // namespace

void PRIVATIZA(dbf::DBSERVER& table, std::string_view field) {
    if (!table.FIELDPOS(field)) return;
    PRIVATIZAN(table, field, masked(table.FIELDGET(field).asString()));
}

void PRIVATIZAN(dbf::DBSERVER& table, std::string_view field, const std::string& value) {
    if (table.FIELDPOS(field)) table.FIELDPUT(field, runtime::Value(value));
}

bool CREAEMPRESAPRUEBAS(int selected, const std::string& currency, data::FEMPRESAS* list) {
    if (!enteredAsExclusiveAdministrator()) return false;
    if (selected <= 0 || selected == kTestCopy) return false;
    const BackOnCompany backOn(list, selected);
    if (!testCopySlotFree(list)) {
        core::MUESTRAERROR(core::TRADUCE_(
            "La empresa 950 no es una copia de pruebas: no se reemplaza.%nCambie su número "
            "para poder crear la empresa de pruebas."));
        return false;
    }
    core::CLRED* net = core::clred();
    if (net && !net->lockForBulkWrite(kTestCopy)) return false;

    const std::optional<fs::path> source =
        platform::localPath(dataFolder(common::DIREMPRESA(selected)));
    const std::optional<fs::path> target =
        platform::localPath(dataFolder(common::DIREMPRESA(kTestCopy)));
    const std::optional<fs::path> work =
        platform::localPath(platform::withTrailingSeparator(core::CARPETATMP) + "pruebas950");
    core::MENSESPERA(core::TRADUCE_("Creando la empresa de pruebas, copia de la actual...."));
    try {
        if (!source || !target || !work || !fs::is_directory(*source))
            throw std::runtime_error(common::DIREMPRESA(selected));
        fs::remove_all(*work);
        fs::create_directories(*work);
        copyTables(*source, *work);
        core::MENSESPERATEXTO(core::TRADUCE_("Privatizando..."));
        maskTables(*work);
        maskIdentity(*work);
        // The copy starts from an empty folder: nothing of an earlier copy,
        // or of whatever lay there, stays beside it.
        fs::remove_all(*target);
        fs::create_directories(*target);
        copyTables(*work, *target);
        {
            FolderWork folder(platform::storedPath(*target) + "/",
                              core::TRADUCE_("Empresa de pruebas"));
            RegistryInUse registry;
            registry->CERRAR();
            registry->REORDENATODOS(false);
        }
        copyVersionMark(*source, *target);
        common::JMEMOWRITE(platform::storedPath(*target / kCopyMark), "X");
        registerCopy(list, currency);
    } catch (const std::exception& e) {
        core::FINMENSESPERA();
        fs::remove_all(*work);
        if (net) net->DESBLOQUEAR();
        core::MUESTRAERROR(
            core::_1(core::TRADUCE_("No se ha podido crear la empresa de pruebas:%n%1"), e.what()));
        return false;
    }
    std::error_code ec;
    fs::remove_all(*work, ec);
    core::FINMENSESPERA();
    if (net) net->DESBLOQUEAR();
    return true;
}

}  // namespace vyr::shell
