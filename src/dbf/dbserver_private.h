#pragma once

// The table driver's state and work, behind DBSERVER (dbserver.h), whose
// calls hand over to it; shared by the driver's source files, not for other
// users.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "dbf/cdx_error.h"
#include "dbf/cdx_file.h"
#include "dbf/dbf_header.h"
#include "dbf/dbserver.h"
#include "dbf/fpt_file.h"
#include "dbf/order_cursor.h"
#include "dbf/os_file.h"
#include "dbf/record_cache.h"
#include "dbf/shared_words.h"
#include "runtime/expression.h"

namespace vyr::dbf {

class KeySorter;

// Whether two versions of a record differ at most in the deletion flag (its
// first byte). Keys and FOR conditions read fields only (the names a table
// gives expressions are its fields), so such a change (DELETE, RECALL) moves
// no key.
inline bool sameFields(std::string_view a, std::string_view b) {
    return a.size() == b.size() && !a.empty() && a.substr(1) == b.substr(1);
}

// Keys the index holds back before putting them in sorted, while nobody
// else reads it (CdxFile::holdInserts): an exclusive table until COMMIT, a
// batch's step until it is published. About 150,000 records of three short
// keys.
inline constexpr std::size_t kHeldKeyBytes = std::size_t(8) << 20;

// One open table: what DBSERVER's calls do (documented there), with the
// files, the current record, the locks, the batch and the orders they work
// on. `self_` is the table object it serves, handed to filters, LOCATE
// conditions and the change observer.
class DBSERVER::Impl {
public:
    explicit Impl(DBSERVER& self) : self_(self) {}
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    static void publishHeldAppends() { beforeLocking(); }
    static void COMMITALL();
    static void COMMITALL(const std::function<bool(const DBSERVER&)>& chosen);
    static DBSERVER* openWritable(const std::filesystem::path& file);

    void open(const std::filesystem::path& file, std::optional<bool> shared, bool readOnly,
              std::string_view driver, IndexUse index);
    bool CLOSE();

    bool USED() const { return open_; }
    bool SHARED() const { return shared_; }
    bool READONLY() const { return readOnly_; }
    std::string ALIAS() const { return alias_; }
    std::string NAME() const;
    const std::filesystem::path& FILESPEC() const { return path_; }
    bool stillNamed() const;
    runtime::Value INFO(int item) const;
    std::uint8_t codePageMark() const { return header_.codePage; }
    int CONCURRENCYCONTROL() const { return ccMode_; }
    void CONCURRENCYCONTROL(int mode);

    int FCOUNT() const { return static_cast<int>(header_.fields.size()); }
    const std::vector<DbfField>& fields() const { return header_.fields; }
    runtime::Value DBSTRUCT() const;
    int FIELDPOS(std::string_view name) const;
    std::string FIELDNAME(int n) const;

    std::uint32_t RECNO() const { return recno_; }
    bool EOF_() const { return eof_; }
    bool BOF() const { return bof_; }
    bool FOUND() const { return found_; }
    bool DELETED() const { return !eof_ && !rec_.empty() && rec_[0] == '*'; }
    std::uint32_t RECCOUNT();
    std::uint32_t LASTREC() { return RECCOUNT(); }

    bool GOTO(std::uint32_t recno);
    bool GOTOP();
    bool GOBOTTOM();
    bool SKIP(long n);

    runtime::Value FIELDGET(int n);
    runtime::Value FIELDGET(std::string_view name);
    runtime::Value FIELDPUT(int n, const runtime::Value& value);
    runtime::Value FIELDPUT(std::string_view name, const runtime::Value& value);

