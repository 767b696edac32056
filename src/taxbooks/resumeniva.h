#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "printing/jrepform.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::taxbooks {

// What the options dialog "Configuración IVA" hands to the VAT summary, in
// the order of its four-element result array: {{first day, last day}, run
// the data check first, take the carried refund at the end of the period
// ("Final"), ask after printing whether to post the settlement}.
struct VatSummaryOptions {
    runtime::Date desde;
    runtime::Date hasta;
    bool control = true;
    bool final = true;
    bool asiento = true;

    runtime::Value toResult() const;
    // Nothing for a value of another shape.
    static std::optional<VatSummaryOptions> fromResult(const runtime::Value& result);
};

// The data checker's part in the VAT summary, filled by the data checks when
// they are built; until then the check tells the user it is not available
// and the summary goes on.
struct VatSummaryCheckServices {
    struct Result {
        int answer = 0;    // 0 not run (no write lock), 1 no errors, 2 errors
        std::string file;  // the HTML list of the errors
    };
    // PARAMADMONIVA and PROCESA of the checker over the period.
    std::function<Result(platform::WindowHandle owner, runtime::Date from, runtime::Date to)>
        PROCESA;
    // Opens the list of errors.
    std::function<void(const std::string& file)> MUESTRA;
};
VatSummaryCheckServices& vatSummaryCheckServices();

// The default VAT period for `today` with `periods` VAT periods a year (4
// quarters, 6 two-month periods, any other value months): the latest
// quarter or two-month period ending in a month not after today's; for
// months, the current month from the 28th on, else the month 30 days back.
std::array<runtime::Date, 2> defaultVatPeriod(runtime::Date today, long periods);

// RESUMENIVA: one run of the VAT summary of a period: its options, the
// optional data check, the collection of output and input VAT from the
// invoices and from bank and extra-movement entries, the printed summary
// (report 210) and, on request, the settlement entry of the period.
//
// A VAT row is a VAT line row of the invoicing layer (vat_line positions),
// or a group of such lines with their amounts summed; an empty row stands
// between the invoices' rows and those of the VAT posted by bank and
// extra-movement entries.
class RESUMENIVA {
public:
    // Asks the options with the default period; nothing when cancelled.
    using AskOptions =
        std::function<std::optional<VatSummaryOptions>(runtime::Date from, runtime::Date to)>;

    RESUMENIVA(platform::WindowHandle owner, AskOptions askOptions);

    // The whole run: options, check, collection, print, settlement.
    void PROCESA();
    // The run after the options were chosen.
    void PROCESA(const VatSummaryOptions& options);

    // AFECHAS := the default period of today.
    std::array<runtime::Date, 2> DETERMINAFECHAS();
    // The data check of the period: false when the user stops after errors.
    bool CONTROLFICHEROS();

    // Collects the rows of the period, the settlement amounts on the chart
    // (DEBE, HABER) and the carried refund; false, after "No hay datos en
    // este periodo", when there is no row at all. The wait box it opens is
    // closed by IMPRIMIR (or by itself when there is no data).
    bool LEEDATOS();
    // The VAT posted directly by bank and extra-movement entries.
    void MIRAIVABX();
    // The refund carried from earlier periods on the VAT receivable account.
    void MIRAIVADEVOLVERANTERIOR();

    // The printed summary's lines (column sets 1 titles, 2 details, 3
    // totals); shows the message about a negative carried refund.
    std::vector<printing::FormLine> summaryLines();
    // Prints them through the report window (report 210).
    void IMPRIMIR();

    // Offers and posts the settlement entry of the period: an extra
    // movement of type "P" dated the period's last day clearing every VAT
    // account against the payable (with its due date) or the receivable
    // account, written and posted whole or not at all under the company
    // write lock. A table that refuses the append is told by the writer and
    // nothing of the entry stays; the user is told the entry made only when
    // it was.
    void GENERAASIENTOIVA();

    platform::WindowHandle OVENTANA;
    std::array<runtime::Date, 2> AFECHAS;
    std::vector<runtime::Array> AREPERCUTIDO;
    std::vector<runtime::Array> ASOPORTADO;
    double NDEVOLVERANTERIOR = 0;
    bool SIFINAL = true;
    runtime::Date DFECHADEVOLVER;

private:
    AskOptions askOptions_;
};

}  // namespace vyr::taxbooks
