#include "dbf/dbserver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "dbf/byte_order.h"
#include "dbf/cdx_pager.h"
#include "dbf/dbserver_private.h"
#include "dbf/driver_settings.h"
#include "dbf/file_lookup.h"
#include "dbf/fpt_file.h"
#include "dbf/lock_regions.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::dbf {

namespace fs = std::filesystem;
using runtime::Error;
using runtime::GenCode;
using runtime::Value;

namespace {
constexpr char kEofMark = 0x1A;
// The memory the process's decoded index pages and record blocks share, as
// SQLite's page cache would be given for the same work.
constexpr std::size_t kCacheBudget = std::size_t(64) << 20;
}  // namespace

std::set<DBSERVER::Impl*>& DBSERVER::Impl::openTables() {
    static std::set<Impl*> tables;
    return tables;
}

void DBSERVER::Impl::open(const fs::path& file, std::optional<bool> shared, bool readOnly,
                          std::string_view driver, IndexUse index) {
    if (open_) fail(GenCode::Arg, "open", runtime::w1252("la tabla ya está abierta"));
    path_ = tableFile(file);
    alias_ = runtime::upper(path_.stem().string());
    if (!driver.empty() && runtime::upper(driver) != "DBFCDX")
        fail(GenCode::Arg, "open", "controlador de tablas desconocido: " + std::string(driver));
    readOnly_ = readOnly;
    try {
        openFiles(path_, shared.value_or(!exclusiveDefault()), index);
    } catch (...) {
        // A later attempt starts from closed files.
        closeFiles();
        throw;
    }
    open_ = true;
    openTables().insert(this);
    GOTOP();
}

void DBSERVER::Impl::fail(GenCode code, const char* operation, std::string what) const {
    Error::Fields f;
    f.genCode = code;
    f.subsystem = "DBFCDX";
    f.operation = operation;
    f.description = std::move(what);
    f.fileName = path_.string();
    f.canRetry = code == GenCode::Lock || code == GenCode::Shared;
    throw Error(f);
}

void DBSERVER::Impl::ensureOpen(const char* operation) const {
    if (!open_) fail(GenCode::Arg, operation, runtime::w1252("la tabla está cerrada"));
}

void DBSERVER::Impl::requireExclusive(const char* operation) const {
    ensureOpen(operation);
    if (readOnly_)
        fail(GenCode::ReadOnly, operation,
             runtime::w1252("la tabla está abierta solo para lectura"));
    if (shared_) fail(GenCode::Shared, operation, "la tabla tiene que estar abierta en exclusiva");
}

namespace {
[[noreturn]] void refuseOpen(const fs::path& path, bool shared) {
    Error::Fields f;
    f.genCode = GenCode::Open;
    f.subsystem = "DBFCDX";
    f.operation = "open";
    f.description = runtime::w1252(shared ? "la tabla está abierta en exclusiva por otro usuario"
                                          : "la tabla está en uso por otro usuario");
    f.fileName = path.string();
    f.osCode = runtime::kSharingViolation;
    f.canRetry = true;
    throw Error(f);
}
}  // namespace

void DBSERVER::Impl::openFiles(const fs::path& path, bool shared, IndexUse index) {
    shared_ = shared;
    // An exclusive open needs a descriptor that can take a write lock.
    bool writable = !readOnly_ || !shared;
    int readOnlyReason = 0;
    try {
        file_ = OsFile::open(path, writable ? OsFile::Mode::ReadWrite : OsFile::Mode::ReadOnly);
    } catch (const Error& e) {
        if (!readOnly_ || writable == false) throw;
        file_ = OsFile::open(path, OsFile::Mode::ReadOnly);
        writable = false;
        readOnlyReason = e.osCode();
    }
    // Other engines take a whole-file lock to open a table: this open takes
    // one as well, so that each side sees the other's exclusive open. An
    // exclusive open through a descriptor that can only read (a read-only
    // mount, a file of another user) cannot write-lock the open lock; the
    // whole-file lock it can take keeps every other opener out, those of
    // this engine too (each takes it as well). Where no whole-file lock is
    // taken, such an open cannot be had exclusively.
    if (!shared && !writable && !file_.takesWholeLocks()) {
        file_.close();
        Error::Fields f;
        f.genCode = GenCode::Open;
        f.subsystem = "DBFCDX";
        f.operation = "open";
        f.description =
            runtime::w1252("la tabla no se puede abrir en exclusiva: aquí solo se puede leer");
        f.fileName = path.string();
        f.osCode = readOnlyReason;
        throw Error(f);
    }
    const auto kind = [](bool isShared) {
        return isShared ? OsFile::LockKind::Shared : OsFile::LockKind::Exclusive;
    };
    const bool granted = file_.lock(kind(shared || !writable), lockRegion::kOpen, 1) &&
                         file_.lockWhole(kind(shared));
    if (!granted) {
        file_.close();
        refuseOpen(path, shared);
    }

    removeAbandonedCopies();
    std::string bytes(32, '\0');
    bytes.resize(file_.readAt(0, bytes.data(), 32));
    if (bytes.size() == 32) {
        std::size_t headerLen =
            static_cast<unsigned char>(bytes[8]) | (static_cast<unsigned char>(bytes[9]) << 8);
        if (headerLen > 32) {
            bytes.resize(headerLen);
            bytes.resize(file_.readAt(0, bytes.data(), headerLen));
        }
    }
    // The size is taken after the header: writers raise the count before
    // they write the records, so the smaller of the two is whole.
    const std::uint64_t size = file_.size();
    header_ = DbfHeader::parse(bytes, size, path.string());
    recordCache_.setShape(header_.headerLen, header_.recordLen);
    // dBase III keeps its memos in a .dbt file of its own layout, read here
    // and never written: such a table is read only.
    if (header_.version == kVersionDbaseIIIMemo && header_.hasMemo()) readOnly_ = true;
    // A count cut to the records the file holds leaves the index naming
    // records that are gone: it is rebuilt below.
    const bool countCut = writable && !readOnly_ && settleEnd(size);
    if (shared_) headerWords_ = SharedWords::map(file_, 8, writable && !readOnly_);
    if (header_.hasMemo()) {
        const bool dbaseIII = header_.version == kVersionDbaseIIIMemo;
        const fs::path memoPath =
            dbaseIII ? siblingFile(path, ".dbt") : settleMemoSwap(siblingFile(path, ".fpt"));
        if (!fs::exists(memoPath)) {
            Error::Fields f;
            f.genCode = GenCode::Open;
            f.subsystem = "DBFCDX";
            f.operation = "open";
            f.description = "falta el fichero de memos " + memoPath.filename().string();
            f.fileName = memoPath.string();
            f.osCode = ENOENT;
            throw Error(f);
        }
        memo_ = std::make_unique<FptFile>(dbaseIII ? FptFile::openDbaseIII(memoPath)
                                                   : FptFile::open(memoPath, readOnly_));
        if (!shared && !dbaseIII) memo_->takeAlone();
    }
    scope_ = std::make_unique<Fields>(*this);
    rec_.assign(header_.recordLen, ' ');
    orig_ = rec_;
    fs::path indexPath = siblingFile(path, ".cdx");
    indexSkipped_ = false;
    indexSuspect_ = false;
    if (fs::exists(indexPath)) {
        if (index == IndexUse::Skip) {
            indexSkipped_ = true;
        } else {
            indexSuspect_ = countCut;
            openIndex(indexPath);
        }
    }
    loadOrders();
}

