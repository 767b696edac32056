#pragma once

// Pieces of DBSERVER shared by its source files; not for other users.

#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "dbf/cdx_error.h"
#include "dbf/cdx_file.h"
#include "dbf/dbserver.h"
#include "dbf/order_cursor.h"
#include "runtime/expression.h"

namespace vyr::dbf {

// Keys the index holds back before putting them in sorted, while nobody
// else reads it (CdxFile::holdInserts): an exclusive table until COMMIT, a
// batch's step until it is published. About 150,000 records of three short
// keys.
inline constexpr std::size_t kHeldKeyBytes = std::size_t(8) << 20;

// Where a move left an order: the next move of the same order from the
// same record starts from the cursor while the index stamp holds.
struct DBSERVER::Landing {
    OrderCursor cursor;
    int order = -1;
    std::uint32_t recno = 0;
    std::uint64_t stamp = 0;
};

// The position a lock-free read starts from, to go back to when it is made
// again under the lock. The record's bytes are kept only once the read
// replaces them (most moves of a walk end without going back); a
// lock-free read starts with no change under way, so orig_ does not count.
struct DBSERVER::Position {
    std::uint32_t recno = 0;
    std::string rec;
    bool holdsRecord = false;
    bool dirty = false, eof = false, bof = false, found = false;
    Landing nav;
};

// The held entries of one order, with the expressions they were made with.
struct DBSERVER::HeldKeys {
    std::string keyExpr, forExpr;
    HeldEntries entries;
};

struct DBSERVER::OrderState {
    Position saved;
    std::map<std::string, HeldKeys> heldKeys;
    Landing nav;
};

// One order: its tag (by position in the index file), the compiled key and
// FOR condition, and the scopes set on it.
struct DBSERVER::Order {
    std::size_t tag = 0;
    TagSpec spec;
    runtime::Expression key;
    runtime::Expression cond;
    bool usable = false;
    std::string fault;  // why it is not usable
    runtime::Value top, bottom;
    std::string topKey, bottomKey;  // the scopes as key prefixes
};

// The fields of the table as names of expressions.
class DBSERVER::Fields : public runtime::NameScope {
public:
    explicit Fields(const DBSERVER& t) : t_(t) {}
    int slotOf(std::string_view name) const override;
    char slotType(int slot) const override;
    int slotWidth(int slot) const override;

private:
    const DBSERVER& t_;
};

// The field values of one record's bytes (of record recno), for evaluating
// expressions.
class DBSERVER::Slots : public runtime::SlotValues {
public:
    Slots(const DBSERVER& t, std::string_view rec, std::uint32_t recno)
        : t_(t), rec_(rec), recno_(recno) {}
    runtime::Value slot(int slot) const override;
    std::string_view slotText(int slot, std::string& scratch) const override;
    double slotNumber(int slot) const override;
    runtime::Date slotDate(int slot) const override;
    bool slotLogical(int slot) const override;

private:
    std::string_view bytes(int slot) const;
    const DBSERVER& t_;
    std::string_view rec_;
    std::uint32_t recno_;
};

// Brackets one use of the index: the index lock (shared for reads, exclusive
// for changes) in shared mode, and the index file's own read/write calls.
// On entry it follows the tags another process created, replaced or dropped,
// and rebuilds (or refuses) an index left unfinished. Changes (record bytes
// included) must end with done(); exclusive tables batch them. Changes
// left without done() (an error) are dropped, and the index is rebuilt before
// its next use.
class DBSERVER::IndexAccess {
public:
    // `lockHeld`: the caller holds the index lock and lets it go itself.
    IndexAccess(DBSERVER& t, bool write, bool lockHeld = false);
    ~IndexAccess();
    IndexAccess(const IndexAccess&) = delete;
    IndexAccess& operator=(const IndexAccess&) = delete;
    void done();

private:
    void release();

    DBSERVER& t_;
    bool write_;
    bool locked_ = false;
    bool finished_ = false;
    bool settles_ = false;  // set recordsSettled_, cleared on leaving
};

template <class Body>
decltype(auto) DBSERVER::readingIndex(Body&& body, bool servesHeld) {
    // A read inside a lock-free read belongs to it.
    if (lockFree_) return body();
    // The keys a batch holds back are published before the index is read,
    // unless the read merges them in from memory.
    if (batch_ && (!behind_.empty() || batchKeys_)) {
        if (servesHeld && activeServesHeld())
            heldEntries(orders_[active_ - 1]);
        else
            flushBatch();
    }
    if (startLockFree()) {
        savePosition();
        // Done: the saved cursor must not keep its page shared.
        auto done = [this] {
            endLockFree();
            saved_.nav.cursor = {};
        };
        try {
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                done();
                return;
            } else {
                auto result = body();
                done();
                return result;
            }
        } catch (const CdxStaleRead&) {
            endLockFree();
        } catch (const runtime::Error&) {
            endLockFree();
            // Bytes read while a writer was at work may look damaged.
            if (index_->stillQuiet()) throw;
        } catch (...) {
            endLockFree();
            throw;
        }
        restorePosition();
    }
    IndexAccess read(*this, false);
    return body();
}

}  // namespace vyr::dbf
