/*
 * Reads the entries of one journal day and writes them back in a sequence the user chose.
 * readDayEntries records each row's record number and entry key; applyDayOrder goes by that
 * snapshot and does not search the journal again. The snapshot must therefore still match the
 * journal when the new order is applied.
 */
#include "accounting/day_reordering.h"

#include <algorithm>

#include "accounting/journal_codes.h"
#include "accounting/journal_texts.h"
#include "common/bulk_write_guard.h"
#include "common/table_batches.h"
#include "common/text_routines.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace vyr::accounting {

namespace {

std::string entryKey(data::FDIARIO& journal) {
    return journal.TIPO() + runtime::str(journal.NUMERO(), 10) + journal.MULTI();
}

// The journal must stand on a row of the entry, since both the search key and the default text are
// taken from it.
std::string entryText(data::FDIARIO& journal) {
    auto& texts =
        data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt, data::orders::diario_txt::kNumero);
    if (texts.SEEK(runtime::Value(entryTextKey(journal)))) {
        std::string text(runtime::rtrim(texts.TEXTO()));
        if (!text.empty()) return text;
    }
    return std::string(runtime::rtrim(DIARIOTEXTO(journal.TIPO(), journal.NUMERO())));
}

// Takes the vector by value because it sorts it. For three entries the sorted positions must be
// exactly 1, 2, 3, so a repeated, missing or out-of-range position is refused before it can index
// the entries.
bool isPermutation(std::vector<int> order, std::size_t size) {
    if (order.size() != size) return false;
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < size; ++i) {
        if (order[i] != static_cast<int>(i + 1)) return false;
    }
    return true;
}

}  // namespace

std::optional<DayEntries> readDayEntries(runtime::Date date) {
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario);
    journal.SETORDER(data::orders::diario::kFecha);
    if (!journal.SEEK(runtime::Value(date.dtos()))) return std::nullopt;
    DayEntries day;
    day.date = date;
    day.firstNumber = journal.ASIENTO();
    std::vector<std::pair<std::uint32_t, std::string>> heads;
    for (; !journal.EOF_() && journal.FECHA() == date; journal.SKIP(1)) {
        const std::string key = entryKey(journal);
        day.rows.push_back({journal.RECNO(), key});
        // A row with a blank account is the head of its entry and makes it one shown entry; the
        // other rows are tied to it by the key.
        if (runtime::isBlankText(journal.CUENTA())) heads.emplace_back(journal.RECNO(), key);
    }
    // The texts are read after the walk: the default text of a document may
    // move the journal.
    for (const auto& [record, key] : heads) {
        journal.GOTO(record);
        day.entries.push_back({key, entryText(journal)});
    }
    return day;
}

bool applyDayOrder(const DayEntries& day, const std::vector<int>& order) {
    if (!isPermutation(order, day.entries.size())) return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario);
    common::TableBatches batches{&journal};
    std::string dayOrder = "   ";
    double number = day.firstNumber;
    // With the order 3, 1, 2 and a first number of 10, the third shown entry gets three blanks and
    // 10, the first gets the next CLAVE and 11, the second the one after and 12.
    for (int position : order) {
        const std::string& key = day.entries[static_cast<std::size_t>(position - 1)].key;
        for (const DayEntries::Row& row : day.rows) {
            if (row.key != key) continue;
            // Going by record number keeps the walk unaffected by the key fields it rewrites.
            journal.GOTO(row.record);
            journal.CLAVE(dayOrder);
            if (day.firstNumber != 0) journal.ASIENTO(number);
        }
        dayOrder = common::C3MAS(dayOrder);
        if (day.firstNumber != 0) ++number;
    }
    batches.finish();
    return true;
}

}  // namespace vyr::accounting
