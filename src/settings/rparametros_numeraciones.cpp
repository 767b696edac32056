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

// A series the editor offers under a set code and name even when the company has not stored it. It
// has no template; the user supplies that.
struct FixedSeries {
    const char* code;
    const char* name;  // translated when used
};

// Ties together the names one document kind goes by: the fragment in its keys, the field that
// holds its list and its table number. Reading and saving loop over these rows, so a new kind is
// loaded and stored once it has one; its menu in PLMENUYOPCIONES and its place in TIPONUMDEFECTO
// are separate.
struct DocumentSeries {
    const char* kind;
    NumberingSeriesList RPARAMETROS::*list;
    int table;
    const char* pattern;  // default template of series "0" (UTF-8)
    std::vector<FixedSeries> fixedSeries;
};

// Built once, at the first call, and constant afterwards, so the pointers seriesOfTable hands out
// stay valid.
const std::vector<DocumentSeries>& documentSeries() {
    static const std::vector<DocumentSeries> kDocumentSeries = {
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
    return kDocumentSeries;
}

// Null for a table without numbering; callers test for it unless they have already limited the
// number to known tables.
const DocumentSeries* seriesOfTable(int table) {
    for (const DocumentSeries& t : documentSeries()) {
        if (t.table == table) return &t;
    }
    return nullptr;
}

// Series codes in reading order: "0" to "9", then "A" to "Z".
std::vector<std::string> seriesCodes() {
    std::vector<std::string> all;
    for (char c = '0'; c <= '9'; ++c) all.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c) all.emplace_back(1, c);
    return all;
}

// The pointer leads into the caller's list and is good only until that list changes.
const NumberingSeries* findSeries(const NumberingSeriesList& list, std::string_view code) {
    for (const NumberingSeries& s : list) {
        if (s.CLAVE == code) return &s;
    }
    return nullptr;
}

// A "·" inside one part would split the stored value into more parts and the
// series would be lost at the next reading.
std::string withoutSeparator(std::string_view text) {
    // "Ventas·Norte" is stored as "Ventas.Norte", which keeps the value at the three parts
    // LEERNUM1 demands.
    return runtime::strtran(text, kSeparadorTexto, ".");
}

}  // namespace

// Each list is emptied first, so that loading again does not double its series. The patterns are
// UTF-8 in the source and are converted to Windows-1252 because of the "Ñ" in them.
void RPARAMETROS::LEERNUMERACIONES() {
    for (const DocumentSeries& t : documentSeries()) {
        NumberingSeriesList& list = this->*t.list;
        list.clear();
        LEERNUM0(list, t.kind, runtime::w1252(t.pattern));
    }
}

// After reading the stored codes, makes sure that the list has a series "0" and that some series
// is marked as default, which the lookups by code fall back on.
void RPARAMETROS::LEERNUM0(NumberingSeriesList& list, std::string_view kind,
                           std::string_view pattern) {
    for (const std::string& code : seriesCodes()) LEERNUM1(list, kind, code);
    auto byDefault = std::find_if(list.begin(), list.end(),
                                  [](const NumberingSeries& s) { return s.SIDEFECTO == "S"; });
    auto zero = std::find_if(list.begin(), list.end(),
                             [](const NumberingSeries& s) { return s.CLAVE == "0"; });
    if (zero == list.end()) {
        // A missing "0" is added at the end and becomes the default only if no other series is:
        // with just "A" stored and marked "S", the list becomes "A", "0" and the new one gets "N".
        // The test comes before push_back, which may invalidate both iterators.
        const bool noDefault = byDefault == list.end();
        list.push_back(
            {"0", core::TRADUCE_("Básica"), std::string(pattern), noDefault ? "S" : "N"});
    } else if (byDefault == list.end()) {
        zero->SIDEFECTO = "S";
    }
}

