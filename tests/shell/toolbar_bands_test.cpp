/*
 * Checks the text form of a toolbar band, the codes of the bands in use, the arithmetic of the
 * band menu and the stored band tables. A band's content has one line per option, with number,
 * caption and image parted by a separator byte; it is read and written against a catalogue that
 * supplies the defaults. Bands in use are a string of four-character codes: B for standard or C
 * for created, then three digits. The table tests store bands with saveCreatedBand and
 * deleteCreatedBand and look at them through a CLBANDAS, which reads them with LEEBANDAS.
 */
#include "shell/toolbar_bands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "company_list_root.h"
#include "core/globals.h"

namespace vyr::shell {
namespace {

namespace fs = std::filesystem;

// The separator is a single byte, not its two-byte UTF-8 form. It is joined with + because a hex
// escape takes in every hex digit after it: written straight before "b" or "40" in one literal, it
// would become a different escape.
const std::string kDot = "\xB7";

// ToolbarOption begins with the command, while the parameters begin with the option number, so the
// braces below change the order.
ToolbarOption option(std::uint32_t number, int command, std::uint32_t image,
                     const std::string& caption) {
    return {command, number, image, caption, "tip " + caption};
}

const std::vector<ToolbarOption>& catalogue() {
    static const std::vector<ToolbarOption> options = {option(8, 19353, 59, "Emitidas"),
                                                       option(25, 19248, 123, "Cuentas"),
                                                       option(26, 19247, 56, "Consulta")};
    return options;
}

TEST(BandContent, ReadsOnlyWellFormedLinesOfKnownOptions) {
    const std::string content = "8" + kDot + kDot + "\r\n" +                      // defaults
                                "25" + kDot + "Plan" + kDot + "40\r\n" +          // own
                                "26" + kDot + "   " + kDot + "0\r\n" +            // blank, 0
                                "8" + kDot + "a" + kDot + "b" + kDot + "c\r\n" +  // 4 fields
                                "0" + kDot + kDot + "\r\n" +                      // option 0
                                "38" + kDot + kDot + "\r\n" +                     // unknown
                                "\r\n";
    // Only the first three lines count. Empty fields, a blank caption and image 0 fall back to the
    // catalogue, so option 26 gets "Consulta" and 56, while option 25 keeps its own "Plan" and 40.
    const auto items = CONTENIDO2LISTA(content, catalogue());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].CROTULO, "Emitidas");
    EXPECT_EQ(items[0].NICON, 59u);
    EXPECT_EQ(items[1].CROTULO, "Plan");
    EXPECT_EQ(items[1].NICON, 40u);
    EXPECT_EQ(items[2].CROTULO, "Consulta");
    EXPECT_EQ(items[2].NICON, 56u);
    // The result holds commands, not option numbers: 8, 25 and 26 become 19353, 19248 and 19247.
    EXPECT_EQ(CONTENIDO2LISTAID(content, catalogue()), (std::vector<int>{19353, 19248, 19247}));
}

TEST(BandContent, WritingAndReadingGiveBackCaptionsAndImages) {
    auto items = CONTENIDO2LISTA("8" + kDot + kDot + "\r\n25" + kDot + kDot + "\r\n", catalogue());
    items[1].CROTULO = "Plan";
    items[1].NICON = 7;
    const std::string content = LISTA2CONTENIDO(items, catalogue());
    // Option 8 still equals its catalogue entry and is written with empty fields; option 25
    // differs in both, so both are written out.
    EXPECT_EQ(content, "8" + kDot + kDot + "\r\n25" + kDot + "Plan" + kDot + "7\r\n");
    const auto back = CONTENIDO2LISTA(content, catalogue());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].CROTULO, "Plan");
    EXPECT_EQ(back[1].NICON, 7u);
    EXPECT_EQ(LISTA2CONTENIDO({}, catalogue()), "");
}

TEST(UsedBands, CodesAreAddedOnceAndRemovedWhole) {
    EXPECT_EQ(bandCode(true, 1), "B001");
    EXPECT_EQ(bandCode(false, 12), "C012");
    // The first flag adds or removes and the second picks the standard band, as in bandCode.
    // Adding a code that is already there changes nothing, and removing takes out each occurrence.
    EXPECT_EQ(changeUsedBands("C003", true, true, 1), "C003B001");
    EXPECT_EQ(changeUsedBands("C003B001", true, true, 1), "C003B001");
    EXPECT_EQ(changeUsedBands("B001C003B001", false, true, 1), "C003");
    // A code is matched at code boundaries only.
    EXPECT_EQ(changeUsedBands("CB00", false, true, 0), "CB00");
}

