/*
 * Checks the list built by LEEOPCIONESEMPRESA: 82 fixed options, then one for each application
 * name and one for each bank name passed in.
 */
#include "shell/toolbar_options.h"

#include <gtest/gtest.h>

#include "runtime/codepage.h"
#include "shell/command_table.h"

namespace vyr::shell {
namespace {

TEST(ToolbarOptions, StaticCatalogueRunsTableCommands) {
    const auto options = LEEOPCIONESEMPRESA({}, {});
    ASSERT_EQ(options.size(), 82u);
    std::uint32_t previous = 0;
    for (const ToolbarOption& o : options) {
        // Strictly rising numbers rule out both a duplicate and a zero.
        EXPECT_GT(o.NBASE, previous);
        previous = o.NBASE;
        EXPECT_NE(DAMERUTINA(o.command), "") << o.NBASE;
        EXPECT_TRUE(o.NBASE != 38 && o.NBASE != 39 && o.NBASE != 40 && o.NBASE != 75);
    }
    // As the numbers rise from at least 1, finding 26 at index 25 means that none from 1 to 26 is
    // left out.
    EXPECT_EQ(options[25].NBASE, 26u);
    EXPECT_EQ(options[25].command, 19247);
    EXPECT_EQ(options[25].CROTULO, "Consulta");
}

TEST(ToolbarOptions, ApplicationsAndBanksFollowWithTheirOwnNumbers) {
    const auto options =
        LEEOPCIONESEMPRESA({"Informes de ventas por zona"}, {"  Caja chica   ", "B"});
    ASSERT_EQ(options.size(), 85u);
    const ToolbarOption& application = options[82];
    EXPECT_EQ(application.command, 19901);
    EXPECT_EQ(application.NBASE, 501u);
    EXPECT_EQ(application.NICON, 58u);
    // The caption is cut to 12 characters, here ending in a space, while the tip keeps the full
    // name.
    EXPECT_EQ(application.CROTULO, "Informes de ");
    EXPECT_EQ(application.CTIP, "Informes de ventas por zona");
    const ToolbarOption& bank = options[83];
    EXPECT_EQ(bank.command, 19501);
    EXPECT_EQ(bank.NBASE, 601u);
    // Bank names lose the blanks at both ends, in caption and tip alike.
    EXPECT_EQ(bank.CROTULO, "Caja chica");
    EXPECT_EQ(bank.CTIP, "Caja chica");
    EXPECT_EQ(options[84].NBASE, 602u);
}

}  // namespace
}  // namespace vyr::shell
