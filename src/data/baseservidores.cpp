/*
 * Keeps a company's numbered tables, opening each on first use and holding the object in its slot.
 * REGISTRAR must come first; N, X and ZAP then reach a table through ABRIR, which restores a lost
 * file, creates the object and sets its modes. Number n sits at index n - 1 of ADEFINICIONES and
 * ASERVIDORES. LBLOQUEO marks the stretch between LOCK and UNLOCK, during which written tables are
 * tracked by their LW flag or, once closed, in ACERRADASESCRITAS. The maintenance loops and the
 * control file routines at the end build on the same slots and numbers.
 */
#include "data/baseservidores.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/number_lists.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/table_classes.h"
#include "dbf/driver_settings.h"
#include "dbf/file_lookup.h"
#include "platform/file_routines.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::data {

namespace fs = std::filesystem;

namespace {

// Opens tables exclusively by default for a stretch, then puts back a shared
// default (an exclusive default already in force stays).
class ExclusiveDefault {
public:
    ExclusiveDefault() : wasExclusive_(dbf::exclusiveDefault()) { dbf::setExclusiveDefault(true); }
    ~ExclusiveDefault() {
        if (!wasExclusive_) dbf::setExclusiveDefault(false);
    }
    ExclusiveDefault(const ExclusiveDefault&) = delete;
    ExclusiveDefault& operator=(const ExclusiveDefault&) = delete;

private:
    bool wasExclusive_;
};

// Turns a switch off for a stretch and back on at its end, also on errors.
class SwitchOff {
public:
    // Expects a flag that is on beforehand: the destructor sets it to true and recalls no earlier
    // value.
    explicit SwitchOff(bool& flag) : flag_(flag) { flag_ = false; }
    ~SwitchOff() { flag_ = true; }
    SwitchOff(const SwitchOff&) = delete;
    SwitchOff& operator=(const SwitchOff&) = delete;

private:
    bool& flag_;
};

bool fileExists(const fs::path& path) {
    std::error_code ec;
    // With the error_code overload a path that cannot be examined counts as absent instead of
    // throwing.
    return fs::is_regular_file(dbf::findNoCase(path), ec);
}

}  // namespace

BASESERVIDORES::BASESERVIDORES() = default;

BASESERVIDORES::~BASESERVIDORES() {
    for (auto& table : ASERVIDORES) {
        // The try stands inside the loop so that one table that fails to close does not keep the
        // rest from closing, and no exception leaves the destructor.
        try {
            if (table && table->USED()) table->CLOSE();
        } catch (...) {
            // Destruction cannot report; the driver has released the files.
        }
    }
}

BASESERVIDORES& BASESERVIDORES::REGISTRAR(int n, std::string className, std::string title,
                                          std::string fileName) {
    if (n < 1) throw runtime::Error::argument("REGISTRAR", "table number below 1", {n});
    // Both vectors grow together, so one check against NUMDBFS covers either. Registering 5 first
    // makes five places, of which 1 to 4 have no definition and an empty slot.
    if (static_cast<std::size_t>(n) > ADEFINICIONES.size()) {
        ADEFINICIONES.resize(static_cast<std::size_t>(n));
        ASERVIDORES.resize(static_cast<std::size_t>(n));
    }
    ADEFINICIONES[n - 1] =
        TableDefinition{std::move(className), std::move(title), std::move(fileName)};
    return *this;
}

// The pointer leads into ADEFINICIONES, so a later REGISTRAR that enlarges the vector leaves it
// dangling.
const TableDefinition* BASESERVIDORES::definition(int n) const {
    if (n < 1 || n > NUMDBFS() || !ADEFINICIONES[n - 1]) return nullptr;
    return &*ADEFINICIONES[n - 1];
}

// A slot that is not null may still hold a closed object, as the maintenance loops leave them, so
// callers also ask USED.
JSERVER* BASESERVIDORES::slot(int n) const {
    if (n < 1 || n > NUMDBFS()) return nullptr;
    return ASERVIDORES[n - 1].get();
}

