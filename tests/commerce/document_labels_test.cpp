/*
 * Checks that IMPETIQUETAS walks a document's line table label by label, leaving the table on the
 * line of the current label. The fixture supplies a four-line table and puts the shared
 * labelCountsDialog() hook back after each test, since a test may replace it. Construction settles
 * the counts and SIGUIENTE then moves on until it returns false.
 */
#include "commerce/document_labels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ui/jtabla.h"

namespace vyr::commerce {
namespace {

using runtime::Value;

// A document's lines: {type, text, quantity}.
std::unique_ptr<ui::JTABLA> documentLines(
    const std::vector<std::tuple<std::string, std::string, double>>& rows) {
    auto t = std::make_unique<ui::JTABLA>(
        std::make_shared<runtime::Array>(runtime::Array{ui::JTABLACAMPO("TIPO", "C", 1, 0),
                                                        ui::JTABLACAMPO("TEXTO", "C", 128, 0),
                                                        ui::JTABLACAMPO("CANTIDAD", "N", 17, 5)}),
        nullptr);
    for (const auto& [type, text, quantity] : rows) {
        EXPECT_TRUE(t->APPEND());
        t->FIELDPUT(Value("TIPO"), Value(type));
        t->FIELDPUT(Value("TEXTO"), Value(text));
        t->FIELDPUT(Value("CANTIDAD"), Value(quantity));
    }
    return t;
}

class DocumentLabels : public ::testing::Test {
protected:
    DocumentLabels() : saved_(labelCountsDialog()) {}
    ~DocumentLabels() override { labelCountsDialog() = saved_; }

    std::unique_ptr<ui::JTABLA> lines = documentLines(
        {{"9", "CABECERA", 0}, {"0", "TORNILLO", 2.7}, {"2", "DESCUENTO", 10}, {"0", "TUERCA", 3}});

private:
    LabelCountsDialog saved_;
};

TEST_F(DocumentLabels, EachLabelStandsOnItsCountedItemLine) {
    IMPETIQUETAS labels({}, *lines);
    EXPECT_EQ(labels.NUMETIQUETAS(), 5);
    // The constructor has already placed the table on the first label's row, so that row is
    // recorded before the loop. Row 2 gives 2 labels (2.7 cut to its whole part) and row 4 gives
    // 3; the discount's quantity of 10 gives none.
    std::vector<long> rows = {lines->RECNO()};
    while (labels.SIGUIENTE()) rows.push_back(lines->RECNO());
    EXPECT_EQ(rows, (std::vector<long>{2, 2, 4, 4, 4}));
    EXPECT_EQ(lines->RECNO(), 4);
}

TEST_F(DocumentLabels, CountsComeFromTheDialogAndACancelPrintsNothing) {
    labelCountsDialog() = [](platform::WindowHandle, ui::JTABLA& table) {
        EXPECT_EQ(table.RECCOUNT(), 2);
        table.GOTO(1);
        EXPECT_EQ(table.FIELDGET(Value("ARTICULO")), Value("TORNILLO"));
        // Without the 2 labels of TORNILLO, the 3 of TUERCA remain and the first label is on row
        // 4.
        table.FIELDPUT(Value("NUMERO"), Value(0.0));
        return true;
    };
    {
        IMPETIQUETAS labels({}, *lines);
        EXPECT_EQ(labels.NUMETIQUETAS(), 3);
        EXPECT_EQ(lines->RECNO(), 4);
    }
    labelCountsDialog() = [](platform::WindowHandle, ui::JTABLA&) { return false; };
    IMPETIQUETAS none({}, *lines);
    EXPECT_EQ(none.NUMETIQUETAS(), 0);
    EXPECT_FALSE(none.SIGUIENTE());
}

}  // namespace
}  // namespace vyr::commerce
