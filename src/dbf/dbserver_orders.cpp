#include <algorithm>

#include "dbf/dbserver.h"
#include "dbf/dbserver_private.h"
#include "dbf/file_lookup.h"
#include "dbf/index_key.h"
#include "dbf/key_sorter.h"
#include "dbf/lock_regions.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::dbf {

namespace fs = std::filesystem;
using Cursor = CdxTag::Cursor;
using runtime::GenCode;
using runtime::Value;

namespace {
// Records read at once while collecting keys.
constexpr std::uint32_t kScanRecords = 4096;
// Memory for the sorts of one rebuild, shared out among its orders (each
// has at least the sorter's default).
constexpr std::size_t kRebuildBudget = std::size_t(256) << 20;
}  // namespace

DBSERVER::Impl::IndexAccess::IndexAccess(Impl& t, bool write, bool lockHeld)
    : t_(t), write_(write) {
    if (!t.index_) return;
    if (t.shared_ && !lockHeld) {
        beforeLocking();
        auto kind = write && !t.readOnly_ ? OsFile::LockKind::Exclusive : OsFile::LockKind::Shared;
        t.file_.lockWait(kind, lockRegion::kIndex, 1);
        locked_ = true;
    }
    try {
        // One read of the file's change counter: the cached pages and tags
        // stay valid unless it moved.
        if (t.shared_ && !t.indexWriting_) {
            if (write)
                t.index_->beginWrite();
            else
                t.index_->beginRead();
        }
        if (t.index_->changesLost()) t.indexSuspect_ = true;
        if (t.indexSuspect_ || (t.shared_ && t.index_->unfinished()))
            t.recoverIndex(write && !t.readOnly_);
        if (t.shared_) {
            // Another process's changes void the cursor and records kept.
            if (t.index_->foreignChanges() != t.foreignSeen_) {
                t.foreignSeen_ = t.index_->foreignChanges();
                ++t.indexStamp_;
                t.dropPages();
                t.recordCache_.clear();
            }
            t.recordsSettled_ = true;
            settles_ = true;
        }
        if (write) {
            if (!t.indexWriting_) {
                if (!t.shared_) {
                    t.index_->beginWrite();
                    // Nobody else reads the index before COMMIT: keys go in
                    // sorted, many at a time.
                    t.index_->holdInserts(kHeldKeyBytes);
                }
                t.indexWriting_ = true;
            }
            t.index_->beginChanges();
        }
        t.followTags();
    } catch (...) {
        release();
        throw;
    }
}

void DBSERVER::Impl::IndexAccess::done() {
    finished_ = true;
    if (!write_ || !t_.index_) return;
    ++t_.indexStamp_;
    // An exclusive table keeps its changed pages until COMMIT or CLOSE (or
    // until the page cache needs the room): nobody else reads the file, and
    // the mark stays until the records' count is written too.
    if (t_.shared_) {
        t_.index_->finishChanges();
        t_.indexWriting_ = false;
    }
}

DBSERVER::Impl::IndexAccess::~IndexAccess() {
    if (write_ && !finished_ && t_.index_ && t_.indexWriting_) {
        // A change failed half-way: what it left in memory is never written,
        // and the mark on disk makes everybody rebuild the index.
        try {
            t_.index_->abandonChanges();
        } catch (...) {
        }
        t_.indexWriting_ = false;
        t_.indexSuspect_ = true;
    }
    release();
}

void DBSERVER::Impl::IndexAccess::release() {
    if (settles_) t_.recordsSettled_ = false;
    settles_ = false;
    if (!locked_) return;
    locked_ = false;
    try {
        t_.file_.unlock(lockRegion::kIndex, 1);
    } catch (...) {
        // Closing the descriptor releases it in any case.
    }
}

bool DBSERVER::Impl::startLockFree() {
    // A record still to be written needs the lock: a lock-free read only reads.
    if (!shared_ || !index_ || dirty_ || indexSuspect_ || indexWriting_ ||
        !index_->beginLockFreeRead())
        return false;
    lockFree_ = true;
    settledBefore_ = recordsSettled_;
    // Records written by others move the index's change counter too, so
    // while it stays the records read before still stand.
    recordsSettled_ = true;
    followTags();
    return true;
}

void DBSERVER::Impl::endLockFree() {
    index_->endLockFreeRead();
    lockFree_ = false;
    recordsSettled_ = settledBefore_;
}