std::string BASESERVIDORES::TITFICHERO(int n) const {
    const TableDefinition* d = definition(n);
    return d ? d->title : std::string();
}

std::string BASESERVIDORES::NOMFICHERO(int n) const {
    const TableDefinition* d = definition(n);
    return d ? d->fileName : std::string();
}

std::string BASESERVIDORES::QUEFICHERO(int n) const {
    const TableDefinition* d = definition(n);
    // The empty check must come first, because substr(1) throws on an empty view.
    if (!d || d->className.empty()) return {};
    return runtime::upper(std::string_view(d->className).substr(1));
}

// Any one of three sources is enough: the registry's own switch, the company's mark or the network
// user's.
bool BASESERVIDORES::readOnlyNow() const {
    if (LLECTURA || companyContext().SOLOLECTURA()) return true;
    core::CLRED* network = core::clred();
    return network && network->USUARIO.LSOLOLECTURA;
}

std::unique_ptr<JSERVER> BASESERVIDORES::NEWTABLE(const TableDefinition& definition) {
    std::unique_ptr<JSERVER> table = createTable(definition.className);
    // A class the factory does not know ends here as an error, so ABRIR can use the object without
    // a null check.
    if (!table)
        throw runtime::Error::argument("ABRIR", "no table class " + definition.className,
                                       {definition.className});
    return table;
}

bool BASESERVIDORES::restoreMissingFile(int n, const std::string& folder) const {
    const TableDefinition* d = definition(n);
    // The ".dbf" alone decides: a table that only lacks its ".fpt" or ".cdx" is not restored here.
    if (!d || folder.empty() || fileExists(fs::path(folder) / (d->fileName + ".dbf"))) return false;
    core::MUESTRAERROR(
        core::_1(core::TRADUCE_("No existe el fichero %1"), d->title) + "\r\n" +
        core::TRADUCE_("Se procede a recuperar de los modelos de ficheros uno sin registros."));
    const std::string models = core::CARPETARAIZ + "Modelos/";
    for (const char* ext : {".dbf", ".fpt", ".cdx"}) {
        const fs::path model = dbf::findNoCase(models + d->fileName + ext);
        platform::COPIAFICHERO(model.string(), (fs::path(folder) / (d->fileName + ext)).string());
    }
    return true;
}

void BASESERVIDORES::ABRIR(int n) {
    const TableDefinition* d = definition(n);
    if (!d) throw runtime::Error::argument("ABRIR", "no table registered with this number", {n});
    const std::string folder = companyContext().PATH();
    // Has to precede NEWTABLE, which opens the file as it creates the object.
    restoreMissingFile(n, folder);
    // Destroys the old object before its successor opens the same file. If NEWTABLE then throws,
    // the slot stays empty and the next N tries again.
    ASERVIDORES[n - 1].reset();
    ASERVIDORES[n - 1] = NEWTABLE(*d);
    JSERVER& table = *ASERVIDORES[n - 1];
    table.SUSPENDNOTIFICATION();
    if (readOnlyNow()) table.SOLOLECTURA(true);
    // Mode 2 needs both the write lock held and the old lock mode on; in any other case the table
    // gets mode 1. LOCK makes the same choice for tables already open.
    table.CONCURRENCYCONTROL(LBLOQUEO && companyContext().SILOCKANTIGUO() ? 2 : 1);
    // Table 12 gets the control file name "12.g", from whose digits LISTAMALCERRADOS finds the
    // table again.
    if (LCONTROL) table.FICHCONTROL(folder + std::to_string(n) + ".g", d->title);
}

JSERVER* BASESERVIDORES::N(int n, int order) {
    if (!definition(n))
        throw runtime::Error::argument("N", "no table registered with this number", {n});
    JSERVER* table = slot(n);
    // A closed object is not reopened but replaced by ABRIR, so pointers to the old one are no
    // longer valid afterwards.
    if (!table || !table->USED()) {
        ABRIR(n);
        table = slot(n);
    }
    if (order != 0) table->PONORDEN(order);
    return table;
}

