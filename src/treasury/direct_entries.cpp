#include "treasury/direct_entries.h"

#include "accounting/account_code.h"
#include "common/bulk_write_guard.h"
#include "common/company_file_swap.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/company_tables.h"
#include "data/fdirectos.h"
#include "data/jserver.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "platform/user_interface.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "treasury/bank_list_operations.h"

namespace vyr::treasury {

namespace {

constexpr const char* kMarker = "directos";

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

std::string accountName(const std::string& account) {
    return trimmed(accounting::LEECUENTA(trimmed(account), 3).asString());
}

}  // namespace

std::string DirectEntry::shown() const { return TEXTO.empty() ? accountName(CUENTA) : TEXTO; }

std::vector<DirectEntry> LEEDIRECTOS() {
    auto& table = data::companyTable<data::FDIRECTOS>(data::kDirectos);
    std::vector<DirectEntry> entries;
    for (std::uint32_t r = 1, last = table.RECCOUNT(); r <= last; ++r) {
        table.GOTO(r);
        if (table.DELETED()) continue;
        entries.push_back({trimmed(table.CUENTA()), trimmed(table.TEXTO())});
    }
    return entries;
}

std::string directEntryText(const std::string& account, const std::string& typed) {
    const std::string text = trimmed(typed);
    const std::string name = accountName(account);
    if (text.empty() || name.compare(0, text.size(), text) == 0) return {};
    return text;
}

namespace {

// The entry the user picks in "Elija un predefinido" (its shown text and
// account); nothing when none was.
std::optional<std::size_t> chooseEntry(const std::vector<DirectEntry>& entries) {
    if (entries.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No hay relaci\xF3n de predefinidos"));
        return std::nullopt;
    }
    std::vector<std::vector<std::string>> rows;
    for (const DirectEntry& e : entries) rows.push_back({e.shown(), e.CUENTA});
    const std::optional<int> chosen =
        platform::ui().askRow(core::TRADUCE_("Elija un predefinido"), rows, {{50, 2}, {12, 1}});
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(entries.size())) return std::nullopt;
    return static_cast<std::size_t>(*chosen);
}

std::string prompt(const std::string& account) { return "Cta " + account + ":"; }

}  // namespace

bool addDirectEntry(const std::function<std::optional<std::string>()>& chooseAccount) {
    const std::optional<std::string> chosen = chooseAccount ? chooseAccount() : std::nullopt;
    if (!chosen || trimmed(*chosen).empty()) return false;
    const std::string account = trimmed(*chosen);
    const std::string name = accountName(account);
    const std::optional<std::string> text =
        platform::ui().askTextOfWidth(prompt(account), name, name, 35);
    std::vector<DirectEntry> entries = LEEDIRECTOS();
    entries.push_back({account, text ? directEntryText(account, *text) : std::string()});
    return GRABADIRECTOS(entries);
}

bool deleteDirectEntry() {
    std::vector<DirectEntry> entries = LEEDIRECTOS();
    const std::optional<std::size_t> chosen = chooseEntry(entries);
    if (!chosen) return false;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*chosen));
    return GRABADIRECTOS(entries);
}

bool editDirectEntry() {
    std::vector<DirectEntry> entries = LEEDIRECTOS();
    const std::optional<std::size_t> chosen = chooseEntry(entries);
    if (!chosen) return false;
    DirectEntry& entry = entries[*chosen];
    const std::string current = entry.shown();
    const std::optional<std::string> text =
        platform::ui().askTextOfWidth(prompt(entry.CUENTA), current, current, 30);
    if (!text) return false;
    entry.TEXTO = directEntryText(entry.CUENTA, *text);
    return GRABADIRECTOS(entries);
}

bool reorderDirectEntries(const std::vector<int>& order) {
    const std::vector<DirectEntry> entries = LEEDIRECTOS();
    if (entries.empty() || !isOrderOf(order, entries.size())) return false;
    std::vector<DirectEntry> reordered;
    for (int position : order) {
        DirectEntry entry = entries[static_cast<std::size_t>(position - 1)];
        entry.TEXTO = entry.shown();
        reordered.push_back(std::move(entry));
    }
    return GRABADIRECTOS(reordered);
}

void recoverDirectEntries() {
    const std::string folder = data::companyContext().PATH();
    common::CompanyFileSwap::RECOVER(folder, kMarker);
    common::CompanyFileSwap::FINISH(folder, kMarker);
}

bool GRABADIRECTOS(const std::vector<DirectEntry>& entries) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->DBFCIERRA(data::kDirectos);
    try {
        recoverDirectEntries();
        common::CompanyFileSwap swap(data::companyContext().PATH(), kMarker);
        const auto copy = swap.copyTable("Directos");
        if (!copy) return false;
        {
            data::JSERVER table(*copy, false);
            if (!core::zapOrTell(table)) return false;
            for (const DirectEntry& e : entries) {
                if (!core::appendOrTell(table)) return false;
                table.FIELDPUT("CUENTA", runtime::Value(e.CUENTA));
                table.FIELDPUT("TEXTO", runtime::Value(e.TEXTO));
            }
            table.CLOSE();
        }
        swap.COMMIT();
    } catch (const runtime::Error& error) {
        core::MUESTRAERROR(error.description());
        return false;
    }
    return true;
}

}  // namespace vyr::treasury