void DBSERVER::Impl::checkQuiet() const {
    if (!lockFree_ || index_->stillQuiet()) return;
    dropPages();
    recordCache_.clear();
    throw CdxStaleRead{};
}

void DBSERVER::Impl::savePosition() {
    saved_.recno = recno_;
    saved_.holdsRecord = false;
    saved_.dirty = dirty_;
    saved_.eof = eof_;
    saved_.bof = bof_;
    saved_.found = found_;
    saved_.nav = nav_;
}

void DBSERVER::Impl::saveRecord() {
    if (!lockFree_ || saved_.holdsRecord) return;
    // The buffers change places: the caller fills rec_ whole.
    rec_.swap(saved_.rec);
    saved_.holdsRecord = true;
}

void DBSERVER::Impl::restorePosition() {
    recno_ = saved_.recno;
    if (saved_.holdsRecord) {
        rec_.swap(saved_.rec);
        saved_.holdsRecord = false;
    }
    dirty_ = saved_.dirty;
    eof_ = saved_.eof;
    bof_ = saved_.bof;
    found_ = saved_.found;
    nav_ = saved_.nav;
    saved_.nav.cursor = {};
}

void DBSERVER::Impl::loadOrders() {
    std::vector<Order> previous = std::move(orders_);
    const std::string activeName = active_ >= 1 && active_ <= static_cast<int>(previous.size())
                                       ? previous[active_ - 1].spec.name
                                       : std::string();
    orders_.clear();
    nav_.order = -1;
    if (!index_) return;
    tagGeneration_ = index_->tagGeneration();
    int activeNow = 0;
    for (std::size_t i = 0; i < index_->tagCount(); ++i) {
        Order o = compileOrder(i);
        // Scopes survive a rebuild of the same tag, and the active order
        // stays active when other tags come or go.
        for (const Order& p : previous) {
            if (p.spec.name != o.spec.name) continue;
            o.top = p.top;
            o.bottom = p.bottom;
            o.topKey = p.topKey;
            o.bottomKey = p.bottomKey;
        }
        if (!activeName.empty() && o.spec.name == activeName) activeNow = static_cast<int>(i) + 1;
        orders_.push_back(std::move(o));
    }
    if (!activeName.empty()) active_ = activeNow;
    if (active_ > static_cast<int>(orders_.size())) active_ = 0;
}

// Takes the orders again when another process created, replaced or dropped
// a tag, so that this one keeps every tag's keys as the tag now defines them.
void DBSERVER::Impl::followTags() {
    if (!index_ || index_->tagGeneration() == tagGeneration_) return;
    ++indexStamp_;
    loadOrders();
}

DBSERVER::Impl::Order& DBSERVER::Impl::activeOrder() {
    // Called inside index accesses, which followed the tags on entry.
    if (active_ < 1 || active_ > static_cast<int>(orders_.size()))
        fail(GenCode::Corruption, "order", "otro usuario ha borrado el orden activo");
    return orders_[active_ - 1];
}

DBSERVER::Impl::Order DBSERVER::Impl::compileOrder(std::size_t tagIndex) {
    Order o;
    o.tag = tagIndex;
    o.spec = index_->tag(tagIndex).spec();
    o.key = runtime::Expression::compile(o.spec.keyExpr, scope_.get());
    if (!runtime::isBlankText(o.spec.forExpr))
        o.cond = runtime::Expression::compile(o.spec.forExpr, scope_.get());
    if (!o.key.valid())
        o.fault = "clave " + o.spec.keyExpr + ": " + o.key.error();
    else if (!runtime::isBlankText(o.spec.forExpr) && !o.cond.valid())
        o.fault = runtime::w1252("condición ") + o.spec.forExpr + ": " + o.cond.error();
    // Another engine's tag may not say its key type: the key's own type
    // decides how its keys are read, sought and written.
    CdxTag& tag = index_->tag(tagIndex);
    if (o.key.valid() && !tag.keyTypeRecorded() && o.spec.keyLength == 8) {
        runtime::Value sample;
        const char type = keyResultType(o.key, sample);
        if (type == 'N' || type == 'D') {
            tag.setKeyType(type);
            o.spec.keyType = type;
        }
    }
    o.usable = o.fault.empty();
    return o;
}