JSERVER* BASESERVIDORES::X(int n, int order) {
    if (!definition(n))
        throw runtime::Error::argument("X", "no table registered with this number", {n});
    {
        // The guard's scope covers just the reopening, and its destructor puts the default back
        // even when ABRIR throws. DBFCIERRA goes first so that the registry's own open copy does
        // not stand in the way of the exclusive one.
        ExclusiveDefault exclusive;
        DBFCIERRA(n);
        ABRIR(n);
    }
    JSERVER* table = slot(n);
    if (order != 0) table->PONORDEN(order);
    return table;
}

void BASESERVIDORES::DBFCIERRA(int n) {
    if (n < 1 || n > NUMDBFS() || !ASERVIDORES[n - 1]) return;
    // Taken out of the slot before closing, so the slot is empty even if CLOSE throws. The object
    // itself goes at the end of this method.
    std::unique_ptr<JSERVER> table = std::move(ASERVIDORES[n - 1]);
    if (!table->USED()) return;
    // Read before CLOSE, while the flag still tells of the writes made under the lock. A table
    // written and closed twice under one lock is listed once.
    const bool written = LBLOQUEO && table->LW;
    table->CLOSE();
    if (written &&
        std::find(ACERRADASESCRITAS.begin(), ACERRADASESCRITAS.end(), n) == ACERRADASESCRITAS.end())
        ACERRADASESCRITAS.push_back(n);
}

void BASESERVIDORES::HOLD(int n) {
    if (n < 1) return;
    // Grows by itself, apart from the registered numbers, so a number can be held before it is
    // registered.
    if (AHOLDS.size() < static_cast<std::size_t>(n)) AHOLDS.resize(static_cast<std::size_t>(n));
    ++AHOLDS[static_cast<std::size_t>(n - 1)];
}

void BASESERVIDORES::RELEASE(int n) {
    if (n < 1 || AHOLDS.size() < static_cast<std::size_t>(n)) return;
    int& holds = AHOLDS[static_cast<std::size_t>(n - 1)];
    // The count stops at 0, so a surplus RELEASE does not cancel a later HOLD.
    if (holds > 0) --holds;
}

void BASESERVIDORES::closeAfterReading(int n) {
    if (!LBLOQUEO) closeAfterLockedReading(n);
}

void BASESERVIDORES::closeAfterLockedReading(int n) {
    JSERVER* table = slot(n);
    // Also covers a number below 1 or beyond the registry, for which slot gives null, so the index
    // n - 1 below is valid.
    if (!table || table->LW) return;
    // A number beyond the end of AHOLDS has never been held.
    if (AHOLDS.size() >= static_cast<std::size_t>(n) && AHOLDS[static_cast<std::size_t>(n - 1)] > 0)
        return;
    DBFCIERRA(n);
}

void BASESERVIDORES::CERRAR() {
    for (int n = 1; n <= NUMDBFS(); ++n) DBFCIERRA(n);
}

JSERVER* BASESERVIDORES::ZAP(int n) {
    JSERVER* table = X(n);
    // A failed ZAP is told to the user, and the caller still gets the open table back.
    if (!table->ZAP()) core::tellWriteFailed(*table, "la tabla es de sólo lectura");
    return table;
}

bool BASESERVIDORES::SIABIERTO(int n) const {
    JSERVER* table = slot(n);
    return table && table->USED();
}

void BASESERVIDORES::MARCAPOSICIONES() {
    OMARCAS = std::make_unique<MARCAPOSICION>();
    for (auto& table : ASERVIDORES)
        if (table && table->USED()) OMARCAS->MARCA(table.get());
}

void BASESERVIDORES::RECUPERAPOSICIONES() {
    if (OMARCAS) OMARCAS->RECUPERA();
}

