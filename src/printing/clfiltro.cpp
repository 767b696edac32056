/*
 * Filters a list window by walking its table once, noting the numbers of the records that pass,
 * and installing a predicate that looks records up in that list. Menu choices, saved filters and
 * the condition editor lead to APLICA, which compiles the conditions and calls apply; special
 * filters bring their own predicate and go to apply directly. The list is shared with the
 * installed predicate and must stay sorted. While the walk runs, working_ keeps a second filter
 * from starting and stop_ carries the request to end it.
 */
#include "printing/clfiltro.h"

#include <algorithm>
#include <cstdio>

#include "common/company_routines.h"
#include "core/inicio.h"
#include "core/traduce.h"
#include "platform/user_interface.h"
#include "printing/special_filters.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

// The progress window is updated and asked for cancel once every so many
// records: often enough to answer at once, rarely enough to cost nothing.
constexpr std::uint32_t kProgressStep = 64;

// Plain text of a value for the condition editor, not for printing: 5 March 2024 becomes
// 05/03/2024 and 1500.50 becomes 1500.5. Nil and empty dates give an empty text.
std::string valueText(const runtime::Value& v) {
    if (v.isString()) return std::string(runtime::rtrim(v.asString()));
    if (v.isDate()) {
        const runtime::Date d = v.asDate();
        if (d.empty()) return {};
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day(), d.month(), d.year());
        return text;
    }
    if (v.isLogical()) return v.asLogical() ? "S" : "N";
    if (v.isNumber()) {
        char text[40];
        std::snprintf(text, sizeof text, "%.10g", v.asNumber());
        return text;
    }
    return {};
}

}  // namespace

FilterDefinition XACTIVAS() {
    return {core::TRADUCE_("Activas"), {{"ACTIVA", Comparison::NotEqual, "N", false}}};
}

// records_ starts as an empty list, not a null pointer, so records() works before any filter is
// applied.
CLFILTRO::CLFILTRO(FilterOwner& owner, int tableNumber, dbf::DBSERVER& table, std::string tableKey,
                   std::string folder)
    : owner_(owner),
      tableNumber_(tableNumber),
      table_(table),
      file_(folder.empty() ? core::openCompanyFolder() : folder,
            tableKey.empty() ? std::to_string(tableNumber) : tableKey),
      records_(std::make_shared<std::vector<std::uint32_t>>()) {
    reload();
}

// Replaces the whole list, so the number of a saved filter can change after a save or a deletion.
void CLFILTRO::reload() { saved_ = file_.load(); }

bool CLFILTRO::EJECUTARDIRECTO(int command) {
    if (!working_) return false;
    if (command != kStopCommand) return false;
    // Only raises the flag; the loop in apply sees it at its next progress check.
    stop_ = true;
    return true;
}

std::vector<FilterField> CLFILTRO::fields() const {
    std::vector<FilterField> out = owner_.filterFields();
    if (out.empty())
        for (const dbf::DbfField& f : table_.fields()) out.push_back({f.name, f.name, f.type});
    // Computed fields are added whether the owner named its own fields or the table's were taken.
    for (const ComputedField& f : owner_.computedFields())
        out.push_back({f.name, f.caption, f.type});
    // Runs last so that computed fields can have a choice list too.
    for (FilterField& f : out) f.choose = owner_.filterChoice(f.name);
    return out;
}

void CLFILTRO::install() {
    // The predicate holds the list itself, not this object: the table may
    // outlive the filter.
    std::shared_ptr<const std::vector<std::uint32_t>> list = records_;
    // Every record test is a binary search, which needs the list in ascending order. Sharing the
    // list lets MASEXTERNO add a record without installing the predicate again.
    table_.SETFILTER([list](dbf::DBSERVER& t) {
        return std::binary_search(list->begin(), list->end(), t.RECNO());
    });
}

bool CLFILTRO::APLICA(const FilterDefinition& filter, bool withinActive) {
    if (working_) return false;
    std::string error;
    // Compiled before anything is touched, so a faulty condition leaves the table, its filter and
    // the active list alone. An empty predicate means failure, with the reason in error.
    const RecordPredicate passes = compileFilter(table_, filter, error, owner_.computedFields());
    if (!passes) {
        platform::ui().message(error, core::TRADUCE_("Filtro"),
                               platform::UserInterface::Icon::Warning);
        return false;
    }
    return apply(filter, passes, withinActive);
}

