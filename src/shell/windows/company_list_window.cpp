/*
 * Shows the company list in a modal window and carries out its maintenance. EDICIONEMPRESAS opens
 * the table, lends it to a VEMPRESAS and runs the window; the window's methods then work on that
 * one table, mostly on its current record. What has to wait until the table is closed goes back
 * through file-level variables: gPendingList asks for a rewrite and a new window, gShowAll keeps
 * archived companies visible in it, and gEndsProgram makes EDICIONEMPRESAS return true. Settings
 * read from the companies' folders are cached by company number, so work that changes what a
 * number stands for clears the cache before refreshing.
 */
#include "shell/windows/company_list_window.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fempresas.h"
#include "data/record_lock.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/company_creation.h"
#include "shell/company_list.h"
#include "shell/test_copy.h"
#include "shell/windows/new_company_dialog.h"
#include "ui/grid_core.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vjlee.h"
#include "ui/windows/vordenar.h"

namespace vyr::shell {

namespace {

using core::TRADUCE_;
using runtime::Symbol;
using runtime::Value;

// The list in the order the user picked: a rewrite the window cannot do while
// it holds the list open, done once it has closed.
std::optional<std::vector<CompanyRecord>> gPendingList;
// The list window reopened after a rewrite shows every company when the one
// closed for it did.
bool gShowAll = false;
// Set when a company brought back makes the program end, so that its next
// start updates the data recovered.
bool gEndsProgram = false;

// The list opened for writing or, where this user may not write it (a share
// mounted read-only, a file without write rights), only for reading: the
// window still shows the companies and chooses one, and every edit is
// refused naming the list. A table another user holds exclusively is not
// read instead: that refusal has been put to the user already.

}  // namespace

// The table is kept by reference: it has to stay alive as long as this object, and the source
// should read the same table so that the grid's row and list_ agree.
VEMPRESAS::VEMPRESAS(ui::ListSource& source, data::FEMPRESAS& list, bool administrator)
    : ui::ListWindowCore(source), list_(list), administrator_(administrator) {}

std::shared_ptr<ui::GridDefinitions> VEMPRESAS::columns() {
    namespace K = ui::GridKind;
    // The Calculated columns get their content from COLUMNA, so a new one needs a branch there
    // under the same key. HISTORICO is also editable, and its clicks end in GRIDPONVALOR.
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("NUMERO", K::Number, 9, TRADUCE_("Número"), 1),
        ui::gridColumn("NOMBRE", K::Text, 64, TRADUCE_("Apartado de empresa"), 2),
        ui::gridColumn("MONEDA", K::Calculated, 11, TRADUCE_("Moneda"), 1),
        ui::gridColumn("EMPRESA", K::Calculated, 62, TRADUCE_("Empresa"), 2),
        ui::gridColumn("ADMINISTRADOR", K::Calculated, 62, TRADUCE_("Administrador"), 2),
        ui::gridEditColumn(Symbol("HISTORICO"), K::Calculated, 10, TRADUCE_("Histórico"),
                           ui::GridAlign::CheckBox, ui::GridEdit::Switch)});
}

std::vector<printing::CLCOLREPORT> VEMPRESAS::FR_() {
    const auto column = [](const char* key, const char* header, const char* type, bool fromTable,
                           int tableWidth, double paperWidth, int alignment) {
        return printing::reportColumn(key, TRADUCE_(key), TRADUCE_(header), type, fromTable,
                                      tableWidth, paperWidth, alignment);
    };
    // The order counts, because the lines below address columns by position: index 1 is the
    // number, and from index 2 on they are off by default. The three marked false are not read
    // from the table but answered by IMPFUNCION.
    std::vector<printing::CLCOLREPORT> columns = {
        column("NOMBRE", "Apartado de empresa", "C", true, 64, 52.5, 2),
        column("NUMERO", "Num", "N", true, 3, 7, 1),
        column("MONEDA", "Moneda", "C", false, 25, 15, 3),
        column("EMPRESA", "Empresa", "C", false, 64, 52.5, 2),
        column("ADMINISTRADOR", "Administrador", "C", false, 64, 52.5, 2)};
    // Only the name and the number are printed unless the user adds the rest.
    for (std::size_t i = 2; i < columns.size(); ++i) columns[i].SIPORDEFECTO = false;
    // A company number is an identifier, so it is printed without decimals and left out of the
    // sums.
    columns[1].NDECIMALES = 0;
    columns[1].SIPUNTOS = false;
    columns[1].SISUMABLE = 2;
    columns[1].SISUMAR = false;
    return columns;
}

