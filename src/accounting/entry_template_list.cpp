/*
 * Loads entry templates from KEY=value text into an ordered list, lets the user change that list
 * through dialogs and writes it back. The constructor appends the company's file before the models
 * file, and REORDENAR brings back that order after changes. ANOMBRES and ORDENAR depend on it,
 * since they take the own templates to be the first positions. Changes are made in the vector
 * first, and GRABAR then rebuilds the whole file from it.
 */
#include "accounting/entry_template_list.h"

#include <cmath>

#include "accounting/company_choice.h"
#include "accounting/template_dialogs.h"
#include "common/amount_tests.h"
#include "common/company_settings.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

// The reading rules of the template file over its whole text. Lines that
// have no template or no line to go to are passed over.
struct TemplateReader {
    bool modelo = false;
    std::vector<CTAPLANTILLAS> leidas;

    void read(std::string_view text) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // A last line without a line break is still read: the end of the text closes it, and
            // start then passes the end and stops the loop.
            if (end == std::string_view::npos) end = text.size();
            line(text.substr(start, end - start));
            start = end + 1;
        }
    }

    void line(std::string_view raw) {
        // A CR left in the value would keep "P=SI" from comparing equal to "SI".
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view text = runtime::rtrim(raw);
        const std::size_t equals = text.find('=');
        if (text.empty() || equals == std::string_view::npos) return;
        const std::string_view key = text.substr(0, equals);
        // Only the first "=" separates, so "D=Rent=May" gives the concept "Rent=May".
        const std::string_view value = text.substr(equals + 1);
        if (key == "D") {
            leidas.emplace_back(std::string(value), modelo);
            return;
        }
        if (key != "C" && key != "I" && key != "P" && key != "U") return;
        // The empty test comes first because back() needs at least one template. U needs only a
        // template, so it may stand before the first C line.
        if (leidas.empty() || ((key == "I" || key == "P") && leidas.back().AAPUNTES.empty()))
            return;
        CTAPLANTILLAS& current = leidas.back();
        if (key == "C") current.PONCUENTANUEVA(value);
        if (key == "I") current.PONIMPORTEULTIMO(runtime::val(value));
        // Any value but exactly "SI" makes the line a debit.
        if (key == "P") current.PONSIHABERULTIMO(value == "SI");
        if (key == "U") current.PONCUADRE(value);
    }
};

}  // namespace

// A name without a slash or backslash is put behind PATH() with no separator added, so PATH() has
// to end in one.
CTAPLANTILLASCONTROL::CTAPLANTILLASCONTROL(std::string_view fichero, std::string_view modelos)
    : CFICHERO(fichero.find_first_of("\\/") == std::string_view::npos
                   ? common::companySettings().PATH() + std::string(fichero)
                   : std::string(fichero)),
      SIMODELOS(!modelos.empty()) {
    LEER();
    if (SIMODELOS) AGREGAR(modelos, true);
}

void CTAPLANTILLASCONTROL::LEER() { AGREGAR(CFICHERO, false); }

void CTAPLANTILLASCONTROL::AGREGAR(std::string_view fichero, bool modelo) {
    const std::optional<std::string> text = platform::readWholeFile(fichero);
    if (!text) return;
    // The reader starts with no template for each file, so stray lines at the top of the models
    // file can't attach to the company's last template.
    TemplateReader reader;
    reader.modelo = modelo;
    reader.read(*text);
    for (CTAPLANTILLAS& plantilla : reader.leidas)
        plantillas_.push_back(std::make_shared<CTAPLANTILLAS>(std::move(plantilla)));
}

bool CTAPLANTILLASCONTROL::GRABAR() const {
    std::string text;
    for (const auto& plantilla : plantillas_) text += plantilla->TEXTO();
    return platform::REEMPLAZAFICHERO(CFICHERO, text);
}

// Saving before reordering gives the same file: models add no text, so a new template standing
// after them is still written as the last one.
void CTAPLANTILLASCONTROL::NUEVA(CTAPLANTILLAS plantilla) {
    plantillas_.push_back(std::make_shared<CTAPLANTILLAS>(std::move(plantilla)));
    GRABAR();
    REORDENAR();
}

