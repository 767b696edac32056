#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/fterceros.h"
#include "data/jserver.h"

namespace vyr::parties {

// A party's account in the form lookups compare: blanks removed on both
// sides. Only a code of exactly NDIGITOSCUENTA characters names a party's
// account; anything else (empty, short, too long) is answered with "".
std::string partyAccountKey(std::string_view account);

// Puts a party table (customers or suppliers) on the first party, in its
// account order, whose CUENTA read cut to NDIGITOSCUENTA equals the whole
// account (partyAccountKey): a short or empty account finds nobody, never a
// party whose account merely begins with it. Seeks in order 5 and puts the
// active order back. False, with the table at its end, when none matches.
bool seekPartyAccount(data::JSERVER& table, std::string_view account);

// Appends a party with the table's next internal number (NUEVONUMERO, read
// here) and `account` stored 12 wide (XCUENTA12), every other field blank,
// and leaves the table on it. The caller holds the company write lock from
// before this call until the party is written, which makes the number its
// own. Answers the new NUMERO, or 0 (nothing written, the user told) on a
// read-only table.
int appendParty(data::JSERVER& table, std::string_view account);

// What a source of parties (a ContaPlus subaccount, a CSV row...) gives for
// one party. A field that is not given keeps its stored value; a given one is
// stored through the table class's properties (so an unchanged value writes
// nothing). Texts are Windows-1252 and are cut to their field's width by the
// table.
struct PartyData {
    std::optional<std::string> NOMBRE;
    std::optional<std::string> NIF;
    std::optional<std::string> DOMICILIO;
    std::optional<std::string> LOCALIDAD;
    std::optional<std::string> PROVINCIA;
    std::optional<std::string> COD_POSTAL;
    std::optional<double> OPERACION;
    std::optional<double> IVA;
};

// Writes what `data` gives into the current record of a customer
// (FCLIENTES) or supplier (FPROVEEDORES) table.
template <class Party>
void writePartyData(Party& table, const PartyData& data) {
    if (data.NOMBRE) table.NOMBRE(*data.NOMBRE);
    if (data.NIF) table.NIF(*data.NIF);
    if (data.DOMICILIO) table.DOMICILIO(*data.DOMICILIO);
    if (data.LOCALIDAD) table.LOCALIDAD(*data.LOCALIDAD);
    if (data.PROVINCIA) table.PROVINCIA(*data.PROVINCIA);
    if (data.COD_POSTAL) table.COD_POSTAL(*data.COD_POSTAL);
    if (data.OPERACION) table.OPERACION(*data.OPERACION);
    if (data.IVA) table.IVA(*data.IVA);
}

}  // namespace vyr::parties
