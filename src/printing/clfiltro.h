#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbserver.h"
#include "printing/filter_conditions.h"
#include "printing/filter_editor.h"
#include "printing/saved_filters.h"
#include "runtime/value.h"

namespace vyr::printing {

// What a record filter asks of the list window it serves. Every hook has a
// default, so a window overrides only those it has.
class FilterOwner {
public:
    virtual ~FilterOwner() = default;
    // The window's base-filter operation (INICIAFILTRO): sets the table's own
    // scope or filter. Run before the filter walks the table and after
    // MOSTRARTODOS clears the filter.
    virtual void INICIAFILTRO() {}
    // The value of a field on the window's current line (nil: none).
    virtual runtime::Value FILTRODAME(std::string_view field) {
        (void)field;
        return {};
    }
    // The records shown changed: the window reads its rows again.
    virtual void filterChanged() {}
    // The fields the condition editor offers; empty: every field of the table,
    // captioned by its name.
    virtual std::vector<FilterField> filterFields() { return {}; }
    // Values the window computes per record that conditions may name beside
    // the table's fields; the condition editor offers them after the fields.
    virtual std::vector<ComputedField> computedFields() { return {}; }
    // The list the user picks values of `field` from (FilterField::choose),
    // or an empty function when the window has none for it.
    virtual std::function<std::optional<std::string>()> filterChoice(std::string_view field) {
        (void)field;
        return {};
    }
    // Ready-made filters of the table kind, offered in the filter menu before
    // the saved ones (for example XACTIVAS for the activities list).
    virtual std::vector<FilterDefinition> presetFilters() { return {}; }
};

// The condition of the activities list: an activity is active when its
// ACTIVA is anything but "N".
FilterDefinition XACTIVAS();

// The record filter of a list window: the active filters (condition lists)
// and the list of the records that pass them, installed on the window's table
// as a predicate. The list is built by walking the table under a progress
// window that the user may cancel; a cancelled build leaves the table and the
// filter as they were. Filters are saved per table key (see SavedFilters) in
// the company folder.
//
// The table and the owner must outlive the filter. Single user-interface
// thread.
class CLFILTRO {
public:
    // The list window's filter command; saved filter n is command kCommand + n.
    static constexpr int kCommand = 500;
    // The command that, while the filter works, asks it to stop (Esc).
    static constexpr int kStopCommand = 2;

    // `tableNumber` names the table kind; `tableKey` names the saved-filter
    // file (empty: the table number as text); `folder` is where that file
    // lives (empty: the open company's folder).
    CLFILTRO(FilterOwner& owner, int tableNumber, dbf::DBSERVER& table, std::string tableKey = {},
             std::string folder = {});
    CLFILTRO(const CLFILTRO&) = delete;
    CLFILTRO& operator=(const CLFILTRO&) = delete;

    int tableNumber() const { return tableNumber_; }
    // True while the record list is being built; the window then hands
    // every command to EJECUTARDIRECTO.
    bool SITRABAJANDO() const { return working_; }
    // A window command while the filter works: kStopCommand asks the build to
    // stop (true); every other command is refused (false). When the filter is
    // not working nothing is handled (false).
    bool EJECUTARDIRECTO(int command);
    // The number of saved filters.
    int NFILTROS() const { return static_cast<int>(saved_.size()); }
    const std::vector<FilterDefinition>& savedFilters() const { return saved_; }
    // Command n of the filter menu: 0 opens the menu, 1..NFILTROS applies
    // that saved filter. False when nothing changed.
    bool EJECUTAR(int n);
    // A filter is active.
    bool SIFILTRANDO() const { return !active_.empty(); }
    // The active filters, the first one applied first.
    const std::vector<FilterDefinition>& activeFilters() const { return active_; }
    // The records passing the active filters, in record-number order.
    const std::vector<std::uint32_t>& records() const { return *records_; }
    // Lets one more record pass the active filter (a record the window has
    // just added). Nothing when no filter is active.
    void MASEXTERNO(std::uint32_t recno);
    // Removes every filter: clears the table's filter, runs the window's
    // base-filter operation and tells the window.
    void MOSTRARTODOS();
    // Applies `filter`, alone or over the records the active filters show
    // (`withinActive`). A filter that does not compile is reported with
    // MENSAJE and changes nothing. False when it failed or was cancelled.
    bool APLICA(const FilterDefinition& filter, bool withinActive = false);
    // Opens the condition editor (when one is installed) starting from
    // `start`; applies what the user confirms and saves it when asked.
    bool NUEVOFILTRO(const FilterDefinition& start, bool withinActive = false);
    // One item of the filter menu and what choosing it does (true when the
    // records shown changed).
    struct MenuItem {
        std::string text;
        std::function<bool()> run;
    };
    // The filter menu of the table kind: new, change, within and show-all
    // as they apply now, the owner's ready-made filters, marked and unmarked
    // records when the table kind has marks and the table its MARCA field, the special filters
    // installed for the table, the saved filters and the deletion of one.
    std::vector<MenuItem> SEGUNDBFMENU();
    // Saves or removes a filter in the table's file and reloads the list.
    bool GRABAFILTRO(const FilterDefinition& filter);
    bool BORRAFILTRO(std::string_view name);
    // The fields the editor offers.
    std::vector<FilterField> fields() const;

private:
    // Builds the record list of the records `passes` lets through and
    // installs it, as APLICA does; `filter` is what the active list shows.
    bool apply(const FilterDefinition& filter, const RecordPredicate& passes, bool withinActive);
    void install();
    void reload();

    FilterOwner& owner_;
    int tableNumber_;
    dbf::DBSERVER& table_;
    SavedFilters file_;
    std::vector<FilterDefinition> saved_;
    std::vector<FilterDefinition> active_;
    // Shared with the predicate installed on the table.
    std::shared_ptr<std::vector<std::uint32_t>> records_;
    bool working_ = false;
    bool stop_ = false;
};

}  // namespace vyr::printing
