#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dochtm.h"
#include "data/cursor.h"
#include "dbf/dbserver.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {

// One declared order of a table class: position i in AORDENES is order i of
// the table's structural index file.
struct OrderDecl {
    std::string tag;        // upper case, e.g. "NUMERO"
    bool flag = true;       // true in every declaration; nothing reads it
    bool ascending = true;  // false builds the order descending
    std::string key;        // key expression exactly as stored
    std::string condition;  // FOR condition, "" for none
};

// One declared field, in file order: the row layout of DBSTRUCT.
struct FieldDecl {
    std::string name;  // upper case
    char type = 'C';   // C, N, D, L or M
    int len = 0;
    int dec = 0;
};

// The table every DBF file of the system is opened through: the driver's
// table plus an open that survives a table held by another process, the
// declared fields and orders of its class, blanking before deletion, a
// one-level order memory, a read-only switch that turns writes into no-ops,
// the written flag the table registry reads, and a control file marking a
// table held exclusively.
//
// Table classes (FDIARIO, FERIVA...) derive from it: their constructor opens
// the file by its bare name through the base constructor and fills
// AORDENES/NORDENES; LISTACAMPOS returns the declared fields; each field has
// an access/assign pair written with the typed helpers below.
//
// As a grid's Cursor it moves in the active order and answers key positions
// estimated from the index (one page per tree level), so a grid over a large
// table never walks the whole order.
class JSERVER : public dbf::DBSERVER, public Cursor {
public:
    // Opens `file` (JSERVER:INIT): a sharing violation asks the user whether
    // to retry (as often as the user answers yes; every retry commits the
    // open tables first), any other failure gets three attempts with a pause
    // of one second between them, and the last failure is raised as
    // runtime::Error. An open shared table holds no lock afterwards; the
    // concurrency-control mode is 1.
    explicit JSERVER(const std::filesystem::path& file, std::optional<bool> shared = std::nullopt,
                     bool readOnly = false, std::string_view driver = {});
    ~JSERVER() override;

    // The declared fields; a plain table (temporary or exchange file) has
    // none declared and answers its file's structure.
    virtual std::vector<FieldDecl> LISTACAMPOS() const;
    // The declared orders (order i at position i - 1).
    const std::vector<OrderDecl>& ORDENES() const { return AORDENES; }

    // The open failed after every attempt. A failed open raises from the
    // constructor, so a table that exists has it false; kept for code that
    // tests it.
    bool SIERROR = false;
    // Something was written to the table (a changed field, an append, a
    // deletion or a recall) since the registry last cleared the flag.
    bool LW = false;

    // The read-only switch: with it on APPEND, FIELDPUT, ZAP, PACK,
    // BORRAREGISTRO, REGENERA and REGNUEVO write nothing (reading, seeking and order
    // changes are not affected).
    bool SOLOLECTURA() const { return LSOLOLECTURA; }
    void SOLOLECTURA(bool readOnly) { LSOLOLECTURA = readOnly; }

    // Writes through the switch. APPEND answers false on a read-only table;
    // FIELDPUT answers nil there and writes nothing. Both set LW when they
    // wrote.
    [[nodiscard]] bool APPEND();
    runtime::Value FIELDPUT(int n, const runtime::Value& value);
    runtime::Value FIELDPUT(std::string_view name, const runtime::Value& value);

    // The field `name` assigned as the table class's property of that field
    // does it (the assigns below, by the field's type): a value equal to the
    // stored one writes nothing and leaves LW as it was. A value of another
    // type than the field's goes to FIELDPUT as given (which refuses it).
    void assignField(std::string_view name, const runtime::Value& value);

    // The driver's ZAP and PACK, which write nothing (and answer false) on a
    // read-only table.
    [[nodiscard]] bool ZAP();
    [[nodiscard]] bool PACK();

    // Blanks fields `first`..FCOUNT by type (N 0, D empty, L false, C and M
    // "") through FIELDPUT.
    void REGISTROACERO(int first);
    // Blanks and deletes the current record (nothing at record 0, at end of
    // file or on a read-only table). In shared mode the record is locked
    // first; when the lock is refused nothing is written, the user is told
    // the record is in use, and the answer is false. The lock is kept (the
    // registry's unlock releases it).
    [[nodiscard]] bool BORRAREGISTRO();
    // Seeks `key` in the active order with deleted records visible: a record
    // found is recalled, else a record is appended. False only on a
    // read-only table.
    [[nodiscard]] bool REGNUEVO(const runtime::Value& key);

    // Order changes with a one-level memory of the order and record left.
    // SETORDER by name looks the tag up among the declared orders (upper
    // case, exact); an undeclared name shows "No existe el orden %1 en el
    // fichero %2" and sets order 0. PONORDEN passes its argument to the
    // driver without lookup. Both answer the driver's result when the order
    // changed and true when it was already active.
    bool SETORDER(int order);
    bool SETORDER(std::string_view tag);
    bool PONORDEN(int order);
    bool PONORDEN(std::string_view tag);
    // Back to the order left by the last changing SETORDER/PONORDEN (once).
    void POPORDER();
    // POPORDER, then GOTO the remembered record when there is one.
    void POPORDERRECNO();

    // One order in the table's own index file.
    bool CREAINDICECDX(std::string_view tag, std::string_view keyExpr);
    // Rebuilds every declared order (unique ones with REINDEXAUNICO), order
    // i from declaration i. A table held exclusively gets a new index built
    // beside and swapped in whole (other orders of the old index follow the
    // declared ones); a shared table's tags are rebuilt in place. The wait
    // box's second bar shows progress only when `show`, more than one order
    // is declared and the table has more than 5000 records.
    void REINDEXA(bool show = false);
    void REINDEXAUNICO(bool show = false);
    // Removes deleted records and rebuilds the orders (needs the table
    // exclusively; nothing on a read-only table). The packed file is built
    // beside the old one and swapped in, so an interruption leaves one whole
    // table or the other.
    void REGENERA();