runtime::Array VEMPRESAS::otherItems() {
    const auto t = [](const char* text) { return Value(TRADUCE_(text)); };
    const auto s = [](const char* text) { return Value("%" + TRADUCE_(text)); };
    // OTROS receives the number of the leaf chosen, counted from 1 without the group titles: 1 to
    // 4 order the list, 5 recovers, 6 purges, 7 renumbers, 8 shows all, 9 archives. Adding or
    // moving an entry shifts these numbers, so the switch in otherCommand and the range tested in
    // OTROS must change with it.
    return runtime::Array{
        Value::array(runtime::Array{
            t("Ordenar"),
            Value::array(runtime::Array{t("Por número de empresa"), t("De menor a mayor"),
                                        s("De mayor a menor")}),
            s("Por el nombre"), s("Libre")}),
        Value::array(runtime::Array{s("Empresas borradas"), t("Recuperar una"),
                                    s("Borrarlas definitivamente")}),
        s("Cambio de número"),
        Value::array(runtime::Array{s("Histórico"), t("Mostrar todas las empresas"),
                                    s("Pasar/volver de histórico")})};
}

void VEMPRESAS::refresh() {
    if (grid()) grid()->REFRESH();
}

// Searches in a circle for a name containing the text, ignoring case. It begins after the current
// record, so repeating the search moves on to the next match: from the third of four records it
// looks at the fourth, the first and the second. The starting record itself is not tested.
bool VEMPRESAS::BUSCA(const std::string& text) {
    const std::string wanted = runtime::upper(text);
    const std::uint32_t start = list_.RECNO();
    list_.SKIP(1);
    // Starting from the last record, the search goes on at the top.
    if (list_.EOF_()) list_.GOTOP();
    while (!list_.EOF_() && list_.RECNO() != start) {
        if (runtime::upper(list_.NOMBRE()).find(wanted) != std::string::npos) return true;
        list_.SKIP(1);
        if (list_.EOF_()) list_.GOTOP();
    }
    // Nothing matched, so the window stays on the company it was on.
    list_.GOTO(start);
    return false;
}

// An empty result means no name was given; the callers then stop without writing.
std::string VEMPRESAS::LEENOMBRE(const std::string& initial) {
    return ui::LEETEXTO(surface().widget(), TRADUCE_("Indica el nombre del apartado de la empresa"),
                        TRADUCE_("Empresa :"), initial, 64, {});
}

// Record 0 asks for a new company; any other value renames the one the list stands on. The answer
// is false when nothing was edited, and an empty value when the commit was refused. Running
// without a network object counts as being allowed.
Value VEMPRESAS::EDITA(std::uint32_t record) {
    core::CLRED* network = core::clred();
    if (network && !network->SIADMINISTRADOR()) return Value(false);
    if (record == 0) {
        EDITANUEVA();
        return Value(true);
    }
    // The field comes padded with blanks, which would otherwise end up in the text being edited.
    const std::string name = LEENOMBRE(std::string(runtime::rtrim(list_.NOMBRE())));
    if (name.empty() || !core::writableOrTell(list_)) return Value(false);
    // Lives until the method returns, so the commit below is still covered by it.
    common::CompanyWriteLock lock;
    if (lock.held()) list_.NOMBRE(name);
    if (!core::commitOrTell(list_)) return {};
    return Value(true);
}

