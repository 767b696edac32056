/*
 * Checks the default background colours of journal rows by kind, and that single colours can be
 * changed and reset.
 */
#include "accounting/journal_row_colours.h"

#include <gtest/gtest.h>

#include "settings/rpargen.h"

namespace vyr::accounting {
namespace {

using settings::RGB;

TEST(JournalRowColours, ByKindWithHeadRowsDarker) {
    settings::RPARGEN general;
    PONCOLORESDIARIODEFECTO(general);
    struct Case {
        const char* kind;
        bool head;
        std::optional<std::uint32_t> colour;
    };
    // Both head colours are 85 percent of the normal channel, rounded: 244 gives 207 and 255 gives
    // 217. Unknown or empty kinds have no colour, head row or not.
    const Case cases[] = {
        {"Ext", false, RGB(244, 255, 255)}, {"Ext", true, RGB(207, 217, 217)},
        {"Rec", false, RGB(255, 230, 230)}, {"Emi", false, RGB(255, 255, 223)},
        {"Com", false, RGB(194, 196, 228)}, {"Rem", false, RGB(255, 200, 145)},
        {"B2", false, RGB(217, 235, 255)},  {"B", true, RGB(184, 200, 217)},
        {"Z", false, std::nullopt},         {"", true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(journalRowColour(general, c.kind, c.head), c.colour) << c.kind << c.head;

    // The function returns a reference into the settings, so assigning to it changes the stored
    // field.
    journalColour(general, JournalColour::Remesas) = RGB(1, 2, 3);
    EXPECT_EQ(general.FONDODREMESAS, RGB(1, 2, 3));
    PONCOLORESDIARIODEFECTO(general);
    EXPECT_EQ(general.FONDODREMESAS, RGB(255, 200, 145));
}

}  // namespace
}  // namespace vyr::accounting
