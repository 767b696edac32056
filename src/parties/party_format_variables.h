#pragma once

#include <string>

#include "runtime/value.h"

namespace vyr::parties {

// The customer ("CL_") and supplier ("PR_") variables of printed documents,
// answered from a party's record array {record number, NUMERO, NOMBRE, ...}
// as LEECLIENTE and LEEPROVEEDOR give it. `name` comes without its prefix.
// Stored fields come as stored, CUENTA without trailing blanks; customers
// also give their bank account whole, grouped (BANCO_DIG_SEP) and in its
// parts (BANCO_DIG_BCO, _SUC, _DC, _CTA); the contact items and the extra
// fields "0" to "9" come from the CONTACTOS memo; TIPOVTO is the name of the
// default due-date type of the party's account ("" when the chart lacks the
// account or it has none). An empty record or an unknown name gives "".
std::string customerVariable(const std::string& name, const runtime::Array& customer);
std::string supplierVariable(const std::string& name, const runtime::Array& supplier);

// Installs both as the party variables of the document formats.
void installPartyFormatVariables();

}  // namespace vyr::parties
