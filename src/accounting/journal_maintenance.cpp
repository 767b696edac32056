/*
 * Deletes and renumbers journal entries. No function here deletes a journal row itself: TIPO and
 * NUMERO of the current row lead to the source document, and that document's own deletion is
 * called. Renumbering does write ASIENTO in the rows, and hands the number to GUARDAASIENTOFIJO as
 * well. The journal's current row acts as a hidden argument throughout, so it must be placed
 * before a call. Most helpers put it back afterwards, while BORRAASIENTOSENTRE leaves it where its
 * walk ended.
 */
#include "accounting/journal_maintenance.h"

#include <set>
#include <utility>

#include "accounting/journal_codes.h"
#include "accounting/journal_row.h"
#include "accounting/source_documents.h"
#include "common/bulk_write_guard.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/desformatea.h"

namespace vyr::accounting {

namespace {

bool isHeadRow(data::FDIARIO& journal) { return runtime::alltrim(journal.CUENTA()).empty(); }

// The document of a row (TIPO + NUMERO) and its entry (with MULTI).
std::string documentKey(data::FDIARIO& journal) {
    return runtime::padr(journal.TIPO(), 1) + runtime::str(journal.NUMERO(), 10);
}
// Begins with the document key, so one document can cover several entries that differ only in
// MULTI.
std::string entryKey(data::FDIARIO& journal) {
    return documentKey(journal) + runtime::padr(journal.MULTI(), 1);
}

// Walks back from the current row to the head row of its entry; false when
// the walk passes the first row.
bool backToHead(data::FDIARIO& journal) {
    while (!journal.BOF() && !journal.EOF_()) {
        if (isHeadRow(journal)) return true;
        journal.SKIP(-1);
    }
    return false;
}

// Positions `table` on the document of internal number `number` (order 1).
template <class Table>
bool seekDocument(Table& table, double number) {
    // One order number serves the invoice, bank movement and extra tables alike, so each of them
    // must keep its internal number under that order. The table stays on the record found, because
    // the deletions called next are given no number.
    table.SETORDER(data::orders::extras::kNumero);
    return table.SEEK(runtime::Value(number));
}

// Whether any row of the document (every entry of it) is still in the
// journal, looked up in the document order; the journal's order and
// position are restored.
bool documentInJournal(data::FDIARIO& journal, const std::string& document) {
    data::MARCAPOSICION mark(&journal);
    // A filter left on could hide the document's remaining rows and make it look deleted.
    journal.CLEARFILTER();
    journal.SETORDER(data::orders::diario::kNumero);
    const bool present = journal.SEEK(runtime::Value(document));
    mark.RECUPERA();
    return present;
}

}  // namespace

std::uint32_t headOfPreviousEntry(data::FDIARIO& journal) {
    const std::uint32_t current = journal.RECNO();
    std::uint32_t target = 0;
    // The first walk stops on a head row, the single step leaves it, and the second walk stops on
    // the next head above. If either walk runs out of rows, target stays 0.
    if (backToHead(journal)) {
        journal.SKIP(-1);
        if (backToHead(journal)) target = journal.RECNO();
    }
    journal.GOTO(current);
    return target;
}

std::optional<std::uint32_t> BORRADOCUMENTODIARIO(platform::WindowHandle owner,
                                                  data::FDIARIO& journal,
                                                  const std::vector<std::string>& description) {
    std::string question =
        core::TRADUCE_("¿ Borramos completamente el siguiente registro ?") + "\r\n\r\n";
    for (std::string line : description) {
        std::erase(line, '%');
        question += line + "\r\n";
    }
    if (!core::PREGUNTA(question)) return std::nullopt;
    // Taken before the deletion, while the current row still exists as the starting point of the
    // walk.
    const std::uint32_t target = headOfPreviousEntry(journal);
    if (!BORRAASIENTOACTUAL(owner, journal)) return std::nullopt;
    return target;
}

bool BORRAASIENTOACTUAL(platform::WindowHandle owner, data::FDIARIO& journal) {
    // Padding guarantees that kind[0] exists. A blank TIPO falls to the default case and deletes
    // nothing.
    const std::string kind = runtime::padr(journal.TIPO(), 1);
    const double number = journal.NUMERO();
    switch (kind[0]) {
        case kEmitida: {
            auto& invoices = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
            return seekDocument(invoices, number) && BORRAER(owner, kEmitida, true, false);
        }
        case kRecibida: {
            auto& invoices = data::companyTable<data::FRECIBIDAS>(data::kRecibidas);
            return seekDocument(invoices, number) && BORRAER(owner, kRecibida, true, true);
        }
        case kMovBanco: {
            common::CompanyWriteLock lock;
            if (!lock.held()) return false;
            auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
            if (!seekDocument(movements, number)) return false;
            // The bank is read while the movement still exists, since the balance is recomputed
            // after its deletion. The lock stays held over both steps.
            const double bank = movements.BANCO();
            if (!BORRA1REGISTROMB(owner)) return false;
            RECALCULASALDOBANCO(bank);
            return true;
        }
        case kExtra: {
            auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras);
            return seekDocument(extras, number) && BORRA1EXTRA(owner, false);
        }
        default:
            return false;
    }
}