void VEMPRESAS::EDITANUEVA() {
    const long choice = ui::ALTLISTASIMPLE(
        surface().widget(),
        {TRADUCE_("Nueva"), "%" + TRADUCE_("Copia completa de la actual"),
         "%" + TRADUCE_("Copia de la actual sin movimientos"),
         "%" + TRADUCE_("Copia completa de la actual, borrando datos privados=950")},
        0);
    // Entries count from 1; any other answer means nothing was chosen.
    if (choice < 1 || choice > 4) return;
    // 0 stands for "no company to copy", which ends the three copying choices; a new company
    // (choice 1) can still be made from an empty list.
    const int current = list_.EOF_() ? 0 : int(list_.NUMERO());
    if (choice == 4) {
        if (!SIADMINISTRADORUNICO() || current == 0) return;
        const std::string source(runtime::rtrim(list_.NOMBRE()));
        // The list is worked on as the window holds it (exclusively for the
        // exclusive administrator), and stays on the company copied.
        const bool made =
            CREAEMPRESAPRUEBAS(current, std::string(runtime::rtrim(list_.MONEDA())), &list_);
        // Cleared whether or not the copy was made, since the test company's number may already
        // have settings cached from an earlier copy.
        cache_.clear();
        refresh();
        if (made)
            core::MENSAJE(core::_2(TRADUCE_("Creada la empresa de pruebas nº %1, copia de %2 "
                                            "sin sus datos privados"),
                                   std::to_string(kTestCopy), source));
        return;
    }
    std::string proposed;
    // A new company is made only once the base company has passed its check, while a copy starts
    // from the current one and proposes its name with a suffix: "Norte" becomes "Norte - 1".
    if (choice == 1) {
        if (!COMPRUEBAEMPRESABASE()) return;
    } else {
        if (current == 0) return;
        proposed = std::string(runtime::rtrim(list_.NOMBRE())) + " - 1";
    }
    const auto answer = askNewCompany(surface().widget(), proposed, &list_);
    // The dialog packs the list, which may move its records.
    if (!answer) {
        list_.GOTOP();
        refresh();
        return;
    }
    const auto [number, name] = *answer;
    // Source 0 is the new company, created in euros. The copies pass the current number and leave
    // the currency open with nullopt; choice 3 sets the flag for a copy without movements, choice
    // 2 keeps them.
    const bool made =
        choice == 1 ? CREANUEVAEMPRESA(surface().widget(), 0, name, false, false, true, number)
                    : CREANUEVAEMPRESA(surface().widget(), current, name, choice == 3, true,
                                       std::nullopt, number);
    cache_.clear();
    list_.GOTOP();
    refresh();
    if (made)
        core::MENSAJE(core::_2(TRADUCE_("Creada la empresa nº %1 : %2"), std::to_string(number),
                               std::string(runtime::rtrim(name))));
}

// Gate for the operations that need the program to themselves. It tells the user about a refusal
// itself, so callers just return. Without a network object there is nobody to exclude, and the
// answer is true.
bool VEMPRESAS::SIADMINISTRADORUNICO() {
    const core::CLRED* network = core::clred();
    if (!network || network->LEXCLUSIVOTOTAL) return true;
    core::MENSAJE(
        TRADUCE_("Para realizar esta operación es necesario entrar en el programa como "
                 "administrador EXCLUSIVO"));
    return false;
}

