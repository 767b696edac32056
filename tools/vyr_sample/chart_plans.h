#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "chart_source.h"

namespace vyr::sample {

// The chart plans the data root ships, one folder each under
// "Modelos/estandar/PGCs/": the general chart ("PGC2008") and the chart of
// small and medium companies ("PGC2008PM"), made from the official data of
// chart_source.h.

// The digit count of the accounts the plans propose: the program's own.
inline constexpr std::size_t kPlanDigits = 7;

// One entry of a company's chart: a heading (a code of the chart, shorter
// than the digit count) or an account.
struct PlanChartEntry {
    std::string code;
    std::string name;
};

struct ChartPlan {
    std::string name;   // the plan's folder and name
    std::string title;  // Windows-1252
    ChartSource source;
    // The plan's general accounts {key, code of the chart}, as its
    // description's block GENERAL names them: the company settings' own keys
    // first (PYG, PTE_APLIC, IVA_DEBE, IVA_HABER, DIF_CAMBIO), then the
    // accounts of customers, suppliers, VAT, withholdings, banks, cash,
    // purchases, sales and positive exchange differences.
    std::vector<std::pair<std::string, std::string>> general;

    // The code of general account `key`; throws when the plan has none.
    const std::string& generalCode(const std::string& key) const;
    // The chart a company of the plan starts with: every code of the chart
    // as a heading, then, for each code without codes under it, its account
    // at the plan's digit count, all in code order.
    std::vector<PlanChartEntry> chart() const;
};

// `code` padded with "0" to the plan's digit count.
std::string planAccount(const std::string& code);

// Both plans, read from the package's files in `sourceFolder`; the general
// chart first. An account the chart's data leave without a heading takes
// the heading the other chart gives the same code.
std::vector<ChartPlan> chartPlans(const std::filesystem::path& sourceFolder);

// Writes the plan's folder under `root`: "pgc.ini", "cuentas.dbf",
// "pgc.dbf", "PlCierre.dat" and its standard reports. A folder that holds
// "pgc.ini" already is left as it is. Runs with a company's table registry
// open (the reports are written through it). Throws when a file cannot be
// written.
void writeChartPlan(const ChartPlan& plan, const std::filesystem::path& root);

}  // namespace vyr::sample