// What a writer stopped half-way leaves at the end of the file: a count
// ahead of the records it counts (writers of this engine raise it before
// writing them), or records past the count (engines that write the records
// before their count; this engine's writers before it did so too). Engines
// that count the records by the file's size would take those for records,
// so an opener that can write puts the file back to what the count and the
// records agree on: the count cut to the whole records, anything past them
// cut off. A count ahead is cut only while nobody writes (the header lock:
// a live writer holds it from raising the count to writing its records),
// and records past the count only by an opener that has the table alone,
// as they may be another engine's append under way.
bool DBSERVER::Impl::settleEnd(std::uint64_t size) {
    const std::uint64_t counted = header_.recordOffset(header_.recCount + 1);
    const bool pastCount = size > counted + 1;
    if (!header_.countAhead && !pastCount) return false;
    bool alone = !shared_;
    if (shared_ && pastCount && file_.lock(OsFile::LockKind::Exclusive, lockRegion::kOpen, 1)) {
        alone = file_.lockWhole(OsFile::LockKind::Exclusive);
        if (!alone) shareOpenAgain();
    }
    const bool headerLocked = !alone && header_.countAhead &&
                              file_.lock(OsFile::LockKind::Exclusive, lockRegion::kHeader, 1);
    if (!alone && !headerLocked) return false;
    bool cut = false;
    try {
        // Read again now that nobody writes: a writer may have finished.
        char b[4];
        file_.readExact(4, b, 4);
        const std::uint32_t count = le32(b);
        const std::uint64_t now = file_.size();
        const std::uint64_t whole =
            now > header_.headerLen ? (now - header_.headerLen) / header_.recordLen : 0;
        header_.recCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, whole));
        header_.countAhead = false;
        const std::uint64_t end = header_.recordOffset(header_.recCount + 1);
        if (count > whole || (alone && now > end + 1)) {
            file_.truncate(end);
            file_.writeAt(end, std::string(1, kEofMark));
        }
        if (count > whole) {
            writeCount(header_.recCount);
            cut = true;
        }
    } catch (...) {
        if (headerLocked) file_.unlock(lockRegion::kHeader, 1);
        if (shared_ && alone) shareOpenAgain();
        throw;
    }
    if (headerLocked) file_.unlock(lockRegion::kHeader, 1);
    if (shared_ && alone) shareOpenAgain();
    return cut;
}

void DBSERVER::Impl::shareOpenAgain() {
    // Back from holding the open lock and the whole-file lock exclusively
    // (or from a failed try at the latter, which gives the shared one up).
    file_.lock(OsFile::LockKind::Shared, lockRegion::kOpen, 1);
    if (!file_.lockWhole(OsFile::LockKind::Shared)) refuseOpen(path_, true);
}

void DBSERVER::Impl::openIndex(const fs::path& indexPath) {
    // Another opener may be in the middle of writing the index (pages,
    // then the file's length, then its header): read it under the index
    // lock, as every later read is.
    if (shared_) {
        beforeLocking();
        file_.lockWait(OsFile::LockKind::Shared, lockRegion::kIndex, 1);
    }
    try {
        try {
            index_ = CdxFile::open(indexPath, readOnly_);
            if (shared_) index_->mapPages();
        } catch (const Error& e) {
            if (e.genCode() != GenCode::Corruption) throw;
            Error::Fields f = e.fields();
            f.description +=
                runtime::w1252("; la tabla se puede abrir sin su índice para reconstruirlo");
            throw Error(f);
        }
        loadOrders();
        if (index_->unfinished() || indexSuspect_) recoverIndex(false);
    } catch (...) {
        if (shared_) file_.unlock(lockRegion::kIndex, 1);
        throw;
    }
    if (shared_) file_.unlock(lockRegion::kIndex, 1);
}

// The index was left unfinished (a writer stopped half-way, or a change of
// ours failed): it is rebuilt from the records. An exclusive table builds a
// new index beside and swaps it in. A shared one cannot swap files under
// the other openers: under the index write lock (which keeps every writer
// and index reader waiting, and which the dead writer's end released) the
// new index is built beside and copied over the old one in place, and the
// others go on with it when the lock is theirs.
//
// A read-only opener of a shared table (a report, an enquiry) is not left
// failing until some writer comes: the records are sound, so it makes the
// same repair through a writable handle of the index file of its own, and
// then reads the repaired index. Only when the index file cannot be opened
// for writing (a read-only share) does its open fail.
void DBSERVER::Impl::recoverIndex(bool holdsWriteLock) {
    const auto refuse = [&] {
        fail(GenCode::Corruption, "open",
             runtime::w1252("el índice ") + index_->path().filename().string() +
                 runtime::w1252(" quedó a medias por una escritura interrumpida; abra la tabla "
                                "para escribir en ella y se reconstruirá"));
    };
    if (readOnly_ && !shared_) refuse();
    if (!shared_) {
        rebuildIndexBeside("open");
        indexSuspect_ = false;
        return;
    }
    // A read-only descriptor cannot take a write lock: a read-only opener
    // takes the index write lock through a writable one of its own.
    OsFile writeLock;
    OsFile* locker = &file_;
    if (readOnly_) {
        try {
            writeLock = OsFile::open(file_.path(), OsFile::Mode::ReadWrite);
        } catch (const Error&) {
            refuse();
        }
        locker = &writeLock;
    }
    // Back to the read lock: the write lock's own descriptor turns it into
    // a read lock at once; a borrowed one lets go first, and then the read
    // lock waits for any writer that came in between.
    const auto readLockAgain = [&] {
        if (holdsWriteLock) return;
        if (!readOnly_) {
            file_.lock(OsFile::LockKind::Shared, lockRegion::kIndex, 1);
            return;
        }
        writeLock.close();
        file_.lockWait(OsFile::LockKind::Shared, lockRegion::kIndex, 1);
    };
    // Two readers asking for the write lock at once must not each wait for
    // the other's read lock: the read lock goes first.
    if (!holdsWriteLock) {
        file_.unlock(lockRegion::kIndex, 1);
        locker->lockWait(OsFile::LockKind::Exclusive, lockRegion::kIndex, 1);
    }
    try {
        // Another opener may have repaired it while this one waited.
        if (!indexWriting_) index_->beginRead();
        if (indexSuspect_ || index_->unfinished()) {
            removeAbandonedCopies();
            std::unique_ptr<CdxFile> built = CdxFile::create(OsFile::createBeside(index_->path()));
            const fs::path builtPath = built->path();
            // The rebuild takes the records the file counts. A change being
            // written when the mark was found (an append, a batch's step)
            // may count records past them, which are not in the file yet or
            // not whole: it adds their keys itself after the rebuild, and
            // its count must survive it (the build reads the count again).
            const std::uint32_t ours = header_.recCount;
            header_.recCount = recordsOnDisk();
            std::unique_ptr<CdxFile> writable;
            if (readOnly_) {
                try {
                    writable = CdxFile::open(index_->path(), false);
                } catch (const Error&) {
                    built.reset();
                    std::error_code ec;
                    fs::remove(builtPath, ec);
                    refuse();
                }
            }
            try {
                buildAllInto(*built, "open");
                header_.recCount = std::max(ours, header_.recCount);
                if (writable) {
                    writable->takeContentsOf(*built);
                    writable->sync();
                    writable.reset();
                    const fs::path indexPath = index_->path();
                    index_ = CdxFile::open(indexPath, true);
                    index_->mapPages();
                    index_->beginRead();
                } else {
                    index_->takeContentsOf(*built);
                }
            } catch (...) {
                header_.recCount = std::max(ours, header_.recCount);
                built.reset();
                std::error_code ec;
                fs::remove(builtPath, ec);
                throw;
            }
            built.reset();
            std::error_code ec;
            fs::remove(builtPath, ec);
            ++indexStamp_;
            dropPages();
            recordCache_.clear();
            loadOrders();
            indexSuspect_ = false;
        }
    } catch (...) {
        readLockAgain();
        throw;
    }
    readLockAgain();
}

void DBSERVER::Impl::requireIndexForChanges(const char* operation) const {
    if (indexSkipped_)
        fail(GenCode::ReadOnly, operation,
             runtime::w1252(
                 "la tabla se abrió sin su índice; reconstruya el índice antes de cambiarla"));
}

void DBSERVER::Impl::closeFiles() {
    if (appendHeld_) --heldAppends();
    appendHeld_ = false;
    pendingNew_ = false;
    index_.reset();
    if (memo_) {
        try {
            memo_->releaseReserve();
        } catch (const Error&) {
            // The blocks stay unused until the table is packed.
        }
    }
    memo_.reset();
    headerWords_ = {};
    file_.close();
    dropPages();
    recordCache_.clear();
    orders_.clear();
    locks_.clear();
    fileLocked_ = false;
    autoLock_ = 0;
    indexWriting_ = false;
    nav_.order = -1;
    batch_ = false;
    batchDepth_ = 0;
    batchRange_ = false;
    batchChanges_.clear();
    batchChangeBytes_ = 0;
    batchKeys_ = false;
    heldKeys_.clear();
}

