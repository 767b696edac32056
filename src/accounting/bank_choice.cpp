#include "accounting/bank_choice.h"

#include <algorithm>
#include <string>

#include "accounting/source_documents.h"
#include "core/traduce.h"
#include "platform/user_interface.h"

namespace vyr::accounting {

double ELIGEBANCO(platform::WindowHandle owner, const std::vector<double>& excluded) {
    (void)owner;  // the pick list of the user-interface services has no owner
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
    const auto chosen = platform::ui().askChoice(core::TRADUCE_("Elija un banco o caja"),
                                                 core::TRADUCE_("Bancos y cajas"), names, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(banks.size())) return 0;
    return banks[static_cast<std::size_t>(*chosen)].number;
}

}  // namespace vyr::accounting