TEST(BandMenu, PositionsFollowCreatedStandardNewEditDelete) {
    // Two created bands and one standard band: entries 1 to 3 switch them on or off, 4 makes a new
    // one, 5 and 6 edit, 7 and 8 delete. Standard bands have no edit or delete entry, and the
    // positions count from 1 within each group.
    const struct {
        int p;
        BandMenuAction::Kind kind;
        std::size_t position;
    } cases[] = {
        {1, BandMenuAction::ToggleCreated, 1},  {2, BandMenuAction::ToggleCreated, 2},
        {3, BandMenuAction::ToggleStandard, 1}, {4, BandMenuAction::New, 0},
        {5, BandMenuAction::Edit, 1},           {6, BandMenuAction::Edit, 2},
        {7, BandMenuAction::Delete, 1},         {8, BandMenuAction::Delete, 2},
        {9, BandMenuAction::None, 0},           {0, BandMenuAction::None, 0},
    };
    for (const auto& c : cases) {
        const BandMenuAction action = bandMenuAction(c.p, 2, 1);
        EXPECT_EQ(action.kind, c.kind) << c.p;
        EXPECT_EQ(action.position, c.position) << c.p;
    }
    // With 40 created bands the last deletions lie past the 100 commands.
    EXPECT_EQ(bandMenuAction(100, 40, 0).kind, BandMenuAction::Delete);
    // Entries 1 to 40 switch bands, 41 is the new one, 42 to 81 edit and 82 onwards delete, so
    // entry 100 deletes band 100 - 81 = 19.
    EXPECT_EQ(bandMenuAction(100, 40, 0).position, 19u);
}

using BandTables = test::CompanyListRoot;

TEST_F(BandTables, NewBandsTakeTheLowestFreeNumberAndGoByTheirKey) {
    // No standard table: an empty created table of the same layout is made.
    EXPECT_EQ(saveCreatedBand(0, "Primera", "8" + kDot + kDot + "\r\n"), 1);
    EXPECT_EQ(saveCreatedBand(0, "Segunda", ""), 2);
    EXPECT_EQ(saveCreatedBand(0, "Tercera", ""), 3);
    ASSERT_TRUE(deleteCreatedBand(2));
    EXPECT_FALSE(deleteCreatedBand(2));
    // Band 3 moved to position 2 keeps its number; the freed 2 is reused.
    CLBANDAS bands;
    bands.LEEBANDAS("C003C002C001");
    ASSERT_EQ(bands.ABANDASCREADAS.size(), 2u);
    EXPECT_EQ(bands.ABANDASCREADAS[1].NUMERO, 3);
    // The references hold positions, not numbers, in the order of the codes: C003 is at position
    // 2, the deleted C002 drops out, and C001 is at position 1.
    EXPECT_EQ(bands.ABANDASUSADAS, (std::vector<BandRef>{{false, 2}, {false, 1}}));
    EXPECT_EQ(bands.ROTULOBANDASUSADAS(), "Tercera,Primera");
    EXPECT_EQ(saveCreatedBand(0, "Otra", ""), 2);
    // Changing a band by its number.
    EXPECT_EQ(saveCreatedBand(3, "Cambiada", "x"), 3);
    // A number that no band has gives 0, unlike number 0 itself, which asks for a new band.
    EXPECT_EQ(saveCreatedBand(9, "Ninguna", "x"), 0);
    bands.LEEBANDAS({});
    EXPECT_EQ(bands.ROTULOBANDA("C003"), "Cambiada");
    EXPECT_EQ(bands.CONTENIDOBANDA("C001"), "8" + kDot + kDot + "\r\n");
    // Two codes, or an empty one, name no single band.
    EXPECT_FALSE(bands.DAMEBANDA("C001C003"));
    EXPECT_FALSE(bands.DAMEBANDA(""));
    // Nine characters decode two codes; standard and created numbers differ.
    bands.LEEBANDASUSADAS("C001C003B");
    EXPECT_EQ(bands.ABANDASUSADAS.size(), 2u);
    // Created band 1 exists, but B001 asks for standard band 1, and there is none here.
    bands.LEEBANDASUSADAS("B001");
    EXPECT_TRUE(bands.ABANDASUSADAS.empty());
}

TEST_F(BandTables, TheChoiceListsCreatedThenStandardBands) {
    saveCreatedBand(0, "Mia", "");
    saveCreatedBand(0, "Tuya", "");
    CLBANDAS bands;
    bands.LEEBANDAS("C002");
    // The root has no standard table, so a standard band is placed in the list by hand.
    bands.ABANDASESTANDAR = {{"Principal", 1, ""}};
    EXPECT_EQ(bands.choiceNames(), (std::vector<std::string>{"Mia", "Tuya", "Principal"}));
    // Choices count from 1 through Mia, Tuya, Principal, so C002 preselects row 2.
    EXPECT_EQ(bands.choicePreselection(), (std::vector<long>{2}));
    // Row 3 lies past the two created bands and is the first standard one, B001; row 1 is C001.
    // The order of the choice is kept, and an empty choice leaves the earlier codes as they were.
    EXPECT_EQ(bands.choiceCodes({3, 1}, "C002"), "B001C001");
    EXPECT_EQ(bands.choiceCodes({}, "C002"), "C002");
}

}  // namespace
}  // namespace vyr::shell
