#include "accounting/entry_writer.h"

#include <gtest/gtest.h>

#include "runtime/error.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "accounting/journal_texts.h"
#include "core/globals.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "journal_fixture.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/child.h"
#include "support/files.h"

namespace vyr::accounting {
namespace {

namespace fs = std::filesystem;
using test::ymd;

// Entries each user posts in the two-writer test, and their period.
constexpr int kEntriesEach = 1500;
const std::vector<settings::PeriodoContable> kYear2024 = {{ymd(2024, 1, 1), ymd(2024, 12, 31)}};

std::vector<EntryLine> twoLines(int n) { return {{"6000000", double(n)}, {"5720000", -double(n)}}; }

// The other user of the two-writer test: a run of this test program that
// opens the journal named by VYR_ENTRY_WRITER_JOURNAL shared, says "ready"
// beside it, and posts its entries as soon as "go" appears there.
int postAsAnotherUser(const fs::path& journalFile) {
    const fs::path folder = journalFile.parent_path();
    dbf::setDefaultFolder(folder);
    dbf::setExclusiveDefault(false);
    dbf::setDeletedHidden(true);
    core::NDIGITOSCUENTA = 7;
    settings::companySettings().APERIODOSCONTABLES = kYear2024;
    data::FDIARIO journal(journalFile);
    data::FDIARIOTXT texts;
    ASIENTOS writer(journal, texts);
    test::writeFile(folder / "ready", "");
    // Spins rather than sleeps, so that both users start at once.
    while (!fs::exists(folder / "go")) {
    }
    std::vector<EntryText> none;
    std::vector<OldJournalRow> old;
    for (int n = 1; n <= kEntriesEach; ++n) {
        std::vector<EntryLine> lines = twoLines(n);
        writer.GRABA("R", n, ymd(2024, 6, 1), "M", "K2", lines, none, old);
    }
    return journal.COMMIT() ? 0 : 4;
}

class OtherUserMode : public ::testing::Environment {
public:
    void SetUp() override {
        const char* journal = std::getenv("VYR_ENTRY_WRITER_JOURNAL");
        if (!journal) return;
        try {
            std::_Exit(postAsAnotherUser(journal));
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
            std::_Exit(3);
        }
    }
};
[[maybe_unused]] const auto* const kOtherUserMode =
    ::testing::AddGlobalTestEnvironment(new OtherUserMode);

class EntryWriterTest : public ::testing::Test {
protected:
    data::FDIARIO& journal() { return *f.registry.N<data::FDIARIO>(data::kDiario); }
    data::FDIARIOTXT& texts() { return *f.registry.N<data::FDIARIOTXT>(data::kDiarioTxt); }

    // The entry's stored rows, as the posting reads them before writing.
    std::vector<OldJournalRow> oldRows(const std::string& tipo, double numero,
                                       const std::string& multi = " ") {
        std::vector<OldJournalRow> rows;
        data::FDIARIO& j = journal();
        j.SETORDER(2);
        for (j.SEEK(runtime::Value(textKey(tipo, numero, multi, "")));
             !j.EOF_() && j.TIPO() == tipo && j.NUMERO() == numero && j.MULTI() == multi;
             j.SKIP(1)) {
            rows.push_back({j.RECNO(), j.ASIENTO()});
        }
        return rows;
    }
    std::vector<EntryText> oldTexts(const std::string& tipo, double numero,
                                    const std::string& multi = " ") {
        std::vector<EntryText> rows;
        data::FDIARIOTXT& t = texts();
        t.SETORDER(1);
        for (t.SEEK(runtime::Value(textKey(tipo, numero, multi, "")));
             !t.EOF_() && t.TIPO() == tipo && t.NUMERO() == numero && t.MULTI() == multi;
             t.SKIP(1)) {
            rows.push_back(EntryText::fromTable(t));
        }
        return rows;
    }
    // Posts an entry over whatever it had before.
    void post(const std::string& tipo, double numero, runtime::Date fecha,
              std::vector<EntryLine> lines, const std::string& tpasiento = "M",
              std::vector<EntryText> extraTexts = {}) {
        std::vector<OldJournalRow> old = oldRows(tipo, numero);
        std::vector<EntryText> textos = oldTexts(tipo, numero);
        for (EntryText& t : extraTexts) textos.push_back(t);
        writer.GRABA(tipo, numero, fecha, tpasiento, "K1", lines, textos, old);
    }
    // {account, amount} of the living rows in record order.
    std::vector<std::pair<std::string, double>> living() {
        std::vector<std::pair<std::string, double>> out;
        for (const test::JournalRow& r : f.readJournal()) {
            if (!r.deleted) out.emplace_back(r.cuenta, r.importe);
        }
        return out;
    }

