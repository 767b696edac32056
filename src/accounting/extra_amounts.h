#pragma once

#include <string>
#include <string_view>

namespace vyr::data {
class FCUENTAS;
class FEXAPUNTES;
class FEXTRAS;
}  // namespace vyr::data

namespace vyr::accounting {

// What the lists show of the due dates of extra movements, computed on each
// read. They move the shared line and due-date tables (position and order)
// without putting them back: code walking those tables must not read them
// in the middle of its walk.

// The amount still pending over the due dates of the line the table stands
// on (0 when it has none).
double PENDIENTE(data::FEXAPUNTES& line);
// The amount still pending over the due dates of every line of the extra
// the table stands on.
double PENDIENTE(data::FEXTRAS& extra);
// The due date of the extra the table stands on as the list shows it: the
// first line with due dates gives its text (VTOS_FECHA), and a later line
// with due dates adds one "+"; empty without due dates.
std::string VTOFECHA(data::FEXTRAS& extra);
// The same with the first pending due date of each line (VTOS_FECHAPTE).
std::string VTOFECHAPTE(data::FEXTRAS& extra);

// The first due date of document `number` of `kind` as date text (in the
// program's date form), with "+" when a second one follows; empty without
// due dates.
std::string VTOS_FECHA(std::string_view kind, double number);
// The first due date whose pending amount is not zero (beyond 0.001), with
// "+" when a further pending one follows; empty when none is pending.
std::string VTOS_FECHAPTE(std::string_view kind, double number);

// Accumulation into the working totals of the accounts table, which the
// caller has set to an order keyed by the account code. PONDEBEHABER adds a
// negative amount's absolute value to HABER and any other to DEBE of
// `account` (nothing when the account is missing); PONDEBEHABERIVA, for a
// non-zero amount, does so and then puts the opposite amount on the
// company's VAT account of the other side (IVADEBE for a negative amount,
// IVAHABER otherwise). Both answer the table.
data::FCUENTAS& PONDEBEHABER(data::FCUENTAS& accounts, std::string_view account, double amount);
data::FCUENTAS& PONDEBEHABERIVA(data::FCUENTAS& accounts, std::string_view account, double amount);

}  // namespace vyr::accounting
