#pragma once

#include <functional>
#include <string>

namespace vyr::ui {
class JTABLA;
}

namespace vyr::commerce {

// Copying another document's lines into the one being edited (the "Copias"
// menu and the copies that follow a new link). Document kinds: "E" issued
// and "R" received delivery notes, "P" quotes, "C" orders to suppliers, "F"
// customer orders.

// Whether a copy from a document of `source` kind takes its party into a
// document of `target` kind: from issued notes and quotes into "E", "P" and
// "F"; from received notes and supplier orders into "R" and "C"; from
// customer orders into "E" and "F".
bool copyTakesParty(const std::string& source, const std::string& target);
// Whether the item lines copied from `source` are priced again from their
// items for the open document: never from issued notes, always from
// received notes, from quotes and orders unless the copy follows a link.
bool copyReprices(const std::string& source, bool direct);
// The table of `source`'s documents (its registry number), which also keys
// the copy of the additional information.
int copySourceTable(const std::string& source);

// COPIAPREVIOS: readies `lines` (the editor's lines, blank rows at the end)
// for copied lines: when it holds lines, asks "Existen ya apuntes, ¿ que
// hacemos : AÑADIMOS o BORRAMOS ?" (yes adds after the last line, dropping
// the blank rows; no empties it); with no lines it is emptied. True when it
// was emptied.
bool COPIAPREVIOS(ui::JTABLA& lines);

// Prices a copied item line again for the open document (the table on the
// row, its item known).
using CopiedItemPricer = std::function<void(ui::JTABLA& lines)>;

// The lines copy of a copy: when document `number` of kind `source` has
// lines, COPIAPREVIOS, then each line appended with every field of the
// stored line; an item line gets its item's CODIGO and EAN13 and, with
// `reprice`, is priced again by it; an item line whose item is gone becomes a
// free line ("1", no item) keeping its text and amounts. `lastAmountRow`
// (NULTIMOIMPORTE) becomes 0 when the lines were emptied and then the row of
// the last copied line with an amount. False when the source has no lines
// (nothing asked, nothing changed).
bool copyDocumentLines(ui::JTABLA& lines, const std::string& source, double number,
                       const CopiedItemPricer& reprice, long& lastAmountRow);

}  // namespace vyr::commerce
