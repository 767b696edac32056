/*
 * Checks the filter for item choosers, the item search, deletion, code validation and saving with
 * characteristics, on three items that differ in type, supplier and bar code. The functions work
 * on the shared item table and its current record, so each test sets the order and position that
 * its next call depends on.
 */
#include "commerce/item_editing.h"

#include <gtest/gtest.h>

#include "commerce_company.h"
#include "data/fapuntes.h"
#include "data/table_numbers.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/dbfread.h"

namespace vyr::commerce {
namespace {

using test::day;
using What = test::ScriptedUserInterface::What;

class ItemEditing : public ::testing::Test {
protected:
    void SetUp() override {
        shop.addItem(1, "Tornillo", "T-1");
        shop.items().TIPO("C");
        shop.addItem(2, "TUERCA", "T-2");
        shop.items().TIPO("V");
        shop.items().EAN13("8410000000011");
        shop.addItem(3, "ARANDELA", "A-3");
        shop.items().PROVEEDOR(7);
    }
    // Follows the order and filter in force and leaves the table at its end.
    std::vector<double> listed() {
        std::vector<double> numbers;
        data::FARTICULOS& t = shop.items();
        for (t.GOTOP(); !t.EOF_(); t.SKIP()) numbers.push_back(t.NUMERO());
        return numbers;
    }
    test::CommerceCompany shop;
};

TEST_F(ItemEditing, ChoosersOfaSideNeverOfferItemsOfTheOtherSideOnly) {
    data::FARTICULOS& items = shop.items();
    items.SETORDER(1);
    // Supplier 0 sets no supplier condition: item 3, of supplier 7, is listed. It has no type and
    // so fits both sides, while item 1, of type C, drops out.
    setChooserFilter(items, "V", 0);
    EXPECT_EQ(listed(), (std::vector<double>{2, 3}));
    items.CLEARFILTER();
    setChooserFilter(items, "C", 7);
    EXPECT_EQ(listed(), (std::vector<double>{3}));
    EXPECT_EQ(items.FILTER(), "PROVEEDOR=7.and.TIPO#'V'");
}

TEST_F(ItemEditing, SearchWrapsAndMatchesBarCodesWhole) {
    data::FARTICULOS& items = shop.items();
    items.SETORDER(1);
    items.GOTOP();
    // The search starts after the current record: from item 1 it reaches 2, and from there it
    // wraps round to 1. Case does not count.
    EXPECT_TRUE(BUSCAARTICULO(items, "t-2"));
    EXPECT_DOUBLE_EQ(items.NUMERO(), 2);
    EXPECT_TRUE(BUSCAARTICULO(items, "tornillo"));
    EXPECT_DOUBLE_EQ(items.NUMERO(), 1);
    EXPECT_FALSE(BUSCAARTICULO(items, "TORNILLO")) << "only the current record holds it";
    EXPECT_DOUBLE_EQ(items.NUMERO(), 1);
    EXPECT_FALSE(BUSCAARTICULO(items, "84100000"));
    EXPECT_TRUE(BUSCAARTICULO(items, "8410000000011"));
}

TEST_F(ItemEditing, AnItemWithMovementsIsNotDeleted) {
    shop.addLine("E", 1, day("02/01/2025"), 1, 1);
    data::FARTICULOS& items = shop.items();
    items.SETORDER(1);
    items.GOTOP();
    // The refusal comes without a question, so no answer is queued, and item 1 stays current for
    // the SKIP to item 2 below.
    EXPECT_FALSE(BORRAARTICULO(items));
    EXPECT_EQ(shop.company.ui.texts(What::Message).back(),
              runtime::w1252("Este artículo tiene movimientos y no se puede borrar."));
    items.SKIP();
    shop.company.ui.answerYes();
    EXPECT_TRUE(BORRAARTICULO(items));
    EXPECT_EQ(listed(), (std::vector<double>{1, 3}));
}

TEST_F(ItemEditing, CodesAreUniqueAndCharacteristicsKeepTheirRows) {
    data::FARTICULOS& items = shop.items();
    EXPECT_EQ(ERRORENCODIGO(items, "   ", "", true),
              runtime::w1252("Falta el código del artículo"));
    EXPECT_EQ(ERRORENCODIGO(items, " T-2", "", true),
              runtime::w1252("Este código está repetido en el artículo TUERCA"));
    // An item may keep the code it already has; the third argument is that code.
    EXPECT_FALSE(ERRORENCODIGO(items, "T-2", "T-2", false));
    EXPECT_FALSE(ERRORENCODIGO(items, "T", "", true)) << "a code is not a prefix of another";
    ItemData d;
    d.code = "  N-4";
    d.name = "BROCA";
    d.salePrice = 3.5;
    // Record 0 asks for a new item, and the result is the record written, empty on failure. The
    // number is the next free one, 4, and the code loses its leading blanks.
    const auto record = GRABAARTICULO(items, 0, "", d, {{3, "ROJO"}, {7, "10MM"}});
    ASSERT_TRUE(record);
    items.GOTO(*record);
    EXPECT_DOUBLE_EQ(items.NUMERO(), 4);
    EXPECT_EQ(std::string(runtime::rtrim(items.CODIGO())), "N-4");
    EXPECT_EQ(LEEARTCARACTERISTICAS(4), (Characteristics{{3, "ROJO"}, {7, "10MM"}}));
    // The fields are read next from the file itself, so the record must be written out first.
    ASSERT_TRUE(items.COMMIT());
    EXPECT_EQ(test::dbfreadFields(items.FILESPEC(),
                                  "NUMERO,PVENTAIVA,ALBINVENT,QINVENT,QCOMPRAS,QVENTAS,ASOCIADO")
                  .back(),
              "4|0|0|0|0|0|0")
        << "a new item's counters are numbers, never blanks";
    // Saving again replaces the whole set: rows 3 and 7 are gone.
    GRABAARTICULO(items, *record, "N-4", d, {{5, "AZUL"}});
    EXPECT_EQ(LEEARTCARACTERISTICAS(4), (Characteristics{{5, "AZUL"}}));
    EXPECT_FALSE(GRABAARTICULO(items, 0, "", d, {})) << "the same new code twice";
}

}  // namespace
}  // namespace vyr::commerce
