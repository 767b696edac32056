#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_header.h"
#include "dbf/os_file.h"
#include "dbf/record_cache.h"
#include "dbf/shared_words.h"
#include "runtime/error.h"
#include "runtime/expression.h"
#include "runtime/value.h"

namespace vyr::dbf {

class CdxFile;
class CdxTag;
class FptFile;
class KeySorter;
class OrderCursor;
struct HeldEntries;

// What ORDERINFO reports about an order.
enum class OrderInfo {
    Name,         // tag name
    KeyExpr,      // key expression text
    ForExpr,      // FOR condition text ("" when none)
    TopScope,     // the top scope value (nil when none)
    BottomScope,  // the bottom scope value (nil when none)
    Descending,   // logical
    Unique,       // logical
    KeyCount,     // ORDERKEYCOUNT
    Position,     // ORDERKEYNO
};

// Whether an open takes the table's structural index. Skip opens the table
// without it (no orders), for maintenance that rebuilds a damaged index:
// until REBUILDINDEX gives the table a new index, every change is refused
// (runtime::Error, ReadOnly), as it would leave the old index behind.
enum class IndexUse { Open, Skip };

// A DBF table with its memo file and its structural compound index: the
// table class every table of the program is opened through.
//
// The object holds one current record (its number, its bytes). Changes made
// with FIELDPUT, DELETE and RECALL stay in that buffer and are written,
// with the index keys kept up to date, when the table moves to another
// record, on COMMIT, UNLOCK and CLOSE. COMMIT also syncs the files to disk.
//
// Sharing: a table opened shared may be open in other processes (or other
// objects of this one) at the same time; an exclusive open conflicts with
// every other open and fails with a sharing violation (runtime::Error, osCode
// 32, canRetry). Record and file locks are OFD byte-range locks on the table
// file, released by UNLOCK, by CLOSE and by the death of the process. In
// shared mode what another opener committed is seen on the next read:
// records are read from the file at every move, the record count is read
// again when a move reaches the known end, and the index is checked for
// foreign changes before each use.
//
// Concurrency-control modes (CONCURRENCYCONTROL), in shared mode only:
// 0 - none: writing needs a lock taken by the caller (RLOCK or FLOCK), else
//     runtime::Error (Unlocked);
// 1 - optimistic (default): writing to a record not locked by the caller
//     locks it for the time of the write (waiting up to a second for another
//     holder, then runtime::Error (Lock, canRetry));
// 2 - stable: the record under the cursor is locked on arrival (when
//     nobody else holds it) and kept locked while the table stays on it.
//
// Errors: I/O failures, damaged files (naming the file and the fault),
// numbers too wide for their field (naming table and field), writes to a
// read-only table and writes without a lock throw runtime::Error. Results
// that xBase reports as false (a failed seek, a lock held by someone else)
// are results, not exceptions. After CLOSE (or a failed operation that closed
// the table) USED() is false and every other call throws.
class DBSERVER : public runtime::Object {
public:
    // Opens a table. `file` may lack the extension (".dbf" is added) and may
    // be relative (looked up in defaultFolder()); names are matched without
    // case. shared: nothing means the process default (exclusiveDefault()).
    // `driver` is accepted for compatibility and must be empty or "DBFCDX".
    // The structural index (same name, ".cdx") is opened when it exists
    // (unless `index` says Skip); a table without it has no orders. An index
    // left unfinished by an interrupted write is rebuilt from the records
    // when the open can have the table alone, else the open fails saying so.
    // A table file that ends inside a record (cut short) opens read-only and
    // without its index, holding its whole records, so that they can be saved.
    // Throws runtime::Error when the file is missing (Open, errno), damaged
    // (Corruption; a damaged index says the table can be opened without it)
    // or held exclusively by someone else (Shared, osCode 32).
    explicit DBSERVER(const std::filesystem::path& file, std::optional<bool> shared = std::nullopt,
                      bool readOnly = false, std::string_view driver = {},
                      IndexUse index = IndexUse::Open);
    ~DBSERVER() override;
    DBSERVER(const DBSERVER&) = delete;
    DBSERVER& operator=(const DBSERVER&) = delete;

