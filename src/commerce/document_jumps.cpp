/*
 * Turns an ordered list of rules into the cell the editing cursor goes to next. The constructor
 * fills the list once, from the company's table or from built-in rows, and SALTO walks it in that
 * order, so an earlier rule wins over a later one. Column names from the table are trimmed and
 * upper-cased, while SALTO compares its argument as given, so callers must pass upper-case names.
 */
#include "commerce/document_jumps.h"

#include <filesystem>

#include "data/company_context.h"
#include "data/jserver.h"
#include "platform/paths.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace {

// Zero, false and a string of blanks count as empty here; a type not tested is empty only when
// nil.
bool empty(const runtime::Value& v) {
    if (v.isString()) return runtime::alltrim(v.asString()).empty();
    if (v.isNumber()) return v.asNumber() == 0;
    if (v.isLogical()) return !v.asLogical();
    if (v.isDate()) return v.asDate().empty();
    return v.isNil();
}

std::string name(data::JSERVER& t, const char* field) {
    return runtime::upper(runtime::alltrim(t.FIELDGET(field).asString()));
}

}  // namespace

CLCONFIGALBARANES::CLCONFIGALBARANES(bool issued) {
    const std::optional<std::filesystem::path> file =
        platform::findPath(data::companyContext().PATH(), "ConfAlb.dbf");
    if (file) {
        data::JSERVER table(*file, true);
        for (table.GOTOP(); !table.EOF_(); table.SKIP()) {
            rules_.push_back({name(table, "DECAMPO"), table.FIELDGET("SILLENO").asLogical(),
                              std::string(runtime::alltrim(table.FIELDGET("SIVALORES").asString())),
                              name(table, "CONVALOREN"), name(table, "SINVALOREN"),
                              name(table, "SALTAA"), table.FIELDGET("SIABAJO").asLogical()});
        }
        // Returning here keeps the built-in rules for a missing file only: a table without records
        // leaves no rules, and SALTO then finds no jump.
        return;
    }
    rules_ = {{"CODIGO", true, "", "ARTICULO", "", "CANTIDAD", false},
              {"EAN13", true, "", "ARTICULO", "", "CANTIDAD", false},
              {"CANTIDAD", true, "", "PRECIO", "", "CODIGO", true},
              issued ? Rule{"TIPO", true, "6", "", "", "TIPO", true}
                     : Rule{"TIPO", true, "6", "", "", "DCTO1", false}};
}

std::optional<CLCONFIGALBARANES::Jump> CLCONFIGALBARANES::SALTO(
    const std::string& field, const std::function<runtime::Value(const std::string&)>& value,
    const std::function<bool(const std::string&)>& shown) const {
    for (const Rule& r : rules_) {
        if (r.from != field) continue;
        const runtime::Value edited = value(field);
        // Skips both mismatches: an empty value when the rule wants it filled, and a filled one
        // when it wants it empty.
        if (empty(edited) == r.filled) continue;
        if (r.filled && !r.startsWith.empty()) {
            const std::string text = edited.isString() ? edited.asString() : std::string();
            // rfind from position 0 is a prefix test: "6" accepts "6" and "61" but not "16". A
            // value that is not a string became "" above and fails.
            if (text.rfind(r.startsWith, 0) != 0) continue;
        }
        if (!r.withValueIn.empty() && empty(value(r.withValueIn))) continue;
        if (!r.emptyIn.empty() && !empty(value(r.emptyIn))) continue;
        // A rule into a column the grid does not show gives way to the next.
        if (shown && !shown(r.to)) continue;
        return Jump{r.to, r.below};
    }
    return std::nullopt;
}

}  // namespace vyr::commerce
