/*
 * Fills the hooks that the accounting, parties and treasury code expose with functions of the
 * invoicing code, so those parts can reach VAT lines, adjustments, deletions and descriptions. The
 * small functions at the top adapt invoicing's arrays and classes to the structures the hooks
 * expect. Installing only assigns functions; the tables are read or written later, when a hook is
 * called. Several adapters fill structures by position, so their argument order must follow the
 * fields of the target type.
 */
#include "invoicing/invoice_posting.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounting/extra_list_tools.h"
#include "accounting/posting_services.h"
#include "accounting/record_information.h"
#include "accounting/reference_types.h"
#include "accounting/source_documents.h"
#include "core/globals.h"
#include "invoicing/additional_information.h"
#include "invoicing/adjustment_lines.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_lookups.h"
#include "invoicing/vat_lines.h"
#include "invoicing/vat_types.h"
#include "parties/clgenrecibos.h"
#include "parties/vat_type_services.h"
#include "treasury/bank_movements.h"
#include "treasury/movement_information.h"
#include "treasury/origin_describer.h"
#include "treasury/payment_searches.h"

namespace vyr::invoicing {

namespace {

// A stored account code as the posting writes it: cut to the account-digit
// count, as the table's properties read it.
std::string cutAccount(const runtime::Value& stored) {
    // Only ever shortens: with 8 account digits a 10-character code loses its last two, and a
    // shorter code is returned as it is.
    return stored.asString().substr(0, static_cast<std::size_t>(core::NDIGITOSCUENTA));
}

std::vector<accounting::VatLine> vatLines(char kind, double number, bool all) {
    std::vector<accounting::VatLine> lines;
    // Turns each positional row into a named structure, cutting both account codes on the way.
    // Rows keep the order LEEIVAFACTURA gives them, and an invoice without rows gives an empty
    // list.
    for (const runtime::Array& row : LEEIVAFACTURA(std::string(1, kind), number, all)) {
        lines.push_back({cutAccount(rowElement(row, vat_line::kIvaCta)),
                         rowElement(row, vat_line::kIvaTotal).asNumber(),
                         cutAccount(rowElement(row, vat_line::kReCta)),
                         rowElement(row, vat_line::kReTotal).asNumber(),
                         rowElement(row, vat_line::kNoDedu).asString()});
    }
    return lines;
}

accounting::InvoiceAdjustments adjustments(char kind, double number) {
    // Held by a shared pointer because the CONTABILIDAD callback below goes on using the object
    // after this function has returned.
    auto read = std::make_shared<BASEAPUNTESER>(std::string(1, kind));
    // Has to come before the two counts, which are copied into the answer once and not refreshed.
    read->LEE(number);
    accounting::InvoiceAdjustments answer;
    answer.NUMASIENTOS = read->NUMASIENTOS();
    answer.NUMAPUNTES = read->NUMAPUNTES();
    // The captured pointer keeps the adjustments alive for as long as any copy of the callback
    // exists.
    answer.CONTABILIDAD = [read](std::vector<accounting::EntryLine>& rows, int entry) {
        read->CONTABILIDAD(rows, entry);
    };
    return answer;
}

// The lists below this subsystem read and write the additional information
// of their records of `kind` through `information`.
void installRecordInformation(accounting::RecordInformation& information, const std::string& kind) {
    information.labels = [kind] {
        std::vector<std::pair<std::string, std::string>> labels;
        // Built anew on each call, so the labels reflect the settings of that moment, unlike the
        // reader kept for cell values.
        const CLINFOADICIONAL info(kind, 0);
        // The key letter follows the position, not the count of labels kept: if only the first and
        // third labels are filled, the keys are "IAA" and "IAC". Closing the gaps would point keys
        // at the wrong fields.
        for (std::size_t n = 0; n < info.AETIQUETAS().size(); ++n)
            if (!info.AETIQUETAS()[n].empty())
                labels.emplace_back("IA" + std::string(1, char('A' + n)), info.AETIQUETAS()[n]);
        return labels;
    };
    // One cell's value needs only the kind, not the labels read with it: the
    // reader is made once, on the first cell.
    const auto reader = std::make_shared<std::unique_ptr<const CLINFOADICIONAL>>();
    // The read and write hooks each hold a copy of this lambda, but the copies share one pointer,
    // so whichever runs first creates the reader for both.
    const auto cells = [kind, reader]() -> const CLINFOADICIONAL& {
        if (!*reader) *reader = std::make_unique<const CLINFOADICIONAL>(kind, 0);
        return **reader;
    };
    information.read = [cells](double number, std::string_view key) {
        return cells().LEECAMPO(number, key);
    };
    information.write = [cells](double number, std::string_view key, std::string_view value) {
        return cells().GRABADLV(number, key, value);
    };
}

}  // namespace

void installInvoicePosting() {
    accounting::PostingServices& services = accounting::postingServices();
    services.LEEIVAFACTURA = vatLines;
    services.BASEAPUNTESER = adjustments;

    parties::ReceiptInvoiceServices& receipts = parties::receiptInvoiceServices();
    // Adds one adjustment line to a fresh object and then saves it under the invoice number; the
    // line must be added before GRABA.
    receipts.APUNTESER = [](std::string_view kind, double number, std::string_view account,
                            double amount, std::string_view letter, bool newEntry, bool outsideVat,
                            bool declared) {
        BASEAPUNTESER lines(kind);
        lines.AGREGAR(account, amount, letter, newEntry, outsideVat, declared);
        lines.GRABA(number);
    };

    parties::VatTypeServices& vat = parties::vatTypeServices();
    vat.defaultType = IVAPORDEFECTO;
    vat.type = [](std::string_view kind, int number) {
        const runtime::Value record = LEEIVA(kind, number);
        // A lookup that does not give an array is answered with a one-element array holding 0, so
        // callers get an array in either case.
        return record.asArray() ? *record.asArray() : runtime::Array{runtime::Value(0)};
    };
    vat.types = VATTYPES;
    services.LISTACUENTASIVA = LISTACUENTASIVA;

    accounting::sourceDocumentServices().BORRAER = [](platform::WindowHandle owner, char kind,
                                                      bool interactive, bool investmentGoods) {
        // The view covers one character without a terminator and points at the parameter, so it is
        // valid only during this call.
        return BORRAER(owner, std::string_view(&kind, 1), interactive, investmentGoods);
    };
    accounting::extraDeletionServices().additionalInformation = [](double number) {
        return BORRAINFOADICIONAL("X", number);
    };
    treasury::originDescriber() = [](std::string_view kind, double number) {
        // Called for what it leaves in the shared description; the returned kind text is dropped.
        // The fields are taken at once, before another call can overwrite them.
        CPERX(kind, number, 1);
        const OriginDescription& d = originDescription();
        return treasury::OriginText{d.kind, d.number, d.text, d.date, d.account, d.notes, d.found};
    };
    accounting::carrierDescriber() = [](std::string_view kind, double number) {
        // A reference carried by an extra movement names the extra, not one
        // of its lines.
        CPERX(kind == "X" ? "XP" : kind, number, 1);
        const OriginDescription& d = originDescription();
        // The order differs from that of OriginText above: here the date comes last, and notes and
        // found flag are not passed on.
        return accounting::CarrierDescription{d.kind, d.number, d.text, d.account, d.date};
    };
    treasury::movementDeletionServices().additionalInformation = [](double number) {
        return BORRAINFOADICIONAL("B", number);
    };
    // These are the same kind letters the two deletion hooks above pass to BORRAINFOADICIONAL, so
    // they must change together.
    installRecordInformation(treasury::movementInformation(), "B");
    installRecordInformation(accounting::extraInformation(), "X");
    PAGOSENUNPERIODO() = [](std::string_view kind, double number, runtime::Date from,
                            runtime::Date to) {
        // The qualified name is the treasury function that does the sums; the unqualified one
        // being assigned is this namespace's hook. The result is copied field by field because the
        // two sides use different structures.
        const treasury::PeriodPaymentSums paid = treasury::PAGOSENUNPERIODO(kind, number, from, to);
        return PeriodPayments{paid.dueTotal, paid.paidTotal, paid.paidInPeriod};
    };
}

}  // namespace vyr::invoicing
