#include "invoicing/issued_invoice_list.h"

#include "accounting/account_code.h"
#include "accounting/operation_types.h"
#include "common/bulk_write_guard.h"
#include "core/traduce.h"
#include "data/ffacturas.h"
#include "data/party_lookup.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "ui/date_range.h"

namespace vyr::invoicing {

namespace {

std::string text(const runtime::Value& value) {
    return value.isString() ? value.asString() : std::string();
}

}  // namespace

std::string issuedInvoiceParty(data::FEMITIDAS& invoices, bool agent) {
    const double customer = invoices.CLIENTE();
    std::string party;
    if (customer > 0) {
        party = text(data::LEECLIENTE(customer, 3));
    } else if (customer == 0) {
        const std::string account = invoices.CLCUENTA();
        party = "* " + (agent ? accounting::NOMBRECUENTA(account)
                              : text(accounting::LEECUENTA(account, 3)));
    } else {
        party = core::TRADUCE_("Autofactura") + " : " + text(data::LEEPROVEEDOR(-customer, 3));
    }
    return agent ? party : std::string(runtime::alltrim(party));
}

std::string invoiceOperationText(std::string_view kind, double type, std::string_view account) {
    if (type == 0) return "* " + text(accounting::LEECUENTA(account, 3));
    return text(accounting::LEEOPERACION(kind, int(type), 4));
}

DeliveryNoteServices& deliveryNoteServices() {
    static DeliveryNoteServices services;
    return services;
}

double SUMAALBARANES(std::string_view kind, double number) {
    const auto& total = deliveryNoteServices().invoiceTotal;
    return total ? total(kind, number) : 0.0;
}

bool writeIssuedInvoiceCell(data::FEMITIDAS& invoices, std::uint32_t record, std::string_view field,
                            const runtime::Value& value) {
    if (field != "PUNTEADO" && field != "CCAJA" && field != "REGISTRO") return false;
    const common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    const std::uint32_t current = invoices.RECNO();
    invoices.GOTO(record);
    if (field == "PUNTEADO") {
        invoices.ESTADO(value.asLogical() ? "P" : " ");
    } else if (field == "CCAJA") {
        invoices.CCAJA(value.asLogical() ? "S" : " ");
    } else {
        invoices.REGISTRO(value.asNumber());
    }
    if (current != record) invoices.GOTO(current);
    return true;
}

void showAllIssuedInvoices(data::FEMITIDAS& invoices) {
    invoices.CLEARFILTER();
    invoices.SETORDER(settings::companySettings().NORDENEMITIDAS);
    invoices.GOBOTTOM();
}

void showCustomerIssuedInvoices(data::FEMITIDAS& invoices, double customer,
                                const std::optional<runtime::DateRange>& range) {
    std::string shown = "cliente=" + std::string(runtime::alltrim(runtime::str(customer)));
    if (range) shown += ".and." + ui::CFILTRODESDEHASTA(*range);
    invoices.SETFILTER(
        [customer, range](dbf::DBSERVER& t) {
            return t.FIELDGET("CLIENTE").asNumber() == customer &&
                   (!range || ui::SIENTREDESDEHASTA(t.FIELDGET("FECHA").asDate(), *range));
        },
        shown);
    invoices.GOBOTTOM();
}

}  // namespace vyr::invoicing