// Builds the new list beside the old one and swaps it in only after a complete walk.
bool CLFILTRO::apply(const FilterDefinition& filter, const RecordPredicate& passes,
                     bool withinActive) {
    if (working_) return false;
    // Taken before the filter is cleared, because a cancelled walk goes back to this state and
    // record.
    const dbf::DBSERVER::FilterState before = table_.filterState();
    const std::uint32_t recnoBefore = table_.RECNO();
    // Without an active filter there is nothing to narrow, so the request becomes an ordinary new
    // filter.
    withinActive = withinActive && SIFILTRANDO();
    // When narrowing, the installed predicate stays on, so the walk meets only records already
    // shown and the result satisfies both filters. Otherwise the window's base filter is set first
    // and the new list holds only records within it.
    if (!withinActive) {
        table_.CLEARFILTER();
        owner_.INICIAFILTRO();
    }

    working_ = true;
    stop_ = false;
    platform::UserInterface& ui = platform::ui();
    ui.waitOpen(core::TRADUCE_("Filtrando"),
                core::TRADUCE_("Buscando los registros que cumplen las condiciones"), true);
    const std::uint32_t total = table_.RECCOUNT();
    auto found = std::make_shared<std::vector<std::uint32_t>>();
    bool cancelled = false;
    std::uint32_t seen = 0;
    try {
        for (table_.GOTOP(); !table_.EOF_(); table_.SKIP()) {
            // Checks at records 1, 65, 129 and so on. The test comes before the record is
            // examined, and a cancel discards all that was found so far.
            if (seen++ % kProgressStep == 0) {
                ui.waitProgress(1, seen, total);
                if (ui.waitCancelled() || stop_) {
                    cancelled = true;
                    break;
                }
            }
            if (passes(table_)) found->push_back(table_.RECNO());
        }
    } catch (...) {
        // The wait window and working_ must be released here too, or the filter would refuse every
        // later command.
        ui.waitClose();
        working_ = false;
        table_.restoreFilter(before);
        throw;
    }
    ui.waitClose();
    working_ = false;

    if (cancelled) {
        table_.restoreFilter(before);
        table_.GOTO(recnoBefore);
        return false;
    }
    // Walking in an order visits records out of number order.
    std::sort(found->begin(), found->end());
    // A new list replaces the pointer instead of overwriting the old vector, which the predicate
    // still installed on the table is using until install runs.
    records_ = std::move(found);
    // A narrowing filter is added to the active ones; any other replaces them.
    if (!withinActive) active_.clear();
    active_.push_back(filter);
    install();
    // Moves to the first record that passes. The owner is told last, when list, active filters and
    // table already agree.
    table_.GOTOP();
    owner_.filterChanged();
    return true;
}

void CLFILTRO::MASEXTERNO(std::uint32_t recno) {
    if (!SIFILTRANDO()) return;
    // Inserts in place to keep the order and avoid duplicates: adding 8 to 3, 7, 9 gives 3, 7, 8,
    // 9, while adding 7 changes nothing.
    auto at = std::lower_bound(records_->begin(), records_->end(), recno);
    if (at == records_->end() || *at != recno) records_->insert(at, recno);
}

void CLFILTRO::MOSTRARTODOS() {
    active_.clear();
    // SIFILTRANDO is false from here on, and records() is empty although the table shows its
    // records.
    records_ = std::make_shared<std::vector<std::uint32_t>>();
    // Clearing comes first; the other way round it would wipe the base filter that INICIAFILTRO
    // sets.
    table_.CLEARFILTER();
    owner_.INICIAFILTRO();
    table_.GOTOP();
    owner_.filterChanged();
}

bool CLFILTRO::NUEVOFILTRO(const FilterDefinition& start, bool withinActive) {
    FilterEditor* editor = filterEditor();
    if (!editor) return false;
    FilterEditRequest request;
    request.title = core::TRADUCE_("Filtro de registros");
    request.fields = fields();
    request.start = start;
    request.currentValue = [this](const std::string& field) {
        return valueText(owner_.FILTRODAME(field));
    };
    const std::optional<FilterEditResult> result = editor->editFilter(request);
    if (!result) return false;
    // A filter with a blank name is not saved even when saving was asked. A failed save only
    // warns, and the filter is still applied.
    if (result->save && !runtime::isBlankText(result->filter.name) && !GRABAFILTRO(result->filter))
        platform::ui().message(
            core::_1(core::TRADUCE_("No se pudo guardar el filtro en %1"), file_.fileName()),
            core::TRADUCE_("Filtro"), platform::UserInterface::Icon::Warning);
    return APLICA(result->filter, withinActive);
}

