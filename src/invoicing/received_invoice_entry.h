#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoicing/automatic_adjustments.h"
#include "invoicing/invoice_advances.h"
#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::invoicing {

// What the quick entry of a new received invoice leaves for the editor: the
// supplier (table 13, by number, with its account), the register date, the
// amount to pay (the invoice's total), the first due date, the supplier's
// own invoice date and number, how it is paid (entity, at once on saving,
// payment form), the advance mode (1 none, 2 an advance invoice, 3 a
// compensation of advances, with its ready-made adjustment row) and the
// operation type and VAT type records.
struct NewReceivedInvoice {
    double supplier = 0;
    std::string supplierAccount;
    runtime::Date registered;
    double amount = 0;
    runtime::Date dueDate;
    runtime::Date supplierDate;
    std::string supplierNumber;
    double payingEntity = 0;
    bool payNow = false;
    double paymentForm = 0;
    int advanceMode = 1;
    AutomaticResult compensation;
    runtime::Array operationType;  // {record, TIPO, NUMERO, TEXTO, CUENTA, ...}
    runtime::Array vatType;        // the VAT-type record array
};

// NPROVEEDORRECIBIDAS: the supplier new received invoices are tied to (0
// none); the received-invoice list sets it when opened for one supplier.
inline double NPROVEEDORRECIBIDAS = 0;

// The received invoice already entered with the supplier's invoice number
// `number` (its first 20 characters), supplier `supplier` and supplier's
// date `date`, other than record `except`: its record number, or nothing.
// A blank number is never a duplicate. Table 14 keeps its order and
// position.
std::optional<std::uint32_t> findReceivedDuplicate(std::string_view number, double supplier,
                                                   runtime::Date date, std::uint32_t except = 0);

// RECIBIDAREPETIDA: true when the invoice must not be accepted as entered:
// a duplicate exists and the user, shown its number text and total, does
// not confirm it.
bool RECIBIDAREPETIDA(std::string_view number, double supplier, runtime::Date date,
                      std::uint32_t except = 0);

// What the supplier is owed through the invoice's due dates: the total,
// negated (due dates of received invoices are payments), less the
// adjustment rows set off against the supplier ("P").
double amountToPay(double total, const std::vector<AutomaticResult>& rows);

// The register date the quick entry proposes: today when the company keeps
// its register dates by the day ("H"), otherwise the accounting date of the
// latest received invoice, or the start of the fiscal year without any
// (1 January of this year when even that is unset). Table 14 keeps its
// position.
runtime::Date proposedRegisterDate();

// The adjustment row compensating the chosen advances: minus what their
// entries carry on the advance account, against the expense, inside the
// VAT base, not declared.
AutomaticResult compensationRow(std::string_view advanceAccount,
                                const std::vector<InvoiceAdvance>& chosen);

}  // namespace vyr::invoicing
