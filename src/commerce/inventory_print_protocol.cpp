/*
 * Answers a document format's questions about the inventory being edited, reading the lines from
 * the document's table and the header texts, notes and cells through the window's callbacks.
 * FMAPUNTE prints from whatever row of the table is current and moves it forward, so successive
 * calls walk the table and nothing else may move the row between them.
 */
#include "commerce/inventory_print_protocol.h"

#include <algorithm>

#include "commerce/document_lines.h"
#include "common/amount_texts.h"
#include "core/traduce.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::commerce {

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

// With rows 1 and 4 filled and 2 and 3 blank the answer is 4, which fits FMAPUNTE stepping over
// blank rows one by one.
int InventoryPrintProtocol::FMNUMAPUNTES() {
    return static_cast<int>(lastFilledRow(document_.lines()));
}

std::vector<std::string> InventoryPrintProtocol::FMAPUNTE(
    const std::vector<printing::SheetColumn>& columns, int) {
    ui::JTABLA& rows = document_.lines();
    std::vector<std::string> values;
    for (const printing::SheetColumn& c : columns) {
        // The step comes before the value is read, so this column and those after it show the next
        // row on the same printed line.
        if (c.changeRecord == "S") rows.SKIP();
        const bool offered =
            std::any_of(window_.columns.begin(), window_.columns.end(),
                        [&c](const printing::CLAPUFORM& f) { return f.SCAMPO == c.name; });
        // A field the grid does not offer, or a row past the end, still adds an empty text, which
        // keeps the values in step with the columns.
        values.push_back(offered && !rows.EOF_() ? window_.cell(c.name.name()) : std::string());
    }
    rows.SKIP();
    return values;
}

std::string InventoryPrintProtocol::FMVARIABLE(const std::string& name) {
    const VariableName split = splitVariableName(name);
    const std::string& base = split.prefix;
    if (base == "FECHA") return window_.dateText();
    if (base == "NUMERO") return window_.numberText();
    if (base == "TIPO") return inventoryKindText(document_.kind());
    if (base == "SUMAIMPORTES") return common::PNUMERO(document_.IMPORTESUMA());
    if (base == "NUMAPUNTES") return std::to_string(document_.NUMAPUNTES());
    if (base == "NOTA_")
        return printing::FMVARNOTA(window_.notes(), static_cast<int>(runtime::val(split.argument)));
    return std::string(18, '+');
}

}  // namespace vyr::commerce