    runtime::Symbol className() const override;

    // Publishes every shared append of this process still held (see
    // APPEND), as the next lock of any table would. The programs call it
    // whenever they go idle waiting for the user, so that a window left
    // open never keeps other users from reading the table it appended to.
    static void publishHeldAppends() { beforeLocking(); }

    // Creates a table (and its memo file when a field is of type M) from the
    // field list (name, type, len, dec; D, L and M widths are implied), with
    // no index, replacing any table of that name that nobody holds open.
    // Answers the path created.
    static std::filesystem::path DBCREATE(const std::filesystem::path& file,
                                          std::vector<DbfField> fields);
    // The same from a structure array of rows {name, type, len, dec}.
    static std::filesystem::path DBCREATE(const std::filesystem::path& file,
                                          const runtime::Value& structure);
    // Commits every open table of the process.
    static void COMMITALL();
    // Commits the open tables of the process that `chosen` answers true for.
    static void COMMITALL(const std::function<bool(const DBSERVER&)>& chosen);
    // An open, writable table object of this process on `file` (the same
    // path as opened, compared after normalising), or null; it keeps the
    // locks it holds, which another object of the same file would meet.
    static DBSERVER* openWritable(const std::filesystem::path& file);

    // What a change is about to do, told to the process's change observer
    // before it is made, so that a writer can keep what it needs to take
    // the change back: Record before the current record's bytes first change
    // (FIELDPUT, DELETE, RECALL; FIELDGET still reads them as they were),
    // Append before a record is added (RECCOUNT the count before), Appended
    // after it, the table standing on the new record. An empty observer (the
    // default) is not called.
    enum class Change { Record, Append, Appended };
    using ChangeObserver = std::function<void(DBSERVER& table, Change change)>;
    static ChangeObserver& changeObserver();

    // Identity and state.
    bool USED() const { return open_; }
    bool SHARED() const { return shared_; }
    bool READONLY() const { return readOnly_; }
    std::string ALIAS() const { return alias_; }
    // The file name with its extension ("Diario.dbf").
    std::string NAME() const;
    // The full path of the table file.
    const std::filesystem::path& FILESPEC() const { return path_; }
    // True when FILESPEC still leads to the file this object has open: false
    // once that file was removed, or another one took its name, since the
    // open (the object then works on a file nobody opening the name sees).
    bool stillNamed() const;
    // Information items: 25 answers true when the table is marked as a
    // Windows ANSI (code page 1252) table, false for an OEM one. Others nil.
    static constexpr int kInfoIsAnsi = 25;
    runtime::Value INFO(int item) const;
    std::uint8_t codePageMark() const { return header_.codePage; }
    int CONCURRENCYCONTROL() const { return ccMode_; }
    void CONCURRENCYCONTROL(int mode);

    // Structure. Field numbers are 1-based.
    int FCOUNT() const { return static_cast<int>(header_.fields.size()); }
    const std::vector<DbfField>& fields() const { return header_.fields; }
    // Rows {name, type, len, dec}.
    runtime::Value DBSTRUCT() const;
    // 0 when there is no such field.
    int FIELDPOS(std::string_view name) const;
    // "" when out of range.
    std::string FIELDNAME(int n) const;

    // Position. At end of file RECNO is LASTREC + 1 and the fields read blank.
    std::uint32_t RECNO() const { return recno_; }
    bool EOF_() const { return eof_; }
    bool BOF() const { return bof_; }
    bool FOUND() const { return found_; }
    bool DELETED() const { return !eof_ && !rec_.empty() && rec_[0] == '*'; }
    // Records in the file, deleted ones included.
    std::uint32_t RECCOUNT();
    std::uint32_t LASTREC() { return RECCOUNT(); }

