#include "shell/company_creation.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "common/bulk_write_guard.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fempresas.h"
#include "data/jserver.h"
#include "data/servidores.h"
#include "dbf/driver_settings.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "shell/company_list.h"
#include "shell/folder_work.h"

namespace vyr::shell {

namespace {

// The tables a company without movements starts empty, by registry number:
// invoices, VAT and adjustment lines, extras, bank movements, payments,
// references, due dates, journal, additional data, analytic allocations.
constexpr int kMovementTables[] = {4, 14, 22, 27, 7, 5, 9, 11, 15, 16, 21, 17, 18, 42, 46};
// Emptied on top of those: with no history at all, the investment-goods book
// and every commercial document with its lines; carrying the year over, the
// split keys and links of the documents and the inventories (the opening one
// is written afresh).
constexpr std::array kFullInvoicingTables{26, 30, 31, 32, 40, 47, 33, 34, 35, 36};
constexpr std::array kCarriedInvoicingTables{32, 34};
// Report definitions, report lines, sheet and document formats.
constexpr int kModelOnlyTables[] = {19, 20, 24, 23};

// Runs `work` with the registry's tables opened from `folder`; its answer,
// false without a registry.
template <class Work>
bool inFolder(const std::filesystem::path& folder, Work work) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) return false;
    const std::filesystem::path previous = dbf::defaultFolder();
    registry->CERRAR();
    dbf::setDefaultFolder(folder);
    bool done = false;
    try {
        done = work(*registry);
    } catch (...) {
        registry->CERRAR();
        dbf::setDefaultFolder(previous);
        throw;
    }
    registry->CERRAR();
    dbf::setDefaultFolder(previous);
    return done;
}

// Empties every table of `tables`, opened for itself; false at the first
// refusal (told).
template <class Numbers>
bool zapAll(data::SERVIDORES& registry, const Numbers& tables) {
    for (int n : tables)
        if (!core::zapOrTell(*registry.X(n))) return false;
    return true;
}

// Each fixed asset linked to a received invoice keeps the invoice's supplier
// when it names none, and loses the link: the invoices stay behind.
bool keepAssetSuppliers(data::SERVIDORES& registry) {
    data::JSERVER* assets = registry.X(26);
    if (!core::writableOrTell(*assets)) return false;
    data::JSERVER* invoices = registry.X(14, 1);
    for (assets->GOTOP(); !assets->EOF_(); assets->SKIP(1)) {
        const double invoice = assets->FIELDGET("RECIBIDA").asNumber();
        if (invoice <= 0) continue;
        if (assets->FIELDGET("PROVEEDOR").asNumber() == 0 &&
            invoices->SEEK(runtime::Value(invoice)))
            assets->FIELDPUT("PROVEEDOR", invoices->FIELDGET("PROVEEDOR"));
        assets->FIELDPUT("RECIBIDA", runtime::Value(0.0));
    }
    return core::commitOrTell(*assets);
}

// Delivery notes of table `notes` already invoiced go with their lines (kind
// `kind` in the document lines); pending ones stay.
bool dropInvoicedNotes(data::SERVIDORES& registry, int notes, const std::string& kind) {
    std::set<double> gone;
    data::JSERVER* table = registry.X(notes);
    if (!core::writableOrTell(*table)) return false;
    for (table->GOTOP(); !table->EOF_(); table->SKIP(1)) {
        if (table->FIELDGET("FACTURA").asNumber() <= 0) continue;
        gone.insert(table->FIELDGET("NUMERO").asNumber());
        table->DELETE();
    }
    if (gone.empty()) return true;
    if (!core::packOrTell(*table)) return false;
    data::JSERVER* lines = registry.X(35);
    if (!core::writableOrTell(*lines)) return false;
    for (lines->GOTOP(); !lines->EOF_(); lines->SKIP(1)) {
        if (runtime::rtrim(lines->FIELDGET("TALBARAN").asString()) == kind &&
            gone.count(lines->FIELDGET("ALBARAN").asNumber()))
            lines->DELETE();
    }
    return core::packOrTell(*lines);
}