    bool SETORDER(int order);
    bool SETORDER(std::string_view tag);
    int INDEXORD() const { return active_; }
    int orderCount();
    runtime::Value ORDERINFO(OrderInfo item, int order);
    void SETORDERCONDITION(std::string_view forExpr, bool descending);
    bool CREATEORDER(std::string_view tag, std::string_view indexFile, std::string_view keyExpr,
                     bool unique);
    bool SEEK(const runtime::Value& key, bool softSeek, bool last);
    runtime::Value ORDERSCOPE(int which, const runtime::Value& value);
    std::uint64_t ORDERKEYCOUNT();
    std::uint64_t ORDERKEYNO();
    bool ORDERKEYGOTO(std::uint64_t position);
    std::uint64_t estimatedKeyCount();
    double keyFraction();
    bool goKeyFraction(double fraction);
    std::uint64_t recordReads() const { return recordReads_; }
    bool REINDEX();

    [[nodiscard]] bool SETFILTER(std::string_view expr);
    void SETFILTER(std::function<bool(DBSERVER&)> predicate, std::string text);
    std::string FILTER() const { return filterText_; }
    bool CLEARFILTER();
    FilterState filterState() const;
    void restoreFilter(FilterState state);
    bool LOCATE(std::string_view condition);
    bool LOCATE(std::function<bool(DBSERVER&)> condition);
    bool CONTINUE();

    [[nodiscard]] bool APPEND();
    bool DELETE();
    bool RECALL();
    [[nodiscard]] bool COMMIT();
    bool ZAP();
    bool PACK();
    void REBUILDINDEX(const std::function<void()>& build);
    bool COPYDB(const std::filesystem::path& file);
    bool APPENDDB(const std::filesystem::path& file);

    [[nodiscard]] bool RLOCK(std::uint32_t recno);
    bool UNLOCK(std::uint32_t recno);
    [[nodiscard]] bool FLOCK();
    std::vector<std::uint32_t> lockList() const;

    void beginBatch(std::size_t stepBytes, BatchLocks locks);
    void endBatch();
    bool inBatch() const { return batch_; }

private:
    // Where a move left an order: the next move of the same order from the
    // same record starts from the cursor while the index stamp holds.
    struct Landing {
        OrderCursor cursor;
        int order = -1;
        std::uint32_t recno = 0;
        std::uint64_t stamp = 0;
    };

    // The position a lock-free read starts from, to go back to when it is made
    // again under the lock. The record's bytes are kept only once the read
    // replaces them (most moves of a walk end without going back); a
    // lock-free read starts with no change under way, so orig_ does not count.
    struct Position {
        std::uint32_t recno = 0;
        std::string rec;
        bool holdsRecord = false;
        bool dirty = false, eof = false, bof = false, found = false;
        Landing nav;
    };

    // The held entries of one order, with the expressions they were made with.
    struct HeldKeys {
        std::string keyExpr, forExpr;
        HeldEntries entries;
    };

    // One order: its tag (by position in the index file), the compiled key and
    // FOR condition, and the scopes set on it.
    struct Order {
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
    class Fields : public runtime::NameScope {
    public:
        explicit Fields(const Impl& t) : t_(t) {}
        int slotOf(std::string_view name) const override;
        char slotType(int slot) const override;
        int slotWidth(int slot) const override;

    private:
        const Impl& t_;
    };

    // The field values of one record's bytes (of record recno), for evaluating
    // expressions.
    class Slots : public runtime::SlotValues {
    public:
        Slots(const Impl& t, std::string_view rec, std::uint32_t recno)
            : t_(t), rec_(rec), recno_(recno) {}
        runtime::Value slot(int slot) const override;
        std::string_view slotText(int slot, std::string& scratch) const override;
        double slotNumber(int slot) const override;
        runtime::Date slotDate(int slot) const override;
        bool slotLogical(int slot) const override;

    private:
        std::string_view bytes(int slot) const;
        const Impl& t_;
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
    class IndexAccess {
    public:
        // `lockHeld`: the caller holds the index lock and lets it go itself.
        IndexAccess(Impl& t, bool write, bool lockHeld = false);
        ~IndexAccess();
        IndexAccess(const IndexAccess&) = delete;
        IndexAccess& operator=(const IndexAccess&) = delete;
        void done();

