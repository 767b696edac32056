/*
 * Checks how amounts become text and how text is read back as amounts. The fixture's tests work on
 * one shared settings object, installed for the whole process, and change its decimals and
 * currency, and the decimal sign, between checks; SetUp and TearDown bring the defaults back. The
 * plain tests read amounts whose convention is taken from the text itself, and ask for a number
 * through a scripted user interface.
 */
#include "common/amount_texts.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/company_settings.h"
#include "common/number_signs.h"
#include "support/scripted_user_interface.h"

using namespace vyr::common;

namespace {
// The amount settings of the open company, changed by each test.
class CompanyAmounts : public CompanySettings {
public:
    int decimals = 2;
    bool euros = true;
    int DECIMALES() const override { return decimals; }
    bool ENEUROS() const override { return euros; }
};

CompanyAmounts& amounts() {
    // Static, so the pointer handed to installCompanySettings stays good; its values also last
    // from one test to the next.
    static CompanyAmounts settings;
    return settings;
}

void setCompanyAmounts(int decimals, bool euros) {
    amounts().decimals = decimals;
    amounts().euros = euros;
}

// Installs the company's amount settings for one test; the defaults come
// back after.
class CompanyAmountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resets what an earlier test left in the shared object before it is installed.
        setCompanyAmounts(2, true);
        previous_ = installCompanySettings(&amounts());
    }
    void TearDown() override {
        installCompanySettings(previous_);
        // The decimal sign is kept apart from the company's settings, so putting those back does
        // not reset it.
        setDecimalSign(',');
    }
    const CompanySettings* previous_ = nullptr;
};

TEST_F(CompanyAmountsTest, DisplayTextsInEurosAndWithoutDecimals) {
    // PNUMERO rounds first and leaves a result of zero empty, as with 0.0004. Without decimals a
    // half goes up: 0.5 gives "1" and 1234567.5 gives "1.234.568".
    struct Case {
        double amount;
        const char* euros;
        const char* units;
    } cases[] = {
        {0.0004, "", ""},
        {1234567.5, "1.234.567,50", "1.234.568"},
        {-1234.004, "-1.234,00", "-1.234"},
        {0.5, "0,50", "1"},
        {7, "7,00", "7"},
    };
    for (const Case& c : cases) {
        setCompanyAmounts(2, true);
        EXPECT_EQ(PNUMERO(c.amount), c.euros) << c.amount;
        setCompanyAmounts(0, false);
        EXPECT_EQ(PNUMERO(c.amount), c.units) << c.amount;
    }
    setCompanyAmounts(2, true);
    // DPNUMERO and PNUMERO0 write out the zero that PNUMERO leaves empty.
    EXPECT_EQ(DPNUMERO(0), "0,00");
    EXPECT_EQ(DPNUMERO(3), "3,00");
    EXPECT_EQ(PNUMERO0(0), "0,00");
    EXPECT_EQ(PNUMERO0(1234.5), "1.234,50");
    setCompanyAmounts(0, false);
    EXPECT_EQ(DPNUMERO(0), "0");
    EXPECT_EQ(PNUMERO0(0), "0");
}

TEST_F(CompanyAmountsTest, PlainTextsForFiles) {
    EXPECT_EQ(TNUMERO(5), "5,00");
    EXPECT_EQ(SNUMERO(5), "          5,00");
    EXPECT_EQ(TNUMERO(-1234.567), "-1234,57");
    // Uses a point whichever decimal sign is set, as the same check under '.' below confirms.
    EXPECT_EQ(NTRIMPUNTO(2.5), "2.5");
    setCompanyAmounts(0, true);
    // The number of decimals decides here, not the currency: in euros with none, 5.5 is rounded to
    // 6.
    EXPECT_EQ(TNUMERO(5.5), "6");
    setDecimalSign('.');
    setCompanyAmounts(2, true);
    EXPECT_EQ(TNUMERO(5), "5.00");
    EXPECT_EQ(NTRIMPUNTO(2.5), "2.5");
}