// Only the list's record is deleted here. The company's folder stays on disk, which is what lets
// RECUPERAR bring it back and BORRADODEFINITIVO purge it.
Value VEMPRESAS::BORRA() {
    if (!SIADMINISTRADORUNICO() || list_.EOF_() || !core::writableOrTell(list_))
        return Value(false);
    // Name and number are read while the record is still there, for the question below.
    const std::string name(runtime::rtrim(list_.NOMBRE()));
    const std::string number = std::to_string(int(list_.NUMERO()));
    if (!core::PREGUNTA(core::_2(TRADUCE_("¿ Borramos la empresa nº %2 : %1 ?"), name, number)))
        return Value(false);
    common::CompanyWriteLock lock;
    if (!lock.held() || !list_.BORRAREGISTRO()) return Value(false);
    if (!core::commitOrTell(list_)) return {};
    cache_.clear();
    // Packing is left to a later EDICIONEMPRESAS, which looks only at whether this file exists. It
    // is written after the commit, so a refused deletion asks for no pack.
    platform::REEMPLAZAFICHERO(core::CARPETACOMUN + kPackMarker, "?");
    return Value(true);
}

bool VEMPRESAS::switchArchived() {
    if (!SIADMINISTRADORUNICO() || list_.EOF_() || !core::writableOrTell(list_)) return false;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    // The flag is inverted, not set, so the same command archives a company and brings it back.
    list_.HISTORICO(!list_.HISTORICO());
    if (!core::commitOrTell(list_)) return false;
    return true;
}

void VEMPRESAS::CAMBIOHISTORICO() {
    // The result is not needed: a refusal leaves the record's state to be shown again by the
    // refresh.
    switchArchived();
    refresh();
}

bool VEMPRESAS::GRIDPONVALOR(Symbol grid, std::uint32_t record, Symbol field, const Value& value) {
    if (field != Symbol("HISTORICO"))
        return ui::ListWindowCore::GRIDPONVALOR(grid, record, field, value);
    // switchArchived works on the current record, so the list must first stand on the row clicked.
    // The value sent by the cell is not used, since the flag is inverted from what the table
    // holds.
    list_.GOTO(record);
    return switchArchived();
}

void VEMPRESAS::IMPRIME() {
    // This object goes along as the report's provider: IMPNUEVOREGISTRO moves from row to row and
    // IMPFUNCION fills the calculated columns.
    printing::JFORMREPORT(surface().widget(), &list_, *this, {}, TRADUCE_("Listado de empresas"),
                          200, FR_());
}

Value VEMPRESAS::IMPNUEVOREGISTRO(bool first) {
    if (first) {
        list_.GOTOP();
    } else {
        list_.SKIP(1);
    }
    // False once the list is past its last company, or at once when it is empty, which ends the
    // rows.
    return Value(!list_.EOF_());
}

// Sharing COLUMNA with the grid keeps the printed texts equal to those on screen.
Value VEMPRESAS::IMPFUNCION(Symbol key) { return COLUMNA(key); }

// Answers one text from the current company's settings, reading them from its folder the first
// time and from the cache afterwards. Any symbol other than the two names gives the currency.
// Callers must not be at the end of the list, since the number comes from the current record.
std::string VEMPRESAS::LEEPARAMETROS(const std::string& symbol) {
    const int number = int(list_.NUMERO());
    auto found = cache_.find(number);
    if (found == cache_.end()) {
        std::optional<settings::RPARAMETROS> company;
        const std::string folder = companyFolderOf(number);
        // Without this file the entry stays empty, and it is cached as such, so the folder is not
        // searched again each time the row is drawn.
        if (platform::findPath(std::filesystem::path(folder), "param.dbf")) {
            company.emplace();
            company->PATH = folder;
            company->LEER();
        }
        found = cache_.emplace(number, std::move(company)).first;
    }
    if (!found->second) return TRADUCE_("< Sin datos >");
    const settings::RPARAMETROS& company = *found->second;
    if (symbol == "IDNOMBRE") return company.IDNOMBRE;
    if (symbol == "IDADMINISTRADOR") return company.IDADMINISTRADOR;
    const settings::RPARGEN& general = settings::programSettings();
    return company.ENEUROS ? general.MONEDA2 : general.MONEDA0;
}

