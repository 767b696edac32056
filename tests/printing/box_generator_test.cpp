/*
 * Checks the boxes drawn around a sheet's detail columns. A sheet is built from a memo of columns
 * and a list of field titles, then a generator fills its title texts and box lines in place, and
 * the tests read those back by index. A later generator call replaces the lines of the one before,
 * so one sheet can go through several styles in turn.
 */
#include "printing/box_generator.h"

#include <gtest/gtest.h>

#include <string>

#include "printing/formatohoja.h"
#include "support/marks.h"

namespace vyr::printing {
namespace {

using vyr::test::kDot;

// The default detail area with a concept column at 2 (10 wide) and an
// amount column at 14 (8 wide), stored right to left.
FORMATOHOJA twoColumns() {
    // The checks on order and trimming rest on this data: the amount comes first in the memo and
    // the concept title carries blanks.
    return FORMATOHOJA(
        nullptr,
        "APUNTE=IMPORTE" + kDot + "1" + kDot + "14" + kDot + "8\r\nAPUNTE=CONCEPTO" + kDot + "2" +
            kDot + "2" + kDot + "10\r\n",
        {{runtime::Symbol("CONCEPTO"), "  Concepto "}, {runtime::Symbol("IMPORTE"), "Importe"}});
}

TEST(BoxGenerator, SimpleStylesCountTheirLines) {
    FORMATOHOJA sheet = twoColumns();
    GENERARCUADROSIMPLE(sheet, 1, 2);
    ASSERT_EQ(sheet.AAPTEXTOS.size(), 2u);
    EXPECT_EQ(sheet.AAPTEXTOS[0].CTEXTO, "Concepto");  // left to right, trimmed
    EXPECT_DOUBLE_EQ(sheet.AAPTEXTOS[0].DFILA, 14.85);
    EXPECT_DOUBLE_EQ(sheet.AAPTEXTOS[1].DCOLUMNA, 14);
    EXPECT_EQ(sheet.AAPTEXTOS[1].NALINEACION, 3);
    EXPECT_EQ(sheet.AAPTEXTOS[1].NNEGRITA, 2);
    // The columns span 2 to 22 (14 + 8), and the box stands 0.3 outside them on both sides.
    EXPECT_DOUBLE_EQ(sheet.DLINEADESDECOLUMNA, 1.7);
    EXPECT_DOUBLE_EQ(sheet.DLINEAHASTACOLUMNA, 22.3);
    ASSERT_EQ(sheet.AAPLINEAS.size(), 40u);
    // The concept ends at 2 + 10 = 12 and the amount starts at 14, so the divider falls halfway,
    // at 13.
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS[4].DDESDECOLUMNA, 13);  // between the titles
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS[5].DDESDEFILA, 16);
    // Indexes 5 to 35 hold 31 row lines, one per row from 16 to 46.
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS[35].DDESDEFILA, 46);
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS[36].DDESDEFILA, 47);

    GENERARCUADROSIMPLESS(sheet, 1, 2);
    EXPECT_EQ(sheet.AAPLINEAS.size(), 9u);
    GENERARCUADROSIMPLESC(sheet, 1, 2);
    EXPECT_EQ(sheet.AAPLINEAS.size(), 5u);

    // With no detail rows the row lines go, leaving 5 lines instead of 40.
    sheet.APNUMERO = 0;
    GENERARCUADROSIMPLE(sheet, 1, 2);
    EXPECT_EQ(sheet.AAPLINEAS.size(), 5u);
}

TEST(BoxGenerator, TouchingColumnsShareTheirBoundary) {
    FORMATOHOJA sheet(nullptr, "APUNTE=A" + kDot + "1" + kDot + "2" + kDot + "10\r\nAPUNTE=B" +
                                   kDot + "1" + kDot + "12" + kDot + "5\r\n");
    GENERARCUADROSIMPLESC(sheet, 1, 2);
    // A ends at 2 + 10 = 12, exactly where B starts.
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS[4].DDESDECOLUMNA, 12);
    // Without a title list the title stays empty, unlike an unmatched field in a given list, which
    // yields ERROR.
    EXPECT_EQ(sheet.AAPTEXTOS[0].CTEXTO, "");
}

TEST(BoxGenerator, GreyHeaderAndStripedPaper) {
    FORMATOHOJA sheet = twoColumns();
    GENERARCUADROCGRIS(sheet, 1, 2);
    ASSERT_EQ(sheet.AAPLINEAS.size(), 2u);
    EXPECT_DOUBLE_EQ(sheet.AAPTEXTOS[0].DFILA, 15);
    EXPECT_EQ(sheet.AAPTEXTOS[0].NALINEACION, 2);
    const CLFMLINEA& band = sheet.AAPLINEAS[0];
    EXPECT_EQ(band.NFORMA, 3);
    EXPECT_DOUBLE_EQ(band.DDESDEFILA, 14);
    // The band reaches 0.6 beyond the columns, the outer frame 1.1.
    EXPECT_DOUBLE_EQ(band.DDESDECOLUMNA, 1.4);
    EXPECT_DOUBLE_EQ(band.DHASTACOLUMNA, 22.6);
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS[1].DDESDECOLUMNA, 0.9);
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS[1].DHASTACOLUMNA, 23.1);
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS[1].DHASTAFILA, 47.1);

    GENERARCUADROPIJAMA(sheet, 1, 2, 0xFF);
    EXPECT_DOUBLE_EQ(sheet.AAPTEXTOS[0].DFILA, 14.5);
    // Three lines come first, then 16 stripes between 15.1 and 46.1.
    ASSERT_EQ(sheet.AAPLINEAS.size(), 3u + 16u);
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS[0].DDESDEFILA, 13.3);
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS[2].DDESDEFILA, 47.1);
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS[3].DDESDEFILA, 15.1);
    EXPECT_DOUBLE_EQ(sheet.AAPLINEAS.back().DHASTAFILA, 46.1);
    EXPECT_EQ(sheet.AAPLINEAS.back().NCOLOR, 0xFFu);

    // A column whose field the owner does not offer.
    FORMATOHOJA unknown(nullptr, "APUNTE=OTRO" + kDot + "1" + kDot + "2" + kDot + "10\r\n",
                        {{runtime::Symbol("CONCEPTO"), "Concepto"}});
    GENERARCUADROCGRIS(unknown, 1, 1);
    EXPECT_EQ(unknown.AAPTEXTOS[0].CTEXTO, "ERROR");
}

}  // namespace
}  // namespace vyr::printing
