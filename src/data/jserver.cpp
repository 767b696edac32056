/*
 * Opens, reads, writes, orders, checks and closes a DBF table on top of the driver's table. Typed
 * assigns compare with the stored field and pass real changes to FIELDPUT, which honours the
 * read-only switch, sets LW and records the field through noteWritten. Order changes by number or
 * name meet in changeOrder, which keeps the state POPORDER uses. Index rebuilding depends on
 * AORDENES and NORDENES, filled by the derived class after this constructor has opened the file,
 * while CLOSE also removes the control file.
 */
#include "data/jserver.h"

#include <algorithm>
#include <thread>

#include "common/text_routines.h"
#include "core/globals.h"
#include "core/logging.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/record_lock.h"
#include "dbf/driver_settings.h"
#include "dbf/file_lookup.h"
#include "platform/file_routines.h"
#include "runtime/error.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::data {

namespace fs = std::filesystem;
using runtime::Value;

namespace {

// One pause shared by all tables: the function returns a reference to its static, so setRetryPause
// changes it for every later open.
std::chrono::milliseconds& retryPause() {
    static std::chrono::milliseconds pause{1000};
    return pause;
}

// Restores the driver's hiding of deleted records when a stretch ends.
class DeletedShown {
public:
    // The previous setting is saved rather than assumed, so nested stretches each put back what
    // they found.
    DeletedShown() : saved_(dbf::deletedHidden()) { dbf::setDeletedHidden(false); }
    ~DeletedShown() { dbf::setDeletedHidden(saved_); }
    DeletedShown(const DeletedShown&) = delete;
    DeletedShown& operator=(const DeletedShown&) = delete;

private:
    bool saved_;
};

// A field as the structure check shows it: name in 11, type, length in 2,
// decimals in 1; 18 blanks for a missing side.
std::string fieldShown(const FieldDecl* f) {
    if (!f) return std::string(18, ' ');
    return runtime::padr(f->name, 11) + f->type + ' ' + runtime::str(f->len, 2) + ' ' +
           runtime::str(f->dec, 1);
}

// All four attributes must agree; a numeric field of 14,2 and one of 14,0 count as different.
bool sameField(const FieldDecl& a, const FieldDecl& b) {
    return a.name == b.name && a.type == b.type && a.len == b.len && a.dec == b.dec;
}

}  // namespace

void JSERVER::setRetryPause(std::chrono::milliseconds pause) { retryPause() = pause; }

// The order memory starts from the state the open left, with LORDENCAMBIADO still false, so a
// POPORDER before any order change does nothing. AORDENES is still empty here, so nothing in this
// body may depend on the declared orders.
JSERVER::JSERVER(const fs::path& file, std::optional<bool> shared, bool readOnly,
                 std::string_view driver) {
    openWithRetries(file, shared, readOnly, driver);
    NORDENANTERIOR = INDEXORD();
    NREGISTROANTERIOR = RECNO();
    LSOLOLECTURA = readOnly;
    CFICHEROCONTROL.clear();
    if (SHARED()) dbf::DBSERVER::UNLOCK();
    CONCURRENCYCONTROL(1);
    LW = false;
}

// An exception leaving a destructor would end the program, so whatever CLOSE raises is stopped
// here.
JSERVER::~JSERVER() {
    try {
        CLOSE();
    } catch (...) {
        // A destructor cannot report; the driver has released the files.
    }
}

// Loops until the open succeeds or an error is passed on. Sharing violations wait for the user's
// answer and have no limit; other errors are counted. SIERROR is set before each rethrow and
// cleared on success.
void JSERVER::openWithRetries(const fs::path& file, std::optional<bool> shared, bool readOnly,
                              std::string_view driver) {
    int attempts = 0;
    for (;;) {
        try {
            open(file, shared, readOnly, driver);
            SIERROR = false;
            return;
        } catch (const runtime::Error& e) {
            if (e.osCode() == runtime::kSharingViolation) {
                const std::string question = core::_1(
                    core::TRADUCE_("Se ha producido un error al intentar usar el fichero %1%n"
                                   "El sistema indica que este fichero se está usando por otro "
                                   "proceso.%nSalga de otros programas, o si está en red "
                                   "compruebe que no está usando este fichero otro usuario en "
                                   "modo exclusivo.%n%n          ¿ REINTENTAMOS ?"),
                    file.string());
                if (!core::PREGUNTA(question)) {
                    SIERROR = true;
                    throw;
                }
                // The count starts again after a sharing violation: two other failures followed by
                // one of these leave three fresh attempts.
                attempts = 0;
                dbf::DBSERVER::COMMITALL();
                continue;
            }
            // The third failure in a row is raised at once, so three attempts have only two pauses
            // between them.
            if (++attempts > 2) {
                SIERROR = true;
                throw;
            }
            dbf::DBSERVER::COMMITALL();
            std::this_thread::sleep_for(retryPause());
        }
    }
}

