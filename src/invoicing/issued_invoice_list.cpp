/*
 * Backs the invoice lists with the texts of an invoice's party and operation, the delivery-note
 * commands, in-place cell edits and the choice of rows shown. The party functions read the record
 * their table stands on, while the list functions move that table themselves. Delivery-note work
 * goes through one shared set of callbacks, and each function here tests its callback before
 * calling it. Cell edits of both invoice tables run through one template and differ only in the
 * value that clears the cash basis.
 */
#include "invoicing/issued_invoice_list.h"

#include "accounting/account_code.h"
#include "accounting/operation_types.h"
#include "common/bulk_write_guard.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/ffacturas.h"
#include "data/party_lookup.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/date_range.h"

namespace vyr::invoicing {

namespace {

// A value that is not a string becomes an empty text, so a lookup that yields something else
// leaves the name blank.
std::string text(const runtime::Value& value) {
    return value.isString() ? value.asString() : std::string();
}

// An invoice of no party names the title of its account.
std::string accountParty(const std::string& account, bool agent) {
    return "* " +
           (agent ? accounting::NOMBRECUENTA(account) : text(accounting::LEECUENTA(account, 3)));
}

}  // namespace

std::string issuedInvoiceParty(data::FEMITIDAS& invoices, bool agent) {
    const double customer = invoices.CLIENTE();
    std::string party;
    if (customer > 0) {
        party = text(data::LEECLIENTE(customer, 3));
    } else if (customer == 0) {
        party = accountParty(invoices.CLCUENTA(), agent);
    } else {
        // The minus sign only marks the self-invoice: CLIENTE -7 reads supplier 7.
        party = core::TRADUCE_("Autofactura") + " : " + text(data::LEEPROVEEDOR(-customer, 3));
    }
    // Trimming covers the prefix too: with an empty account title the list shows "*", while the
    // agent text keeps "* ".
    return agent ? party : std::string(runtime::alltrim(party));
}

std::string receivedInvoiceParty(data::FRECIBIDAS& invoices, bool agent) {
    const double supplier = invoices.PROVEEDOR();
    // The list's column names a supplier only by a positive number.
    const bool named = agent ? supplier != 0 : supplier > 0;
    // PROVEEDOR -5 is looked up as -5 for the agent text, while the list falls back to the title
    // of PRCUENTA.
    const std::string party =
        named ? text(data::LEEPROVEEDOR(supplier, 3)) : accountParty(invoices.PRCUENTA(), agent);
    return agent ? party : std::string(runtime::alltrim(party));
}

std::string invoiceOperationText(std::string_view kind, double type, std::string_view account) {
    if (type == 0) return "* " + text(accounting::LEECUENTA(account, 3));
    return text(accounting::LEEOPERACION(kind, int(type), 4));
}

// Built on the first call and returned by reference, so what the installer assigns is what later
// calls here find.
DeliveryNoteServices& deliveryNoteServices() {
    static DeliveryNoteServices services;
    return services;
}

double SUMAALBARANES(std::string_view kind, double number) {
    // Calling an empty std::function throws, hence the test before the call.
    const auto& total = deliveryNoteServices().invoiceTotal;
    return total ? total(kind, number) : 0.0;
}

void FACTURAR(platform::WindowHandle owner, std::string_view kind, double party,
              const std::function<void(std::uint32_t record)>& made) {
    const auto& invoiceNewNote = deliveryNoteServices().invoiceNewNote;
    if (!invoiceNewNote) {
        core::NODISPONIBLE(core::TRADUCE_("Albaranes"));
        return;
    }
    for (;;) {
        const std::uint32_t record = invoiceNewNote(owner, kind, party);
        if (record == 0) return;
        // The caller is told before the question is asked, so the invoice is already known to it
        // when the user stops here.
        made(record);
        const std::string question =
            kind == "R" ? core::TRADUCE_("Factura grabada") + "\r\n\r\n" +
                              core::TRADUCE_("¿ Seguimos introduciendo facturas ?")
                        : core::TRADUCE_("Factura grabada.%n%n¿ Seguimos introduciendo facturas ?");
        if (!core::PREGUNTA(question)) return;
    }
}

std::uint32_t ASOCIAR(platform::WindowHandle owner, std::string_view kind, double party) {
    const auto& invoiceChosenNotes = deliveryNoteServices().invoiceChosenNotes;
    if (!invoiceChosenNotes) {
        core::NODISPONIBLE(core::TRADUCE_("Albaranes"));
        return 0;
    }
    // One attempt only, unlike FACTURAR, and the record goes back to the caller instead of to a
    // callback.
    return invoiceChosenNotes(owner, kind, party);
}

namespace {

template <class Invoices>
bool writeCell(Invoices& invoices, std::uint32_t record, std::string_view field,
               const runtime::Value& value, std::string_view cashOff) {
    // Tested before locking, so a column that is not written here never takes the company lock.
    if (field != "PUNTEADO" && field != "CCAJA" && field != "REGISTRO") return false;
    const common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    // With the list on record 15 and an edit of record 9, the table goes to 9, is written and
    // returns to 15, all before the lock is released on return.
    const std::uint32_t current = invoices.RECNO();
    invoices.GOTO(record);
    if (field == "PUNTEADO") {
        invoices.ESTADO(value.asLogical() ? "P" : " ");
    } else if (field == "CCAJA") {
        invoices.CCAJA(value.asLogical() ? "S" : cashOff);
    } else {
        invoices.REGISTRO(value.asNumber());
    }
    if (current != record) invoices.GOTO(current);
    return true;
}

}  // namespace

bool writeInvoiceCell(data::FEMITIDAS& invoices, std::uint32_t record, std::string_view field,
                      const runtime::Value& value) {
    return writeCell(invoices, record, field, value, " ");
}

bool writeInvoiceCell(data::FRECIBIDAS& invoices, std::uint32_t record, std::string_view field,
                      const runtime::Value& value) {
    return writeCell(invoices, record, field, value, "N");
}

void showAllInvoices(data::JSERVER& invoices, std::string_view kind) {
    const settings::RPARAMETROS& company = settings::companySettings();
    // The filter goes first; otherwise GOBOTTOM would stop at the last invoice of the narrowed
    // list.
    invoices.CLEARFILTER();
    invoices.SETORDER(kind == "R" ? company.NORDENRECIBIDAS : company.NORDENEMITIDAS);
    invoices.GOBOTTOM();
}

void showPartyInvoices(data::JSERVER& invoices, std::string_view kind, double party,
                       const std::optional<runtime::DateRange>& range) {
    const std::string field = kind == "R" ? "PROVEEDOR" : "CLIENTE";
    // Customer 25 gives "cliente=25"; str may pad the number with blanks, which are trimmed off.
    std::string shown =
        runtime::lower(field) + "=" + std::string(runtime::alltrim(runtime::str(party)));
    if (range) shown += ".and." + ui::CFILTRODESDEHASTA(*range);
    // The captures are copies because the filter goes on being evaluated after this function has
    // returned, when references to its locals would dangle.
    invoices.SETFILTER(
        [field, party, range](dbf::DBSERVER& t) {
            return t.FIELDGET(field).asNumber() == party &&
                   (!range || ui::SIENTREDESDEHASTA(t.FIELDGET("FECHA").asDate(), *range));
        },
        shown);
    invoices.GOBOTTOM();
}

}  // namespace vyr::invoicing