    // Moves. GOTO reaches any record, deleted or filtered out; the others
    // move in the active order over visible records (not filtered out, not
    // deleted while deletedHidden(), inside the scopes). Each answers false
    // when it ends at end of file (or, for SKIP backwards, at the top).
    bool GOTO(std::uint32_t recno);
    bool GOTOP();
    bool GOBOTTOM();
    bool SKIP(long n = 1);

    // Field access by number (1-based) or name. FIELDGET answers texts as
    // stored (padded), numbers, dates, logicals and memo texts. FIELDPUT
    // answers the value written, or nil when nothing was written (end of
    // file). Throws runtime::Error: unknown field (NoVar), a value of the
    // wrong type (DataType), a number too wide (DataWidth).
    runtime::Value FIELDGET(int n);
    runtime::Value FIELDGET(std::string_view name);
    runtime::Value FIELDPUT(int n, const runtime::Value& value);
    runtime::Value FIELDPUT(std::string_view name, const runtime::Value& value);

    // Orders. Order n is the n-th tag of the structural index; 0 is record
    // order. SETORDER by name is case-insensitive; it keeps the current
    // record and answers false (changing nothing) for an unknown order.
    bool SETORDER(int order);
    bool SETORDER(std::string_view tag);
    int INDEXORD() const { return active_; }
    // Order lookups (orderCount, SETORDER, ORDERINFO, GOTO) see the tags as
    // the index holds them now, those another process created included.
    int orderCount();
    // The item for an order (0: the active one); nil when there is none.
    runtime::Value ORDERINFO(OrderInfo item, int order = 0);
    // The FOR condition and direction of the next CREATEORDER.
    void SETORDERCONDITION(std::string_view forExpr, bool descending = false);
    // Creates the tag in the structural index (`indexFile` must be empty or
    // name it), or replaces the tag of that name, builds it from every record
    // and makes it the active order, positioned at the top. The condition of
    // SETORDERCONDITION applies and is then forgotten. Throws runtime::Error
    // for an expression that does not compile, in shared mode when the file
    // lock cannot be had.
    bool CREATEORDER(std::string_view tag, std::string_view indexFile, std::string_view keyExpr,
                     bool unique = false);
    // Seeks a key in the active order: a shorter text matches as a prefix.
    // softSeek stays on the next greater key when there is no match; last
    // finds the last of the equal keys. FOUND tells whether it matched.
    bool SEEK(const runtime::Value& key, bool softSeek = false, bool last = false);
    // Sets the top (0) or bottom (1) scope of the active order, nil clearing
    // it; answers the previous value. Keys are compared over the scope value's
    // length (a text scope "43" holds every key beginning with "43").
    runtime::Value ORDERSCOPE(int which, const runtime::Value& value);
    // Visible keys of the active order (records in record order), and the
    // position of the current record among them (0 at end of file), for
    // scroll bars. ORDERKEYGOTO moves to the visible key at that position.
    std::uint64_t ORDERKEYCOUNT();
    std::uint64_t ORDERKEYNO();
    bool ORDERKEYGOTO(std::uint64_t position);
    // Estimates of the same for scroll bars over large tables, reading one
    // index page per tree level and no record beyond the one landed on:
    // the number of keys of the active order inside its scopes (filters and
    // hidden deleted records not subtracted); the share of those keys that
    // come before the current record in the direction of travel (0 for the
    // first, near 1 for the last, 1 at end of file); and a move to the first
    // visible record at or after the key that such a share precedes (to the
    // last visible record when none follows). Record order counts records.
    std::uint64_t estimatedKeyCount();
    double keyFraction();
    bool goKeyFraction(double fraction);
    // Records read from the file since the table was opened (benchmarks
    // and tests count the reads of an operation with it).
    std::uint64_t recordReads() const { return recordReads_; }
    // Rebuilds every tag from the records (read once for all tags; keys
    // sorted once, trees built bottom-up). On an exclusive table the new
    // index is written beside and renamed over the old one, keeping the size
    // of one index; on a shared one the tags are replaced inside the file.
    bool REINDEX();

