#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dbf/dbserver.h"
#include "dbf/dbserver_private.h"
#include "dbf/file_lookup.h"
#include "dbf/fpt_file.h"
#include "dbf/lock_regions.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::dbf {

namespace fs = std::filesystem;
using runtime::Error;
using runtime::GenCode;
using runtime::Value;

namespace {
constexpr char kEofMark = 0x1A;
constexpr std::uint32_t kCopyRecords = 4096;

// A file built beside another takes the other's group and mode before it
// takes its name, so that a table in a folder shared by a group stays
// writable by the group. The group is kept where the system lets us (we
// must belong to it); the mode always.
void keepAccessOf(const fs::path& original, const fs::path& replacement) {
    struct stat st;
    if (::stat(original.c_str(), &st) != 0) return;
    if (::chown(replacement.c_str(), uid_t(-1), st.st_gid) != 0) {
        // Not a member of that group: the file keeps ours.
    }
    if (::chmod(replacement.c_str(), st.st_mode & 07777) != 0) {
        // The rename below reports what is wrong with the file, if anything.
    }
}

[[noreturn]] void renameFailed(int err, const fs::path& to) {
    Error::Fields f;
    f.genCode = GenCode::Write;
    f.subsystem = "DBFCDX";
    f.operation = "rename";
    f.description = systemErrorText(err);
    f.fileName = to.string();
    f.osCode = err;
    throw Error(f);
}

void renameOver(const fs::path& from, const fs::path& to) {
    keepAccessOf(to, from);
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        int err = errno;
        std::error_code ec;
        fs::remove(from, ec);
        renameFailed(err, to);
    }
}

// Makes the renames done so far in the folder of `file` durable before the
// next one, so that they reach the disk in the order they were made.
void syncFolder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Where PACK parks the packed memo file between the renames of the table and
// of the memo file.
fs::path pendingMemoFile(const fs::path& memoPath) {
    fs::path pending = memoPath;
    pending += ".pack";
    return pending;
}

// FNV-1a over the whole file: tells the exact table a packed memo file was
// written with from any other.
std::uint64_t digestOf(const OsFile& file) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    std::string chunk(1 << 20, '\0');
    for (std::uint64_t at = 0;;) {
        const std::size_t n = file.readAt(at, chunk.data(), chunk.size());
        for (std::size_t i = 0; i < n; ++i) {
            h ^= static_cast<unsigned char>(chunk[i]);
            h *= 0x100000001b3ULL;
        }
        if (n < chunk.size()) break;
        at += n;
    }
    // 0 stands for "no table" in a memo file's header.
    return h == 0 ? 1 : h;
}

// Removes a half-built file when the build fails.
class Scrap {
public:
    explicit Scrap(fs::path p) : path_(std::move(p)) {}
    ~Scrap() {
        if (!path_.empty()) {
            std::error_code ec;
            fs::remove(path_, ec);
        }
    }
    void keep() { path_.clear(); }
    Scrap(const Scrap&) = delete;
    Scrap& operator=(const Scrap&) = delete;

private:
    fs::path path_;
};

bool sameKind(char a, char b) {
    auto kind = [](char t) {
        switch (t) {
            case 'M':
                return 'C';
            case 'F':
                return 'N';
            default:
                return t;
        }
    };
    return kind(a) == kind(b);
}
}  // namespace

fs::path DBSERVER::DBCREATE(const fs::path& file, std::vector<DbfField> fields) {
    const fs::path path = tableFile(file);
    DbfHeader header = DbfHeader::forFields(std::move(fields), path.string());
    // A table somebody holds open is not replaced under their feet.
    if (fs::exists(path)) {
        OsFile old = OsFile::open(path, OsFile::Mode::ReadWrite);
        if (!old.lock(OsFile::LockKind::Exclusive, lockRegion::kOpen, 1) ||
            !old.lockWhole(OsFile::LockKind::Exclusive)) {
            Error::Fields f;
            f.genCode = GenCode::Create;
            f.subsystem = "DBFCDX";
            f.operation = "create";
            f.description = runtime::w1252("la tabla está en uso por otro usuario");
            f.fileName = path.string();
            f.osCode = 32;
            f.canRetry = true;
            throw Error(f);
        }
    }
    OsFile out = OsFile::createBeside(path);
    Scrap scrapTable(out.path());
    std::string bytes = header.serialize();
    bytes += kEofMark;
    out.writeAt(0, bytes);
    out.sync();

    const fs::path memoPath = siblingFile(path, ".fpt");
    const fs::path indexPath = siblingFile(path, ".cdx");
    std::error_code ec;
    if (header.hasMemo()) {
        // Held open (and so locked) until it has its name.
        FptFile memo = FptFile::create(OsFile::createBeside(memoPath));
        const fs::path memoTemp = memo.path();
        Scrap scrapMemo(memoTemp);
        memo.sync();
        renameOver(memoTemp, memoPath);
        scrapMemo.keep();
    } else {
        fs::remove(memoPath, ec);
    }
    fs::remove(indexPath, ec);
    renameOver(out.path(), path);
    scrapTable.keep();
    return path;
}

