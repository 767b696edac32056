/*
 * Feeds expression texts to EVALUACADENA and compares the type letter and value it answers, from
 * one table of cases.
 */
#include "common/expression_eval.h"

#include <gtest/gtest.h>

using namespace vyr::common;
using vyr::runtime::Date;
using vyr::runtime::Value;

TEST(ExpressionEval, AnswersTypeAndValueOrRefuses) {
    struct Case {
        const char* text;
        char type;
        Value value;
    } cases[] = {
        {"6/2", 'N', 3},
        {"(1+2)*4", 'N', 12},
        {"'hola'", 'C', "hola"},
        {"\"a\" + \"b\"", 'C', "ab"},
        {"CTOD('05/03/2024')", 'D', Date::fromYmd(2024, 3, 5)},
        {"1 = 1", 'U', Value()},
        {".T.", 'U', Value()},
        {"", 'U', Value()},
        {"   ", 'U', Value()},
        {"2 +", 'U', Value()},
        {"MARZO", 'U', Value()},
        {"1/0", 'U', Value()},
        {"1 + 'a'", 'U', Value()},
    };
    for (const Case& c : cases) {
        // Type 'U' with an empty value stands for blank text, broken syntax, unknown names,
        // division by zero and mixed types, but also for valid logical results such as "1 = 1".
        const Evaluation result = EVALUACADENA(c.text);
        EXPECT_EQ(result.type, c.type) << c.text;
        EXPECT_EQ(result.value, c.value) << c.text;
    }
}