CTAPLANTILLAS* CTAPLANTILLASCONTROL::PLANTILLA(long posicion) const {
    // The list keeps ownership; callers must not delete the pointer or use it once the template
    // has been removed.
    return inRange(posicion) ? plantillas_[std::size_t(posicion - 1)].get() : nullptr;
}

bool CTAPLANTILLASCONTROL::SIMODELO(long posicion) const {
    return inRange(posicion) && PLANTILLA(posicion)->SIMODELO;
}

CTAPLANTILLAS CTAPLANTILLASCONTROL::REPLICA(long posicion) const {
    // The position must be in the list, as PLANTILLA gives nullptr outside it; callers test
    // inRange first.
    const CTAPLANTILLAS& original = *PLANTILLA(posicion);
    CTAPLANTILLAS copia(original.CCONCEPTO, false);
    copia.PONCUADRE(original.CCUADRE);
    for (const CTAPLANTILLASAP& apunte : original.AAPUNTES) {
        copia.PONCUENTANUEVA(apunte.CUENTA);
        copia.PONIMPORTEULTIMO(apunte.IMPORTE);
        copia.PONSIHABERULTIMO(apunte.SIHABER);
    }
    return copia;
}

std::vector<std::string> CTAPLANTILLASCONTROL::ANOMBRES() const {
    std::vector<std::string> nombres;
    for (const auto& plantilla : plantillas_) {
        // Stopping at the first model keeps name i (from 0) equal to list position i + 1.
        if (plantilla->SIMODELO) break;
        nombres.push_back(plantilla->CCONCEPTO);
    }
    return nombres;
}

void CTAPLANTILLASCONTROL::BORRAR(platform::WindowHandle, long posicion) {
    if (!inRange(posicion) || SIMODELO(posicion)) return;
    if (!core::PREGUNTA(core::TRADUCE_("¿ Borramos esta plantilla ?"))) return;
    plantillas_.erase(plantillas_.begin() + (posicion - 1));
    GRABAR();
}

void CTAPLANTILLASCONTROL::DUPLICAR(long posicion) {
    if (!inRange(posicion)) return;
    NUEVA(REPLICA(posicion));
    REORDENAR();
}

bool CTAPLANTILLASCONTROL::EDITAR(platform::WindowHandle owner, long posicion) {
    // Position 0 passes the guard because it asks for a new template.
    if (posicion != 0 && (!inRange(posicion) || SIMODELO(posicion))) return false;
    TemplateDialogs* dialogs = templateDialogs();
    if (!dialogs) return false;
    CTAPLANTILLAS nueva({}, false);
    // An existing template is handed over itself, not a copy, so accepted changes are already in
    // the list and only need saving.
    CTAPLANTILLAS& plantilla = posicion == 0 ? nueva : *PLANTILLA(posicion);
    if (!dialogs->editTemplate(owner, plantilla, false, runtime::Date(), SIBANCOS)) return false;
    if (posicion == 0) {
        NUEVA(std::move(nueva));
    } else {
        GRABAR();
        REORDENAR();
    }
    core::GR_LIMPIA();
    return true;
}

std::optional<CTAPLANTILLAS> CTAPLANTILLASCONTROL::EJECUTAR(platform::WindowHandle owner,
                                                            long posicion, runtime::Date fecha,
                                                            double importe) {
    TemplateDialogs* dialogs = templateDialogs();
    if (!inRange(posicion) || !dialogs) return std::nullopt;
    CTAPLANTILLAS copia = REPLICA(posicion);
    // The amount is filled in only when there is a single line to take it: -250 becomes a credit
    // of 250, and 250 a debit of 250.
    if (common::NOCERO3(importe) && copia.NAPUNTES() == 1) {
        copia.PONSIHABERULTIMO(common::ESNEGATIVO3(importe));
        copia.PONIMPORTEULTIMO(std::fabs(importe));
    }
    if (!dialogs->editTemplate(owner, copia, true, fecha, SIBANCOS)) return std::nullopt;
    return copia;
}

