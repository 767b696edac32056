#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/cursor.h"
#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::ui {

class JTABLA;

// What a list window needs of its data source besides the grid's cursor:
// whether it stands on a record, its order, a seek in that order, whether it
// is read-only and the current record as the chooser's answer. The table
// class and the in-memory table each have an adapter.
class ListSource {
public:
    virtual ~ListSource() = default;
    virtual data::Cursor& cursor() = 0;
    // Not at end or beginning of file.
    virtual bool onRecord() = 0;
    virtual bool readOnly() const { return false; }
    virtual int order() const { return 0; }
    virtual void setOrder(int order) { (void)order; }
    // Positions on the first key of the active order that begins with the
    // key (a text matches as a prefix). nullopt: the source has no order, so
    // the caller must scan; else whether a key was found (not found leaves
    // the source where the seek left it).
    virtual std::optional<bool> seek(const runtime::Value& key) {
        (void)key;
        return std::nullopt;
    }
    // The key expression of the active order ("" without one).
    virtual std::string orderKey() { return {}; }
    // The current record: its number followed by every field value.
    virtual runtime::Array currentRecord() = 0;
    // Writes an edited value into a record's field; false when refused.
    virtual bool putField(std::uint32_t record, const runtime::Symbol& field,
                          const runtime::Value& value) = 0;
    // Writes pending buffers of the source (after an edit).
    virtual void commit() {}
    // The table class under the source, when there is one.
    virtual data::JSERVER* table() { return nullptr; }
};

// A table of the table layer. Its seek uses the active order; record order
// (order 0) has no seek.
class TableListSource : public ListSource {
public:
    explicit TableListSource(data::JSERVER& table) : table_(table) {}
    data::Cursor& cursor() override;
    bool onRecord() override;
    bool readOnly() const override;
    int order() const override;
    void setOrder(int order) override;
    std::optional<bool> seek(const runtime::Value& key) override;
    std::string orderKey() override;
    runtime::Array currentRecord() override;
    // Under the record's lock; false on a read-only table or when another
    // copy holds the record.
    bool putField(std::uint32_t record, const runtime::Symbol& field,
                  const runtime::Value& value) override;
    void commit() override;
    data::JSERVER* table() override { return &table_; }

private:
    data::JSERVER& table_;
};

// An in-memory table: its SEEK compares the first value of each row, which
// is the table's one order.
class MemoryListSource : public ListSource {
public:
    explicit MemoryListSource(JTABLA& table) : table_(table) {}
    data::Cursor& cursor() override;
    bool onRecord() override;
    int order() const override { return 1; }
    std::optional<bool> seek(const runtime::Value& key) override;
    runtime::Array currentRecord() override;
    bool putField(std::uint32_t record, const runtime::Symbol& field,
                  const runtime::Value& value) override;

private:
    JTABLA& table_;
};

}  // namespace vyr::ui
