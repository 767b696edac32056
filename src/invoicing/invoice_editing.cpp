/*
 * Gives the invoice editors their shared steps around a save: placing the record to write,
 * building VAT posting rows, asking about totals that disagree and wording a caption. The
 * functions keep no state of their own; they work on the table, lines and amounts handed in.
 * Placing the record comes before any field is written, because it leaves the table standing on
 * that record. The two confirm functions ask nothing when the figures agree, and otherwise return
 * the user's answer.
 */
#include "invoicing/invoice_editing.h"

#include <cmath>

#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_signs.h"
#include "common/record_numbering.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "data/table_orders.h"
#include "invoicing/vat_lines.h"
#include "invoicing/vat_types.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::invoicing {

namespace {

std::string crlf() { return "\r\n"; }

}  // namespace

double amountOfText(const std::string& text) {
    // An unreadable text and a typed zero give the same result, so a caller cannot tell them
    // apart.
    return runtime::readNumber(text, common::numberSigns()).value_or(0);
}

std::uint32_t placeInvoiceRecord(data::JSERVER& table, bool isNew, double& number) {
    if (isNew) {
        const double n = common::NUEVONUMERO(table);
        if (!core::appendOrTell(table)) return 0;
        table.FIELDPUT("NUMERO", runtime::Value(n));
        // Set only after the append went through: a refused append leaves the caller's number as
        // it was.
        number = n;
        return table.RECNO();
    }
    const int order = table.INDEXORD();
    table.SETORDER(data::orders::facturas::kNumero);
    const bool found = table.SEEK(runtime::Value(number));
    // The caller's order is put back before the result is tested, so the failure path restores it
    // too.
    table.SETORDER(order);
    if (!found) {
        core::MUESTRAERROR(core::TRADUCE_("No se ha podido grabar la factura."));
        return 0;
    }
    // A read-only table would take none of the fields written after this.
    if (!core::writableOrTell(table) || !core::recordFreeOrTell(table)) return 0;
    return table.RECNO();
}

VatPostingRows deductibleVatRows(const std::vector<runtime::Array>& lines, double sign) {
    VatPostingRows out;
    for (const runtime::Array& line : lines) {
        // A non-deductible line is left out whole, from the rows and from the sum.
        if (rowElement(line, vat_line::kNoDedu).asString() == "S") continue;
        const double vat = rowElement(line, vat_line::kIvaTotal).asNumber();
        const double surcharge = rowElement(line, vat_line::kReTotal).asNumber();
        // The sum ignores `sign`. With VAT 21, surcharge 5.2 and sign -1, the rows carry -21 and
        // -5.2 while this adds 26.2.
        out.deductible += vat + surcharge;
        const auto account = [&](int position) {
            return std::string(runtime::rtrim(rowElement(line, position).asString()))
                .substr(0, static_cast<std::size_t>(core::NDIGITOSCUENTA));
        };
        // VAT and surcharge post to separate accounts, and a zero amount makes no row.
        if (vat != 0) out.rows.push_back({account(vat_line::kIvaCta), sign * vat});
        if (surcharge != 0) out.rows.push_back({account(vat_line::kReCta), sign * surcharge});
    }
    return out;
}

bool confirmDeclaredAmount(double total, double adjustments, double declared) {
    // Amounts in display text: a zero one shows blank.
    if (!common::ESDISTINTO3(total + adjustments, declared)) return true;
    std::string question = core::TRADUCE_("No coinciden el total y la declaración de terceros.") +
                           crlf() + crlf() + core::TRADUCE_("Total") + " : " +
                           common::PNUMERO(total);
    // The adjustments are spelled out only when there are some: total 121 with adjustments -21 is
    // shown as adding up to 100.
    if (common::NOCERO3(adjustments))
        question += " + " + core::TRADUCE_("Ajustes") + " : " + common::PNUMERO(adjustments) +
                    " = " + common::PNUMERO(total + adjustments);
    question += crlf() + core::TRADUCE_("Total a declarar") + " : " + common::PNUMERO(declared) +
                crlf() + crlf() + core::TRADUCE_("¿ Es correcto ?");
    return core::PREGUNTA(question);
}

bool confirmLinkedNotes(const std::optional<LinkedNotesTotals>& notes, double bases,
                        double basesPlusVat, double total) {
    if (!notes) return true;
    std::string lines;
    // Differences are gathered first, so the user answers one question for all of them. %1 is the
    // notes' figure and %2 the invoice's.
    const auto differ = [&lines](const char* text, double ours, double theirs) {
        if (common::NOCERO3(ours - theirs))
            lines +=
                core::_2(core::TRADUCE_(text), common::PNUMERO(ours), common::PNUMERO(theirs)) +
                crlf();
    };
    differ("Las bases imponibles son diferentes %1 <> %2", notes->vatBase, bases);
    // The invoice's VAT is derived here: 121 with VAT less bases of 100 gives 21 to compare.
    differ("Son importe de IVA son diferentes %1 <> %2", notes->vat, basesPlusVat - bases);
    differ("El importe total es diferente %1 <> %2", notes->total, total);
    if (lines.empty()) return true;
    return core::PREGUNTA(core::TRADUCE_("Facturación") + crlf() + lines + crlf() +
                          core::TRADUCE_("¿ Es correcto ?"));
}

std::string declaredAmountCaption(std::string_view key, double declared, double total) {
    const std::string first =
        key == "A" ? core::TRADUCE_("No declarable") : core::TRADUCE_("A declarar");
    // The tolerance absorbs rounding remainders. When both amounts are zero this shows the word
    // for the total, not a blank.
    const std::string second =
        std::abs(declared - total) <= 0.001 ? core::TRADUCE_("Total") : common::PNUMERO(declared);
    return first + " = " + second;
}

runtime::Array vatTypeOrDefault(std::string_view kind, int number) {
    if (number == 0) {
        const runtime::Array fallback = IVAPORDEFECTO(kind);
        core::GR_LIMPIA();
        return fallback;
    }
    const runtime::Value type = LEEIVA(kind, number);
    // Without a type the result still has a first element, 0, which a caller can test.
    return type.asArray() ? *type.asArray() : runtime::Array{runtime::Value(0)};
}

}  // namespace vyr::invoicing
