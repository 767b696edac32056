#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/account_conversion.h"
#include "exchange/contaplus_layouts.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class FDIARIO;
class FDIARIOTXT;
class FEMITIDAS;
class FRECIBIDAS;
class FERIVA;
}  // namespace vyr::data

namespace vyr::exchange {

class ContaPlusExportFiles;

// One VAT type with a VAT account, as the export pairs journal lines with
// it: the account cut to the account-digit count, the rate and the kind ("R"
// output, "S" input).
struct VatAccount {
    std::string account;
    double rate = 0;
    std::string kind;
};
// Every VAT type of the company table "Tipoiva" whose VAT account is not
// empty, in the table's current order.
std::vector<VatAccount> vatAccountList();

// One VAT line of an invoice (company table "Eriva"), accounts through
// XCUENTA.
struct InvoiceVatLine {
    double rate = 0;
    std::string vatAccount;
    double vatTotal = 0;
    double surchargeRate = 0;
    std::string surchargeAccount;
    double surchargeTotal = 0;
    double base = 0;
};
// LEEIVAFACTURAEXP: the VAT lines of the issued ("E") or received (any other
// kind) invoice of internal number `number`, in the table's order; none when
// the number is not above 0.
std::vector<InvoiceVatLine> LEEIVAFACTURAEXP(std::string_view kind, double number);

// Why the export cannot write into the local folder `folder`: not given,
// missing, or not writable; the translated refusal naming it as `shown`, or
// "" when it can take the files.
std::string exportFolderRefusal(const std::filesystem::path& folder, const std::string& shown);

// The closing line of an export that wrote nothing into the local folder
// `folder` (blank when none was given): nothing was exported, and either no
// file was written there or the exchange files it holds are an earlier
// export's, left as they were (translated).
std::string notExportedText(const std::filesystem::path& folder);

// What an export wrote: how many journal entries, how many xdiario rows,
// and the folder that holds the files.
struct ExportSummary {
    int entries = 0;
    std::uint32_t rows = 0;
    std::filesystem::path folder;
};

// EXPORTARCONTABILIDAD: writes the company's journal entries of a date range
// as the ContaPlus exchange files (xdiario.dbf, xsubcta.dbf with its index,
// the empty xdatasi.dbf) into an export folder.
//
// The journal (company table 17) is walked in date order; each run of rows
// of one document (same TIPO and NUMERO) becomes rows of xdiario.dbf: the
// rows of issued ("E") and received ("R") invoices carry the invoice's
// number, its counterparts and, on the VAT and surcharge lines, the rate,
// base and party tax data (a journal row on a VAT or surcharge account that
// stands for several VAT lines of its invoice is written as one row per
// line, each with its own quota, rate and base, the quotas adding up to the
// journal row); any other run gets its VAT lines completed with
// counterpart, rate and base. Every account used that the chart holds gets
// one row of xsubcta.dbf. Every account code written goes through the one
// conversion given.
//
// The export reads company data only; it never touches the program-wide
// network-control switch. The renumbering it may run first is the
// journal's own (accounting::RENUMERARASIENTOS), which takes the company
// write lock and tells the user when another copy holds it; the export then
// stops.
//
// The files are written beside the folder's own and put in place only after
// the last row: a refusal or a failure leaves the folder as it was, and
// each ends telling the user so (notExportedText) once the wait box is
// closed. The wait box's Cancel button is not consulted: the export runs
// to the end of the range.
// An exchange file that cannot be written (a full disk, a folder another
// export is writing) is such a failure, told with the file and the
// system's reason; any other runtime::Error (a company table) goes to the
// caller, with nothing left in the folder.
class EXPORTARCONTABILIDAD {
public:
    // INIT: the currency columns and marker from the company settings
    // (ENEUROS): EURODEBE, EUROHABER, BASEEURO and "2" for euros, PTADEBE,
    // PTAHABER, BASEIMPO and "1" for pesetas.
    EXPORTARCONTABILIDAD();
    ~EXPORTARCONTABILIDAD();
    EXPORTARCONTABILIDAD(const EXPORTARCONTABILIDAD&) = delete;
    EXPORTARCONTABILIDAD& operator=(const EXPORTARCONTABILIDAD&) = delete;

    // The export of [from, to] into `folder`. Refuses with a message an
    // export folder that is empty, missing or not writable, and a
    // conversion that turns two accounts of the range's journal rows into
    // one ContaPlus code (naming both and the code); asks "¿ Renumeramos
    // los asientos ?" (Yes the default button), a Yes renumbering the
    // accounting periods the range takes (a renumbering refused stops the
    // export); with no journal row in the range shows "No hay ningún
    // asiento entre estas dos fechas" alone; an entry or invoice number too
    // wide for its ContaPlus field stops the export with a message naming
    // the entry. The refusals but that of an empty range end with
    // notExportedText. What was written when the files were put in place,
    // else nothing.
    std::optional<ExportSummary> EXPORTAR(runtime::Date from, runtime::Date to,
                                          const std::filesystem::path& folder,
                                          const AccountConversion& conversion);

private:
    xdiario::Field debit_;
    xdiario::Field credit_;
    xdiario::Field base_;
    std::string marker_;
    bool euros_;
};

}  // namespace vyr::exchange
