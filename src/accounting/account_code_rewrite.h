#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr::dbf {
class DBSERVER;
}
namespace vyr::settings {
class RPARAMETROS;
}

namespace vyr::accounting {

// What a change of account codes does beyond the steps every such change
// shares (the account fields of the company's tables, the account lines of
// the parties' contact memos and the ten account settings).
struct AccountCodeRewrite {
    // The new code of a stored code; a blank code must give "".
    std::function<std::string(std::string_view)> code;
    // Operation types of kind "C" and "P" hold an account prefix: true
    // converts it and keeps its first three characters, false leaves it.
    bool cutPrefixTypes = false;
    // When set, the lines of extra movements ("Exapun") take in AYUDA the
    // name it gives for their new account, if any.
    std::function<std::optional<std::string>(const std::string&)> lineName;
    // The change of the accounts table, run on its copy (open exclusively,
    // no order set); the copy is packed afterwards. False (the user told)
    // stops the whole change before anything is swapped in.
    std::function<bool(dbf::DBSERVER&)> accounts;
    // Plain files of the company folder: each name with the new content made
    // from the old one (nothing when the file is missing); a function that
    // answers nothing leaves the file as it is (or missing).
    using FileChange = std::function<std::optional<std::string>(const std::optional<std::string>&)>;
    std::vector<std::pair<std::string, FileChange>> files;
    // Further company settings {key, value} written with the change.
    std::vector<std::pair<std::string, std::string>> settings;
    // Recorded after the swap for the caller's last step, until it calls
    // finishAccountChange ("" records nothing).
    std::string pendingState;
};

// One record of the open company's chart as the changes read it.
struct CuentaLeida {
    std::uint32_t recno = 0;
    std::string codigo;  // stored code, trailing blanks removed
    std::string nombre;  // trailing blanks removed
};
// The live records of the chart (table 3 of the registry) in record order,
// group headings included.
std::vector<CuentaLeida> leeCuentas();
// The same records in the chart's code order (its order 1: equal codes in
// record order).
std::vector<CuentaLeida> leeCuentasPorCodigo();

// The marker under which account-code changes record their progress.
inline constexpr const char* kAccountChangeMarker = "cuentas";

// Runs the change on the company of `company` (its folder PATH): every
// registered table closed, each table copied and its copy rewritten record
// by record in record order (no order is walked), the files and the settings
// table written beside, then all swapped in at once; the settings object
// takes the converted accounts. Each non-blank value of a rewritten field
// is stored normalised. On any failure nothing is changed, the user is told
// which table failed and the answer is false. The caller has checked the
// company may be changed and holds the company write lock.
bool rewriteAccountCodes(settings::RPARAMETROS& company, const AccountCodeRewrite& change);

// The state a committed change left for its caller ("" none), after undoing
// whatever an interrupted change left half done in the company folder.
std::string recoverAccountChange(const settings::RPARAMETROS& company);
// The caller's last step is done.
void finishAccountChange(const settings::RPARAMETROS& company);

// A contacts memo with the account of every line "I<code>·..." converted:
// the memo is split at CR LF and rebuilt as CR LF + piece for every piece.
std::string convertContacts(std::string_view memo,
                            const std::function<std::string(std::string_view)>& code);

}  // namespace vyr::accounting