bool DBSERVER::Impl::CLOSE() {
    if (!open_) return false;
    openTables().erase(this);
    open_ = false;
    try {
        writeBack();
        flushBatch();
        writeHeld();
        if (index_ && !readOnly_) index_->finishChanges();
    } catch (...) {
        closeFiles();
        throw;
    }
    closeFiles();
    return true;
}

// COMMIT answers true or throws: a table open read-only has nothing to
// write, and a write that fails raises its error.
void DBSERVER::Impl::COMMITALL() {
    for (Impl* t : openTables())
        if (!t->COMMIT())
            t->fail(GenCode::Write, "COMMITALL", "no se ha podido grabar la tabla en el disco");
}

void DBSERVER::Impl::COMMITALL(const std::function<bool(const DBSERVER&)>& chosen) {
    for (Impl* t : openTables())
        if (chosen(t->self_)) (void)t->COMMIT();
}

DBSERVER* DBSERVER::Impl::openWritable(const fs::path& file) {
    const fs::path wanted = file.lexically_normal();
    for (Impl* t : openTables())
        if (t->open_ && !t->readOnly_ && t->path_.lexically_normal() == wanted) return &t->self_;
    return nullptr;
}

std::string DBSERVER::Impl::NAME() const { return path_.filename().string(); }

bool DBSERVER::Impl::stillNamed() const {
    ensureOpen("stillNamed");
    return file_.isAt(path_);
}

Value DBSERVER::Impl::INFO(int item) const {
    if (item == kInfoIsAnsi) return header_.codePage == kCodePageAnsi;
    return Value();
}

void DBSERVER::Impl::CONCURRENCYCONTROL(int mode) {
    ensureOpen("CONCURRENCYCONTROL");
    if (mode < 0 || mode > 2)
        fail(GenCode::Arg, "CONCURRENCYCONTROL", "modo desconocido: " + std::to_string(mode));
    ccMode_ = mode;
    if (mode == 2)
        stableLock();
    else
        releaseAutoLock();
}

Value DBSERVER::Impl::DBSTRUCT() const {
    Value result = Value::array();
    for (const auto& f : header_.fields) {
        result.asArray()->push_back(Value::array(
            {Value(f.name), Value(std::string(1, f.type)), Value(f.len), Value(f.dec)}));
    }
    return result;
}

int DBSERVER::Impl::FIELDPOS(std::string_view name) const { return header_.fieldIndex(name) + 1; }

std::string DBSERVER::Impl::FIELDNAME(int n) const {
    if (n < 1 || n > FCOUNT()) return {};
    return header_.fields[n - 1].name;
}

// Records and the record count.

void DBSERVER::Impl::readRecord(std::uint32_t recno, std::string& out) {
    const std::uint64_t offset = header_.recordOffset(recno);
    const std::size_t len = header_.recordLen;
    out.resize(len);
    // What is held back (appends written behind, a batch's new records) is
    // read as it will be written, without writing it first.
    if (heldBehind(offset, len)) {
        out.assign(behind_, offset - behindStart_, len);
        return;
    }
    if (batch_) {
        const auto held = batchChanges_.find(recno);
        if (held != batchChanges_.end()) {
            out = held->second.now;
            return;
        }
    }
    // New records held: nothing past them is in the file yet.
    if (behindNew_ && offset + len > behindStart_) flushBehind();
    // A batch holding every record's lock reads as an exclusive table does:
    // nobody else can write a record until it ends.
    if (shared_ && !recordsSettled_ && !batchRange_) {
        // Other openers may write at any time: the file is read unless the
        // index shows what is kept still stands.
        if (!readSettled(recno, out)) file_.readExact(offset, out.data(), len);
        return;
    }
    // Exclusive, or shared inside an index access that found no change by
    // others since the page was read (shared tables with an index write
    // records only inside index changes, which move the change counter):
    // while reads stay near each other (a scan in record or key order)
    // neighbouring records are read in one go and served from memory until
    // this object writes. How much is read together grows with the run of
    // near reads, from 4 KiB to 64 KiB, in the direction the reads go. A
    // read far from the previous one takes the block of records around it
    // from those kept, or reads and keeps it (readFar), unless the reads
    // come in small clusters far apart (an account's rows in an order by
    // account): the last far read was followed by a near one, so this one
    // takes the 4 KiB from it on as its page.
    const std::uint64_t previous = lastRead_;
    lastRead_ = offset;
    const bool near = previous != kNoPage &&
                      (offset > previous ? offset - previous : previous - offset) < kPageSize;
    if (near && afterFar_) clustered_ = true;
    if (!near && afterFar_) clustered_ = false;
    afterFar_ = !near;
    const auto holds = [&](std::uint64_t start, const std::string& page) {
        return start != kNoPage && offset >= start && offset + len <= start + page.size();
    };
    if (!holds(pageStart_, page_) && holds(otherStart_, otherPage_)) {
        std::swap(page_, otherPage_);
        std::swap(pageStart_, otherStart_);
    }
    if (!holds(pageStart_, page_)) {
        if (!near && !clustered_) {
            window_ = kFirstWindow;
            readFar(recno, out);
            return;
        }
        const std::size_t window = near ? window_ : kFirstWindow;
        window_ = near ? std::min(window_ * 2, kPageSize) : kFirstWindow;
        const bool backwards = near && offset < previous;
        const std::uint64_t end = offset + len;
        // Only the records counted: a read past them would come back short
        // and make another call to find the end of the file.
        const std::uint64_t first = header_.headerLen;
        const std::uint64_t last = std::max(end, header_.recordOffset(header_.recCount + 1));
        std::swap(page_, otherPage_);
        otherStart_ = pageStart_;
        pageStart_ = backwards ? std::max(first, end > window ? end - window : 0) : offset;
        page_.resize(std::min<std::uint64_t>(std::max<std::uint64_t>(window, end - pageStart_),
                                             last - pageStart_));
        page_.resize(file_.readAt(pageStart_, page_.data(), page_.size()));
        checkQuiet();
        if (offset + len > pageStart_ + page_.size()) {
            pageStart_ = kNoPage;
            file_.readExact(offset, out.data(), len);
            checkQuiet();
            return;
        }
    }
    std::memcpy(out.data(), page_.data() + (offset - pageStart_), len);
}

bool DBSERVER::Impl::readSettled(std::uint32_t recno, std::string& out) {
    // Shared writers change records only inside index changes, which move
    // the index's change counter: while it shows no change by anybody since
    // the page and blocks were read (and no writer at work), they hold what
    // the file holds, and a read made then is as good as one of the file.
    // Once it moved, the read is made under the index lock, which forgets
    // what others made stale (IndexAccess), and the next ones are settled
    // again. Not where lock-free reads cannot be made (a network share: the
    // lock would cost more than the read), nor while this object holds
    // changes back or writes (they read the file as they always did).
    if (!index_ || !index_->lockFreePossible() || lockFree_ || batch_ || appendHeld_ ||
        indexWriting_ || indexSuspect_)
        return false;
    if (index_->beginLockFreeRead()) {
        lockFree_ = true;
        recordsSettled_ = true;
        auto end = [this] {
            index_->endLockFreeRead();
            lockFree_ = false;
            recordsSettled_ = false;
        };
        try {
            readRecord(recno, out);
            // A writer that came meanwhile may have changed what was read.
            const bool quiet = index_->stillQuiet();
            end();
            if (quiet) return true;
            dropPages();
            recordCache_.clear();
        } catch (const CdxStaleRead&) {
            end();
        } catch (...) {
            end();
            throw;
        }
    }
    IndexAccess read(*this, false);
    readRecord(recno, out);
    return true;
}

