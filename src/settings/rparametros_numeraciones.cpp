// The numbering series of the company's documents.
#include <algorithm>

#include "common/text_routines.h"
#include "core/traduce.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_table.h"

namespace vyr::settings {

namespace {

struct CodigoFijo {
    const char* clave;
    const char* nombre;  // translated when used
};

struct TipoDocumento {
    const char* tipo;
    Numeraciones RPARAMETROS::*lista;
    int tabla;
    const char* plantilla;  // default template of series "0" (UTF-8)
    std::vector<CodigoFijo> fijos;
};

const std::vector<TipoDocumento>& tipos() {
    static const std::vector<TipoDocumento> kTipos = {
        {"EMI",
         &RPARAMETROS::PLNUMEMI,
         4,
         "{FACTURA}/{AÑO}",
         {{"1", "Abonos"}, {"2", "Anticipos"}, {"3", "Autofacturas"}}},
        {"REC",
         &RPARAMETROS::PLNUMREC,
         14,
         "{FACTURA}/{AÑO}",
         {{"1", "Abonos"}, {"2", "Anticipos"}}},
        {"EXT", &RPARAMETROS::PLNUMEXT, 7, "{EXTRA}/{AÑO}", {}},
        {"MOVBAN", &RPARAMETROS::PLNUMMOVBAN, 9, "{NUMERO}/{AÑO}", {}},
        {"ALBEMI", &RPARAMETROS::PLNUMALBEMI, 30, "{ALBARAN}/{AÑO}", {{"1", "Abonos"}}},
        {"ALBREC", &RPARAMETROS::PLNUMALBREC, 31, "{ALBARAN}/{AÑO}", {{"1", "Abonos"}}},
        {"ALBPRE", &RPARAMETROS::PLNUMALBPRE, 33, "{PRESUPUESTO}/{AÑO}", {}},
        {"ALBPED", &RPARAMETROS::PLNUMALBPED, 40, "{PEDIDO}/{AÑO}", {}},
        {"ALBPEDE", &RPARAMETROS::PLNUMALBPEDE, 47, "{PEDIDO}/{AÑO}", {}},
        {"ALBINV", &RPARAMETROS::PLNUMALBINV, 34, "{INVENTARIO}/{AÑO}", {}},
    };
    return kTipos;
}

const TipoDocumento* tipoDeTabla(int tabla) {
    for (const TipoDocumento& t : tipos()) {
        if (t.tabla == tabla) return &t;
    }
    return nullptr;
}

// Series codes in reading order: "0" to "9", then "A" to "Z".
std::vector<std::string> claves() {
    std::vector<std::string> all;
    for (char c = '0'; c <= '9'; ++c) all.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c) all.emplace_back(1, c);
    return all;
}

const SerieNumeracion* buscar(const Numeraciones& lista, std::string_view clave) {
    for (const SerieNumeracion& s : lista) {
        if (s.CLAVE == clave) return &s;
    }
    return nullptr;
}

// A "·" inside one part would split the stored value into more parts and the
// series would be lost at the next reading.
std::string sinSeparador(std::string_view text) {
    return runtime::strtran(text, kSeparadorTexto, ".");
}

}  // namespace

void RPARAMETROS::LEERNUMERACIONES() {
    for (const TipoDocumento& t : tipos()) {
        Numeraciones& lista = this->*t.lista;
        lista.clear();
        LEERNUM0(lista, t.tipo, runtime::w1252(t.plantilla));
    }
}

void RPARAMETROS::LEERNUM0(Numeraciones& lista, std::string_view tipo, std::string_view plantilla) {
    for (const std::string& clave : claves()) LEERNUM1(lista, tipo, clave);
    auto porDefecto = std::find_if(lista.begin(), lista.end(),
                                   [](const SerieNumeracion& s) { return s.SIDEFECTO == "S"; });
    auto cero = std::find_if(lista.begin(), lista.end(),
                             [](const SerieNumeracion& s) { return s.CLAVE == "0"; });
    if (cero == lista.end()) {
        const bool sinDefecto = porDefecto == lista.end();
        lista.push_back(
            {"0", core::TRADUCE_("Básica"), std::string(plantilla), sinDefecto ? "S" : "N"});
    } else if (porDefecto == lista.end()) {
        cero->SIDEFECTO = "S";
    }
}

bool RPARAMETROS::LEERNUM1(Numeraciones& lista, std::string_view tipo, std::string_view clave) {
    const std::string value = VALORCOMANDO("NUM" + std::string(tipo) + "_" + std::string(clave));
    if (value.empty()) return false;
    const std::vector<std::string> parts = common::ADIVPALABRAS(value, kSeparadorTexto);
    if (parts.size() != 3) return false;
    lista.push_back({std::string(clave), parts[0], parts[1], parts[2]});
    return true;
}

void RPARAMETROS::GRABARNUM0(const Numeraciones& lista, std::string_view tipo) {
    const std::string prefijo = "NUM" + std::string(tipo) + "_";
    // Series no longer in the list leave the table: empty values write no row.
    for (auto& [key, value] : ACOMANDOS) {
        if (key.size() == prefijo.size() + 1 && key.starts_with(prefijo)) value.clear();
    }
    for (const SerieNumeracion& s : lista) {
        ESCRIBIRCOMANDO(prefijo + s.CLAVE, sinSeparador(s.NOMBRE) + kSeparadorTexto +
                                               sinSeparador(s.PLANTILLA) + kSeparadorTexto +
                                               s.SIDEFECTO);
    }
}

