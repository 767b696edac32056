/*
 * Writes a document in five ordered steps, each resting on earlier ones: the header carries the
 * number, the items are settled before the lines that name them, the totals come from the lines
 * written, and the stock moves by the difference from the lines stored earlier. A refusal returns
 * before the save mark is committed. saveDocumentWithAttached wraps this save in a wider one that
 * also holds the additional data and the attachment list.
 */
#include "commerce/document_save.h"

#include <optional>
#include <string>
#include <vector>

#include "commerce/document_amounts.h"
#include "commerce/document_editor.h"
#include "commerce/document_lines.h"
#include "commerce/document_stock.h"
#include "commerce/items.h"
#include "commerce/stock_counters.h"
#include "common/bulk_write_guard.h"
#include "common/record_numbering.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/jserver.h"
#include "data/record_watch.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "invoicing/attachments.h"
#include "runtime/text.h"

namespace vyr::commerce {

namespace {

using runtime::Array;
using runtime::Value;

// Built on first use and returned by reference, so the setter and step() share one hook.
std::function<void(int)>& stepHook() {
    static std::function<void(int)> hook;
    return hook;
}

void step(int n) {
    // Calling an empty std::function throws, so without a hook the step is passed over.
    if (stepHook()) stepHook()(n);
}

data::JSERVER& table(int number, int order = 0) {
    return data::companyTable<data::JSERVER>(number, order);
}

}  // namespace

void DocumentSave::setStepHook(std::function<void(int)> hook) { stepHook() = std::move(hook); }

DocumentSave::DocumentSave(CommercialDocument& document) : doc_(document) {}

std::uint32_t DocumentSave::run(const std::function<void(data::JSERVER&)>& writeHeader,
                                const LineColumns& shown) {
    CommercialDocument& d = doc_;
    const DocumentKind& kind = d.kind();
    const std::string& letter = d.kindLetter();
    data::SaveMark mark(core::TRADUCE_("un documento"));
    data::JSERVER& headers = table(kind.headerTable);
    data::JSERVER& lines = table(kind.linesTable, 1);
    const bool existing = d.record_ != 0;
    double number = d.number_;
    if (existing)
        headers.GOTO(d.record_);
    else
        number = common::NUEVONUMERO(headers);
    // Read before step 3 rewrites the lines, because step 5 still needs the old quantities.
    const std::vector<Array> storedLines = documentLineRecords(lines, letter, number);
    // A note's counters are also recounted whole at the next opening when
    // this save does not end.
    std::optional<StockRecountMarker> recount;
    // ACTUALIZASTOCKALBARAN makes a marker of its own but finds this one's file already there, so
    // its done() removes nothing and the file outlasts it.
    if (isDeliveryNote(letter)) recount.emplace();

    step(1);
    if (!existing) {
        if (!core::appendOrTell(headers)) return 0;
        headers.assignField("NUMERO", Value(number));
    }
    const std::uint32_t record = headers.RECNO();
    headers.assignField("FECHA", Value(d.date));
    headers.assignField(kind.partyField, d.party_.size() > 1 ? d.party_[1] : Value(0.0));
    headers.assignField("NOTAS", Value(d.notes));
    if (letter == "R") {
        headers.assignField("PRALBARAN", Value(d.supplierNote));
        headers.assignField("PRFECHA", Value(d.supplierDate));
    }
    if (writeHeader) writeHeader(headers);

    step(2);
    if (!d.updateItems(shown)) return 0;

    step(3);
    const std::optional<int> written =
        ALBGRABAAPUNTES(lines, d.lines_, letter, number, d.date, storedLines);
    // No value means a refusal; a count of 0 is not one and goes on.
    if (!written) return 0;
    const int count = *written;

    step(4);  // totals, links and invoices
    // MASALBARAN adds to what the engine already holds: without this reset, a document of 100
    // totalled once before would come out as 200.
    d.engine_->INIFACTURA();
    d.engine_->MASALBARAN(count);
    headers.GOTO(record);
    headers.assignField("IMPORTE", Value(REDONDEA(d.engine_->TOTAL())));
    headers.assignField("APUNTES", Value(static_cast<double>(count)));
    if (isDeliveryNote(letter)) headers.assignField("CPI", Value(d.engine_->CPI()));
    if (d.links_ && !d.links_->VINCULOSGRABA(number)) return 0;
    if (d.invoices_) {
        CLALBARANES notes(letter);
        headers.GOTO(record);
        if (!d.invoices_->FACTURASGRABA(notes)) return 0;
    }

    step(5);
    if (isDeliveryNote(letter)) {
        // For a line going from 5 to 8 on an issued note, QVENTAS grows by 3, or by 8 when only
        // the new date counts after the item's inventory.
        if (!ACTUALIZASTOCKALBARAN(letter, d.oldDate_, d.date,
                                   ALBACUMARTICULOS(existing, documentItemLines(storedLines),
                                                    documentItemLines(d.lines_, count))))
            return 0;
    }
    mark.commit();
    if (recount) recount->done();

    // Set only past the refusals above, so a new document refused there keeps record_ at 0 and is
    // appended, not looked up, on the next try.
    d.record_ = record;
    d.number_ = number;
    d.oldDate_ = d.date;
    d.old_ = documentLineRecords(lines, letter, number);
    d.lines_.GOTOP();
    return record;
}

std::uint32_t saveDocumentWithAttached(CommercialDocument& document,
                                       const std::function<void(data::JSERVER&)>& writeHeader,
                                       const LineColumns& shown,
                                       const std::function<bool(double number)>& additional,
                                       invoicing::CLJUSTIFICANTES& attachments,
                                       std::optional<data::RecordChangedMeanwhile>* changed) {
    const common::CompanyWriteLock lock;
    if (!lock.held()) return 0;
    // The document's own save joins this one, which commits once the rows
    // kept beside it under its number are written too.
    std::uint32_t record = 0;
    std::optional<data::RecordChangedMeanwhile> found;
    const bool kept = data::watchedSave(
        document.watch(), core::TRADUCE_("un documento"),
        [&] {
            record = document.GRABADATOS(writeHeader, shown);
            // The order matters: a new document has its number only after GRABADATOS, and the rows
            // written next are kept under it.
            return record != 0 && (!additional || additional(document.number())) &&
                   attachments.writeList(document.number());
        },
        found);
    if (changed) *changed = std::move(found);
    if (!kept) return 0;
    attachments.saveKept();
    return record;
}

}  // namespace vyr::commerce
