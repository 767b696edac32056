/*
 * Deletes commercial documents together with the rows that depend on them, and finds the invoice
 * that forbids deleting a delivery note. BORRAALBARAN and BORRARTODOSALBARANES deal with the user,
 * check for an invoice and take the company write lock; both then call BORRA1ALB, which runs
 * deleteDocument inside one whole save. Within it the order matters: lines, split rows and links
 * go first, then the stock recount, and the header last. A refusal at any step returns false up
 * the chain.
 */
#include "commerce/document_deletion.h"

#include <vector>

#include "commerce/document_invoicing.h"
#include "commerce/document_kinds.h"
#include "commerce/stock_counters.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace {

using runtime::Value;

data::JSERVER& table(int number, int order = 0) {
    return data::companyTable<data::JSERVER>(number, order);
}

// Deletes every row of F_albRep under `type` whose `field` (order 1 on
// ALBARAN, 2 on FACTURA) is `number`. False, the user told, at a row that
// could not be deleted.
bool deleteRows(int order, const std::string& type, double number) {
    data::JSERVER& rows = table(data::kRepartoAlbaranes);
    const int previous = rows.INDEXORD();
    rows.SETORDER(order);
    bool deleted = true;
    // Each pass seeks the key again, since the row found before is gone. A refused deletion has to
    // end the loop: the row would still be there and the same seek would find it again.
    while (deleted && rows.SEEK(Value(type + runtime::str(number, 8))))
        deleted = core::deleteOrTell(rows);
    rows.SETORDER(previous);
    return deleted;
}

// The link kinds that name a document of `kind` as their origin
// (ALBARAN) and those it holds (FACTURA).
std::vector<std::string> originLinks(const std::string& kind) {
    // Read with heldLinks, the letters pair up: "P" ties a quote to an issued note, "Q" a quote to
    // a customer order, "F" a customer order to an issued note and "C" a supplier order to a
    // received note. A new link kind needs an entry in both lists, or deleting one of its ends
    // leaves the link behind.
    if (kind == "P") return {"P", "Q"};
    if (kind == "F") return {"F"};
    if (kind == "C") return {"C"};
    return {};
}
std::vector<std::string> heldLinks(const std::string& kind) {
    if (kind == "E") return {"P", "F"};
    if (kind == "R") return {"C"};
    if (kind == "F") return {"Q"};
    return {};
}

// BORRA1ALB's steps, in the caller's save; false at the first refusal.
bool deleteDocument(data::JSERVER& headers, const std::string& kind, bool showProgress) {
    const DocumentKind& k = documentKind(kind);
    data::MARCAPOSICION position(&headers);
    const double number = headers.FIELDGET("NUMERO").asNumber();
    data::JSERVER& lines = table(k.linesTable, 1);
    std::vector<double> items;
    while (lines.SEEK(Value(kind + runtime::str(number, 8)))) {
        // The item numbers are gathered while the lines still exist, because the recount below
        // runs after they are deleted. An item on two lines is listed twice.
        if (lines.FIELDGET("TIPO").asString() == "0")
            items.push_back(lines.FIELDGET("ARTICULO").asNumber());
        if (!core::deleteOrTell(lines)) return false;
    }
    if (isDeliveryNote(kind) && !deleteRows(1, kind, number)) return false;
    for (const std::string& link : originLinks(kind))
        if (!deleteRows(1, link, number)) return false;
    for (const std::string& link : heldLinks(kind))
        if (!deleteRows(2, link, number)) return false;
    if (isDeliveryNote(kind) && !RECALCULALISTA(items, showProgress)) return false;
    // The header table is shared and the steps above may have moved it, so it goes back to the
    // document before its current row is deleted.
    position.RECUPERA();
    return core::deleteOrTell(headers);
}

}  // namespace