    // Filters: an expression over the fields (false when it does not
    // compile), or a predicate over the table, which may read fields of the
    // current record and nothing else. FILTER answers the text ("" for none).
    [[nodiscard]] bool SETFILTER(std::string_view expr);
    void SETFILTER(std::function<bool(DBSERVER&)> predicate, std::string text = {});
    std::string FILTER() const { return filterText_; }
    bool CLEARFILTER();
    // The active filter whole (compiled expression or predicate, with its
    // text), for code that must see every record for a while and then put
    // the filter back as it was with restoreFilter.
    struct FilterState {
        runtime::Expression expression;
        std::function<bool(DBSERVER&)> predicate;
        std::string text;
    };
    FilterState filterState() const;
    void restoreFilter(FilterState state);
    // Goes to the first visible record of the active order meeting the
    // condition (FOUND tells); CONTINUE goes on to the next one.
    bool LOCATE(std::string_view condition);
    bool LOCATE(std::function<bool(DBSERVER&)> condition);
    bool CONTINUE();

    // Writing. APPEND adds a blank record and goes to it (in shared mode it
    // is locked, added to the locks held). DELETE and RECALL mark the current
    // record. COMMIT writes everything and syncs to disk. ZAP and PACK need
    // the table exclusively (else runtime::Error, Shared).
    [[nodiscard]] bool APPEND();
    bool DELETE();
    bool RECALL();
    [[nodiscard]] bool COMMIT();
    bool ZAP();
    // Removes deleted records: the table is written beside and swapped in,
    // the index rebuilt the same way; memos stay where they are.
    bool PACK();
    // Builds a new structural index beside the table's own: `build` runs
    // with a new empty index in place and creates its orders (CREATEORDER),
    // then the new file is renamed over the old one, so an interruption
    // leaves the old index or the new one whole. Needs the table
    // exclusively. When `build` fails the old index stays and the error is
    // raised. Ends with no active order, at the top.
    void REBUILDINDEX(const std::function<void()>& build);
    // Copies the visible records, in the active order, to a new table of the
    // same structure (replacing that file).
    bool COPYDB(const std::filesystem::path& file);
    // Appends the records of another table that are not deleted, fields
    // matched by name (fields of another type are left blank).
    bool APPENDDB(const std::filesystem::path& file);

    // Locks (no waiting). RLOCK(0) locks the current record; locks add to
    // those held. UNLOCK(0) writes pending changes and releases every lock,
    // UNLOCK(n) only record n. In exclusive mode every lock succeeds.
    [[nodiscard]] bool RLOCK(std::uint32_t recno = 0);
    bool UNLOCK(std::uint32_t recno = 0);
    [[nodiscard]] bool FLOCK();
    // The records locked by this table object.
    std::vector<std::uint32_t> lockList() const;

    // Writes pending changes and closes the files; the object stays, unused.
    bool CLOSE();

