/*
 * Gives a document its series and number: it proposes the next free number, shows it, lets the
 * user change it and writes it into the record. INIT comes first, then either ANTIGUO to take the
 * stored number or the NUEVO family to propose one through BUSCAULTIMO. Proposals come from a
 * cache of next numbers keyed by year and series, which several objects may share. NPROPUESTO
 * remembers the proposal, so a later difference from NCNUMERO marks a number picked by hand. GRABA
 * compares an untouched proposal with the table once more before writing and then advances the
 * cache.
 */
#include "accounting/numbering.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/table_view.h"
#include "core/clred.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

// Documents of this series are identified by their text, so confirmProposal and COMPROBARNUEVO
// leave them alone.
constexpr std::string_view kLibre = "9";

// Padded to four characters so that the text matches the year part of the table's order key; year
// 987 gives " 987".
std::string yearKey(int year) { return runtime::padl(std::to_string(year), 4); }

const settings::NumberingSeriesList* seriesOf(int table) {
    return settings::companySettings().DAMEPLANTILLAS(table);
}

// The pointer refers into the settings' own list, so use it at once and don't keep it. Null means
// either no list for the table or no series with that key.
const settings::NumberingSeries* findSeries(int table, std::string_view key) {
    const settings::NumberingSeriesList* list = seriesOf(table);
    if (!list) return nullptr;
    auto row = std::find_if(list->begin(), list->end(),
                            [&](const settings::NumberingSeries& s) { return s.CLAVE == key; });
    return row == list->end() ? nullptr : &*row;
}

// Without a network object the program counts as single user, and COMPROBARNUEVO then skips its
// check.
bool singleUser() {
    core::CLRED* red = core::clred();
    return !red || red->NO();
}

}  // namespace

NumberingWindows& numberingWindows() {
    static NumberingWindows windows;
    return windows;
}

CLNUMERACION::CLNUMERACION() : AULTIMOS(std::make_shared<Cache>()) {}

// A new cache is made instead of clearing the old one, because other objects may still hold that
// one through DAMEULTIMOS. The controls and any shared cache are dropped too, so CONTROLES and
// PONULTIMOS have to be called after this.
void CLNUMERACION::INIT(platform::WindowHandle owner, int table, data::JSERVER* server, int order) {
    OVENTANA = owner;
    NTABLA = table;
    OSERVIDOR = server;
    NORDEN = order;
    AULTIMOS = std::make_shared<Cache>();
    LNUEVO = false;
    LBUSCADO = false;
    controls_ = nullptr;
}

void CLNUMERACION::CONTROLES(NumberingControls* controls) { controls_ = controls; }

// The table is looked up again in the registry when the pointer is null or the table has been
// closed; if the registry has none, this throws.
data::JSERVER& CLNUMERACION::table() {
    if (!OSERVIDOR || !OSERVIDOR->USED()) {
        data::SERVIDORES* registry = data::OSERVIDORES();
        OSERVIDOR = registry ? registry->N(NTABLA) : nullptr;
        if (!OSERVIDOR) throw std::logic_error("no table " + std::to_string(NTABLA) + " to number");
    }
    return *OSERVIDOR;
}

std::string CLNUMERACION::cacheKey(int year, std::string_view series) const {
    return yearKey(year) + std::string(series);
}

// The order ends with CNUMERO, so the last record matching the year and series prefix holds the
// highest number. A result of 0 means none was found, which callers turn into 1 by adding one.
std::uint32_t CLNUMERACION::lastStored(const std::string& key, std::uint32_t skip) {
    data::JSERVER& t = table();
    common::TableView view(t);
    view.clearFilter();
    if (!view.select(NORDEN)) return 0;
    const bool byBank = NTABLA == data::kMovBancos;
    // The bank table's order starts with the bank, so C100BANCO must be set before any search
    // there. It holds 100 plus the bank number in three characters: bank 7 is "107".
    t.SEEK(runtime::Value((byBank ? C100BANCO : std::string()) + key), false, true);
    if (!t.FOUND()) return 0;
    if (t.RECNO() == skip) {
        // The record being numbered: the number before it in the order, when
        // it is of the same year, series (and bank).
        t.SKIP(-1);
        // Stepping back can land on another year, series or bank, so the key is rebuilt from the
        // record and compared. Padding keeps a blank series one character wide, as in the order.
        const std::string series(runtime::padr(t.FIELDGET("TIPONUM").asString(), 1));
        const bool same =
            !t.BOF() && cacheKey(t.FIELDGET("FECHA").asDate().year(), series) == key &&
            (!byBank || runtime::str(100 + t.FIELDGET("BANCO").asNumber(), 3, 0) == C100BANCO);
        if (!same) return 0;
    }
    return static_cast<std::uint32_t>(t.FIELDGET("CNUMERO").asNumber());
}

