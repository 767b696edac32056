#pragma once

#include "parties/windows/party_list_window.h"

namespace vyr::parties {

// The customers list: the party list window over table 2 ("Clientes") or a
// temporary table with the customer fields. Print job 2 prints the standard
// column set, any other the threshold set.
class VCLIENTES : public PartyListWindow {
public:
    VCLIENTES(ui::ListSource& source, data::JSERVER& table)
        : PartyListWindow(customerSide(), source, table) {}
};

// The suppliers list, over table 13 ("Proveed") or a temporary table with
// the supplier fields; print job 13 prints the standard column set.
class VPROVEEDORES : public PartyListWindow {
public:
    VPROVEEDORES(ui::ListSource& source, data::JSERVER& table)
        : PartyListWindow(supplierSide(), source, table) {}
};

}  // namespace vyr::parties