// Copies the structure the driver read from the file. COMPRUEBAFD calls this version by its
// qualified name to get the real fields even when a derived class overrides it.
std::vector<FieldDecl> JSERVER::LISTACAMPOS() const {
    std::vector<FieldDecl> list;
    for (const auto& f : fields()) list.push_back({f.name, f.type, f.len, f.dec});
    return list;
}

// Field helpers of the table classes.

std::string JSERVER::textField(int n) {
    // Moved out, not copied: typed reads run for every row of a walk.
    return dbf::DBSERVER::FIELDGET(n).takeString();
}

// With NDIGITOSCUENTA 8, a stored code of 12 characters reads as its first 8; a shorter text is
// returned whole. A negative setting counts as 0 and gives an empty text, which also keeps the
// conversion to an unsigned size from wrapping round.
std::string JSERVER::accountField(int n) {
    std::string text = textField(n);
    const auto digits = static_cast<std::size_t>(std::max<int>(0, core::NDIGITOSCUENTA));
    if (text.size() > digits) text.resize(digits);
    return text;
}

// A field that does not answer a number reads as 0, so callers cannot tell it from a stored 0.
double JSERVER::numberField(int n) {
    Value v = dbf::DBSERVER::FIELDGET(n);
    return v.isNumber() ? v.asNumber() : 0.0;
}

runtime::Date JSERVER::dateField(int n) {
    Value v = dbf::DBSERVER::FIELDGET(n);
    return v.isDate() ? v.asDate() : runtime::Date();
}

bool JSERVER::logicalField(int n) {
    Value v = dbf::DBSERVER::FIELDGET(n);
    return v.isLogical() && v.asLogical();
}

// Only trailing blanks are ignored: "AB" over a stored "AB   " writes nothing, while " AB" is
// written.
void JSERVER::assignText(int n, std::string_view value) {
    if (runtime::rtrim(textField(n)) == runtime::rtrim(value)) return;
    FIELDPUT(n, Value(value));
}

void JSERVER::assignTrimmedText(int n, std::string_view value) {
    if (runtime::alltrim(textField(n)) == runtime::alltrim(value)) return;
    FIELDPUT(n, Value(value));
}

// A stored single blank compares equal to an empty value, so assigning empty text again writes
// nothing.
void JSERVER::assignMemo(int n, std::string_view value) {
    if (runtime::rtrim(textField(n)) == runtime::rtrim(value)) return;
    // An empty memo would drop its block; one blank keeps it.
    FIELDPUT(n, Value(value.empty() ? std::string_view(" ") : value));
}

// Turns a value made only of blanks into an empty one, which assignMemo stores as one blank; other
// values keep their trailing blanks.
void JSERVER::assignBlankMemo(int n, std::string_view value) {
    assignMemo(n, runtime::rtrim(value).empty() ? std::string_view() : value);
}

void JSERVER::assignNumber(int n, double value) {
    // The blank numeric fields of a record just appended read as 0 here, but
    // other xBase readers take them for no value: 0 is written there.
    auto same = [this](double a, double b) {
        return exactNumbers_ ? a == b : runtime::numbersEqual(a, b);
    };
    // Needs all of these: the value is 0, the current record is the one appended last, and this
    // field has not been written since. Assigning 0 twice to field 3 of a new record therefore
    // writes the first time and is skipped the second, because noteWritten has marked slot 2.
    const bool blankAppended = same(value, 0) && appended_ != 0 && RECNO() == appended_ &&
                               static_cast<std::size_t>(n) <= writtenSinceAppend_.size() &&
                               !writtenSinceAppend_[static_cast<std::size_t>(n - 1)];
    if (same(numberField(n), value) && !blankAppended) return;
    FIELDPUT(n, Value(value));
}

