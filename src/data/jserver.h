#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbserver.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {

// One declared order of a table class: position i in AORDENES is order i of
// the table's structural index file.
struct OrderDecl {
    std::string tag;         // upper case, e.g. "NUMERO"
    bool flag = true;        // true in every declaration; nothing reads it
    bool ascending = true;   // false builds the order descending
    std::string key;         // key expression exactly as stored
    std::string condition;   // FOR condition, "" for none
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
class JSERVER : public dbf::DBSERVER {
public:
    // Opens `file` (JSERVER:INIT): a sharing violation asks the user whether
    // to retry, any other failure is tried three times one second apart, and
    // the last failure is raised as runtime::Error (SIERROR is set first).
    explicit JSERVER(const std::filesystem::path& file, std::optional<bool> shared = std::nullopt,
                     bool readOnly = false, std::string_view driver = {});
    ~JSERVER() override;

    // The declared fields; a plain table (temporary or exchange file) has
    // none declared and answers its file's structure.
    virtual std::vector<FieldDecl> LISTACAMPOS() const;

    bool SIERROR = false;  // the open failed after every attempt
    bool LW = false;       // a field assignment changed a stored value

    bool SOLOLECTURA() const { return LSOLOLECTURA; }
    void SOLOLECTURA(bool readOnly) { LSOLOLECTURA = readOnly; }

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
    // exactly; numbers, dates and logicals by value); when different, write
    // through FIELDPUT and set LW (also on a read-only table, where the write
    // itself does nothing). A memo assigned "" stores one blank.
    void assignText(int n, std::string_view value);
    void assignMemo(int n, std::string_view value);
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
};

}  // namespace vyr::data
