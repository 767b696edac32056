// The transfer of issued and received invoices with their VAT lines, due
// dates and adjustment postings, and of investment goods.

#include <cmath>

#include "common/record_numbering.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/transfer_mark.h"
#include "exchange/trasvase.h"
#include "invoicing/vat_lines.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

using runtime::Value;
using namespace data;

// Export.

void TRASVASE::EXPORTAUNAEMITIDA() {
    const TransferRow invoice = TransferRow::of(T(kEmitidas));
    F(kEmitidas).append(invoice);
    // Customer 0 names nobody: no party travels, and the import keeps 0.
    const double customer = invoice.number("CLIENTE");
    if (customer >= 1)
        exportPartyNumbered(kClientes, customer);
    else
        exportPartyNumbered(kProveedores, -customer);
    exportInvoiceRows(kEmitidas, "E", invoice.text("CLCUENTA"), invoice);
}

void TRASVASE::EXPORTAUNARECIBIDA() {
    const TransferRow invoice = TransferRow::of(T(kRecibidas));
    F(kRecibidas).append(invoice);
    exportPartyNumbered(kProveedores, invoice.number("PROVEEDOR"));
    exportInvoiceRows(kRecibidas, "R", invoice.text("PRCUENTA"), invoice);
}

void TRASVASE::exportInvoiceRows(int table, const char* kind, const std::string& partyAccount,
                                 const TransferRow& invoice) {
    EXPORTAUNACUENTA(partyAccount);
    EXPORTAUNAOPERACION(kind, invoice.number("TIPOOP"));
    EXPORTAUNACUENTA(invoice.text("TOCUENTA"));
    const double number = invoice.number("NUMERO");
    EXPORTAERIVA(kind, number);
    EXPORTAVENCIMIENTOS(kind, number);
    EXPORTAREFERENCIAS(kind, number);
    EXPORTAAJUSTES(kind, number);
    EXPORTAANALITICA(kind, number);
    exportLinkingDocuments(table, number);
}

void TRASVASE::EXPORTAERIVA(const std::string& kind, double number) {
    JSERVER& lines = T(kLineasIva);
    // A line of an older version gets its empty flags stored as "N" as it is
    // read, and travels with them.
    for (const runtime::Array& record : invoicing::LEEIVAFACTURA(kind, number, true)) {
        const TransferRow line(lines, runtime::Array(record.begin() + 1, record.end()));
        F(kLineasIva).append(line);
        EXPORTAUNIVA(line.text("TIPO"), line.number("NUMERO"));
        EXPORTAUNACUENTA(line.text("IVA_CTA"));
        EXPORTAUNACUENTA(line.text("RE_CTA"));
    }
}

void TRASVASE::EXPORTAVENCIMIENTOS(const std::string& kind, double number) {
    JSERVER& dues = T(kVencimientos);
    dues.SETORDER(data::orders::vencimientos::kTipo);
    for (bool more = dues.SEEK(Value(kind + runtime::str(number, 8, 0))); more && !dues.EOF_();
         more = dues.SKIP()) {
        TransferRow due = TransferRow::of(dues);
        if (due.text("TIPO") != kind || due.number("TPNUMERO") != number) break;
        // What was paid in the source is not paid in the target.
        due.set("PENDIENTE", Value(0));
        F(kVencimientos).append(due);
        if (!runtime::alltrim(due.text("CUENTA")).empty()) EXPORTAUNACUENTA(due.text("CUENTA"));
        if (due.number("PTIPO") != 0) EXPORTAUNTIPOVTO(due.number("PTIPO"));
        exportBankNumbered(due.number("PENTIDAD"));
    }
}

void TRASVASE::EXPORTAAJUSTES(const std::string& kind, double number) {
    JSERVER& adjustments = T(kAjustes);
    adjustments.SETORDER(data::orders::ajustes::kNumero);
    for (bool more = adjustments.SEEK(Value(kind + runtime::str(number, 8, 0)));
         more && !adjustments.EOF_(); more = adjustments.SKIP()) {
        const TransferRow posting = TransferRow::of(adjustments);
        if (posting.text("TIPO") != kind || posting.number("NUMERO") != number) break;
        F(kAjustes).append(posting);
        EXPORTAUNACUENTA(posting.text("CUENTA"));
    }
}

