#include "accounting/account_filter.h"

#include <gtest/gtest.h>

#include "accounting/account_filter_rows.h"
#include "core/globals.h"
#include "support/files.h"
#include "support/marks.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using runtime::Value;

using vyr::test::kDot;

class AccountFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        digits_ = core::NDIGITOSCUENTA;
        shared_ = core::CARPETACOMUN;
        core::NDIGITOSCUENTA = 7;
        core::CARPETACOMUN = dir.path().string() + "/";
    }
    void TearDown() override {
        core::NDIGITOSCUENTA = digits_;
        core::CARPETACOMUN = shared_;
    }
    test::TempDir dir;
    test::ScriptedUserInterface ui;

private:
    std::int16_t digits_ = 7;
    std::string shared_;
};

TEST_F(AccountFilterTest, LastApplyingEntryDecides) {
    struct Case {
        std::string text;
        std::string code;
        bool passes;
    };
    const Case cases[] = {
        {"", "4300001", false},  // no item: nothing passes
        {"T", "4300001", true},
        {"T" + kDot + "-43", "4300001", false},
        {"T" + kDot + "-43", "5720001", true},
        {"+43" + kDot + "-4300", "4310001", true},
        {"+43" + kDot + "-4300", "4300001", false},
        {"-4300" + kDot + "+43", "4300001", true},  // the other order takes all of 43
        {"+4?0", "4000001", true},
        {"+4?0", "4300001", true},
        {"+4?0", "4010001", false},
        {"+43", "43", true},  // padded with zeros: 4300000
        {"+4300000", "43", true},
        {"+43000000", "4300000", false},                        // a digit beyond the code's end
        {"+4300000?", "4300000", true},                         // only "?" matches beyond the end
        {"+", "9999999", true},                                 // an empty pattern matches all
        {"-43" + kDot + "T", "4300001", true},                  // a later T lets everything pass
        {kDot + kDot + "X43" + kDot + "+57", "5700000", true},  // empty and unknown items skipped
        {"  +57  ", "5700000", true},                           // the text is trimmed first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SIENFILTRO(TEXTO2FILTROCUENTAS(c.text), c.code), c.passes)
            << "filter \"" << c.text << "\" code " << c.code;
    }
}

TEST_F(AccountFilterTest, TextFormConversions) {
    EXPECT_TRUE(TEXTO2FILTROCUENTAS("").empty());
    EXPECT_EQ(TEXTO2FILTROCUENTAS("T").entries(), (std::vector<AccountFilterEntry>{{'T', ""}}));
    EXPECT_EQ(TEXTO2FILTROCUENTAS("+43" + kDot + "T").entries(),
              (std::vector<AccountFilterEntry>{{'+', "43"}, {'T', ""}}));
    const std::string text = "T" + kDot + "-43" + kDot + "+4?0";
    EXPECT_EQ(filterText(TEXTO2FILTROCUENTAS(text)), text);
}

TEST_F(AccountFilterTest, IncludeListsFromCommaLists) {
    const AccountFilter groups = CREAFILTROIG("6,7");
    EXPECT_EQ(groups.entries(), (std::vector<AccountFilterEntry>{{'+', "6"}, {'+', "7"}}));
    EXPECT_TRUE(groups.passes("6000000"));
    EXPECT_FALSE(groups.passes("4300000"));
    EXPECT_TRUE(CREAFILTROIG(",").passes("4300000"));    // empty pieces include everything
    EXPECT_FALSE(CREAFILTROIG("6 ").passes("6000000"));  // untrimmed: the blank must match
}

TEST_F(AccountFilterTest, PageFormsPutTheBoxFirst) {
    AccountFilterRows page;
    EXPECT_EQ(page.table().RECCOUNT(), AccountFilterRows::kBlankRows);
    // A later T keeps its place in the text form but comes first on the page.
    page.PONTEXTO("-43" + kDot + "T");
    EXPECT_TRUE(page.SITODAS());
    EXPECT_EQ(page.CTEXTO(), "T" + kDot + "-43");
    EXPECT_FALSE(page.AFILTRO().passes("4300001"));
    EXPECT_EQ(page.table().RECCOUNT(), 1 + AccountFilterRows::kBlankRows);
    EXPECT_EQ(page.table().RECNO(), 1);
}