void RPARAMETROS::GRABARNUMERACIONES() {
    for (const TipoDocumento& t : tipos()) GRABARNUM0(this->*t.lista, t.tipo);
}

std::string RPARAMETROS::PLANTILLA(const Numeraciones& lista, std::string_view clave) {
    const SerieNumeracion* serie = buscar(lista, clave.empty() ? "0" : clave);
    if (!serie) {
        auto it = std::find_if(lista.begin(), lista.end(),
                               [](const SerieNumeracion& s) { return s.SIDEFECTO == "S"; });
        if (it != lista.end()) serie = &*it;
    }
    return serie ? serie->PLANTILLA : std::string();
}

std::string RPARAMETROS::TIPONUMDEFECTO(int tabla) const {
    static const int kConDefecto[] = {7, 4, 14, 9, 31, 30, 33, 40, 47};
    if (std::find(std::begin(kConDefecto), std::end(kConDefecto), tabla) == std::end(kConDefecto)) {
        return "0";
    }
    const Numeraciones& lista = this->*tipoDeTabla(tabla)->lista;
    for (const SerieNumeracion& s : lista) {
        if (s.SIDEFECTO == "S") return s.CLAVE;
    }
    return "0";
}

Numeraciones* RPARAMETROS::DAMEPLANTILLAS(int tabla) {
    const TipoDocumento* t = tipoDeTabla(tabla);
    return t ? &(this->*t->lista) : nullptr;
}

std::vector<std::string> RPARAMETROS::DAMENUMS(int tabla) {
    std::vector<std::string> codes;
    if (const Numeraciones* lista = DAMEPLANTILLAS(tabla)) {
        for (const SerieNumeracion& s : *lista) codes.push_back(s.CLAVE);
    }
    return codes;
}

Numeraciones RPARAMETROS::PLCOMPLETA(int tabla) {
    Numeraciones filas;
    const TipoDocumento* t = tipoDeTabla(tabla);
    if (!t) return filas;
    const Numeraciones& lista = this->*t->lista;
    std::vector<CodigoFijo> fijos = t->fijos;
    fijos.push_back({"9", "Edición libre"});
    for (const std::string& clave : claves()) {
        if (const SerieNumeracion* s = buscar(lista, clave)) {
            filas.push_back(*s);
        } else if (clave[0] >= 'A') {
            filas.push_back({clave, "", "", "N"});
        } else {
            auto fijo = std::find_if(fijos.begin(), fijos.end(),
                                     [&](const CodigoFijo& f) { return clave == f.clave; });
            if (fijo != fijos.end())
                filas.push_back({clave, core::TRADUCE_(fijo->nombre), "", "N"});
        }
    }
    return filas;
}

bool RPARAMETROS::PLGRABADB(int tabla, const Numeraciones& filas) {
    Numeraciones* lista = DAMEPLANTILLAS(tabla);
    if (!lista) return false;
    Numeraciones kept;
    for (const SerieNumeracion& s : filas) {
        if (s.NOMBRE.empty()) continue;
        if (s.PLANTILLA.empty() && s.CLAVE != "9") continue;
        kept.push_back(s);
    }
    *lista = std::move(kept);
    return GRABAR();
}

MenuPlantillas RPARAMETROS::PLMENUYOPCIONES(int tabla) {
    struct Fila {
        const char* descripcion;
        const char* texto;
    };
    const std::vector<Fila> anios = {
        {"Año con dos dígitos", "{2AÑO}"}, {"Año con 4 dígitos", "{AÑO}"}, {"Mes", "{MES}"}};
    std::vector<Fila> filas;
    auto documento = [&](const char* defecto, const char* nombre, const char* token) {
        filas = {{"Valor por defecto", defecto}, {nombre, token}};
        filas.insert(filas.end(), anios.begin(), anios.end());
    };
    switch (tabla) {
        case 4:
        case 14:
            filas = {{"Valor por defecto", "*{FACTURA,P}/{AÑO}"},
                     {"Número de factura", "{FACTURA}"},
                     {"Año con dos dígitos", "{2AÑO}"},
                     {"Año con 4 dígitos", "{AÑO}"},
                     {"Año de registro con dos dígitos", "{2AÑOR}"},
                     {"Año de registro con cuatro dígitos", "{AÑOR}"},
                     {"Mes", "{MES}"},
                     {"Mes de registro", "{MESR}"}};
            break;
        case 7:
            documento("*{EXTRA,P}/{AÑO}", "Número de extra", "{EXTRA}");
            break;
        case 30:
        case 31:
            documento("*{ALBARAN,P}/{AÑO}", "Número de albarán", "{ALBARAN}");
            break;
        case 34:
            documento("*{INVENTARIO,P}/{AÑO}", "Número de inventario", "{INVENTARIO}");
            break;
        case 33:
            documento("*{PRESUPUESTO,P}/{AÑO}", "Número de presupuesto", "{PRESUPUESTO}");
            break;
        case 40:
        case 47:
            documento("*{PEDIDO,P}/{AÑO}", "Número de pedido", "{PEDIDO}");
            break;
        default:
            return {{""}, {""}};
    }
    MenuPlantillas menu;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const std::string texto = runtime::w1252(filas[i].texto);
        std::string descripcion = core::TRADUCE_(filas[i].descripcion);
        if (i > 0) descripcion += " : " + texto;
        menu.descripciones.push_back(std::move(descripcion));
        menu.textos.push_back(texto);
    }
    return menu;
}

}  // namespace vyr::settings
