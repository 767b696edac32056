#include "accounting/plan_lookup.h"

#include "accounting/clpgc.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

std::string textOf(const runtime::Value& value) {
    return value.isString() ? std::string(runtime::rtrim(value.asString())) : std::string();
}

}  // namespace

std::string PlanLookup::TABLA(std::string_view plan) {
    std::vector<std::string> candidates;
    // The company's setting names the plan; only a plan of the list gives a
    // folder, so the setting can never point the lookup elsewhere.
    if (const auto entry = CLPGC::entryOf(plan)) {
        candidates.push_back(
            platform::joinPath(platform::splitPath(entry->file).folder, "pgc.dbf"));
    }
    candidates.push_back(platform::joinPath(core::CARPETARAIZ, "local/pgc.dbf"));
    candidates.push_back(platform::joinPath(core::CARPETABIN, "pgc.dbf"));
    candidates.push_back(
        platform::joinPath(core::CARPETARAIZ, "modelos/estandar/pgcs/pgc1990/pgc.dbf"));
    for (const std::string& candidate : candidates) {
        if (const auto found = platform::findPath(candidate)) return found->string();
    }
    return {};
}

PlanLookup::PlanLookup(const std::string& table) {
    if (table.empty()) return;
    try {
        table_ = std::make_unique<dbf::DBSERVER>(table, true, true);
    } catch (const runtime::Error&) {
        table_.reset();
    }
}

PlanLookup::~PlanLookup() = default;

bool PlanLookup::BUSCAUNA(std::string_view text, std::size_t length) {
    if (!table_) return false;
    const std::string prefix(text.substr(0, length));
    const int code = table_->FIELDPOS("CUENTA");
    if (code == 0) return false;
    const std::uint32_t count = table_->RECCOUNT();
    for (std::uint32_t r = 1; r <= count; ++r) {
        table_->GOTO(r);
        if (table_->DELETED()) continue;
        if (textOf(table_->FIELDGET(code)).starts_with(prefix)) return true;
    }
    return false;
}

PlanLookup::Result PlanLookup::BUSCAR(std::string_view typed) {
    const std::string text(runtime::alltrim(typed));
    if (text.empty()) return {};
    const auto field = [this](const char* name) {
        const int n = table_->FIELDPOS(name);
        return n ? textOf(table_->FIELDGET(n)) : std::string();
    };
    for (std::size_t length = text.size(); length >= 1; --length) {
        if (!BUSCAUNA(text, length)) continue;
        return {true, field("CUENTA") + ". " + field("NOMBRE"), field("TEXTO")};
    }
    return {false, text, core::TRADUCE_("No encontrada")};
}

}  // namespace vyr::accounting
