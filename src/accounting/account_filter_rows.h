#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accounting/account_filter.h"
#include "runtime/symbol.h"
#include "runtime/value.h"
#include "ui/jtabla.h"

namespace vyr::accounting {

// What the account-filter page holds and does without its widgets: the
// in-memory rows (CUENTA, a pattern as wide as the account-digit count, and
// INCLUIR, true to add and false to take away), the box that takes every
// account first, and the named filters saved as text files "Filtro_" + name
// in the program-wide shared folder. The page's grid shows `table()`.
class AccountFilterRows {
public:
    static const runtime::Symbol kCuenta;
    static const runtime::Symbol kIncluir;
    // Blank rows kept at the end at least.
    static constexpr long kBlankRows = 11;
    // Longest name of a saved filter.
    static constexpr std::size_t kMaxName = 30;

    AccountFilterRows();

    ui::JTABLA& table() { return table_; }
    bool SITODAS() const { return all_; }
    void setAll(bool all) { all_ = all; }

    // AFILTRO and CTEXTO: "T" first when the box is ticked, then one entry
    // per row with a pattern, in row order.
    AccountFilter AFILTRO() const;
    std::string CTEXTO() const;
    // Clears the box and the rows, then loads the items "T", "+p", "-p" of
    // the text form; completes the blank rows, first row current.
    void PONTEXTO(const std::string& text);

    // BIENCUENTA: the value without blanks, when every character is a digit
    // or "?"; otherwise the syntax error is shown and nothing is answered.
    static std::optional<std::string> BIENCUENTA(const std::string& value);
    // GRIDPONVALOR: a pattern goes through BIENCUENTA, and a cleared cell is
    // refused (a row goes only with BORRAR); a pattern put into a blank row
    // sets its action to the opposite of the box. An action is stored as
    // given. False when refused.
    bool GRIDPONVALOR(std::uint32_t record, const runtime::Symbol& field,
                      const runtime::Value& value);
    // The text of the action column: "Añadir" or "Quitar" on a row with a
    // pattern, "" on a blank one (current row).
    std::string actionText();
    // The "-" button: removes the current row and completes the blank rows.
    void BORRAR();
    // An account chosen with the search button goes into the current row.
    void takeAccount(const std::string& code);
    // GRIDMIRADB: appends blank rows until kBlankRows follow the last row with
    // a pattern; the current row stays.
    void GRIDMIRADB();

    // The name of the filter last saved or loaded.
    const std::string& CNOMBREFILTRO() const { return name_; }
    // GUARDAR: asks the name (blanks removed, upper case, letters and digits
    // only), asks before overwriting, and writes the text form beside and
    // swaps it in. False when nothing was written.
    bool GUARDAR();
    // LEEFILTRO: the saved names in a pick list; the path of the chosen one.
    std::optional<std::string> LEEFILTRO();
    // RECUPERAR: loads a chosen saved filter. BORRARGUARDADO: deletes one,
    // without a question.
    bool RECUPERAR();
    bool BORRARGUARDADO();

    // The saved filters' names, in name order, and the file of a name.
    static std::vector<std::string> savedNames();
    static std::string savedFile(const std::string& name);

private:
    bool blank(long row);

    ui::JTABLA table_;
    bool all_ = false;
    std::string name_;
};

}  // namespace vyr::accounting