// Dates are compared by day number, so assigning an empty date to a field that already reads as
// empty writes nothing.
void JSERVER::assignDate(int n, runtime::Date value) {
    if (dateField(n).julian() == value.julian()) return;
    FIELDPUT(n, Value(value));
}

void JSERVER::assignLogical(int n, bool value) {
    if (logicalField(n) == value) return;
    FIELDPUT(n, Value(value));
}

// Writes.

bool JSERVER::APPEND() {
    if (LSOLOLECTURA) return false;
    bool appended = dbf::DBSERVER::APPEND();
    if (appended) {
        LW = true;
        appended_ = RECNO();
        writtenSinceAppend_.assign(static_cast<std::size_t>(FCOUNT()), false);
    }
    return appended;
}

// Field numbers start at 1 and the marks at 0. The check on n also covers FIELDPOS answering 0 for
// a name. LW is set whichever record was written; the marks change only on the last appended one.
void JSERVER::noteWritten(int n) {
    LW = true;
    if (appended_ != 0 && RECNO() == appended_ && n >= 1 &&
        static_cast<std::size_t>(n) <= writtenSinceAppend_.size())
        writtenSinceAppend_[static_cast<std::size_t>(n - 1)] = true;
}

// A nil answer from the driver means nothing was written, so LW and the field marks stay as they
// were.
Value JSERVER::FIELDPUT(int n, const Value& value) {
    if (LSOLOLECTURA) return Value();
    Value written = dbf::DBSERVER::FIELDPUT(n, value);
    if (!written.isNil()) noteWritten(n);
    return written;
}

Value JSERVER::FIELDPUT(std::string_view name, const Value& value) {
    if (LSOLOLECTURA) return Value();
    Value written = dbf::DBSERVER::FIELDPUT(name, value);
    if (!written.isNil()) noteWritten(FIELDPOS(name));
    return written;
}

// A name not found gets the type ' ', matches no branch and ends in FIELDPUT by name, as does a
// value whose type does not fit the field.
void JSERVER::assignField(std::string_view name, const Value& value) {
    const int n = FIELDPOS(name);
    const char type = n > 0 ? fields()[n - 1].type : ' ';
    if ((type == 'C' || type == 'M') && value.isString()) {
        if (type == 'C')
            assignText(n, value.asString());
        else
            assignMemo(n, value.asString());
    } else if (type == 'N' && value.isNumber()) {
        assignNumber(n, value.asNumber());
    } else if (type == 'D' && value.isDate()) {
        assignDate(n, value.asDate());
    } else if (type == 'L' && value.isLogical()) {
        assignLogical(n, value.asLogical());
    } else {
        FIELDPUT(name, value);
    }
}

bool JSERVER::ZAP() {
    if (LSOLOLECTURA) return false;
    // Read before the ZAP, since the count is gone afterwards; emptying a table that was already
    // empty leaves LW alone.
    const bool hadRecords = RECCOUNT() > 0;
    const bool done = dbf::DBSERVER::ZAP();
    if (done && hadRecords) LW = true;
    return done;
}

bool JSERVER::PACK() {
    if (LSOLOLECTURA) return false;
    return dbf::DBSERVER::PACK();
}

// Writes through FIELDPUT without comparing, so fields that already look blank are written too and
// count as written on a new record. REGISTROACERO(3) on ten fields blanks 3 to 10; a start below 1
// is taken as 1.
void JSERVER::REGISTROACERO(int first) {
    const auto& list = fields();
    for (int i = std::max(first, 1); i <= FCOUNT(); ++i) {
        switch (list[i - 1].type) {
            case 'N':
                FIELDPUT(i, Value(0));
                break;
            case 'D':
                FIELDPUT(i, Value(runtime::Date()));
                break;
            case 'L':
                FIELDPUT(i, Value(false));
                break;
            case 'M':
            case 'C':
                FIELDPUT(i, Value(std::string()));
                break;
            default:
                break;
        }
    }
}