    test::JournalFixture f;
    ASIENTOS writer;
};

TEST_F(EntryWriterTest, DebitsThenTheHeadRowThenTheCredits) {
    post("E", 7, ymd(2024, 3, 1), {{"4300001", 121}, {"7000000", -100}, {"4770000", -21}});
    const std::vector<test::JournalRow> rows = f.readJournal();
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::pair<std::string, double>> expected = {
        {"4300001", 121}, {"", 0}, {"7000000", -100}, {"4770000", -21}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].cuenta, expected[i].first);
        EXPECT_DOUBLE_EQ(rows[i].importe, expected[i].second);
        EXPECT_EQ(rows[i].asiento, 1);
        EXPECT_EQ(rows[i].fecha, "2024-03-01");
        EXPECT_EQ(rows[i].tipo, "E");
        EXPECT_EQ(rows[i].numero, 7);
        EXPECT_EQ(rows[i].tpasiento, "M");
        EXPECT_FALSE(rows[i].deleted);
    }
}

// A line with an amount and no account is refused before anything is
// written: the entry it would replace stays as it was. A line of nothing
// on no account is merely left out.
TEST_F(EntryWriterTest, ALineWithoutAnAccountIsRefusedBeforeAnyWrite) {
    post("X", 3, ymd(2024, 3, 1), {{"4770000", 100}, {"4720000", -100}});
    const std::vector<test::JournalRow> before = f.readJournal();
    try {
        post("X", 3, ymd(2024, 3, 1), {{"4770000", 100}, {"4720000", -60}, {"   ", -40}});
        FAIL() << "written";
    } catch (const runtime::Error& e) {
        EXPECT_NE(e.description().find("movimiento extra n\xBA 3 tiene un apunte sin cuenta"),
                  std::string::npos)
            << e.description();
    }
    EXPECT_EQ(f.readJournal().size(), before.size());
    EXPECT_EQ(living(), (std::vector<std::pair<std::string, double>>{
                            {"4770000", 100}, {"", 0}, {"4720000", -100}}));

    post("X", 3, ymd(2024, 3, 1), {{"4770000", 100}, {"", 0}, {"4720000", -100}});
    EXPECT_EQ(living().size(), 3u);
}

