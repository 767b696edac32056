#pragma once

#include <cstdint>
#include <string>

#include "data/fdiario.h"
#include "data/fdiariotxt.h"

namespace vyr::accounting {

// What a journal row shows beyond its fields, for the journal's current row.
// Each reads other company tables through the registry; none reports: a
// document or text row not found gives "" (0 for LEEASIENTOFIJO).

// The short text of the document kind: "Emi", "Rec", "Ext"; for a bank
// movement "Com" (bank -1), "Rem" (bank -3), "B" and the bank number
// otherwise, "B" alone when the movement is not found (the bank-movement
// table's order and position are put back); any other kind unchanged.
std::string BTIPO(data::FDIARIO& journal);

// The document a journal row was posted from, as its editor opens it.
struct RowDocument {
    enum class Kind { Emitida, Recibida, Extra, BankMovement, Remittance };
    Kind kind = Kind::BankMovement;
    // The document's record in its table (order 1 there, on that record);
    // 0 when the document is not found.
    std::uint32_t record = 0;
    // A bank movement's bank number (0 when not found).
    double bank = 0;
};
// The document of the journal's current row, read from the row's kind and
// number: an issued or received invoice, an extra movement, or a movement of
// the bank-movement table, which is a remittance when its bank is the
// remittances' pseudo-bank (any other kind is looked up there as a bank
// movement of bank 0).
RowDocument documentOfRow(data::FDIARIO& journal);

// The document's number as printed (its series template applied) for an
// issued or received invoice or an extra movement; for a bank movement
// only when its bank number is above 0 and the program setting SINUMMOVBAN
// is on; "" otherwise. The document's table is left in its order 1 on the
// record it stood on.
std::string CNUMERO(data::FDIARIO& journal);

// The line's text: its own text row's TEXTO when not empty, else its
// entry's text row's, else DIARIOTEXTO of its document.
std::string TEXTOMAYOR(data::FDIARIO& journal, data::FDIARIOTXT& texts);
// The line's document reference: its own text row's DOCU when not empty,
// else the DOCU of the entry's first text row in the texts order (the entry
// text row when there is one), else "".
std::string DOCUMAYOR(data::FDIARIO& journal, data::FDIARIOTXT& texts);
// The first line (up to a carriage return, at most 80 characters) of the
// notes of the line's own text row when it exists, even with empty notes;
// else of the entry's first text row; else "".
std::string NOTAS(data::FDIARIO& journal, data::FDIARIOTXT& texts);
// The first line of the notes of the row's source document; "" for another
// kind or a document not found.
std::string NOTASORI(data::FDIARIO& journal);

// The entry number given by hand in the journal list, kept in the ASIENTO
// (with the row's FECHA) of the entry's first text row, which is appended
// (TIPO, NUMERO, MULTI set, account empty) when the entry has none. The
// caller holds the company write lock.
void GUARDAASIENTOFIJO(data::FDIARIO& journal, data::FDIARIOTXT& texts, double number);
// That number, or 0 when the entry has no text row.
double LEEASIENTOFIJO(data::FDIARIO& journal, data::FDIARIOTXT& texts);

}  // namespace vyr::accounting