    private:
        void release();

        Impl& t_;
        bool write_;
        bool locked_ = false;
        bool finished_ = false;
        bool settles_ = false;  // set recordsSettled_, cleared on leaving
    };

    // Runs an index read: without the index lock while the index shows no
    // change since it was last read here (see CdxFile::beginLockFreeRead),
    // and again under the lock, from where it started, when another
    // process's change crossed it. Inside a batch the keys it holds back are
    // published first, unless the body reads only the active order through
    // heldEntries (servesHeld) and that order can be read so.
    template <class Body>
    decltype(auto) readingIndex(Body&& body, bool servesHeld = false);
    bool startLockFree();
    void endLockFree();
    // Inside a lock-free read: throws CdxStaleRead unless the index still
    // shows no change, after a read of the table's file.
    void checkQuiet() const;
    void savePosition();
    // Before a lock-free read replaces the current record's bytes: keeps
    // them for restorePosition.
    void saveRecord();
    void restorePosition();

    // Open and files.
    void openFiles(const std::filesystem::path& path, bool shared, IndexUse index);
    void openIndex(const std::filesystem::path& indexPath);
    // Rebuilds an unfinished index; a shared table holds the index lock,
    // for writing when holdsWriteLock.
    void recoverIndex(bool holdsWriteLock);
    void requireIndexForChanges(const char* operation) const;
    void closeFiles();
    void ensureOpen(const char* operation) const;
    [[noreturn]] void fail(runtime::GenCode code, const char* operation, std::string what) const;
    void requireExclusive(const char* operation) const;

    // Records.
    void readRecord(std::uint32_t recno, std::string& out);
    // A read of a shared table outside an index access: from the page and
    // blocks kept while the index shows nobody changed the file since, else
    // under the index lock (see readRecord); false when it must read the
    // file itself.
    bool readSettled(std::uint32_t recno, std::string& out);
    // A read far from the one before: from the block kept, else reading the
    // block (see RecordCache).
    void readFar(std::uint32_t recno, std::string& out);
    // Copies bytes just written at `offset` into the read-ahead pages where
    // they overlap them (and, shared, onto the end of the current page when
    // they follow it).
    void keepPage(std::uint64_t offset, std::string_view bytes);
    void refreshCount();
    // The record count the file's header holds now (shared tables).
    std::uint32_t countOnDisk() const;
    // The records the file holds now: its count, cut to the records it
    // holds whole (a writer raises the count before writing the records).
    std::uint32_t recordsOnDisk() const;
    // At an open that can write: puts back a file a writer left half-way
    // (see the definition); answers whether the count was cut to the
    // records the file holds.
    bool settleEnd(std::uint64_t size);
    // A shared opener that held the open lock and the whole-file lock
    // exclusively (settleEnd) shares them again; throws the open's refusal
    // when another engine took the table meanwhile.
    void shareOpenAgain();
    void load(std::uint32_t recno);
    void goEof();
    void writeBack();
    void writeRecord();
    // Writes the records held back (exclusive appends and changes) in one
    // write, new records with the count raised to take them in
    // (writeNewRecords); a batch's new records go out with their keys
    // (flushBatch).
    void flushBehind();
    // Holds back the change of the current record, a record of the file, on
    // an exclusive table (see behind_).
    void holdChange(std::uint64_t offset);
    // Writes what is held back and, when it grew, the record count.
    void writeHeld();
    // Whether the bytes from offset are all in behind_.
    bool heldBehind(std::uint64_t offset, std::size_t len) const;
    // A batch: holds back the current record's bytes (publishing when the
    // batch is full), and publishes what it holds (one step).
    void holdInBatch();
    void flushBatch();
    void prepareWrite(const char* operation);
    // Before the first change of the current record: keeps its bytes in orig_.
    void keepOriginal();
    void writeHeaderCount();
    // Writes the update date and `count` as the header's record count.
    void writeCount(std::uint32_t count);
    // Writes the count back after a failed write of the records it took in.
    void takeBackCount(std::uint32_t count) noexcept;
    // Writes new records (the bytes of whole records, from `offset` on, the
    // end of the records the file holds) with the end-of-file mark after
    // them, the count raised to take them in before they are written.
    void writeNewRecords(std::uint64_t offset, std::string& records);
    bool visible();
    std::string fieldText(const DbfField& f, std::string_view bytes) const;
    std::string storedText(std::string_view text) const;
    // The value of a field of record recno, whose bytes are rec (recno names
    // the record in errors).
    runtime::Value fieldValue(int index, std::string_view rec, std::uint32_t recno) const;
    int fieldIndexOrFail(std::string_view name, const char* operation) const;

