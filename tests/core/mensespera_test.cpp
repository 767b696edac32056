#include "core/mensespera.h"

#include <gtest/gtest.h>

#include "support/scripted_user_interface.h"

namespace vyr::core {
namespace {

using test::ScriptedUserInterface;
using What = ScriptedUserInterface::What;

// The last position sent for a bar, or -1 when the bar was hidden (total 0).
long long lastBar(const ScriptedUserInterface& ui, int bar) {
    for (auto it = ui.events().rbegin(); it != ui.events().rend(); ++it) {
        if (it->what == What::WaitProgress && it->bar == bar) {
            return it->total == 0 ? -1 : it->position;
        }
    }
    return -2;
}

TEST(WaitPercentTest, RoundsHalvesAwayAndCapsAtHundred) {
    struct Case {
        long long position, total;
        int percent;
    };
    const Case cases[] = {
        {4, 1000, 0},      {5, 1000, 1},
        {1000, 1000, 100}, {1200, 1000, 100},
        {1, 3, 33},        {2, 3, 67},
        {7, 0, 0},         {7, -5, 0},
        {-5, 1000, -1},    {3000000000LL, 6000000000LL, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(waitPercent(c.position, c.total), c.percent) << c.position << "/" << c.total;
    }
}

TEST(MensEsperaTest, MainBarOnlyMovesForward) {
    ScriptedUserInterface ui;
    MENSESPERA("Exportando", false, 1000);
    ASSERT_NE(MENSESPERA_ACTUAL(), nullptr);
    EXPECT_EQ(ui.texts(What::WaitText).back(), "Exportando");
    for (int p = 1; p <= 4; ++p) MENSESPERAPOSICION(p);
    EXPECT_EQ(MENSESPERA_ACTUAL()->mainPercent(), 0);
    MENSESPERAPOSICION(5);
    EXPECT_EQ(lastBar(ui, 1), 1);
    MENSESPERAPOSICION(500);
    MENSESPERAPOSICION(100);
    EXPECT_EQ(lastBar(ui, 1), 50);
    MENSESPERAPOSICION(1200);
    EXPECT_EQ(lastBar(ui, 1), 100);
    // A new total starts counting again but keeps showing what it showed.
    MENSESPERATOTAL(10);
    EXPECT_EQ(MENSESPERA_ACTUAL()->mainPercent(), 100);
    MENSESPERAPOSICION(1);
    EXPECT_EQ(lastBar(ui, 1), 10);
    MENSESPERATOTAL(0);
    EXPECT_EQ(lastBar(ui, 1), -1);
    FINMENSESPERA();
    EXPECT_FALSE(ui.waitIsOpen());
}

TEST(MensEsperaTest, NegativeTotalNeverAdvances) {
    ScriptedUserInterface ui;
    MENSESPERA("x", false, -10);
    MENSESPERAPOSICION(5);
    EXPECT_EQ(MENSESPERA_ACTUAL()->mainPercent(), 0);
    FINMENSESPERA();
}

TEST(MensEsperaTest, SecondBarFollowsEveryPosition) {
    ScriptedUserInterface ui;
    MENSESPERA("x");
    EXPECT_EQ(MENSESPERA_ACTUAL()->secondPercent(), -1);
    MENSESPERATOTALSEC(4);
    MENSESPERAPOSICIONSEC(3);
    EXPECT_EQ(lastBar(ui, 2), 75);
    MENSESPERAPOSICIONSEC(1);
    EXPECT_EQ(lastBar(ui, 2), 25);
    MENSESPERATOTALSEC(0);
    EXPECT_EQ(lastBar(ui, 2), -1);
    FINMENSESPERA();
}

TEST(MensEsperaTest, TotalZeroHidesTheMainBar) {
    ScriptedUserInterface ui;
    MENSESPERA("x", false, 0);
    EXPECT_EQ(MENSESPERA_ACTUAL()->mainPercent(), -1);
    EXPECT_EQ(lastBar(ui, 1), -1);
    FINMENSESPERA();
}

TEST(MensEsperaTest, OpeningAgainReplacesTheBox) {
    ScriptedUserInterface ui;
    MENSESPERA("uno");
    MENSESPERAPRINCIPAL("Cabecera");
    MENSESPERA("dos");
    int opens = 0, closes = 0;
    for (const auto& e : ui.events()) {
        opens += e.what == What::WaitOpen;
        closes += e.what == What::WaitClose;
    }
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(ui.texts(What::WaitHeading).back(), "Cabecera");
    EXPECT_TRUE(ui.waitIsOpen());
    FINMENSESPERA();
    EXPECT_FALSE(ui.waitIsOpen());
}

TEST(MensEsperaTest, ConfirmedCancelStaysForTheBoxsLife) {
    ScriptedUserInterface ui;
    ui.cancelWaitAt(2);
    MENSESPERA("x", true, 10);
    EXPECT_FALSE(MENSESPERACANCELADO());
    EXPECT_TRUE(MENSESPERACANCELADO());
    EXPECT_TRUE(MENSESPERACANCELADO());
    FINMENSESPERA();
    MENSESPERA("y", true, 10);
    EXPECT_FALSE(MENSESPERACANCELADO());
    FINMENSESPERA();
}

TEST(MensEsperaTest, EverythingIsHarmlessWithoutABox) {
    ScriptedUserInterface ui;
    FINMENSESPERA();
    MENSESPERATEXTO("x");
    MENSESPERAPRINCIPAL("x");
    MENSESPERATOTAL(5);
    MENSESPERAPOSICION(5);
    MENSESPERATOTALSEC(5);
    MENSESPERAPOSICIONSEC(5);
    CAMBIOMENSESPERA("x", true, 5);
    EXPECT_FALSE(MENSESPERACANCELADO());
    EXPECT_TRUE(ui.events().empty());
}

}  // namespace
}  // namespace vyr::core
