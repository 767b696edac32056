/*
 * Runs the bulk changes CAMBIOGLOBAL and REHACERDCTOS on a scripted company with two items and
 * reads the written columns back. A test queues the answers to the confirmation dialogs, starts
 * the change with callbacks in place of the value dialog and the VAT type chooser, and compares a
 * whole column through field(). The answers must be queued in the order of the questions. Network
 * and company settings are global state, so the fixture starts the network before a test and ends
 * it afterwards.
 */
#include "commerce/item_changes.h"

#include <gtest/gtest.h>

#include <functional>

#include "commerce_company.h"
#include "core/clred.h"
#include "core/globals.h"
#include "data/fiva.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {
namespace {

using What = test::ScriptedUserInterface::What;

class ItemChanges : public ::testing::Test {
protected:
    // Field writes go to the current record, and addItem leaves the new item current, so each
    // PCOMPRA has to follow its own addItem.
    void SetUp() override {
        core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
        settings::companySettings().DECPRECIOS = 2;
        shop.addItem(1, "UNO");
        shop.items().PCOMPRA(10);
        shop.addItem(2, "DOS");
        shop.items().PCOMPRA(20);
    }
    void TearDown() override { core::endNetwork(); }
    // The dangerous-operation warning: not cancelling, going on.
    void goOn() { shop.company.ui.answerNo().answerYes(); }
    // Walks the items in order 1, so the first value is item 1's. An active filter hides items
    // here too, and the walk ends past the last record: move to an item before writing fields
    // again.
    std::vector<double> field(const char* name) {
        std::vector<double> values;
        data::FARTICULOS& t = shop.items();
        t.SETORDER(1);
        for (t.GOTOP(); !t.EOF_(); t.SKIP()) values.push_back(t.FIELDGET(name).asNumber());
        return values;
    }
    // The value dialog's answer; what it was asked with is kept.
    ChangeValueAsker value(std::optional<double> answer) {
        // An empty answer stands for a cancelled dialog. The lambda holds the fixture's pointer
        // and must not outlive it.
        return [this, answer](const std::string& prompt, const std::string& title) {
            asked.push_back({prompt, title});
            return answer;
        };
    }
    test::CommerceCompany shop;
    parties::TypeChooser noTypes = [](bool) { return std::nullopt; };
    std::vector<std::pair<std::string, std::string>> asked;
};

TEST_F(ItemChanges, PricesChangeOnlyOnTheItemsTheListShows) {
    data::FARTICULOS& items = shop.items();
    // Item 2 is filtered out, so its 20 must survive. Item 1 goes from 10 to 10.3333, kept as
    // 10.33.
    EXPECT_TRUE(items.SETFILTER("NUMERO=1"));
    goOn();
    EXPECT_TRUE(CAMBIOGLOBAL(items, 1, value(3.333), noTypes));
    items.CLEARFILTER();
    EXPECT_EQ(field("PCOMPRA"), (std::vector<double>{10.33, 20}));
    // No answer is queued because no question may come. Change 3 differs: there 0 is a valid
    // increment over the purchase price.
    EXPECT_FALSE(CAMBIOGLOBAL(items, 2, value(0), noTypes))
        << "a 0 % change stops without asking more";
}

TEST_F(ItemChanges, SalePricesFromTheNetPurchasePrice) {
    data::FARTICULOS& items = shop.items();
    // SetUp left item 2 current, so the move comes before the discounts. For item 1, 10 less 10 %
    // is 9, and less 5 % is 8.55; item 2 has no discounts and sells at 20.
    items.GOTOP();
    items.PCDCTO(10);
    items.PCDCTO2(5);
    goOn();
    EXPECT_TRUE(CAMBIOGLOBAL(items, 3, value(0), noTypes));
    EXPECT_EQ(field("PVENTA"), (std::vector<double>{8.55, 20}));
}

TEST_F(ItemChanges, DiscountsUpTo9999AreTaken) {
    data::FARTICULOS& items = shop.items();
    // The range check comes before the warning, so this call needs no queued answer; the accepted
    // one does.
    EXPECT_FALSE(CAMBIOGLOBAL(items, 8, value(100), noTypes));
    EXPECT_EQ(shop.company.ui.texts(What::Message).back(),
              "Los descuentos han de ser 0 o mayores que 0 y menores que 100");
    goOn();
    EXPECT_TRUE(CAMBIOGLOBAL(items, 8, value(99.99), noTypes));
    EXPECT_EQ(field("DCTO2"), (std::vector<double>{99.99, 99.99}));
}

// The value is asked with the change's label and title; a cancel there
// changes nothing and asks nothing more.
TEST_F(ItemChanges, TheValueIsAskedWithTheChangesLabelAndACancelStops) {
    const struct {
        int number;
        const char* prompt;
        const char* title;
    } cases[] = {{1, "Porcentaje de incremento o reducci\xF3n :", "Cambio de precios de compra"},
                 {3, "Porcentaje de incremento o reducci\xF3n :", "Cambio de precios de venta"},
                 {6, "Nuevo descuento :", "Cambio del descuento 3 de compra"},
                 {7, "Nuevo descuento :", "Cambio del descuento 1 de venta"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        asked.clear();
        EXPECT_FALSE(CAMBIOGLOBAL(shop.items(), c.number, value(std::nullopt), noTypes));
        EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{c.prompt, c.title}}));
    }
    EXPECT_TRUE(shop.company.ui.events().empty());
    EXPECT_EQ(field("PCOMPRA"), (std::vector<double>{10, 20}));
}