    // Locks.
    bool holdsLock(std::uint32_t recno) const;
    bool tryLockRecord(std::uint32_t recno);
    void releaseAutoLock();
    void stableLock();

    // Orders.
    void loadOrders();
    void followTags();
    // Follows the tags outside an index access (a lock-free look at the
    // index's change counter while nobody changed it).
    void followTagList();
    Order& activeOrder();
    Order compileOrder(std::size_t tagIndex);
    // The type of a key's result, from the compiler or from the key evaluated
    // on a blank record (its value left in `sample`); 'M' counts as 'C'.
    char keyResultType(const runtime::Expression& key, runtime::Value& sample) const;
    CdxTag& tagOf(const Order& o) const;
    // The key of record recno, whose bytes are rec.
    std::string keyOf(const Order& o, std::string_view rec, std::uint32_t recno,
                      bool& include) const;
    // The keys of record recno, whose bytes change from oldRec (when it had
    // keys) to newRec.
    void updateKeys(std::string_view oldRec, std::string_view newRec, bool hadKeys,
                    std::uint32_t recno);
    // Whether any order's key (or FOR condition) of record recno differs
    // between the two.
    bool keysDiffer(std::string_view oldRec, std::string_view newRec, std::uint32_t recno) const;
    void insertKey(Order& o, const std::string& key, std::uint32_t recno);
    bool inScope(const Order& o, std::string_view key) const;
    std::string scopeKey(const Order& o, const runtime::Value& v) const;
    std::string seekKey(const Order& o, const runtime::Value& v) const;
    static bool orderStep(const Order& o, OrderCursor& c, bool forward);
    OrderCursor orderStart(Order& o, bool top);
    bool settle(Order& o, OrderCursor& c, bool forward, std::uint32_t passOver = 0);
    // The scopes of an order as ranks of its tag (ascending key order).
    std::pair<double, double> scopeRanks(Order& o);
    bool placeCursor(Order& o, OrderCursor& c);
    // Remembers c as where the active order landed on the current record.
    void keepLanding(OrderCursor c);
    // The entries of order o the batch holds back (see OrderCursor), made
    // from its held records the first time the batch reads the order, and
    // kept up to date as it holds more; null when there are none, outside a
    // batch, and for a unique order (its held keys are published first).
    const HeldEntries* heldEntries(const Order& o);
    // Whether the active order can be read with the batch's keys held back.
    bool activeServesHeld() const;
    // Adds (or takes back) the entries that record recno, changing from
    // oldRec (when it had keys) to newRec, holds back in the orders kept.
    void holdKeys(std::string_view oldRec, std::string_view newRec, bool hadKeys,
                  std::uint32_t recno, bool add);
    // The same in the entries of one order; false when its keys stay.
    bool holdKeysOf(const Order& o, HeldEntries& entries, std::string_view oldRec,
                    std::string_view newRec, bool hadKeys, std::uint32_t recno, bool add);
    // The held entries changed: cursors on them are placed again.
    void heldKeysMoved();
    bool needRecords() const;
    std::uint64_t walkOrder(std::uint64_t stopAt, std::uint64_t* positionOfCurrent);
    bool moveEdge(bool top);
    bool moveBy(bool forward);
    bool seekIn(Order& o, const std::string& key, bool softSeek, bool last);
    void collectKeys(const std::vector<const Order*>& orders, const std::vector<KeySorter*>& into);
    // Builds the orders' tags in `target` from one pass over the records.
    void buildInto(CdxFile& target, const std::vector<const Order*>& orders);
    // The same for every order; an order that cannot be compiled fails.
    void buildAllInto(CdxFile& target, const char* operation);
    // Rebuilds every order into a new index file beside the table's and
    // swaps it in (exclusive use only).
    void rebuildIndexBeside(const char* operation);
    // A table left without orders keeps no index: the file at `indexPath`
    // goes and the header's index flag is cleared, as other engines open a
    // flagged table only with a structural index that holds tags.
    void dropIndexWithoutOrders(const std::filesystem::path& indexPath);
    // The memo file to open for the table in file_: finishes or drops the
    // swap of a PACK that stopped between its renames.
    std::filesystem::path settleMemoSwap(const std::filesystem::path& memoPath);
    // Removes the copies that a PACK, rebuild or create of this table left
    // beside its files when its process died (never those of a live one).
    void removeAbandonedCopies() const;
    bool locateFrom(bool fromTop);

