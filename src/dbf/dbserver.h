#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_field.h"
#include "runtime/error.h"
#include "runtime/expression.h"
#include "runtime/value.h"

namespace vyr::dbf {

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
    // left unfinished by an interrupted write is rebuilt from the records:
    // beside and swapped in when the open has the table alone, in place
    // under the index write lock when it is shared, by a read-only shared
    // opener too (through a writable descriptor of its own, so that a
    // report never fails waiting for a writer). An open that can do neither
    // (read-only alone, or files it cannot open for writing) fails saying so.
    // The records are those the file holds whole up to the header's count
    // (writers raise the count before writing them); an open that can write
    // puts right a count ahead of the records or records past it that a
    // writer stopped half-way left (see docs/formats/dbf.md). An exclusive
    // open through a descriptor that can only read keeps others out with
    // the whole-file lock, and is refused where none is taken.
    // Throws runtime::Error when the file is missing (Open, errno), damaged
    // (Corruption; a damaged index says the table can be opened without it)
    // or held exclusively by someone else (Open, osCode 32). Descriptions
    // are Spanish texts for the user; the codes stay.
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
    static void publishHeldAppends();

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
    bool USED() const;
    bool SHARED() const;
    bool READONLY() const;
    std::string ALIAS() const;
    // The file name with its extension ("Diario.dbf").
    std::string NAME() const;
    // The full path of the table file.
    const std::filesystem::path& FILESPEC() const;
    // True when FILESPEC still leads to the file this object has open: false
    // once that file was removed, or another one took its name, since the
    // open (the object then works on a file nobody opening the name sees).
    bool stillNamed() const;
    // Information items: 25 answers true when the table is marked as a
    // Windows ANSI (code page 1252) table, false for an OEM one. Others nil.
    static constexpr int kInfoIsAnsi = 25;
    runtime::Value INFO(int item) const;
    std::uint8_t codePageMark() const;
    int CONCURRENCYCONTROL() const;
    void CONCURRENCYCONTROL(int mode);

    // Structure. Field numbers are 1-based.
    int FCOUNT() const;
    const std::vector<DbfField>& fields() const;
    // Rows {name, type, len, dec}.
    runtime::Value DBSTRUCT() const;
    // 0 when there is no such field.
    int FIELDPOS(std::string_view name) const;
    // "" when out of range.
    std::string FIELDNAME(int n) const;

    // Position. At end of file RECNO is LASTREC + 1 and the fields read blank.
    std::uint32_t RECNO() const;
    bool EOF_() const;
    bool BOF() const;
    bool FOUND() const;
    bool DELETED() const;
    // Records in the file, deleted ones included.
    std::uint32_t RECCOUNT();
    std::uint32_t LASTREC();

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
    int INDEXORD() const;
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
    std::uint64_t recordReads() const;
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
    std::string FILTER() const;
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
    bool inBatch() const;

protected:
    // A table object not open yet (USED false): for classes whose open is
    // retried after construction through open().
    DBSERVER();
    // The open of the public constructor, on an object that is not open. A
    // failed open leaves the object unused and can be tried again.
    void open(const std::filesystem::path& file, std::optional<bool> shared = std::nullopt,
              bool readOnly = false, std::string_view driver = {}, IndexUse index = IndexUse::Open);

private:
    // The driver's state and its work (dbserver_private.h, the driver's
    // alone): a change to them recompiles the driver, not every user of a
    // table. The calls above hand over to it (dbserver_calls.cpp).
    class Impl;
    std::unique_ptr<Impl> d_;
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
