#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::common {

// Small routines shared by many subsystems: contact addresses, company
// folders and version markers, table keys, banks, memo compaction, the
// global marking choice and the rebuild of a table file.

// "VYR" + the company number padded with zeros to 3 digits (7 gives VYR007).
std::string DIREMPRESA(int company);
// Writes the data-version marker "__VERSION.dat" (VERSIONDATOS +
// REVISIONDATOS) of a folder of the data root unless it already begins with
// that text.
void PONVERSIONDIR(std::string_view folder);
// The letter key of a registered table ("CLI", "AREC"...), or "".
std::string CLAVESEGUNDBF(int registryNumber);
// True for the thirteen registered tables whose records carry a mark (a
// MARCA field): issued and received invoices, extras, bank movements,
// customers, suppliers, issued and received delivery notes, quotes, orders
// to suppliers and from customers, items and accounts.
bool SITIENEMARCA(int registryNumber);

// The bank's name: "Remesas de vencimientos" for -3, "Compensación de
// vencimientos" for -1; otherwise the NOMBRE (trailing blanks removed) of the
// bank numbered n in the banks table, found by its first order (by NUMERO),
// or "" when there is none. The table keeps its order and record.
std::string NOMBREBANCO(int bank, dbf::DBSERVER& banks);
// The record array {record number, field 1, ...} of bank n, or its element
// `element` (1 is the record number) when not 0. The banks table is left on
// the bank read (at end of file when there is none), in its own order.
runtime::Value LEEBANCO(int bank, dbf::DBSERVER& banks, int element = 0);

// The text's non-blank lines, each without trailing blanks and ended by CR
// LF; "" when there are none.
std::string REDUCEMEMO(std::string_view text);
// Offers the global marking actions as a pop-up list: 1 mark all, 2 unmark
// all, 3 invert the marks; 0 when none was chosen.
int NELIGEGLOBAL();

// Rebuilds a table file with a structure (rows {name, type, length,
// decimals}): a new table of that structure, made in a work folder beside
// the old one, receives every record of the old one (fields matched by
// name), then replaces the old file and its memo file as one swap
// (CompanyFileSwap: a crash midway is put straight by the next rewrite in
// the folder). The old index file is deleted once the new table is made,
// before the old records are read, so a damaged index does not stop the
// rebuild; rebuilding the orders is the caller's business. False, the old
// table and memo left as they were, when the table is missing, the new one
// cannot be made, opened or a copy fails. The new table opens exclusively as
// every table does (core::openSharedTable: a file another program holds asks
// whether to retry, other failures get three attempts). Every user must have
// the table closed.
bool CORRIGEFD(std::string_view file, const runtime::Value& structure);

}  // namespace vyr::common
