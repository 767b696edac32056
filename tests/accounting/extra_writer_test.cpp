/*
 * Checks the writer that stores generated extra movements as a header, its lines and a journal
 * entry. Each GRABA takes the next movement number, the next line numbers and a number within the
 * series and year, and returns the movement number. The tests first put rows in the tables
 * directly, as another writer would, and then compare what the writer adds with what was there.
 */
#include "accounting/extra_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/fdiario.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"

namespace vyr::accounting {
namespace {

using test::ymd;

class ExtraWriterTest : public ::testing::Test {
protected:
    data::FEXTRAS& extras() { return *f.registry.N<data::FEXTRAS>(data::kExtras); }
    data::FEXAPUNTES& lines() { return *f.registry.N<data::FEXAPUNTES>(data::kExapun); }
    // A movement stored by someone else: header only.
    void storeHeader(double numero, runtime::Date fecha, const std::string& serie, double cnumero) {
        // A failed ASSERT leaves only this helper, not the calling test. The fields that follow
        // are written to the record just appended; type and text stay blank.
        ASSERT_TRUE(extras().APPEND());
        extras().NUMERO(numero);
        extras().FECHA(fecha);
        extras().TIPONUM(serie);
        extras().CNUMERO(cnumero);
    }
    // A balanced sale: 121 - 100 - 21 = 0. Positive amounts are debits and negative ones credits.
    // An empty series is stored as series 0.
    static ExtraGenerado entry(runtime::Date fecha, const std::string& texto,
                               const std::string& serie = "") {
        ExtraGenerado e;
        e.fecha = fecha;
        e.texto = texto;
        e.serie = serie;
        e.lineas = {
            {"4300001", "Cliente", 121}, {"7000000", "Venta", -100}, {"4770000", "IVA", -21}};
        return e;
    }

    test::JournalFixture f;
};

TEST_F(ExtraWriterTest, WritesHeadersLinesAndPostsThem) {
    storeHeader(4, ymd(2024, 3, 1), "0", 9);
    // One line numbered 10 under movement 4, so that line numbers and movement numbers are seen to
    // advance separately.
    ASSERT_TRUE(lines().APPEND());
    lines().NUMERO(10);
    lines().EXTRA(4);
    ExtraMovementWriter writer;
    EXPECT_EQ(writer.nextExtra(), 5);
    EXPECT_EQ(writer.nextLine(), 11);
    EXPECT_EQ(writer.GRABA(entry(ymd(2024, 5, 2), "PRIMERO")), 5);
    // Series 0 already holds number 9 in 2024, so this movement takes 10.
    EXPECT_EQ(writer.lastNumber(), 10u);
    EXPECT_EQ(writer.GRABA(entry(ymd(2025, 1, 2), "SEGUNDO")), 6);
    EXPECT_EQ(writer.lastNumber(), 1u);  // a new year starts its series again

    EXPECT_EQ(test::readTableRows(extras(), "NUMERO,CNUMERO,TIPONUM,FECHA,TIPO,CLAVE,TEXTO"),
              (std::vector<std::string>{"4|9|0|2024-03-01|||", "5|10|0|2024-05-02|M||PRIMERO",
                                        "6|1|0|2025-01-02|M||SEGUNDO"}));
    // Lines are numbered on across movements, 11 to 13 and then 14 to 16. The sign becomes D or H
    // and the amount is stored positive, so -100 is H 100.
    EXPECT_EQ(test::readTableRows(lines(), "NUMERO,EXTRA,CUENTA,AYUDA,DH,IMPORTE"),
              (std::vector<std::string>{"10|4||||None", "11|5|4300001|Cliente|D|121",
                                        "12|5|7000000|Venta|H|100", "13|5|4770000|IVA|H|21",
                                        "14|6|4300001|Cliente|D|121", "15|6|7000000|Venta|H|100",
                                        "16|6|4770000|IVA|H|21"}));
    double posted = 0;
    int rows = 0;
    for (const test::JournalRow& r : f.readJournal()) {
        // Rows without an account are passed over, which leaves the three postings of movement 5.
        if (r.tipo != "X" || r.numero != 5 || r.cuenta.empty()) continue;
        // Journal amounts keep their sign, so a balanced entry adds up to zero within rounding.
        posted += r.importe;
        ++rows;
    }
    EXPECT_EQ(rows, 3);
    EXPECT_NEAR(posted, 0, 0.001);
}

// The journal still holds an entry of movement 5, whose header was removed
// without it: the writer's movement 5 replaces that entry rather than
// posting beside it.
TEST_F(ExtraWriterTest, AnEntryLeftOverUnderTheNextNumberIsReplaced) {
    storeHeader(4, ymd(2024, 3, 1), "0", 9);
    auto& journal = *f.registry.N<data::FDIARIO>(data::kDiario);
    // The leftover entry balances and shares account 4300001 with the new one, while 5720001
    // occurs only in the old.
    for (const auto& [account, amount] : {std::pair{"5720001", 50.0}, {"4300001", -50.0}}) {
        ASSERT_TRUE(journal.APPEND());
        journal.ASIENTO(1);
        journal.FECHA(ymd(2024, 4, 1));
        journal.TIPO("X");
        journal.NUMERO(5);
        journal.MULTI(" ");
        journal.CUENTA(account);
        journal.IMPORTE(amount);
    }
    // The highest header is 4, so the writer arrives at 5, the number the journal already uses.
    ExtraMovementWriter writer;
    EXPECT_EQ(writer.GRABA(entry(ymd(2024, 5, 2), "PRIMERO")), 5);

    std::vector<std::string> accounts;
    for (const test::JournalRow& r : f.readJournal())
        if (r.tipo == "X" && r.numero == 5 && !r.cuenta.empty()) accounts.push_back(r.cuenta);
    // If the old entry had stayed, 5720001 would be listed and 4300001 would appear twice.
    EXPECT_EQ(accounts, (std::vector<std::string>{"4300001", "7000000", "4770000"}));
}

TEST_F(ExtraWriterTest, SeriesNumbersAreCheckedAgainstTheTableAsTheyAreWritten) {
    ExtraMovementWriter writer(false);
    // Takes number 1 in series 0, so a writer relying on its own count alone would give 2 next.
    writer.GRABA(entry(ymd(2024, 5, 2), "UNO"));
    // Numbers another writer stored after the cache was built, in the
    // default series and in a series the company's list does not hold.
    storeHeader(50, ymd(2024, 6, 1), "0", 7);
    // All dates here fall in 2024, since a new year would restart the numbering.
    storeHeader(51, ymd(2024, 6, 1), "K", 3);
    writer.GRABA(entry(ymd(2024, 6, 2), "DOS"));
    // The stored 7 is found when the header is written, which gives 8.
    EXPECT_EQ(writer.lastNumber(), 8u);
    writer.GRABA(entry(ymd(2024, 6, 3), "TRES", "K"));
    EXPECT_EQ(writer.lastNumber(), 4u);
    // K goes on from the writer's own 4, reached from the stored 3.
    writer.GRABA(entry(ymd(2024, 6, 4), "CUATRO", "K"));
    EXPECT_EQ(writer.lastNumber(), 5u);
}

}  // namespace
}  // namespace vyr::accounting
