/*
 * Exercises the step from ticked boxes to a journal filter. Entry kinds and document kinds form
 * two groups, and each adds a condition to the text when some of its boxes are off. A group with
 * no box ticked is an error with its own message. The last test applies the texts to a real
 * journal table.
 */
#include "ledger/journal_kind_filter.h"

#include <gtest/gtest.h>

#include "dbf/dbserver.h"
#include "journal_fixture.h"

namespace vyr::ledger {
namespace {

// Takes pointers to members, so a case names the boxes it clears; the others keep their default,
// which is ticked.
JournalKinds withKindsOff(bool JournalKinds::*off1, bool JournalKinds::*off2 = nullptr) {
    JournalKinds kinds;
    kinds.*off1 = false;
    if (off2) kinds.*off2 = false;
    return kinds;
}

TEST(JournalKindFilter, TextOfTheTickedBoxes) {
    JournalKinds onlyRest;
    onlyRest.apertura = onlyRest.regularizacion = onlyRest.cierre = false;
    JournalKinds onlyBanks;
    onlyBanks.emitidas = onlyBanks.recibidas = onlyBanks.extras = false;
    JournalKinds example;
    example.apertura = example.cierre = false;
    example.recibidas = example.movBancos = false;
    const struct {
        // A full group adds no condition, so all boxes ticked give an empty text. The box resto
        // stands for three letters, MPQ, and the others for one each: without apertura and cierre
        // the entry kinds left are R and MPQ.
        JournalKinds kinds;
        const char* filter;
    } cases[] = {
        {JournalKinds{}, ""},
        {onlyRest, "tpAsiento$'MPQ'"},
        {onlyBanks, "tipo$'B'"},
        {example, "tpAsiento$'RMPQ'.and.tipo$'EX'"},
        {withKindsOff(&JournalKinds::resto), "tpAsiento$'ARZ'"},
        {withKindsOff(&JournalKinds::apertura, &JournalKinds::extras),
         "tpAsiento$'RZMPQ'.and.tipo$'ERB'"},
    };
    for (const auto& c : cases) EXPECT_EQ(journalKindFilter(c.kinds), c.filter);
}

TEST(JournalKindFilter, NoEntryKindOrNoDocumentKind) {
    JournalKinds kinds;
    // Entry kinds are looked at first. One box of a group is enough to satisfy it, which is why
    // emitidas can be off here without an error.
    kinds.apertura = kinds.regularizacion = kinds.cierre = kinds.resto = false;
    kinds.emitidas = false;
    EXPECT_EQ(journalKindsError(kinds), "Se ha de indicar alg\xFAn tipo de asiento");
    kinds.cierre = true;
    EXPECT_EQ(journalKindsError(kinds), "");
    kinds.recibidas = kinds.movBancos = kinds.extras = false;
    EXPECT_EQ(journalKindsError(kinds), "No se ha indicado quien genera los asientos");
}

// The text is a filter the table driver takes: manual rows (no document
// kind) drop out once a document kind is left out.
TEST(JournalKindFilter, FilterAppliedToTheJournal) {
    test::JournalFixture f;
    const runtime::Date day = test::ymd(2025, 1, 1);
    f.addRow('E', 1, "4300000", 100, day, 1, " ", 'M');
    f.addRow('X', 2, "5720000", 100, day, 2, " ", 'A');
    f.addRow('B', 3, "5720000", 100, day, 3, " ", 'Q');
    f.addRow(' ', 4, "5720000", 100, day, 4, " ", 'M');
    data::FDIARIO& journal = f.journal();
    // Gives the numbers of the entries that pass, run together: "134" means entries 1, 3 and 4.
    // The filter is cleared at the end so the next call starts from the whole journal.
    auto entries = [&journal](const std::string& filter) {
        EXPECT_TRUE(journal.SETFILTER(filter)) << filter;
        std::string seen;
        for (journal.GOTOP(); !journal.EOF_(); journal.SKIP())
            seen += std::to_string(static_cast<int>(journal.ASIENTO()));
        journal.CLEARFILTER();
        return seen;
    };
    JournalKinds restOnly;
    restOnly.apertura = restOnly.regularizacion = restOnly.cierre = false;
    // Entry 2 is of kind 'A' and drops out. Row 4 has no document kind, but no condition looks at
    // it here.
    EXPECT_EQ(entries(journalKindFilter(restOnly)), "134");
    JournalKinds noBanks;
    noBanks.movBancos = false;
    // With banks off the document kind must be one of the remaining letters. That drops entry 3,
    // and also row 4, whose blank is none of them. Taking apertura off as well drops entry 2.
    EXPECT_EQ(entries(journalKindFilter(noBanks)), "12");
    noBanks.apertura = false;
    EXPECT_EQ(entries(journalKindFilter(noBanks)), "1");
}

}  // namespace
}  // namespace vyr::ledger
