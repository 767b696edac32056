/*
 * Moves dates by months, names and numbers days, months and weeks, and fills text templates from a
 * date. EVALUACADENAFECHA cuts a template at its braces, and evaluatedGroup puts the date's values
 * in place of the words in each group and hands it to EVALUACADENA. SUMAMESES does the month
 * arithmetic and SUMAMESESFM adds the month-end rule to it. The functions keep no state between
 * calls, and an empty date has a defined answer in each public function that takes one.
 */
#include "common/date_routines.h"

#include "common/expression_eval.h"
#include "common/number_format.h"
#include "common/number_signs.h"
#include "core/date_names.h"
#include "core/traduce.h"
#include "runtime/codepage.h"
#include "runtime/expression.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {
using runtime::Date;

// Positions are found in the lower-case copy, which is refreshed only after the
// month name is written, so a later position may lie past the end of the
// rewritten group: the cuts below never reach beyond the text.
std::string head(const std::string& text, std::size_t n) {
    return std::string(runtime::left(text, static_cast<long long>(n)));
}
std::string tail(const std::string& text, std::size_t from) {
    // The position is 0-based, as std::string::find gives it, while runtime::substr counts from 1.
    return std::string(runtime::substr(text, static_cast<long long>(from) + 1));
}

// Replaces `length` characters of `group` at the position where `word` was
// found in `lowered` (nothing when it was not).
void rewrite(std::string& group, const std::string& lowered, std::string_view word,
             std::size_t length, const std::string& value) {
    const std::size_t at = lowered.find(word);
    if (at == std::string::npos) return;
    group = head(group, at) + value + tail(group, at + length);
}

std::string monthNameIn(const std::string& written, int month) {
    const std::string name = CMES(month);
    // Only the exact spellings cmes and CMES change the case; a mix such as Cmes gets the name as
    // the table has it.
    if (written == "cmes") return runtime::lower(name);
    if (written == "CMES") return runtime::upper(name);
    return name;
}

std::string evaluatedGroup(std::string group, Date date) {
    static const std::string year = runtime::w1252("año");
    const int month = date.month();
    std::string lowered = runtime::lower(group);
    rewrite(group, lowered, year, 3, std::to_string(date.year()));
    if (const std::size_t at = lowered.find("cmes"); at != std::string::npos) {
        group =
            head(group, at) + monthNameIn(head(tail(group, at), 4), month) + tail(group, at + 4);
        // Without this refresh the search for "mes" below would still find the one inside the
        // "cmes" just replaced, and overwrite part of the month name.
        lowered = runtime::lower(group);
    }
    rewrite(group, lowered, "mes", 3, std::to_string(month));
    rewrite(group, lowered, "dia", 3, std::to_string(date.day()));
    rewrite(group, lowered, "cdia", 4, std::string(runtime::alltrim(CDIA(date))));
    // The words overlap, since "trimestre" holds "mes", so the short word is written first and the
    // long one then covers it at its old position. A group of just "trimestre" in May becomes
    // "tri5tre" and then "2", from (5 - 1) / 3 + 1.
    rewrite(group, lowered, "trimestre", 9, std::to_string((month - 1) / 3 + 1));
    rewrite(group, lowered, "cuatrimestre", 12, std::to_string((month - 1) / 4 + 1));

    // The words are plain text by now, so arithmetic is on numbers, not dates: "mes+1" in December
    // is evaluated as "12+1" and gives 13, not 1.
    const Evaluation result = EVALUACADENA(group);
    switch (result.type) {
        case 'N': {
            std::string number = NTRIMINTERNO(result.value.asNumber());
            for (char& c : number)
                if (c == '.') c = SEPARADORDECIMAL();
            return number;
        }
        case 'C':
            return result.value.asString();
        case 'D':
            return result.value.asDate().text(runtime::Expression::settings().century);
        default:
            // Refused as an expression, which is the normal outcome for plain words such as a
            // month name.
            return group;
    }
}
}  // namespace

