#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/symbol.h"
#include "runtime/value.h"
#include "ui/jtabla.h"

namespace vyr::data {
class Cursor;
}

namespace vyr::accounting {

// One account group: an account-code prefix and its title.
struct AccountGroup {
    std::string prefix;
    std::string description;
    friend bool operator==(const AccountGroup&, const AccountGroup&) = default;
};

// The account groups of the open company, kept in the text file
// "apCuentas.dat" of its folder: one line per group, prefix, "·",
// description, CR LF. The file is found whatever the case of its name, so
// the chart-plan code's "apcuentas.dat" is the same file. It is written whole,
// beside and swapped in.
class CLAPCUENTAS {
public:
    static constexpr const char* CFICHERO = "apCuentas.dat";

    // INIT: reads the company's file. When there are no groups, the company
    // follows a chart plan and `offerPlan`, asks whether to take the plan's
    // groups and, on yes, writes them and reads again.
    explicit CLAPCUENTAS(bool offerPlan = false);

    std::vector<AccountGroup> ALISTA;
    std::size_t NLISTA() const { return ALISTA.size(); }

    // The groups of "apCuentas.dat" in `folder`: lines without a "·", or
    // starting with one, are skipped; both sides are kept untrimmed and the
    // description may hold further "·". A missing file gives none.
    static std::vector<AccountGroup> LEER(const std::string& folder);
    // The groups of a file's text, as LEER reads them.
    static std::vector<AccountGroup> parse(std::string_view text);
    // The groups of the company's chart plan (block GRUPOS of its
    // description); none for "SINPLAN" or a plan not in the plan list.
    static std::vector<AccountGroup> planGroups();
    // Writes the list into the company's file; false when it could not.
    bool GRABAR();
    // Replaces the list by the rows of a table with CUENTA and TEXTO (record
    // 1 to the last), those with both non-blank, trimmed; then writes.
    bool GRABATABLA(data::Cursor& table);
    // The description of the group whose prefix equals the trimmed argument
    // exactly; "" when none.
    std::string TITULO(const std::string& prefix) const;

    // The file's text of a list of groups.
    static std::string fileText(const std::vector<AccountGroup>& groups);
};

// What the groups editor holds and does without its widgets: the rows
// (CUENTA as wide as the account digits, TEXTO 128) with blank rows to type
// into, and the editor's commands.
class AccountGroupRows {
public:
    static const runtime::Symbol kCuenta;
    static const runtime::Symbol kTexto;

    // The groups' rows, then 50 blank rows; first row current.
    explicit AccountGroupRows(const std::vector<AccountGroup>& groups);

    ui::JTABLA& table() { return table_; }

    // A typed value, trimmed both sides; keeps 25 blank rows beyond the
    // edited one. The table stays on the edited row.
    bool GRIDPONVALOR(std::uint32_t record, const runtime::Symbol& field,
                      const runtime::Value& value);
    // Removes the current row, appends a blank one and stays at that row
    // number.
    void BORRAR();
    // Drops the rows with neither code nor text, sorts by code, appends 25
    // blank rows; first row current.
    void ORDENAR();
    // Appends every group whose prefix is not the code of a row already
    // there, then ORDENAR.
    void IMPORTAR(const std::vector<AccountGroup>& groups);
    // The accepted edit: rows with both code and text, as stored, sorted by
    // the code padded to the account digits followed by the text.
    std::vector<AccountGroup> groups() const;

    // The printing's row walk: to the first row or one on, past the rows
    // whose code or text is blank; true while on a row.
    bool IMPNUEVOREGISTRO(bool first);

private:
    void appendBlank(long count);

    ui::JTABLA table_;
};

}  // namespace vyr::accounting