fs::path DBSERVER::DBCREATE(const fs::path& file, const Value& structure) {
    std::vector<DbfField> fields;
    if (structure.isArray()) {
        for (const Value& row : *structure.asArray()) {
            if (!row.isArray() || row.asArray()->size() < 3) continue;
            const auto& r = *row.asArray();
            DbfField f;
            f.name = r[0].asString();
            f.type = r[1].asString().empty() ? 'C' : r[1].asString()[0];
            f.len = static_cast<int>(r[2].asNumber());
            f.dec = r.size() > 3 ? static_cast<int>(r[3].asNumber()) : 0;
            fields.push_back(std::move(f));
        }
    }
    return DBCREATE(file, std::move(fields));
}

bool DBSERVER::Impl::ZAP() {
    requireExclusive("ZAP");
    requireIndexForChanges("ZAP");
    writeBack();
    // Emptied records under full tags must never be served: the mark makes
    // the next opener rebuild when this stops half-way.
    if (index_) index_->beginChanges();
    header_.recCount = 0;
    dropPages();
    recordCache_.clear();
    behind_.clear();
    behindNew_ = false;
    file_.truncate(header_.headerLen);
    file_.writeAt(header_.headerLen, std::string(1, kEofMark));
    writeHeaderCount();
    if (memo_) memo_->clear();
    if (index_) {
        if (indexWriting_) {
            index_->endWrite();
            indexWriting_ = false;
        }
        for (const Order& o : orders_) {
            index_->beginWrite();
            index_->buildTag(o.spec, {});
            index_->endWrite();
        }
        ++indexStamp_;
        loadOrders();
    }
    goEof();
    bof_ = true;
    return true;
}

bool DBSERVER::Impl::PACK() {
    requireExclusive("PACK");
    requireIndexForChanges("PACK");
    writeBack();
    writeHeld();
    if (index_ && indexWriting_) {
        index_->endWrite();
        indexWriting_ = false;
    }
    removeAbandonedCopies();
    // The packed table is written beside the old one and renamed over it, so
    // an interruption leaves one whole table or the other. The new file is
    // created locked as the exclusive open locks it, and keeps that lock.
    OsFile out = OsFile::createBeside(path_);
    out.lockWhole(OsFile::LockKind::Exclusive);  // a new file nobody else has
    Scrap scrapTable(out.path());
    // The memos of the kept records go to a new memo file, which leaves
    // behind the blocks of replaced texts and removed records.
    const fs::path memoPath = memo_ ? memo_->path() : fs::path();
    std::unique_ptr<FptFile> packedMemo;
    if (memo_) {
        packedMemo = std::make_unique<FptFile>(
            FptFile::create(OsFile::createBeside(memoPath), memo_->blockSize()));
        packedMemo->takeAlone();  // a new file nobody else has
    }
    const fs::path memoTemp = packedMemo ? packedMemo->path() : fs::path();
    Scrap scrapMemo(memoTemp);
    std::vector<const DbfField*> memoFields;
    for (const DbfField& f : header_.fields)
        if (f.type == 'M') memoFields.push_back(&f);

    DbfHeader packed = header_;
    packed.recCount = 0;
    const std::size_t len = header_.recordLen;
    std::string chunk, kept;
    const std::uint32_t count = header_.recCount;
    for (std::uint32_t first = 1; first <= count; first += kCopyRecords) {
        const std::uint32_t n = std::min(kCopyRecords, count - first + 1);
        chunk.resize(std::size_t(n) * len);
        file_.readExact(header_.recordOffset(first), chunk.data(), chunk.size());
        kept.clear();
        for (std::uint32_t i = 0; i < n; ++i) {
            if (chunk[i * len] == '*') continue;
            kept.append(chunk, i * len, len);
            if (!packedMemo) continue;
            char* rec = kept.data() + kept.size() - len;
            for (const DbfField* f : memoFields) {
                char* field = rec + f->offset;
                const std::uint32_t block = memoBlock(*f, std::string_view(field, f->len));
                if (block != 0) putMemoBlock(*f, field, packedMemo->write(0, memo_->read(block)));
            }
        }
        out.writeAt(packed.headerLen + std::uint64_t(packed.recCount) * len, kept);
        packed.recCount += static_cast<std::uint32_t>(kept.size() / len);
    }
    out.writeAt(packed.headerLen + std::uint64_t(packed.recCount) * len, std::string(1, kEofMark));
    runtime::Date today = runtime::Date::today();
    packed.year = today.year();
    packed.month = today.month();
    packed.day = today.day();
    out.writeAt(0, packed.serialize());
    out.sync();
    // The memo file names the table it belongs to, so that an opener can
    // tell which of the two it has when this stops between the renames.
    if (packedMemo) {
        packedMemo->setTableDigest(digestOf(out));
        packedMemo->sync();
    }
    // Until the rebuilt index replaces it, the old one describes records
    // that are gone: marked, it is rebuilt by the next opener if this stops.
    if (index_) {
        index_->beginChanges();
        index_->sync();
    }
    // The packed memo file is parked under its pending name, the table
    // renamed (the point where the new pair wins), then the memo file; the
    // opener finishes or undoes a swap stopped in between (settleMemoSwap).
    const fs::path pending = memo_ ? pendingMemoFile(memoPath) : fs::path();
    if (memo_) {
        keepAccessOf(memoPath, memoTemp);
        renameOver(memoTemp, pending);
        scrapMemo.keep();
        packedMemo.reset();
        syncFolder(path_);
    }
    Scrap scrapPending(pending);
    renameOver(out.path(), path_);
    scrapTable.keep();
    scrapPending.keep();
    syncFolder(path_);
    file_ = std::move(out);
    dropPages();
    recordCache_.clear();
    header_ = packed;
    headerDirty_ = false;
    if (memo_) {
        memo_.reset();
        // A failure here leaves the pending file for the next opener: the
        // table in place already points into it.
        if (std::rename(pending.c_str(), memoPath.c_str()) != 0) renameFailed(errno, memoPath);
        syncFolder(path_);
        memo_ = std::make_unique<FptFile>(FptFile::open(memoPath, false));
        memo_->takeAlone();  // packing needs the table exclusively
    }

    // The index is rebuilt beside too and swapped in whole.
    if (index_) rebuildIndexBeside("PACK");
    GOTOP();
    return true;
}