// Merging, by the company setting and the document kind.
TEST_F(EntryWriterTest, LinesMergeByAccount) {
    struct Case {
        const char* name;
        bool noReduce;
        std::string tipo;
        std::vector<EntryLine> lines;
        std::vector<std::pair<std::string, double>> rows;
    };
    const std::vector<Case> cases = {
        {"two amounts on one account",
         false,
         "X",
         {{"5720000", 50}, {"5720000", 30}, {"4000000", -80}},
         {{"5720000", 80}, {"", 0}, {"4000000", -80}}},
        {"NOREDUCEAPUNTES keeps an extra's lines",
         true,
         "X",
         {{"5720000", 50}, {"5720000", 30}, {"4000000", -80}},
         {{"5720000", 50}, {"5720000", 30}, {"", 0}, {"4000000", -80}}},
        {"NOREDUCEAPUNTES merges a bank movement of two lines",
         true,
         "B",
         {{"5720000", 50}, {"5720000", -50}},
         {}},
        {"NOREDUCEAPUNTES keeps a bank movement of three lines",
         true,
         "B",
         {{"5720000", 50}, {"5720000", 30}, {"4300000", -80}},
         {{"5720000", 50}, {"5720000", 30}, {"", 0}, {"4300000", -80}}},
        {"NOREDUCEAPUNTES still merges invoices",
         true,
         "E",
         {{"4300000", 50}, {"4300000", 30}, {"7000000", -80}},
         {{"4300000", 80}, {"", 0}, {"7000000", -80}}},
        {"a debit and a credit that cancel leave nothing",
         false,
         "X",
         {{"5720000", 100}, {"5720000", -100}},
         {}},
        {"cents that cancel in binary leave nothing",
         false,
         "X",
         {{"5720000", 10.10}, {"5720000", 20.20}, {"5720000", -30.30}},
         {}},
        {"a last line of rounding noise is no row",
         false,
         "X",
         {{"5720000", 10}, {"4000000", -10}, {"6000000", 1e-9}},
         {{"5720000", 10}, {"", 0}, {"4000000", -10}}},
        {"a two-digit account is padded with zeros",
         false,
         "X",
         {{"43", 5}, {"70", -5}},
         {{"4300000", 5}, {"", 0}, {"7000000", -5}}},
    };
    double numero = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::companySettings().NOREDUCEAPUNTES = c.noReduce;
        // Each case posts over an entry that had rows, so an empty result
        // also shows the old rows deleted.
        post(c.tipo, numero, ymd(2024, 1, 10), {{"1000000", 1}, {"1100000", -1}});
        post(c.tipo, numero, ymd(2024, 1, 10), c.lines);
        EXPECT_EQ(living(), c.rows);
        // Clear the case away.
        post(c.tipo, numero, ymd(2024, 1, 10), {});
        ++numero;
    }
}

TEST_F(EntryWriterTest, OldRowsAreRewrittenInPlaceAndTheRestDeletedOrAppended) {
    // n rows with the head row: n - 2 debits and one credit.
    auto lines = [](int n) {
        std::vector<EntryLine> out;
        for (int i = 1; i < n - 1; ++i) out.push_back({"60000" + std::to_string(10 + i), 10.0});
        out.push_back({"5720000", -10.0 * (n - 2)});
        return out;
    };
    struct Case {
        int before;
        int after;
        std::vector<std::string> accounts;  // record order, "-" a deleted record
    };
    const std::vector<Case> cases = {
        {5, 3, {"6000011", "", "5720000", "-", "-"}},
        {5, 7, {"6000011", "6000012", "6000013", "6000014", "6000015", "", "5720000"}},
    };
    double numero = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        const std::size_t first = f.readJournal().size();
        post("X", numero, ymd(2024, 2, 1), lines(c.before));
        post("X", numero, ymd(2024, 2, 1), lines(c.after));
        std::vector<test::JournalRow> rows = f.readJournal();
        ASSERT_EQ(rows.size(), first + c.accounts.size());
        for (std::size_t i = 0; i < c.accounts.size(); ++i) {
            const test::JournalRow& r = rows[first + i];
            EXPECT_EQ(r.deleted ? "-" : r.cuenta, c.accounts[i]) << i;
        }
        ++numero;
    }
}

