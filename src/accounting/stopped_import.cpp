#include "accounting/stopped_import.h"

#include <cstdint>
#include <optional>

#include "accounting/entry_services.h"
#include "core/table_writes.h"
#include "data/blank_records.h"
#include "data/company_tables.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/table_numbers.h"

namespace vyr::accounting {

namespace {

using Range = common::ImportMark::Range;

bool inRange(double number, const Range& range) {
    return number >= range.first && number <= range.last;
}

// False, the user told, when the deletions could not be committed.
template <class Table, class Number>
bool deleteWhere(Table& table, const Range& range, Number number) {
    for (std::uint32_t r = 1; r <= table.RECCOUNT(); ++r) {
        table.GOTO(r);
        if (!table.DELETED() && inRange(number(table), range)) table.DELETE();
    }
    return core::commitOrTell(table);
}

}  // namespace

int takeBackStoppedImport(common::ImportMark& mark) {
    const std::optional<Range> range = mark.left();
    if (!range) return 0;
    if (range->first >= 1) {
        // A take-back that could not delete a row or commit a table keeps
        // the mark, so that the next start tries it again.
        for (double n = range->first; n <= range->last; ++n)
            if (!BORRAASIENTO("X", n, " ", n == range->last)) return 0;
        if (!deleteWhere(data::companyTable<data::FEXAPUNTES>(data::kExapun), *range,
                         [](data::FEXAPUNTES& t) { return t.EXTRA(); }) ||
            !deleteWhere(data::companyTable<data::FEXTRAS>(data::kExtras), *range,
                         [](data::FEXTRAS& t) { return t.NUMERO(); }))
            return 0;
        // A record appended but killed before its fields were written holds
        // no number to find it by: every blank record of the tables the run
        // appends to goes.
        for (int table :
             {data::kExtras, data::kExapun, data::kDiario, data::kDiarioTxt, data::kVencimientos})
            data::removeBlankRecords(data::companyTable<data::JSERVER>(table));
    }
    mark.finish();
    return range->first >= 1 ? static_cast<int>(range->last - range->first + 1) : 0;
}

}  // namespace vyr::accounting
