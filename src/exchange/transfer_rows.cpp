// The walk of a transfer file that every step of the import shares, and the
// import of the tables whose rows arrive as records numbered on.

#include "common/record_numbering.h"
#include "exchange/trasvase.h"
#include "runtime/numbers.h"

namespace vyr::exchange {

using runtime::Value;

// An empty text means that the walk is part of a larger step: the progress shown is left as it is.
// Returns the number of rows visited.
int TRASVASE::eachRow(int table, const std::string& text,
                      const std::function<void(TransferRow& row)>& each) {
    TransferFile& file = F(table);
    const bool ownStep = !text.empty();
    if (ownStep) step(text, file.count());
    int count = 0;
    file.eachRecord([&](TransferRow& row) {
        ++count;
        if (ownStep) advance(count);
        each(row);
    });
    return count;
}

int TRASVASE::importRows(const RowImport& rows, const std::function<void(TransferRow& row)>& more) {
    TransferFile& file = F(rows.table);
    // One less than the next free number, because it is raised before use: if 41 is free, last
    // starts at 40 and the first row gets 41.
    double last = rows.numbered ? common::NUEVONUMERO(T(rows.table)) - 1 : 0;
    return eachRow(rows.table, rows.text, [&](TransferRow& row) {
        if (rows.numbered) row.set(rows.numbered, Value(++last));
        // With whenPositive, a zero or negative key stays as it is. A key that is looked up and
        // not found becomes 0.
        for (const ReKeying& key : rows.reKeyings)
            if (!key.whenPositive || row.number(key.field) > 0)
                row.set(key.field, Value(IMPORTAMIRANUMERO(key.table, row[key.field])));
        if (LCONVERTIR) {
            // These amounts are rounded to two decimals; those of rows.amounts keep all the
            // decimals of the conversion.
            for (const char* amount : rows.centAmounts)
                row.set(amount, Value(convertToCents(row.number(amount))));
            for (const char* amount : rows.amounts)
                row.set(amount, Value(IMPORTACONVIERTE(row.number(amount))));
        }
        // Runs after numbering and conversion, so it sees the final values and can still replace
        // them before the append.
        if (more) more(row);
        const std::uint32_t record = appendTo(rows.table, row);
        if (rows.numbered) file.associate(last);
        // The list takes the physical record number, not NUMERO, because IMPORTACONTABILIZA goes
        // to it with GOTO.
        if (rows.posted && OCONTABILIZAR) OCONTABILIZAR->NUEVO(record);
    });
}

// A row that match recognises takes the number of the existing record and is not appended;
// otherwise add prepares it and gives its number. Both are associated, so later lookups work
// alike, but only added rows are counted.
int TRASVASE::importMatched(
    int table, const std::string& text,
    const std::function<std::optional<double>(const TransferRow& row)>& match,
    const std::function<double(TransferRow& row)>& add) {
    TransferFile& file = F(table);
    int count = 0;
    eachRow(table, text, [&](TransferRow& row) {
        std::optional<double> number = match(row);
        if (!number) {
            number = add(row);
            appendTo(table, row);
            ++count;
        }
        file.associate(*number);
    });
    return count;
}

// Groups are runs of neighbouring rows with the same key: "7", "7", "8", "7" makes three groups.
// The rows are held until the run ends, when flush gets them together with the rounding loss.
int TRASVASE::eachGroup(int table, const std::string& text,
                        const std::function<std::string(const TransferRow& row)>& keyOf,
                        const std::function<void(TransferRow& row, RowGroup& group)>& each,
                        const std::function<void(RowGroup& group, double loss)>& flush) {
    RowGroup group;
    std::string key;
    const auto close = [&] {
        // The first row differs from the initial empty key and closes a group that has no rows;
        // thanks to this test flush can rely on group.rows.back().
        if (group.rows.empty()) return;
        flush(group, roundingLoss(group.sourceSum, group.convertedSum));
        group = RowGroup{};
    };
    const int count = eachRow(table, text, [&](TransferRow& row) {
        std::string rowKey = keyOf(row);
        if (rowKey != key) close();
        key = std::move(rowKey);
        each(row, group);
        // Added after each has run, so each sees only the earlier rows of the group.
        group.rows.push_back(std::move(row));
    });
    // No later row closes the last group.
    close();
    return count;
}

void TRASVASE::convertInGroup(TransferRow& row, const char* field, RowGroup& group) const {
    // Both sums grow even without conversion; roundingLoss then returns 0.
    group.sourceSum += row.number(field);
    if (LCONVERTIR) row.set(field, Value(convertToCents(row.number(field))));
    group.convertedSum += row.number(field);
}

// Rounding again removes the binary noise that the addition brings in.
void TRASVASE::takeLoss(TransferRow& row, const char* field, double loss) {
    if (loss != 0) row.set(field, Value(runtime::roundHalfAway(row.number(field) + loss, 2)));
}

}  // namespace vyr::exchange
