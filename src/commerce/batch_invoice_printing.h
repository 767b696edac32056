#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/due_date_set.h"
#include "accounting/references.h"
#include "commerce/invoice_notes.h"
#include "commerce/invoice_print_protocol.h"
#include "invoicing/additional_information.h"
#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::commerce {

// CLIMPFACTURAS: prints stored issued invoices made from delivery notes one
// after another through one document format, answering the formats as the
// invoicing tab of the invoice's editor would: the same detail lines and
// variables, read from the stored invoice (its number, dates, notes,
// customer, due dates, references, additional information, VAT lines and
// entry) instead of an editor's fields.
class CLIMPFACTURAS {
public:
    // `accountVariables` offers the CTA_ variables (the chart's groups and
    // accounts, given by the windows).
    explicit CLIMPFACTURAS(
        std::function<void(std::vector<printing::FormatVariable>&)> accountVariables = {});

    // MIRASIFACTURA: the invoice the issued-invoice table stands on links
    // at least one delivery note.
    bool MIRASIFACTURA();
    // LEEFACTURA: reads the invoice the table stands on; false (nothing
    // read) when it links no delivery note.
    bool LEEFACTURA();

    InvoicePrintProtocol& protocol() { return protocol_; }

private:
    InvoicePrintSource source(
        std::function<void(std::vector<printing::FormatVariable>&)> accountVariables);

    InvoiceNotes notes_{"E"};
    double number_ = 0;
    double customer_ = 0;
    runtime::Date date_, registered_;
    double register_ = 0;
    std::string numberText_, notesText_;
    double total_ = 0, bases_ = 0, vat_ = 0, firstRate_ = 0;
    runtime::Array party_;
    accounting::CLVTOS dues_;
    accounting::ACTREF references_{nullptr, "E", 0};
    std::unique_ptr<invoicing::CLINFOADICIONAL> additional_;
    InvoicePrintProtocol protocol_;
};

// The continuous printing of the issued invoices of `records` that link
// delivery notes: the user picks one of the issued-invoice formats ("FE"),
// then inside the wait window "Tomando datos..." each invoice but the last
// goes to the one print job titled "Listado de facturas", the window's
// cancel looked at before each; the last one closes the job once the wait
// window has closed, with no cancel looked at. Nothing without a format or
// such invoices; a cancel seen stops the run with no closing call. The
// issued-invoice table is left where it stood.
void IMPRESIONCONTINUAALBARANES(
    platform::WindowHandle owner, const std::vector<std::uint32_t>& records,
    std::function<void(std::vector<printing::FormatVariable>&)> accountVariables = {});

}  // namespace vyr::commerce