    // What the structure check found: the file to rebuild (folder + name)
    // and the declared fields to rebuild it with.
    struct StructureFault {
        std::string file;
        std::vector<FieldDecl> fields;
    };
    // Compares the file's structure with LISTACAMPOS and its code-page mark
    // with ANSI, writing every difference into `report` (a level-4 heading
    // "Error en : <name>" and a list); nothing when all agrees.
    std::optional<StructureFault> COMPRUEBAFD(common::DOCHTM& report, const std::string& folder);

    // Writes the record-array position constants of the fields to the trace
    // log ("DEFINE BE_<prefix>_<field> := n   // T len dec").
    void LOGDEFINES(std::string_view prefix);
    // Shows alias, record, deleted, EOF, BOF and order in a message box.
    void MUESTRAESTADO();

    // A one-level mark of {record, order}; RECUPERARI sets that order
    // through the driver (the order memory is untouched) and goes to the
    // record; without a mark it does nothing.
    void MARCARI();
    void RECUPERARI();

    // Marks a table held exclusively: writes `text` into the file at `path`,
    // deleted again by CLOSE. A shared table writes nothing.
    void FICHCONTROL(const std::string& path, const std::string& text);
    const std::string& controlFile() const { return CFICHEROCONTROL; }

    // Neither at end nor at beginning of file, and not on a deleted record.
    bool ESTAENUNREGISTRO();

    // Closes the table and opens its file again on this same object, shared
    // or exclusively, as the constructor opens it (a table held by someone
    // else asks whether to retry), for work that needs the other mode while
    // windows keep this object. The declared orders, the read-only switch,
    // the concurrency mode and the active order stay; the table is left at
    // its top. When the wanted mode cannot be had the table is opened again
    // as it was and the answer is false.
    bool reopen(bool shared);

    // Windows attached to the table stop following its moves until they
    // refresh (the registry sets it on every table it opens).
    void SUSPENDNOTIFICATION() { notificationSuspended_ = true; }
    bool notificationSuspended() const { return notificationSuspended_; }

    // Deletes the control file, if any, after closing the table.
    bool CLOSE();

    bool goTop() override;
    bool goBottom() override;
    bool goTo(std::uint32_t record) override;
    bool skip(long n) override;
    std::uint32_t recordNumber() override;
    bool atEnd() override;
    bool atBeginning() override;
    bool isDeleted() override;
    std::uint32_t lastRecord() override;
    runtime::Value field(const runtime::Symbol& name) override;
    std::uint64_t keyCount() override;
    std::uint64_t keyPosition() override;
    bool goToKeyPosition(std::uint64_t position) override;

    // Watches the object's lifetime: expired once it is destroyed (position
    // markers skip tables that no longer exist).
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    // The pause between open attempts after a failure other than a sharing
    // violation (one second; tests shorten it).
    static void setRetryPause(std::chrono::milliseconds pause);

protected:
    // Typed field reads and the access/assign semantics of table classes.
    // `n` is the 1-based field number.
    std::string textField(int n);
    // An account-code field: the leftmost NDIGITOSCUENTA characters.
    std::string accountField(int n);
    double numberField(int n);
    runtime::Date dateField(int n);
    bool logicalField(int n);

    // Assigns: compare with the stored value (texts without trailing blanks,
    // exactly; numbers, dates and logicals by value, numbers closer than
    // 0.000001 being equal unless the class compares them exactly, see
    // exactNumbers_); when different, write
    // through FIELDPUT, which sets LW when it wrote (never on a read-only
    // table). A memo assigned an empty value stores one blank, any other
    // value as given (assignBlankMemo: one blank for any blank value too); a
    // number assigned 0 on the record this object appended last is written
    // even when the field reads 0, so a blank field gets its 0.
    void assignText(int n, std::string_view value);
    // The same, comparing the texts without leading or trailing blanks: a
    // value that differs only by its leading blanks is not written.
    void assignTrimmedText(int n, std::string_view value);
    void assignMemo(int n, std::string_view value);
    void assignBlankMemo(int n, std::string_view value);
    void assignNumber(int n, double value);
    void assignDate(int n, runtime::Date value);
    void assignLogical(int n, bool value);

    // Filled by the subclass constructor.
    std::vector<OrderDecl> AORDENES;
    int NORDENES = 0;

    bool LORDENCAMBIADO = false;
    int NORDENANTERIOR = 0;
    std::uint32_t NREGISTROANTERIOR = 0;
    std::string CFICHEROCONTROL;
    std::optional<std::pair<std::uint32_t, int>> AMARCARI;  // {record, order}
    bool LSOLOLECTURA = false;
    // Set by the commercial-document classes (headings, lines, splits and
    // links): their numeric assigns write any value that is not exactly the
    // stored one.
    bool exactNumbers_ = false;

private:
    void openWithRetries(const std::filesystem::path& file, std::optional<bool> shared,
                         bool readOnly, std::string_view driver);
    bool changeOrder(int target, const std::function<bool()>& change);
    void rebuildOrders(bool show, bool unique);

    // The record this object appended last (0 for none), and which of its
    // fields were written since: only those still blank take the 0 of
    // assignNumber.
    std::uint32_t appended_ = 0;
    std::vector<bool> writtenSinceAppend_;
    void noteWritten(int n);
    bool notificationSuspended_ = false;
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

}  // namespace vyr::data
