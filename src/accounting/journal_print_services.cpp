/*
 * Reaches the journal printing dialog and the analytic allocations through one shared table of
 * std::function slots, filled in by the subsystem that provides them. The free functions look up
 * their slot at the moment of the call, so a slot installed later takes effect without further
 * setup. An empty slot yields an empty list, 0 or no action, except for the dialog, where the user
 * is told.
 */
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

std::vector<ActivityColumn> ACTIVIDADESANALITICA(bool unallocated) {
    const auto& read = journalPrintServices().activities;
    return read ? read(unallocated) : std::vector<ActivityColumn>{};
}

ActivityCells::ActivityCells() = default;
ActivityCells::~ActivityCells() = default;

ActivityReader* ActivityCells::reader(const std::string& kind) {
    // A failed attempt is not remembered: while the slot is empty, reader_ stays null and the next
    // amount tries again. Once a reader exists it is kept, and the kind of later calls no longer
    // takes part in choosing it.
    if (!reader_) {
        const auto& make = journalPrintServices().reader;
        if (make) reader_ = make(kind);
    }
    return reader_.get();
}

double ActivityCells::LEEDLV(const std::string& kind, double number, const std::string& key,
                             double total) {
    ActivityReader* r = reader(kind);
    // Without a reader even "ACT_0" gives 0, not `total`.
    return r ? r->LEEDLV(kind, number, key, total) : 0.0;
}

double ActivityCells::LEEDLVEXT(const std::string& kind, double number, const std::string& account,
                                const std::string& key, double amount) {
    ActivityReader* r = reader(kind);
    return r ? r->LEEDLVEXT(kind, number, account, key, amount) : 0.0;
}

void ActivityCells::RESET() {
    if (reader_) reader_->RESET();
}

void ANALITICA_MASCOL(std::vector<printing::CLCOLREPORT>& columns, bool unallocated, bool summed) {
    if (const auto& add = journalPrintServices().MASCOL) add(columns, unallocated, summed);
}

void ANALITICA_LEE(const std::string& kind, double number) {
    if (const auto& read = journalPrintServices().LEE) read(kind, number);
}

double ANALITICA_SUMA(const std::string& key) {
    const auto& sum = journalPrintServices().SUMA;
    return sum ? sum(key) : 0.0;
}

void ANALITICACAMBIACUENTA(const std::string& kind, double number, const std::string& from,
                           const std::string& to) {
    if (const auto& change = journalPrintServices().ANALITICACAMBIACUENTA)
        change(kind, number, from, to);
}

}  // namespace vyr::accounting
