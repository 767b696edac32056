#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vyr::exchange {

// The imports of ContaPlus's subaccount table subcta.dbf (import folder of
// the open company) into the chart of accounts and the customers and
// suppliers, read in record order with every subaccount's code as an
// imported code (importedCode).
//
// Each run first asks for confirmation (Yes the default button), then
// reads subcta.dbf whole and checks: the folder and the file, the file
// itself (ContaPlusTable: damaged, or fields of another layout), the digits
// of its codes (codesFitDigits), what the run needs of the company (the
// parties' defaults and prefixes, the tables it writes opened for writing:
// tablesWritableOrTell) and that the codes it writes stay apart
// (codesStayApart). It writes
// holding the company write lock (BulkWriteGuard, edit right) and the lock
// of the company's ContaPlus imports (importLockFile: a run another copy of
// the program has under way refuses it with a message); a refused
// or failing check leaves the company as it was. Texts reach the company
// in Windows-1252. A field the file lacks, or leaves blank, is not given:
// it never blanks a stored value; nor does a value that is the stored one
// cut to the file's field, case aside, cut it (ContaPlus's fields are
// shorter: a name cut to 40 characters, as this program's export writes
// it, keeps the stored name whole). A run that writes ends telling how many
// records it created and how many it updated.

// The path of subcta.dbf in the import folder, or "" when the user declines
// "¿ Seguro que quieres importar desde CONTAPLUS ?" or the folder is not set
// or lacks the file (the user has been told).
std::filesystem::path FICHEROSUBCTA();

// "Cuentas": every subaccount's account is added when the chart lacks it and
// takes TITULO in capitals as its name (an existing account so renamed
// counts as updated).
void IMPORTARCUENTASCONTAPLUS();

// "Clientes" (kind "C") and "Proveedores" (any other kind): the subaccounts
// whose code begins with an account prefix of the kind's operation types
// become parties. A party whose account is the code keeps its number and
// takes what the file gives (name, NIF, address, town, province, post
// code); a new one takes the number after the highest of its table. Both
// take the default operation type of the invoices ("E" issued for
// customers, "R" received for suppliers) and the default VAT type ("R" or
// "S"). The party's account is added when the chart lacks it and takes
// TITULO as written.
void IMPORTARCLIPROVCONTAPLUS(std::string_view kind);

}  // namespace vyr::exchange
