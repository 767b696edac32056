#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class FMOVBANCOS;
class FPAGOS;
class FVENCIMIENTOS;
}  // namespace vyr::data

namespace vyr::treasury {

// The collections or payments of one document (due dates of kind `kind`
// and document `number`): the sum of its due dates' amounts, the sum of
// the payment lines of those due dates whose movement exists, and the part
// of that sum whose movement is dated in [from, to]. Signs are kept.
struct PeriodPaymentSums {
    double dueTotal = 0;
    double paidTotal = 0;
    double paidInPeriod = 0;
};
PeriodPaymentSums PAGOSENUNPERIODO(std::string_view kind, double number, runtime::Date from,
                                   runtime::Date to);

// Walks the due dates of document `kind` `number` (`dueDate` on each) and
// their payment lines whose movement exists (`paid` on each), the three
// tables standing on the records; they keep the orders the walk sets.
void walkDocumentPayments(
    std::string_view kind, double number, const std::function<void(data::FVENCIMIENTOS&)>& dueDate,
    const std::function<void(data::FVENCIMIENTOS&, data::FPAGOS&, data::FMOVBANCOS&)>& paid);

// The amount dialog's preset for an initial amount: a negative amount is
// shown as its opposite with "Pago" chosen; zero shows an empty field.
struct AmountPreset {
    double shown = 0;
    bool payment = false;
};
AmountPreset amountPreset(double amount, bool payment);

// The amount dialog (VLEEIMPORTE), installed by the treasury windows: one
// amount with the choice of "Cobro" or "Pago", starting from `preset`
// under `caption`, over `owner`; the amount signed (negative for a
// payment), 0 when cancelled. Without it the amount and the choice are
// asked one after the other.
using AmountDialog = std::function<double(platform::WindowHandle owner, const std::string& caption,
                                          AmountPreset preset)>;
AmountDialog& amountDialog();

// LEEPAGO: asks an amount under `caption`, starting from `initial`, and
// whether it is a collection or a payment, in a dialog over `owner`: the
// amount signed (negative for a payment), 0 when cancelled.
double LEEPAGO(platform::WindowHandle owner, const std::string& caption, double initial,
               bool payment = false);

// A due date found for a new payment line: {pending amount, number, amount}.
struct DueDateFound {
    double pending = 0;
    double number = 0;
    double amount = 0;
};

// What "Relación de vencimientos" shows in column `key` of the due date
// `dueDates` stands on, computed afresh on every call: of its origin
// document the kind text ("TIPO"), the number text ("NUMERO"), the trimmed
// description ("DESCRIPCION") and the date text ("FECHADOC"); the name of
// its payment terms ("FORMA", empty without terms). Any other key: empty.
std::string dueDateListColumn(data::FVENCIMIENTOS& dueDates, std::string_view key);

// The "Relación de vencimientos" window, installed by the treasury windows,
// over `owner` and over the due-date table itself as the search leaves it
// (its order, scope and filter, standing on the record to show first): the
// record number of the due date chosen, nothing when closed without a
// choice. With `choosing` false it only shows them ("Terminar"). Without
// it the searches offer the due dates as a plain list to choose from.
using DueDateListWindow = std::function<std::optional<std::uint32_t>(
    platform::WindowHandle owner, data::FVENCIMIENTOS& dueDates, bool choosing)>;
DueDateListWindow& dueDateListWindow();

// BUSQUEDAPAGO: the due date a new payment line settles, by `kind`, its
// list over `owner`:
// - "I", `key` an amount: the due dates pending it (within 0.001). None:
//   nothing; one: it at once; several: the list of them to choose from.
// - "F", `key` a date: every due date by date, the list standing on the
//   first due on or after it (the last one when none is).
// - "E", "R" or "X", `key` a document's number (for "X" the extra movement
//   line's): the document's due dates, paid ones too. None: all zero (no
//   due date, nothing pending); one: it at once; several: the list.
// - "T": the due dates with something pending, by date, only to look
//   through: nothing is chosen.
// - any other kind: the list over the table in its order, filter, scope
//   and record as they stand.
// The due date chosen gives its {PENDIENTE, NUMERO, IMPORTE} as the table
// holds them when it is chosen. The table's order, record, filter and
// scopes are put back on every way out.
std::optional<DueDateFound> BUSQUEDAPAGO(platform::WindowHandle owner, std::string_view kind,
                                         const runtime::Value& key = {});

// BUSCARPAGONUEVO: a due date, of any kind and account, whose pending
// amount is `amount` (within 0.001), sign included. When two or more are,
// the user chooses among them in the list over `owner`; when one is, the
// user is asked whether it is the one, shown its document and due date.
// Nothing when there is none or the user says no. The due-date table is
// left in its order by pending amount: on the due date asked about, on the
// second of several, else where the seek stopped.
std::optional<DueDateFound> BUSCARPAGONUEVO(platform::WindowHandle owner, double amount);

}  // namespace vyr::treasury