void DBSERVER::Impl::readFar(std::uint32_t recno, std::string& out) {
    // A far read takes the block of records around its own and keeps it: a
    // walk in an order unlike record order (an account's rows) or seeks by
    // key come back to the neighbours of what they read before. Only the
    // records the file holds whole and counts go in the block, none of those
    // still held back.
    const std::size_t len = header_.recordLen;
    if (recordCache_.read(recno, out.data())) return;
    const std::uint32_t block = recordCache_.blockOf(recno);
    const std::uint32_t first = recordCache_.firstOf(block);
    std::uint32_t last = std::min(first + recordCache_.recordsPerBlock() - 1, header_.recCount);
    if (behindNew_) last = std::min<std::uint64_t>(last, (behindStart_ - header_.headerLen) / len);
    // Record blocks take what the index pages of the process leave of the
    // budget the two share. They pay while half the table, packed as the
    // blocks kept so far pack, fits in that room: with less, most blocks go
    // before their neighbours are read, and reading a block costs more than
    // reading its record. Blocks kept while the index pages took less give
    // their room back first: the two never hold more than the budget
    // together.
    const std::size_t indexBytes = CdxPager::processBytes();
    const std::size_t room = kCacheBudget > indexBytes ? kCacheBudget - indexBytes : 0;
    recordCache_.trim(room);
    const double packed = double(header_.recCount) * double(len) * recordCache_.packing();
    if (last < recno || packed > 2 * double(room)) {
        file_.readExact(header_.recordOffset(recno), out.data(), len);
        checkQuiet();
        return;
    }
    std::string bytes(std::size_t(last - first + 1) * len, '\0');
    bytes.resize(file_.readAt(header_.recordOffset(first), bytes.data(), bytes.size()));
    checkQuiet();
    const std::size_t at = std::size_t(recno - first) * len;
    if (at + len > bytes.size()) {
        // The file ends before the count says (another engine cut it).
        file_.readExact(header_.recordOffset(recno), out.data(), len);
        return;
    }
    std::memcpy(out.data(), bytes.data() + at, len);
    recordCache_.keep(block, bytes, room, std::uint64_t(header_.recCount) * len > room);
}

void DBSERVER::Impl::keepPage(std::uint64_t offset, std::string_view bytes) {
    // The read-ahead pages and the blocks kept take what was written over
    // them rather than being read again: a run of changes (deleting every
    // tenth record) then reads each page once.
    recordCache_.write(offset, bytes);
    // Records written right after the page (appended) join it: a writer
    // reading back what it appended last (the entry writer's numbering)
    // finds them there.
    if (shared_ && pageStart_ != kNoPage && offset == pageStart_ + page_.size() &&
        page_.size() + bytes.size() <= kPageSize)
        page_.append(bytes);
    for (auto [start, page] :
         {std::pair{pageStart_, &page_}, std::pair{otherStart_, &otherPage_}}) {
        if (start == kNoPage) continue;
        const std::uint64_t from = std::max(offset, start);
        const std::uint64_t to =
            std::min<std::uint64_t>(offset + bytes.size(), start + page->size());
        if (from < to)
            std::memcpy(page->data() + (from - start), bytes.data() + (from - offset), to - from);
    }
}

void DBSERVER::Impl::refreshCount() {
    // A batch holds the header lock, so the count is its own.
    if (!shared_ || batch_ || appendHeld_) return;
    const std::uint32_t n = countOnDisk();
    checkQuiet();
    if (n == header_.recCount) return;
    // A count raised by a writer that has not written its records yet (or
    // never will) counts only the records already there.
    header_.recCount = recordsOnDisk();
    checkQuiet();
}

std::uint32_t DBSERVER::Impl::recordsOnDisk() const {
    // A writer raises the count before writing the records: every record
    // up to the smaller of the two is whole in the file.
    const std::uint32_t n = countOnDisk();
    const std::uint64_t size = file_.size();
    const std::uint64_t whole =
        size > header_.headerLen ? (size - header_.headerLen) / header_.recordLen : 0;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, whole));
}

std::uint32_t DBSERVER::Impl::countOnDisk() const {
    if (headerWords_.mapped()) return headerWords_.load(4);
    char b[4];
    file_.readExact(4, b, 4);
    return le32(b);
}

std::uint32_t DBSERVER::Impl::RECCOUNT() {
    ensureOpen("RECCOUNT");
    refreshCount();
    return header_.recCount;
}

void DBSERVER::Impl::load(std::uint32_t recno) {
    ++recordReads_;
    origLocked_ = shared_ && holdsLock(recno);
    saveRecord();
    readRecord(recno, rec_);
    freshMemo_.clear();
    recno_ = recno;
    dirty_ = false;
    eof_ = false;
    stableLock();
}

void DBSERVER::Impl::goEof() {
    releaseAutoLock();
    recno_ = header_.recCount + 1;
    saveRecord();
    rec_.assign(header_.recordLen, ' ');
    dirty_ = false;
    eof_ = true;
}

bool DBSERVER::Impl::visible() {
    if (deletedHidden() && rec_[0] == '*') return false;
    if (filter_.valid()) {
        Slots s(*this, rec_, recno_);
        bool pass = false;
        if (!filter_.evalLogical(&s, pass)) return false;
        return pass;
    }
    if (filterFn_) return filterFn_(self_);
    return true;
}

bool DBSERVER::Impl::needRecords() const {
    return deletedHidden() || filter_.valid() || static_cast<bool>(filterFn_);
}

std::string DBSERVER::Impl::fieldText(const DbfField&, std::string_view bytes) const {
    if (header_.isOem()) return runtime::oem850ToW1252(bytes);
    return std::string(bytes);
}

std::string DBSERVER::Impl::storedText(std::string_view text) const {
    if (header_.isOem()) return runtime::w1252ToOem850(text);
    return std::string(text);
}

Value DBSERVER::Impl::fieldValue(int index, std::string_view rec, std::uint32_t recno) const {
    const DbfField& f = header_.fields[index];
    std::string_view bytes = rec.substr(f.offset, f.len);
    if (f.type == 'M') {
        std::uint32_t block = memoBlock(f, bytes);
        if (block == 0 || !memo_) return std::string();
        try {
            return fieldText(f, memo_->read(block));
        } catch (const Error& e) {
            if (e.genCode() != GenCode::Corruption) throw;
            Error::Fields damaged = e.fields();
            damaged.description = "registro " + std::to_string(recno) + " de la tabla " + alias_ +
                                  ", campo " + f.name + ": " + damaged.description;
            throw Error(damaged);
        }
    }
    if (f.type == 'C') return fieldText(f, bytes);
    return decodeField(f, bytes);
}

int DBSERVER::Impl::fieldIndexOrFail(std::string_view name, const char* operation) const {
    int i = header_.fieldIndex(name);
    if (i < 0) fail(GenCode::NoVar, operation, "la tabla no tiene el campo " + std::string(name));
    return i;
}

Value DBSERVER::Impl::FIELDGET(int n) {
    ensureOpen("FIELDGET");
    if (n < 1 || n > FCOUNT())
        fail(GenCode::Bound, "FIELDGET",
             runtime::w1252("la tabla no tiene el campo número ") + std::to_string(n));
    return fieldValue(n - 1, rec_, recno_);
}

Value DBSERVER::Impl::FIELDGET(std::string_view name) {
    ensureOpen("FIELDGET");
    return fieldValue(fieldIndexOrFail(name, "FIELDGET"), rec_, recno_);
}

Value DBSERVER::Impl::FIELDPUT(std::string_view name, const Value& value) {
    ensureOpen("FIELDPUT");
    return FIELDPUT(fieldIndexOrFail(name, "FIELDPUT") + 1, value);
}

Value DBSERVER::Impl::FIELDPUT(int n, const Value& value) {
    ensureOpen("FIELDPUT");
    if (n < 1 || n > FCOUNT())
        fail(GenCode::Bound, "FIELDPUT",
             runtime::w1252("la tabla no tiene el campo número ") + std::to_string(n));
    if (eof_) return Value();
    prepareWrite("FIELDPUT");
    keepOriginal();
    const DbfField& f = header_.fields[n - 1];
    char* out = rec_.data() + f.offset;
    if (f.type == 'M') {
        if (!value.isString() && !value.isNil())
            fail(GenCode::DataType, "FIELDPUT",
                 "el campo memo " + f.name + " de " + alias_ + " solo admite texto");
        // The memo a written record points at is never written over: the new
        // text takes new blocks, and the record points at them when it is
        // written. Blocks of an earlier FIELDPUT of this edit are reused.
        const std::uint32_t old = memoBlock(f, std::string_view(out, f.len));
        const bool fresh = std::find(freshMemo_.begin(), freshMemo_.end(), old) != freshMemo_.end();
        const std::uint32_t block = memo_->write(fresh ? old : 0, storedText(value.asString()));
        if (block != 0 && block != old) freshMemo_.push_back(block);
        putMemoBlock(f, out, block);
    } else {
        // Only a table of the DOS code page stores other bytes than given.
        const EncodeResult result = value.isString() && f.type == 'C' && header_.isOem()
                                        ? encodeField(f, Value(storedText(value.asString())), out)
                                        : encodeField(f, value, out);
        switch (result) {
            case EncodeResult::Ok:
                break;
            case EncodeResult::TooWide:
                fail(GenCode::DataWidth, "FIELDPUT",
                     runtime::w1252("el número ") +
                         std::string(runtime::alltrim(runtime::str(value.asNumber(), 30, f.dec))) +
                         " no cabe en el campo " + f.name + " (" + std::to_string(f.len) + "," +
                         std::to_string(f.dec) + ") de la tabla " + alias_);
            case EncodeResult::WrongType:
                fail(GenCode::DataType, "FIELDPUT",
                     std::string("un valor de tipo ") + value.typeLetter() +
                         " no puede ir en el campo " + f.name + " (" + f.type + ") de la tabla " +
                         alias_);
        }
    }
    dirty_ = true;
    return value;
}

