#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/symbol.h"
#include "runtime/value.h"
#include "ui/jtabla.h"

namespace vyr::accounting {

class CTAPLANTILLAS;

// The fields of the editor's lines table, and the calculated TEXTO column.
namespace template_fields {
inline const runtime::Symbol IMPORTE{"IMPORTE"};
inline const runtime::Symbol DH{"DH"};
inline const runtime::Symbol CUENTA{"CUENTA"};
inline const runtime::Symbol TOCADO{"TOCADO"};
inline const runtime::Symbol TEXTO{"TEXTO"};
}  // namespace template_fields

// The lines of the template editor without its window: an in-memory table
// {IMPORTE N 14 (the company's amount decimals), DH L (true credit or
// collection), CUENTA C (the account-digit count), TOCADO L (edited, or from
// the template)} holding one row per template line followed by 41 empty
// rows. The row count never changes: a removed row is replaced by an empty
// one at the end.
class TemplateEditorTable {
public:
    static constexpr int kEmptyRows = 41;

    explicit TemplateEditorTable(const CTAPLANTILLAS& plantilla);

    ui::JTABLA& table() { return *table_; }
    const ui::JTABLA& table() const { return *table_; }

    // Goes to row `record` and marks it touched (edited).
    void touch(long record);
    // Stores a value of IMPORTE, DH or CUENTA (already checked) into the
    // current row; the touched mark does not change.
    void put(runtime::Symbol field, const runtime::Value& value);
    // An edited cell: touch(record), then put.
    void store(long record, runtime::Symbol field, const runtime::Value& value);
    // Swap the current row with the one above or below, following it; the
    // first row up and the last row down do nothing.
    void up();
    void down();
    // Removes the current row, appends an empty one and stays at the same
    // row number.
    void remove();

    // Debits (payments) less credits (collections) of the rows whose amount
    // is not zero. The current row is kept.
    double imbalance() const;
    // The running display: "Total : " (payment/collection mode) or
    // "Descuadre : " followed by the imbalance (PNUMERO); "" when it is zero.
    std::string imbalanceText(bool pagos) const;

    // Why the dialog may not be accepted, or nothing: the first failure of
    // the concept (empty), the rows (an amount without account, an account
    // that does not exist), no row with an account, and, outside the
    // payment/collection mode without a balancing account, lines that do
    // not balance. `concepto` flags a failure of the concept field.
    struct Refusal {
        std::string message;
        bool concepto = false;
    };
    std::optional<Refusal> check(std::string_view concepto, bool pagos, bool conCuadre) const;

    // Writes the concept, the rows with an account in order (rows without
    // one are dropped) and the balancing account taken from its display
    // text ("" clears it) into the template.
    void writeInto(CTAPLANTILLAS& plantilla, std::string_view concepto,
                   std::string_view cuadre) const;

    // The text of a side: "Debe"/"Haber", or "Pago"/"Cobro" in
    // payment/collection mode (translated).
    static std::string sideText(bool haber, bool pagos);
    // The shown value of a calculated column on the current row: TEXTO the
    // account's name ("" without account), DH the side's text of a touched
    // row ("" for an untouched one).
    runtime::Value calculated(runtime::Symbol field, bool pagos) const;

private:
    std::shared_ptr<ui::JTABLA> table_;
};

// What PONCUENTA makes of a typed account code (blanks removed at both
// ends): Empty refused; Partial (shorter than the digit count) to be
// completed by the partial-code chooser; Missing (full length but not in the
// chart) refused with "Esta cuenta no existe"; Found, `code` the account's
// code as the chart holds it.
struct TypedAccount {
    enum Kind { Empty, Partial, Missing, Found } kind = Empty;
    std::string code;
};
TypedAccount classifyTypedAccount(std::string_view text);

// The balancing account's display: the normalised code, " : " and the
// account's name; "" in payment/collection mode, for an empty code or for an
// account the chart does not hold.
std::string balancingAccountText(std::string_view code, bool pagos);

}  // namespace vyr::accounting
