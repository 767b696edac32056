#include <gtest/gtest.h>

#include <string>

#include "common/clini.h"
#include "common/date_routines.h"
#include "support/dates.h"

namespace vyr::common {
namespace {

// A text counts as empty when it holds nothing or spaces only: a tab, a CR or
// an LF is content.
TEST(SpacesOnly, OnlySpacesMakeATextEmpty) {
    const struct Case {
        const char* what;
        std::string text;
        bool empty;
    } cases[] = {
        {"nothing", "", true},         {"one space", " ", true},
        {"spaces", "   ", true},       {"a tab", "\t", false},
        {"tabs", "\t\t", false},       {"a tab among spaces", " \t ", false},
        {"a line end", "\r\n", false},
    };
    const runtime::Date day = test::ymd(2024, 3, 15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLINI_BLOQUE block;
        block.PONVALOR("CLAVE", "antes");
        block.PONVALOR("CLAVE", c.text);
        block.PONVALOR("NUEVA", c.text);
        if (c.empty) {
            EXPECT_EQ(block.POSCLAVE("CLAVE"), 0u) << "the pair is removed";
            EXPECT_EQ(block.POSCLAVE("NUEVA"), 0u) << "no pair is made";
        } else {
            EXPECT_EQ(block.DAMEVALOR("CLAVE"), c.text) << "the value is stored";
            EXPECT_EQ(block.POSCLAVE("NUEVA"), 2u);
        }

        // An empty group writes "{"; any other is evaluated, and a text that
        // is no expression is written as it stands.
        EXPECT_EQ(EVALUACADENAFECHA(day, "a{" + c.text + "}b"),
                  c.empty ? std::string("a{b") : "a" + c.text + "b");
    }
}

}  // namespace
}  // namespace vyr::common