char DBSERVER::Impl::keyResultType(const runtime::Expression& key, runtime::Value& sample) const {
    const std::string blank(header_.recordLen, ' ');
    Slots blankSlots(*this, blank, 0);
    sample = key.eval(&blankSlots).value;
    char type = key.resultType();
    if (type == 'U') type = sample.typeLetter();
    return type == 'M' ? 'C' : type;
}

CdxTag& DBSERVER::Impl::tagOf(const Order& o) const {
    if (!o.usable)
        fail(GenCode::Corruption, "order",
             "el orden " + o.spec.name + " no se puede usar: " + o.fault);
    return index_->tag(o.tag);
}

std::string DBSERVER::Impl::keyOf(const Order& o, std::string_view rec, std::uint32_t recno,
                                  bool& include) const {
    Slots s(*this, rec, recno);
    include = true;
    if (o.cond.valid() && (!o.cond.evalLogical(&s, include))) include = false;
    switch (o.spec.keyType) {
        case 'N': {
            double d = 0;
            if (!o.key.evalNumber(&s, d)) d = 0;
            return encodeKey(Value(d), 'N', 8);
        }
        case 'D': {
            runtime::Date d;
            if (!o.key.evalDate(&s, d)) d = runtime::Date();
            return encodeKey(Value(d), 'D', 8);
        }
        default: {
            std::string out;
            if (!o.key.evalKey(&s, out)) out.clear();
            out.resize(static_cast<std::size_t>(o.spec.keyLength), ' ');
            return out;
        }
    }
}

void DBSERVER::Impl::insertKey(Order& o, const std::string& key, std::uint32_t recno) {
    CdxTag& t = tagOf(o);
    if (o.spec.unique) {
        // A unique order keeps the first record of each key only.
        Cursor c = t.lowerBound(key);
        if (c.valid() && c.key() == key) return;
    }
    t.insert(key, recno);
}

void DBSERVER::Impl::updateKeys(std::string_view oldRec, std::string_view newRec, bool hadKeys,
                                std::uint32_t recno) {
    if (hadKeys && sameFields(oldRec, newRec)) return;
    for (Order& o : orders_) {
        if (!o.usable) continue;
        bool inNew = false;
        std::string newKey = keyOf(o, newRec, recno, inNew);
        if (hadKeys) {
            bool inOld = false;
            std::string oldKey = keyOf(o, oldRec, recno, inOld);
            if (inOld == inNew && oldKey == newKey) continue;
            if (inOld) tagOf(o).remove(oldKey, recno);
        }
        if (inNew) insertKey(o, newKey, recno);
    }
}

bool DBSERVER::Impl::keysDiffer(std::string_view oldRec, std::string_view newRec,
                                std::uint32_t recno) const {
    if (sameFields(oldRec, newRec)) return false;
    for (const Order& o : orders_) {
        if (!o.usable) continue;
        bool inOld = false, inNew = false;
        if (keyOf(o, oldRec, recno, inOld) != keyOf(o, newRec, recno, inNew) || inOld != inNew)
            return true;
    }
    return false;
}

void DBSERVER::Impl::followTagList() {
    // Inside an index access (records settled, or a write under way) the
    // tags were followed on entry, and its lock must not be taken again; a
    // batch follows them when it publishes.
    if (!shared_ || !index_ || recordsSettled_ || lockFree_ || indexWriting_ || batch_) return;
    readingIndex([] {});
}

int DBSERVER::Impl::orderCount() {
    followTagList();
    return static_cast<int>(orders_.size());
}

bool DBSERVER::Impl::SETORDER(int order) {
    ensureOpen("SETORDER");
    if (order < 0 || order > orderCount()) return false;
    writeBack();
    active_ = order;
    return true;
}

bool DBSERVER::Impl::SETORDER(std::string_view tag) {
    ensureOpen("SETORDER");
    const std::string name = runtime::upper(runtime::alltrim(tag));
    if (name.empty()) return SETORDER(0);
    followTagList();
    for (std::size_t i = 0; i < orders_.size(); ++i)
        if (runtime::upper(orders_[i].spec.name) == name) return SETORDER(static_cast<int>(i) + 1);
    return false;
}