bool CLNUMERACION::BOTON(runtime::Date date, runtime::Date registered) {
    const NumberingWindows& windows = numberingWindows();
    if (!windows.numberDialog) {
        core::NODISPONIBLE(core::TRADUCE_("Numeración"));
        return false;
    }
    const std::optional<NumberChoice> choice =
        windows.numberDialog(OVENTANA, NTABLA, *this, date, registered);
    if (!choice) return false;
    // NPROPUESTO is left as it was, so a number that differs from the proposal is later written as
    // chosen.
    CTIPONUM = choice->series;
    NCNUMERO = choice->number;
    CNUMALT = CTIPONUM == kLibre ? choice->text : std::string();
    return true;
}

// LNUEVO is not touched: after INIT it is false, so GRABA writes the stored number back without
// checking it as a proposal.
void CLNUMERACION::ANTIGUO() {
    data::JSERVER& t = table();
    NCNUMERO = static_cast<std::uint32_t>(t.FIELDGET("CNUMERO").asNumber());
    CTIPONUM = runtime::rtrim(t.FIELDGET("TIPONUM").asString());
    CNUMALT = runtime::rtrim(t.FIELDGET("CNUMALT").asString());
}

// The series must be set before BUSCAULTIMO, which builds its cache key from CTIPONUM. Any earlier
// checkProposal result is dropped because it belonged to another proposal.
void CLNUMERACION::newIn(std::string_view series, runtime::Date date) {
    checkedYear_.reset();
    CTIPONUM = series;
    LNUEVO = true;
    BUSCAULTIMO(date);
    CNUMALT.clear();
}

void CLNUMERACION::NUEVO(std::string_view series, runtime::Date date) {
    newIn(series.empty() ? settings::companySettings().TIPONUMDEFECTO(NTABLA) : std::string(series),
          date);
}

// Series "1" is used only when the company's list has it with SIDEFECTO "S"; otherwise the table's
// default series applies.
void CLNUMERACION::NUEVOABONO(runtime::Date date) {
    const settings::NumberingSeries* row = findSeries(NTABLA, "1");
    newIn(row && row->SIDEFECTO == "S" ? "1" : settings::companySettings().TIPONUMDEFECTO(NTABLA),
          date);
}

void CLNUMERACION::NUEVAAUTOFACTURA(runtime::Date date) {
    const settings::NumberingSeries* row = findSeries(NTABLA, "3");
    newIn(row && row->SIDEFECTO == "S" ? "3" : settings::companySettings().TIPONUMDEFECTO(NTABLA),
          date);
}

void CLNUMERACION::confirmProposal(int year, std::uint32_t skip) {
    // Only an untouched automatic proposal may move; a number chosen by hand, a free text or an
    // existing document's number stays.
    if (!LNUEVO || CTIPONUM == kLibre || NCNUMERO != NPROPUESTO || NCNUMERO == 0) return;
    // The proposal came from the cache: another writer may have stored that
    // number since. The caller holds the company write lock, so what the
    // table holds now is final.
    const std::uint32_t stored = lastStored(cacheKey(year, CTIPONUM), skip);
    // With 15 proposed and 17 already stored, the number becomes 18; with 14 stored, 15 stands.
    // Both members move together so that the number still counts as a proposal.
    if (stored >= NCNUMERO) NCNUMERO = NPROPUESTO = stored + 1;
}

void CLNUMERACION::checkProposal(int year) {
    checkedYear_.reset();
    if (settings::companySettings().SOLOLECTURA) return;
    // Nothing is skipped here, since the new record has not been appended yet.
    confirmProposal(year, 0);
    checkedYear_ = year;
}

std::uint32_t CLNUMERACION::GRABA() {
    // The earlier check is used up by this one write, whatever happens next.
    const std::optional<int> checked = std::exchange(checkedYear_, std::nullopt);
    if (settings::companySettings().SOLOLECTURA) return NCNUMERO;
    data::JSERVER& t = table();
    // The year comes from the record itself, so FECHA must already be stored in it.
    const int year = t.FIELDGET("FECHA").asDate().year();
    // An empty `checked` also differs from the year, so without checkProposal the check runs here.
    // The current record is skipped because it may already be in the order.
    if (checked != year) confirmProposal(year, t.RECNO());
    t.assignField("CNUMERO", runtime::Value(static_cast<double>(NCNUMERO)));
    t.assignField("TIPONUM", runtime::Value(CTIPONUM));
    t.assignField("CNUMALT",
                  runtime::Value(CTIPONUM == kLibre && controls_ ? controls_->numberText()
                                                                 : std::string(" ")));
    // The cache holds the next number, not the last: writing 15 stores 16, which objects sharing
    // the cache will propose.
    if (LNUEVO && NCNUMERO > 0) (*AULTIMOS)[cacheKey(year, CTIPONUM)] = NCNUMERO + 1;
    return NCNUMERO;
}