// The cheap tests come first, so a read-only table or a position without a record asks for no
// lock. Blanking comes before deletion, so the deleted row keeps none of its old contents.
bool JSERVER::BORRAREGISTRO() {
    if (LSOLOLECTURA || EOF_() || RECNO() == 0) return false;
    // Blanking a record another user is writing would mix both changes.
    if (!lockCurrentOrTell(*this)) return false;
    REGISTROACERO(1);
    if (DELETE()) LW = true;
    return true;
}

bool JSERVER::REGNUEVO(const Value& key) {
    if (LSOLOLECTURA) return false;
    {
        // With deleted records hidden, SEEK would miss a deleted row with this key and a second
        // one would be appended. The block ends the stretch on every way out, including a failed
        // APPEND.
        DeletedShown shown;
        if (SEEK(key)) {
            // A live record that is found is left untouched, and LW changes only when a recall
            // really happened. The key is not written to an appended record; that is left to the
            // caller.
            if (DELETED() && RECALL()) LW = true;
        } else if (!APPEND()) {
            return false;
        }
    }
    return true;
}

// Orders.

bool JSERVER::changeOrder(int target, const std::function<bool()>& change) {
    const int active = INDEXORD();
    NORDENANTERIOR = active;
    NREGISTROANTERIOR = RECNO();
    LORDENCAMBIADO = target != active;
    if (!LORDENCAMBIADO) return true;
    return change();
}

bool JSERVER::SETORDER(int order) {
    return changeOrder(order, [&] { return dbf::DBSERVER::SETORDER(order); });
}

// Looks only in AORDENES and turns the position into an order number: the first declared tag is
// order 1. Blanks around the name are not removed, unlike in PONORDEN.
bool JSERVER::SETORDER(std::string_view tag) {
    const std::string name = runtime::upper(tag);
    int target = 0;
    for (std::size_t i = 0; i < AORDENES.size(); ++i) {
        if (AORDENES[i].tag == name) {
            target = static_cast<int>(i) + 1;
            break;
        }
    }
    if (target == 0)
        core::MENSAJE(
            core::_2(core::TRADUCE_("No existe el orden %1 en el fichero %2"), name, ALIAS()));
    return SETORDER(target);
}

bool JSERVER::PONORDEN(int order) { return SETORDER(order); }

bool JSERVER::PONORDEN(std::string_view tag) {
    // The driver resolves the name: blanks around it do not count and a blank
    // name is record order. The target is found the same way, so the order
    // memory knows whether the order really changes. An unknown name changes
    // nothing and the driver's answer (false) is returned.
    const std::string wanted = runtime::upper(runtime::alltrim(tag));
    // 0 stands for record order and -1 for a name not resolved yet; the loop stops as soon as
    // target is no longer negative.
    int target = wanted.empty() ? 0 : -1;
    for (int i = 1; target < 0 && i <= orderCount(); ++i) {
        Value name = ORDERINFO(dbf::OrderInfo::Name, i);
        if (name.isString() && runtime::upper(name.asString()) == wanted) target = i;
    }
    if (target < 0) {
        NORDENANTERIOR = INDEXORD();
        NREGISTROANTERIOR = RECNO();
        LORDENCAMBIADO = false;
        return dbf::DBSERVER::SETORDER(tag);
    }
    return changeOrder(target, [&] { return dbf::DBSERVER::SETORDER(tag); });
}

// The flag is cleared after SETORDER because that call goes through changeOrder and sets it again.
// This makes the return work once: a second POPORDER does not swing back.
void JSERVER::POPORDER() {
    if (!LORDENCAMBIADO) return;
    SETORDER(NORDENANTERIOR);
    LORDENCAMBIADO = false;
}

void JSERVER::POPORDERRECNO() {
    POPORDER();
    if (NREGISTROANTERIOR > 0) GOTO(NREGISTROANTERIOR);
}

// The index takes the table's path with its extension replaced, so Vtos.dbf uses Vtos.cdx. The new
// order is not added to AORDENES.
bool JSERVER::CREAINDICECDX(std::string_view tag, std::string_view keyExpr) {
    fs::path index = FILESPEC();
    index.replace_extension(".cdx");
    return CREATEORDER(tag, index.string(), keyExpr);
}