Value DBSERVER::Impl::ORDERINFO(OrderInfo item, int order) {
    ensureOpen("ORDERINFO");
    followTagList();
    const int n = order == 0 ? active_ : order;
    if (n < 1 || n > static_cast<int>(orders_.size())) {
        if (item == OrderInfo::KeyCount && order == 0) return double(ORDERKEYCOUNT());
        if (item == OrderInfo::Position && order == 0) return double(ORDERKEYNO());
        return Value();
    }
    const Order& o = orders_[n - 1];
    switch (item) {
        case OrderInfo::Name:
            return o.spec.name;
        case OrderInfo::KeyExpr:
            return o.spec.keyExpr;
        case OrderInfo::ForExpr:
            return o.spec.forExpr;
        case OrderInfo::TopScope:
            return o.top;
        case OrderInfo::BottomScope:
            return o.bottom;
        case OrderInfo::Descending:
            return o.spec.descending;
        case OrderInfo::Unique:
            return o.spec.unique;
        case OrderInfo::KeyCount:
        case OrderInfo::Position: {
            if (n != active_) return Value();
            return double(item == OrderInfo::KeyCount ? ORDERKEYCOUNT() : ORDERKEYNO());
        }
    }
    return Value();
}

void DBSERVER::Impl::SETORDERCONDITION(std::string_view forExpr, bool descending) {
    ensureOpen("SETORDERCONDITION");
    pendingFor_ = std::string(runtime::alltrim(forExpr));
    pendingDescending_ = descending;
}

// The key bytes a seek or scope value stands for: a text as given (cut to the
// key length; shorter ones match as a prefix), numbers and dates encoded.
std::string DBSERVER::Impl::seekKey(const Order& o, const Value& v) const {
    const char want = o.spec.keyType;
    const bool fits = (want == 'C' && v.isString()) || (want == 'N' && v.isNumber()) ||
                      (want == 'D' && v.isDate());
    if (!fits)
        fail(GenCode::DataType, "SEEK",
             std::string("un valor de tipo ") + v.typeLetter() +
                 " no se puede buscar en el orden " + o.spec.name + ", de tipo " + want);
    if (want == 'C') return v.asString().substr(0, static_cast<std::size_t>(o.spec.keyLength));
    return encodeKey(v, want, 8);
}

std::string DBSERVER::Impl::scopeKey(const Order& o, const Value& v) const {
    if (v.isNil()) return {};
    return seekKey(o, v);
}

Value DBSERVER::Impl::ORDERSCOPE(int which, const Value& value) {
    ensureOpen("ORDERSCOPE");
    if (active_ == 0) return Value();
    Order& o = orders_[active_ - 1];
    std::string key = scopeKey(o, value);
    Value previous;
    if (which == 0) {
        previous = o.top;
        o.top = value;
        o.topKey = std::move(key);
    } else {
        previous = o.bottom;
        o.bottom = value;
        o.bottomKey = std::move(key);
    }
    return previous;
}

bool DBSERVER::Impl::SEEK(const Value& key, bool softSeek, bool last) {
    ensureOpen("SEEK");
    writeBack();
    bof_ = false;
    found_ = false;
    if (active_ == 0) {
        goEof();
        return false;
    }
    return readingIndex(
        [&] {
            Order& o = activeOrder();
            std::string k = seekKey(o, key);
            return seekIn(o, k, softSeek, last);
        },
        true);
}

bool DBSERVER::Impl::seekIn(Order& o, const std::string& key, bool softSeek, bool last) {
    CdxTag& t = tagOf(o);
    const HeldEntries* held = heldEntries(o);
    auto matches = [&key](const OrderCursor& c) {
        return c.valid() && c.key().substr(0, key.size()) == key;
    };
    // The wanted entry is the lowest of the equal keys (walking up) or the
    // highest (walking down), depending on the direction and on `last`.
    const bool fromLow = o.spec.descending == last;
    OrderCursor c =
        fromLow ? OrderCursor::lowerBound(t, held, key) : OrderCursor::upperBound(t, held, key);
    while (matches(c) && inScope(o, c.key())) {
        std::uint32_t r = c.recno();
        if (r > header_.recCount) refreshCount();
        if (r >= 1 && r <= header_.recCount) {
            load(r);
            if (visible()) {
                found_ = true;
                return true;
            }
        }
        if (!(fromLow ? c.next() : c.prev())) break;
    }
    if (softSeek) {
        // The next key in the order's direction.
        OrderCursor next = o.spec.descending ? OrderCursor::upperBound(t, held, key)
                                             : OrderCursor::lowerBound(t, held, key);
        if (next.valid() && settle(o, next, true)) return false;
    }
    goEof();
    return false;
}

