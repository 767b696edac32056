#pragma once

#include <string>
#include <string_view>

#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/ffacturas.h"
#include "runtime/value.h"
#include "settings/plantillas.h"

namespace vyr::accounting {

// The texts of journal lines. A journal row stores no description: its text
// and document reference live in the texts table "Diatxt" (company table
// 18), one row per line that has a text (key TIPO + STR(NUMERO,10) + MULTI +
// the account) and one per entry (the same key with an empty account); when
// neither has a text, a line shows the default text of its document.
// Nothing here reports: a missing row, document or party gives "" and the
// fallbacks below. The texts table is left on the row found last and a
// document's table in its order 1 on the document found.

// The text row key of a document entry and account: TIPO + the number
// right-aligned in 10 + MULTI (one character) + the account as given.
std::string textKey(std::string_view kind, double number, std::string_view multi,
                    std::string_view account);
// The key of the current journal row's own text row (its account cut to
// NDIGITOSCUENTA) and of its entry's text row (the row's own MULTI, the
// account part blank).
std::string lineTextKey(data::FDIARIO& journal);
std::string entryTextKey(data::FDIARIO& journal);
// The texts table in its order "NUMERO" on the first row whose key begins
// with `key`; false when none does.
bool seekTextRow(data::FDIARIOTXT& texts, const std::string& key);

// The default text of the document of kind `kind` and internal number
// `number`: for invoices the company's template (PLANTILLA_EMICON for "E",
// PLANTILLA_RECCON for "R") expanded for the invoice and its party (a
// self-billing issued invoice, negative CLIENTE, names its supplier as
// "Autofactura : " and the name); for an extra movement its TEXTO; for a
// bank movement its TEXTOREAL; "" for another kind or a document not found.
std::string DIARIOTEXTO(std::string_view kind, double number);
// The same text of the issued (received) invoice the table stands on, for a
// writer that has already read its numbering (accounting::numbering with the
// registration date) and its party's record (data::LEECLIENTE of CLIENTE,
// data::LEEPROVEEDOR of PROVEEDOR; a self-billing invoice reads its
// supplier itself) and made its number text (settings::PLANTEMI, PLANTREC).
std::string issuedInvoiceText(data::FEMITIDAS& invoices, const settings::DocumentoNumerado& d,
                              std::string_view numberText, const runtime::Array& customer);
std::string receivedInvoiceText(data::FRECIBIDAS& invoices, const settings::DocumentoNumerado& d,
                                std::string_view numberText, const runtime::Array& supplier);

// The text and document reference the current journal row shows.
struct LineText {
    std::string text;
    std::string reference;
};
// The line's own text row first; what is still empty from its entry's text
// row (same TIPO, NUMERO and MULTI, empty account); a text still empty from
// DIARIOTEXTO of the row's document.
LineText DIARIOTXTDOC(data::FDIARIO& journal, data::FDIARIOTXT& texts);

// True when the current journal line's own text row exists and its NEGATIVO
// is exactly "S": the line is shown with its sign reversed in the other
// column.
bool SIDIARIOTXTNEGATIVO(data::FDIARIO& journal, data::FDIARIOTXT& texts);

// DAMEIMPORTE: the current line's amount in its debit (`debit`) or credit
// column, the credit one negated: shown when IMPORTE is above 0.00001 (debit)
// or below -0.00001 (credit), the other way round for a line marked negative
// (SIDIARIOTXTNEGATIVO); 0 in the column that does not show it.
double DAMEIMPORTE(data::FDIARIO& journal, data::FDIARIOTXT& texts, bool debit);

}  // namespace vyr::accounting