bool CTAPLANTILLASCONTROL::ORDENAR(platform::WindowHandle owner) {
    const std::vector<std::string> nombres = ANOMBRES();
    TemplateDialogs* dialogs = templateDialogs();
    if (nombres.size() < 2 || !dialogs) return false;
    const std::optional<std::vector<long>> orden = dialogs->orderTemplates(owner, nombres);
    if (!orden || orden->size() != nombres.size()) return false;
    std::vector<std::shared_ptr<CTAPLANTILLAS>> nuevas;
    std::vector<bool> tomadas(nombres.size(), false);
    for (long anterior : *orden) {
        // With the sizes equal, refusing repeats and positions out of range proves a full
        // permutation. For three names, {2, 2, 1} fails at the second 2, and the list is untouched
        // because only nuevas was being filled.
        if (anterior < 1 || anterior > long(nombres.size()) || tomadas[std::size_t(anterior - 1)])
            return false;
        tomadas[std::size_t(anterior - 1)] = true;
        nuevas.push_back(plantillas_[std::size_t(anterior - 1)]);
    }
    // The models were not offered for ordering; without this step they would drop out of the list.
    nuevas.insert(nuevas.end(), plantillas_.begin() + long(nombres.size()), plantillas_.end());
    plantillas_ = std::move(nuevas);
    GRABAR();
    core::GR_LIMPIA();
    REORDENAR();
    return true;
}

void CTAPLANTILLASCONTROL::IMPORTAR(platform::WindowHandle owner) {
    const std::optional<EmpresaElegida> empresa = ELIGEEMPRESA(owner, false);
    if (!empresa) return;
    const std::string otro = empresa->carpeta + platform::CNOMFICHERO(CFICHERO, true);
    if (!platform::findPath(otro)) {
        core::MUESTRAERROR(core::TRADUCE_("La empresa elegida no tiene plantillas"));
        return;
    }
    TemplateDialogs* dialogs = templateDialogs();
    if (!dialogs) return;
    // Opened without a models file, the other list holds own templates only, so each position
    // chosen from ANOMBRES fits REPLICA. The copies don't depend on this local list.
    const CTAPLANTILLASCONTROL otras(otro, {});
    for (long posicion : dialogs->chooseTemplates(owner, otras.ANOMBRES()))
        if (otras.inRange(posicion)) NUEVA(otras.REPLICA(posicion));
    GRABAR();
    REORDENAR();
}

TemplateListView CTAPLANTILLASCONTROL::ESCRIBELV(long seleccion) const {
    TemplateListView view;
    view.columns.push_back({core::TRADUCE_("Plantilla"), 37, std::nullopt});
    if (SIMODELOS) view.columns.push_back({core::TRADUCE_("Tipo"), 10, 2});
    // For an empty list -1 becomes 0, which selects nothing.
    view.selected = seleccion == -1 ? size() : seleccion;
    for (const auto& plantilla : plantillas_) {
        std::vector<std::string> row{core::TRADUCE_(plantilla->CCONCEPTO)};
        if (SIMODELOS)
            row.push_back(plantilla->SIMODELO ? core::TRADUCE_("Modelo std") : std::string());
        view.rows.push_back(std::move(row));
    }
    // A selection left beyond the end, for example after a deletion, falls back to none.
    if (view.selected < 0 || view.selected > size()) view.selected = 0;
    return view;
}

// Two passes keep each group's inner order: own A, model M, own B becomes A, B, M. Only the shared
// pointers move, so pointers given out by PLANTILLA stay valid.
void CTAPLANTILLASCONTROL::REORDENAR() {
    std::vector<std::shared_ptr<CTAPLANTILLAS>> ordenadas;
    for (const auto& plantilla : plantillas_)
        if (!plantilla->SIMODELO) ordenadas.push_back(plantilla);
    for (const auto& plantilla : plantillas_)
        if (plantilla->SIMODELO) ordenadas.push_back(plantilla);
    plantillas_ = std::move(ordenadas);
}

}  // namespace vyr::accounting
