/*
 * Supplies the window part of the partial-code search: it wraps a pick list in an AccountPicker
 * and passes that to the ELIGECUENTA overload that does the matching.
 */
#include "accounting/windows/account_choosers.h"

#include "accounting/account_chooser.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "ui/windows/valtlista.h"

namespace vyr::accounting {

runtime::Value ELIGECUENTA(QWidget* owner, std::string_view code, int element) {
    const AccountPicker pick =
        [owner](const std::vector<AccountChoice>& choices) -> std::optional<std::size_t> {
        runtime::Array rows;
        for (const AccountChoice& choice : choices)
            rows.push_back(
                runtime::Value::array({runtime::Value(choice.code), runtime::Value(choice.title)}));
        // The code column follows the configured digit count, with 2 added to its width.
        const runtime::Value columns = runtime::Value::array(
            {runtime::Value::array({runtime::Value(core::NDIGITOSCUENTA + 2), runtime::Value(2)}),
             runtime::Value::array({runtime::Value(55), runtime::Value(2)})});
        const runtime::Value row =
            ui::ALTLISTA(owner, rows, columns, core::TRADUCE_("Elija una cuenta"));
        // The list answers a row counted from 1, while the picker needs an index from 0: row 3
        // becomes 2. An answer that is not a number, or is below 1, counts as no choice.
        const double chosen = row.isNumber() ? row.asNumber() : 0;
        if (chosen < 1) return std::nullopt;
        return static_cast<std::size_t>(chosen) - 1;
    };
    return ELIGECUENTA(code, element, pick);
}

}  // namespace vyr::accounting
