#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::accounting {

// Whether `date` falls in a year already closed: the accounting period that
// holds it has a closing entry (an extra movement of kind "Z") dated on or
// after it. Answers that closing's date (the latest one of the period);
// nothing for an open year, an empty date or a date outside every period.
// The extra movements' table is left where it stood (order, record, filter).
std::optional<runtime::Date> closingOfYear(runtime::Date date);

// What a run that posts many documents at once (an import, a batch change)
// asks before its first write, where the editors ask per document: the
// documents whose entries go into years already closed, counted per year.
class ClosedYearPostings {
public:
    // Counts one document whose entry is dated on `dates` (its old and new
    // dates, say) once, in the first closed year among them; answers whether
    // it fell in one.
    bool add(const std::vector<runtime::Date>& dates);
    int count() const;
    // Asks once, No the default: names each closed year (its period and
    // closing date) with how many documents fall in it (`one` and `many`
    // the noun, in Spanish), what posting into it costs, then `onNo` (what
    // a No does, translated). True on Yes or when no document fell in a
    // closed year.
    bool confirm(const char* one, const char* many, const std::string& onNo) const;

private:
    struct Year {
        runtime::Date fin, closing;
        int documents = 0;
    };
    std::map<runtime::Date, Year> years_;                             // by the period's first day
    std::map<runtime::Date, std::optional<runtime::Date>> closings_;  // by date looked up
};

}  // namespace vyr::accounting