// Builds every order into a new index beside the old one and swaps it in
// whole; the caller has the table alone.
void DBSERVER::Impl::rebuildIndexBeside(const char* operation) {
    removeAbandonedCopies();
    const fs::path indexPath = index_->path();
    if (orders_.empty()) {
        dropIndexWithoutOrders(indexPath);
        return;
    }
    // Held open (and so locked) until it has its name.
    std::unique_ptr<CdxFile> fresh = CdxFile::create(OsFile::createBeside(indexPath));
    const fs::path indexTemp = fresh->path();
    Scrap scrapIndex(indexTemp);
    buildAllInto(*fresh, operation);
    fresh->sync();
    // Changes batched for the old file are dropped with it.
    try {
        index_->abandonChanges();
    } catch (const Error&) {
    }
    index_.reset();
    indexWriting_ = false;
    renameOver(indexTemp, indexPath);
    scrapIndex.keep();
    fresh.reset();
    index_ = CdxFile::open(indexPath, readOnly_);
    ++indexStamp_;
    loadOrders();
}

void DBSERVER::Impl::REBUILDINDEX(const std::function<void()>& build) {
    requireExclusive("REBUILDINDEX");
    // A table opened without its index gets its new one here.
    const bool wasSkipped = indexSkipped_;
    indexSkipped_ = false;
    writeBack();
    writeHeld();
    if (index_ && indexWriting_) {
        index_->endWrite();
        indexWriting_ = false;
    }
    removeAbandonedCopies();
    const fs::path indexPath = index_ ? index_->path() : siblingFile(path_, ".cdx");
    // Held open (and so locked) until it has its name.
    std::unique_ptr<CdxFile> built = CdxFile::create(OsFile::createBeside(indexPath));
    const fs::path indexTemp = built->path();
    Scrap scrapIndex(indexTemp);
    std::unique_ptr<CdxFile> old = std::move(index_);
    const int wasActive = active_;
    index_ = std::move(built);
    ++indexStamp_;
    loadOrders();
    active_ = 0;
    try {
        build();
        if (indexWriting_) {
            index_->endWrite();
            indexWriting_ = false;
        }
        index_->sync();
    } catch (...) {
        index_ = std::move(old);
        indexSkipped_ = wasSkipped;
        ++indexStamp_;
        loadOrders();
        active_ = std::min(wasActive, static_cast<int>(orders_.size()));
        throw;
    }
    old.reset();
    if (orders_.empty()) {
        // The empty file beside goes with scrapIndex.
        dropIndexWithoutOrders(indexPath);
        GOTOP();
        return;
    }
    renameOver(indexTemp, indexPath);
    scrapIndex.keep();
    index_.reset();
    index_ = CdxFile::open(indexPath, false);
    if (!(header_.flags & 0x01)) {
        header_.flags |= 0x01;
        file_.writeAt(28, std::string(1, static_cast<char>(header_.flags)));
    }
    ++indexStamp_;
    loadOrders();
    active_ = 0;
    GOTOP();
}