void BASESERVIDORES::SUSPENDNOTIFICATION() {
    for (auto& table : ASERVIDORES)
        if (table && table->USED()) table->SUSPENDNOTIFICATION();
}

void BASESERVIDORES::LOCK() {
    // Set before the loop and kept until UNLOCK, so tables opened in between take their mode in
    // ABRIR.
    LBLOQUEO = true;
    const bool stable = companyContext().SILOCKANTIGUO();
    for (auto& table : ASERVIDORES) {
        if (!table || !table->USED()) continue;
        if (stable) table->CONCURRENCYCONTROL(2);
        table->SKIP(0);
    }
}

// Each table is committed before its locks are released, so its writes are not left pending when
// others can lock it. A failed commit does not stop the release; only LW stays set.
void BASESERVIDORES::UNLOCK() {
    for (auto& table : ASERVIDORES) {
        if (!table || !table->USED()) continue;
        // A table that could not be committed keeps its mark of changes,
        // so that the next unlock tries again.
        if (table->LW && core::commitOrTell(*table)) table->LW = false;
        table->CONCURRENCYCONTROL(1);
        table->UNLOCK();
    }
    // From here on the closed tables are forgotten, so L64 and SISEHAGRABADO must be asked before
    // UNLOCK to count them.
    ACERRADASESCRITAS.clear();
    LBLOQUEO = false;
}

bool BASESERVIDORES::SISEHAGRABADO() {
    if (!ACERRADASESCRITAS.empty()) return true;
    for (auto& table : ASERVIDORES)
        if (table && table->USED() && table->LW) return true;
    return false;
}

// Joins the open tables that carry writes with those closed under the lock. A table closed after
// writing, then opened and written again, turns up in both loops under the same number.
std::string BASESERVIDORES::L64() {
    common::CADBIN64 written;
    for (int n = 1; n <= NUMDBFS(); ++n) {
        JSERVER* table = slot(n);
        if (table && table->USED() && table->LW) written.ACTIVA(n);
    }
    for (const int n : ACERRADASESCRITAS) written.ACTIVA(n);
    return written.TEXTO();
}

std::string BASESERVIDORES::L64EXT(std::string_view text) const {
    // Every title but that of the set's last number is followed by ",".
    std::string titles;
    const std::vector<int> numbers = common::CADBIN64(text).ALISTA();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        if (n < 1 || n > NUMDBFS()) continue;
        titles += TITFICHERO(n);
        // The test looks at the place in the set, not at the titles added. With 20 tables, the set
        // 3, 5 gives both titles with a comma between, while 3, 900 gives the title of 3 followed
        // by a comma.
        if (i + 1 < numbers.size()) titles += ",";
    }
    return titles;
}

std::unique_ptr<dbf::DBSERVER> BASESERVIDORES::openTable(const std::filesystem::path& file,
                                                         bool shared) {
    return std::make_unique<JSERVER>(file, shared);
}

// Maintenance over every table.

std::vector<JSERVER::StructureFault> BASESERVIDORES::COMPRUEBAFDTODOS(common::DOCHTM& report) {
    CompanyContext& company = companyContext();
    const std::string name(runtime::alltrim(company.EMPRESA()));
    // The total counts unregistered numbers too, because the position shown below is the table
    // number itself.
    core::MENSESPERATOTAL(NUMDBFS());
    core::MENSESPERAPRINCIPAL(name);
    core::PONGSITUACION("");
    std::vector<JSERVER::StructureFault> findings;
    report.ROTULO(core::_1(core::TRADUCE_("Empresa : %1"), name));
    report.IDENTAR(true);
    for (int n = 1; n <= NUMDBFS(); ++n) {
        if (!definition(n)) continue;
        JSERVER* table = N(n);
        core::MENSESPERAPOSICION(n);
        core::MENSESPERATEXTO(core::_1(core::TRADUCE_("Comprobando : %1"), TITFICHERO(n)));
        if (auto fault = table->COMPRUEBAFD(report, company.PATH())) findings.push_back(*fault);
        // Closes the object but leaves it in its slot; the next N sees it is not in use and opens
        // the table anew.
        table->CLOSE();
    }
    if (findings.empty()) report.PARRAFO(core::TRADUCE_("No se han producido errores"));
    report.IDENTAR(false);
    return findings;
}