    static std::set<Impl*>& openTables();
    // Publishes the held append (APPEND): the record with its keys and the
    // count under the held locks, then lets them go. keepLock: the record
    // stays locked for the caller (it was not published by UNLOCK).
    void publishAppend(bool keepLock);
    // Before this process waits for, or tries, a lock of any table: every
    // held append of the process is published first, so that no process
    // holding a table's header and index locks ever waits for another
    // lock (two such waiters could wait for each other for ever) and no
    // object waits for a lock another object of its own process holds.
    static void beforeLocking();
    static int& heldAppends();

    std::filesystem::path path_;
    std::string alias_;
    bool open_ = false;
    bool shared_ = false;
    bool readOnly_ = false;
    int ccMode_ = 1;
    OsFile file_;
    // The header's first two words (version and date, record count), shared
    // through memory when the table is open shared on a local disk.
    SharedWords headerWords_;
    DbfHeader header_;
    std::unique_ptr<FptFile> memo_;
    std::unique_ptr<CdxFile> index_;
    std::unique_ptr<Fields> scope_;

    std::vector<Order> orders_;
    int active_ = 0;
    std::string pendingFor_;
    bool pendingDescending_ = false;

    std::uint32_t recno_ = 1;
    std::string rec_;  // the current record's bytes
    // While changes are under way (dirty_), the record's bytes as last read
    // from or written to the file (until then they are rec_'s, not copied:
    // most records read are never changed).
    std::string orig_;
    // orig_ was read or written while holding the record's lock, held since:
    // nobody else can have changed the record in the file (shared mode).
    bool origLocked_ = false;
    bool dirty_ = false;
    // Memo blocks written for the current record since it was last written:
    // no written record points at them yet, so they may be written over.
    std::vector<std::uint32_t> freshMemo_;
    bool pendingNew_ = false;  // appended, not yet in the file
    // A shared append not yet published: the header lock (and the index
    // lock beside it, heldLocks_ bytes in all) is held from APPEND until the
    // record goes out whole, with its keys and the new count, at its first
    // write-back; nobody else sees the record before (see publishAppend).
    bool appendHeld_ = false;
    std::uint64_t heldLocks_ = 0;
    bool headerDirty_ = false;
    bool eof_ = true;
    bool bof_ = true;
    bool found_ = false;

    runtime::Expression filter_;
    std::function<bool(DBSERVER&)> filterFn_;
    std::string filterText_;
    runtime::Expression locate_;
    std::function<bool(DBSERVER&)> locateFn_;

    std::set<std::uint32_t> locks_;
    bool fileLocked_ = false;
    std::uint32_t autoLock_ = 0;

