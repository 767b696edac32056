#pragma once

#include <cstdint>

#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::data {

// What a grid needs of its data source: moves in the source's current order
// (filter and scope included), the current record and its fields, and
// approximate key positions for a scroll bar. The table class and the
// in-memory table implement it; a grid never writes through it.
//
// Moves answer false when they end at end of file (skip backwards: at the
// top, with atBeginning() set). At end of file the fields read blank.
class Cursor {
public:
    virtual ~Cursor() = default;

    virtual bool goTop() = 0;
    virtual bool goBottom() = 0;
    // Any record, whatever the order, filter or deletion; false (and end of
    // file) for a record that does not exist.
    virtual bool goTo(std::uint32_t record) = 0;
    virtual bool skip(long n) = 0;

    virtual std::uint32_t recordNumber() = 0;
    virtual bool atEnd() = 0;
    virtual bool atBeginning() = 0;
    virtual bool isDeleted() = 0;
    // Records in the source, deleted ones included.
    virtual std::uint32_t lastRecord() = 0;
    // The current record's field; nil for a field the source does not have.
    virtual runtime::Value field(const runtime::Symbol& name) = 0;

    // Keys of the current order, the current record's position among them
    // (1 = first; the count at end of file) and a move to the record at a
    // position. Sources that cannot count cheaply answer estimates that are
    // exact at both ends: 1 is the first record and keyCount() the last.
    virtual std::uint64_t keyCount() = 0;
    virtual std::uint64_t keyPosition() = 0;
    virtual bool goToKeyPosition(std::uint64_t position) = 0;
};

}  // namespace vyr::data