TEST_F(AccountFilterTest, GridEditsOfPatternsAndActions) {
    AccountFilterRows page;
    page.setAll(true);
    const Symbol cuenta = AccountFilterRows::kCuenta;
    EXPECT_TRUE(page.GRIDPONVALOR(1, cuenta, Value(" 4 3 ")));
    page.table().GOTO(1);
    EXPECT_EQ(page.table().SYMFIELDGET(cuenta).asString().substr(0, 2), "43");
    EXPECT_EQ(page.actionText(), "Quitar");  // box ticked: a new row takes away
    page.setAll(false);
    EXPECT_TRUE(page.GRIDPONVALOR(2, cuenta, Value("57")));
    page.table().GOTO(2);
    EXPECT_EQ(page.actionText(),
              "A\xF1"
              "adir");
    // Changing the pattern of a filled row keeps its action.
    EXPECT_TRUE(page.GRIDPONVALOR(1, cuenta, Value("44")));
    page.table().GOTO(1);
    EXPECT_EQ(page.actionText(), "Quitar");
    // A cleared cell and a wrong character are refused; the row keeps its pattern.
    EXPECT_FALSE(page.GRIDPONVALOR(1, cuenta, Value("   ")));
    EXPECT_FALSE(page.GRIDPONVALOR(1, cuenta, Value("4A")));
    ASSERT_EQ(ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    EXPECT_NE(ui.texts(test::ScriptedUserInterface::What::Message)[0].find("El car\xE1"
                                                                           "cter A es err\xF3neo"),
              std::string::npos);
    EXPECT_EQ(page.CTEXTO(), "-44" + kDot + "+57");
    // The "-" button removes the current row and keeps eleven blank rows.
    page.table().GOTO(1);
    page.BORRAR();
    EXPECT_EQ(page.CTEXTO(), "+57");
    EXPECT_EQ(page.table().RECCOUNT(), 1 + AccountFilterRows::kBlankRows);
}

TEST_F(AccountFilterTest, SavedFiltersRoundTrip) {
    AccountFilterRows page;
    EXPECT_FALSE(page.GUARDAR());  // an empty filter is not saved, nothing asked
    page.PONTEXTO("T" + kDot + "-43" + kDot + "+430?");
    ui.answerText(std::string("mis clientes-1"));
    ASSERT_TRUE(page.GUARDAR());
    EXPECT_EQ(page.CNOMBREFILTRO(), "MISCLIENTES1");
    EXPECT_EQ(test::readFile(dir / "Filtro_MISCLIENTES1"), "T" + kDot + "-43" + kDot + "+430?");

    // Saving over it asks; no leaves the file as it was.
    page.PONTEXTO("+57");
    ui.answerText(std::string("MISCLIENTES1")).answerNo();
    EXPECT_FALSE(page.GUARDAR());
    EXPECT_EQ(test::readFile(dir / "Filtro_MISCLIENTES1"), "T" + kDot + "-43" + kDot + "+430?");
    ui.answerText(std::string("  "));  // a name that cleans to nothing stops
    EXPECT_FALSE(page.GUARDAR());

    test::writeFile(dir / "Filtro_OTRO", "+6");
    EXPECT_EQ(AccountFilterRows::savedNames(), (std::vector<std::string>{"MISCLIENTES1", "OTRO"}));
    AccountFilterRows other;
    ui.answerChoice(0);
    ASSERT_TRUE(other.RECUPERAR());
    EXPECT_TRUE(other.SITODAS());
    EXPECT_EQ(other.CTEXTO(), "T" + kDot + "-43" + kDot + "+430?");
    ui.answerChoice(1);
    ASSERT_TRUE(other.BORRARGUARDADO());
    EXPECT_EQ(AccountFilterRows::savedNames(), (std::vector<std::string>{"MISCLIENTES1"}));
    ui.answerChoice(std::nullopt);
    EXPECT_FALSE(other.RECUPERAR());
}

// The name is typed into a field of 30 characters, blanks included, before
// it is cleaned.
TEST_F(AccountFilterTest, TheNameIsAskedInThirtyCharacters) {
    AccountFilterRows page;
    page.PONTEXTO("+57");
    ui.answerText(std::string("caja"));
    ASSERT_TRUE(page.GUARDAR());
    EXPECT_EQ(ui.textWidths(), std::vector<unsigned>{30});
    EXPECT_EQ(test::readFile(dir / "Filtro_CAJA"), "+57");
}

}  // namespace
}  // namespace vyr::accounting
