/*
 * Gives the journal entries of the chosen accounting periods consecutive numbers, starting again
 * at 1 in each period. RENUMERARASIENTOS picks the periods, takes the write guard and lifts the
 * journal's filter and scopes. Then, period by period, the rows are read into memory, sorted by a
 * fixed-width key and written back through their record numbers. The key places an entry's head
 * row before its lines, which lets a single counter number both.
 */
#include "accounting/journal_renumbering.h"

#include <algorithm>
#include <cstring>

#include "accounting/journal_codes.h"
#include "common/bulk_write_guard.h"
#include "common/table_batches.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/value.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::accounting {

namespace {

using runtime::Date;
using settings::PeriodoContable;

// Writes exactly `width` characters and moves `at` past them: shorter text is padded with blanks,
// longer text is cut. A CLAVE of "7" becomes "7" and two blanks, so the next field still starts at
// its own offset.
void put(RenumberKey& key, std::size_t& at, const std::string& text, std::size_t width) {
    const std::size_t n = std::min(width, text.size());
    std::memcpy(key.data() + at, text.data(), n);
    std::memset(key.data() + at + n, ' ', width - n);
    at += width;
}

struct WorkRow {
    RenumberKey key;
    std::uint32_t record;
};

// The rows of one period, collected in the journal's first order and sorted
// stably by key, so the rows of one entry keep that order.
std::vector<WorkRow> collectPeriod(data::FDIARIO& journal, const PeriodoContable& period) {
    std::vector<WorkRow> rows;
    journal.SEEK(runtime::Value(period.inicio.dtos()), true);
    while (!journal.EOF_()) {
        const Date date = journal.FECHA();
        // The walk is in date order, so the first row past the period's last day ends it; rows
        // dated on that day are still taken.
        if (date > period.fin) break;
        rows.push_back({renumberKey(journal), journal.RECNO()});
        journal.SKIP(1);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const WorkRow& a, const WorkRow& b) { return a.key < b.key; });
    return rows;
}

void renumberPeriod(data::FDIARIO& journal, const PeriodoContable& period) {
    core::MENSESPERATEXTO(core::_2(core::TRADUCE_("Renumerando el periodo : %1 a %2"),
                                   ui::dateText(period.inicio), ui::dateText(period.fin)));
    // All rows are collected before any is written: ASIENTO is part of the order being walked, so
    // writing during the walk could move rows ahead of or behind the cursor.
    const std::vector<WorkRow> rows = collectPeriod(journal, period);
    core::MENSESPERATOTAL(static_cast<std::int64_t>(rows.size()));
    double counter = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WorkRow& row = rows[i];
        // The last key character is "A" for a head row, and only that advances the counter: head,
        // line, line, head, line get 1, 1, 1, 2, 2.
        if (row.key.back() == 'A') {
            core::MENSESPERAPOSICION(static_cast<std::int64_t>(i + 1));
            ++counter;
        }
        // Every row is visited, so the journal ends on the last one; the
        // field property writes only a changed number.
        journal.GOTO(row.record);
        journal.ASIENTO(counter);
    }
}

}  // namespace

RenumberKey renumberKey(data::FDIARIO& journal) {
    RenumberKey key;
    std::size_t at = 0;
    put(key, at, journal.FECHA().dtos(), 8);
    put(key, at, journal.TPASIENTO(), 1);
    put(key, at, journal.CLAVE(), 3);
    std::string kind = journal.TIPO();
    if (kind == std::string(1, kMovBanco)) kind = "Y";
    put(key, at, kind, 1);
    put(key, at, journal.CLAVE_ORI(), 4);
    // Right alignment makes the text sort by value: 9 comes before 10, which left-aligned digits
    // would reverse.
    put(key, at, runtime::str(journal.NUMERO(), 10), 10);
    put(key, at, journal.MULTI(), 1);
    const std::string account = journal.CUENTA();
    const bool head = account.find_first_not_of(' ') == std::string::npos;
    put(key, at, head ? "A" : "B", 1);
    return key;
}

std::vector<PeriodoContable> periodsToRenumber(const std::vector<PeriodoContable>& all, Date from,
                                               Date to) {
    if (from.empty() && to.empty()) return all;
    if (to.empty()) to = from;
    if (from.empty()) from = to;
    std::vector<PeriodoContable> taken;
    for (const PeriodoContable& period : all) {
        // Both ends are inclusive. With only `from` given as 15 March, `to` is 15 March too, and a
        // period from 1 January to 31 December passes both tests and is taken whole.
        if (period.inicio <= to && period.fin >= from) taken.push_back(period);
    }
    return taken;
}

bool RENUMERARASIENTOS(Date from, Date to, const std::string& question) {
    if (!question.empty() && !core::PREGUNTA(question)) return false;
    const std::vector<PeriodoContable> periods =
        periodsToRenumber(settings::companySettings().LEEPERIODOSCONTABLES_TODOS(), from, to);
    if (periods.empty()) return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;

    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario);
    // A filter or scope left by a list window would hide rows from the walk, and those would keep
    // their old numbers among the new ones.
    const dbf::DBSERVER::FilterState filter = journal.filterState();
    journal.CLEARFILTER();
    journal.SETORDER(data::orders::diario::kFecha);
    const runtime::Value top = journal.ORDERSCOPE(0, runtime::Value());
    const runtime::Value bottom = journal.ORDERSCOPE(1, runtime::Value());
    core::MENSESPERA(std::string());
    // The batch holds the whole file when nobody holds a record (no record
    // lock for every row written), and publishes the numbers in steps.
    common::TableBatches batches{&journal};
    for (const PeriodoContable& period : periods) renumberPeriod(journal, period);
    batches.finish();
    core::FINMENSESPERA();
    journal.ORDERSCOPE(0, top);
    journal.ORDERSCOPE(1, bottom);
    journal.restoreFilter(filter);
    return true;
}

}  // namespace vyr::accounting