// The stock of every item becomes the opening inventory, number 1 dated
// `date`: the inventories' lines give way to one line per item in stock.
bool openingInventory(data::SERVIDORES& registry, runtime::Date date) {
    data::JSERVER* lines = registry.X(35);
    if (!core::writableOrTell(*lines)) return false;
    for (lines->GOTOP(); !lines->EOF_(); lines->SKIP(1)) {
        const std::string kind(runtime::rtrim(lines->FIELDGET("TALBARAN").asString()));
        if (kind == "%" || kind == "T") lines->DELETE();
    }
    if (!core::packOrTell(*lines)) return false;
    data::JSERVER* inventory = registry.X(34);
    if (!core::appendOrTell(*inventory)) return false;
    inventory->FIELDPUT("NUMERO", runtime::Value(1.0));
    inventory->FIELDPUT("TIPO", runtime::Value("T"));
    inventory->FIELDPUT("CNUMERO", runtime::Value(1.0));
    inventory->FIELDPUT("FECHA", runtime::Value(date));
    double written = 0;
    data::JSERVER* items = registry.X(28);
    for (items->GOTOP(); !items->EOF_(); items->SKIP(1)) {
        const double stock = items->FIELDGET("QINVENT").asNumber() +
                             items->FIELDGET("QCOMPRAS").asNumber() -
                             items->FIELDGET("QVENTAS").asNumber();
        if (std::abs(stock) < 0.001) continue;
        if (!core::appendOrTell(*lines)) return false;
        lines->FIELDPUT("ALBARAN", runtime::Value(1.0));
        lines->FIELDPUT("TALBARAN", runtime::Value("T"));
        lines->FIELDPUT("FECHA", runtime::Value(date));
        lines->FIELDPUT("TIPO", runtime::Value("0"));
        lines->FIELDPUT("ARTICULO", items->FIELDGET("NUMERO"));
        lines->FIELDPUT("TEXTO", items->FIELDGET("NOMBRE"));
        lines->FIELDPUT("CANTIDAD", runtime::Value(stock));
        ++written;
    }
    inventory->FIELDPUT("APUNTES", runtime::Value(written));
    return core::commitOrTell(*lines) && core::commitOrTell(*inventory);
}

// The movements of the company in the registry's folder go (see
// VACIAEMPRESA); false at the first table refused (told).
bool emptyMovements(data::SERVIDORES& registry, bool fullEmptying, runtime::Date date) {
    if (!fullEmptying && !keepAssetSuppliers(registry)) return false;
    if (!zapAll(registry, kMovementTables)) return false;
    if (fullEmptying) {
        if (!zapAll(registry, kFullInvoicingTables)) return false;
    } else if (!zapAll(registry, kCarriedInvoicingTables) ||
               !dropInvoicedNotes(registry, 30, "E") || !dropInvoicedNotes(registry, 31, "R") ||
               !openingInventory(registry, date)) {
        return false;
    }
    data::JSERVER* banks = registry.X(1);
    if (!core::writableOrTell(*banks)) return false;
    for (banks->GOTOP(); !banks->EOF_(); banks->SKIP(1)) {
        const double opening = fullEmptying ? 0.0
                                            : banks->FIELDGET("SALDOINI").asNumber() +
                                                  banks->FIELDGET("SALDOACT").asNumber();
        banks->FIELDPUT("SALDOINI", runtime::Value(opening));
        banks->FIELDPUT("SALDOACT", runtime::Value(0.0));
    }
    return core::commitOrTell(*banks);
}

// The files of `from` copied into `to` (made when missing), backup archives
// left out; empty when done, else what could not be made or copied and why.
std::string copyFolderFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto failed = [](const std::filesystem::path& where, const std::error_code& error) {
        return platform::storedPath(where) + " : " + error.message();
    };
    std::error_code error;
    std::filesystem::create_directories(to, error);
    if (error) return failed(to, error);
    for (auto entry = std::filesystem::directory_iterator(from, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (!entry->is_regular_file(error)) continue;
        if (runtime::lower(entry->path().extension().string()) == ".zip") continue;
        const std::filesystem::path target = to / entry->path().filename();
        std::filesystem::copy_file(entry->path(), target,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) return failed(target, error);
    }
    return error ? failed(from, error) : std::string();
}

// Lays out company folder `to` as a copy of `from` (see CREANUEVAEMPRESA):
// its movements emptied when asked, a model's report definitions and
// formats gone, `euro` stored, every table packed and reindexed under the
// name `name`. The currency the
// company keeps (true for euros); nothing when a step failed (told, but for
// the copy of the files, whose failure goes into `why` for the caller).
std::optional<bool> makeCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                             const std::string& name, bool fromModel, bool withoutMovements,
                             bool fullEmptying, std::optional<bool> euro, int number,
                             runtime::Date date, std::string& why) {
    why = copyFolderFiles(from, to);
    if (!why.empty()) return std::nullopt;
    if (withoutMovements && !VACIAEMPRESA(number, fullEmptying, date)) return std::nullopt;
    if (fromModel && !inFolder(to, [](data::SERVIDORES& registry) {
            return zapAll(registry, kModelOnlyTables);
        }))
        return std::nullopt;
    settings::RPARAMETROS company;
    company.PATH = to.string();
    company.LEER();
    if (euro) company.ENEUROS = *euro;
    // A company made from the model is named as the user named it: the
    // model's own name (the one it is edited under) would otherwise print
    // on the new company's documents as their issuer.
    if (fromModel) company.IDNOMBRE = name;
    if ((euro || fromModel) && !company.GRABAR(false)) return std::nullopt;
    // Packed and reindexed now, not at its first opening: the closing's
    // carry-over writes into it before anyone has opened it, and refuses a
    // company that still waits for its reindex.
    {
        FolderWork work(to.string(), name);
        RegistryInUse registry;
        registry->CERRAR();
        registry->REORDENATODOS(false);
        registry->CERRAR();
    }
    // No backup archive comes along: neither the source's (left out of the
    // copy) nor those a deleted company left in a folder used again.
    platform::BORRADIREXT(to.string(), "zip");
    return bool(company.ENEUROS);
}