TEST_F(CompanyAmountsTest, TypedNumbers) {
    EXPECT_DOUBLE_EQ(VALCOMA("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(VALCOMA(" -3,5 euros"), -3.5);
    setCompanyAmounts(0, false);
    // Without decimals the fraction is cut, not rounded: 1234.99 also reads as 1234.
    EXPECT_DOUBLE_EQ(VALCOMA("1.234,56"), 1234);
    EXPECT_DOUBLE_EQ(VALCOMA("1.234,99"), 1234);
    setCompanyAmounts(2, true);
    setDecimalSign('.');
    EXPECT_DOUBLE_EQ(VALCOMA("1,234.56"), 1234.56);

    // VALENTERO drops both signs and joins the digits, so "1.234.567,8" reads as 12345678.
    EXPECT_DOUBLE_EQ(VALENTERO("1.234"), 1234);
    EXPECT_DOUBLE_EQ(VALENTERO("1,234"), 1234);
    EXPECT_DOUBLE_EQ(VALENTERO("1.234.567,8"), 12345678);
}

TEST(AmountTexts, ForeignAmountsInEitherConvention) {
    // With both signs present the last one is the decimal sign, so "1.234,56" and "1,234.56"
    // agree. A sign that is repeated separates thousands.
    struct Case {
        const char* text;
        double number;
    } cases[] = {
        {"1,5", 1.5},
        {"12,345", 12345},
        {"1.234.567", 1234567},
        {"12.34", 12.34},
        {"1.234", 1234},
        {"1.234,56", 1234.56},
        {"1,234.56", 1234.56},
        {"1,234,567.8", 1234567.8},
        {"-1.234,5", -1234.5},
        {"42", 42},
        {"", 0},
        {"0,05", 0.05},
        {"1,234,567", 1234567},
        // A lone sign is a thousands sign only before exactly three digits.
        {"1.2345", 1.2345},
        {"12,3456", 12.3456},
        {"1.234 ", 1234},
        {"1.5 EUR", 1.5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(VALIMPORTES(c.text), c.number) << c.text;
}

TEST(AmountTexts, AmountsWithMoreDecimalsThanKeptAreNotRead) {
    // Zeros at the end do not count as decimals, so "1.2300" passes with two. "1.234" is read as
    // thousands, and an empty text is 0, not a missing value.
    struct Case {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"1.2345", std::nullopt},
        {"1,234.567", std::nullopt},
        {"0,0015", std::nullopt},
        {"1.234", 1234},
        {"1,50", 1.5},
        {"1.2300", 1.23},
        {"1.234.567,89", 1234567.89},
        {"", 0},
        {"-12,5", -12.5},
    };
    for (const Case& c : cases) EXPECT_EQ(amountWithDecimals(c.text, 2), c.number) << c.text;
}

TEST(AmountTexts, LeenumeroAsksForAWholeNumber) {
    vyr::test::ScriptedUserInterface ui;
    // Answers are used up in this order. 42.9 is cut to 42, and a cancelled question gives 0, not
    // the 3 proposed, so the caller cannot tell it from a typed 0.
    ui.answerNumber(42.9).answerNumber(std::nullopt).answerNumber(0);
    EXPECT_EQ(LEENUMERO(nullptr, "Copias", 3), 42);
    EXPECT_EQ(LEENUMERO(nullptr, "Copias", 3), 0);
    EXPECT_EQ(LEENUMERO(nullptr, "Copias", 0), 0);
    ASSERT_EQ(ui.texts(vyr::test::ScriptedUserInterface::What::AskNumber).size(), 3u);
    EXPECT_EQ(ui.events()[0].title, "Copias");
    EXPECT_EQ(ui.events()[0].text, "N\xFAmero :");
}

}  // namespace
