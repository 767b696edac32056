/*
 * Derives accounting periods from the journal's dates and turns them into the menu, ranges and
 * text lines that offer them. The journal is read twice: in date order for its first and last day,
 * then in the order of opening entries for the days on which periods start. The same computation
 * can be installed as the settings' source of periods. Building the menu and going back from a
 * command number to a range share the list of years and its order, so a change in one needs the
 * same change in the other.
 */
#include "accounting/accounting_periods.h"

#include <algorithm>

#include "accounting/journal_codes.h"

#include "common/date_routines.h"
#include "core/traduce.h"
#include "data/fdiario.h"
#include "data/marcaposicion.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/codepage.h"
#include "ui/desformatea.h"

namespace vyr::accounting {

namespace {

// The first row that is not deleted from where the table stands, moving by
// `step`; false when none is left.
bool firstLiving(data::JSERVER& table, long step) {
    while (!table.EOF_() && !table.BOF() && table.DELETED()) table.SKIP(step);
    // Both ends are tested because the step may go either way, and a table without living rows
    // runs out at one of them.
    return !table.EOF_() && !table.BOF() && !table.DELETED();
}

class JournalPeriods : public settings::PeriodComputation {
public:
    std::vector<PeriodoContable> compute() override {
        data::SERVIDORES* registry = data::OSERVIDORES();
        if (!registry) return {};
        // A journal the registry did not hold open is closed again, so a
        // caller that left every table closed finds them so.
        const bool wasOpen = registry->SIABIERTO(data::kDiario);
        data::JSERVER* journal = registry->N(data::kDiario);
        if (!journal) return {};
        std::vector<PeriodoContable> periods = periodosDiario(*journal);
        // The periods are plain copies by now and the position has been recovered, so closing the
        // journal loses nothing.
        if (!wasOpen) registry->DBFCIERRA(data::kDiario);
        return periods;
    }
};

std::string fromTo(runtime::Date from, runtime::Date to) {
    return core::_2(core::TRADUCE_("De %1 a %2"), ui::dateText(from), ui::dateText(to));
}

}  // namespace

std::vector<PeriodoContable> periodosDiario(data::JSERVER& journal) {
    data::MARCAPOSICION position(&journal);
    journal.CLEARFILTER();
    // The qualified call runs DBSERVER's own SETORDER, passing over any override in a derived
    // class.
    journal.dbf::DBSERVER::SETORDER(data::orders::diario::kFecha);
    std::vector<PeriodoContable> periods;
    journal.GOTOP();
    if (firstLiving(journal, 1)) {
        const runtime::Date first = journal.FIELDGET("FECHA").asDate();
        journal.GOBOTTOM();
        // The answer can be ignored: the walk from the top has already shown that a living row
        // exists.
        firstLiving(journal, -1);
        const runtime::Date last = journal.FIELDGET("FECHA").asDate();
        std::vector<runtime::Date> starts{first};
        journal.dbf::DBSERVER::SETORDER(data::orders::diario::kTpasiento);
        for (journal.GOTOP(); !journal.EOF_(); journal.SKIP(1)) {
            if (journal.DELETED()) continue;
            const runtime::Date d = journal.FIELDGET("FECHA").asDate();
            // Only the latest start is compared, so a date repeated by consecutive rows opens one
            // period.
            if (d != starts.back()) starts.push_back(d);
        }
        // With starts on 1 January 2023 and 1 January 2024 and a last row on 30 June 2024, the
        // periods are 1 January to 31 December 2023 and 1 January to 30 June 2024.
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const runtime::Date end = i + 1 < starts.size() ? starts[i + 1].addDays(-1) : last;
            periods.push_back({starts[i], end});
        }
    }
    position.RECUPERA();
    return periods;
}

bool journalHasRows() {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) return false;
    const bool wasOpen = registry->SIABIERTO(data::kDiario);
    data::JSERVER* journal = registry->N(data::kDiario);
    if (!journal) return false;
    bool found = false;
    {
        // The inner block ends the marker's life before the journal it refers to may be closed.
        data::MARCAPOSICION position(journal);
        journal->CLEARFILTER();
        journal->GOTOP();
        found = firstLiving(*journal, 1);
        position.RECUPERA();
    }
    if (!wasOpen) registry->DBFCIERRA(data::kDiario);
    return found;
}

