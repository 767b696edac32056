#pragma once

#include <string>

#include "data/jserver.h"
#include "parties/party_side.h"

namespace vyr::parties {

// CSVIMPORTAR of the party lists: one new party (and, when its account is
// not in the chart yet, one new account titled with its name) per data line
// of a CSV file whose header names the columns Nombre (required),
// Comercial, Domicilio, Localidad, CodPostal, ApCorreos, Provincia, NIF,
// Cuenta, BancoNombre, BancoSucursal, Banco24digitos, BancoTitular
// (customers only), Telefono (or Telefonos), Fax, Correo and Contacto, in
// any order. The account is the line's Cuenta brought to the account-digit
// count or, without a Cuenta column, the next account after the highest one
// of the parties that begins with the prefix of the side's default party
// type ("430" / "400" without one).
//
// A line is refused, and the others still imported, when its Cuenta cell is
// empty or when no account after the highest one fits the prefix and the
// digit count and the user gives none when asked; the refused lines are
// reported at the end with their line numbers. The import asks first, lets the user choose the file
// (unless `file` is given), and writes as a bulk writer (the user's right, a company that is not
// read-only, the company write lock), as one save (data::SaveMark): a record
// refused (told), an error or a killed program leaves none of the file's
// parties and accounts. False when it did not run to the end of the file.
bool CSVIMPORTARPARTES(const PartySide& side, data::JSERVER& table, const std::string& file = {});

}  // namespace vyr::parties
