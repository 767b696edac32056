#include "invoicing/windows/invoicing_commands.h"

#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/table_numbers.h"
#include "invoicing/issued_invoice_list.h"
#include "invoicing/windows/invoice_register.h"
#include "invoicing/windows/issued_invoice_list.h"
#include "invoicing/windows/received_invoice_list.h"
#include "invoicing/windows/received_invoice_register.h"
#include "invoicing/windows/viva.h"
#include "platform/windows/window_handles.h"

namespace vyr::invoicing {

void installInvoicingCommands(core::EntryFunctions& entries) {
    using platform::WindowHandle;
    // Output VAT is charged on issued invoices ("R"), input VAT borne on
    // received ones ("S").
    entries.install("IVAREPERCUTIDO", [](WindowHandle owner, double) {
        EDICIONIVA(platform::widgetOf(owner), true, "R", true);
    });
    entries.install("EMITIDAS", [](WindowHandle owner, double) {
        EDICIONEMITIDAS(platform::widgetOf(owner), true, true, nullptr, 0);
    });
    entries.install("RECIBIDAS", [](WindowHandle owner, double) {
        EDICIONRECIBIDAS(platform::widgetOf(owner), true, true, nullptr, 0);
    });
    // The register of issued invoices, over the whole table in the
    // company's order.
    entries.install("ADMONLEMIG", [](WindowHandle owner, double) {
        showAllInvoices(data::companyTable<data::FEMITIDAS>(data::kEmitidas), "E");
        EMIIMPRESION(platform::widgetOf(owner)).IMPRIME(213, true);
    });
    // The register of received invoices, over the whole table in the
    // company's order.
    entries.install("ADMONLRECG", [](WindowHandle owner, double) {
        showAllInvoices(data::companyTable<data::FRECIBIDAS>(data::kRecibidas), "R");
        RECIMPRESION(platform::widgetOf(owner)).IMPRIME(212, true);
    });
    entries.install("IVASOPORTADO", [](WindowHandle owner, double) {
        EDICIONIVA(platform::widgetOf(owner), true, "S", true);
    });
}

}  // namespace vyr::invoicing
