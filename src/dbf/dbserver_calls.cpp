// DBSERVER's calls, handed over to the driver's state (dbserver_private.h).

#include "dbf/dbserver.h"

#include "dbf/dbserver_private.h"

namespace vyr::dbf {

namespace fs = std::filesystem;
using runtime::Value;

// The Impl gets a reference to this object before the open starts. When the open throws, the
// constructor has not finished, so ~DBSERVER and its CLOSE do not run; only the d_ member is
// destroyed.
DBSERVER::DBSERVER(const fs::path& file, std::optional<bool> shared, bool readOnly,
                   std::string_view driver, IndexUse index)
    : d_(std::make_unique<Impl>(*this)) {
    d_->open(file, shared, readOnly, driver, index);
}

// Even a table that is not open owns an Impl. The calls below dereference d_ without a test, so
// USED() can be asked before open().
DBSERVER::DBSERVER() : d_(std::make_unique<Impl>(*this)) {}

// An exception leaving a destructor would end the program, hence the catch. A caller that must
// know whether its pending changes were written calls CLOSE itself first. The body runs before d_
// is destroyed, and is defined here because Impl is incomplete in the header.
DBSERVER::~DBSERVER() {
    try {
        d_->CLOSE();
    } catch (...) {
        // A destructor cannot report; CLOSE has released the files anyway.
    }
}

runtime::Symbol DBSERVER::className() const { return runtime::Symbol("DBSERVER"); }

// A retry after a failed open uses the same Impl; no new one is made.
void DBSERVER::open(const fs::path& file, std::optional<bool> shared, bool readOnly,
                    std::string_view driver, IndexUse index) {
    d_->open(file, shared, readOnly, driver, index);
}

void DBSERVER::publishHeldAppends() { Impl::publishHeldAppends(); }
void DBSERVER::COMMITALL() { Impl::COMMITALL(); }
void DBSERVER::COMMITALL(const std::function<bool(const DBSERVER&)>& chosen) {
    Impl::COMMITALL(chosen);
}
DBSERVER* DBSERVER::openWritable(const fs::path& file) { return Impl::openWritable(file); }

bool DBSERVER::USED() const { return d_->USED(); }
bool DBSERVER::SHARED() const { return d_->SHARED(); }
bool DBSERVER::READONLY() const { return d_->READONLY(); }
std::string DBSERVER::ALIAS() const { return d_->ALIAS(); }
std::string DBSERVER::NAME() const { return d_->NAME(); }
const fs::path& DBSERVER::FILESPEC() const { return d_->FILESPEC(); }
bool DBSERVER::stillNamed() const { return d_->stillNamed(); }
Value DBSERVER::INFO(int item) const { return d_->INFO(item); }
std::uint8_t DBSERVER::codePageMark() const { return d_->codePageMark(); }
int DBSERVER::CONCURRENCYCONTROL() const { return d_->CONCURRENCYCONTROL(); }
void DBSERVER::CONCURRENCYCONTROL(int mode) { d_->CONCURRENCYCONTROL(mode); }

int DBSERVER::FCOUNT() const { return d_->FCOUNT(); }
const std::vector<DbfField>& DBSERVER::fields() const { return d_->fields(); }
Value DBSERVER::DBSTRUCT() const { return d_->DBSTRUCT(); }
// APPENDDB pairs fields by this result and takes only positions above 0 as a match.
int DBSERVER::FIELDPOS(std::string_view name) const { return d_->FIELDPOS(name); }
std::string DBSERVER::FIELDNAME(int n) const { return d_->FIELDNAME(n); }

std::uint32_t DBSERVER::RECNO() const { return d_->RECNO(); }
bool DBSERVER::EOF_() const { return d_->EOF_(); }
bool DBSERVER::BOF() const { return d_->BOF(); }
bool DBSERVER::FOUND() const { return d_->FOUND(); }
bool DBSERVER::DELETED() const { return d_->DELETED(); }
std::uint32_t DBSERVER::RECCOUNT() { return d_->RECCOUNT(); }
std::uint32_t DBSERVER::LASTREC() { return d_->LASTREC(); }

// APPENDDB walks its source with this from 1 to RECCOUNT and tests DELETED itself, since deleted
// records are reached too.
bool DBSERVER::GOTO(std::uint32_t recno) { return d_->GOTO(recno); }
bool DBSERVER::GOTOP() { return d_->GOTOP(); }
bool DBSERVER::GOBOTTOM() { return d_->GOBOTTOM(); }
bool DBSERVER::SKIP(long n) { return d_->SKIP(n); }

Value DBSERVER::FIELDGET(int n) { return d_->FIELDGET(n); }
Value DBSERVER::FIELDGET(std::string_view name) { return d_->FIELDGET(name); }
Value DBSERVER::FIELDPUT(int n, const Value& value) { return d_->FIELDPUT(n, value); }
Value DBSERVER::FIELDPUT(std::string_view name, const Value& value) {
    return d_->FIELDPUT(name, value);
}

bool DBSERVER::SETORDER(int order) { return d_->SETORDER(order); }
bool DBSERVER::SETORDER(std::string_view tag) { return d_->SETORDER(tag); }
int DBSERVER::INDEXORD() const { return d_->INDEXORD(); }
int DBSERVER::orderCount() { return d_->orderCount(); }
Value DBSERVER::ORDERINFO(OrderInfo item, int order) { return d_->ORDERINFO(item, order); }
void DBSERVER::SETORDERCONDITION(std::string_view forExpr, bool descending) {
    d_->SETORDERCONDITION(forExpr, descending);
}
bool DBSERVER::CREATEORDER(std::string_view tag, std::string_view indexFile,
                           std::string_view keyExpr, bool unique) {
    return d_->CREATEORDER(tag, indexFile, keyExpr, unique);
}
bool DBSERVER::SEEK(const Value& key, bool softSeek, bool last) {
    return d_->SEEK(key, softSeek, last);
}
Value DBSERVER::ORDERSCOPE(int which, const Value& value) { return d_->ORDERSCOPE(which, value); }
std::uint64_t DBSERVER::ORDERKEYCOUNT() { return d_->ORDERKEYCOUNT(); }
std::uint64_t DBSERVER::ORDERKEYNO() { return d_->ORDERKEYNO(); }
bool DBSERVER::ORDERKEYGOTO(std::uint64_t position) { return d_->ORDERKEYGOTO(position); }
std::uint64_t DBSERVER::estimatedKeyCount() { return d_->estimatedKeyCount(); }
double DBSERVER::keyFraction() { return d_->keyFraction(); }
bool DBSERVER::goKeyFraction(double fraction) { return d_->goKeyFraction(fraction); }
std::uint64_t DBSERVER::recordReads() const { return d_->recordReads(); }
bool DBSERVER::REINDEX() { return d_->REINDEX(); }

bool DBSERVER::SETFILTER(std::string_view expr) { return d_->SETFILTER(expr); }
void DBSERVER::SETFILTER(std::function<bool(DBSERVER&)> predicate, std::string text) {
    d_->SETFILTER(std::move(predicate), std::move(text));
}
std::string DBSERVER::FILTER() const { return d_->FILTER(); }
bool DBSERVER::CLEARFILTER() { return d_->CLEARFILTER(); }
DBSERVER::FilterState DBSERVER::filterState() const { return d_->filterState(); }
void DBSERVER::restoreFilter(FilterState state) { d_->restoreFilter(std::move(state)); }
bool DBSERVER::LOCATE(std::string_view condition) { return d_->LOCATE(condition); }
bool DBSERVER::LOCATE(std::function<bool(DBSERVER&)> condition) {
    return d_->LOCATE(std::move(condition));
}
bool DBSERVER::CONTINUE() { return d_->CONTINUE(); }

// False means no record was added, so a FIELDPUT after it would not go to a new one; COPYDB and
// APPENDDB turn it into a Write error.
bool DBSERVER::APPEND() { return d_->APPEND(); }
bool DBSERVER::DELETE() { return d_->DELETE(); }
bool DBSERVER::RECALL() { return d_->RECALL(); }
bool DBSERVER::COMMIT() { return d_->COMMIT(); }
// The index is marked as changing before the file is cut to its header, then each tag is rebuilt
// empty. The table ends at end of file with BOF set as well.
bool DBSERVER::ZAP() { return d_->ZAP(); }
// Kept records close up, so record numbers saved earlier no longer hold: with record 2 of 5
// deleted, old record 3 becomes 2. Copying goes in blocks of 4096; 10000 records are read as 4096,
// 4096 and 1808. It ends at GOTOP.
bool DBSERVER::PACK() { return d_->PACK(); }
// When `build` creates no order, the index file is removed and bit 0x01 of the header flags is
// cleared. When it throws, the previous index and active order return.
void DBSERVER::REBUILDINDEX(const std::function<void()>& build) { d_->REBUILDINDEX(build); }
// Character and memo fields go through FIELDPUT, so the target gets its own memo blocks; other
// fields are copied as raw bytes, the deletion mark too. The cursor then returns to its record.
bool DBSERVER::COPYDB(const fs::path& file) { return d_->COPYDB(file); }
// The source is opened shared and read-only, and its count is read once before the loop. C matches
// M, and N matches F.
bool DBSERVER::APPENDDB(const fs::path& file) { return d_->APPENDDB(file); }

bool DBSERVER::RLOCK(std::uint32_t recno) { return d_->RLOCK(recno); }
bool DBSERVER::UNLOCK(std::uint32_t recno) { return d_->UNLOCK(recno); }
bool DBSERVER::FLOCK() { return d_->FLOCK(); }
std::vector<std::uint32_t> DBSERVER::lockList() const { return d_->lockList(); }

bool DBSERVER::CLOSE() { return d_->CLOSE(); }

// TableBatch calls this in its constructor: if it throws, the guard's destructor does not run.
void DBSERVER::beginBatch(std::size_t stepBytes, BatchLocks locks) {
    d_->beginBatch(stepBytes, locks);
}
void DBSERVER::endBatch() { d_->endBatch(); }
bool DBSERVER::inBatch() const { return d_->inBatch(); }

}  // namespace vyr::dbf