    // Records read ahead in exclusive mode, and in shared mode while an
    // index access finds nothing changed by others (see readRecord).
    static constexpr std::size_t kPageSize = 64 * 1024;
    static constexpr std::uint64_t kNoPage = ~std::uint64_t(0);
    mutable std::string page_;
    mutable std::uint64_t pageStart_ = kNoPage;
    // The page read before the current one, taken back when a read falls in
    // it: a writer going between two places of the file (the journal's first
    // record and the entries it appends last) reads neither again. It obeys
    // the page's rules and is dropped with it (dropPages).
    mutable std::string otherPage_;
    mutable std::uint64_t otherStart_ = kNoPage;
    void dropPages() const {
        pageStart_ = kNoPage;
        otherStart_ = kNoPage;
    }
    // Records of an exclusive table not written yet: the bytes from
    // behindStart_ on, written in one go when they fill kBehindSize, before
    // the count and before anything else reads or writes that part of the
    // file; reads and changes of whole records in it use the buffer. New
    // records (behindNew_: the bytes end the file), or changes of records
    // near each other with the unchanged ones between them as the file
    // holds them.
    static constexpr std::size_t kBehindSize = 256 * 1024;
    std::string behind_;
    std::uint64_t behindStart_ = 0;
    bool behindNew_ = false;
    mutable std::uint64_t lastRead_ = kNoPage;  // offset of the last record read
    // The bytes the next read-ahead takes: from kFirstWindow, doubled at
    // each miss of a run of near reads, up to kPageSize (see readRecord).
    static constexpr std::size_t kFirstWindow = 4 * 1024;
    mutable std::size_t window_ = kFirstWindow;
    // Blocks of records read far apart, kept while the page may be (see
    // readRecord): cleared wherever the page is dropped.
    mutable RecordCache recordCache_;
    mutable bool afterFar_ = false;   // the last read was far from the one before
    mutable bool clustered_ = false;  // the last far read was followed by a near one
    bool recordsSettled_ = false;     // inside an index access of a shared table
    bool lockFree_ = false;           // inside a lock-free index read
    bool settledBefore_ = false;      // recordsSettled_ when the lock-free read began
    std::uint64_t foreignSeen_ = 0;   // the index's foreign changes last seen

    bool indexSkipped_ = false;        // opened without the index it has
    bool indexSuspect_ = false;        // a change failed half-way: rebuild before use
    std::uint64_t tagGeneration_ = 0;  // the index's tag list the orders follow
    bool indexWriting_ = false;        // between beginWrite and endWrite (to COMMIT when exclusive)
    std::uint64_t recordReads_ = 0;
    std::uint64_t indexStamp_ = 0;  // bumped by every index change

    // The batch (beginBatch): records appended are held in behind_ (from
    // record published_ + 1 on), records changed in batchChanges_ with their
    // bytes as the file still holds them, and their locks kept until the
    // step that writes them.
    struct HeldChange {
        std::string old, now;
    };
    bool batch_ = false;
    int batchDepth_ = 0;       // beginBatch calls not yet ended
    bool batchRange_ = false;  // the batch holds every record's lock
    static constexpr std::size_t kBatchLocks = 4096;
    std::size_t batchStep_ = kBatchStep;
    std::uint32_t published_ = 0;  // the record count other openers see
    std::map<std::uint32_t, HeldChange> batchChanges_;
    std::size_t batchChangeBytes_ = 0;
    bool batchKeys_ = false;  // a held change moves a key

    // Where a lock-free read started.
    Position saved_;
    // The held entries of the orders the batch has read, by tag name, with
    // the expressions they were made with.
    std::map<std::string, HeldKeys> heldKeys_;
    Landing nav_;  // where the last move left the active order

    DBSERVER& self_;
};

template <class Body>
decltype(auto) DBSERVER::Impl::readingIndex(Body&& body, bool servesHeld) {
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
