/*
 * Compares amounts spelled out in Spanish, Catalan and Basque with whole expected sentences. The
 * Spanish and Catalan calls take the amount and a flag for the currency, while the currency names
 * come from an earlier MONEDAS call, so the fixture sets them before each test and blanks them
 * afterwards. Expected words are typed in UTF-8 and go through w1252 where they hold accents,
 * because the results are Windows-1252 text. Two tests also call the word-building classes
 * directly, to reach pieces that a whole amount does not show.
 */
#include "common/amount_words.h"

#include <gtest/gtest.h>

#include "common/cardinal.h"
#include "common/cardinaleuskera.h"
#include "common/number_signs.h"
#include "runtime/codepage.h"

using namespace vyr::common;
using vyr::runtime::w1252;

namespace {
// The general settings' default currencies: pesetas as the main one and euros
// as the second.
class AmountWords : public ::testing::Test {
protected:
    // The flag picks a name and does not convert the amount: 300 reads as three hundred with
    // either currency.
    void SetUp() override { MONEDAS("Pesetas", "Euros", 166.386); }
    // The names outlive the call that set them, so they are blanked to keep them from reaching a
    // test outside this fixture.
    void TearDown() override { MONEDAS("", "", 0); }
};

struct Case {
    double amount;
    const char* words;  // UTF-8
};

TEST_F(AmountWords, SpanishInEuros) {
    // Zero gives an empty text and so does 1e12, which is past the range that is spelled. The sign
    // is dropped, so -12.34 reads like 12.34. The noun is singular when the whole part is exactly
    // 1: 101 already takes "euros". 2500000000 is read as 2500 millions, hence "Dos mil quinientos
    // millones".
    const Case cases[] = {
        {0, ""},
        {1, "Un euro"},
        {2, "Dos euros"},
        {16, "Dieciseis euros"},
        {21, "Veintiún euros"},
        {22, "Veintidós euros"},
        {26, "Veintiséis euros"},
        {31, "Treinta y un euros"},
        {100, "Cien euros"},
        {101, "Ciento un euros"},
        {300, "Trescientos euros"},
        {1000, "Mil euros"},
        {1001, "Mil un euros"},
        {21000, "Veintiún mil euros"},
        {1000000, "Un millón euros"},
        {21000000, "Veintiún millones euros"},
        {2500000000.0, "Dos mil quinientos millones euros"},
        {1234567.89,
         "Un millón doscientos treinta y cuatro mil quinientos sesenta y siete euros con ochenta "
         "y nueve céntimos"},
        {0.5, "Cincuenta céntimos"},
        {0.01, "Un céntimo"},
        {1000.5, "Mil euros con cincuenta céntimos"},
        {2.01, "Dos euros con un céntimo"},
        {-12.34, "Doce euros con treinta y cuatro céntimos"},
        {-0.5, "Cincuenta céntimos"},
        // The fraction is rounded apart from the units: a hundred cents stay
        // cents.
        {0.999, "Cien céntimos"},
        {1.999, "Un euro con cien céntimos"},
        {1e12, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NUMEROENLETRAS(c.amount, true), w1252(c.words)) << c.amount;
}

// The hundreds agree with the feminine name, also before "mil" (200000), while 21 keeps
// "Veintiún". The fraction is dropped, so 12.5 reads as 12 and 0.5 leaves nothing to say.
TEST_F(AmountWords, SpanishMainCurrencyTakesItsGenderAndNoCents) {
    const Case cases[] = {
        {21, "Veintiún pesetas"},
        {200, "Doscientas pesetas"},
        {300, "Trescientas pesetas"},
        {12.5, "Doce pesetas"},
        {0.5, ""},
        {200000, "Doscientas mil pesetas"},
        {1, "Un peseta"},
        {-3, "Tres pesetas"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NUMEROENLETRAS(c.amount, false), w1252(c.words)) << c.amount;

    // A name in capitals keeps the masculine ending.
    MONEDAS("PESETAS", "EUROS", 166.386);
    // Just the capitals differ from the fixture's names, yet "Trescientas" becomes "Trescientos";
    // the printed name is in lower case either way.
    EXPECT_EQ(NUMEROENLETRAS(300, false), "Trescientos pesetas");
    EXPECT_EQ(NUMEROENLETRAS(300, true), "Trescientos euros");
}

TEST_F(AmountWords, SpanishBlocks) {
    CARDINAL words;
    // False selects the feminine, which shows in "novecientas" below.
    words.MIRAGENERO(false);
    // A block ends in one blank, ready for the next word, and an empty block is that blank alone.
    EXPECT_EQ(words.CBLOQUE(0), " ");
    EXPECT_EQ(words.CBLOQUE(5), "cinco ");
    EXPECT_EQ(words.CBLOQUE(110), "ciento diez ");
    EXPECT_EQ(words.CBLOQUE(999), "novecientas noventa y nueve ");
    EXPECT_EQ(words.CUNIDADES(0, false), "");
    // Ten is no single unit and gives an empty text, as zero does. With true, 3 comes back
    // accented, the spelling it needs at the end of a joined word.
    EXPECT_EQ(words.CUNIDADES(10, true), "");
    EXPECT_EQ(words.CUNIDADES(3, true), w1252("trés"));
}

// Settings that name no currency (a blank name included) give the bare
// number: the plural ending belongs to the currency, not to the last word.
TEST_F(AmountWords, NoCurrencyNameAddsNoPlural) {
    for (const char* blank : {"", "   "}) {
        MONEDAS(blank, blank, 166.386);
        // A plural ending added without a name would turn the last word into "cuatros".
        EXPECT_EQ(NUMEROENLETRAS(2904, true), "Dos mil novecientos cuatro") << '"' << blank << '"';
        EXPECT_EQ(NUMEROENLETRAS(2, false), "Dos") << '"' << blank << '"';
        EXPECT_EQ(NUMEROENLETRASCATALAN(2904, true), w1252("Dos mil nou-cents quatre"))
            << '"' << blank << '"';
    }
}

TEST_F(AmountWords, Catalan) {
    // The joining depends on the ten: 21 is "Vint-i-un" but 31 is "Trenta-un". Zero, the sign and
    // the rounded fraction behave as in Spanish.
    const Case cases[] = {
        {0, ""},
        {1, "Un euro"},
        {17, "Disset euros"},
        {21, "Vint-i-un euros"},
        {31, "Trenta-un euros"},
        {100, "Cent euros"},
        {101, "Cent un euros"},
        {200, "Dos-cents euros"},
        {500, "Cinc-cents euros"},
        {1000, "Mil euros"},
        {1000000, "Un milió euros"},
        {21000000, "Vint-i-un milions euros"},
        {1234567.89,
         "Un milió dos-cents trenta-quatre mil cinc-cents seixanta-set euros amb vuitanta-nou "
         "cèntims"},
        {0.01, "Un cèntim"},
        {-12.34, "Dotze euros amb trenta-quatre cèntims"},
        {0.999, "Cent cèntims"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NUMEROENLETRASCATALAN(c.amount, true), w1252(c.words)) << c.amount;
    EXPECT_EQ(NUMEROENLETRASCATALAN(12.5, false), "Dotze pesetas");
}

TEST_F(AmountWords, Basque) {
    // Tens are counted in twenties: 35 is 20 + 15, "Hogeita hamabost", and 50 is 40 + 10,
    // "Berrogeita hamar". The noun has no plural form, and the function takes no currency flag.
    const Case cases[] = {
        {0, ""},
        {1, "Bat euro"},
        {20, "Hogei euro"},
        {21, "Hogeita bat euro"},
        {35, "Hogeita hamabost euro"},
        {50, "Berrogeita hamar euro"},
        {100, "Ehun euro"},
        {101, "Ehun eta bat euro"},
        {150, "Ehun eta berrogeita hamar euro"},
        {1000, "Mila euro"},
        {2000, "Bi mila euro"},
        {1000000, "Bat milioi euro"},
        {1000001, "Bat milioi eta bat euro"},
        {21000000, "Hogeita bat milioi euro"},
        {1234567.89,
         "Bat milioi berrehun eta hogeita hamalau mila bostehun eta hirurogeita zazpi euro eta "
         "laurogeita bederatzi zentimo"},
        {0.2, "Hogei zentimo"},
        {-12.34, "Hamabi euro eta hogeita hamalau zentimo"},
        {0.999, "Ehun zentimo"},
    };
    for (const Case& c : cases) EXPECT_EQ(NUMEROENLETRASEUSKERA(c.amount), c.words) << c.amount;

    CARDINALEUSKERA words;
    // A number the units cannot name gives a question mark instead of failing. 99 is 80 + 19, and
    // an exact hundred such as 900 gets no joining "eta".
    EXPECT_EQ(words.LI(21), "?");
    EXPECT_EQ(words.E2(99), "laurogeita hemeretzi");
    EXPECT_EQ(words.E3(900), "bederatziehun");
}

}  // namespace
