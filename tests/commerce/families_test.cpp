/*
 * Fills a test company with family rows and checks what CLFAMILIAS and the free functions beside
 * it work out from them: compounded discounts, names, descendants, inherited labels, the nested
 * menu and the indented list. The tests store rows first and query afterwards, with parent number
 * 0 standing for the top of the tree. PREPARAMENU and MIRALISTA leave their results in the object,
 * where AMENU and AMENUNUM read them, so the order of those calls matters.
 */
#include "commerce/families.h"

#include <gtest/gtest.h>

#include "commerce_company.h"
#include "runtime/text.h"

namespace vyr::commerce {
namespace {

class Families : public ::testing::Test {
protected:
    // A failed ASSERT returns from this helper only; the calling test runs on.
    void addLabel(int family, int row, const std::string& name) {
        data::FFAMILIASC& t = shop.familyCharacteristics();
        ASSERT_TRUE(t.APPEND());
        t.FAMILIA(family);
        t.CARNUM(row);
        t.TEXTO(name);
    }
    test::CommerceCompany shop;
};

// Family 7 takes 10 off and then 5 off the rest: 100 - 90 * 0.95 = 14.5. The 5 of family 3 lacks
// kind A, so the walk ends there and the 20 of family 1 does not count. Family 9 has zero, which
// adds no entry to the list and leaves its parent's 12.5.
TEST_F(Families, DiscountsStopAtTheFirstFixedOneAndZeroPassesTheParentsOn) {
    shop.addFamily(1, 0, "HERRAMIENTA", 20);
    shop.addFamily(3, 1, "MANUAL", 5);
    shop.addFamily(7, 3, "LLAVES", 10, "A");
    shop.addFamily(8, 0, "PINTURA", 12.5);
    shop.addFamily(9, 8, "ESMALTE", 0, "A");
    shop.addFamily(10, 0, "JARDIN", 8, "A");
    shop.addFamily(0, 0, "SIN NUMERO", 50);
    const CLFAMILIAS families;
    struct Case {
        int family;
        double effective;
        std::vector<double> list;
    };
    for (const Case& c : {Case{7, 14.5, {10, 5}}, Case{9, 12.5, {12.5}}, Case{10, 8, {8}},
                          Case{0, 0, {}}, Case{42, 0, {}}}) {
        EXPECT_DOUBLE_EQ(families.MIRADESCUENTO(c.family), c.effective) << c.family;
        EXPECT_EQ(families.LISTADESCUENTOS(c.family), c.list) << c.family;
    }
    // Seven rows are stored, but the one numbered 0 is not counted, just as its 50 gives no
    // discount above.
    EXPECT_EQ(families.NFAMILIAS(), 6);
    EXPECT_EQ(families.TEXTOUNA(0), "");
    EXPECT_EQ(families.TEXTOUNA(42), "");
    EXPECT_EQ(std::string(runtime::rtrim(families.TEXTOUNA(3))), "MANUAL");
    // Grandchildren are included and family 1 itself is not: 7 hangs from 3.
    EXPECT_EQ(families.LISTAHIJOS(1), (std::vector<int>{3, 7}));
}

TEST_F(Families, ARepeatedNumberIsNamedByTheTextThatSortsFirst) {
    shop.addFamily(4, 0, "ZAPATOS");
    shop.addFamily(4, 0, "BOTAS");
    EXPECT_EQ(std::string(runtime::rtrim(CLFAMILIAS().TEXTOUNA(4))), "BOTAS");
}

// Families 1 and 2 are each other's parent, so neither hangs from 0 and the menu stays empty.
TEST_F(Families, WalksStopOnALoopOfParents) {
    shop.addFamily(1, 2, "A", 0, "A");
    shop.addFamily(2, 1, "B", 0, "A");
    CLFAMILIAS families;
    EXPECT_DOUBLE_EQ(families.MIRADESCUENTO(1), 0);
    EXPECT_LE(families.LISTAHIJOS(1).size(), 4u);
    families.PREPARAMENU();
    EXPECT_TRUE(families.AMENUNUM().empty());
}

// Rows are stored out of number order.
TEST_F(Families, AncestorsNameTheRowsTheyDefineAndOnlyAMergedListIsSorted) {
    shop.addFamily(1, 0, "ROPA");
    shop.addFamily(2, 1, "CAMISAS");
    shop.addFamily(3, 0, "CALZADO");
    addLabel(1, 2, "Color");
    addLabel(2, 5, "Talla");
    addLabel(2, 2, "Tono");
    addLabel(3, 7, "Suela");
    addLabel(3, 2, "Ancho");
    // Both families define row 2: the ancestor's Color wins over Tono and carries false because it
    // is not family 2's own.
    EXPECT_EQ(LEECARACTERISTICAS(2, true),
              (CharacteristicLabels{{2, "Color", false}, {5, "Talla", true}}));
    // Without ancestors Tono shows again, and row 5 stays ahead of row 2 as stored.
    EXPECT_EQ(LEECARACTERISTICAS(2, false),
              (CharacteristicLabels{{5, "Talla", true}, {2, "Tono", true}}));
    EXPECT_EQ(LEECARACTERISTICAS(3, true),
              (CharacteristicLabels{{7, "Suela", true}, {2, "Ancho", true}}))
        << "a family at the top keeps record order";
}

TEST_F(Families, TheMenuOffersOnlyFamiliesWithoutChildren) {
    shop.addFamily(1, 0, "UNO");
    shop.addFamily(2, 1, "DOS");
    shop.addFamily(3, 1, "TRES");
    shop.addFamily(4, 3, "CUATRO");
    shop.addFamily(5, 0, "CINCO");
    CLFAMILIAS families;
    families.PREPARAMENU();
    EXPECT_EQ(families.AMENUNUM(), (std::vector<int>{2, 4, 5}));
    const runtime::Array& menu = families.AMENU();
    ASSERT_EQ(menu.size(), 2u);
    // A branch is an array with its own caption first and its children after it; a leaf is a plain
    // string.
    const runtime::Array& first = *menu[0].asArray();
    EXPECT_EQ(first[0].asString(), "UNO");
    EXPECT_EQ(first[1].asString(), "DOS");
    EXPECT_EQ((*first[2].asArray())[1].asString(), "CUATRO");
    EXPECT_EQ(menu[1].asString(), "CINCO");
    // Positions count from 1 over the leaves 2, 4 and 5, so position 2 is family 4, while 0 and 4
    // fall outside.
    ASSERT_TRUE(families.DAMEMENULISTA(2));
    EXPECT_EQ(families.DAMEMENULISTA(2)->number, 4);
    EXPECT_FALSE(families.DAMEMENULISTA(0));
    EXPECT_FALSE(families.DAMEMENULISTA(4));
}

TEST_F(Families, TheListIndentsEachBranchInPreOrder) {
    shop.addFamily(1, 0, "UNO");
    shop.addFamily(5, 0, "CINCO");
    shop.addFamily(2, 1, "DOS");
    shop.addFamily(3, 1, "TRES");
    shop.addFamily(4, 3, "CUATRO");
    CLFAMILIAS families;
    // CINCO is stored second but listed last, because the whole branch of UNO comes before the
    // next top family.
    families.MIRALISTA(0, 0);
    std::vector<std::string> texts;
    for (const runtime::Value& v : families.AMENU()) texts.push_back(v.asString());
    EXPECT_EQ(texts, (std::vector<std::string>{"UNO", "  \\__ DOS", "  \\__ TRES",
                                               "            \\__ CUATRO", "CINCO"}));
    EXPECT_EQ(families.AMENUNUM(), (std::vector<int>{1, 2, 3, 4, 5}));

    // A branch from its own level appends to what is there.
    families.MIRALISTA(3, 2);
    EXPECT_EQ(families.AMENU().back().asString(), "            \\__ CUATRO");
    EXPECT_EQ(families.AMENUNUM().size(), 6u);
    families.PREPARAMENU();
    EXPECT_EQ(families.AMENUNUM(), (std::vector<int>{2, 4, 5})) << "the menu starts again";

    // Families 6 and 7 do not hang from 0, so the walk has to start inside their loop to meet it.
    shop.addFamily(6, 7, "A");
    shop.addFamily(7, 6, "B");
    CLFAMILIAS looped;
    looped.MIRALISTA(6, 1);
    EXPECT_LE(looped.AMENUNUM().size(), 8u) << "a loop of parents ends";
}

TEST_F(Families, CaptionsShowTheDiscountAndItsKind) {
    Family f;
    f.text = "PINTURA   ";
    EXPECT_EQ(familyCaption(f), "PINTURA");
    f.discount = 12.5;
    f.discountKind = "A";
    EXPECT_EQ(familyCaption(f), "PINTURA (12,5% Ac)");
}

}  // namespace
}  // namespace vyr::commerce
