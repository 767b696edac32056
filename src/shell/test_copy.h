#pragma once

#include <string>
#include <string_view>

namespace vyr::dbf {
class DBSERVER;
}
namespace vyr::data {
class FEMPRESAS;
}

namespace vyr::shell {

// The company number of the anonymised test copy; its folder is "VYR950".
inline constexpr int kTestCopy = 950;

// Makes the test copy of company `selected` (its list currency `currency`):
// the copy is registered in the company list as number 950 "Empresa de
// pruebas" and its folder "VYR950" is rebuilt from an empty folder with the
// company's tables, their names, addresses, tax ids, bank data, notes and
// free texts masked, and the identity in its settings masked. Only tables
// travel (other files of a company folder, such as its backups, would carry
// its data unmasked); deleted records are left behind, memo files are written
// afresh with the masked texts only and index files are rebuilt, so nothing
// of the original hides in them. Number 950 held by a company that is not a
// test copy is never overwritten. Needs the exclusive administrator mode
// entered at sign-in; selected 0 or 950 does nothing. An earlier copy's list
// record is deleted and the new one appended at the end of the list, which is
// packed. `list` is the company list the caller holds open (the list
// window's), worked on instead of opening the list again; its position is
// kept. The list window refreshes itself afterwards. True when the copy was
// made.
bool CREAEMPRESAPRUEBAS(int selected, const std::string& currency, data::FEMPRESAS* list = nullptr);

// Masks a text field of the current record: its value trimmed at both ends,
// written back as as many "X"; an empty value stays empty. A field the table
// lacks is left alone.
void PRIVATIZA(dbf::DBSERVER& table, std::string_view field);
// Writes `value` into the field of the current record (when the table has it).
void PRIVATIZAN(dbf::DBSERVER& table, std::string_view field, const std::string& value);

}  // namespace vyr::shell