void BASESERVIDORES::REORDENATODOS(bool ownWaitBox) {
    // Packing rewrites the tables: a read-only company is left as it is.
    if (readOnlyNow()) return;
    CompanyContext& company = companyContext();
    // With ownWaitBox false the caller's box is reused, and closing it is left to the caller.
    if (ownWaitBox)
        core::MENSESPERA("", false, NUMDBFS());
    else
        core::MENSESPERATOTAL(NUMDBFS());
    core::MENSESPERAPRINCIPAL(std::string(runtime::alltrim(company.EMPRESA())) + " - " +
                              core::TRADUCE_("Reordenando datos ..."));
    core::PONGSITUACION("");
    {
        // The switch comes back on at the end of this block, also when a table throws, so tables
        // that GRABARPERIODOSCONTABLES opens get control files as usual.
        SwitchOff noControlFiles(LCONTROL);
        for (int n = 1; n <= NUMDBFS(); ++n) {
            if (!definition(n)) continue;
            JSERVER* table = X(n);
            core::MENSESPERAPOSICION(n);
            core::MENSESPERATEXTO(core::_1(core::TRADUCE_("Compactando : %1"), TITFICHERO(n)));
            if (!table->PACK()) {
                core::tellWriteFailed(*table, "la tabla es de sólo lectura");
                continue;
            }
            core::MENSESPERATEXTO(core::_1(core::TRADUCE_("Ordenando : %1"), TITFICHERO(n)));
            // Packing renumbers the records, so the orders are rebuilt after it and not before.
            table->REINDEXA(true);
            // One that could not be written stays open, told, and the others go on.
            if (core::commitOrTell(*table)) table->CLOSE();
        }
    }
    company.GRABARPERIODOSCONTABLES();
    if (ownWaitBox) core::FINMENSESPERA();
}

// Control files.

std::vector<std::string> BASESERVIDORES::controlFiles() const {
    std::vector<std::string> names;
    const std::string folder = companyContext().PATH();
    if (folder.empty()) return names;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty range, hence an empty list.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        // Wants at least one character before the ending and accepts "12.g" as well as "12.G". A
        // name without digits, such as "x.g", is listed too, so HAYMALCERRADOS and
        // BORRAMALCERRADOS take it in although LISTAMALCERRADOS has no title for it.
        if (name.size() > 2 && runtime::upper(name.substr(name.size() - 2)) == ".G")
            names.push_back(name);
    }
    return names;
}

bool BASESERVIDORES::HAYMALCERRADOS() const { return !controlFiles().empty(); }

std::string BASESERVIDORES::LISTAMALCERRADOS() const {
    std::string list;
    for (const std::string& name : controlFiles()) {
        int number = 0;
        for (std::size_t i = 0;
             i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
            // Reads the leading digits: "12.g" gives 1, then 12, and stops at the dot. A name that
            // starts with no digit leaves 0, which the range test below drops.
            number = number * 10 + (name[i] - '0');
            // Stops as soon as the number passes the registry, so a long run of digits cannot
            // overflow the int.
            if (number > NUMDBFS()) break;
        }
        if (number >= 1 && number <= NUMDBFS()) list += TITFICHERO(number) + "\r\n";
    }
    return list;
}

void BASESERVIDORES::BORRAMALCERRADOS() const {
    const std::string folder = companyContext().PATH();
    // The name is joined to the folder as it stands, as ABRIR does, so PATH has to end in a
    // separator.
    for (const std::string& name : controlFiles()) platform::BORRAFICHERO(folder + name);
}

}  // namespace vyr::data
