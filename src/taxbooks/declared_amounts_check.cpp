/*
 * Checks that each invoice's total plus its adjustments equals the amount it declares for third
 * parties, and reports the ones that disagree. CONTROLDECLARACIONTERCEROS drives the check: one
 * template walks the issued or the received table and collects the mismatches, a writer turns them
 * into an HTML page, and the user decides whether to go on. The template reads the table's current
 * record through overloads chosen by table class, so both kinds of invoice go through the same
 * comparison.
 */
#include "taxbooks/declared_amounts_check.h"

#include <cmath>

#include "common/amount_texts.h"
#include "common/dochtm.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/shell_open.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/adjustment_lines.h"
#include "runtime/text.h"
#include "taxbooks/invoice_numbers.h"
#include "ui/desformatea.h"

namespace vyr::taxbooks {

namespace {

using core::TRADUCE_;

// Position of the name in the rows of the customer and supplier lookups.
constexpr int kNombre = 3;

std::string partyName(data::FEMITIDAS& t) {
    return std::string(runtime::alltrim(data::LEECLIENTE(t.CLIENTE(), kNombre).asString()));
}
std::string partyName(data::FRECIBIDAS& t) {
    return std::string(runtime::alltrim(data::LEEPROVEEDOR(t.PROVEEDOR(), kNombre).asString()));
}

// `issued` must agree with the table class passed: it picks the kind of adjustments read and their
// sign. The walk ends with the table past its last record.
template <class Table>
std::vector<DeclaredAmountMismatch> mismatches(Table& invoices, bool issued) {
    std::vector<DeclaredAmountMismatch> found;
    invoicing::BASEAPUNTESER adjustments(issued ? "E" : "R");
    for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP(1)) {
        adjustments.LEE(invoices.NUMERO(), true);
        // Received invoices count their adjustments with the opposite sign. A received invoice of
        // 100 whose lines add up to -20 gets a = 20, so it agrees when 120 is declared.
        const double a = issued ? adjustments.SUMADECLTERCEROS() : -adjustments.SUMADECLTERCEROS();
        const double total = invoices.TOTAL();
        const double declared = invoices.TOTALDECL();
        // The amounts are binary doubles, so equal sums may differ in their last digits. The
        // margin absorbs that and still catches one cent: 100 + 0 - 99.99 leaves 0.01, which is
        // reported.
        if (std::abs(total + a - declared) <= 0.001) continue;
        found.push_back({partyName(invoices), invoiceNumberText(invoices), invoices.FECHA(), total,
                         a, declared});
    }
    return found;
}

}  // namespace

std::vector<DeclaredAmountMismatch> declaredAmountMismatches(bool issued) {
    if (issued) return mismatches(data::companyTable<data::FEMITIDAS>(data::kEmitidas), true);
    return mismatches(data::companyTable<data::FRECIBIDAS>(data::kRecibidas), false);
}

void writeDeclaredAmountMismatches(const std::vector<DeclaredAmountMismatch>& mismatches,
                                   bool issued, const std::string& file) {
    common::DOCHTM page(file, TRADUCE_("Declaración de terceros, errores en facturas") + " " +
                                  TRADUCE_(issued ? "Emitidas" : "Recibidas"));
    page.CRLF(1);
    page.TABLA(true,
               "style=\"text-align: right; margin-left: auto; margin-right: auto;\" border=\"1\"");
    const std::string centre = "style=\"TEXT-ALIGN: center\"";
    page.FILA(true);
    // These eight titles pair by position with the cells written below: three of text, then five
    // amounts. A column added or moved here needs the same change there.
    for (const char* title : {issued ? "Cliente" : "Proveedor", "Factura", "Fecha", "Total",
                              "Ajustes", "Total+Ajustes", "A declarar", "Desajuste"})
        page.CELDACABECERA(TRADUCE_(title), centre);
    page.FILA(false);
    for (const DeclaredAmountMismatch& m : mismatches) {
        page.FILA(true);
        page.CELDA(m.party, "style=\"TEXT-ALIGN: left\"");
        page.CELDA(m.number, centre);
        page.CELDA(ui::dateText(m.date), centre);
        // The last amount is positive when too little is declared: total 100, adjustments 20 and
        // declared 100 print 120 as the corrected total and 20 as the difference.
        for (double amount : {m.total, m.adjustments, m.total + m.adjustments, m.declared,
                              m.total + m.adjustments - m.declared})
            page.CELDA(common::PNUMERO(amount));
        page.FILA(false);
    }
    page.TABLA(false);
    page.CIERRA();
}

bool CONTROLDECLARACIONTERCEROS(int table) {
    const bool issued = table == data::kEmitidas;
    const std::vector<DeclaredAmountMismatch> found = declaredAmountMismatches(issued);
    if (found.empty()) return true;
    // The name is the same for both kinds of invoice, so the page of one check replaces that of
    // the other.
    const std::string file = core::CARPETABIN + "errores.htm";
    writeDeclaredAmountMismatches(found, issued, file);
    const bool goOn = core::PREGUNTA(
        TRADUCE_("Se han producido errores en la declaración de terceros de las facturas, y se "
                 "mostrarán a continuación.") +
        "\r\n" +
        TRADUCE_("Para solucionar estos errores, es preciso editar todas las facturas y "
                 "corregir, normalmente en el apartado de ajustes la declaración de terceros por "
                 "apunte.") +
        "\r\n\r\n" + TRADUCE_("¿ Continuamos a pesar de los errores ?"));
    core::desktopOpen(file);
    return goOn;
}

}  // namespace vyr::taxbooks
