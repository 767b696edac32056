#pragma once

#include <string>
#include <string_view>

#include "runtime/date.h"

namespace vyr::treasury {

// Due-date rules: a text of blank-separated words that moves a document date
// to its due date. Words 1 to 3 move the day, month and year (letter, "=" to
// go to the value or any other operator to add it, the value; a word of two
// characters changes nothing); word 4 may be "PT" (first day of the next
// quarter, before anything else) or "PM" (then on to a Wednesday); words from
// the fourth on starting "DP" carry a list of payment days ("5,20", "25-")
// that moves the date on to the first such day within 31 days.

// The calendar date of a year, month and day: months outside 1 to 12 carry
// into the neighbouring years and a day beyond its month's end becomes the
// last day of the month. A year outside 1900 to 2100, once the months are
// carried, becomes the current year; a day below 1 becomes the last day of
// the current month in that year. Always a date.
runtime::Date CONDATEREAL(int year, int month, int day);

// The due date `rule` gives for `date`; the empty date only when the rule has
// fewer than three words. An empty `date` counts as year, month and day 0,
// which the calendar steps above turn into dates of the current year.
runtime::Date VTOAUTOMATICO2FECHA(std::string_view rule, runtime::Date date);

// What is wrong with a rule a person composed, as the message the rule
// editor shows (empty when nothing is): a fixed day outside 1 to 31, a fixed
// month outside 1 to 12, a fixed year outside 1900 to 2100, or years and months to add that leave
// that range from any date, and a list of payment days that is not valid.
std::string dueDateRuleFault(std::string_view rule);

// The words of a rule as the rule editor shows and writes them.
struct DueDateRuleParts {
    int days = 0;
    bool addDays = false;
    int months = 0;
    bool addMonths = false;
    int years = 0;
    bool addYears = false;
    std::string other;        // "", "PT" or "PM"
    std::string paymentDays;  // the list after "DP", "" for none

    // The parts of a stored rule (PONCVTO): missing date words read as "D=",
    // "M=" and "A="; word 4 gives `other` when it is "PT" or "PM"; a later
    // "DP" word gives the payment days.
    static DueDateRuleParts fromRule(std::string_view rule);
    // The rule text (_GRABADATOS): the three date words (a value of 0
    // written as nothing), then `other`, then "DP" and the days.
    std::string text() const;

    friend bool operator==(const DueDateRuleParts&, const DueDateRuleParts&) = default;
};

}  // namespace vyr::treasury