void JSERVER::rebuildOrders(bool show, bool unique) {
    if (show && !(NORDENES > 1 && RECCOUNT() > 5000)) show = false;
    if (!show) core::MENSESPERATOTALSEC(0);
    if (show) core::MENSESPERATOTALSEC(NORDENES);
    // Bounded by both numbers, so a NORDENES larger than the declared list cannot read past its
    // end.
    const int count = std::min<int>(NORDENES, static_cast<int>(AORDENES.size()));
    auto declared = [&] {
        for (int i = 1; i <= count; ++i) {
            const OrderDecl& d = AORDENES[i - 1];
            if (show) core::MENSESPERAPOSICIONSEC(i);
            // The condition and direction are set anew for each order, immediately before it is
            // created, so none is built with those of the order before it.
            SETORDERCONDITION(d.condition, !d.ascending);
            CREATEORDER(d.tag, "", d.key, unique);
        }
    };
    if (SHARED() || READONLY()) {
        // Other users keep the index open: the tags are rebuilt in place.
        declared();
    } else {
        // Held alone, the table gets a whole new index swapped in; orders
        // created besides the declared ones are carried over after them.
        std::vector<OrderDecl> others;
        // The definitions are copied out before REBUILDINDEX starts, while the old index can still
        // be asked for them. Each carried order keeps its own unique setting; the declared ones
        // take the caller's.
        std::vector<bool> othersUnique;
        for (int i = 1; i <= orderCount(); ++i) {
            const std::string tag = ORDERINFO(dbf::OrderInfo::Name, i).asString();
            const bool isDeclared = std::any_of(AORDENES.begin(), AORDENES.begin() + count,
                                                [&](const OrderDecl& d) { return d.tag == tag; });
            if (isDeclared) continue;
            others.push_back({tag, true, !ORDERINFO(dbf::OrderInfo::Descending, i).asLogical(),
                              ORDERINFO(dbf::OrderInfo::KeyExpr, i).asString(),
                              ORDERINFO(dbf::OrderInfo::ForExpr, i).asString()});
            othersUnique.push_back(ORDERINFO(dbf::OrderInfo::Unique, i).asLogical());
        }
        REBUILDINDEX([&] {
            declared();
            for (std::size_t i = 0; i < others.size(); ++i) {
                SETORDERCONDITION(others[i].condition, !others[i].ascending);
                CREATEORDER(others[i].tag, "", others[i].key, othersUnique[i]);
            }
        });
    }
    if (show) core::MENSESPERAPOSICIONSEC(0);
}

void JSERVER::REINDEXA(bool show) { rebuildOrders(show, false); }

void JSERVER::REINDEXAUNICO(bool show) { rebuildOrders(show, true); }

void JSERVER::REGENERA() {
    if (LSOLOLECTURA) return;
    CLEARFILTER();
    // The orders are rebuilt from the declarations while the records are
    // untouched; PACK then writes the kept records and their index beside
    // the old files and renames them over, so no moment leaves the table
    // empty or half-written.
    REINDEXA(false);
    // The switch was checked above, so the driver's own PACK is the one left.
    dbf::DBSERVER::PACK();
    GOTOP();
}

std::optional<JSERVER::StructureFault> JSERVER::COMPRUEBAFD(common::DOCHTM& report,
                                                            const std::string& folder) {
    // The qualified call gives the file's real fields and the plain one the derived class's
    // declaration. A plain table answers the same list to both, so only its code-page mark can be
    // reported.
    const std::vector<FieldDecl> actual = JSERVER::LISTACAMPOS();
    const std::vector<FieldDecl> declared = LISTACAMPOS();
    bool opened = false;
    // The heading and list are opened at the first difference, so a table that agrees adds nothing
    // to the report; opened also decides the result at the end.
    auto openReport = [&] {
        if (opened) return;
        opened = true;
        report.ENCABEZADO(4, core::_1(core::TRADUCE_("Error en : %1"), NAME()));
        report.LISTA(true);
    };
    const std::size_t longest = std::max(actual.size(), declared.size());
    for (std::size_t i = 0; i < longest; ++i) {
        const FieldDecl* a = i < actual.size() ? &actual[i] : nullptr;
        const FieldDecl* d = i < declared.size() ? &declared[i] : nullptr;
        if (a && d && sameField(*a, *d)) continue;
        openReport();
        report.LISTAELEM("\r\n" + runtime::str(double(i + 1), 2) + ". " + fieldShown(a) +
                         " - FD : " + fieldShown(d));
    }
    // Anything but a logical true counts as not ANSI, and this difference alone is enough to
    // return a fault.
    Value ansi = INFO(kInfoIsAnsi);
    if (!(ansi.isLogical() && ansi.asLogical())) {
        openReport();
        report.LISTAELEM(core::TRADUCE_("Es OEM y debiera ser de tipo ANSI"));
    }
    if (!opened) return std::nullopt;
    report.LISTA(false);
    return StructureFault{folder + NAME(), declared};
}

