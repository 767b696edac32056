/*
 * Holds the rules that build, cut and edit a depreciation schedule in memory, with no table or
 * window of its own beyond the error box. Generation first lays out the periods as dates and then
 * gives them amounts, and it replaces the caller's schedule only at the end. The other functions
 * change the schedule in place. Row numbers coming in and going out count from 1, while the vector
 * counts from 0.
 */
#include "assets/schedule_rules.h"

#include <algorithm>
#include <cmath>

#include "common/amount_tests.h"
#include "common/company_settings.h"
#include "common/date_routines.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "runtime/numbers.h"

namespace vyr::assets {

namespace {

using runtime::Date;

double rounded(double amount) {
    return runtime::roundHalfAway(amount, common::companySettings().DECIMALES());
}

// Returns false so that a check can show its message and leave in one statement.
bool refuse(const char* message) {
    core::MUESTRAERROR(core::TRADUCE_(message));
    return false;
}

Date dayBefore(Date date) { return date.addDays(-1); }

}  // namespace

bool GENERAR(Schedule& schedule, const GenerationFigures& figures) {
    if (!schedule.empty())
        return refuse(
            "No se puede hacer una generación automática del cuadro si ya se han introducido "
            "datos");
    const Date start = figures.start;
    const double net = figures.net;
    long long periods = figures.periods;
    const int months = figures.months < 1 ? 12 : figures.months;
    // The integer part of the hundredths; COEFI holds two decimals, which the
    // binary product may show a hair below the whole number.
    long long hundredths = static_cast<long long>(std::floor(figures.coefficient * 100 + 1e-6));
    if (start.empty())
        return refuse("No se ha indicado la fecha de inicio en la pantalla de datos");
    if (net < 0.001) return refuse("El importe neto a amortizar ha de ser mayor que cero");
    if (periods < 1 && hundredths < 1)
        return refuse(
            "No se ha indicado el porcentaje a amortizar por periodo o el número de periodos");
    // Whichever figure is missing is derived from the other: 3 periods give 3333 hundredths (33.33
    // %), and 25 % gives 10000 / 2500 = 4 periods.
    if (hundredths < 1)
        hundredths = 10000 / periods;
    else if (hundredths > 10000)
        return refuse("El porcentaje a amortizar por periodo es como máximo 100%");
    if (periods < 1) periods = 10000 / hundredths;

    const Date naturalEnd = dayBefore(common::SUMAMESES(start, int(months * periods)));
    const Date end =
        figures.disposal.empty() || figures.disposal > naturalEnd ? naturalEnd : figures.disposal;

    Schedule lines;
    // The last month of the calendar block the start falls in: with 3 months and a start in May, 3
    // * ((5 - 1) / 3 + 1) = 6, so the first period ends in June.
    const int blockMonth = months * ((start.month() - 1) / months + 1);
    Date to = common::ULTIMODIAMES(Date::fromYmd(start.year(), blockMonth, 1));
    lines.push_back({double(start.year()), start, std::min(to, end), 0, "X", 0, 0});
    // A start inside a block adds a period: 4 years from 1 July touch 5 calendar years. The size
    // limit keeps the loop bounded.
    while (lines.back().to < end && lines.size() < std::size_t(2 * periods)) {
        const Date from = lines.back().to.addDays(1);
        to = dayBefore(common::SUMAMESES(from, months));
        lines.push_back({double(from.year()), from, std::min(to, end), 0, "X", 0, 0});
    }

    const double full = net * double(hundredths) / 10000;
    double sum = 0;
    std::size_t planned = 0;
    for (ScheduleLine& line : lines) {
        const Date reference = common::PRIMERDIAMES(common::SUMAMESES(line.to, 1 - months));
        // A first year from 1 July to 31 December 2023 has 184 of 365 days, so a full amount of
        // 1000 gives 504.11 at two decimals.
        const double amount = line.from == reference ? full
                                                     : double(line.to - line.from + 1) * full /
                                                           double(line.to - reference + 1);
        // Never more than is left to depreciate: a coefficient above what
        // the periods need (40 % over 4 periods) would otherwise leave the
        // last period negative and the plan over the net amount.
        line.planned = std::min(rounded(amount), rounded(net - sum));
        sum += line.planned;
        ++planned;
        if (!common::NOCERO3(rounded(net - sum))) break;
    }
    // The periods after the amount is used up have nothing to plan.
    lines.resize(planned);
    // Takes up what rounding left: 1000 over 3 whole years plans 333.30 each, 999.90 in all, and
    // the last becomes 333.40.
    if (end == naturalEnd) lines.back().planned = rounded(lines.back().planned + net - sum);
    schedule = std::move(lines);
    return true;
}

void CAMBIOFBAJA(Schedule& schedule, Date date) {
    for (std::size_t i = 0; i < schedule.size(); ++i) {
        ScheduleLine& line = schedule[i];
        if (line.from > date) {
            // Drops this line and all that follow it, which relies on the lines standing in date
            // order.
            schedule.resize(i);
            return;
        }
        if (line.to > date) {
            line.planned = rounded(line.planned * double(date - line.from + 1) /
                                   double(line.to - line.from + 1));
            // The end moves only after the proration, which divides by the old length: 1000 for
            // 2024 cut at 30 June gives 1000 * 182 / 366 = 497.27.
            line.to = date;
        }
    }
}

std::optional<int> removeLines(Schedule& schedule, std::vector<int> rows) {
    if (rows.empty()) return std::nullopt;
    const int first = rows.front();
    std::sort(rows.begin(), rows.end());
    // Goes from the highest row down, so that an erased line doesn't shift the rows still to be
    // removed.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row >= 1 && std::size_t(*row) <= schedule.size())
            schedule.erase(schedule.begin() + (*row - 1));
    }
    return first;
}

std::optional<int> saveLine(Schedule& schedule, int index, const LineEdit& edit) {
    if (edit.year == 0 && edit.from.empty() && edit.to.empty() && edit.planned == 0 &&
        edit.realised == 0)
        return std::nullopt;
    if (index < 0) {
        // A place beyond the end is brought back to just after the last line.
        index = std::min<int>(-index, int(schedule.size()) + 1);
        schedule.insert(schedule.begin() + (index - 1), ScheduleLine{});
    } else if (index == 0 || std::size_t(index) > schedule.size()) {
        schedule.push_back({});
        index = int(schedule.size());
    }
    // A manual amount of zero is kept as an unlinked "X" line, the same as a period not yet
    // posted.
    const bool byExtra = edit.byExtra || common::ESCERO3(edit.realised);
    schedule[index - 1] = {
        edit.year,    edit.from,           edit.to,
        edit.planned, byExtra ? "X" : "M", edit.byExtra ? edit.extra : edit.realised,
        edit.realised};
    return index;
}

}  // namespace vyr::assets
