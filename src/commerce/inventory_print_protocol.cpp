#include "commerce/inventory_print_protocol.h"

#include <algorithm>

#include "common/amount_texts.h"
#include "core/traduce.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace {

bool emptyValue(const runtime::Value& v) {
    if (v.isString()) return runtime::alltrim(v.asString()).empty();
    if (v.isNumber()) return v.asNumber() == 0;
    if (v.isLogical()) return !v.asLogical();
    if (v.isDate()) return v.asDate().empty();
    return v.isNil();
}

}  // namespace

std::vector<printing::CLAPUFORM> InventoryPrintProtocol::FMINITRABAJO(int) {
    return window_.columns;
}

std::vector<printing::FormatVariable> InventoryPrintProtocol::FMLISTAVARIABLES() {
    using core::TRADUCE_;
    std::vector<printing::FormatVariable> list{{TRADUCE_("Fecha"), "FECHA"},
                                               {TRADUCE_("Número de inventario"), "NUMERO"},
                                               {TRADUCE_("Tipo de inventario"), "TIPO"},
                                               {TRADUCE_("Suma de importes"), "SUMAIMPORTES"},
                                               {TRADUCE_("Número de apuntes"), "NUMAPUNTES"}};
    printing::FMLISNOTAS(list);
    return list;
}

int InventoryPrintProtocol::FMNUMAPUNTES() {
    ui::JTABLA& rows = document_.lines();
    int last = 0;
    for (long r = rows.RECCOUNT(); r >= 1 && last == 0; --r) {
        rows.GOTO(r);
        for (int f = 1; f <= rows.FCOUNT(); ++f) {
            if (!emptyValue(rows.FIELDGET(runtime::Value(rows.FIELDNAME(runtime::Value(f)))))) {
                last = static_cast<int>(r);
                break;
            }
        }
    }
    rows.GOTOP();
    return last;
}

std::vector<std::string> InventoryPrintProtocol::FMAPUNTE(
    const std::vector<printing::SheetColumn>& columns) {
    ui::JTABLA& rows = document_.lines();
    std::vector<std::string> values;
    for (const printing::SheetColumn& c : columns) {
        if (c.changeRecord == "S") rows.SKIP();
        const bool offered =
            std::any_of(window_.columns.begin(), window_.columns.end(),
                        [&c](const printing::CLAPUFORM& f) { return f.SCAMPO == c.name; });
        values.push_back(offered && !rows.EOF_() ? window_.cell(c.name.name()) : std::string());
    }
    rows.SKIP();
    return values;
}

std::string InventoryPrintProtocol::FMVARIABLE(const std::string& name) {
    const std::string upper = runtime::upper(name);
    const std::size_t cut = upper.find('_');
    const std::string base = cut == std::string::npos ? upper : upper.substr(0, cut + 1);
    if (base == "FECHA") return window_.dateText();
    if (base == "NUMERO") return window_.numberText();
    if (base == "TIPO") return inventoryKindText(document_.kind());
    if (base == "SUMAIMPORTES") return common::PNUMERO(document_.IMPORTESUMA());
    if (base == "NUMAPUNTES") return std::to_string(document_.NUMAPUNTES());
    if (base == "NOTA_")
        return printing::FMVARNOTA(window_.notes(),
                                   static_cast<int>(runtime::val(upper.substr(cut + 1))));
    return std::string(18, '+');
}

}  // namespace vyr::commerce