// Why a table could not be used: the file, as the data root stores it, and
// the system's reason, as copyFolderFiles tells a file it could not copy.
std::string failureText(const runtime::Error& error) {
    if (error.fileName().empty()) return error.description();
    return platform::storedPath(error.fileName()) + " : " + error.description();
}

// Enters company `number` in the company list; false when the list refused
// it (told).
bool enterInList(int number, const std::string& name, bool euro) {
    data::FEMPRESAS list;
    if (!core::appendOrTell(list)) return false;
    list.NUMERO(number);
    list.NOMBRE(name);
    list.MONEDA(euro ? "E" : "P");
    if (!core::commitOrTell(list)) return false;
    list.CLOSE();
    return true;
}

}  // namespace

bool COMPRUEBAEMPRESABASE() {
    const auto file =
        platform::findPath(std::filesystem::path(core::CARPETARAIZ), "base/PARAM.dbf");
    bool found = false;
    if (file) {
        data::JSERVER table(*file);
        for (table.GOTOP(); !table.EOF_() && !found; table.SKIP(1))
            found = runtime::rtrim(table.FIELDGET("ETIQUETA").asString()) == "PGC";
        table.CLOSE();
    }
    if (!found)
        core::MUESTRAERROR(core::TRADUCE_(
            "Se ha detectado que la empresa BASE, que es el modelo usado para crear nuevas "
            "empresas "
            "está mal configurada.%n%n%tEl resultado es que las nuevas empresas no se crearán con "
            "las cuentas del nuevo plan contable.%n%n%tDesde el menú General, menú Empresas, puede "
            "editarla o rehacerla para solucionar el problema."));
    return found;
}

bool VACIAEMPRESA(int number, bool fullEmptying, runtime::Date date) {
    const std::filesystem::path folder(companyFolderOf(number));
    ExclusiveOpening exclusive;
    const bool emptied = inFolder(folder, [fullEmptying, date](data::SERVIDORES& registry) {
        return emptyMovements(registry, fullEmptying, date);
    });
    if (!emptied) return false;
    settings::RPARAMETROS company;
    company.PATH = folder.string();
    company.LEER();
    company.SOLOLECTURA = false;
    company.FECHAINICIO = runtime::Date();
    company.FECHAFINAL = runtime::Date();
    return company.GRABAR(false);
}

bool CREANUEVAEMPRESA(platform::WindowHandle owner, int source, const std::string& name,
                      bool withoutMovements, bool fullEmptying, std::optional<bool> euro,
                      int number, runtime::Date date) {
    (void)owner;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit,
                                 common::BulkWriteGuard::Target::CommonFiles);
    if (!guard.admitted()) return false;
    const std::string shownName(runtime::rtrim(name));
    const auto notCreated = [&shownName](const std::string& why) {
        core::MUESTRAERROR(
            core::_1(core::TRADUCE_("No se ha podido crear la empresa %1"), shownName) +
            (why.empty() ? std::string() : "\r\n" + why));
        return false;
    };
    // Another copy may have taken the number since the dialog checked it.
    std::vector<CompanyRecord> companies;
    try {
        companies = companyRecords();
    } catch (const runtime::Error& e) {
        return notCreated(failureText(e));
    }
    for (const CompanyRecord& company : companies) {
        if (company.NUMERO != number) continue;
        core::MUESTRAERROR(core::TRADUCE_("Esta número de empresa ya está ocupado"));
        return false;
    }
    const std::filesystem::path from = source == 0
                                           ? std::filesystem::path(core::CARPETARAIZ) / "base"
                                           : std::filesystem::path(companyFolderOf(source));
    const std::filesystem::path to(companyFolderOf(number));
    std::error_code ignored;
    const bool fresh = !std::filesystem::exists(to, ignored);
    core::MENSESPERA(core::_1(core::TRADUCE_("Creando : %1"), shownName));
    bool listed = false;
    std::string why;
    try {
        const std::optional<bool> eur = makeCopy(from, to, shownName, source == 0, withoutMovements,
                                                 fullEmptying, euro, number, date, why);
        listed = eur && enterInList(number, name, *eur);
    } catch (const runtime::Error& e) {
        why = failureText(e);
    }
    core::FINMENSESPERA();
    if (listed) return true;
    // A company the list does not name is nobody's: what was made of it
    // goes, so that the number can be used again.
    if (fresh) std::filesystem::remove_all(to, ignored);
    return notCreated(why);
}

}  // namespace vyr::shell