Value VEMPRESAS::COLUMNA(Symbol key) {
    // An empty list has no record to read, and the cells stay blank.
    if (list_.EOF_()) return Value(std::string());
    if (key == Symbol("MONEDA")) {
        const std::string currency(runtime::rtrim(list_.MONEDA()));
        const settings::RPARGEN& general = settings::programSettings();
        // The letter in the list settles the currency without opening the company's settings; any
        // other content, a blank for instance, falls back to the company's own euro flag.
        if (currency == "E") return Value(general.MONEDA2);
        if (currency == "P") return Value(general.MONEDA0);
        return Value(LEEPARAMETROS("MONEDA"));
    }
    if (key == Symbol("EMPRESA")) return Value(LEEPARAMETROS("IDNOMBRE"));
    if (key == Symbol("ADMINISTRADOR")) return Value(LEEPARAMETROS("IDADMINISTRADOR"));
    if (key == Symbol("HISTORICO")) return Value(list_.HISTORICO());
    // Keys that are not calculated here, such as NUMERO and NOMBRE, get an empty value.
    return {};
}

Value VEMPRESAS::OTROS(int item) {
    // Items 1 to 7 need the exclusive administrator. Item 8 only changes what is shown, and item 9
    // makes the same check inside switchArchived, where the grid's cell passes too.
    if (item >= 1 && item <= 7 && !SIADMINISTRADORUNICO()) return {};
    try {
        otherCommand(item);
    } catch (const runtime::Error& error) {
        // A table held elsewhere whose retry the user declined: the command
        // stops there, told, and the list stays as it was.
        if (error.osCode() != runtime::kSharingViolation) throw;
        core::MUESTRAERROR(core::_1(TRADUCE_("No se ha podido abrir el fichero %1"),
                                    platform::storedPath(error.fileName())));
    }
    return {};
}

void VEMPRESAS::otherCommand(int item) {
    switch (item) {
        case 1:
        case 2:
        case 3:
        case 4:
            // The item number doubles as the order, so these four entries must stay the first of
            // the menu.
            ORDENAR(item);
            break;
        case 5:
            RECUPERAR();
            break;
        case 6:
            BORRADODEFINITIVO();
            break;
        case 7:
            CAMBIONUMERO();
            break;
        case 8:
            // The filter is what hides archived companies. Its absence is also what ORDENAR looks
            // at to keep them visible in the window that follows.
            list_.CLEARFILTER();
            list_.GOTOP();
            refresh();
            break;
        case 9:
            CAMBIOHISTORICO();
            break;
        default:
            break;
    }
}

std::vector<CompanyRecord> VEMPRESAS::LISTAEMPRESAS() { return companyRecords(list_); }

// Nothing is written here: the new order is left in gPendingList and the window closes, then
// EDICIONEMPRESAS rewrites the file and opens the window again. Orders 1 to 3 are sorted at once,
// and 4 asks the user in a dialog.
void VEMPRESAS::ORDENAR(int order) {
    // The new order replaces the whole file, which a list this user may
    // only read must keep.
    if (!core::writableOrTell(list_)) return;
    // Common way out when the order stays as it is: the window remains open, on its first company.
    const auto unchanged = [this] {
        cache_.clear();
        list_.GOTOP();
        refresh();
    };
    const std::vector<CompanyRecord> companies = LISTAEMPRESAS();
    if (companies.size() < 2) return unchanged();
    if (order != 4) {
        gPendingList = sortedCompanies(companies, order);
    } else {
        ui::VORDENAR dialog(surface().widget());
        dialog.setWindowTitle(platform::toQString(TRADUCE_("Reordenación de empresas")));
        dialog.SETUP(102, std::nullopt, std::nullopt, "Ordenar");
        dialog.CABECERAS({{TRADUCE_("Número"), 5, true}, {TRADUCE_("Empresa :"), 40}});
        for (const CompanyRecord& c : companies)
            dialog.NUEVOREGISTRO({std::to_string(c.NUMERO), std::string(runtime::rtrim(c.NOMBRE))});
        dialog.SHOW();
        if (!core::GR_CONDATOS()) return unchanged();
        std::vector<CompanyRecord> ordered;
        // The dialog answers with positions counted from 1 in the order arranged: 3, 1, 2 over
        // companies A, B, C gives C, A, B.
        for (const Value& position : *core::GR_DATOS.asArray()) {
            const std::size_t k = std::size_t(position.asNumber());
            if (k >= 1 && k <= companies.size()) ordered.push_back(companies[k - 1]);
        }
        // GR_DATOS also carries the chosen company out of EDICIONEMPRESAS, so these positions must
        // not be left in it.
        core::GR_LIMPIA();
        // The pending list replaces the whole file, so a shorter one would lose companies: two
        // valid positions out of three change nothing.
        if (ordered.size() != companies.size()) return unchanged();
        gPendingList = std::move(ordered);
    }
    // The list is rewritten once this window has let it go.
    gShowAll = list_.FILTER().empty();
    TERMINAR(false);
}