    // Bulk writing in shared mode, for a writer that changes many records
    // while no other writer works on the table (it holds the company write
    // lock: common::BulkWriteGuard). From beginBatch to endBatch the table
    // holds its header lock (other appenders wait), and its appends and
    // changes are held back and published together, in steps: when
    // stepBytes of record bytes wait, before this object reads a unique order
    // they change or asks for key estimates (estimatedKeyCount, keyFraction,
    // goKeyFraction), and on COMMIT, CLOSE, endBatch and UNLOCK of a file
    // lock. Its seeks, moves and key counts in other orders see the keys it
    // holds back without publishing them (merged in memory). A
    // step writes the new records past the record count, then, under the
    // index write lock, the changed records, every key and the new count,
    // last: until then other openers (and other table objects of this
    // process) see the table as the last step left it, and the records
    // changed stay locked by the batch. When no record is locked by anybody
    // at its start, the batch locks them all (as FLOCK) until its end, unless
    // told to lock only the records it changes (BatchLocks::Changed: a save
    // of a few records, which must not make other users' record locks fail
    // meanwhile); the records locked here at its end stay locked. A crash leaves the table as the
    // last step left it, or that step's records whole with the index marked for a rebuild
    // (docs/formats/dbf.md). The records appended are not locked nor in lockList(): nobody else can
    // reach them before they are published. On an exclusive table, which works this way always, it
    // changes nothing. Throws runtime::Error on a table open read-only; an error while publishing
    // leaves the index to be rebuilt before its next use. Batches nest: a writer that starts one
    // inside another's ends only its own, and the outer one publishes and ends at its own endBatch.
    static constexpr std::size_t kBatchStep = 8 * 1024 * 1024;
    enum class BatchLocks { All, Changed };
    void beginBatch(std::size_t stepBytes = kBatchStep, BatchLocks locks = BatchLocks::All);
    void endBatch();
    bool inBatch() const { return batch_; }

protected:
    // A table object not open yet (USED false): for classes whose open is
    // retried after construction through open().
    DBSERVER();
    // The open of the public constructor, on an object that is not open. A
    // failed open leaves the object unused and can be tried again.
    void open(const std::filesystem::path& file, std::optional<bool> shared = std::nullopt,
              bool readOnly = false, std::string_view driver = {}, IndexUse index = IndexUse::Open);

private:
    struct Order;
    class Fields;
    class Slots;
    class IndexAccess;
    // Where a move left an order, where a lock-free read started, the keys a
    // batch holds back: defined in dbserver_private.h with the index cursor
    // they hold.
    struct Landing;
    struct Position;
    struct HeldKeys;
    struct OrderState;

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
    // A read far from the one before: from the block kept, else reading the
    // block (see RecordCache).
    void readFar(std::uint32_t recno, std::string& out);
    // Copies bytes just written at `offset` into the read-ahead page where
    // they overlap it.
    void keepPage(std::uint64_t offset, std::string_view bytes);
    void refreshCount();
    // The record count the file's header holds now (shared tables).
    std::uint32_t countOnDisk() const;
    void load(std::uint32_t recno);
    void goEof();
    void writeBack();
    void writeRecord();
    // Writes the new records held back (exclusive appends) in one write.
    void flushBehind();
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
    // The memo file to open for the table in file_: finishes or drops the
    // swap of a PACK that stopped between its renames.
    std::filesystem::path settleMemoSwap(const std::filesystem::path& memoPath);
    // Removes the copies that a PACK, rebuild or create of this table left
    // beside its files when its process died (never those of a live one).
    void removeAbandonedCopies() const;
    bool locateFrom(bool fromTop);

    static std::set<DBSERVER*>& openTables();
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
    // New records of an exclusive table not written yet: the bytes from
    // behindStart_ on, written in one go when they fill kBehindSize, before
    // the count and before anything else reads or writes that part of the
    // file; reads and changes of whole records in it use the buffer.
    static constexpr std::size_t kBehindSize = 256 * 1024;
    std::string behind_;
    std::uint64_t behindStart_ = 0;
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

    // The state that holds index cursors and held entries, kept apart so
    // that this header does without the index's types (a change to those
    // recompiles the driver, not every user of a table); the references
    // below name its parts and are bound by the constructors.
    std::unique_ptr<OrderState> orderState_;
    Position& saved_;  // where a lock-free read started
    // The held entries of the orders the batch has read, by tag name, with
    // the expressions they were made with.
    std::map<std::string, HeldKeys>& heldKeys_;
    Landing& nav_;  // where the last move left the active order
};

// A batch on one table for the life of the object (DBSERVER::beginBatch):
// finish() ends it reporting errors; one left open (an error on the way) is
// ended by the destructor, which cannot report.
class TableBatch {
public:
    explicit TableBatch(DBSERVER& table, std::size_t stepBytes = DBSERVER::kBatchStep,
                        DBSERVER::BatchLocks locks = DBSERVER::BatchLocks::All)
        : table_(table) {
        table_.beginBatch(stepBytes, locks);
    }
    ~TableBatch();
    TableBatch(const TableBatch&) = delete;
    TableBatch& operator=(const TableBatch&) = delete;
    void finish();

private:
    DBSERVER& table_;
    bool finished_ = false;
};

}  // namespace vyr::dbf