// The warning before a change names the value with its two decimals, a
// zero too.
TEST_F(ItemChanges, TheWarningNamesTheValue) {
    // The literals are split after \xED because a hex escape takes in all hex digits that follow,
    // and the c of "culos" is one. The byte is the accented i of Windows-1252.
    const struct {
        int number;
        double value;
        const char* named;
    } cases[] = {{3, 0,
                  "Cambio de precios de venta (0.00%) en todos los art\xED"
                  "culos activos"},
                 {2, -10,
                  "Cambio de precios de venta (-10.00%) en todos los art\xED"
                  "culos activos"},
                 {8, 0,
                  "Cambio del descuento 2 de venta (0.00%) en todos los art\xED"
                  "culos activos"},
                 {4, 12.5, "Cambio del descuento 1 de compra (12.50%)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        shop.company.ui.answerYes();  // cancelled at the warning
        EXPECT_FALSE(CAMBIOGLOBAL(shop.items(), c.number, value(c.value), noTypes));
        const std::vector<std::string> asked = shop.company.ui.texts(What::Ask);
        ASSERT_FALSE(asked.empty());
        EXPECT_NE(asked.back().find(c.named), std::string::npos) << asked.back();
    }
}

// The count of a VAT type change is told once other copies may write again.
TEST_F(ItemChanges, TheVatTypeChangeFreesTheLockBeforeTellingTheCount) {
    core::endNetwork();
    const std::filesystem::path root = shop.company.root.path();
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "Comun");
    // The folders are global, so they are kept here and put back once the second network has
    // ended; later tests would otherwise work in this test's folder.
    const std::string dataRoot = core::CARPETARAIZ, programFolder = core::CARPETABIN;
    core::setFolders(root.string(), (root / "bin").string());
    core::CLRED& net = core::INIRED(core::NetworkSettings{});
    net.ABRIR();
    net.USUARIO.LEDITAR = true;
    shop.items().GOTOP();
    shop.items().TIPOIVAC(3);
    // Starts empty, so the check for false also fails when no message was told at all.
    std::optional<bool> lockedWhenTold;
    shop.company.ui.onMessage([&](const std::string&) {
        // A second server on the control table reads this copy's own row, so the flag is seen as
        // another copy would see it.
        dbf::DBSERVER control(root / "Comun" / "ControlRed.dbf", true);
        control.GOTO(net.slot());
        lockedWhenTold = control.FIELDGET("BLOQUEADA").asLogical();
    });
    shop.company.ui.answerYes().answerYes();
    EXPECT_TRUE(CAMBIOGLOBAL(shop.items(), 10, value(std::nullopt), [](bool second) {
        return parties::ChosenType{second ? 4 : 3, second ? "NUEVO" : "VIEJO"};
    }));
    // The callback refers to locals of this test and is dropped before they go.
    shop.company.ui.onMessage({});
    EXPECT_EQ(lockedWhenTold, false);
    core::endNetwork();
    core::setFolders(dataRoot, programFolder);
}

TEST_F(ItemChanges, AnItemOnTheDefaultVatTypeGetsTheNewTypeWritten) {
    // Type 3 is made the default. Item 1 was given no type and counts as being on it, so it gets 4
    // like item 3, which names 3 itself; item 2 is on 5 and stays. That makes the two items
    // counted.
    auto& types = *shop.company.registry.N<data::FIVA>(data::kTiposIva);
    ASSERT_TRUE(types.APPEND());
    types.FIELDPUT("TIPO", runtime::Value("S"));
    types.FIELDPUT("NUMERO", runtime::Value(3));
    types.FIELDPUT("PORDEFECTO", runtime::Value(true));
    data::FARTICULOS& items = shop.items();
    items.GOTO(2);
    items.TIPOIVAC(5);
    shop.addItem(3, "TRES");
    shop.items().TIPOIVAC(3);
    shop.company.ui.answerYes().answerYes();
    EXPECT_TRUE(CAMBIOGLOBAL(items, 10, value(std::nullopt), [](bool second) {
        return parties::ChosenType{second ? 4 : 3, second ? "NUEVO" : "VIEJO"};
    }));
    EXPECT_TRUE(asked.empty()) << "a VAT type change asks no value";
    EXPECT_EQ(field("TIPOIVAC"), (std::vector<double>{4, 5, 4}));
    EXPECT_EQ(shop.company.ui.texts(What::Message).back(),
              runtime::w1252("Se han modificado 2 artículos"));
}

