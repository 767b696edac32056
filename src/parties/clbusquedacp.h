#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/value.h"

namespace vyr::parties {

// The pop-ups of the party search, installed by the windows library: a list
// of lines over `owner` with the pointer on `field` (the index chosen,
// nothing when dismissed), and a menu in the LANZAMENU convention (items
// numbered from `first`; the number chosen, 0 for none). Without them the
// list is offered through the user interface's choice picker and the menu
// chooses nothing.
struct PartySearchPopups {
    std::function<std::optional<int>(platform::WindowHandle owner, platform::WindowHandle field,
                                     const std::vector<std::string>& lines)>
        pickList;
    std::function<int(platform::WindowHandle owner, platform::WindowHandle field,
                      const runtime::Array& menu, int first)>
        menu;
};
PartySearchPopups& partySearchPopups();

// The party search of quick entry windows (CLBUSQUEDACP): finds the customer
// ("C") or supplier ("P") meant by a text typed in a party field, by the
// search codes of the company settings "BUSQCLIENTES" / "BUSQPROVEEDORES"
// (two characters each, written one after another; empty means "NICT"):
//
//   "NI" name begins with the text       "NP" upper-cased name holds it
//   "MI" trade name begins with it       "MP" upper-cased trade name holds it
//   "CT" the complete account number     "CF" the account ends with it
//   "FT" the tax id equals it            "FI" the tax id ends with it
//
// A complete account (all digits, NDIGITOSCUENTA long) is answered at once.
// Otherwise the name and trade-name prefixes are sought in their orders and
// every party is read once for the other codes; one party found is
// answered, several are offered in a pick list. The party table's order,
// record, filter and scopes are as they were afterwards. A party is
// answered as its record array; an empty array when none.
class CLBUSQUEDACP {
public:
    CLBUSQUEDACP(platform::WindowHandle owner, std::string_view kind);

    bool SICON(std::string_view code) const;
    runtime::Array BUSCACLIENTES(platform::WindowHandle field, std::string_view text);
    runtime::Array BUSCAPROVEEDORES(platform::WindowHandle field, std::string_view text);
    // The configuration menu: codes ticked and unticked (at most one of
    // each group but "N.I.F."), then "Aceptar" (for this object),
    // "Aceptar y guardar" (also into the company settings) or "Cancelar".
    void CONFIGURA(platform::WindowHandle field);

    const std::vector<std::string>& codes() const { return codes_; }

private:
    runtime::Array search(int registryNumber, platform::WindowHandle field, std::string_view text,
                          std::string_view separator);

    platform::WindowHandle owner_;
    bool customers_;
    bool suppliers_;
    std::vector<std::string> codes_;
    std::string key_;
};

// The codes of a settings value: consecutive two-character pieces (a
// trailing odd character ignored), "NICT" for an empty value.
std::vector<std::string> searchCodes(std::string_view value);

}  // namespace vyr::parties
