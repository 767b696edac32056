/*
 * Checks how DocumentLinks ties delivery notes to the quotes and orders they came from. A test
 * reads a note's links with VINCULOSLEE, changes the list in memory, and sees the table change
 * once VINCULOSGRABA runs. The rows() helper then reads the link table directly, so the stored
 * result is checked apart from the class that wrote it.
 */
#include "commerce/document_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/falbrep.h"
#include "data/table_numbers.h"
#include "document_company.h"

namespace vyr::commerce {
namespace {

class DocumentLinksTest : public ::testing::Test {
protected:
    DocumentLinksTest() {
        shop.addOrder("P", 7, 1, "9", 7);    // quote 7, typed number "ALT-7"
        shop.addOrder("F", 12, 1, "9", 12);  // customer order 12
        shop.addNote("E", 3, 1);
        shop.addNote("E", 4, 1);
    }
    // The live link rows {TIPO, ALBARAN, FACTURA} in record order.
    std::vector<std::string> rows() {
        data::FALBREP& t = *shop.company.registry.N<data::FALBREP>(data::kRepartoAlbaranes);
        std::vector<std::string> out;
        t.SETORDER(0);
        for (t.GOTOP(); !t.EOF_(); t.SKIP()) {
            // A record with a blank TIPO counts as no link, just like a deleted one.
            if (t.DELETED() || t.TIPO() == " " || t.TIPO().empty()) continue;
            out.push_back(t.TIPO() + std::to_string(int(t.ALBARAN())) + ">" +
                          std::to_string(int(t.FACTURA())));
        }
        return out;
    }

    test::DocumentCompany shop;
};

TEST_F(DocumentLinksTest, LinksAreReadShownAndWrittenBack) {
    DocumentLinks links("E");
    EXPECT_TRUE(links.SIVINCULOS());
    EXPECT_FALSE(DocumentLinks("P").SIVINCULOS());
    EXPECT_EQ(links.quoteLinkKind(), "P");
    EXPECT_EQ(DocumentLinks("F").quoteLinkKind(), "Q");
    EXPECT_EQ(DocumentLinks("R").orderLinkKind(), "C");

    links.VINCULOSLEE(3);
    EXPECT_TRUE(links.VINCULOSMAS("P", 7));
    EXPECT_TRUE(links.VINCULOSMAS("F", 12));
    // A link already in the list is refused, so the list still holds two entries below.
    EXPECT_FALSE(links.VINCULOSMAS("P", 7));
    const std::vector<std::string> shown = links.VINCULOSPON();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rfind("Presupuesto ", 0), 0u);
    EXPECT_EQ(shown[1].rfind("Pedido ", 0), 0u);
    EXPECT_TRUE(links.VINCULOSGRABA(3));
    EXPECT_EQ(rows(), (std::vector<std::string>{"P7>3", "F12>3"}));

    // The holder's and the origin's columns, with the typed numbers of
    // series "9".
    EXPECT_EQ(VINCULOHIJO(3, "P"), "ALT-7 ");
    EXPECT_EQ(VINCULOHIJO(4, "P"), "");
    EXPECT_NE(VINCULOPADRE(7, "P"), "");
    EXPECT_EQ(VINCULOPADRE(7, "Q"), "");

    // Three read, one shown: the first record is reused, the rest removed.
    DocumentLinks again("E");
    again.VINCULOSLEE(3);
    ASSERT_EQ(again.AVINCULOS().size(), 2u);
    // Positions count from 1: this takes out P7 and leaves F12.
    again.VINCULOSMENOS(1);
    EXPECT_TRUE(again.VINCULOSGRABA(3));
    EXPECT_EQ(rows(), (std::vector<std::string>{"F12>3"}));
}

TEST_F(DocumentLinksTest, ALinkToADeletedOriginLeavesTheListAndGoesAtTheNextSave) {
    DocumentLinks links("E");
    links.VINCULOSLEE(4);
    links.VINCULOSMAS("P", 7);
    // The fixture adds no quote 99, so this link has no origin. It is checked after VINCULOSPON,
    // by which time both the shown texts and AVINCULOS hold just the link to quote 7.
    links.VINCULOSMAS("P", 99);
    EXPECT_EQ(links.VINCULOSPON().size(), 1u);
    EXPECT_EQ(links.AVINCULOS().size(), 1u);
    EXPECT_TRUE(links.VINCULOSGRABA(4));
    EXPECT_EQ(rows(), (std::vector<std::string>{"P7>4"}));
}

}  // namespace
}  // namespace vyr::commerce
