#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vyr::sample {

// The official Spanish charts of accounts as Debian's package
// tryton-modules-account-es publishes them: account_<chart>.xml (accounts,
// their titles and their places in the balance sheet and the profit and loss
// account) and tax_<chart>.xml (the VAT templates), <chart> being "normal"
// (the general chart) or "pyme" (the chart of small and medium companies).
// Every text is held in Windows-1252, as the program keeps its own.

// A place of the balance sheet or of the profit and loss account.
struct ChartHeading {
    std::string id;
    std::string parent;  // id; empty for the chart's root
    std::string name;
    std::string statement;  // "balance", "income" or empty
    int sequence = 0;
    std::vector<std::string> children;  // ids, in sequence order
};

// An account of the chart: its code, official title and parent code, and
// the heading its balance belongs to. An account whose balance may fall on
// either side names two headings: `heading` for a debit balance (an asset)
// and `creditHeading` for a credit one.
struct ChartAccount {
    std::string id;
    std::string code;
    std::string name;
    std::string parent;  // code; empty under the chart's root
    std::string heading;
    std::string creditHeading;
    std::vector<std::string> children;  // codes, in file order
};

// A VAT template: its rate as a fraction (0.21), the account code its
// amounts go to and the template it belongs to.
struct ChartTax {
    std::string id;
    std::string name;
    std::string description;
    std::optional<double> rate;
    std::string account;
    std::string parent;
};

struct ChartSource {
    std::string chart;                             // "normal" or "pyme"
    std::map<std::string, ChartHeading> headings;  // by id
    std::vector<ChartAccount> accounts;            // in code order
    std::vector<ChartTax> taxes;                   // in file order

    const ChartAccount* account(const std::string& code) const;
    const ChartHeading& heading(const std::string& id) const;
    const ChartTax& tax(const std::string& id) const;
    // A heading's title as the official models print it: blanks collapsed,
    // and a Roman numeral label ("V. ") numbered by the heading's place
    // among the Roman-numbered headings beside it, where the data repeat a
    // numeral.
    std::string headingTitle(const std::string& id) const;
    // The chart's own codes (the root "0" left out), in code order.
    std::vector<const ChartAccount*> codes() const;
    // True for an account without accounts under it.
    bool leaf(const ChartAccount& account) const { return account.children.empty(); }
};

// Reads chart `chart` from the package's files in `folder` (its
// trytond/modules/account_es folder). Throws std::runtime_error naming the
// file when it is missing or not what the package ships.
// A heading's title without its label ("V. ", "1. ", "a) ", "a 1) ", "A) ",
// "A.1) ", "A-1) "); the title itself when it has none.
std::string withoutLabel(const std::string& title);
// The label of a title, without its "." or ")": "V", "18", "C", "A.4".
std::string labelOf(const std::string& title);

ChartSource readChartSource(const std::filesystem::path& folder, const std::string& chart);

}  // namespace vyr::sample