bool BORRAASIENTOSENTRE(platform::WindowHandle owner, data::FDIARIO& journal, runtime::Date from,
                        runtime::Date to) {
    journal.SETORDER(data::orders::diario::kFecha);
    std::set<std::string> kept;  // documents that stay: their rows are stepped past
    runtime::Date resume = from;
    bool processed = false;
    // Each pass either removes a document or adds it to kept, which is what makes the loop end.
    // The walk seeks again from the date in hand instead of skipping on, because the row it stood
    // on may be gone. If the first of two documents on one day is declined, the next pass seeks
    // that same day, steps past the rows of the first and takes the second.
    for (;;) {
        // Every row in the range before `resume` is gone or kept.
        journal.SEEK(runtime::Value(resume.dtos()), true);
        while (!journal.EOF_() && journal.FECHA() <= to && kept.count(documentKey(journal)))
            journal.SKIP(1);
        if (journal.EOF_() || journal.FECHA() > to) break;
        resume = journal.FECHA();
        const std::string document = documentKey(journal);
        core::MENSESPERA(core::TRADUCE_("Borrando en la fecha") + " : " + ui::dateText(resume));
        BORRAASIENTOACTUAL(owner, journal);
        core::FINMENSESPERA();
        // The date sought at the top of the loop fits only this order, so it is set again after
        // the deletion has run.
        journal.SETORDER(data::orders::diario::kFecha);
        // Set whatever the deletion answered, so a true result means that an entry was dealt with,
        // not that one was deleted.
        processed = true;
        if (documentInJournal(journal, document)) kept.insert(document);
    }
    return processed;
}

bool PONASIENTOFIJO(data::FDIARIO& journal, data::FDIARIOTXT& texts, std::uint32_t record,
                    double value) {
    // Both limits are accepted, so 0 and 9999999 are valid numbers.
    if (value < 0 || value > 9999999) return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    data::MARCAPOSICION mark(&journal);
    journal.CLEARFILTER();
    if (!journal.GOTO(record) || journal.EOF_()) {
        mark.RECUPERA();
        return false;
    }
    // The key is read while the journal stands on the requested record; the seek below moves away
    // from it.
    const std::string entry = entryKey(journal);
    // The document order holds every row of the entry together, whatever
    // order the window shows, and its key does not hold ASIENTO.
    journal.SETORDER(data::orders::diario::kNumero);
    std::vector<std::uint32_t> rows;
    for (journal.SEEK(runtime::Value(entry)); !journal.EOF_() && entryKey(journal) == entry;
         journal.SKIP(1))
        rows.push_back(journal.RECNO());
    for (const std::uint32_t row : rows) {
        journal.GOTO(row);
        journal.ASIENTO(value);
    }
    // GUARDAASIENTOFIJO receives the journal and no record number, so the journal must be back on
    // the requested row, not on the last one written.
    journal.GOTO(record);
    GUARDAASIENTOFIJO(journal, texts, value);
    mark.RECUPERA();
    return true;
}

bool RENUMERAHASTAFINAL(data::FDIARIO& journal, data::FDIARIOTXT& texts) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    data::MARCAPOSICION mark(&journal);
    // ASIENTO is part of the date order's key: the rows are collected first
    // so that the walk does not move with the numbers it writes.
    std::vector<std::uint32_t> rows;
    for (; !journal.EOF_(); journal.SKIP(1)) rows.push_back(journal.RECNO());
    if (rows.size() < 2) {
        mark.RECUPERA();
        return false;
    }
    core::MENSESPERA(core::TRADUCE_("Trabajando..."), false,
                     static_cast<std::int64_t>(rows.size()));
    journal.GOTO(rows.front());
    std::string entry = entryKey(journal);
    // The current entry keeps its number, which is the base for those that follow.
    double number = journal.ASIENTO();
    for (std::size_t i = 1; i < rows.size(); ++i) {
        core::MENSESPERAPOSICION(static_cast<std::int64_t>(i + 1));
        journal.GOTO(rows[i]);
        // A new entry is noticed only by comparison with the row before, so the rows of one entry
        // must be adjacent in the current order. Starting from 41, the next entries get 42 and 43,
        // an opening entry gets 1, and the one after it 2.
        if (entryKey(journal) != entry) {
            number = runtime::padr(journal.TPASIENTO(), 1)[0] == kApertura ? 1 : number + 1;
            entry = entryKey(journal);
            journal.ASIENTO(number);
            // Stored once per entry, at its first row in the walk; the entry's other rows only
            // receive the number.
            GUARDAASIENTOFIJO(journal, texts, number);
        } else {
            journal.ASIENTO(number);
        }
    }
    mark.RECUPERA();
    core::FINMENSESPERA();
    return true;
}

}  // namespace vyr::accounting