void TRASVASE::EXPORTAUNLBI() {
    TransferRow good = TransferRow::of(T(kBienesInversion));
    // The rows of the depreciation table posted through extra movements name
    // movements of this company: they travel as manual rows of the amounts
    // they posted on the depreciation-charge account.
    if (transferHooks().fixedSchedule)
        good.set("CUADRO",
                 Value(transferHooks().fixedSchedule(good.text("CUADRO"), good.text("CUENDOTA"))));
    F(kBienesInversion).append(good);
    EXPORTAUNACUENTA(good.text("CUENAMORT"));
    EXPORTAUNACUENTA(good.text("CUENBIEN"));
    EXPORTAUNACUENTA(good.text("CUENDOTA"));
}

// Import.

int TRASVASE::IMPORTASOLOEMITIDAS() {
    return importInvoices(kEmitidas, core::TRADUCE_("Importando nuevas Emitidas"));
}

int TRASVASE::IMPORTASOLORECIBIDAS() {
    return importInvoices(kRecibidas, core::TRADUCE_("Importando nuevas Recibidas"));
}

// Issued invoices name a customer, or (a self-invoice) minus a supplier;
// received ones a supplier. 0 names nobody and stays 0.
int TRASVASE::importInvoices(int table, const std::string& text) {
    const bool issued = table == kEmitidas;
    const char* partyField = issued ? "CLIENTE" : "PROVEEDOR";
    return importRows(
        {.table = table,
         .text = text,
         .numbered = "NUMERO",
         .centAmounts = {"TOTAL", "TOTALDECL"},
         .posted = true},
        [&](TransferRow& row) {
            row.set("TIPOOP",
                    Value(reKeyKind(kTiposOperacion, issued ? "E" : "R", row.number("TIPOOP"))));
            const double party = row.number(partyField);
            row.set(partyField,
                    Value(party >= 1
                              ? IMPORTAMIRANUMERO(issued ? kClientes : kProveedores, Value(party))
                          : party < 0 && issued ? -IMPORTAMIRANUMERO(kProveedores, Value(-party))
                                                : 0.0));
        });
}

// The VAT lines of one invoice are converted together: the last line's base
// takes what the rounding of each amount lost, so that the invoice's
// converted lines add up to the conversion of their sum, as its converted
// total does, and its entry balances.
int TRASVASE::IMPORTASOLOERIVA() {
    return eachGroup(
        kLineasIva,
        core::_1(core::TRADUCE_("Importando %1 de facturas"), settings::companySettings().ETIIVA),
        [](const TransferRow& line) { return std::to_string(line.number("FACTURA")); },
        [&](TransferRow& line, RowGroup& group) {
            line.set("FACTURA",
                     Value(IMPORTAMIRANUMERO(static_cast<int>(NTABLA), line["FACTURA"])));
            const double type = line.number("NUMERO");
            line.set("NUMERO", Value(type > 0 ? reKeyKind(kTiposIva, line.text("TIPO"), type)
                                              : -reKeyKind(kTiposIva, "S", -type)));
            for (const char* amount : {"BASE", "IVA_TOTAL", "RE_TOTAL"})
                convertInGroup(line, amount, group);
        },
        [&](RowGroup& group, double loss) {
            takeLoss(group.rows.back(), "BASE", loss);
            for (const TransferRow& line : group.rows) appendTo(kLineasIva, line);
        });
}