void VEMPRESAS::RECUPERAR() {
    if (!core::writableOrTell(list_)) return;
    // A recovery that stops leaves the list at its first company.
    const auto stop = [this] {
        list_.GOTOP();
        refresh();
    };
    // The window's own list includes archived companies, so their folders are not taken for
    // deleted ones.
    const std::vector<int> candidates = deletedCompanies(core::CARPETARAIZ, LISTAEMPRESAS());
    if (candidates.empty()) {
        core::MENSAJE(TRADUCE_("No hay ninguna empresa recuperable"));
        return stop();
    }
    std::vector<std::string> entries;
    for (int n : candidates)
        entries.push_back(core::_1(TRADUCE_("Empresa nº %1"), std::to_string(n)));
    const long chosen = ui::ALTLISTASIMPLE(surface().widget(), entries, 0);
    if (chosen < 1 || std::size_t(chosen) > candidates.size()) return stop();
    const int number = candidates[std::size_t(chosen - 1)];
    // The name has to be asked for again, as it was kept in the list's record and not among what
    // is read here from the folder.
    const std::string name = LEENOMBRE({});
    if (name.empty()) return stop();
    const std::optional<std::string> currency = recoverableCurrency(number);
    if (!currency) {
        core::MUESTRAERROR(
            TRADUCE_("Esta empresa no es recuperable ya que no tiene el fichero de parámetros"));
        return stop();
    }
    // Its opening regenerates what the company's files derive.
    const std::string regenerate = companyFolderOf(number) + "retodo.dat";
    // Written before the list is touched, so a folder that cannot be written to leaves the list
    // without a half-recovered company.
    if (!platform::REEMPLAZAFICHERO(regenerate, "xx")) {
        core::MUESTRAERROR(
            core::_1(TRADUCE_("No se ha podido escribir el fichero %1"), regenerate));
        return stop();
    }
    common::CompanyWriteLock lock;
    if (!lock.held()) return;
    if (!core::appendOrTell(list_)) return;
    list_.NUMERO(number);
    list_.NOMBRE(name);
    list_.MONEDA(*currency);
    if (!core::commitOrTell(list_)) return;
    cache_.clear();
    refresh();
    // The next start runs the update step over the data brought back; it is
    // marked only once the list gives the company, so a refused recovery
    // asks for no update.
    const std::string update = core::CARPETABIN + "PrimeraVez.txt";
    if (!platform::REEMPLAZAFICHERO(update, "xx"))
        core::MUESTRAERROR(core::_1(TRADUCE_("No se ha podido escribir el fichero %1"), update));
    core::MENSAJE(
        TRADUCE_("Salimos del programa para actualizar los datos recuperados.%n%nCuando lance de "
                 "nuevo el programa se procederá a su actualización."));
    // Read by EDICIONEMPRESAS after the window closes. Clearing GR_DATOS next makes sure that no
    // company appears to have been chosen on the way out.
    gEndsProgram = true;
    core::GR_LIMPIA();
    TERMINAR(false);
}