// The key is built from kind and code, such as "NUMEMI_1", and its value holds name, template and
// default mark: "Abonos·{FACTURA}/{AÑO}·N".
bool RPARAMETROS::LEERNUM1(NumberingSeriesList& list, std::string_view kind,
                           std::string_view code) {
    const std::string value = VALORCOMANDO("NUM" + std::string(kind) + "_" + std::string(code));
    if (value.empty()) return false;
    const std::vector<std::string> parts = common::ADIVPALABRAS(value, kSeparadorTexto);
    // A value with another number of parts is passed over as if the series did not exist, and
    // nothing is added to the list.
    if (parts.size() != 3) return false;
    list.push_back({std::string(code), parts[0], parts[1], parts[2]});
    return true;
}

// Clears the kind's stored series and then writes the current ones, so a series removed from the
// list does not come back at the next load.
void RPARAMETROS::GRABARNUM0(const NumberingSeriesList& list, std::string_view kind) {
    const std::string prefix = "NUM" + std::string(kind) + "_";
    // Series no longer in the list leave the table: empty values write no row.
    for (auto& [key, value] : ACOMANDOS) {
        // The length test accepts exactly one character after the prefix, which is what a series
        // code is. With "NUMEMI_" only keys of 8 characters are cleared, and a longer key that
        // starts the same way is kept.
        if (key.size() == prefix.size() + 1 && key.starts_with(prefix)) value.clear();
    }
    for (const NumberingSeries& s : list) {
        ESCRIBIRCOMANDO(prefix + s.CLAVE, withoutSeparator(s.NOMBRE) + kSeparadorTexto +
                                              withoutSeparator(s.PLANTILLA) + kSeparadorTexto +
                                              s.SIDEFECTO);
    }
}

void RPARAMETROS::GRABARNUMERACIONES() {
    for (const DocumentSeries& t : documentSeries()) GRABARNUM0(this->*t.list, t.kind);
}

std::string RPARAMETROS::PLANTILLA(const NumberingSeriesList& list, std::string_view code) {
    const NumberingSeries* series = findSeries(list, code.empty() ? "0" : code);
    // Only an unknown code leads to the default series. A series that is found but has an empty
    // template returns that empty text.
    if (!series) {
        auto it = std::find_if(list.begin(), list.end(),
                               [](const NumberingSeries& s) { return s.SIDEFECTO == "S"; });
        if (it != list.end()) series = &*it;
    }
    return series ? series->PLANTILLA : std::string();
}

std::string RPARAMETROS::TIPONUMDEFECTO(int table) const {
    // Tables outside this list get "0" whatever their series say; table 34 is one of them. Each
    // number here must also have a row in documentSeries, because the lookup below is used without
    // a null test.
    static const int kWithDefault[] = {7, 4, 14, 9, 31, 30, 33, 40, 47};
    if (std::find(std::begin(kWithDefault), std::end(kWithDefault), table) ==
        std::end(kWithDefault)) {
        return "0";
    }
    const NumberingSeriesList& list = this->*seriesOfTable(table)->list;
    for (const NumberingSeries& s : list) {
        if (s.SIDEFECTO == "S") return s.CLAVE;
    }
    return "0";
}

// Gives the object's own list, not a copy, so changes made through the pointer are what the next
// GRABAR stores.
NumberingSeriesList* RPARAMETROS::DAMEPLANTILLAS(int table) {
    const DocumentSeries* t = seriesOfTable(table);
    return t ? &(this->*t->list) : nullptr;
}

std::vector<std::string> RPARAMETROS::DAMENUMS(int table) {
    std::vector<std::string> codes;
    if (const NumberingSeriesList* list = DAMEPLANTILLAS(table)) {
        for (const NumberingSeries& s : *list) codes.push_back(s.CLAVE);
    }
    return codes;
}

