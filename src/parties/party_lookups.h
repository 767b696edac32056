#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace vyr::parties {

// Lookups of customers (company table 2) and suppliers (table 13) through the
// installed table registry; LEECLIENTE and LEEPROVEEDOR by number live with
// the table classes (data/party_lookup.h). A party travels as its record
// array {record number, field 1, ...}: 29 elements for a customer, 24 for a
// supplier, fields as stored (CUENTA 12 wide). The lookups move the shared
// table to the party found (to its end when none) and put its order back.
// Each throws std::logic_error without a registry.

// The first party, in account order, whose account is the whole given one
// (blanks removed; exactly NDIGITOSCUENTA characters): an account that is
// empty or shorter finds nobody. An empty array when none.
runtime::Array CLIENTESEGUNCUENTA(std::string_view account);
runtime::Array PROVEEDORSEGUNCUENTA(std::string_view account);

// With `number` above 0 the party of that number (LEECLIENTE). Otherwise the
// placeholder party of a document that carries only an account: empty texts
// but for record number -1, NUMERO 0, NOMBRE the account's title from the
// chart ("" when the chart has no such account), CUENTA the account as given,
// OPERACION 0, BRUTO, NETO and PENDIENTE 0.00 and IVA 0.
runtime::Array LEECLIENTECUENTA(double number, std::string_view account);
runtime::Array LEEPROVEEDORCUENTA(double number, std::string_view account);

// The supplier's withholding account: "" when its CTAIRPF is blank, otherwise
// XCUENTA of it (padded with "0" or cut to NDIGITOSCUENTA).
std::string IRPFPROVEEDOR(double number);

// The first e-mail of the party's contacts memo, "" when none.
std::string MAILCLIENTE(double number);
std::string MAILPROVEEDOR(double number);

// The due-date type of that number as {record number, NUMERO, TEXTO,
// CLIDEF, PROVDEF, ESTADO}; for 0 or a number not found the template
// {0, 0, "Sin determinar" (translated), "N", "N", ""}. The table keeps its
// position and order.
runtime::Array LEETIPOVTO(double number);

// A bank account number for display: trimmed; when its length is a non-zero
// multiple of 4, cut in groups of four joined by single blanks (24 characters
// give six groups); otherwise the trimmed text unchanged.
std::string FORM24DIGITOS(std::string_view text);

}  // namespace vyr::parties
