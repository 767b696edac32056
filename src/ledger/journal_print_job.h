#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/accounting_periods.h"
#include "ledger/journal_print_options.h"
#include "platform/window_handle.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "runtime/date.h"

namespace vyr::data {
class FCUENTAS;
class FDIARIO;
class FDIARIOTXT;
}  // namespace vyr::data

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::accounting {
class CLAPCUENTAS;
}

namespace vyr::ledger {

// IMPRIMIRDIARIO: one print of the company's journal (registry table 17)
// through the report window (report 226), or of the summary journal (report
// 225) built from it. The job asks its options, optionally checks the
// journal's balance and renumbers the range, and then answers the report
// window's row and value operations.
//
// When the journal carries a filter as the print starts (the journal window
// is filtering), the print covers the filtered rows of any date and the
// options have no period; otherwise the period page's range and kinds
// choose the rows, and the kinds' filter is left set on the shared journal
// for the caller to put back (the journal window restores its own, the
// main window closes every table afterwards).
class IMPRIMIRDIARIO : public printing::ReportProvider {
public:
    // The options dialog: given the company's periods (none when the journal
    // is filtered) and whether the print goes by period; nothing when the
    // user cancels.
    using AskOptions = std::function<std::optional<JournalPrintOptions>(
        const std::vector<accounting::PeriodoContable>& periods, bool byPeriod)>;

    // INIT: the journal (on its first row) and its texts (first order) from
    // the registry; the classic layout.
    IMPRIMIRDIARIO(platform::WindowHandle owner, AskOptions askOptions);
    ~IMPRIMIRDIARIO() override;

    // The whole print. False when nothing was printed: no accounting
    // period ("No hay datos en contabilidad"), options cancelled, or
    // stopped at the balance check.
    bool IMPRIMIR();
    // The print after the options were chosen.
    bool IMPRIMIR(const JournalPrintOptions& options);

    // The twelve columns of the detailed journal, every one computed.
    static std::vector<printing::CLCOLREPORT> FR_DIARIO();
    // The five columns of the summary journal.
    static std::vector<printing::CLCOLREPORT> FR_DIARIORESUMEN();

    // The detailed journal's row operation: 0 at the end of the range, 1 a
    // row, 51 a row that restarts the carried totals ("Cada asiento"), or
    // {2, "SP"} a page break before the row, which the next call hands on.
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    // The value operation of the layout in use (or the summary's).
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    // The summary's block titles print without amounts; other rows print
    // every column.
    std::optional<int> NIVEL() override;
    // The classic layout (no head rows) and the layout with head rows.
    runtime::Value IMPFUNCIONSINC(runtime::Symbol key);
    runtime::Value IMPFUNCIONCONC(runtime::Symbol key);
    // The current line's amount for the column DEBE or HABER: the debit
    // shows a positive amount, the credit a negative one negated; a line
    // whose text is marked negative shows on the other side with its sign
    // reversed. 0 when the column does not show it.
    double DAMEIMPORTE(runtime::Symbol key);

    // The summary journal: blocks of day ("D"), month ("M") or quarter
    // ("T") with every account cut to `level` digits and its debit and
    // credit sums, each opening, regularisation and closing entry a block of
    // its own, written into a work table and printed from it.
    void DIARIORESUMEN(const std::string& type, int level, bool sameLine);
    // The summary's row operation over the work table: a blank line ("LI")
    // or page break ("SP") before every block title but the first, 50 for
    // block totals (kept out of the report's totals), 1 otherwise.
    runtime::Value DRNUEVOREGISTRO(bool first);
    // The summary's value operation: the block number (the first title of
    // a pass asks where to start), the row's title and its directives.
    runtime::Value DRFUNCION(runtime::Symbol key);

    // The choices of the print, as the options gave them.
    runtime::Date DDESDE;
    runtime::Date DHASTA;
    std::string CFILTRO;
    bool SIFORMATOCLASICO = true;
    bool SIPORPERIODO = true;
    int NSALTOHOJA = 1;

private:
    struct Accumulated {
        std::string code;
        double debit = 0;
        double credit = 0;  // kept negative
    };
    class WorkTable;

    // Puts the journal on the first row of the print.
    void positionJournal();
    // Reads the next entry of the range to print (false: none left).
    bool nextEntry();
    bool pageBreakBefore();
    void DIARIOTXTDOC();
    void DRASIENTOARZ(int level, bool sameLine);
    void DRGENERA(const std::string& title, bool sameLine);
    void accumulate(int level);
    std::string periodTitle(runtime::Date date);

    platform::WindowHandle OVENTANA;
    AskOptions askOptions_;
    data::FDIARIO& ODIARIO;
    data::FDIARIOTXT& ODIATXT;
    bool SIPRIMERALINEA = false;
    runtime::Date DULTIMAFECHA;
    bool SISALTOPENDIENTE = false;
    bool printedRow_ = false;
    // The rows of the entry being printed (head first), the one printed, and
    // the row where the next entry starts (0: none).
    std::vector<std::uint32_t> entry_;
    std::size_t entryRow_ = 0;
    std::uint32_t nextEntry_ = 0;
    struct {
        std::string text;
        std::string reference;
    } ATEXTOLINEA;

    // The summary journal's state.
    bool summary_ = false;
    std::string summaryType_;
    std::unique_ptr<WorkTable> OTEMPORAL;
    data::FCUENTAS* OCUENTAS = nullptr;
    std::unique_ptr<accounting::CLAPCUENTAS> OGRUPOS;
    std::vector<Accumulated> AACUMULADOS;
    int NASIENTORESUMEN = 0;
    // The title row whose block number was last counted.
    std::uint32_t numberedRow_ = 0;
    int periodTitles_ = 0;
};

}  // namespace vyr::ledger
