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
// Each run asks for confirmation (No the default button), holds the company
// write lock throughout (BulkWriteGuard, edit right), reads subcta.dbf whole
// and checks what it needs before anything is written: a refused or failing
// check leaves the company as it was. Texts reach the company in
// Windows-1252. A field the file lacks, or leaves blank, is not given: it
// never blanks a stored value. A run that writes ends telling how many
// records it created and how many it updated.

// The path of subcta.dbf after the confirmation and the checks (folder set,
// file present, fields COD and TITULO, codes that fit the ContaPlus digit
// count: codesFitDigits), or "" when the user declined or a check failed
// (the user has been told).
std::filesystem::path FICHEROSUBCTA();

// "Cuentas": every subaccount's account is added when the chart lacks it and
// takes TITULO in capitals as its name (an existing account so renamed
// counts as updated).
void IMPORTARCUENTASCONTAPLUS();

// "Clientes" (kind "C") and "Proveedores" (any other kind): the subaccounts
// whose code begins with an account prefix of the kind's operation types
// become parties. A party whose account is the code (one stored before, or
// one this run created) takes what the file gives (name, NIF, address, town,
// province, post code) and keeps its number, operation and VAT type; a new
// one takes the next number and the default operation type of the invoices
// ("E" issued for customers, "R" received for suppliers) and default VAT
// type ("R" or "S"). The party's account is added when the chart lacks it
// and takes TITULO as written.
void IMPORTARCLIPROVCONTAPLUS(std::string_view kind);

}  // namespace vyr::exchange
