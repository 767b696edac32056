#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/jserver.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class FCUENTAS;
class FDIARIO;
}  // namespace vyr::data

namespace vyr::ledger {

// What the user chose in the enquiry's dialog, in the order of the
// dialog's seven-element result {{from, to}, entry kinds, document kinds,
// hide zero, real balance, list all, tree level}.
struct EnquiryChoices {
    runtime::Date from;
    runtime::Date to;
    // Entry kinds: "A", "R", "Z" and "MPQ" as ticked, in that order.
    std::string entryKinds;
    // Document kinds: "E", "R", "B", "X" as ticked, in that order.
    std::string documentKinds;
    // Leave out accounts whose debit equals their credit.
    bool hideZero = false;
    bool realBalance = false;
    // List every account of the chart without sums.
    bool listAll = false;
    // Length of the account tree's second level (2 to 5).
    int treeLevel = 3;

    runtime::Value toArray() const;
    // Nothing for an array that is not the dialog's result.
    static std::optional<EnquiryChoices> fromArray(const runtime::Array& result);
};

std::string entryKindLetters(bool opening, bool regularisation, bool closing, bool rest);
std::string documentKindLetters(bool issued, bool received, bool bank, bool extra);

// The journal's kind filter: its expression text and whether the journal's
// current row passes it (its entry kind among `entryKinds` and its document
// kind among `documentKinds`; a blank kind never passes).
std::string kindFilterText(const std::string& entryKinds, const std::string& documentKinds);
bool passesKinds(data::FDIARIO& journal, const std::string& entryKinds,
                 const std::string& documentKinds);

// The enquiry's temporary table of per-account sums: CUENTA (the company's
// account digits), TEXTO (40), DEBE, HABER, SALDOINI (14.2) and REHACER;
// one tag "cuenta" on "cuenta", its active order. Opened exclusively; its
// file is left in the temporary folder.
class SumsTable : public data::JSERVER {
public:
    // Creates and opens the table at `file` (replacing any file there).
    explicit SumsTable(const std::filesystem::path& file);

    std::string CUENTA();
    void CUENTA(std::string_view value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
    double DEBE();
    void DEBE(double value);
    double HABER();
    void HABER(double value);
    double SALDOINI();
    void SALDOINI(double value);
    bool REHACER();
    void REHACER(bool value);

    // DEBE - HABER, and that plus SALDOINI.
    double balance() { return DEBE() - HABER(); }
    double realBalance() { return balance() + SALDOINI(); }
    // Seeks the account (any stored form).
    bool seekAccount(const std::string& account);

private:
    static std::filesystem::path create(const std::filesystem::path& file);
};

// The enquiry under way: the choices, the period text and the sums table,
// shared by the enquiry window and its pages. One at a time (the window is
// modal).
class AccountEnquiry {
public:
    AccountEnquiry(EnquiryChoices choices, const std::filesystem::path& sumsFile);

    const EnquiryChoices& choices() const { return choices_; }
    // "%1 a %2" with the two dates, for captions and printed titles.
    const std::string& periodText() const { return periodText_; }
    SumsTable& sums() { return *sums_; }
    // Sets the kind filter on the journal.
    void setKindFilter(data::FDIARIO& journal) const;
    bool passes(data::FDIARIO& journal) const;

    // Fills the sums table from the chart and the journal under the open
    // wait box (its Cancel button tested once per journal row and once per
    // account): every account of the chart with the list-all choice, else
    // the sums of the counted rows of the period and, with the real-balance
    // choice, the balance brought forward from the start of the period's
    // accounting period. The journal is read in one pass in date order from
    // the from date, stopping at the first row after the to date; the
    // balances brought forward come from each listed account's rows before
    // the period, read in the account order (3) with the kind filter, which
    // the journal keeps afterwards; the wait box then counts the listed
    // accounts. False when the user cancelled; the sums table is then
    // incomplete.
    bool compute(data::FDIARIO& journal, data::FCUENTAS& accounts);

private:
    bool computeSums(data::FDIARIO& journal, data::FCUENTAS& accounts, std::int64_t& rows);
    bool computeOpeningBalances(data::FDIARIO& journal, std::int64_t rows);
    bool openingBalancesByAccount(data::FDIARIO& journal, runtime::Date start, std::int64_t rows);
    void listAllAccounts(data::FCUENTAS& accounts);
    void appendAccount(const std::string& account, const std::string& name);

    EnquiryChoices choices_;
    std::string periodText_;
    std::unique_ptr<SumsTable> sums_;
};

}  // namespace vyr::ledger