TEST_F(EntryWriterTest, AnotherUserSeesTheEntryWholeAndLocksItsRowsMeanwhile) {
    post("X", 1, ymd(2024, 2, 1), {{"6000001", 10}, {"6000002", 20}, {"5720000", -30}});
    journal().UNLOCK();  // as the save that posted it ends
    const std::uint32_t before = journal().RECCOUNT();
    ASSERT_EQ(before, 4u);
    // Another user of the journal looks at each row the writer appends.
    dbf::DBSERVER other(journal().FILESPEC(), true);
    std::vector<std::uint32_t> countsSeen;
    std::vector<bool> rowLocked;
    const dbf::DBSERVER::ChangeObserver previous = dbf::DBSERVER::changeObserver();
    dbf::DBSERVER::changeObserver() = [&](dbf::DBSERVER& table, dbf::DBSERVER::Change change) {
        if (&table != &journal() || change != dbf::DBSERVER::Change::Appended) return;
        countsSeen.push_back(other.RECCOUNT());
        rowLocked.push_back(other.RLOCK(2));
        other.UNLOCK();
    };
    try {
        post("X", 2, ymd(2024, 2, 2), {{"6000001", 5}, {"6000002", 6}, {"5720000", -11}});
    } catch (...) {
        dbf::DBSERVER::changeObserver() = previous;
        throw;
    }
    dbf::DBSERVER::changeObserver() = previous;
    // Not a row of the entry before the whole of it, with its keys.
    EXPECT_EQ(countsSeen, std::vector<std::uint32_t>(4, before));
    EXPECT_EQ(rowLocked, std::vector<bool>(4, true));
    EXPECT_EQ(other.RECCOUNT(), before + 4);
    ASSERT_TRUE(other.SETORDER(2));
    EXPECT_TRUE(other.SEEK(runtime::Value(textKey("X", 2, " ", ""))));
    std::uint64_t keys = 0;
    for (; !other.EOF_() && other.FIELDGET("NUMERO").asNumber() == 2; other.SKIP(1)) ++keys;
    EXPECT_EQ(keys, 4u);
}

TEST_F(EntryWriterTest, MergingRewritesTheCallersLines) {
    std::vector<EntryLine> lines = {{"43", 50}, {"4300000", 30}, {"70", -80}};
    const std::vector<MergedLine>& merged = writer.REDUCEAPUNTES(lines, "E");
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].cuenta, "4300000");
    EXPECT_DOUBLE_EQ(merged[0].importe, 80);
    EXPECT_EQ(merged[1].cuenta, "7000000");
    EXPECT_EQ(lines[0].cuenta, "4300000");
    EXPECT_DOUBLE_EQ(lines[0].importe, 50);  // the first keeps its own amount
    EXPECT_DOUBLE_EQ(lines[1].importe, 0);   // merged into it
    EXPECT_EQ(lines[2].cuenta, "7000000");
}

TEST_F(EntryWriterTest, TextDatesAreRepairedFromTheirEntries) {
    post("X", 1, ymd(2024, 4, 1), {{"6000000", 3}, {"5700000", -3}});
    const std::uint32_t text = f.addText('X', 1, " ", "", "ENTRY");
    const std::uint32_t orphan = f.addText('X', 99, " ", "", "NO ENTRY");
    texts().GOTO(orphan);
    texts().FECHA(ymd(2020, 1, 1));
    journal().SETORDER(3);
    journal().GOTOP();
    const std::uint32_t record = journal().RECNO();
    writer.ERRORFECHATXT();
    EXPECT_EQ(journal().INDEXORD(), 3);
    EXPECT_EQ(journal().RECNO(), record);
    texts().GOTO(text);
    EXPECT_EQ(texts().FECHA(), ymd(2024, 4, 1));
    texts().GOTO(orphan);
    EXPECT_EQ(texts().FECHA(), ymd(2020, 1, 1));
}

