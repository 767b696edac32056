/*
 * Builds the list of selectable banks first, so that the number of entries left decides whether to
 * answer 0, take the only one or ask the user.
 */
#include "accounting/bank_choice.h"

#include <algorithm>
#include <string>

#include "accounting/source_documents.h"
#include "platform/user_interface.h"

namespace vyr::accounting {

double ELIGEBANCO(platform::WindowHandle owner, const std::vector<double>& excluded) {
    std::vector<BankEntry> banks;
    for (const BankEntry& bank : ALISTABANCOS(false)) {
        if (bank.number > 0 &&
            std::find(excluded.begin(), excluded.end(), bank.number) == excluded.end()) {
            banks.push_back(bank);
        }
    }
    if (banks.empty()) return 0;
    if (banks.size() == 1) return banks.front().number;
    std::vector<std::string> names;
    for (const BankEntry& bank : banks) names.push_back(bank.name);
    // Nothing is marked, so a list closed without a choice answers 0.
    const long chosen = platform::ui().popupListOver(owner, names, 0);
    // The list answers with positions counted from 1, so choice 2 is banks[1]; a value outside 1
    // to the list's size counts as no choice.
    if (chosen < 1 || chosen > static_cast<long>(banks.size())) return 0;
    return banks[static_cast<std::size_t>(chosen - 1)].number;
}

}  // namespace vyr::accounting
