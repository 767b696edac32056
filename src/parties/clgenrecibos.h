#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parties/receipt_variables.h"
#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::parties {

// What the generation dialog (VGENRECIBOS) returns, in its order.
struct ReceiptRunParameters {
    int month = 0;
    int year = 0;
    runtime::Date issued;      // "Fecha de emisión"
    runtime::Date registered;  // "Fecha de registro"
    double defaultAmount = 0;
    std::string defaultConcept;
    bool deliveryNotes = false;
    bool invoices = false;
};

// The windows of a run, installed by the windows libraries that build them:
// the generation dialog of a party kind (nothing when cancelled) and the
// values dialog "Claves de recibos" over its rows (true when accepted, the
// values typed into the rows' DATO).
struct ReceiptGenerationWindows {
    std::function<std::optional<ReceiptRunParameters>(platform::WindowHandle owner,
                                                      std::string_view kind)>
        generationDialog;
    std::function<bool(platform::WindowHandle owner, std::vector<ReceiptVariableRow>& rows)>
        variablesDialog;
};
ReceiptGenerationWindows& receiptGenerationWindows();

// What a run needs of the invoices' subsystem, which installs it with its
// posting services (the VAT types come through the VAT-type services of
// parties, vat_type_services.h, installed the same way): the adjustment
// writer, which carries the withholding of issued invoices, and, once the
// due-date rules are built, the rule stored with a ledger account and the
// date a rule gives for a base date. Without a rule evaluator an invoice
// falls due on its issue date.
struct ReceiptInvoiceServices {
    // Writes one adjustment line of invoice `number` of kind `kind` ("E" or
    // "R"): account, signed amount, counterpart letter and the flags new
    // entry, outside the VAT base and declared to third parties.
    std::function<void(std::string_view kind, double number, std::string_view account,
                       double amount, std::string_view letter, bool newEntry, bool outsideVat,
                       bool declared)>
        APUNTESER;
    std::function<std::string(std::string_view account)> LEETIPOVTOCTA;
    std::function<runtime::Date(std::string_view rule, runtime::Date base)> VTOAUTOMATICO2FECHA;
    // The totals of issued delivery note `number` from its stored lines, as
    // the commercial documents total every document (installed by them):
    // the note's amount, line count and CPI. Without it a note is totalled
    // from its receipt's rows, VAT and withholding.
    struct NoteTotals {
        double amount = 0;
        double lines = 0;
        std::string cpi;
    };
    std::function<NoteTotals(double number)> ALBARANTOTALES;
};
ReceiptInvoiceServices& receiptInvoiceServices();

// What became of the documents of one receipt: written; passed over, the
// kind's default VAT type or operation type missing; or refused (a record
// could not be written, told) with nothing of the receipt kept.
enum class ReceiptDocuments { Written, Skipped, Refused };

// The generation of documents from the recurring receipts of every customer
// ("C": issued invoices and issued delivery notes) or supplier ("P":
// received invoices) for one month (CLGENRECIBOS).
//
// A run: the generation dialog; the company write lock (the read-only
// company and the user's rights checked first); the work table filled from
// every party's schedule in the party table's current order; the values of
// the variables asked once (remembered in "rcbclav.dat"); every row's amount
// and description worked out; then, under a wait window, the documents of
// every receipt, each invoice with its VAT line, withholding, due date and
// journal entry. A receipt is passed over, silently, while the kind's default
// VAT type or operation type is missing; a row whose amount gives no number
// counts 0.
class CLGENRECIBOS {
public:
    CLGENRECIBOS() = default;

    // The whole run, from the dialog.
    void GENERAR(platform::WindowHandle owner, std::string_view kind);
    // The run after an accepted dialog. False when nothing was generated
    // (lock refused, the invoices' services missing, cancelled).
    bool run(platform::WindowHandle owner, std::string_view kind,
             const ReceiptRunParameters& parameters);

    // Fills the work table from every party's schedule for the month.
    void LEECLAVESAGENTES(dbf::DBSERVER& work, std::string_view kind, int month, int year);
    // Asks the variables and fills IMPORTE and CONCEPTO of every work row
    // (0 for an amount that gives no number); false when the user cancelled.
    bool EDITACLAVES(platform::WindowHandle owner, dbf::DBSERVER& work, double defaultAmount,
                     std::string_view defaultConcept, runtime::Date issued);
    // Gives both lists their values: date variables of descriptions from the
    // issue date, the rest asked in the values dialog, proposed from the
    // first remembered value of the same kind and name. True when accepted
    // or when nothing had to be asked.
    bool EDITACLAVESDLV(platform::WindowHandle owner, std::vector<ReceiptVariable>& amounts,
                        std::vector<ReceiptVariable>& concepts, runtime::Date issued);

    // The documents of the receipt at the work table's current row, as one
    // save, once the kind's default types are found; the table is left on
    // that row.
    ReceiptDocuments GENERAFACTALB(std::string_view kind, dbf::DBSERVER& work, runtime::Date issued,
                                   runtime::Date registered, bool deliveryNotes, bool invoices);
    double GENEMITIDA(dbf::DBSERVER& work, runtime::Date issued, runtime::Date registered);
    double GENRECIBIDA(dbf::DBSERVER& work, runtime::Date issued, runtime::Date registered);
    // False, the user told, when a record was refused.
    bool GENALBARANEMI(dbf::DBSERVER& work, double invoice, runtime::Date issued);

    // True when the kind's default VAT type and default operation type
    // exist.
    bool defaultsPresent(std::string_view kind) const;

    // Documents written by the last run.
    int invoicesWritten() const { return invoices_; }
    int notesWritten() const { return notes_; }

private:
    int invoices_ = 0;
    int notes_ = 0;
};

}  // namespace vyr::parties