void VEMPRESAS::CAMBIONUMERO() {
    // Refused before anything moves: a deleted company's folder would go to
    // the recycle bin for a number the list cannot then be given.
    if (list_.EOF_() || !core::writableOrTell(list_)) return;
    // Kept because the record is overwritten below, and undoing the change needs the old number
    // for both the record and the folder.
    const int old = int(list_.NUMERO());
    int wanted = 0;
    for (;;) {
        wanted = int(common::LEENUMERO(nullptr, TRADUCE_("Nuevo número de empresa"), 0));
        if (wanted <= 0) return;
        // Asks again for a number that is too high or in use, so 950 repeats the question, while 0
        // or less gives up.
        if (wanted > 949) {
            core::MUESTRAERROR(TRADUCE_("El número de empresa no puede exceder de 949"));
            continue;
        }
        std::string user;
        // The company's own present number counts as used too, so a change to the same number does
        // not get through.
        for (const CompanyRecord& c : LISTAEMPRESAS())
            if (c.NUMERO == wanted) user = c.NOMBRE;
        if (!user.empty()) {
            core::MUESTRAERROR(
                core::_1(TRADUCE_("Este número de empresa ya está usado por %1"), user));
            continue;
        }
        break;
    }
    const std::string target = companyFolderOf(wanted);
    // A free number can still have a folder left by a deletion. It has to go before the rename,
    // which needs that folder name.
    if (platform::findPath(std::filesystem::path(target), "param.dbf")) {
        if (!core::PREGUNTA(TRADUCE_("Este número de empresa contiene datos de una empresa borrada "
                                     "anteriormente (y recuperable desde Otros-Empresas "
                                     "borradas-Recuperar).") +
                            "\r\n" + TRADUCE_("¿ Seguimos con el cambio a este número ?")))
            return;
        // The deleted company's data go to the desktop's trash, from where
        // they can still be restored.
        core::MENSESPERA(TRADUCE_("Borrando los datos antiguos ..."));
        if (!platform::BORRADIRECTORIOWIN(platform::withoutTrailingSeparator(target))) {
            core::MUESTRAERROR(
                TRADUCE_("No se han podido eliminar los datos de la empresa borrada"));
            core::FINMENSESPERA();
            return;
        }
        // The box stays long enough to be read.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        core::FINMENSESPERA();
    }
    common::CompanyWriteLock lock;
    if (!lock.held()) return;
    // The list's record is had before the folder moves: a folder renamed
    // to a number the list does not give would lose the company.
    const std::uint32_t record = list_.RECNO();
    // From here on each way out unlocks the record.
    if (!data::lockRecordsOrTell(list_, {record})) return;
    // Folder first, list second: if the rename fails, the list still gives the old number and only
    // the lock has to be released.
    if (!renumberCompanyFolder(old, wanted)) {
        list_.UNLOCK(record);
        core::MUESTRAERROR(
            TRADUCE_("No se han podido llevar a cabo el cambio de número, pruebe mas tarde"));
        return;
    }
    list_.NUMERO(wanted);
    if (!core::commitOrTell(list_)) {
        // The refused commit is undone on both sides: the record takes its old number again and
        // the folder is renamed back. If that second rename fails too, the user is told which
        // folder to rename by hand.
        list_.NUMERO(old);
        if (!renumberCompanyFolder(wanted, old))
            core::MUESTRAERROR(core::_3(
                TRADUCE_("Los datos de la empresa %1 han quedado en la carpeta %2: devuélvala a "
                         "su nombre %3 para que la lista la encuentre."),
                std::to_string(old), common::DIREMPRESA(wanted), common::DIREMPRESA(old)));
        list_.UNLOCK(record);
        return;
    }
    list_.UNLOCK(record);
    cache_.clear();
    refresh();
}