void DBSERVER::Impl::dropIndexWithoutOrders(const fs::path& indexPath) {
    index_.reset();
    indexWriting_ = false;
    std::error_code ec;
    fs::remove(indexPath, ec);
    if (ec)
        fail(GenCode::Write, "REBUILDINDEX",
             runtime::w1252("no se puede borrar el índice ") + indexPath.filename().string() +
                 runtime::w1252(", que no tiene órdenes: ") + systemErrorText(ec.value()));
    syncFolder(path_);
    if (header_.flags & 0x01) {
        header_.flags &= static_cast<std::uint8_t>(~0x01);
        file_.writeAt(28, std::string(1, static_cast<char>(header_.flags)));
    }
    ++indexStamp_;
    loadOrders();
    active_ = 0;
}

void DBSERVER::Impl::removeAbandonedCopies() const {
    OsFile::removeAbandonedBeside({path_, siblingFile(path_, ".fpt"), siblingFile(path_, ".cdx")});
}

fs::path DBSERVER::Impl::settleMemoSwap(const fs::path& memoPath) {
    const fs::path pending = pendingMemoFile(memoPath);
    std::error_code ec;
    if (!fs::exists(pending, ec)) return memoPath;
    bool forThisTable = false;
    try {
        forThisTable = FptFile::open(pending, true).tableDigest() == digestOf(file_);
    } catch (const Error&) {
        // Unreadable: it was never renamed into place whole, so it is not ours.
    }
    if (!forThisTable) {
        // The table was not renamed: the old pair stands.
        fs::remove(pending, ec);
        return memoPath;
    }
    // The packed table is in place: its memo file follows it. Another opener
    // may have done so already.
    if (std::rename(pending.c_str(), memoPath.c_str()) == 0 || errno == ENOENT) return memoPath;
    // The folder does not let us finish the swap; read the packed file where it is.
    return pending;
}

bool DBSERVER::Impl::COPYDB(const fs::path& file) {
    ensureOpen("COPYDB");
    writeBack();
    const fs::path target = DBCREATE(file, header_.fields);
    DBSERVER out(target, false);
    const std::uint32_t here = recno_;
    const bool wasEof = eof_, wasBof = bof_;
    for (bool more = GOTOP(); more && !eof_; more = SKIP(1)) {
        if (!out.APPEND())
            fail(GenCode::Write, "COPYDB", runtime::w1252("no se ha podido añadir un registro"));
        for (std::size_t i = 0; i < header_.fields.size(); ++i) {
            const DbfField& f = header_.fields[i];
            if (f.type == 'M' || f.type == 'C')
                out.FIELDPUT(static_cast<int>(i) + 1,
                             fieldValue(static_cast<int>(i), rec_, recno_));
            else
                std::copy_n(rec_.data() + f.offset, f.len, out.d_->rec_.data() + f.offset);
        }
        out.d_->rec_[0] = rec_[0];
        out.d_->dirty_ = true;
    }
    out.CLOSE();
    if (wasEof)
        goEof();
    else
        load(here);
    bof_ = wasBof;
    return true;
}

bool DBSERVER::Impl::APPENDDB(const fs::path& file) {
    ensureOpen("APPENDDB");
    if (readOnly_) fail(GenCode::ReadOnly, "APPENDDB", "the table is open read-only");
    writeBack();
    DBSERVER in(file, true, true);
    std::vector<std::pair<int, int>> pairs;  // source field, our field (1-based)
    for (int i = 1; i <= in.FCOUNT(); ++i) {
        int j = FIELDPOS(in.FIELDNAME(i));
        if (j > 0 && sameKind(in.d_->header_.fields[i - 1].type, header_.fields[j - 1].type))
            pairs.emplace_back(i, j);
    }
    const std::uint32_t count = in.RECCOUNT();
    for (std::uint32_t r = 1; r <= count; ++r) {
        in.GOTO(r);
        if (in.DELETED()) continue;
        if (!APPEND())
            fail(GenCode::Write, "APPENDDB", runtime::w1252("no se ha podido añadir un registro"));
        for (auto [i, j] : pairs) FIELDPUT(j, in.FIELDGET(i));
    }
    in.CLOSE();
    return true;
}

}  // namespace vyr::dbf
