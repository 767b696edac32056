#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dbf/dbf_header.h"

namespace vyr::exchange {

// The fixed facts of the transfer between companies: which company tables
// travel with each main table, how their transfer files are named, which
// fields the transfer adds and which index tag each file gets.

// The prefix of a main table's transfer files ("C" for customers, "AE" for
// issued delivery notes); "" for a table that is not a main table.
std::string transferPrefix(int mainTable);

// The registry numbers of the tables that travel with the main table, in the
// order they are written and read, the main table last; empty for a table
// that is not a main table.
std::vector<int> transferTables(int mainTable);

// A document that names another by its number in field `field`: a delivery
// note its invoice, a received note the order it came from. The set of
// either table carries the other as lookup rows (never imported as
// documents), so that the link is re-keyed whichever arrives second.
struct DocumentLink {
    int holder;
    const char* field;
    int named;
};
const std::vector<DocumentLink>& documentLinks();

// A kind of the links "F_albRep" keeps between commercial documents: a row
// {TIPO `kind`, ALBARAN the document of `origin` (a quote or an order),
// FACTURA the document of `holder` made from it}. The set of either table
// carries the rows of its documents' links, and the other end of each as
// a lookup row, so that the link is made whichever arrives second.
struct LinkRowKind {
    const char* kind;
    int holder;
    int origin;
};
const std::vector<LinkRowKind>& linkRowKinds();

// The folder of the transfer files: "exp/" under the data root.
std::filesystem::path transferFolder();

// The transfer file of a table of a prefix: the prefix and the company
// table's file name in lower case ("Cclientes.dbf").
std::filesystem::path transferFilePath(const std::string& prefix, int table);

// The currency marker of a prefix ("C.Mon").
std::filesystem::path currencyMarkerPath(const std::string& prefix);

// Removes what an export that did not end left of a prefix's set: its
// marker first, so that no import takes the set for a finished export, then
// the transfer files of the tables given.
void removeTransferSet(const std::string& prefix, const std::vector<int>& tables);

// The fields the transfer adds after a table's own: ASOCIADO N 8 (items,
// which have an ASOCIADO of their own, take ASOCIADO1; payment lines carry
// VTOPREVIO C 60 before it).
std::vector<dbf::DbfField> addedFields(int table);

// The re-keying column of a table's transfer file: "ASOCIADO1" for items,
// "ASOCIADO" for every other table.
const char* reKeyField(int table);

// The index tag a transfer file has while an export or an import holds it.
struct TransferTag {
    std::string name;
    std::string expression;
};
std::optional<TransferTag> exportTag(int table);
std::optional<TransferTag> importTag(int table);

// Whether the main table's records carry additional information (tables
// 42 and 41 travel with them) and journal texts of their own (table 18).
bool carriesAdditionalInformation(int mainTable);
bool carriesJournalTexts(int mainTable);

// The document kind of the journal of a main table with journal texts:
// "E" issued invoices, "R" received, "X" extra movements, "B" bank
// movements; "" for the others.
std::string journalKind(int mainTable);

}  // namespace vyr::exchange