TEST_F(ItemChanges, FamilyDiscountsFoldIntoTheSaleDiscounts) {
    struct Case {
        std::vector<double> list;
        bool first;
        SaleDiscounts result;
    };
    // With first false the item's own 7 stays in front, the list's 10 comes second, and 5 and 2
    // fold into the third: 1 - 0.95 * 0.98 = 6.9 %. With first true the list's first three entries
    // are taken as they are.
    for (const Case& c : {Case{{10, 5, 2}, false, {7, 10, 6.9}}, Case{{10, 5, 2}, true, {10, 5, 2}},
                          Case{{8}, true, {8, 0, 0}}, Case{{10, 5, 2, 1}, true, {10, 5, 2}}}) {
        EXPECT_EQ(familyDiscounts(c.list, c.first, 7), c.result);
    }
    shop.addFamily(1, 0, "RAIZ", 2);
    shop.addFamily(2, 1, "MEDIA", 5, "A");
    shop.addFamily(3, 2, "HOJA", 10, "A");
    data::FARTICULOS& items = shop.items();
    items.GOTO(1);
    items.FAMILIA(3);
    items.DCTO(7);
    items.GOTO(2);
    items.DCTO(4);
    // The second answer, No, keeps each item's own first discount. Item 1 hangs from family 3,
    // whose chain up to the root gives 10, 5 and 2; item 2 has no family and is left as it was.
    shop.company.ui.answerYes().answerNo();
    EXPECT_TRUE(REHACERDCTOS(items));
    EXPECT_EQ(field("DCTO"), (std::vector<double>{7, 4}));
    EXPECT_EQ(field("DCTO2"), (std::vector<double>{10, 0}));
    EXPECT_EQ(field("DCTO3"), (std::vector<double>{6.9, 0}));
}

// A company of several users opens the items shared: every run writes them
// in a batch at each step, ended when the run is over.
TEST_F(ItemChanges, SharedRunsWriteTheItemsInABatch) {
    auto& types = *shop.company.registry.N<data::FIVA>(data::kTiposIva);
    ASSERT_TRUE(types.APPEND());
    types.FIELDPUT("TIPO", runtime::Value("S"));
    types.FIELDPUT("NUMERO", runtime::Value(3));
    types.FIELDPUT("PORDEFECTO", runtime::Value(true));
    shop.addFamily(1, 0, "RAIZ", 2);
    data::FARTICULOS& items = shop.items();
    int batched = 0;
    shop.company.ui.onWaitProgress([&](int, long long) { batched += items.inBatch(); });
    struct Case {
        const char* run;
        std::function<bool()> write;
    };
    // The runs share one company and follow each other, so each lambda queues its answers just
    // before its own change. In the last run neither item has a family, yet both still count as a
    // step.
    const Case cases[] = {
        {"prices",
         [&] {
             goOn();
             return CAMBIOGLOBAL(items, 1, value(10), noTypes);
         }},
        {"vat types",
         [&] {
             shop.company.ui.answerYes().answerYes();
             return CAMBIOGLOBAL(items, 10, value(std::nullopt), [](bool second) {
                 return parties::ChosenType{second ? 4 : 3, second ? "NUEVO" : "VIEJO"};
             });
         }},
        {"family discounts",
         [&] {
             shop.company.ui.answerYes().answerYes();
             return REHACERDCTOS(items);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        batched = 0;
        ASSERT_TRUE(c.write());
        EXPECT_EQ(batched, 2) << "one step for each item";
        EXPECT_FALSE(items.inBatch());
        EXPECT_FALSE(shop.company.ui.waitIsOpen());
    }
    // 10 % on 10 and 20. Both items had no VAT type of their own, so the default 3 applied and was
    // replaced by 4.
    EXPECT_EQ(field("PCOMPRA"), (std::vector<double>{11, 22}));
    EXPECT_EQ(field("TIPOIVAC"), (std::vector<double>{4, 4}));
}

}  // namespace
}  // namespace vyr::commerce
