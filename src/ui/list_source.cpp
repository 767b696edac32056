/*
 * Adapts two kinds of table to the one interface a list window uses, passing its calls to a table
 * held by reference, which must outlive the adapter. Seeks and writes move that table's own
 * position, so whoever shares the table sees the move. An edit in a JSERVER table takes a record
 * lock and has a separate commit; the in-memory one goes straight into its row.
 */
#include "ui/list_source.h"

#include "core/table_writes.h"
#include "data/jserver.h"
#include "data/record_array.h"
#include "dbf/dbserver.h"
#include "ui/jtabla.h"

namespace vyr::ui {

data::Cursor& TableListSource::cursor() { return table_; }
bool TableListSource::onRecord() { return table_.ESTAENUNREGISTRO(); }
bool TableListSource::readOnly() const { return table_.SOLOLECTURA(); }
int TableListSource::order() const { return table_.INDEXORD(); }
void TableListSource::setOrder(int order) { table_.SETORDER(order); }

std::optional<bool> TableListSource::seek(const runtime::Value& key) {
    if (table_.INDEXORD() == 0) return std::nullopt;
    return table_.SEEK(key);
}

std::string TableListSource::orderKey() {
    if (table_.INDEXORD() == 0) return {};
    const runtime::Value key = table_.ORDERINFO(dbf::OrderInfo::KeyExpr);
    return key.isString() ? key.asString() : std::string();
}

runtime::Array TableListSource::currentRecord() { return data::ADBF2ARRAY(table_); }
bool TableListSource::putField(std::uint32_t record, const runtime::Symbol& field,
                               const runtime::Value& value) {
    // The order matters: GOTO makes the record current before it is locked, since FIELDPUT is
    // given no record number. The table stays on that record afterwards.
    if (table_.SOLOLECTURA() || !table_.GOTO(record) || !table_.RLOCK(record)) return false;
    table_.FIELDPUT(field.name(), value);
    table_.UNLOCK(record);
    return true;
}

// A refusal is told to the user; nothing follows the commit here.
void TableListSource::commit() { (void)core::commitOrTell(table_); }

data::Cursor& MemoryListSource::cursor() { return table_; }
bool MemoryListSource::onRecord() { return table_.ESTAENUNREGISTRO(); }
std::optional<bool> MemoryListSource::seek(const runtime::Value& key) { return table_.SEEK(key); }

bool MemoryListSource::putField(std::uint32_t record, const runtime::Symbol& field,
                                const runtime::Value& value) {
    if (table_.SOLOLECTURA || !table_.GOTO(long(record))) return false;
    table_.SYMFIELDPUT(field, value);
    return true;
}

runtime::Array MemoryListSource::currentRecord() {
    // Row 3 of a two-field table gives {3, first value, second value}; field numbers start at 1.
    runtime::Array record{runtime::Value(table_.RECNO())};
    for (int i = 1; i <= table_.FCOUNT(); ++i) record.push_back(table_.FIELDGET(i));
    return record;
}

}  // namespace vyr::ui
