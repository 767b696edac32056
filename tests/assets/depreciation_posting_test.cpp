/*
 * Posts depreciation periods from an asset's schedule and checks the result in the schedule memo,
 * the extra movements with their lines, and the journal. AMORTIZAUNO works on the asset that is
 * current in the table, while depreciateAll goes through the assets one after another. A posted
 * line carries its movement's number in its last field, where 0 means not posted, so memo and
 * movements have to change together.
 */
#include "assets/depreciation_posting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asset_fixture.h"
#include "data/save_mark.h"
#include "support/dbfread.h"
#include "support/killed_saves.h"

namespace vyr::assets {
namespace {

using test::ymd;

// The literals are cut after \xB7 because a hex escape takes in all the hex digits that follow it:
// \xB715 would be one oversized value. The 2020 line ends in December 2021 but starts before it,
// so a range of calendar 2021 leaves it out.
const std::string kTwoYears =
    "2020\xB7"
    "15/12/20\xB7"
    "14/12/21\xB7"
    "100.00\xB7X\xB7"
    "0\r\n"
    "2021\xB7"
    "01/01/21\xB7"
    "31/12/21\xB7"
    "2500.00\xB7X\xB7"
    "0\r\n"
    "2021\xB7"
    "01/01/21\xB7"
    "30/06/21\xB7"
    "0.00\xB7X\xB7"
    "0\r\n"
    "2022\xB7"
    "01/01/22\xB7"
    "31/12/22\xB7"
    "2500.00\xB7X\xB7"
    "0";

class DepreciationPostingTest : public ::testing::Test {
protected:
    test::AssetFixture f;
};

TEST_F(DepreciationPostingTest, PostsTheLinesInsideTheRange) {
    f.addAsset("TORNO", kTwoYears);
    AMORTIZAUNO({}, f.assets(), ymd(2021, 1, 1), ymd(2021, 12, 31), ymd(2021, 12, 31));
    // Only the 2021 line lies wholly inside; the zero line is never posted.
    EXPECT_EQ(f.assets().CUADRO(),
              "2020\xB7"
              "15/12/20\xB7"
              "14/12/21\xB7"
              "100.00\xB7X\xB7"
              "0\r\n"
              "2021\xB7"
              "01/01/21\xB7"
              "31/12/21\xB7"
              "2500.00\xB7X\xB7"
              "1\r\n"
              "2021\xB7"
              "01/01/21\xB7"
              "30/06/21\xB7"
              "0.00\xB7X\xB7"
              "0\r\n"
              "2022\xB7"
              "01/01/22\xB7"
              "31/12/22\xB7"
              "2500.00\xB7X\xB7"
              "0");
    // NUMERO 1 is the same 1 that the posted schedule line now ends with.
    EXPECT_EQ(test::readTableRows(f.extras(), "NUMERO,CNUMERO,FECHA,TIPO,TEXTO"),
              (std::vector<std::string>{"1|1|2021-12-31|Q|AMORTIZACION DE TORNO"}));
    EXPECT_EQ(test::readTableRows(f.extraLines(), "NUMERO,EXTRA,CUENTA,AYUDA,DH,IMPORTE"),
              (std::vector<std::string>{"1|1|6810000|AMORTIZACION INMOVILIZADO MATERIAL|D|2500",
                                        "2|1|2813000|AMORTIZACION ACUMULADA MAQUINARIA|H|2500"}));
    double sum = 0;
    int rows = 0;
    for (const test::JournalRow& r : f.readJournal()) {
        if (r.cuenta.empty()) continue;
        EXPECT_EQ(r.tpasiento, "Q");
        EXPECT_EQ(r.tipo, "X");
        sum += r.importe;
        ++rows;
    }
    // The count backs up the sum, as an empty journal would also add up to 0. The two rows cancel
    // because importe carries debit and credit with opposite signs.
    EXPECT_EQ(rows, 2);
    EXPECT_NEAR(sum, 0, 0.001);

    // A second run posts nothing again: the line reads as realised.
    AMORTIZAUNO({}, f.assets(), ymd(2021, 1, 1), ymd(2021, 12, 31), ymd(2021, 12, 31));
    EXPECT_EQ(test::readTableRows(f.extras(), "NUMERO").size(), 1u);
}

// A posting killed before each of its disk writes in turn, then the
// company opened again: the period's movement, lines, entry and the link in
// the schedule whole, or none of them; every entry balanced, no blank
// record.
TEST_F(DepreciationPostingTest, APostingKilledAtAnyWriteIsWholeOrNone) {
    const std::uint32_t record = f.addAsset("TORNO", kTwoYears);
    const test::KilledSaves saves = test::expectWholeOrNone(
        f.folder(), [&] { f.registry.CERRAR(); },
        [&] {
            // AMORTIZAUNO is given the table and no record number, so the asset has to be made
            // current before each posting.
            f.assets().GOTO(record);
            AMORTIZAUNO({}, f.assets(), ymd(2021, 1, 1), ymd(2021, 12, 31), ymd(2021, 12, 31));
            return true;
        },
        [] { data::RECUPERAGRABACIONES(); }, 6);
    EXPECT_EQ(test::dbfreadFields(saves.whole / "Extra.dbf", "NUMERO,TIPO"),
              (std::vector<std::string>{"1|Q"}));
}

TEST_F(DepreciationPostingTest, WrongAccountsAreNamedOncePerLine) {
    f.addAsset("FURGONETA", kTwoYears, "6810000", "2819999");
    f.addAsset("TORNO", kTwoYears);
    depreciateAll({}, f.assets(), ymd(2020, 1, 1), ymd(2022, 12, 31), ymd(2022, 12, 31),
                  "Amortizando");
    const auto messages = f.ui.texts(test::ScriptedUserInterface::What::Message);
    // Four messages for four lines: the accounts are checked before a zero amount is skipped. The
    // 0.00 line is reported here, yet it gives TORNO no movement below. Refused lines use up no
    // movement number either, as TORNO starts at 1.
    EXPECT_EQ(messages, std::vector<std::string>(4, "FURGONETA\r\nLas cuentas no son correctas"));
    // The second asset got its three periods posted, numbered in a row.
    EXPECT_EQ(test::readTableRows(f.extras(), "NUMERO,CNUMERO,TEXTO"),
              (std::vector<std::string>{"1|1|AMORTIZACION DE TORNO", "2|2|AMORTIZACION DE TORNO",
                                        "3|3|AMORTIZACION DE TORNO"}));
    EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::WaitOpen).size(), 1u);
}

}  // namespace
}  // namespace vyr::assets
