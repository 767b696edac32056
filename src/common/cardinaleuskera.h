#pragma once

#include <string>

namespace vyr::common {

// Writes an amount in Basque words, always in euros and with its cents:
// "Bat milioi berrehun eta hogeita hamalau mila bostehun eta hirurogeita
// zazpi euro eta laurogeita bederatzi zentimo". Numbers run by twenties.
class CARDINALEUSKERA {
public:
    // The word of n in the table (1-20, 40, 60, 80 and the hundreds); "?"
    // when n is not in it.
    std::string LI(long long n) const;
    // The words of n from 1 to 99, 999, 999,999 and 999,999,999,999.
    std::string E2(long long n) const;
    std::string E3(long long n) const;
    std::string E6(long long n) const;
    std::string E12(long long n) const;
    // The amount rounded to cents, as its absolute value: the whole part with
    // "euro", then " eta " and the cents with "zentimo". First letter upper
    // case. "" for zero and for whole parts from 10^12 on.
    std::string CVALOR(double amount) const;
};

}  // namespace vyr::common
