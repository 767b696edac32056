#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sample_table.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr {
namespace {

// PONORDEN by tag name hands the name to the driver, which ignores blanks
// around it and takes a blank name as record order. Whatever order the
// driver ends on, POPORDER must go back to the order that was active before.
TEST(OrderNames, PonordenByNameIsRememberedAsTheDriverResolvesIt) {
    test::TempDir dir;
    test::ScriptedUserInterface ui;
    test::makeSampleTable(dir / "Muestra.dbf", {5, 9, 12});
    test::SampleTable t(dir / "Muestra.dbf");

    struct Case {
        const char* name;
        int before;
        int expected;
    };
    const std::vector<Case> cases = {
        {"", 2, 0},          // blank: record order
        {"   ", 1, 0},       // all blanks: record order
        {" nombre ", 0, 3},  // blanks around a declared tag
        {"TIPO  ", 3, 2},    // trailing blanks
        {"numero", 2, 1},    // plain lower case
    };
    for (const Case& c : cases) {
        t.PONORDEN(c.before);
        t.PONORDEN(c.name);
        EXPECT_EQ(t.INDEXORD(), c.expected) << '"' << c.name << '"';
        t.POPORDER();
        EXPECT_EQ(t.INDEXORD(), c.before) << '"' << c.name << '"';
    }

    // A name already active changes nothing, so there is nothing to go back to.
    t.PONORDEN(1);
    t.PONORDEN(2);
    t.PONORDEN(" tipo");
    t.POPORDER();
    EXPECT_EQ(t.INDEXORD(), 2);
}

}  // namespace
}  // namespace vyr