void VEMPRESAS::BORRADODEFINITIVO() {
    if (!core::PREGUNTA(TRADUCE_("¿ Borramos definitivamente las empresas que previamente han sido "
                                 "borradas, liberando espacio en el disco ?")))
        return;
    // Checked here as well as in OTROS because the method is public and its deletion skips the
    // trash that CAMBIONUMERO uses: these folders cannot be recovered afterwards.
    if (!SIADMINISTRADORUNICO()) return;
    for (int number : deletedCompanies(core::CARPETARAIZ, LISTAEMPRESAS())) {
        std::error_code error;
        // Taking an error code instead of throwing lets the loop go on to the next company when a
        // folder cannot be removed.
        std::filesystem::remove_all(
            std::filesystem::path(core::CARPETARAIZ) / common::DIREMPRESA(number), error);
    }
    list_.GOTOP();
    refresh();
}

bool EDICIONEMPRESAS(QWidget* owner, bool administrator, bool editMode) {
    gEndsProgram = false;
    recoverCompanyList();
    const core::CLRED* network = core::clred();
    const std::filesystem::path pack = std::filesystem::path(core::CARPETACOMUN) / kPackMarker;
    std::error_code error;
    // Needs both the marker and exclusive use of the network, and runs before the window opens the
    // list for itself.
    if (std::filesystem::exists(pack, error) && network && network->LEXCLUSIVOTOTAL) {
        const std::unique_ptr<data::FEMPRESAS> list = openCompanyList();
        // The marker stays while the pack is refused, so the next start tries again.
        const bool packed = core::packOrTell(*list);
        list->CLOSE();
        if (packed) std::filesystem::remove(pack, error);
    }
    // The variable outlives the call, so it is reset to start with archived companies hidden.
    gShowAll = false;
    // Each turn shows one window. A further turn comes only after ORDENAR has left a new order.
    for (;;) {
        gPendingList.reset();
        {
            // The inner block ends the window and the table before the rewrite below. The objects
            // in it depend on those declared earlier, so their order must be kept: table, source,
            // logic, window.
            const std::unique_ptr<data::FEMPRESAS> opened = openCompanyList();
            data::FEMPRESAS& list = *opened;
            if (!gShowAll)
                list.SETFILTER(
                    [](dbf::DBSERVER& t) { return !t.FIELDGET("HISTORICO").asLogical(); },
                    ".not.HISTORICO");
            // Serves a single reopening; ORDENAR sets it again if the next window is also closed
            // for a new order.
            gShowAll = false;
            list.GOTOP();
            ui::TableListSource source(list);
            VEMPRESAS logic(source, list, administrator);
            ui::JDLV window(owner, logic);
            window.setObjectName("VEMPRESAS");
            logic.MINLINEASRECCOUNT(3);
            window.setCaption(TRADUCE_(editMode ? "Edición de Empresas" : "Elija una empresa"));
            // Only an administrator gets the "Otros" menu; for others nullopt is passed in its
            // place.
            logic.SETUPA(editMode,
                         administrator ? std::optional<runtime::Array>(VEMPRESAS::otherItems())
                                       : std::nullopt,
                         "Empresa", administrator, administrator);
            window.buildToolbar();
            logic.SETUPVIDEO("EMP", VEMPRESAS::columns(), 3, false);
            window.SHOW();
            // The table may already be closed when the window returns.
            if (list.USED()) list.CLOSE();
        }
        if (gEndsProgram) {
            gEndsProgram = false;
            return true;
        }
        // Without a new order the window was simply closed, with or without a company chosen, and
        // the program goes on.
        if (!gPendingList) return false;
        rewriteCompanyList(*gPendingList);
    }
}

}  // namespace vyr::shell