// Stored series appear as they are, and gaps are filled with blank rows that PLGRABADB drops again
// if left blank. For table 4 with only "0" stored, the rows are 0, 1, 2, 3, 9 and the 26 letters,
// 31 in all.
NumberingSeriesList RPARAMETROS::PLCOMPLETA(int table) {
    NumberingSeriesList rows;
    const DocumentSeries* t = seriesOfTable(table);
    if (!t) return rows;
    const NumberingSeriesList& list = this->*t->list;
    // A copy, because "9" is offered for every kind and is added here without touching the shared
    // rows.
    std::vector<FixedSeries> fixedSeries = t->fixedSeries;
    fixedSeries.push_back({"9", "Edición libre"});
    for (const std::string& code : seriesCodes()) {
        if (const NumberingSeries* s = findSeries(list, code)) {
            rows.push_back(*s);
        } else if (code[0] >= 'A') {
            rows.push_back({code, "", "", "N"});
        } else {
            auto fixed = std::find_if(fixedSeries.begin(), fixedSeries.end(),
                                      [&](const FixedSeries& f) { return code == f.code; });
            // A digit that is neither stored nor fixed gets no row, such as "4" for table 4.
            if (fixed != fixedSeries.end())
                rows.push_back({code, core::TRADUCE_(fixed->name), "", "N"});
        }
    }
    return rows;
}

// The new list is put together apart and replaces the old one in a single step. GRABAR then saves
// all the company's settings, not just this kind, so false means either an unknown table or a
// failed save.
bool RPARAMETROS::PLGRABADB(int table, const NumberingSeriesList& rows) {
    NumberingSeriesList* list = DAMEPLANTILLAS(table);
    if (!list) return false;
    NumberingSeriesList kept;
    for (const NumberingSeries& s : rows) {
        if (s.NOMBRE.empty()) continue;
        // Code "9" may be kept without a template; a fixed series whose template was left blank is
        // dropped here.
        if (s.PLANTILLA.empty() && s.CLAVE != "9") continue;
        kept.push_back(s);
    }
    *list = std::move(kept);
    return GRABAR();
}

// Builds two lists that run in parallel: the description at a position belongs to the text at the
// same position.
PatternMenu RPARAMETROS::PLMENUYOPCIONES(int table) {
    struct Row {
        const char* description;
        const char* text;
    };
    const std::vector<Row> years = {
        {"Año con dos dígitos", "{2AÑO}"}, {"Año con 4 dígitos", "{AÑO}"}, {"Mes", "{MES}"}};
    std::vector<Row> rows;
    // Lays out the menu shared by the kinds other than invoices: the default, the document's
    // number and the three date entries, five rows in all.
    auto document = [&](const char* defaultPattern, const char* name, const char* token) {
        rows = {{"Valor por defecto", defaultPattern}, {name, token}};
        rows.insert(rows.end(), years.begin(), years.end());
    };
    switch (table) {
        case 4:
        case 14:
            // Invoices also offer the year and month of registration, so their rows are written
            // out in full.
            rows = {{"Valor por defecto", "*{FACTURA,P}/{AÑO}"},
                    {"Número de factura", "{FACTURA}"},
                    {"Año con dos dígitos", "{2AÑO}"},
                    {"Año con 4 dígitos", "{AÑO}"},
                    {"Año de registro con dos dígitos", "{2AÑOR}"},
                    {"Año de registro con cuatro dígitos", "{AÑOR}"},
                    {"Mes", "{MES}"},
                    {"Mes de registro", "{MESR}"}};
            break;
        case 7:
            document("*{EXTRA,P}/{AÑO}", "Número de extra", "{EXTRA}");
            break;
        case 30:
        case 31:
            document("*{ALBARAN,P}/{AÑO}", "Número de albarán", "{ALBARAN}");
            break;
        case 34:
            document("*{INVENTARIO,P}/{AÑO}", "Número de inventario", "{INVENTARIO}");
            break;
        case 33:
            document("*{PRESUPUESTO,P}/{AÑO}", "Número de presupuesto", "{PRESUPUESTO}");
            break;
        case 40:
        case 47:
            document("*{PEDIDO,P}/{AÑO}", "Número de pedido", "{PEDIDO}");
            break;
        default:
            // One empty entry in each list keeps them the same length. Table 9 has series but no
            // menu of its own and ends up here.
            return {{""}, {""}};
    }
    PatternMenu menu;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string text = runtime::w1252(rows[i].text);
        std::string description = core::TRADUCE_(rows[i].description);
        // The first entry, the default value, shows its caption alone; the others add the token,
        // as in "Mes : {MES}".
        if (i > 0) description += " : " + text;
        menu.descriptions.push_back(std::move(description));
        menu.texts.push_back(text);
    }
    return menu;
}

}  // namespace vyr::settings