// Field i is logged as position i + 1, so position 1 belongs to no field. For a table of ten
// fields the first line gives 11 and the fields run from 2 to 11.
void JSERVER::LOGDEFINES(std::string_view prefix) {
    const std::string base = "DEFINE BE_" + std::string(prefix);
    core::ESCRIBELOG(runtime::padr(base, 36) + " := " + runtime::str(FCOUNT() + 1, 2));
    for (int i = 1; i <= FCOUNT(); ++i) {
        const auto& f = fields()[i - 1];
        core::ESCRIBELOG(runtime::padr(base + "_" + f.name, 36) + " := " + runtime::str(i + 1, 2) +
                         "   // " + f.type + " " + runtime::str(f.len, 3) + " " +
                         std::to_string(f.dec));
    }
    core::ESCRIBELOG("");
}

void JSERVER::MUESTRAESTADO() {
    auto yesNo = [](bool b) { return std::string(b ? "SI" : "NO"); };
    core::MENSAJE("Estado de " + ALIAS() + "\rRecno : " + std::to_string(RECNO()) +
                  "\rDeleted : " + yesNo(DELETED()) + "\rEOF : " + yesNo(EOF_()) +
                  "\rBOF : " + yesNo(BOF()) + "\rOrden : " + std::to_string(INDEXORD()));
}

void JSERVER::MARCARI() { AMARCARI = std::make_pair(RECNO(), INDEXORD()); }

// The driver's SETORDER is called directly so that a pending POPORDER keeps its own target. The
// mark is not cleared and can be used again.
void JSERVER::RECUPERARI() {
    if (!AMARCARI) return;
    dbf::DBSERVER::SETORDER(AMARCARI->second);
    GOTO(AMARCARI->first);
}

// On a shared table the path is forgotten, so CLOSE has no control file to delete.
void JSERVER::FICHCONTROL(const std::string& path, const std::string& text) {
    if (SHARED()) {
        CFICHEROCONTROL.clear();
        return;
    }
    CFICHEROCONTROL = path;
    common::JMEMOWRITE(path, text);
}

bool JSERVER::ESTAENUNREGISTRO() { return !EOF_() && !BOF() && !DELETED(); }

// The file name, modes and order are read before CLOSE, while the table can still answer. If the
// wanted mode fails, the former one is tried; a failure there is not caught and reaches the caller
// with the table closed.
bool JSERVER::reopen(bool shared) {
    const fs::path file = FILESPEC();
    const bool wasShared = SHARED();
    const bool readOnly = READONLY();
    const int order = INDEXORD();
    const int mode = CONCURRENCYCONTROL();
    CLOSE();
    bool done = true;
    try {
        openWithRetries(file, shared, readOnly, {});
    } catch (const runtime::Error&) {
        done = false;
        openWithRetries(file, wasShared, readOnly, {});
    }
    if (SHARED()) dbf::DBSERVER::UNLOCK();
    CONCURRENCYCONTROL(mode);
    // Set through the driver, so the order memory is not changed by reopening.
    dbf::DBSERVER::SETORDER(order);
    GOTOP();
    return done;
}

bool JSERVER::CLOSE() {
    // The control file goes only after a clean close: one left behind marks
    // a table that was not closed properly.
    bool closed = dbf::DBSERVER::CLOSE();
    if (!CFICHEROCONTROL.empty()) {
        platform::BORRAFICHERO(CFICHEROCONTROL);
        // Forgetting the path keeps a later CLOSE, such as the destructor's after an explicit one,
        // from deleting a file of that name again.
        CFICHEROCONTROL.clear();
    }
    return closed;
}

}  // namespace vyr::data