bool CLFILTRO::GRABAFILTRO(const FilterDefinition& filter) {
    const bool ok = file_.save(filter);
    // Reloads after a failure as well, so the list in memory follows what the file gives back.
    reload();
    return ok;
}

bool CLFILTRO::BORRAFILTRO(std::string_view name) {
    const bool ok = file_.remove(name);
    reload();
    return ok;
}

// Builds the items afresh from the current state. They refer to this object, and the saved ones to
// positions in saved_, so a menu should be used at once and not kept.
std::vector<CLFILTRO::MenuItem> CLFILTRO::SEGUNDBFMENU() {
    std::vector<MenuItem> items;
    const auto add = [&](std::string text, std::function<bool()> run) {
        items.push_back({std::move(text), std::move(run)});
    };
    if (filterEditor()) {
        add(core::TRADUCE_("Nuevo filtro..."), [this] { return NUEVOFILTRO({}); });
        if (SIFILTRANDO()) {
            add(core::TRADUCE_("Modificar el filtro actual..."),
                [this] { return NUEVOFILTRO(active_.back()); });
            add(core::TRADUCE_("Filtrar sobre los registros mostrados..."),
                [this] { return NUEVOFILTRO({}, true); });
        }
    }
    if (SIFILTRANDO())
        add(core::TRADUCE_("Mostrar todos los registros"), [this] {
            MOSTRARTODOS();
            return true;
        });
    for (FilterDefinition& preset : owner_.presetFilters()) {
        // The name is copied out before the preset is moved into the item's function.
        std::string name = preset.name;
        add(std::move(name), [this, preset = std::move(preset)] { return APLICA(preset); });
    }
    const auto& fields = table_.fields();
    const bool markField = std::any_of(fields.begin(), fields.end(),
                                       [](const dbf::DbfField& f) { return f.name == "MARCA"; });
    if (markField && common::SITIENEMARCA(tableNumber_)) {
        for (const FilterDefinition& marks :
             {FilterDefinition{core::TRADUCE_("Registros marcados"),
                               {{"MARCA", Comparison::NotEmpty, "", false}}},
              FilterDefinition{core::TRADUCE_("Registros sin marcar"),
                               {{"MARCA", Comparison::Empty, "", false}}}})
            add(marks.name, [this, marks] { return APLICA(marks); });
    }
    for (SpecialFilter& special : specialFilters(tableNumber_)) {
        std::string caption = special.caption;
        add(std::move(caption), [this, special = std::move(special)] {
            // The predicate is built only when the item is chosen; an empty result ends the
            // command with nothing changed. The active list then shows the caption with no
            // conditions.
            const std::optional<RecordPredicate> passes = special.build();
            return passes && apply({special.caption, {}}, *passes, false);
        });
    }
    for (int i = 1; i <= NFILTROS(); ++i)
        add(saved_[static_cast<std::size_t>(i - 1)].name, [this, i] { return EJECUTAR(i); });
    if (NFILTROS() > 0)
        add(core::TRADUCE_("Borrar un filtro guardado..."), [this] {
            std::vector<std::string> names;
            for (const FilterDefinition& f : saved_) names.push_back(f.name);
            const std::optional<int> which =
                platform::ui().askChoice(core::TRADUCE_("Filtro que se borra"),
                                         core::TRADUCE_("Borrar un filtro guardado"), names, 0);
            // The choice counts from 0. Deletion goes by name, taken from the same list the user
            // saw.
            if (!which || *which < 0 || *which >= NFILTROS()) return false;
            return BORRAFILTRO(names[static_cast<std::size_t>(*which)]);
        });
    return items;
}

bool CLFILTRO::EJECUTAR(int n) {
    if (working_) return false;
    if (n >= 1 && n <= NFILTROS()) return APLICA(saved_[static_cast<std::size_t>(n - 1)]);
    // Only 0 opens the menu; negative numbers and those above NFILTROS do nothing.
    if (n != 0) return false;
    // The filter menu: what can be done now, then the saved filters.
    const std::vector<MenuItem> items = SEGUNDBFMENU();
    if (items.empty()) return false;
    std::vector<std::string> texts;
    for (const MenuItem& item : items) texts.push_back(item.text);
    const std::optional<int> pick =
        platform::ui().askChoice(core::TRADUCE_("Filtros"), core::TRADUCE_("Filtrar"), texts, 0);
    if (!pick || *pick < 0 || *pick >= static_cast<int>(items.size())) return false;
    // The position picked is the position in items, as texts was filled in the same order: pick 2
    // runs the third item.
    return items[static_cast<std::size_t>(*pick)].run();
}

}  // namespace vyr::printing