std::optional<std::string> invoiceOfNote(const std::string& kind, double number) {
    if (!isDeliveryNote(kind)) return std::nullopt;
    const DocumentKind& k = documentKind(kind);
    data::JSERVER& headers = table(k.headerTable);
    double invoice = 0;
    {
        data::MARCAPOSICION position(&headers);
        headers.SETORDER(data::orders::documentos::kNumero);
        if (headers.SEEK(Value(number))) invoice = headers.FIELDGET("FACTURA").asNumber();
        position.RECUPERA();
    }
    // The header names no invoice, so the note's split rows are searched until one has an invoice
    // number. The seek result needs no test: the loop condition checks that the row belongs to
    // this note.
    if (invoice <= 0) {
        data::JSERVER& rows = table(data::kRepartoAlbaranes);
        data::MARCAPOSICION position(&rows);
        rows.SETORDER(data::orders::reparto_albaranes::kAlbaran);
        rows.SEEK(Value(kind + runtime::str(number, 8)));
        for (; invoice <= 0 && !rows.EOF_() && rows.FIELDGET("TIPO").asString() == kind &&
               rows.FIELDGET("ALBARAN").asNumber() == number;
             rows.SKIP())
            invoice = rows.FIELDGET("FACTURA").asNumber();
        position.RECUPERA();
    }
    if (invoice <= 0) return std::nullopt;
    const std::string text = std::string(runtime::alltrim(
        PLANTFACTURA(kind == "E" ? data::kEmitidas : data::kRecibidas, 1, invoice)));
    // When the invoice's text comes out blank its plain number is returned, so the text is not
    // empty for an invoiced note.
    return text.empty() ? std::string(runtime::alltrim(runtime::str(invoice, 8))) : text;
}

bool BORRA1ALB(data::JSERVER& headers, const std::string& kind, bool showProgress) {
    // One save: a row another user holds takes the deletion back whole, so
    // that no document is left without its lines or links to one gone.
    return data::wholeSave(core::TRADUCE_("el borrado de un documento"),
                           [&] { return deleteDocument(headers, kind, showProgress); });
}

bool BORRAALBARAN(data::JSERVER& headers, const std::string& kind) {
    using core::TRADUCE_;
    if (const std::optional<std::string> invoice =
            invoiceOfNote(kind, headers.FIELDGET("NUMERO").asNumber())) {
        core::MUESTRAERROR(core::_1(
            TRADUCE_("Este albarán está en la factura %1 y no se puede borrar"), *invoice));
        return false;
    }
    // The question comes before the lock, so other users are not kept waiting while this one
    // decides.
    if (!core::PREGUNTA(TRADUCE_("¿ Lo borramos ?"))) return false;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    return BORRA1ALB(headers, kind, true);
}

bool BORRARTODOSALBARANES(data::JSERVER& headers, const std::string& kind) {
    using core::TRADUCE_;
    if (!core::PREGUNTA(TRADUCE_("¿ Borramos todos los registros activos ?"))) return false;
    if (!common::MOVIMIENTOPELIGROSO(TRADUCE_("Borrar todos los registros activos"))) return false;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    std::vector<std::uint32_t> records;
    // The record numbers are collected before anything is deleted, because deleting rows and
    // moving the table during the scan would upset the walk through the current view.
    for (headers.GOTOP(); !headers.EOF_(); headers.SKIP()) records.push_back(headers.RECNO());
    std::string kept;
    bool deleted = true;
    for (std::uint32_t record : records) {
        headers.GOTO(record);
        if (const std::optional<std::string> invoice =
                invoiceOfNote(kind, headers.FIELDGET("NUMERO").asNumber())) {
            kept += "\r\n          " + *invoice;
            continue;
        }
        // A document another user holds stops the run there, told; the
        // documents after it stay.
        deleted = BORRA1ALB(headers, kind, false);
        if (!deleted) break;
    }
    headers.GOTOP();
    if (!kept.empty())
        core::MENSAJE(TRADUCE_("Los albaranes de estas facturas no se han borrado :") + kept);
    return deleted;
}

}  // namespace vyr::commerce
