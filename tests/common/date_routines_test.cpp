#include "common/date_routines.h"

#include <gtest/gtest.h>

#include "core/date_names.h"
#include "runtime/codepage.h"
#include "support/dates.h"

using namespace vyr::common;
using vyr::runtime::Date;
using vyr::runtime::w1252;

namespace {
using vyr::test::ymd;
}  // namespace

TEST(DateRoutines, MonthArithmetic) {
    struct Case {
        Date from;
        int months;
        Date plain;     // SUMAMESES
        Date monthEnd;  // SUMAMESESFM
    } cases[] = {
        {ymd(2023, 1, 31), 1, ymd(2023, 2, 28), ymd(2023, 2, 28)},
        {ymd(2024, 1, 31), 1, ymd(2024, 2, 29), ymd(2024, 2, 29)},
        {ymd(2024, 3, 15), -3, ymd(2023, 12, 15), ymd(2023, 12, 15)},
        {ymd(2024, 3, 15), 0, ymd(2024, 3, 15), ymd(2024, 3, 15)},
        {ymd(2024, 5, 31), -1, ymd(2024, 4, 30), ymd(2024, 4, 30)},
        {ymd(2024, 4, 30), 1, ymd(2024, 5, 30), ymd(2024, 5, 31)},
        {ymd(2024, 5, 30), 1, ymd(2024, 6, 30), ymd(2024, 6, 30)},
        {ymd(2023, 2, 28), 1, ymd(2023, 3, 28), ymd(2023, 3, 31)},
        {ymd(2023, 2, 27), 1, ymd(2023, 3, 27), ymd(2023, 3, 27)},
        {ymd(2024, 2, 29), 12, ymd(2025, 2, 28), ymd(2025, 2, 28)},
        {ymd(2024, 11, 30), 25, ymd(2026, 12, 30), ymd(2026, 12, 31)},
        {ymd(2024, 1, 10), -13, ymd(2022, 12, 10), ymd(2022, 12, 10)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SUMAMESES(c.from, c.months), c.plain) << c.from.dtos() << " " << c.months;
        EXPECT_EQ(SUMAMESESFM(c.from, c.months), c.monthEnd) << c.from.dtos() << " " << c.months;
    }
    const Date today = Date::today();
    const Date moved = SUMAMESES(Date(), 5);
    EXPECT_TRUE(moved == today || moved == Date::today());
    EXPECT_FALSE(SUMAMESESFM(Date(), 5).empty());
}

TEST(DateRoutines, FirstAndLastDayOfMonth) {
    EXPECT_EQ(ULTIMODIAMES(ymd(2024, 2, 3)), ymd(2024, 2, 29));
    EXPECT_EQ(ULTIMODIAMES(ymd(2023, 2, 28)), ymd(2023, 2, 28));
    EXPECT_EQ(ULTIMODIAMES(ymd(2024, 12, 1)), ymd(2024, 12, 31));
    EXPECT_EQ(PRIMERDIAMES(ymd(2024, 2, 29)), ymd(2024, 2, 1));
    EXPECT_TRUE(ULTIMODIAMES(Date()).empty());
    EXPECT_TRUE(PRIMERDIAMES(Date()).empty());
}

TEST(DateRoutines, NamesOfMonthsAndWeekdays) {
    EXPECT_EQ(CMES(1), "Enero");
    EXPECT_EQ(CMES(12), "Diciembre");
    EXPECT_EQ(CMES(0), "");
    EXPECT_EQ(CMES(13), "");
    EXPECT_EQ(CDIA(ymd(2024, 3, 5)), "Martes");
    EXPECT_EQ(CDIA(ymd(2024, 3, 10)), "Domingo");
    EXPECT_EQ(CDIA(ymd(2024, 3, 11)), "Lunes");
    EXPECT_EQ(CDIA(ymd(2024, 3, 6)), w1252("Miércoles"));
    EXPECT_EQ(CDIA(ymd(2024, 3, 9)), w1252("Sábado"));
    EXPECT_EQ(CDIA(Date()), "");
    const std::vector<std::string>& weekdays = vyr::core::TFECHAS_();
    ASSERT_EQ(weekdays.size(), 7u);
    EXPECT_EQ(weekdays[6], "Domingo");
    EXPECT_EQ(vyr::core::monthNames().size(), 12u);
}

TEST(DateRoutines, LongDate) {
    EXPECT_EQ(FULLDATE(ymd(2024, 3, 5)), "5 de Marzo de 2024");
    EXPECT_EQ(FULLDATE(ymd(1999, 12, 31)), "31 de Diciembre de 1999");
    EXPECT_EQ(FULLDATE(Date()), "");
}

TEST(DateRoutines, WeekNumbers) {
    struct Case {
        Date date;
        int week;
    } cases[] = {
        {ymd(2024, 1, 1), 1},  // a Monday
        {ymd(2024, 1, 7), 1},    {ymd(2024, 1, 8), 2},
        {ymd(2023, 1, 1), 1},  // a Sunday: the next day starts week 2
        {ymd(2023, 1, 2), 2},    {ymd(2023, 12, 31), 53},
        {ymd(2028, 12, 31), 53}, {ymd(2033, 12, 31), 53},
        {ymd(2017, 12, 31), 53},  // 1 January 2017 is a Sunday
        {ymd(2024, 12, 30), 53},
    };
    for (const Case& c : cases) EXPECT_EQ(SEMANA(c.date), c.week) << c.date.dtos();
    EXPECT_EQ(SEMANA(Date()), 0);
}

TEST(DateRoutines, DateTemplates) {
    const Date day = ymd(2024, 3, 5);  // a Tuesday
    struct Case {
        const char* text;  // UTF-8
        const char* filled;
    } cases[] = {
        {"Cuota {mes}/{año}", "Cuota 3/2024"},
        {"{cmes} {año}", "marzo 2024"},
        {"{CMES}", "MARZO"},
        {"{Cmes}", "Marzo"},
        {"{año-1}", "2023"},
        {"{AÑO}", "2024"},
        {"{Año+1}", "2025"},
        {"{trimestre}T", "1T"},
        {"{cuatrimestre}", "1"},
        {"{cdia}", "Martes"},
        {"{dia}/{mes}", "5/3"},
        {"{mes*2}", "6"},
        {"a{}b", "a{b"},
        {"a{   }b", "a{b"},
        {"x{mes", "xmes"},
        {"sin llaves", "sin llaves"},
        {"", ""},
        {"{otra cosa}", "otra cosa"},
        {"{'Recibo ' + 'nuevo'}", "Recibo nuevo"},
        {"{mes} de {cmes}", "3 de marzo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EVALUACADENAFECHA(day, w1252(c.text)), w1252(c.filled)) << c.text;

    EXPECT_EQ(EVALUACADENAFECHA(ymd(2024, 11, 30), "{trimestre}/{cuatrimestre}/{mes}"), "4/3/11");
    EXPECT_EQ(EVALUACADENAFECHA(Date(), "Cuota {mes}"), "Cuota {mes}");
}

TEST(DateRoutines, SeveralWordsInOneGroupNeverReachPastTheText) {
    // The positions of later words are found before earlier replacements
    // change the length; the result is odd but the call is safe.
    const Date day = ymd(2024, 12, 25);
    EXPECT_NO_THROW(EVALUACADENAFECHA(day, w1252("{mes dia año cdia trimestre cuatrimestre}")));
    EXPECT_NO_THROW(EVALUACADENAFECHA(day, w1252("{cmes cdia trimestre}")));
    EXPECT_NO_THROW(EVALUACADENAFECHA(day, w1252("{mesmesmesdia}")));
}