void DBSERVER::Impl::collectKeys(const std::vector<const Order*>& orders,
                                 const std::vector<KeySorter*>& into) {
    // One pass over the records feeds every order's sorter.
    flushBehind();
    refreshCount();
    const std::uint32_t count = header_.recCount;
    const std::size_t len = header_.recordLen;
    std::string chunk;
    for (std::uint32_t first = 1; first <= count; first += kScanRecords) {
        const std::uint32_t n = std::min(kScanRecords, count - first + 1);
        chunk.resize(std::size_t(n) * len);
        file_.readExact(header_.recordOffset(first), chunk.data(), chunk.size());
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::string_view rec = std::string_view(chunk).substr(i * len, len);
            for (std::size_t k = 0; k < orders.size(); ++k) {
                bool include = false;
                std::string key = keyOf(*orders[k], rec, first + i, include);
                if (include) into[k]->add(key, first + i);
            }
        }
    }
}

void DBSERVER::Impl::buildInto(CdxFile& target, const std::vector<const Order*>& orders) {
    // The keys go through bounded sorts: a table of any size is reindexed in
    // the same memory, shared out among the orders built together.
    const std::size_t budget = std::max(KeySorter::kDefaultBudget,
                                        kRebuildBudget / std::max<std::size_t>(orders.size(), 1));
    std::vector<std::unique_ptr<KeySorter>> sorters;
    std::vector<KeySorter*> into;
    for (const Order* o : orders) {
        const int keyLength = o->spec.keyType == 'C' ? o->spec.keyLength : 8;
        sorters.push_back(std::make_unique<KeySorter>(
            keyLength, o->spec.keyType == 'C' ? ' ' : '\0', target.path(), budget));
        into.push_back(sorters.back().get());
    }
    collectKeys(orders, into);
    for (std::size_t k = 0; k < orders.size(); ++k) {
        target.beginWrite();
        target.buildTag(orders[k]->spec, *sorters[k]);
        target.endWrite();
        sorters[k].reset();
    }
}

void DBSERVER::Impl::buildAllInto(CdxFile& target, const char* operation) {
    std::vector<const Order*> all;
    for (const Order& o : orders_) {
        if (!o.usable)
            fail(GenCode::Corruption, operation,
                 "el orden " + o.spec.name + " no se puede reconstruir: " + o.fault);
        all.push_back(&o);
    }
    buildInto(target, all);
}

namespace {
// Holds a shared table still while its index is rebuilt: the file lock keeps
// writers out, the header lock appenders, the index lock index readers.
class BuildLock {
public:
    BuildLock(OsFile& file, bool shared, bool fileLockedAlready, const std::string& what)
        : file_(file), active_(shared), ownFileLock_(!fileLockedAlready) {
        if (!active_) return;
        if (ownFileLock_ && !file_.lock(OsFile::LockKind::Exclusive, lockRegion::kRecords,
                                        lockRegion::kRecordsLength)) {
            runtime::Error::Fields f;
            f.genCode = GenCode::Lock;
            f.subsystem = "DBFCDX";
            f.operation = what;
            f.description = runtime::w1252("otro usuario está cambiando la tabla");
            f.fileName = file_.path().string();
            f.canRetry = true;
            throw runtime::Error(f);
        }
        file_.lockWait(OsFile::LockKind::Exclusive, lockRegion::kHeader, 1);
        file_.lockWait(OsFile::LockKind::Exclusive, lockRegion::kIndex, 1);
    }
    ~BuildLock() {
        if (!active_) return;
        try {
            file_.unlock(lockRegion::kIndex, 1);
            file_.unlock(lockRegion::kHeader, 1);
            if (ownFileLock_) file_.unlock(lockRegion::kRecords, lockRegion::kRecordsLength);
        } catch (...) {
            // Closing the descriptor releases them in any case.
        }
    }
    BuildLock(const BuildLock&) = delete;
    BuildLock& operator=(const BuildLock&) = delete;

private:
    OsFile& file_;
    bool active_;
    bool ownFileLock_;
};
}  // namespace

