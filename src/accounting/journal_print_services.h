#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "printing/clcolreport.h"

namespace vyr::accounting {

// One activity of analytic accounting as a column of the journal windows:
// its key (beginning with "ACT_") and its caption.
struct ActivityColumn {
    std::string key;
    std::string caption;
};

// CLANALITICA as the list windows and prints see it: the allocations of
// the last document asked for are kept, so the activity cells of one row
// read the table once.
class ActivityReader {
public:
    virtual ~ActivityReader() = default;
    // The amount of document (kind, number) given to the activity `key`; for
    // "ACT_0", `total` minus everything allocated.
    virtual double LEEDLV(const std::string& kind, double number, const std::string& key,
                          double total) = 0;
    // The same for the line of `account` with `amount`.
    virtual double LEEDLVEXT(const std::string& kind, double number, const std::string& account,
                             const std::string& key, double amount) = 0;
    // The next amount reads the table again.
    virtual void RESET() = 0;
};

// What the journal windows use of the ledger queries, printing and
// year-end closing subsystem: the journal printing dialog and the analytic
// allocations. That subsystem installs them; until it does, the printing
// dialog tells the user that it is not available in this build and analytic
// accounting offers no activity.
struct JournalPrintServices {
    // IMPRIMIRDIARIO over the window, IMPRIMIR: the journal printing dialog.
    std::function<void(platform::WindowHandle owner)> IMPRIMIRDIARIO;
    // The activity columns of a list window (CLANALITICA:PONETIQUETASDLV),
    // with "ACT_0", the unallocated part, last when asked for.
    std::function<std::vector<ActivityColumn>(bool unallocated)> activities;
    // A new CLANALITICA of document kind `kind`, for one list window or
    // print.
    std::function<std::unique_ptr<ActivityReader>(const std::string& kind)> reader;
    // ANALITICA_MASCOL: appends the printed lists' activity columns.
    std::function<void(std::vector<printing::CLCOLREPORT>& columns, bool unallocated, bool summed)>
        MASCOL;
    // ANALITICA_LEE and ANALITICA_SUMA: the printed invoice lists read a
    // document's allocations once per row and sum them per activity column.
    std::function<void(const std::string& kind, double number)> LEE;
    std::function<double(const std::string& key)> SUMA;
    // ANALITICACAMBIACUENTA: the allocations of document (kind, number) on
    // account `from` follow the party's new account `to`.
    std::function<void(const std::string& kind, double number, const std::string& from,
                       const std::string& to)>
        ANALITICACAMBIACUENTA;
};

JournalPrintServices& journalPrintServices();

// The journal printing dialog, or the "not available" answer.
void IMPRIMIRDIARIO(platform::WindowHandle owner);
// The activity columns; none without analytic accounting.
std::vector<ActivityColumn> ACTIVIDADESANALITICA(bool unallocated = false);
// The activity amounts of one list window or print: its own reader, made on
// the first amount asked for and kept between cells; 0 without analytic
// accounting installed. The owner calls RESET after an edit that may change
// the allocations shown.
class ActivityCells {
public:
    ActivityCells();
    ~ActivityCells();
    ActivityCells(const ActivityCells&) = delete;
    ActivityCells& operator=(const ActivityCells&) = delete;

    double LEEDLV(const std::string& kind, double number, const std::string& key, double total);
    double LEEDLVEXT(const std::string& kind, double number, const std::string& account,
                     const std::string& key, double amount);
    void RESET();

private:
    // Null until the first amount, and while no reader is installed.
    ActivityReader* reader(const std::string& kind);

    std::unique_ptr<ActivityReader> reader_;
};
// The activity columns of a printed list; none without analytic accounting.
void ANALITICA_MASCOL(std::vector<printing::CLCOLREPORT>& columns, bool unallocated, bool summed);
// The allocations of document (kind, number) become the current ones; the
// amount of activity column `key` in them (0 without analytic accounting).
void ANALITICA_LEE(const std::string& kind, double number);
double ANALITICA_SUMA(const std::string& key);
// Nothing without analytic accounting installed.
void ANALITICACAMBIACUENTA(const std::string& kind, double number, const std::string& from,
                           const std::string& to);

}  // namespace vyr::accounting
