/*
 * Builds the automatic page template for a paper and a report type, reads it back as a sheet and
 * checks the result. The height of the paper decides where the detail rows start, how far apart
 * they are and how many there are; the report type decides the box around them. The variables
 * offered to the designer are checked separately.
 */
#include "printing/page_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/formatohoja.h"
#include "printing/jprint.h"
#include "runtime/codepage.h"

namespace vyr::printing {
namespace {

// Keeps the sheet's order, so comparing the result checks the sequence of the variables as well as
// their names.
std::vector<std::string> variableNames(const FORMATOHOJA& sheet) {
    std::vector<std::string> names;
    for (const CLFMVARIABLE& v : sheet.AVARIABLES) names.push_back(v.CVARIABLE);
    return names;
}

TEST(PageTemplates, TallAndShortPapersGetTheirOwnDetailArea) {
    JPRINTEXTRA portrait(kPdfPrinter);
    JPRINTEXTRA landscape(kPdfPrinter);
    landscape.ORIENTATION(2);
    // The two papers must lie on either side of 2800, or the cases below would not reach both
    // layouts. A4 is 2970 high upright and 2100 on its side.
    ASSERT_GT(portrait.ALTODM(), 2800);
    ASSERT_LE(landscape.ALTODM(), 2800);
    const struct {
        const JPRINTEXTRA& paper;
        double firstRow, step;
        unsigned rows;
    } cases[] = {{portrait, 8, 1, 52}, {landscape, 7, 1.5, 36}};
    for (const auto& c : cases) {
        const FORMATOHOJA sheet(nullptr, PREFORMATOAUTO(c.paper, 1));
        EXPECT_EQ(sheet.FILAS, 64u);
        EXPECT_EQ(sheet.COLUMNAS, 64u);
        EXPECT_EQ(sheet.FUENTE, 3u);
        EXPECT_EQ(sheet.NEGRITA, 3u);
        EXPECT_EQ(sheet.CURSIVA, 3u);
        EXPECT_EQ(sheet.MARGENSUPERIOR, 0);
        EXPECT_EQ(sheet.MARGENIZQUIERDO, 0);
        EXPECT_EQ(sheet.APFILA, c.firstRow);
        EXPECT_EQ(sheet.APSALTO, c.step);
        EXPECT_EQ(sheet.APNUMERO, c.rows);
        // The header band above the detail rows and the totals band below
        // them stay on the page.
        EXPECT_GE(sheet.APFILA - 2 * sheet.APSALTO, 4);
        // Upright, the rows end at 8 + 53 x 1 = 61; on its side, at 7 + 37 x 1.5 = 62.5. Both stay
        // within the 64 rows. Above them the band starts at 6 and at 4.
        EXPECT_LE(sheet.APFILA + (sheet.APNUMERO + 1) * sheet.APSALTO, sheet.FILAS);
        EXPECT_EQ(variableNames(sheet),
                  (std::vector<std::string>{"TITGENERAL", "TITTRABAJO", "FECHA", "_XNDETHojas"}));
        ASSERT_TRUE(sheet.OPREFORMATO.has_value());
    }
}

// Types 1 to 4 have boxes of their own; 7 is none of these and gets the box of type 1.
TEST(PageTemplates, TheReportTypeChoosesTheBox) {
    const JPRINTEXTRA paper(kPdfPrinter);
    const struct {
        int type;
        int box;
    } cases[] = {{1, 1}, {2, 3}, {3, 4}, {4, 6}, {7, 1}};
    for (const auto& c : cases) {
        const FORMATOHOJA sheet(nullptr, PREFORMATOAUTO(paper, c.type));
        ASSERT_TRUE(sheet.OPREFORMATO.has_value()) << c.type;
        EXPECT_EQ(sheet.OPREFORMATO->NRECUADRO, c.box) << c.type;
        EXPECT_EQ(sheet.OPREFORMATO->CAB.NNEGRITA, 2) << "bold headers";
        EXPECT_EQ(sheet.OPREFORMATO->TOT.NNEGRITA, 2) << "bold totals";
    }
}

TEST(PageTemplates, VariablesOfferedToTheDesigner) {
    const std::vector<FormatVariable> variables = pageTemplateVariables();
    ASSERT_EQ(variables.size(), 3u);
    // The description is held in Windows-1252, where the accented letter is one byte, so the UTF-8
    // literal is converted before comparing.
    EXPECT_EQ(variables[0].description, runtime::w1252("Título general"));
    EXPECT_EQ(variables[0].name, "TITGENERAL");
    EXPECT_EQ(variables[2].name, "FECHA");
}

}  // namespace
}  // namespace vyr::printing
