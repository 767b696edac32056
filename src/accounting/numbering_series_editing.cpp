#include "accounting/numbering_series_editing.h"

#include <algorithm>

#include "accounting/numbering.h"
#include "core/traduce.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/jtabla.h"

namespace vyr::accounting {

namespace {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;

const Symbol kClave("CLAVE");
const Symbol kNombre("NOMBRE");
const Symbol kPlantilla("PLANTILLA");
const Symbol kSiDefecto("SIDEFECTO");

Value field(const char* name, int width) {
    return Value(std::make_shared<Array>(Array{Value(name), Value("C"), Value(width), Value(0)}));
}

// A cell's text less the padding of its column: a leading blank stored in a
// name or template is part of it.
std::string text(ui::JTABLA& rows, const Symbol& name) {
    return std::string(runtime::rtrim(rows.SYMFIELDGET(name).asString()));
}

bool reserved(std::string_view key) { return key.size() == 1 && key[0] >= '1' && key[0] <= '8'; }
bool sharesDefault(std::string_view key) { return key == "0" || (!key.empty() && key[0] >= 'A'); }

// Gives "N" to every row but `row` whose key `clears`.
template <class Clears>
void clearMarks(ui::JTABLA& rows, long row, Clears clears) {
    for (long r = 1; r <= rows.RECCOUNT(); ++r) {
        rows.GOTO(r);
        if (r != row && clears(text(rows, kClave))) rows.SYMFIELDPUT(kSiDefecto, Value("N"));
    }
    rows.GOTO(row);
}

}  // namespace

std::string numberingKindTitle(int table) {
    switch (table) {
        case 4:
            return "Facturas Emitidas";
        case 14:
            return "Facturas Recibidas";
        case 7:
            return "Movimientos extras";
        case 30:
            return "Albaranes emitidos";
        case 31:
            return "Albaranes recibidos";
        case 33:
            return "Presupuestos";
        case 40:
            return "Pedidos a proveedores";
        case 47:
            return "Pedidos de clientes";
        case 34:
            return "Inventarios";
        default:
            return {};
    }
}

std::shared_ptr<ui::JTABLA> seriesTable(int table) {
    auto structure = std::make_shared<Array>(Array{field("CLAVE", 1), field("NOMBRE", 64),
                                                   field("PLANTILLA", 64), field("SIDEFECTO", 1)});
    auto data = std::make_shared<Array>();
    for (const settings::NumberingSeries& s : settings::companySettings().PLCOMPLETA(table)) {
        data->push_back(Value(std::make_shared<Array>(
            Array{Value(s.CLAVE), Value(s.NOMBRE), Value(s.PLANTILLA), Value(s.SIDEFECTO)})));
    }
    auto rows = std::make_shared<ui::JTABLA>(structure, data);
    rows->GOTOP();
    return rows;
}

settings::NumberingSeriesList seriesRows(ui::JTABLA& rows) {
    settings::NumberingSeriesList list;
    const long at = rows.RECNO();
    for (long r = 1; r <= rows.RECCOUNT(); ++r) {
        rows.GOTO(r);
        list.push_back({text(rows, kClave), text(rows, kNombre), text(rows, kPlantilla),
                        text(rows, kSiDefecto)});
    }
    rows.GOTO(at);
    return list;
}

bool saveSeriesTable(int table, ui::JTABLA& rows) {
    return settings::companySettings().PLGRABADB(table, seriesRows(rows));
}

std::optional<std::string> setSeriesDefault(ui::JTABLA& rows, long row, bool checked) {
    rows.GOTO(row);
    const std::string key = text(rows, kClave);
    if (checked && key != "9" && (text(rows, kNombre).empty() || text(rows, kPlantilla).empty())) {
        return core::TRADUCE_(
            "Para poner por defecto este registro es preciso rellenar el nombre y la plantilla");
    }
    if (checked && !reserved(key))
        clearMarks(rows, row, [](std::string_view k) { return !reserved(k); });
    rows.SYMFIELDPUT(kSiDefecto, Value(checked ? "S" : "N"));
    return std::nullopt;
}

std::optional<std::string> clearSeries(ui::JTABLA& rows, long row) {
    rows.GOTO(row);
    const std::string key = text(rows, kClave);
    if (key == "0") return core::TRADUCE_("La clave básica no se puede borrar");
    rows.SYMFIELDPUT(kPlantilla, Value(""));
    rows.SYMFIELDPUT(kSiDefecto, Value("N"));
    if (!key.empty() && key[0] >= 'A') rows.SYMFIELDPUT(kNombre, Value(""));
    return std::nullopt;
}

std::optional<SeriesCheckFailure> checkSeries(std::string_view key, const std::string& name,
                                              const std::string& pattern, bool byDefault) {
    if (runtime::alltrim(name).empty()) {
        return SeriesCheckFailure{"NOMBRE", core::TRADUCE_("Falta el nombre de la plantilla")};
    }
    if (runtime::alltrim(pattern).empty() && key != "9" && (byDefault || !reserved(key))) {
        return SeriesCheckFailure{"PLANTILLA", core::TRADUCE_("Falta la plantilla")};
    }
    return std::nullopt;
}

void storeSeries(ui::JTABLA& rows, long row, const std::string& name, const std::string& pattern,
                 bool byDefault) {
    rows.GOTO(row);
    const std::string key = text(rows, kClave);
    rows.SYMFIELDPUT(kNombre, Value(std::string(runtime::rtrim(name))));
    rows.SYMFIELDPUT(kPlantilla, Value(std::string(runtime::rtrim(pattern))));
    rows.SYMFIELDPUT(kSiDefecto, Value(byDefault ? "S" : "N"));
    if (byDefault && sharesDefault(key)) clearMarks(rows, row, sharesDefault);
}

TokenInsertion insertToken(const std::string& text, int start, int length,
                           const std::string& insert) {
    if (!insert.empty() && insert[0] == '*') {
        std::string whole = insert.substr(1);
        const int size = static_cast<int>(whole.size());
        return {std::move(whole), 0, size};
    }
    const auto at = static_cast<std::size_t>(std::clamp(start, 0, static_cast<int>(text.size())));
    const auto cut = std::min(static_cast<std::size_t>(std::max(length, 0)), text.size() - at);
    std::string result = text.substr(0, at) + insert + text.substr(at + cut);
    return {std::move(result), static_cast<int>(at), static_cast<int>(insert.size())};
}

std::vector<std::pair<std::string, std::string>> numberDialogSeries(int table) {
    std::vector<std::pair<std::string, std::string>> items;
    bool free = false;
    if (const settings::NumberingSeriesList* list =
            settings::companySettings().PLNUMSEGUNDBF(table)) {
        for (const settings::NumberingSeries& s : *list) {
            items.emplace_back(s.NOMBRE, s.CLAVE);
            free = free || s.CLAVE == "9";
        }
    }
    if (!free) items.emplace_back(core::TRADUCE_("Edición libre"), "9");
    return items;
}

std::string numberPreview(const CLNUMERACION& numbering, const std::string& series,
                          std::uint32_t number, runtime::Date date, runtime::Date registered) {
    if (series == "9") return {};
    CLNUMERACION preview = numbering;
    preview.CTIPONUM = series;
    preview.NCNUMERO = number;
    return preview.QUEMOSTRAR(date, registered);
}

std::optional<SeriesCheckFailure> checkNumberChoice(double number, const std::string& series,
                                                    const std::string& result) {
    if (number < 1) return SeriesCheckFailure{"NUMERO", core::TRADUCE_("Falta indicar el número")};
    if (series == "9" && runtime::alltrim(result).empty()) {
        return SeriesCheckFailure{
            "RESULTADO",
            core::TRADUCE_("Si el formato del número es libre, se ha de indicar manualmente en "
                           "el campo Resultado")};
    }
    return std::nullopt;
}

}  // namespace vyr::accounting