Date SUMAMESES(Date date, int months) {
    if (date.empty()) return Date::today();
    int day = date.day();
    int month = date.month() + months;
    int year = date.year();
    // Brings the month back into 1 to 12, one year per turn: December + 3 is month 15, so March of
    // the next year; January - 1 is month 0, so December of the year before.
    while (month > 12) {
        month -= 12;
        ++year;
    }
    while (month < 1) {
        month += 12;
        --year;
    }
    // Relies on fromYmd giving an empty date for a day the month lacks: 31 January 2023 + 1 tries
    // 31, 30 and 29 February, then stops at 28.
    for (; day >= 1; --day) {
        const Date moved = Date::fromYmd(year, month, day);
        if (!moved.empty()) return moved;
    }
    return Date::today();
}

Date SUMAMESESFM(Date date, int months) {
    if (date.empty()) return Date::today();
    const Date moved = SUMAMESES(date, months);
    // The test is on the starting date: 28 February 2023 + 1 gives 31 March, but 28 February 2024
    // is not a month end and gives 28 March.
    return ULTIMODIAMES(date) == date ? ULTIMODIAMES(moved) : moved;
}

Date ULTIMODIAMES(Date date) {
    if (date.empty()) return date;
    return Date::fromYmd(date.year(), date.month(), Date::daysInMonth(date.year(), date.month()));
}

Date PRIMERDIAMES(Date date) {
    if (date.empty()) return date;
    return Date::fromYmd(date.year(), date.month(), 1);
}

std::string CDIA(Date date) {
    const int sundayFirst = date.dayOfWeek();
    if (sundayFirst == 0) return {};
    // Sunday, 1 in the runtime, becomes 7, and Monday, 2, becomes 1; the table index is one less
    // again.
    const int mondayFirst = sundayFirst == 1 ? 7 : sundayFirst - 1;
    return std::string(runtime::alltrim(core::weekdayNames()[std::size_t(mondayFirst - 1)]));
}

std::string CMES(int month) {
    if (month < 1 || month > 12) return {};
    return core::monthNames()[std::size_t(month - 1)];
}

std::string FULLDATE(Date date) {
    if (date.empty()) return {};
    return core::_3(core::TRADUCE_("%1 de %2 de %3"), std::to_string(date.day()),
                    CMES(date.month()), std::to_string(date.year()));
}

int SEMANA(Date date) {
    if (date.empty()) return 0;
    const Date newYear = Date::fromYmd(date.year(), 1, 1);
    const int sundayFirst = newYear.dayOfWeek();
    const int mondayFirst = sundayFirst == 1 ? 7 : sundayFirst - 1;
    // The Monday on or before 1 January, often in the previous year. 1 January 2023 is a Sunday
    // (7), so counting starts on 26 December 2022, and 2 January, 7 days later, is in week 2.
    const Date firstMonday = newYear.addDays(1 - mondayFirst);
    return int((date - firstMonday) / 7) + 1;
}

// Finished text moves to `result` and is not searched again, so a brace inside a value stays plain
// text. For 5 March 2024, "{mes}/{año}" gives "3/2024". Groups do not nest: the first "}" after a
// "{" ends the group.
std::string EVALUACADENAFECHA(Date date, std::string_view text) {
    if (date.empty()) return std::string(text);
    std::string result;
    std::string rest(text);
    for (;;) {
        const std::size_t open = rest.find('{');
        if (open == std::string::npos) break;
        result += rest.substr(0, open);
        rest.erase(0, open + 1);
        const std::size_t close = rest.find('}');
        if (close == std::string::npos) break;
        const std::string group = rest.substr(0, close);
        rest.erase(0, close + 1);
        // Only spaces make a group empty: a tab is a group of its own.
        result += runtime::rtrim(group).empty() ? std::string("{") : evaluatedGroup(group, date);
    }
    return result + rest;
}

}  // namespace vyr::common
