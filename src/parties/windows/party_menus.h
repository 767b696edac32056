#pragma once

#include <vector>

#include "printing/clcolreport.h"
#include "runtime/value.h"

namespace vyr::parties {

// The "Otros" menus of the customer and supplier lists, in the LANZAMENU
// convention (items numbered from 5001 depth first; "%" separator before,
// "#" disabled, "?" danger picture). With `full` false the first entry and
// the delete-all entry are disabled (the lists that reuse the menu over a
// party table); the numbering is the same.
//
// Customers: 5001 show all, 5002-5004 order by name, trade name, account,
// 5005 export and 5006 import to and from another company, 5007 CSV import,
// 5008 delete all active, 5009 VAT type change, 5010 operation type change,
// 5011 assign to a reference, 5012 copy the adjustment lines, 5013 assign to
// a collection entity, 5014 generate receipts, 5015 mark or unmark all,
// 5016 print in a non-standard format. Suppliers: the same without the
// collection entity, so 5013 to 5015 are the last three.
runtime::Array MENUCLIENTES(bool full);
runtime::Array MENUPROVEEDORES(bool full);

// Appends to `columns` one computed column per user contact kind n (0 to
// 24) that has a label in the program-wide settings ("EXTRA_CLI_n" for
// table 2, "EXTRA_PROV_n" for any other): key "EX_n", the label as
// description and header, type "C", 35 wide (20 in DBF exports), not
// printed by default, left-aligned. Its value is LEECONTACTO of the party's
// CONTACTOS with kind n.
void FRCLIPROVEXTRA_(int table, std::vector<printing::CLCOLREPORT>& columns);

}  // namespace vyr::parties
