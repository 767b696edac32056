#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class FEMITIDAS;
class FRECIBIDAS;
class JSERVER;
}  // namespace vyr::data

namespace vyr::invoicing {

// What the issued-invoice list shows and changes of the invoice its table
// stands on.

// The party of the invoice: the customer's name; for an occasional customer
// (CLIENTE 0) "* " and the title of the invoice's account; for a
// self-invoice (CLIENTE negative) "Autofactura : " and the supplier's name.
// Trimmed for the list's column; as stored for the agent text of formats and
// merges (`agent`), whose occasional account title is the chart's
// NOMBRECUENTA. Reading the party moves the party tables.
std::string issuedInvoiceParty(data::FEMITIDAS& invoices, bool agent = false);

// The party of a received invoice: the supplier's name; for an invoice of
// no supplier (PROVEEDOR 0, and for the list's column any number not above
// 0) "* " and the title of the invoice's account. Trimmed for the list's
// column; as stored for the agent text of formats, whose account title is
// the chart's NOMBRECUENTA.
std::string receivedInvoiceParty(data::FRECIBIDAS& invoices, bool agent = false);

// The operation an invoice of `kind` ("E" issued, "R" received) was booked
// as: the name of its operation type, or for type 0 "* " and the title of
// its counterpart account as the chart stores it.
std::string invoiceOperationText(std::string_view kind, double type, std::string_view account);

// What the invoice lists ask of the delivery notes, installed by the
// subsystem that keeps them; an operation left empty tells the user that
// delivery notes are not part of this build (the total then is 0). `kind`
// is the invoices' ("E" issued, customers' notes; "R" received, suppliers').
struct DeliveryNoteServices {
    // The total of the delivery notes invoice `number` of `kind` invoices.
    std::function<double(std::string_view kind, double number)> invoiceTotal;
    // A new delivery note for `party` entered by the user and invoiced at
    // once in a new invoice: the invoice's record, 0 when either was not
    // saved.
    std::function<std::uint32_t(platform::WindowHandle owner, std::string_view kind, double party)>
        invoiceNewNote;
    // The delivery notes of `party` without invoice that the user chooses,
    // invoiced in a new invoice: its record, 0 when none.
    std::function<std::uint32_t(platform::WindowHandle owner, std::string_view kind, double party)>
        invoiceChosenNotes;
    // Prints, in one job with a document format the user chooses, the
    // issued invoices of `records` that invoice delivery notes.
    std::function<void(platform::WindowHandle owner, const std::vector<std::uint32_t>& records)>
        printWithNotes;
};
DeliveryNoteServices& deliveryNoteServices();
// SUMAALBARANES: the installed total, 0 without it.
double SUMAALBARANES(std::string_view kind, double number);
// FACTURAR ("Albarán" of the invoice lists): new delivery notes of `party`
// invoiced one after the other while the user goes on after "Factura
// grabada."; `made` is told each invoice's record. Stops at the first note
// or invoice not saved.
void FACTURAR(platform::WindowHandle owner, std::string_view kind, double party,
              const std::function<void(std::uint32_t record)>& made);
// ASOCIAR ("Asociar"): the record of a new invoice of the notes of `party`
// the user chooses; 0 when none was chosen or saved.
std::uint32_t ASOCIAR(platform::WindowHandle owner, std::string_view kind, double party);

// Writes one in-place edit of an invoice list into invoice `record` under
// the company write lock (nothing written when it is refused): "PUNTEADO"
// ticks (ESTADO "P") or unticks (" "), "CCAJA" sets cash-basis VAT ("S", or
// when cleared " " for an issued invoice and "N" for a received one),
// "REGISTRO" the register number. The table goes back to the record it
// stood on. False for any other field or a refused lock.
bool writeInvoiceCell(data::FEMITIDAS& invoices, std::uint32_t record, std::string_view field,
                      const runtime::Value& value);
bool writeInvoiceCell(data::FRECIBIDAS& invoices, std::uint32_t record, std::string_view field,
                      const runtime::Value& value);

// Every invoice of `kind` ("E" issued, "R" received) in the company's list
// order (by date when the setting "EMI_ORDEN" or "REC_ORDEN" says "F", else
// by number), without filter, on the last one.
void showAllInvoices(data::JSERVER& invoices, std::string_view kind);

// Narrows the list to the invoices of `party` (the customer of an issued
// invoice, the supplier of a received one), dated within `range` when one
// is given (a typed filter; its text only shows it), and goes to the last
// of them.
void showPartyInvoices(data::JSERVER& invoices, std::string_view kind, double party,
                       const std::optional<runtime::DateRange>& range);

}  // namespace vyr::invoicing