TEST_F(EntryWriterTest, EntryNumbersFollowThePeriods) {
    // An opening extra movement gets 1.
    post("X", 1, ymd(2014, 1, 1), {{"1000000", -5}, {"5720000", 5}}, "A");
    EXPECT_EQ(journal().ASIENTO(), 1);
    // Entries of 2013, before the opening entry, form their own period.
    post("X", 2, ymd(2013, 3, 15), {{"6000000", 5}, {"5720000", -5}});
    settings::companySettings().GRABARPERIODOSCONTABLES();
    post("X", 3, ymd(2013, 6, 1), {{"6000000", 5}, {"5720000", -5}});
    post("X", 4, ymd(2014, 6, 20), {{"6000000", 5}, {"5720000", -5}});
    std::map<double, double> numbers;
    for (const test::JournalRow& r : f.readJournal()) {
        if (!r.deleted && r.cuenta.empty()) numbers[r.numero] = r.asiento;
    }
    EXPECT_EQ(numbers, (std::map<double, double>{{1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    settings::companySettings().GRABARPERIODOSCONTABLES();
    EXPECT_EQ(settings::companySettings().LEEPERIODOSCONTABLES_TODOS(),
              (std::vector<settings::PeriodoContable>{{ymd(2013, 3, 15), ymd(2013, 12, 31)},
                                                      {ymd(2014, 1, 1), ymd(2014, 6, 20)}}));
}

// Documents posted out of date order: an entry dated before the journal's
// first row, in a year that has entries, follows their numbers rather than
// taking 1 again. The date lies in no period until the periods are worked
// out again, and then the first period starts on it and holds all three
// entries: a 1 would be the number of two of them.
TEST_F(EntryWriterTest, AnEntryBeforeTheFirstRowOfItsYearTakesTheNextNumber) {
    post("E", 1, ymd(2025, 1, 15), {{"4300001", 121}, {"7000000", -121}});
    post("R", 1, ymd(2025, 1, 8), {{"6000000", 50}, {"4000001", -50}});
    EXPECT_EQ(journal().ASIENTO(), 2);
    post("X", 1, ymd(2025, 1, 2), {{"5720000", 10}, {"1000000", -10}});
    EXPECT_EQ(journal().ASIENTO(), 3);
    f.commitAll();
    settings::companySettings().GRABARPERIODOSCONTABLES();
    EXPECT_EQ(settings::companySettings().LEEPERIODOSCONTABLES_TODOS(),
              (std::vector<settings::PeriodoContable>{{ymd(2025, 1, 2), ymd(2025, 1, 15)}}));
    std::set<double> numbers;
    for (const test::JournalRow& r : f.readJournal())
        if (!r.deleted && r.cuenta.empty()) numbers.insert(r.asiento);
    EXPECT_EQ(numbers, (std::set<double>{1, 2, 3}));
}

// Entries posted out of date order, as an import posts the entries of
// another program: the periods the numbering reads move under it (each
// entry dated before the journal's first row moves their start), and a
// period may cross a year end. Every entry still takes a number no other
// entry of its period has.
struct DatesCase {
    const char* name;
    std::vector<runtime::Date> dates;
};

void PrintTo(const DatesCase& c, std::ostream* os) { *os << c.name; }

std::vector<runtime::Date> everySixDaysBackwards() {
    std::vector<runtime::Date> dates;
    for (int n = 0; n < 60; ++n) dates.push_back(ymd(2025, 12, 31).addDays(-6 * n));
    return dates;
}

class EntryDatesTest : public EntryWriterTest, public ::testing::WithParamInterface<DatesCase> {};

TEST_P(EntryDatesTest, EntriesPostedOutOfDateOrderNeverShareANumber) {
    const std::vector<runtime::Date>& dates = GetParam().dates;
    for (std::size_t n = 0; n < dates.size(); ++n)
        post("X", double(n + 1), dates[n], twoLines(int(n) + 1));
    std::set<double> numbers;
    std::size_t heads = 0;
    for (const test::JournalRow& r : f.readJournal()) {
        if (r.deleted || !r.cuenta.empty()) continue;
        ++heads;
        numbers.insert(r.asiento);
    }
    EXPECT_EQ(heads, dates.size());
    EXPECT_EQ(numbers.size(), dates.size()) << "entries sharing a number";
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(*numbers.rbegin(), double(dates.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, EntryDatesTest,
    ::testing::Values(DatesCase{"backwards", everySixDaysBackwards()},
                      DatesCase{
                          "laterDatesAfterAnEarlierFirstRow",
                          {ymd(2025, 6, 1), ymd(2025, 3, 1), ymd(2025, 4, 1), ymd(2025, 7, 1),
                           ymd(2025, 2, 1), ymd(2025, 3, 15), ymd(2025, 1, 10), ymd(2025, 5, 5)}},
                      DatesCase{"onePeriodAcrossAYearEnd",
                                {ymd(2024, 9, 1), ymd(2025, 2, 1), ymd(2025, 3, 1),
                                 ymd(2024, 10, 1), ymd(2024, 8, 1), ymd(2025, 4, 1)}}),
    [](const ::testing::TestParamInfo<DatesCase>& info) { return std::string(info.param.name); });

TEST_F(EntryWriterTest, ANewEntryOnThePeriodsFirstDayTakesTheNextNumber) {
    for (int n = 1; n <= 120; ++n) {
        post("X", n, ymd(2024, 1 + (n - 1) / 10, 1 + (n - 1) % 10),
             {{"6000000", 1}, {"5720000", -1}});
    }
    EXPECT_EQ(writer.NUMEROASIENTO(ymd(2024, 1, 1)), 121);
    post("X", 121, ymd(2024, 1, 1), {{"6000000", 1}, {"5720000", -1}});
    EXPECT_EQ(journal().ASIENTO(), 121);
}

// Two users post into one shared journal at the same time, without the
// company write lock between them (it may be switched off, and a copy that
// never joined the network control is granted it at once): each new entry
// still takes a number of its own, the numbers running on without a gap.
TEST_F(EntryWriterTest, TwoUsersPostingAtOnceNeverTakeOneNumber) {
    settings::companySettings().APERIODOSCONTABLES = kYear2024;
    const fs::path file = journal().FILESPEC();
    texts();
    const fs::path folder = file.parent_path();
    test::Child other("/proc/self/exe", {}, {{"VYR_ENTRY_WRITER_JOURNAL", file.string()}},
                      folder / "other.stderr");
    ASSERT_TRUE(test::waitFor([&] { return fs::exists(folder / "ready"); }))
        << test::readFile(folder / "other.stderr");
    test::writeFile(folder / "go", "");
    std::vector<EntryText> none;
    std::vector<OldJournalRow> old;
    for (int n = 1; n <= kEntriesEach; ++n) {
        std::vector<EntryLine> lines = twoLines(n);
        writer.GRABA("E", n, ymd(2024, 6, 1), "M", "K1", lines, none, old);
    }
    ASSERT_EQ(other.wait(std::chrono::minutes(2)), 0) << test::readFile(folder / "other.stderr");
    std::map<double, std::set<std::string>> owners;
    std::size_t heads = 0;
    for (const test::JournalRow& r : f.readJournal()) {
        if (r.deleted || !r.cuenta.empty()) continue;
        ++heads;
        owners[r.asiento].insert(r.tipo + std::to_string(int(r.numero)));
    }
    EXPECT_EQ(heads, 2u * kEntriesEach);
    EXPECT_EQ(owners.size(), 2u * kEntriesEach) << "entries sharing a number";
    ASSERT_FALSE(owners.empty());
    EXPECT_EQ(owners.begin()->first, 1);
    EXPECT_EQ(owners.rbegin()->first, 2 * kEntriesEach);
}

TEST_F(EntryWriterTest, ARewrittenEntryKeepsItsNumberWhenItsDateMoves) {
    post("X", 1, ymd(2023, 5, 1), {{"6000000", 1}, {"5720000", -1}});
    std::vector<OldJournalRow> old = oldRows("X", 1);
    for (OldJournalRow& r : old) r.asiento = 57;  // as the renumbering may have left it
    std::vector<EntryText> none;
    std::vector<EntryLine> lines = {{"6000000", 2}, {"5720000", -2}};
    // Into another period: an opening entry starts 2024.
    post("X", 2, ymd(2024, 1, 1), {{"1000000", -1}, {"5720000", 1}}, "A");
    settings::companySettings().GRABARPERIODOSCONTABLES();
    writer.GRABA("X", 1, ymd(2024, 3, 3), "M", "K1", lines, none, old);
    for (const test::JournalRow& r : f.readJournal()) {
        if (r.numero == 1) {
            EXPECT_EQ(r.asiento, 57);
            EXPECT_EQ(r.fecha, "2024-03-03");
        }
    }
}

TEST_F(EntryWriterTest, TextsFollowTheirAccounts) {
    EntryText head;
    head.texto = "ENTRY TEXT";
    EntryText bank;
    bank.cuenta = "57";  // the short form finds the line 5700000
    bank.texto = "BANK LINE";
    bank.docu = "DOC1";
    bank.notas = "first\r\nsecond";
    EntryText gone;
    gone.cuenta = "4000000";
    gone.texto = "NOT USED";
    post("X", 1, ymd(2024, 4, 1), {{"6000000", 3}, {"5700000", -3}}, "M", {head, bank, gone});
    // The text without a line gets no row.
    std::vector<EntryText> stored = oldTexts("X", 1);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].cuenta, "");
    EXPECT_EQ(stored[0].texto, "ENTRY TEXT");
    EXPECT_EQ(stored[1].cuenta, "5700000");
    EXPECT_EQ(stored[1].texto, "BANK LINE");
    EXPECT_EQ(stored[1].docu, "DOC1");
    EXPECT_EQ(stored[1].notas, "first\r\nsecond");
    EXPECT_EQ(stored[1].fecha, ymd(2024, 4, 1));

    // The bank line goes away: its stored text is deleted, the entry's stays.
    post("X", 1, ymd(2024, 4, 2), {{"6000000", 3}, {"5200000", -3}});
    stored = oldTexts("X", 1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].texto, "ENTRY TEXT");
    EXPECT_EQ(stored[0].fecha, ymd(2024, 4, 2));

    // No lines: the entry and its texts are gone.
    post("X", 1, ymd(2024, 4, 2), {});
    EXPECT_TRUE(oldTexts("X", 1).empty());
    EXPECT_TRUE(oldRows("X", 1).empty());
}

TEST_F(EntryWriterTest, AnAccountKeepsOneTextWhenItsLinesStayApart) {
    settings::companySettings().NOREDUCEAPUNTES = true;
    EntryText bank;
    bank.cuenta = "5720000";
    bank.texto = "BANK LINE";
    const std::vector<EntryLine> lines = {{"5720000", 50}, {"5720000", 30}, {"4000000", -80}};
    post("X", 1, ymd(2024, 4, 1), lines, "M", {bank});
    ASSERT_EQ(living().size(), 4u);  // both bank lines, the head row, the credit
    std::vector<EntryText> stored = oldTexts("X", 1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].texto, "BANK LINE");

    // Rewrites take the one record again and add none, live or deleted.
    const std::uint32_t records = texts().RECCOUNT();
    post("X", 1, ymd(2024, 4, 2), lines);
    post("X", 1, ymd(2024, 4, 3), lines);
    EXPECT_EQ(texts().RECCOUNT(), records);
    stored = oldTexts("X", 1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].fecha, ymd(2024, 4, 3));

    // A second record left under the same key (as the writer once made
    // them) is removed by the next rewrite.
    data::FDIARIOTXT& t = texts();
    ASSERT_TRUE(t.APPEND());
    t.TIPO("X");
    t.NUMERO(1);
    t.CUENTA("5720000");
    t.MULTI(" ");
    t.TEXTO("TWIN");
    ASSERT_TRUE(t.COMMIT());
    ASSERT_EQ(oldTexts("X", 1).size(), 2u);
    post("X", 1, ymd(2024, 4, 4), lines);
    stored = oldTexts("X", 1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].texto, "BANK LINE");
}

}  // namespace
}  // namespace vyr::accounting