bool DBSERVER::Impl::DELETE() {
    ensureOpen("DELETE");
    if (eof_) return false;
    prepareWrite("DELETE");
    keepOriginal();
    rec_[0] = '*';
    dirty_ = true;
    return true;
}

bool DBSERVER::Impl::RECALL() {
    ensureOpen("RECALL");
    if (eof_) return false;
    prepareWrite("RECALL");
    keepOriginal();
    rec_[0] = ' ';
    dirty_ = true;
    return true;
}

void DBSERVER::Impl::keepOriginal() {
    if (dirty_) return;
    if (changeObserver()) changeObserver()(self_, Change::Record);
    orig_ = rec_;
}

DBSERVER::ChangeObserver& DBSERVER::changeObserver() {
    static ChangeObserver observer;
    return observer;
}

void DBSERVER::Impl::prepareWrite(const char* operation) {
    if (readOnly_)
        fail(GenCode::ReadOnly, operation,
             runtime::w1252("la tabla está abierta solo para lectura"));
    requireIndexForChanges(operation);
    if (!shared_ || pendingNew_ || holdsLock(recno_)) return;
    if (ccMode_ == 0)
        fail(GenCode::Unlocked, operation,
             runtime::w1252("el registro ") + std::to_string(recno_) +
                 runtime::w1252(" no está bloqueado"));
    // Optimistic and stable modes lock the record for the write; another
    // holder usually finishes its write quickly, so wait a little.
    beforeLocking();
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (tryLockRecord(recno_)) {
            autoLock_ = recno_;
            if (!dirty_) load(recno_);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fail(GenCode::Lock, operation,
         runtime::w1252("el registro ") + std::to_string(recno_) +
             runtime::w1252(" está bloqueado por otro usuario"));
}

void DBSERVER::Impl::writeHeaderCount() {
    // Records held back go out first, each block behind the count that
    // takes it in (see flushBehind).
    flushBehind();
    writeCount(header_.recCount);
    headerDirty_ = false;
}

void DBSERVER::Impl::writeCount(std::uint32_t count) {
    runtime::Date today = runtime::Date::today();
    header_.year = today.year();
    header_.month = today.month();
    header_.day = today.day();
    std::string bytes = header_.countBytes();
    putLe32(bytes.data() + 3, count);
    if (headerWords_.writable()) {
        // The date first: a reader that sees the new count sees it too.
        headerWords_.store(0, header_.version | std::uint32_t(le32(bytes.data()) << 8));
        headerWords_.store(4, count);
    } else {
        file_.writeAt(1, bytes);
    }
}

void DBSERVER::Impl::takeBackCount(std::uint32_t count) noexcept {
    // After a failed write of the records a raised count took in: readers
    // already take the records the file holds whole, and the next writer
    // puts the count right if this fails too.
    try {
        writeCount(count);
    } catch (const Error&) {
    }
}

void DBSERVER::Impl::writeNewRecords(std::uint64_t offset, std::string& records) {
    // Other engines count the records by the file's size: the count takes
    // the records in before any of their bytes reaches the file, so that
    // what those engines and this one count is the same at every instant
    // and after a crash at any point (this engine takes the records the
    // file holds whole, up to the count; see docs/formats/dbf.md).
    const std::uint32_t before =
        static_cast<std::uint32_t>((offset - header_.headerLen) / header_.recordLen);
    writeCount(static_cast<std::uint32_t>(before + records.size() / header_.recordLen));
    records += kEofMark;
    try {
        file_.writeAt(offset, records);
    } catch (...) {
        records.pop_back();
        takeBackCount(before);
        throw;
    }
    records.pop_back();
}

void DBSERVER::Impl::writeBack() {
    if (!dirty_) return;
    if (appendHeld_) {
        publishAppend(true);
        if (ccMode_ != 2) releaseAutoLock();
        return;
    }
    // A record given back the bytes it had (a recomputation that finds the
    // stored amount right) is not written: neither its keys nor its bytes
    // change. Only when orig_ is what the file holds: read exclusively, or
    // under the record's lock held since.
    if (!pendingNew_ && rec_ == orig_ && (!shared_ || (origLocked_ && holdsLock(recno_)))) {
        dirty_ = false;
        freshMemo_.clear();
        if (ccMode_ != 2) releaseAutoLock();
        return;
    }
    // Shared tables follow tags another process may have created, so their
    // writes always go through the index.
    if (batch_) {
        holdInBatch();
    } else if (index_ && (shared_ || !orders_.empty())) {
        // The keys and the record's bytes change under one hold of the index
        // lock, so that a reader never finds a key whose record does not
        // hold it.
        IndexAccess write(*this, true);
        const bool hadKeys = !pendingNew_;
        std::string old;
        if (hadKeys) {
            if (shared_ && !(origLocked_ && holdsLock(recno_))) {
                // Read before our lock: somebody may have written it since.
                old.resize(header_.recordLen);
                file_.readExact(header_.recordOffset(recno_), old.data(), old.size());
            } else {
                old = orig_;
            }
        }
        updateKeys(old, rec_, hadKeys, recno_);
        writeRecord();
        write.done();
    } else {
        writeRecord();
    }
    origLocked_ = shared_;  // written under the record's lock
    dirty_ = false;
    freshMemo_.clear();
    if (ccMode_ != 2) releaseAutoLock();
}

void DBSERVER::Impl::writeRecord() {
    const std::uint64_t offset = header_.recordOffset(recno_);
    if (pendingNew_ && !shared_) {
        // Appends of a table nobody else reads go out in large writes.
        if (!behind_.empty() && offset != behindStart_ + behind_.size()) flushBehind();
        if (behind_.empty()) behindStart_ = offset;
        behind_ += rec_;
        behindNew_ = true;
        pendingNew_ = false;
        headerDirty_ = true;
        if (behind_.size() >= kBehindSize) flushBehind();
    } else if (pendingNew_) {
        std::string bytes = rec_;
        if (memo_) memo_->flush();
        writeNewRecords(offset, bytes);
        pendingNew_ = false;
        headerDirty_ = false;
    } else if (heldBehind(offset, rec_.size())) {
        // A change of a record not written yet (the export going back to
        // complete a row) stays in the buffer.
        behind_.replace(offset - behindStart_, rec_.size(), rec_);
    } else if (!shared_) {
        holdChange(offset);
    } else {
        if (!behind_.empty() && offset + rec_.size() > behindStart_) flushBehind();
        // The memos the record points at go first (see FptFile::takeAlone).
        if (memo_) memo_->flush();
        file_.writeAt(offset, rec_);
    }
    keepPage(offset, rec_);
}

bool DBSERVER::Impl::heldBehind(std::uint64_t offset, std::size_t len) const {
    return !behind_.empty() && offset >= behindStart_ &&
           offset + len <= behindStart_ + behind_.size();
}

void DBSERVER::Impl::holdChange(std::uint64_t offset) {
    // Changes of records near each other (a deletion of every tenth record,
    // a recomputation) go out in one write: the bytes between them come
    // from the read-ahead page, which holds the file as this object wrote
    // it, else the held ones go first.
    const std::uint64_t end = behindStart_ + behind_.size();
    const bool joins =
        !behind_.empty() && !behindNew_ && offset >= end && offset - end <= kFirstWindow &&
        offset + rec_.size() - behindStart_ <= kBehindSize && pageStart_ != kNoPage &&
        end >= pageStart_ && offset <= pageStart_ + page_.size();
    if (!joins) {
        flushBehind();
        behindStart_ = offset;
    } else {
        behind_.append(page_, std::size_t(end - pageStart_), std::size_t(offset - end));
    }
    behind_ += rec_;
}

void DBSERVER::Impl::flushBehind() {
    // A batch's records go out with their keys.
    if (batch_ && behindNew_) {
        flushBatch();
        return;
    }
    if (behind_.empty()) {
        behindNew_ = false;
        return;
    }
    if (memo_) memo_->flush();
    if (behindNew_)
        writeNewRecords(behindStart_, behind_);
    else
        file_.writeAt(behindStart_, behind_);
    // A page or block read meanwhile holds the file's bytes from before.
    keepPage(behindStart_, behind_);
    behind_.clear();
    behindNew_ = false;
}

void DBSERVER::Impl::writeHeld() {
    if (headerDirty_)
        writeHeaderCount();
    else
        flushBehind();
}

// The batch.

void DBSERVER::Impl::beginBatch(std::size_t stepBytes, BatchLocks locks) {
    ensureOpen("beginBatch");
    if (readOnly_)
        fail(GenCode::ReadOnly, "beginBatch",
             runtime::w1252("la tabla está abierta solo para lectura"));
    requireIndexForChanges("beginBatch");
    if (!shared_) return;
    if (batch_) {
        ++batchDepth_;
        return;
    }
    writeBack();
    beforeLocking();
    file_.lockWait(OsFile::LockKind::Exclusive, lockRegion::kHeader, 1);
    try {
        refreshCount();
        // Every record at once when nobody holds one: the batch then makes no
        // lock call per record (each costs more the more locks are held).
        batchRange_ = locks == BatchLocks::All && !fileLocked_ &&
                      file_.lock(OsFile::LockKind::Exclusive, lockRegion::kRecords,
                                 lockRegion::kRecordsLength);
        // What was read before may have been changed by others since; the
        // current record as it is now that nobody else can change it.
        if (batchRange_) {
            dropPages();
            recordCache_.clear();
            if (!eof_) load(recno_);
        }
    } catch (...) {
        if (batchRange_) file_.unlock(lockRegion::kRecords, lockRegion::kRecordsLength);
        batchRange_ = false;
        file_.unlock(lockRegion::kHeader, 1);
        throw;
    }
    published_ = header_.recCount;
    batchStep_ = std::max<std::size_t>(stepBytes, 1);
    batch_ = true;
    batchDepth_ = 1;
}

void DBSERVER::Impl::endBatch() {
    ensureOpen("endBatch");
    if (!batch_ || --batchDepth_ > 0) return;
    writeBack();
    flushBatch();
    batch_ = false;
    heldKeys_.clear();
    heldKeysMoved();
    if (batchRange_ && !fileLocked_) {
        // Gives the records back but those locked here: the gaps between them.
        std::set<std::uint32_t> kept = locks_;
        if (autoLock_ != 0) kept.insert(autoLock_);
        std::uint64_t from = lockRegion::kRecords;
        for (std::uint32_t r : kept) {
            if (lockRegion::kRecords + r > from)
                file_.unlock(from, lockRegion::kRecords + r - from);
            from = lockRegion::kRecords + r + 1;
        }
        file_.unlock(from, lockRegion::kRecords + lockRegion::kRecordsLength - from);
    }
    batchRange_ = false;
    file_.unlock(lockRegion::kHeader, 1);
}

void DBSERVER::Impl::holdInBatch() {
    const std::uint64_t offset = header_.recordOffset(recno_);
    const std::size_t len = header_.recordLen;
    if (pendingNew_) {
        // Appended in record order, right after the ones held.
        if (behind_.empty()) behindStart_ = offset;
        behind_ += rec_;
        behindNew_ = true;
        pendingNew_ = false;
        holdKeys({}, rec_, false, recno_, true);
    } else if (!behind_.empty() && offset >= behindStart_) {
        holdKeys({}, std::string_view(behind_).substr(offset - behindStart_, len), false, recno_,
                 false);
        behind_.replace(offset - behindStart_, len, rec_);
        holdKeys({}, rec_, false, recno_, true);
    } else {
        auto held = batchChanges_.find(recno_);
        if (held == batchChanges_.end()) {
            HeldChange change;
            if (origLocked_ && holdsLock(recno_)) {
                change.old = orig_;
            } else {
                // Read before our lock: somebody may have written it since.
                change.old.resize(len);
                file_.readExact(offset, change.old.data(), len);
            }
            held = batchChanges_.emplace(recno_, std::move(change)).first;
            batchChangeBytes_ += len;
        } else {
            holdKeys(held->second.old, held->second.now, true, recno_, false);
        }
        held->second.now = rec_;
        holdKeys(held->second.old, rec_, true, recno_, true);
        if (!batchKeys_) batchKeys_ = keysDiffer(held->second.old, rec_, recno_);
        keepPage(offset, rec_);
    }
    // Without the batch's lock on every record, each record held back holds
    // a lock of its own: they are kept few.
    if (behind_.size() + batchChangeBytes_ >= batchStep_ ||
        (!batchRange_ && batchChanges_.size() >= kBatchLocks))
        flushBatch();
}

void DBSERVER::Impl::flushBatch() {
    if (!batch_ || (behind_.empty() && batchChanges_.empty())) return;
    const std::size_t len = header_.recordLen;
    std::string appended = std::move(behind_);
    behind_.clear();
    behindNew_ = false;
    std::map<std::uint32_t, HeldChange> changes = std::move(batchChanges_);
    batchChanges_.clear();
    batchChangeBytes_ = 0;
    batchKeys_ = false;
    // The orders read so far go on taking the next step's held keys.
    for (auto& [name, held] : heldKeys_) held.entries.clear();
    heldKeysMoved();
    {
        // The changed records, every key and the count under one hold of the
        // index lock: an index reader finds each key with its record.
        IndexAccess write(*this, true);
        // A step's keys go into the trees sorted, all together, before its
        // end publishes them (nobody reads the index meanwhile).
        if (index_) index_->holdInserts(kHeldKeyBytes);
        // The new records with the count that takes them in, written first.
        if (!appended.empty()) {
            writeNewRecords(behindStart_, appended);
            keepPage(behindStart_, appended);
        }
        // Neighbouring records go out in one write. While nobody else can
        // write a record (the batch or a file lock holds them all), records
        // changed near each other do too, the unchanged ones between them
        // written again as the file holds them (a deletion of every tenth
        // record makes a write for each page, not for each record).
        const bool spansGaps = batchRange_ || fileLocked_;
        std::string run;
        for (auto it = changes.begin(); it != changes.end();) {
            const std::uint32_t first = it->first;
            std::uint32_t last = first, changed = 1;
            auto end = std::next(it);
            for (; end != changes.end(); ++end, ++changed) {
                const bool joins = spansGaps
                                       ? std::size_t(end->first - last - 1) * len <= kFirstWindow &&
                                             std::size_t(end->first - first + 1) * len <= kPageSize
                                       : end->first == last + 1;
                if (!joins) break;
                last = end->first;
            }
            run.resize(std::size_t(last - first + 1) * len);
            if (last - first + 1 != changed)
                file_.readExact(header_.recordOffset(first), run.data(), run.size());
            for (; it != end; ++it) {
                if (index_) updateKeys(it->second.old, it->second.now, true, it->first);
                run.replace(std::size_t(it->first - first) * len, len, it->second.now);
            }
            file_.writeAt(header_.recordOffset(first), run);
            // A page read while the change was held holds the file's old bytes.
            keepPage(header_.recordOffset(first), run);
        }
        if (index_)
            for (std::size_t at = 0; at < appended.size(); at += len)
                updateKeys({}, std::string_view(appended).substr(at, len), false,
                           published_ + std::uint32_t(at / len) + 1);
        if (index_) index_->holdInserts(0);
        write.done();
    }
    published_ += static_cast<std::uint32_t>(appended.size() / len);
    // The batch's hold on the records it changed ends with their write.
    for (const auto& [r, change] : changes)
        if (!holdsLock(r)) file_.unlock(lockRegion::kRecords + r, 1);
}

bool DBSERVER::Impl::activeServesHeld() const {
    if (active_ < 1 || active_ > static_cast<int>(orders_.size())) return false;
    const Order& o = orders_[std::size_t(active_ - 1)];
    return o.usable && !o.spec.unique;
}

const HeldEntries* DBSERVER::Impl::heldEntries(const Order& o) {
    if (!batch_ || !o.usable || o.spec.unique || (behind_.empty() && batchChanges_.empty()))
        return nullptr;
    HeldKeys& held = heldKeys_[o.spec.name];
    if (held.keyExpr.empty() || held.keyExpr != o.spec.keyExpr || held.forExpr != o.spec.forExpr) {
        // First read of the order in this batch (or its tag was replaced by
        // another process): its entries from every record held.
        held.keyExpr = o.spec.keyExpr;
        held.forExpr = o.spec.forExpr;
        held.entries.clear();
        heldKeysMoved();
        const std::size_t len = header_.recordLen;
        for (const auto& [r, change] : batchChanges_)
            holdKeysOf(o, held.entries, change.old, change.now, true, r, true);
        for (std::size_t at = 0; at < behind_.size(); at += len)
            holdKeysOf(o, held.entries, {}, std::string_view(behind_).substr(at, len), false,
                       published_ + std::uint32_t(at / len) + 1, true);
    }
    return held.entries.empty() ? nullptr : &held.entries;
}

void DBSERVER::Impl::holdKeys(std::string_view oldRec, std::string_view newRec, bool hadKeys,
                              std::uint32_t recno, bool add) {
    if (heldKeys_.empty()) return;
    bool moved = false;
    for (auto& [tagName, held] : heldKeys_) {
        const std::string& name = tagName;  // a lambda may not capture a structured binding
        const auto o = std::find_if(orders_.begin(), orders_.end(),
                                    [&](const Order& x) { return x.spec.name == name; });
        // An order whose tag changed is made again at its next read.
        if (o == orders_.end() || !o->usable || o->spec.keyExpr != held.keyExpr ||
            o->spec.forExpr != held.forExpr) {
            held.keyExpr.clear();
            continue;
        }
        moved = holdKeysOf(*o, held.entries, oldRec, newRec, hadKeys, recno, add) || moved;
    }
    if (moved) heldKeysMoved();
}

bool DBSERVER::Impl::holdKeysOf(const Order& o, HeldEntries& entries, std::string_view oldRec,
                                std::string_view newRec, bool hadKeys, std::uint32_t recno,
                                bool add) {
    if (hadKeys && sameFields(oldRec, newRec)) return false;
    bool inNew = false;
    std::string newKey = keyOf(o, newRec, recno, inNew);
    std::string oldKey;
    bool inOld = false;
    if (hadKeys) {
        oldKey = keyOf(o, oldRec, recno, inOld);
        if (inOld == inNew && oldKey == newKey) return false;
    }
    if (add) {
        if (inOld) entries.removed.emplace(std::move(oldKey), recno);
        if (inNew) entries.added.emplace(std::move(newKey), recno);
    } else {
        if (inOld) entries.removed.erase(HeldEntries::Entry{std::move(oldKey), recno});
        if (inNew) entries.added.erase(HeldEntries::Entry{std::move(newKey), recno});
    }
    return true;
}

void DBSERVER::Impl::heldKeysMoved() {
    // A cursor may stand on an entry taken out: it is placed again from its
    // record, as after any change of the index.
    ++indexStamp_;
    nav_.cursor = {};
    saved_.nav.cursor = {};
}

TableBatch::~TableBatch() {
    if (finished_) return;
    try {
        table_.endBatch();
    } catch (...) {
        // A destructor cannot report; an unfinished step leaves the index
        // marked for a rebuild.
    }
}

void TableBatch::finish() {
    finished_ = true;
    table_.endBatch();
}

bool DBSERVER::Impl::APPEND() {
    ensureOpen("APPEND");
    if (readOnly_)
        fail(GenCode::ReadOnly, "APPEND",
             runtime::w1252("la tabla está abierta solo para lectura"));
    requireIndexForChanges("APPEND");
    writeBack();
    releaseAutoLock();
    found_ = false;
    if (changeObserver()) changeObserver()(self_, Change::Append);
    if (!shared_ || batch_) {
        ++header_.recCount;
        recno_ = header_.recCount;
        // In place: a bulk writer appends millions of records.
        rec_.assign(header_.recordLen, ' ');
        orig_.assign(header_.recordLen, ' ');
        pendingNew_ = true;
        dirty_ = true;
        eof_ = bof_ = false;
        if (changeObserver()) changeObserver()(self_, Change::Appended);
        return true;
    }
    // Shared: the header lock makes the new record number ours alone, and
    // the index lock beside it (one call takes both) keeps every index
    // reader and writer out until the record is published whole with its
    // keys and the new count (publishAppend, at the first write-back):
    // nobody ever sees the record blank, and a writer killed before that
    // leaves nothing behind. The record counts as locked by the caller
    // meanwhile; nobody else can reach it.
    // Another appender holding them is most likely in a run of appends: a
    // longer pause between tries hands the table over less often, and each
    // handover costs the next holder reading again what the others changed
    // (more than the index header's change log names).
    static_assert(lockRegion::kIndex == lockRegion::kHeader + 1);
    beforeLocking();
    const std::uint64_t held = index_ ? 2 : 1;
    constexpr long kAppenderMaxPauseNs = 12'800'000;
    file_.lockWait(OsFile::LockKind::Exclusive, lockRegion::kHeader, held, kAppenderMaxPauseNs);
    try {
        refreshCount();
    } catch (...) {
        file_.unlock(lockRegion::kHeader, held);
        throw;
    }
    heldLocks_ = held;
    appendHeld_ = true;
    ++heldAppends();
    ++header_.recCount;
    recno_ = header_.recCount;
    locks_.insert(recno_);
    rec_.assign(header_.recordLen, ' ');
    orig_ = rec_;
    origLocked_ = true;
    pendingNew_ = true;
    freshMemo_.clear();
    dirty_ = true;
    eof_ = bof_ = false;
    if (changeObserver()) changeObserver()(self_, Change::Appended);
    return true;
}

int& DBSERVER::Impl::heldAppends() {
    static int held = 0;
    return held;
}

void DBSERVER::Impl::beforeLocking() {
    if (heldAppends() == 0) return;
    for (Impl* t : openTables())
        if (t->appendHeld_) t->publishAppend(true);
}

void DBSERVER::Impl::publishAppend(bool keepLock) {
    const std::uint32_t n = recno_;
    // Whatever happens, the held locks go and the append is over: a record
    // not written is not counted (the count in the file stays).
    appendHeld_ = false;
    --heldAppends();
    try {
        if (keepLock && !fileLocked_) {
            // Before anybody can see the record (another user's file lock
            // leaves it to the caller unlocked).
            if (!tryLockRecord(n)) locks_.erase(n);
        } else if (!keepLock) {
            locks_.erase(n);
        }
        IndexAccess write(*this, true, true);
        if (index_) updateKeys({}, rec_, false, n);
        // The record with the count that takes it in (see writeNewRecords).
        writeRecord();
        dropPages();
        recordCache_.clear();
        write.done();
    } catch (...) {
        file_.unlock(lockRegion::kHeader, heldLocks_);
        dirty_ = false;
        pendingNew_ = false;
        locks_.erase(n);
        refreshCount();
        throw;
    }
    file_.unlock(lockRegion::kHeader, heldLocks_);
    origLocked_ = true;
    dirty_ = false;
    freshMemo_.clear();
}

bool DBSERVER::Impl::COMMIT() {
    ensureOpen("COMMIT");
    if (readOnly_) return true;
    writeBack();
    flushBatch();
    writeHeld();
    file_.sync();
    if (memo_) memo_->sync();
    if (index_) {
        // The records and their count are on disk: the index follows, and
        // only then is the unfinished mark cleared.
        index_->finishChanges();
        indexWriting_ = false;
        index_->sync();
    }
    return true;
}

// Locks.

bool DBSERVER::Impl::holdsLock(std::uint32_t recno) const {
    return fileLocked_ || batchRange_ || autoLock_ == recno || locks_.count(recno) != 0 ||
           batchChanges_.count(recno) != 0;
}

bool DBSERVER::Impl::tryLockRecord(std::uint32_t recno) {
    auto kind = readOnly_ ? OsFile::LockKind::Shared : OsFile::LockKind::Exclusive;
    return file_.lock(kind, lockRegion::kRecords + recno, 1);
}

void DBSERVER::Impl::releaseAutoLock() {
    if (autoLock_ == 0) return;
    origLocked_ = false;
    if (shared_ && !fileLocked_ && !batchRange_ && locks_.count(autoLock_) == 0 &&
        batchChanges_.count(autoLock_) == 0)
        file_.unlock(lockRegion::kRecords + autoLock_, 1);
    autoLock_ = 0;
}

void DBSERVER::Impl::stableLock() {
    if (!shared_ || ccMode_ != 2 || eof_ || autoLock_ == recno_) return;
    releaseAutoLock();
    if (!holdsLock(recno_) && tryLockRecord(recno_)) autoLock_ = recno_;
}

bool DBSERVER::Impl::RLOCK(std::uint32_t recno) {
    ensureOpen("RLOCK");
    if (recno == 0) {
        if (eof_) return false;
        recno = recno_;
    }
    if (recno > RECCOUNT()) return false;
    if (!shared_) {
        locks_.insert(recno);
        return true;
    }
    if (!holdsLock(recno)) {
        beforeLocking();
        if (!tryLockRecord(recno)) return false;
        // Now that nobody else can write it, read what they wrote last.
        if (recno == recno_ && !dirty_ && !eof_) load(recno);
    }
    locks_.insert(recno);
    if (autoLock_ == recno) autoLock_ = 0;
    return true;
}

bool DBSERVER::Impl::FLOCK() {
    ensureOpen("FLOCK");
    if (!shared_ || fileLocked_) return fileLocked_ = true;
    auto kind = readOnly_ ? OsFile::LockKind::Shared : OsFile::LockKind::Exclusive;
    beforeLocking();
    if (!file_.lock(kind, lockRegion::kRecords, lockRegion::kRecordsLength)) return false;
    fileLocked_ = true;
    return true;
}

bool DBSERVER::Impl::UNLOCK(std::uint32_t recno) {
    ensureOpen("UNLOCK");
    // The new record goes out unlocked: nobody could reach it before.
    if (appendHeld_ && (recno == 0 || recno == recno_)) publishAppend(false);
    writeBack();
    origLocked_ = false;
    // The records a batch holds back stay locked until written.
    const auto heldBack = [&](std::uint32_t r) {
        return batchRange_ || batchChanges_.count(r) != 0;
    };
    if (recno != 0) {
        if (locks_.erase(recno) && shared_ && !fileLocked_ && autoLock_ != recno &&
            !heldBack(recno))
            file_.unlock(lockRegion::kRecords + recno, 1);
        return true;
    }
    if (shared_) {
        if (fileLocked_) {
            // The file lock covers the records held back: they go first.
            flushBatch();
            if (!batchRange_) file_.unlock(lockRegion::kRecords, lockRegion::kRecordsLength);
        } else {
            for (std::uint32_t r : locks_)
                if (!heldBack(r)) file_.unlock(lockRegion::kRecords + r, 1);
        }
    }
    locks_.clear();
    fileLocked_ = false;
    if (autoLock_ != 0 && shared_ && !heldBack(autoLock_))
        file_.unlock(lockRegion::kRecords + autoLock_, 1);
    autoLock_ = 0;
    stableLock();
    return true;
}

std::vector<std::uint32_t> DBSERVER::Impl::lockList() const {
    return std::vector<std::uint32_t>(locks_.begin(), locks_.end());
}

// Filters and LOCATE.

bool DBSERVER::Impl::SETFILTER(std::string_view expr) {
    ensureOpen("SETFILTER");
    if (runtime::isBlankText(expr)) return CLEARFILTER();
    runtime::Expression e = runtime::Expression::compile(expr, scope_.get());
    if (!e.valid()) return false;
    filter_ = std::move(e);
    filterFn_ = nullptr;
    filterText_ = std::string(expr);
    return true;
}

void DBSERVER::Impl::SETFILTER(std::function<bool(DBSERVER&)> predicate, std::string text) {
    ensureOpen("SETFILTER");
    filter_ = runtime::Expression();
    filterFn_ = std::move(predicate);
    filterText_ = std::move(text);
}

bool DBSERVER::Impl::CLEARFILTER() {
    ensureOpen("CLEARFILTER");
    filter_ = runtime::Expression();
    filterFn_ = nullptr;
    filterText_.clear();
    return true;
}

DBSERVER::FilterState DBSERVER::Impl::filterState() const {
    ensureOpen("filterState");
    return {filter_, filterFn_, filterText_};
}

void DBSERVER::Impl::restoreFilter(FilterState state) {
    ensureOpen("restoreFilter");
    filter_ = std::move(state.expression);
    filterFn_ = std::move(state.predicate);
    filterText_ = std::move(state.text);
}

bool DBSERVER::Impl::LOCATE(std::string_view condition) {
    ensureOpen("LOCATE");
    runtime::Expression e = runtime::Expression::compile(condition, scope_.get());
    if (!e.valid()) fail(GenCode::Syntax, "LOCATE", e.error());
    locate_ = std::move(e);
    locateFn_ = nullptr;
    return locateFrom(true);
}

bool DBSERVER::Impl::LOCATE(std::function<bool(DBSERVER&)> condition) {
    ensureOpen("LOCATE");
    locate_ = runtime::Expression();
    locateFn_ = std::move(condition);
    return locateFrom(true);
}

bool DBSERVER::Impl::CONTINUE() {
    ensureOpen("CONTINUE");
    if (!locate_.valid() && !locateFn_) return false;
    return locateFrom(false);
}

bool DBSERVER::Impl::locateFrom(bool fromTop) {
    bool more = fromTop ? GOTOP() : SKIP(1);
    while (more && !eof_) {
        bool hit = false;
        if (locateFn_) {
            hit = locateFn_(self_);
        } else {
            Slots s(*this, rec_, recno_);
            if (!locate_.evalLogical(&s, hit)) hit = false;
        }
        if (hit) {
            found_ = true;
            return true;
        }
        more = SKIP(1);
    }
    found_ = false;
    return false;
}

// Expressions over the record.

int DBSERVER::Impl::Fields::slotOf(std::string_view name) const {
    auto arrow = name.find("->");
    if (arrow != std::string_view::npos) {
        if (runtime::upper(runtime::alltrim(name.substr(0, arrow))) != t_.alias_) return -1;
        name = name.substr(arrow + 2);
    }
    return t_.header_.fieldIndex(name);
}

char DBSERVER::Impl::Fields::slotType(int slot) const {
    char type = t_.header_.fields[slot].type;
    return type == 'F' ? 'N' : type;
}

int DBSERVER::Impl::Fields::slotWidth(int slot) const {
    const DbfField& f = t_.header_.fields[slot];
    return f.type == 'C' ? f.len : -1;
}

std::string_view DBSERVER::Impl::Slots::bytes(int slot) const {
    const DbfField& f = t_.header_.fields[slot];
    return rec_.substr(f.offset, f.len);
}

Value DBSERVER::Impl::Slots::slot(int slot) const { return t_.fieldValue(slot, rec_, recno_); }

std::string_view DBSERVER::Impl::Slots::slotText(int slot, std::string& scratch) const {
    const DbfField& f = t_.header_.fields[slot];
    if (f.type == 'C' && !t_.header_.isOem()) return bytes(slot);
    scratch = t_.fieldValue(slot, rec_, recno_).asString();
    return scratch;
}

double DBSERVER::Impl::Slots::slotNumber(int slot) const {
    return decodeField(t_.header_.fields[slot], bytes(slot)).asNumber();
}

runtime::Date DBSERVER::Impl::Slots::slotDate(int slot) const {
    return runtime::Date::stod(bytes(slot));
}

bool DBSERVER::Impl::Slots::slotLogical(int slot) const {
    return decodeField(t_.header_.fields[slot], bytes(slot)).asLogical();
}

}  // namespace vyr::dbf
