#pragma once

#include <string>
#include <string_view>

#include "platform/window_handle.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::parties {

// The account proposed to a new customer or supplier (CLPRNUEVACUENTA), and
// its check just before the party is saved, when another user may have taken
// it meanwhile.
//
// Two ways of proposing, over the party table's CUENTA order:
// - scan (the editor): the first number above the prefix (padded with "0" to
//   NDIGITOSCUENTA by XCUENTA) that begins no party's account;
// - highest (imports): one more than the highest account that begins with
//   the prefix, or than the padded prefix when none does.
// Neither way holds the proposal to the prefix or to NDIGITOSCUENTA digits:
// past the prefix's last account the next number is proposed as it comes
// (4309999 gives 4310000), and the user sees it in the editor.
//
// The class takes no lock: the editor checks (CONTROLERRORES) and then takes
// the company write lock and saves. Proposing moves the table's record and
// puts its order and scopes back.
class CLPRNUEVACUENTA {
public:
    // `table` (not owned) is the customer or supplier table, `order` its
    // CUENTA order (5).
    CLPRNUEVACUENTA(data::JSERVER& table, int order);

    // Proposes an account (its digits) and keeps it in NUEVA.
    std::string CUENTA(std::string_view prefix, bool scan);

    // Before saving `account` (what the editor's field holds): true to save
    // NUEVA as the party's account, false to go back to editing. An account
    // the user typed over the proposal is taken as it is. When the proposal
    // was taken meanwhile, the user chooses (Yes, No, Cancel) between the new
    // proposal, the account shown and going back.
    bool CONTROLERRORES(platform::WindowHandle owner, std::string_view account);

    std::string NUEVA;

private:
    std::string propose(std::string_view prefix, bool scan);
    bool accountBegins(const std::string& digits);

    std::string prefix_;
    data::JSERVER& table_;
    int order_;
    bool scan_ = true;
};

}  // namespace vyr::parties