settings::PeriodComputation* installJournalPeriodComputation() {
    // Static, so the installed pointer stays valid after the return.
    static JournalPeriods computation;
    return settings::installPeriodComputation(&computation);
}

std::vector<int> PERIODOSCONTABLESEJES(const std::vector<PeriodoContable>& periods) {
    std::vector<int> years;
    auto add = [&](int year) {
        if (std::find(years.begin(), years.end(), year) == years.end()) years.push_back(year);
    };
    // A period from July 2022 to June 2024 adds 2022, 2023 and 2024; the next period adds only
    // years not yet listed.
    for (const PeriodoContable& p : periods) {
        const int end = p.fin.year();
        const int start = p.inicio.empty() ? end : p.inicio.year();
        if (start > end) {
            add(end);
            continue;
        }
        for (int y = start; y <= end; ++y) add(y);
    }
    return years;
}

runtime::Array periodMenuItems(const std::vector<PeriodoContable>& periods) {
    runtime::Array items;
    // Without this an empty list would still get a "Trimestres" submenu with no years in it.
    if (periods.empty()) return items;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const std::string text = fromTo(periods[i].inicio, periods[i].fin);
        items.emplace_back(i == 0 ? text : "%" + text);
    }
    runtime::Array quarters{runtime::Value("%" + core::TRADUCE_("Trimestres"))};
    const std::vector<int> years = PERIODOSCONTABLESEJES(periods);
    for (auto y = years.rbegin(); y != years.rend(); ++y) {
        std::string title = core::TRADUCE_("Año") + " " + std::to_string(*y);
        if (y != years.rbegin()) title = "%" + title;
        runtime::Array year{runtime::Value(title)};
        for (int q = 0; q < 4; ++q) {
            static const std::string kOrdinal = runtime::w1252("º ");
            // For q = 1 the months are 3 * 1 + 1 = 4 and 3 * 1 + 3 = 6, hence 1 April to 30 June.
            const runtime::Date from = runtime::Date::fromYmd(*y, 3 * q + 1, 1);
            const runtime::Date to = common::ULTIMODIAMES(runtime::Date::fromYmd(*y, 3 * q + 3, 1));
            year.emplace_back(std::to_string(q + 1) + kOrdinal + fromTo(from, to));
        }
        quarters.push_back(runtime::Value::array(std::move(year)));
    }
    items.push_back(runtime::Value::array(std::move(quarters)));
    return items;
}

std::optional<ui::DateRange> periodMenuRange(int command,
                                             const std::vector<PeriodoContable>& periods) {
    long ordinal = command - (kPrimerComandoPeriodos - 1);
    if (ordinal < 1) return std::nullopt;
    const long count = static_cast<long>(periods.size());
    if (ordinal <= count)
        return ui::DateRange{periods[ordinal - 1].inicio, periods[ordinal - 1].fin};
    ordinal -= count;
    const std::vector<int> years = PERIODOSCONTABLESEJES(periods);
    // The menu shows the years in reverse, so the position counts from the list's end. With two
    // periods and the years 2023 and 2024, command 1012 is item 8 and, past the two periods,
    // quarter 6: 2 - 5 / 4 = 1 picks 2023, and 5 % 4 = 1 its second quarter.
    const long position = static_cast<long>(years.size()) - (ordinal - 1) / 4;
    if (position < 1) return std::nullopt;
    const int year = years[position - 1];
    const int q = static_cast<int>((ordinal - 1) % 4);
    return ui::DateRange{runtime::Date::fromYmd(year, 3 * q + 1, 1),
                         common::ULTIMODIAMES(runtime::Date::fromYmd(year, 3 * q + 3, 1))};
}

// Lines keep the order of the periods, so a line's index is also the index of its period.
std::vector<std::string> periodChoiceLines(const std::vector<PeriodoContable>& periods) {
    std::vector<std::string> lines;
    for (const PeriodoContable& p : periods) {
        lines.push_back(core::TRADUCE_("Desde") + " " + ui::dateText(p.inicio) + " " +
                        core::TRADUCE_("hasta") + " " + ui::dateText(p.fin));
    }
    return lines;
}

}  // namespace vyr::accounting