int TRASVASE::IMPORTASOLOVENCIMIENTOS() {
    if (!has(kVencimientos)) return 0;
    double last = common::NUEVONUMERO(T(kVencimientos)) - 1;
    const int reKeyTable = NTABLA == kExtras ? kExapun : static_cast<int>(NTABLA);
    return eachGroup(
        kVencimientos, core::TRADUCE_("Importando vencimientos"),
        [](const TransferRow& due) {
            return due.text("TIPO") + runtime::str(due.number("TPNUMERO"), 10, 0);
        },
        [&](TransferRow& due, RowGroup& group) {
            convertInGroup(due, "IMPORTE", group);
            due.set("TPNUMERO", Value(IMPORTAMIRANUMERO(reKeyTable, due["TPNUMERO"])));
            if (due.number("PTIPO") > 0)
                due.set("PTIPO", Value(IMPORTAMIRANUMERO(kTiposVencimiento, due["PTIPO"])));
            // Below 1 the entity is a kind of payment, not a bank.
            if (due.number("PENTIDAD") > 0)
                due.set("PENTIDAD", Value(IMPORTAMIRANUMERO(kBancos, due["PENTIDAD"])));
        },
        [&](RowGroup& group, double loss) {
            takeLoss(group.rows.back(), "IMPORTE", loss);
            for (TransferRow& due : group.rows) {
                // Imported due dates are wholly pending: the payments of the
                // source company are not the target's.
                due.set("PENDIENTE", due["IMPORTE"]);
                due.set("NUMERO", Value(++last));
                appendTo(kVencimientos, due);
            }
        });
}

int TRASVASE::IMPORTASOLOAJUSTES() {
    return importRows({.table = kAjustes,
                       .text = core::TRADUCE_("Importando Ajustes de facturas"),
                       .reKeyings = {{"NUMERO", static_cast<int>(NTABLA)}},
                       .centAmounts = {"IMPORTE"}});
}

int TRASVASE::IMPORTASOLOLBI() {
    // The step shows its text without a total or a position.
    core::MENSESPERATEXTO(core::TRADUCE_("Importando nuevos bienes de inversión"));
    return importRows({.table = kBienesInversion, .text = {}}, [](TransferRow& good) {
        // The received invoice and the supplier a good names
        // are numbers of the source company, which here would
        // name others; the goods' transfer carries neither,
        // so the good arrives without them.
        good.set("RECIBIDA", Value(0));
        good.set("PROVEEDOR", Value(0));
    });
}

int TRASVASE::IMPORTAEMITIDAS() {
    OCONTABILIZAR = std::make_unique<common::LISTANUMEROS>(8, 0);
    IMPORTACUENTAS();
    IMPORTASOLOIVA();
    IMPORTASOLOOPERACIONES();
    IMPORTASOLOCLIENTES();
    IMPORTASOLOPROVEEDORES();
    const int count = IMPORTASOLOEMITIDAS();
    linkWaitingDocuments();
    IMPORTASOLOERIVA();
    IMPORTASOLOTIPOVTOS();
    IMPORTASOLOVENCIMIENTOS();
    IMPORTASOLOREFERENCIAS();
    IMPORTASOLOAJUSTES();
    IMPORTASOLOANALITICA();
    IMPORTACONTABILIZA();
    refigureParties(kClientes);
    return count;
}

int TRASVASE::IMPORTARECIBIDAS() {
    OCONTABILIZAR = std::make_unique<common::LISTANUMEROS>(8, 0);
    IMPORTACUENTAS();
    IMPORTASOLOIVA();
    IMPORTASOLOOPERACIONES();
    IMPORTASOLOPROVEEDORES();
    const int count = IMPORTASOLORECIBIDAS();
    linkWaitingDocuments();
    IMPORTASOLOERIVA();
    IMPORTASOLOTIPOVTOS();
    IMPORTASOLOVENCIMIENTOS();
    IMPORTASOLOREFERENCIAS();
    IMPORTASOLOAJUSTES();
    IMPORTASOLOANALITICA();
    IMPORTACONTABILIZA();
    refigureParties(kProveedores);
    return count;
}

// The invoiced figures of the parties now count the imported invoices; a
// take-back adds them up again without them.
void TRASVASE::refigureParties(int table) {
    step(core::TRADUCE_("Recalculando importes de clientes y proveedores"), 0);
    if (save_) save_->onTakeBack(kPartyFiguresStep, std::to_string(table));
    recomputePartyFigures(table);
}

int TRASVASE::IMPORTALBI() {
    IMPORTACUENTAS();
    return IMPORTASOLOLBI();
}

}  // namespace vyr::exchange