std::string CLNUMERACION::NOMBREPLANTILLA() const {
    if (CTIPONUM == "0") return {};
    if (CTIPONUM == kLibre) return core::TRADUCE_("Edición libre");
    if (NTABLA != data::kEmitidas && NTABLA != data::kRecibidas && NTABLA != data::kExtras)
        return {};
    const settings::NumberingSeries* row = findSeries(NTABLA, CTIPONUM);
    return row ? std::string(runtime::alltrim(row->NOMBRE)) : std::string();
}

void CLNUMERACION::PONCONTROLES(runtime::Date date, runtime::Date registered) {
    UFECHA = date;
    UFECHAREGISTRO = registered;
    const bool free = CTIPONUM == kLibre;
    const std::string text = free ? CNUMALT : QUEMOSTRAR(date, registered);
    if (controls_) {
        controls_->showNumber(text, free);
        controls_->showSeriesName(NOMBREPLANTILLA());
    }
    // COMPROBARNUEVO compares against this text, so it is kept even when there are no controls.
    CMOSTRADO = text;
}

bool CLNUMERACION::ELEGIRPLANTILLA(runtime::Date date) {
    std::vector<std::string> items;
    std::vector<std::string> keys;
    bool hasFree = false;
    if (const settings::NumberingSeriesList* list = seriesOf(NTABLA)) {
        for (const settings::NumberingSeries& s : *list) {
            items.push_back(s.NOMBRE);
            keys.push_back(s.CLAVE);
            hasFree = hasFree || s.CLAVE == kLibre;
        }
    }
    // The positions are the listed series, then free text if the list lacks it, then the edit
    // entry. Three series without "9" put free text at 3 and edit at 4. When the list has "9",
    // npos matches no choice.
    const std::size_t appendedFree = hasFree ? std::string::npos : items.size();
    if (!hasFree) {
        items.push_back(core::TRADUCE_("Edición libre"));
        keys.emplace_back(kLibre);
    }
    const std::size_t edit = items.size();
    items.push_back("%" + core::TRADUCE_("Editar plantillas"));
    const NumberingWindows& windows = numberingWindows();
    std::optional<int> chosen;
    if (windows.popupList) {
        chosen = windows.popupList(OVENTANA, items);
    } else {
        std::vector<std::string> shown = items;
        // The "%" mark means a separator only to the pop-up list, so the plain picker gets the
        // text without it.
        shown.back() = core::TRADUCE_("Editar plantillas");
        chosen = platform::ui().askChoice(core::TRADUCE_("Serie de numeración"),
                                          core::TRADUCE_("Numeración"), shown, -1);
    }
    if (!chosen || *chosen < 0 || static_cast<std::size_t>(*chosen) > edit) return false;
    const auto index = static_cast<std::size_t>(*chosen);
    if (index == edit) {
        if (windows.seriesEditor) {
            windows.seriesEditor(OVENTANA, NTABLA);
        } else {
            core::NODISPONIBLE(core::TRADUCE_("Plantillas de numeración"));
        }
        return true;
    }
    if (index == appendedFree) {
        CTIPONUM = kLibre;
    } else {
        CTIPONUM = keys[index];
        // The new series has its own sequence, so its next number replaces the current one.
        BUSCAULTIMO(date);
    }
    if (CTIPONUM == kLibre && controls_) {
        CNUMALT = controls_->numberText();
        controls_->clickNumberField();
    }
    return true;
}

// The first call fills the whole cache, later ones only read it. Setting NPROPUESTO along with
// NCNUMERO marks the number as an automatic proposal.
void CLNUMERACION::BUSCAULTIMO(runtime::Date date) {
    if (!LBUSCADO) BUSCAULTIMOSTODOS();
    const std::string key = cacheKey(date.year(), CTIPONUM);
    auto row = AULTIMOS->find(key);
    if (row == AULTIMOS->end()) {
        // A series or year the cache was not built with (a series missing
        // from the company's list, a year beyond the table's): searched in
        // the table once, then kept.
        row = AULTIMOS->emplace(key, lastStored(key) + 1).first;
    }
    NCNUMERO = row->second;
    NPROPUESTO = NCNUMERO;
}

void CLNUMERACION::BUSCAULTIMOSUNO(std::string_view series, int firstYear, int lastYear) {
    // An empty table gives the range 0 to 0, and the `year > 0` test then ends the loop at once.
    // Years without documents get no entry; BUSCAULTIMO adds one, starting at 1, when asked.
    for (int year = firstYear; year <= lastYear && year > 0; ++year) {
        const std::string key = cacheKey(year, series);
        if (const std::uint32_t last = lastStored(key); last > 0) (*AULTIMOS)[key] = last + 1;
    }
}

