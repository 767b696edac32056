#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "data/jserver.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::maintenance {

// What the checks read of the company tables, by field name, and the texts
// their findings are made of.

// The company table of registry number `number` in `order` (0 keeps it).
data::JSERVER& checkTable(int number, int order = 0);
// Closes the tables a check took once it has read them, so that their next
// use opens them again. The run holds the company write lock itself: a
// table someone holds, or one the run wrote to, stays open, the latter for
// the unlock to commit and count its writes.
void closeCheckTables(std::initializer_list<int> numbers);
// Walks `table` from its first record in its order, calling `visit` with the
// count of records visited (for the wait box), whose total it sets.
template <class Visit>
void walk(data::JSERVER& table, Visit&& visit) {
    table.GOTOP();
    std::int64_t visited = 0;
    for (; !table.EOF_(); table.SKIP()) visit(++visited);
}

double num(data::JSERVER& table, std::string_view field);
// A text field as stored (trailing blanks kept).
std::string text(data::JSERVER& table, std::string_view field);
// A text field without trailing blanks.
std::string trimmed(data::JSERVER& table, std::string_view field);
runtime::Date date(data::JSERVER& table, std::string_view field);
bool blank(std::string_view text);
// A whole number as digits.
std::string digits(double number);
// A date as the program shows it.
std::string dateText(runtime::Date date);
// The key of a typed numbered record: letter + the number right-aligned in
// `width` characters.
std::string typedKey(std::string_view letter, double number, int width);

// "la factura %1 de %2" and friends: the number text of the document the
// table stands on, by its kind's template.
std::string issuedNumber(data::JSERVER& invoices);
std::string receivedNumber(data::JSERVER& invoices);
std::string extraNumber(data::JSERVER& extras);
std::string movementNumber(data::JSERVER& movements);

}  // namespace vyr::maintenance
