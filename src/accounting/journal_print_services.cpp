#include "accounting/journal_print_services.h"

#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::accounting {

JournalPrintServices& journalPrintServices() {
    static JournalPrintServices services;
    return services;
}

void IMPRIMIRDIARIO(platform::WindowHandle owner) {
    if (const auto& run = journalPrintServices().IMPRIMIRDIARIO) return run(owner);
    core::NODISPONIBLE(core::TRADUCE_("Impresión del diario"));
}

std::vector<ActivityColumn> ACTIVIDADESANALITICA() {
    const auto& read = journalPrintServices().activities;
    return read ? read() : std::vector<ActivityColumn>{};
}

void appendActivityColumns(std::vector<printing::CLCOLREPORT>& columns) {
    for (const ActivityColumn& activity : ACTIVIDADESANALITICA()) {
        printing::CLCOLREPORT r = printing::reportColumn(activity.key.c_str(), activity.caption,
                                                         activity.caption, "N", false, 0, 10, 1);
        r.NDECIMALES = -1;
        r.SIPUNTOS = true;
        r.SIPORDEFECTO = false;
        columns.push_back(std::move(r));
    }
}

double LEEDLVEXT(const std::string& kind, double number, const std::string& account,
                 const std::string& key, double amount) {
    const auto& read = journalPrintServices().LEEDLVEXT;
    return read ? read(kind, number, account, key, amount) : 0.0;
}

}  // namespace vyr::accounting