// Marking the cache as searched keeps this object from clearing and rebuilding what the others
// share. The pointer must not be null, as later lookups use it directly.
void CLNUMERACION::PONULTIMOS(std::shared_ptr<Cache> cache) {
    AULTIMOS = std::move(cache);
    LBUSCADO = true;
}

void CLNUMERACION::BUSCAULTIMOSTODOS() {
    data::JSERVER& t = table();
    int firstYear = 0;
    int lastYear = 0;
    {
        // The first and last records in the order give the range of years to search. The inner
        // block ends this view before the searches for each series open their own.
        common::TableView view(t);
        view.clearFilter();
        if (view.select(NORDEN)) {
            if (NTABLA == data::kMovBancos) {
                t.ORDERSCOPE(0, runtime::Value(C100BANCO));
                t.ORDERSCOPE(1, runtime::Value(C100BANCO));
            }
            if (t.GOTOP() && !t.EOF_()) firstYear = t.FIELDGET("FECHA").asDate().year();
            if (t.GOBOTTOM() && !t.EOF_()) lastYear = t.FIELDGET("FECHA").asDate().year();
            // Left in place, the scopes would keep later reads of the table within this bank.
            t.ORDERSCOPE(0, runtime::Value());
            t.ORDERSCOPE(1, runtime::Value());
        }
    }
    // Emptied in place, so objects sharing the cache see the rebuilt numbers as well.
    AULTIMOS->clear();
    if (const settings::NumberingSeriesList* list = seriesOf(NTABLA)) {
        for (const settings::NumberingSeries& s : *list)
            BUSCAULTIMOSUNO(s.CLAVE, firstYear, lastYear);
    }
    LBUSCADO = true;
}

std::string CLNUMERACION::QUEMOSTRAR(runtime::Date date, runtime::Date registered) const {
    const settings::RPARAMETROS& p = settings::companySettings();
    const auto n = static_cast<long long>(NCNUMERO);
    switch (NTABLA) {
        case data::kExtras:
            return settings::PLANTILLAEXTRA(p, CTIPONUM, n, date);
        case data::kEmitidas:
        case data::kRecibidas:
            return settings::PLANTILLAFACT(p, NTABLA, CTIPONUM, n, date, registered);
        case data::kMovBancos:
            // Undoes the offset in C100BANCO: "107" gives bank 7.
            return settings::PLANTILLAMOVBAN(p, CTIPONUM, n, date,
                                             static_cast<int>(runtime::val(C100BANCO)) - 100);
        case 30:
        case 31:
        case 33:
        case 34:
        case 40:
        case 47:
            return settings::PLANTILLAALB(p, NTABLA, CTIPONUM, n, date);
        default:
            return {};
    }
}

bool CLNUMERACION::COMPROBARNUEVO(runtime::Date date) {
    if (singleUser() || CTIPONUM == kLibre || NCNUMERO != NPROPUESTO) return true;
    const std::uint32_t setAside = NCNUMERO;
    // Forces a rebuild from the table; otherwise the cache would just return the same proposal.
    LBUSCADO = false;
    BUSCAULTIMO(date);
    if (NCNUMERO == setAside) return true;
    const std::string now = QUEMOSTRAR(UFECHA, UFECHAREGISTRO);
    // The user is asked only if the visible text changes; otherwise the new number is kept
    // silently.
    if (now == CMOSTRADO) return true;
    const std::string what = NTABLA == data::kExtras      ? core::TRADUCE_("Mov. Extras")
                             : NTABLA == data::kMovBancos ? core::TRADUCE_("Bancos")
                                                          : core::TRADUCE_("factura");
    const int answer = core::PREGUNTACANCELAR(core::_3(
        core::TRADUCE_("El último número de %1 ha cambiado.%n%nEl número a grabar es : %3%nPero el "
                       "último número actual es : %2%n%n¿ Cambiamos ?%nPulse <SI> para grabar : "
                       "%2%nPulse <NO> para grabar : %3%nPulse <Cancelar> si quiere volver a la "
                       "pantalla de edición."),
        what, now, CMOSTRADO));
    if (answer == core::kAnswerYes) return true;
    if (answer == core::kAnswerNo) {
        // NPROPUESTO keeps the newer value, so GRABA treats the restored number as chosen by hand.
        // With 15 shown and 18 now next, answering no writes 15.
        NCNUMERO = setAside;
        return true;
    }
    return false;
}

void CLNUMERACION::PONLIBRE(std::string_view text) {
    if (CTIPONUM == kLibre) CNUMALT = text;
}

}  // namespace vyr::accounting