bool DBSERVER::Impl::CREATEORDER(std::string_view tag, std::string_view indexFile,
                                 std::string_view keyExpr, bool unique) {
    ensureOpen("CREATEORDER");
    if (readOnly_) fail(GenCode::ReadOnly, "CREATEORDER", "the table is open read-only");
    writeBack();
    flushBatch();
    const fs::path structural = siblingFile(path_, ".cdx");
    if (!runtime::isBlankText(indexFile)) {
        fs::path wanted(std::string(runtime::alltrim(indexFile)));
        if (!wanted.has_extension()) wanted += ".cdx";
        if (runtime::upper(wanted.filename().string()) !=
            runtime::upper(structural.filename().string()))
            fail(GenCode::Arg, "CREATEORDER",
                 runtime::w1252("los órdenes se guardan en el índice propio de la tabla, ") +
                     structural.filename().string());
    }
    const std::string name = runtime::upper(runtime::alltrim(tag));
    if (name.empty() || name.size() > 10)
        fail(GenCode::Arg, "CREATEORDER",
             "el nombre de orden \"" + name + "\" debe tener de 1 a 10 caracteres");

    Order o;
    o.spec.name = name;
    o.spec.keyExpr = std::string(runtime::alltrim(keyExpr));
    o.spec.forExpr = pendingFor_;
    o.spec.unique = unique;
    o.spec.descending = pendingDescending_;
    pendingFor_.clear();
    pendingDescending_ = false;
    o.key = runtime::Expression::compile(o.spec.keyExpr, scope_.get());
    if (!o.key.valid()) fail(GenCode::Syntax, "CREATEORDER", o.key.error());
    if (!o.spec.forExpr.empty()) {
        o.cond = runtime::Expression::compile(o.spec.forExpr, scope_.get());
        if (!o.cond.valid()) fail(GenCode::Syntax, "CREATEORDER", o.cond.error());
    }
    runtime::Value sample;
    const char type = keyResultType(o.key, sample);
    switch (type) {
        case 'C': {
            int width = o.key.resultWidth();
            if (width < 0) width = static_cast<int>(sample.asString().size());
            if (width < 1 || width > 240)
                fail(GenCode::Arg, "CREATEORDER",
                     "la clave " + o.spec.keyExpr + " tiene ancho " + std::to_string(width) +
                         "; las claves ocupan de 1 a 240 bytes");
            o.spec.keyType = 'C';
            o.spec.keyLength = width;
            break;
        }
        case 'N':
        case 'D':
            o.spec.keyType = type;
            o.spec.keyLength = 8;
            break;
        default:
            fail(GenCode::DataType, "CREATEORDER",
                 "la clave " + o.spec.keyExpr + " es de tipo " + std::string(1, type) +
                     runtime::w1252("; las claves son textos, números o fechas"));
    }
    o.usable = true;

    requireIndexForChanges("CREATEORDER");
    beforeLocking();
    BuildLock hold(file_, shared_, fileLocked_, "CREATEORDER");
    if (!index_) {
        index_ = CdxFile::create(structural);
        if (shared_) index_->mapPages();
        header_.flags |= 0x01;
        file_.writeAt(28, std::string(1, static_cast<char>(header_.flags)));
    } else if (indexWriting_) {
        index_->endWrite();
        indexWriting_ = false;
    }
    // A build stopped half-way leaves the mark: the next opener rebuilds.
    index_->beginChanges();
    buildInto(*index_, {&o});
    index_->finishChanges();
    ++indexStamp_;
    loadOrders();
    for (std::size_t i = 0; i < orders_.size(); ++i)
        if (orders_[i].spec.name == name) active_ = static_cast<int>(i) + 1;
    GOTOP();
    return true;
}

bool DBSERVER::Impl::REINDEX() {
    ensureOpen("REINDEX");
    if (readOnly_) fail(GenCode::ReadOnly, "REINDEX", "the table is open read-only");
    writeBack();
    flushBatch();
    if (!index_) return true;
    beforeLocking();
    BuildLock hold(file_, shared_, fileLocked_, "REINDEX");
    if (indexWriting_) {
        index_->endWrite();
        indexWriting_ = false;
    }
    if (shared_) {
        // Other openers hold the file open: its tags are replaced in place
        // (the new trees at the end, the old pages freed), under the mark.
        index_->beginChanges();
        buildAllInto(*index_, "REINDEX");
        index_->finishChanges();
        ++indexStamp_;
        loadOrders();
    } else {
        // Nobody else has it: a new file beside, swapped in whole, so the
        // index keeps the size of one index and an interruption leaves the
        // old one. The records it describes are all counted first.
        writeHeld();
        rebuildIndexBeside("REINDEX");
    }
    GOTOP();
    return true;
}

}  // namespace vyr::dbf
