#pragma once

#include <functional>
#include <string>

namespace vyr::common {

// Amounts in words for printed documents. Each entry creates the writer of its
// language (CARDINAL, CARDINALCATALA, CARDINALEUSKERA) and asks it for the
// text. The amount is written as its absolute value: its integer part, then
// its fraction rounded to cents (a hundred of them when it rounds up). Spanish and Catalan name the
// currency of the program's settings (the second currency when the flag is
// set, the only case in which they write the cents); Basque always writes
// euros and cents. Whole parts up to 999,999,999,999.
std::string NUMEROENLETRAS(double amount, bool secondCurrency);
std::string NUMEROENLETRASCATALAN(double amount, bool secondCurrency);
std::string NUMEROENLETRASEUSKERA(double amount);

// The pieces the writers share.

// The integer part of an amount's absolute value and its fraction in cents,
// rounded (0 to 100).
struct AmountParts {
    long long whole = 0;
    int cents = 0;
    bool writable = false;  // the whole part is below 10^12
};
AmountParts splitAmount(double amount);

// The words of the whole part in Spanish or Catalan: the millions (`oneMillion`
// for one, else their count followed by `millions`), the thousands ("mil" or
// a block and " mil ") and the units, each block written by `block`.
std::string wholeWords(const AmountParts& parts, const std::function<std::string(int)>& block,
                       const std::string& oneMillion, const std::string& millions);

// Appends the currency name in lower case to the words of a whole part (none
// when there are no words): its final "s" is dropped and put back from two
// units on or for a thousand or more.
std::string withCurrency(std::string words, const AmountParts& parts, bool secondCurrency);

// Blanks collapsed and trimmed; first letter upper case, the others lower
// case.
std::string finishedAmountText(const std::string& text);

}  // namespace vyr::common
