#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ledger/account_enquiry.h"
#include "platform/window_handle.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::data {
class FDIARIO;
class FDIARIOTXT;
}  // namespace vyr::data

namespace vyr::ledger {

// The three pages of the enquiry window.
enum class EnquiryPage { Subcuentas, Movimientos, Diario };

// One item of the account tree: level 1 a group (the first character of
// the codes), level 2 a prefix of the tree level's length, level 3 an
// account. Items are named "I" + text; `parent` is the name of the item
// above (empty at level 1).
struct AccountTreeItem {
    int level = 1;
    std::string text;
    std::string parent;
    std::string name() const { return "I" + text; }
};

// The tree of the sums table's accounts (through its filter), in account
// order; the table is left at its top.
std::vector<AccountTreeItem> accountTree(SumsTable& sums, int treeLevel);

// What the enquiry window does besides drawing: the switching between pages
// with the order, scope and kind filter it sets on the shared journal and
// the running balances it writes there, the searches, the texts of the
// columns and the printed lists. It reads the sums table and the choices of
// its enquiry; the journal and the texts table are the company's shared
// ones.
class EnquiryBrowser {
public:
    EnquiryBrowser(AccountEnquiry& enquiry, data::FDIARIO& journal, data::FDIARIOTXT& texts);
    ~EnquiryBrowser();
    EnquiryBrowser(const EnquiryBrowser&) = delete;
    EnquiryBrowser& operator=(const EnquiryBrowser&) = delete;

    AccountEnquiry& enquiry() { return enquiry_; }
    SumsTable& sums() { return enquiry_.sums(); }
    data::FDIARIO& journal() { return journal_; }
    EnquiryPage lastPage() const { return lastPage_; }
    // The account last taken from the sums table.
    const std::string& activeAccount() const { return activeAccount_; }

    // The page change: the journal set up for the page, the running
    // balances of the shown account computed once per enquiry, and the page
    // recorded as the last selected one.
    void selectPage(EnquiryPage page);
    // "Inicio" and "Final" on the last selected page.
    void first();
    void last();
    // Tree selection: the sums table on the first account beginning with
    // the item's text.
    void selectTreeText(const std::string& text);

    // Searches forward from the current row of the last selected page,
    // wrapping past the end; the current row itself is not tested. True
    // when it moved to a match.
    bool search(const std::string& text);

    // The caption of the movements page's description column, with the
    // sums table moved onto the account shown.
    std::string movementsHeading();
    // The caption of the movements page's balance column.
    std::string balanceCaption() const;

    // The running balance of the journal's current row within its account
    // and the period, as the movements page last computed it, else as the
    // row stores it.
    double runningBalance();

    // Cell texts of the calculated columns of each page for the current row.
    std::string sumsCell(runtime::Symbol column);
    std::string movementsCell(runtime::Symbol column);
    std::string journalCell(runtime::Symbol column);

    // The journal page's text and document of the current row: its own
    // text row's, a head row's text falling back to the ledger text.
    std::string journalText();
    std::string journalDocument();

    // The printed lists: the report columns and the report window over the
    // last selected page (Subcuentas 224, Movimientos 223, Diario 222).
    static std::vector<printing::CLCOLREPORT> FR_CCCUENTAS();
    static std::vector<printing::CLCOLREPORT> FR_CCMOVIM();
    static std::vector<printing::CLCOLREPORT> FR_CCDIARIO();
    void print(platform::WindowHandle owner);
    // The row and value operations the report window calls for `page`.
    printing::ReportProvider& reportOf(EnquiryPage page);

private:
    class SumsReport;
    class MovementsReport;
    class JournalReport;

    void showMovements();
    void showJournal();
    void computeRunningBalances();
    bool searchSums(const std::string& text);
    bool searchJournal(const std::string& text, bool journalPage);
    std::string amountCell(runtime::Symbol column);

    AccountEnquiry& enquiry_;
    data::FDIARIO& journal_;
    data::FDIARIOTXT& texts_;
    EnquiryPage lastPage_ = EnquiryPage::Subcuentas;
    std::string activeAccount_;
    std::unordered_map<std::uint32_t, double> balances_;
    std::unique_ptr<SumsReport> sumsReport_;
    std::unique_ptr<MovementsReport> movementsReport_;
    std::unique_ptr<JournalReport> journalReport_;
};

// Walks `table` forward from its current row, going to its first row at
// the end, until `matches` answers true or the walk is back on the row it
// started from, which is never tested; `cancelled`, when given, is asked
// after each row and stops the walk there. Without a match the table goes
// back to where it was. True when it moved to a match.
bool searchForward(dbf::DBSERVER& table, const std::function<bool()>& matches,
                   const std::function<bool()>& cancelled = {});

}  // namespace vyr::ledger
