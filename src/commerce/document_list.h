#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vyr::data {
class JSERVER;
}

namespace vyr::commerce {

// What the list of commercial documents computes of its current record.

// The "Factura" column of a delivery note of `kind` ("E", "R") on the
// current record of `headers`: without ESTADOREP the number text of invoice
// FACTURA (empty while 0); with it, a blank and the number text of each
// invoice of its split rows, and " (Pte)" when ESTADOREP is "P" and a part
// is still pending.
std::string documentInvoiceText(data::JSERVER& headers, const std::string& kind);

// The "Cliente" / "Proveedor" column: the name of the party of the current
// record, empty when there is none.
std::string documentPartyName(data::JSERVER& headers, const std::string& kind);

// The number text of the current record of `headers` (header table `table`),
// its free text for series "9", trimmed.
std::string documentNumberText(data::JSERVER& headers, int table);

// What the save of document `record` of `kind` tells the user: "Grabado el
// pedido 1/2025, cliente ..." (its kind, number and party). Leaves the
// kind's header table on that record.
std::string documentSavedText(const std::string& kind, std::uint32_t record);

// CAMBIODECIMALES: the display decimals of quantities (`quantities`) or
// prices from the position chosen in the list of digits 0 to 5 (position 1
// is 0 decimals). Quantities with decimals ask whether they are fixed, and
// the answer fixes prices as well. A list closed without a choice
// (`chosen` below 1) changes nothing. False when nothing changed.
bool CAMBIODECIMALES(bool quantities, long chosen);

// ANCHOMAXIMO: stores `width` as the maximum text width of the lines of
// documents of `kind` (a width outside 5..128 is 128, stored as empty).
void ANCHOMAXIMO(const std::string& kind, double width);

// NUMLINEASALBARAN: the choices of the number of lines of the document
// editor's grid on a screen whose client area is `screenHeight` pixels high
// with rows of `rowHeight`: "Máximo", then 12 up to what fits, each after
// five blanks; and the entry shown first (0: none).
struct LineCountChoices {
    std::vector<std::string> items;
    long preselected = 0;
};
LineCountChoices lineCountChoices(int screenHeight, int rowHeight);
// Stores the choice at position `chosen` (1 "Máximo"; 0 or less: closed,
// nothing changes) in the program-wide settings. False when nothing changed.
bool NUMLINEASALBARAN(long chosen);
// The height of the editor's lines grid (CAMBIANUMAPUNTES): the `designed`
// height grown by what the screen (`screenHeight`) leaves below a dialog of
// `dialogHeight`, or shrunk by what it lacks, cut to whole rows of
// `rowHeight` plus 8 pixels; at least one row.
int stretchedGridHeight(int designed, int screenHeight, int dialogHeight, int rowHeight);

}  // namespace vyr::commerce
