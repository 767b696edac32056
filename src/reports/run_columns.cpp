/*
 * Keeps the periods and titles of a report's run columns while the print dialog is open, and
 * writes them into the columns at the end. BASEACTUALIZA fills one state per column and is run
 * again when the base year changes; moveRunPeriods shifts the periods, and applyRunColumns copies
 * the active values back. States and columns are matched by index, so both vectors must keep the
 * same order.
 */
#include "reports/run_columns.h"

#include <tuple>

#include "common/date_routines.h"
#include "reports/impinformes.h"
#include "reports/report_definition.h"
#include "runtime/numbers.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::reports {

std::string columnDefaultTitle(const ReportColumn& column, int year, std::string_view selected) {
    std::string activities;
    if (settings::programSettings().SIANALITICA)
        activities = selected.empty() ? column.ACTIVIDADESCOLUMNA : std::string(selected);
    return INFORMESROTULO(column.CABECERA, runtime::Date::fromYmd(year, 1, 1), activities);
}

// Refreshes the defaults without losing what the user typed. The first pass over a state copies
// the default into the changed value as well, so an editor starts from it; later passes leave a
// changed period alone.
void BASEACTUALIZA(const std::vector<ReportColumn>& columns, std::vector<RunColumnState>& states,
                   int year, const std::vector<std::string>& titles) {
    states.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        RunColumnState& s = states[i];
        if (!columns[i].calculated()) {
            const RunPeriod period = periodDates(readPeriod(columns[i].OPERACION), year);
            if (!s.hasPeriod) {
                s.hasPeriod = true;
                s.periodChanged = false;
                s.changedPeriod = period;
            }
            s.defaultPeriod = period;
        }
        // A `titles` shorter than the columns is allowed: the rest take their raw CABECERA.
        const std::string& title = i < titles.size() ? titles[i] : columns[i].CABECERA;
        if (!s.hasTitle) {
            s.hasTitle = true;
            s.titleChanged = false;
            s.changedTitle = title;
        } else if (s.changedTitle == s.defaultTitle) {
            s.changedTitle = title;
        }
        // Must come after the comparison above, which needs the old default. With both titles at
        // "2023" and a new "2024", both become "2024"; a changed title "Ventas" stays.
        s.defaultTitle = title;
    }
}

void applyRunColumns(std::vector<ReportColumn>& columns,
                     const std::vector<RunColumnState>& states) {
    for (std::size_t i = 0; i < columns.size() && i < states.size(); ++i) {
        ReportColumn& c = columns[i];
        c.NDECIMALES = c.DECIMALES == "A" ? c.automaticDecimals()
                                          : static_cast<int>(runtime::val(c.DECIMALES));
        // A column without a period keeps the DESDE and HASTA it came with.
        if (states[i].hasPeriod) std::tie(c.DESDE, c.HASTA) = states[i].activePeriod();
        c.TITULOCOLUMNA = states[i].activeTitle();
    }
}

void moveRunPeriods(std::vector<RunColumnState>& states, int months) {
    for (RunColumnState& s : states) {
        if (!s.hasPeriod) continue;
        // Starting from the active period makes moves add up: 1 month twice gives 2. It is a copy
        // because activePeriod may refer to the changedPeriod overwritten next.
        const RunPeriod active = s.activePeriod();
        s.changedPeriod = {common::SUMAMESESFM(active.first, months),
                           common::SUMAMESESFM(active.second, months)};
        s.periodChanged = true;
    }
}

// With companies 3, 1 and 5, current 1 and name "Central", the text is "Central+3+5"; with current
// 9 it is "3+1+5". No companies give an empty text.
std::string companiesText(const ReportColumn& column, int current, const std::string& currentName) {
    std::string others;
    bool withCurrent = false;
    for (const ColumnCompany& company : column.EMPRESAS) {
        if (company.number == current) {
            withCurrent = true;
            continue;
        }
        if (!others.empty()) others += "+";
        others += std::to_string(company.number);
    }
    if (!withCurrent) return others;
    return others.empty() ? currentName : currentName + "+" + others;
}

std::string CAMBIASN(std::string_view flag) { return flag == "S" ? "N" : "S"; }

}  // namespace vyr::reports
