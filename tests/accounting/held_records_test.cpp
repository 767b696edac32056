/*
 * Runs four deleting routines while a second opening of the same table file holds a lock on a
 * record they must delete. Each case supplies a `prepare` step that lays out the data and answers
 * the record to hold, and a `run` step that calls the routine. The loop writes the tables out,
 * takes the lock from the second server, and expects false, a record still undeleted and one
 * message saying it is in use. The cases share one company, so rows of earlier cases stay in place
 * for later ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/due_date_set.h"
#include "accounting/entry_services.h"
#include "accounting/extra_list_tools.h"
#include "accounting/extra_writer.h"
#include "accounting/references.h"
#include "data/fadjuntos.h"
#include "data/fdiario.h"
#include "data/fextras.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "journal_fixture.h"

namespace vyr::accounting {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

// A record another user holds stops the routine that has to delete it:
// the routine answers false (its caller then stops, or takes its save
// back) instead of going on as if the record were gone.
class HeldRecords : public ::testing::Test {
protected:
    void SetUp() override {
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
    }
    data::JSERVER& table(int number) { return *f.registry.N<data::JSERVER>(number); }
    // Posts a balanced extra (100 against -100) and answers what the writer gives back, which the
    // cases then use as the extra's number to find its journal rows and its record in the list.
    double postedExtra() {
        ExtraMovementWriter writer;
        ExtraGenerado extra;
        extra.fecha = ymd(2024, 3, 1);
        extra.texto = "RETENIDO";
        extra.lineas = {{"4300001", "RETENIDO", 100}, {"7000000", "RETENIDO", -100}};
        return writer.GRABA(extra);
    }
    // The record of the first live journal row of extra `numero`.
    std::uint32_t journalRowOf(double numero) {
        auto& journal = *f.registry.N<data::FDIARIO>(data::kDiario);
        // Goes by record number, whatever order is set on the journal. Rows with an empty account
        // are passed over, so the record held is one of the two account lines.
        for (std::uint32_t r = 1; r <= journal.RECCOUNT(); ++r) {
            journal.GOTO(r);
            if (!journal.DELETED() && journal.TIPO() == "X" && journal.NUMERO() == numero &&
                !journal.CUENTA().empty())
                return r;
        }
        // Record numbers start at 1, so 0 means nothing was found and trips the ASSERT_GT on
        // `held`.
        return 0;
    }

    test::JournalFixture f;
};

TEST_F(HeldRecords, ARecordAnotherUserHoldsStopsTheRoutine) {
    struct Case {
        const char* name;
        int table;
        // Lays out the data; answers the record the other user holds.
        std::function<std::uint32_t()> prepare;
        std::function<bool()> run;
    };
    // Captured by reference: `prepare` stores the number here and `run` reads it later, so it has
    // to outlive both lambdas.
    double extra = 0;
    const std::vector<Case> cases{
        {"the entry of a document", data::kDiario,
         [&] {
             extra = postedExtra();
             return journalRowOf(extra);
         },
         [&] { return BORRAASIENTO("X", extra, " ", false); }},
        {"a reference taken off a record", data::kReferenciasAsignadas,
         [&] {
             auto& rows = *f.registry.N<data::FREFAPUNTES>(data::kReferenciasAsignadas);
             // Writes references 1 and 2 for X 40 and answers the record of the second. `run` then
             // puts only 1 as the new list, so 2 is the row to be taken off and the one held.
             for (int type : {1, 2}) {
                 EXPECT_TRUE(rows.APPEND());
                 rows.TIPO("X");
                 rows.NUMERO(type);
                 rows.TPNUMERO(40);
             }
             return rows.RECNO();
         },
         [] {
             ACTREF references(nullptr, "X", 40);
             references.PONNUEVAS({1});
             return references.GRABA(40);
         }},
        {"the due dates of a document", data::kVencimientos,
         [] {
             CLVTOS dueDates("X", 7);
             dueDates.CREANUEVO(60, ymd(2024, 4, 1));
             dueDates.CREANUEVO(40, ymd(2024, 5, 1));
             EXPECT_TRUE(dueDates.GRABA(7));
             // The held record is the second due date (the 40), not the first.
             return dueDates.UNVTO(2).record;
         },
         [] { return VTOS_BORRA("X", 7); }},
        {"an extra with its entry", data::kDiario,
         [&] {
             extra = postedExtra();
             return journalRowOf(extra);
         },
         [&] {
             auto& extras = *f.registry.N<data::FEXTRAS>(data::kExtras);
             extras.SETORDER(data::orders::extras::kNumero);
             // BORRAEXTRAACTUAL is given no number, so the table has to stand on the extra before
             // the call.
             EXPECT_TRUE(extras.SEEK(runtime::Value(extra)));
             return BORRAEXTRAACTUAL(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t held = c.prepare();
        ASSERT_GT(held, 0u);
        // Committing lets the second server find the new rows in the file, and unlocking drops
        // locks left by `prepare`, which could otherwise refuse the RLOCK below.
        for (int t : {data::kDiario, data::kDiarioTxt, data::kExtras, data::kExapun,
                      data::kVencimientos, data::kReferenciasAsignadas}) {
            ASSERT_TRUE(table(t).COMMIT());
            table(t).UNLOCK();
        }
        data::JSERVER other(table(c.table).FILESPEC(), true);
        ASSERT_TRUE(other.RLOCK(held));
        // Messages from `prepare` must not count, because exactly one is expected from `run`.
        f.ui.clear();
        EXPECT_FALSE(c.run());
        // The row is looked at through the server that holds it, placed on it again before its
        // deletion mark is read.
        other.GOTO(held);
        EXPECT_FALSE(other.DELETED());
        const std::vector<std::string> told = f.ui.texts(What::Message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("en uso por otro usuario"), std::string::npos) << told[0];
        other.UNLOCK();
    }
    // The extra whose entry could not go is still in the list.
    auto& extras = *f.registry.N<data::FEXTRAS>(data::kExtras);
    // `extra` now has the number posted by the last case, the one that tried to delete the extra
    // together with its entry.
    extras.SETORDER(data::orders::extras::kNumero);
    EXPECT_TRUE(extras.SEEK(runtime::Value(extra)));
}

}  // namespace
}  // namespace vyr::accounting
