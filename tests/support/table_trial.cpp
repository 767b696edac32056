/*
 * Builds a small table with a memo field and two orders, changes it through several kinds of
 * writing session, and checks what is left. The sessions keep one rule, that NOTES is "notes of "
 * plus NAME, so the check can match each memo to its record without knowing which session ran or
 * how far it got. The orders are checked by comparing their walks before and after a rebuild.
 */
#include "support/table_trial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "dbf/dbserver.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::test {

using dbf::DBSERVER;

namespace {
// Where a walk of an order differs from the walk of its rebuild: the
// records it misses or holds too many (with their names), or else the
// first place where the two walks part.
std::string walkDifference(DBSERVER& t, const std::vector<std::uint32_t>& walked,
                           const std::vector<std::uint32_t>& rebuilt) {
    // Moves the table to the record it names, so the caller's position is lost.
    auto named = [&t](std::uint32_t r) {
        t.GOTO(r);
        return std::to_string(r) + " (" +
               std::string(runtime::rtrim(t.FIELDGET("NAME").asString())) + ")";
    };
    // set_difference needs sorted input, so copies are sorted and the walks keep their order for
    // the comparison below. It also counts repeats: a walk of 2, 2, 3 against a rebuild of 2, 3
    // reports record 2 as extra.
    std::vector<std::uint32_t> a = walked, b = rebuilt, missing, extra;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(missing));
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(extra));
    std::string text;
    for (std::uint32_t r : missing) text += " missing " + named(r);
    for (std::uint32_t r : extra) text += " extra " + named(r);
    if (!text.empty()) return text.substr(1);
    // Here both walks hold the same records equally often, so they have one length and rebuilt[at]
    // stays in range. The caller passes only walks that differ, so the loop stops before the end.
    std::size_t at = 0;
    while (at < walked.size() && walked[at] == rebuilt[at]) ++at;
    return "from position " + std::to_string(at + 1) + " record " + named(walked[at]) +
           " where the rebuild has " + named(rebuilt[at]);
}
}  // namespace

std::vector<std::string> ordersAgainstRebuild(DBSERVER& t) {
    auto walk = [&t] {
        std::vector<std::uint32_t> seen;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) seen.push_back(t.RECNO());
        return seen;
    };
    // Every order is walked before the rebuild, since REINDEX replaces what is being tested.
    std::vector<std::vector<std::uint32_t>> before;
    for (int o = 1; o <= t.orderCount(); ++o) {
        t.SETORDER(o);
        before.push_back(walk());
    }
    t.REINDEX();
    std::vector<std::string> faults;
    for (int o = 1; o <= t.orderCount(); ++o) {
        t.SETORDER(o);
        const std::vector<std::uint32_t> rebuilt = walk();
        if (rebuilt != before[o - 1])
            faults.push_back(
                "order " + t.ORDERINFO(dbf::OrderInfo::Name, o).asString() +
                " differs from its rebuild: " + walkDifference(t, before[o - 1], rebuilt));
    }
    t.SETORDER(0);
    return faults;
}

void createTrialTable(const std::filesystem::path& table, int records) {
    DBSERVER::DBCREATE(table, {{"NAME", 'C', 10, 0}, {"AGE", 'N', 3, 0}, {"NOTES", 'M', 10, 0}});
    DBSERVER t(table, false);
    for (int i = 1; i <= records; ++i) {
        const std::string name = "r" + std::to_string(i);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("NAME", name);
        // Ages fall on both sides of the YOUNG limit: record 7 gets 49 and is in that order,
        // record 8 gets 56 and is not.
        t.FIELDPUT("AGE", i * 7 % 90);
        t.FIELDPUT("NOTES", "notes of " + name);
    }
    // The creation sequence gives the orders the numbers in trial_orders. The condition is set
    // between the two calls so that it applies to YOUNG alone.
    t.CREATEORDER("NAME", "", "NAME+STR(AGE,3)");
    t.SETORDERCONDITION("AGE < 50");
    t.CREATEORDER("YOUNG", "", "AGE");
}

void trialSession(const std::filesystem::path& table, bool shared, int rounds) {
    DBSERVER t(table, shared);
    t.SETORDER(trial_orders::kName);
    for (int round = 1; round <= rounds; ++round) {
        for (std::uint32_t r : {2u, 5u}) {
            // The two edits never meet: they fall on records 2 to 4 and 5 to 7. Round 1 edits 3
            // and 6, so the table must start with at least six records.
            t.GOTO(r + std::uint32_t(round) % 3);
            const std::string n = "v" + std::to_string(round) + "-" + std::to_string(r);
            t.FIELDPUT("NAME", n);
            // Round 1 gives ages 47 and 50, one inside the YOUNG order and one just outside it.
            t.FIELDPUT("AGE", (40 + round * 5 + int(r)) % 100);
            t.FIELDPUT("NOTES", "notes of " + n);
        }
        ASSERT_TRUE(t.APPEND());
        const std::string n = "new" + std::to_string(round);
        t.FIELDPUT("NAME", n);
        t.FIELDPUT("AGE", 20 * round % 100);
        t.FIELDPUT("NOTES", "notes of " + n);
        t.GOTO(3 + std::uint32_t(round) % 7);
        t.DELETE();
        ASSERT_TRUE(t.COMMIT());
    }
}

std::vector<std::string> batchNames(int rounds) {
    std::vector<std::string> names;
    for (int round = 1; round <= rounds; ++round)
        for (int n = 1; n <= 3; ++n)
            names.push_back("b" + std::to_string(round) + "-" + std::to_string(n));
    return names;
}

void batchSession(const std::filesystem::path& table, int rounds, std::size_t stepBytes,
                  bool changedOnly) {
    DBSERVER t(table, true);
    t.SETORDER(trial_orders::kName);
    dbf::TableBatch batch(t, stepBytes,
                          changedOnly ? DBSERVER::BatchLocks::Changed : DBSERVER::BatchLocks::All);
    const std::vector<std::string> names = batchNames(rounds);
    for (int round = 1; round <= rounds; ++round) {
        for (std::uint32_t r : {2u, 6u}) {
            // Edits fall on records 2 to 5 and 6 to 9; round 1 needs record 7 to exist already.
            t.GOTO(r + std::uint32_t(round) % 4);
            const std::string n = "c" + std::to_string(round) + "-" + std::to_string(r);
            t.FIELDPUT("NAME", n);
            t.FIELDPUT("AGE", (30 + round * 7 + int(r)) % 100);
            t.FIELDPUT("NOTES", "notes of " + n);
            t.UNLOCK();
        }
        for (int k = 0; k < 3; ++k) {
            const std::string& n = names[std::size_t((round - 1) * 3 + k)];
            ASSERT_TRUE(t.APPEND());
            t.FIELDPUT("NAME", n);
            t.FIELDPUT("AGE", (round * 11 + k) % 100);
            t.FIELDPUT("NOTES", "notes of " + n);
            t.UNLOCK();
        }
        t.GOTO(3 + std::uint32_t(round) % 5);
        t.DELETE();
        // Seeks through the NAME order chosen above, with the name as the leading part of the key.
        // Index round * 3 - 1 is the round's last name: round 2 appends indexes 3 to 5 and seeks
        // 5, "b2-3". The throw reaches the caller, whereas ASSERT_TRUE records a failure and
        // returns.
        if (!t.SEEK(runtime::Value(names[std::size_t(round * 3 - 1)])))
            throw std::runtime_error("batch session: a name appended in the batch was not found");
        if (round % 2 == 0 && !t.COMMIT())
            throw std::runtime_error("batch session: COMMIT answered false");
    }
    // After an odd number of rounds the last round has had no COMMIT, and its records are still to
    // be finished here.
    batch.finish();
}

namespace {
// The bytes of a record of the trial table (flag, NAME, AGE, NOTES).
constexpr std::size_t kTrialRecordLength = 1 + 10 + 3 + 10;
}  // namespace

void growthSession(const std::filesystem::path& table, Growth growth, int records) {
    DBSERVER t(table, growth != Growth::Exclusive);
    std::optional<dbf::TableBatch> batch;
    // The step is 16 * 24 = 384 bytes. The batch is declared after the table it refers to, so it
    // is destroyed first.
    if (growth == Growth::Batch) batch.emplace(t, 16 * kTrialRecordLength);
    for (int i = 1; i <= records; ++i) {
        char name[16];
        // Zero padding makes the names sort in the sequence they are appended, up to 99999.
        std::snprintf(name, sizeof name, "g%05d", i);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("NAME", std::string(name));
        // 37 and 100 share no factor, so each run of 100 records gets every age from 0 to 99 once,
        // scattered as 37, 74, 11, and half of them enter YOUNG.
        t.FIELDPUT("AGE", i * 37 % 100);
        t.FIELDPUT("NOTES", "notes of " + std::string(name));
        t.UNLOCK();
    }
    ASSERT_TRUE(t.COMMIT());
    if (batch) batch->finish();
}

std::vector<std::string> checkTrialTable(const std::filesystem::path& table) {
    std::vector<std::string> faults;
    try {
        DBSERVER t(table, false);
        for (std::uint32_t r = 1; r <= t.RECCOUNT(); ++r) {
            t.GOTO(r);
            const runtime::Value name = t.FIELDGET("NAME");
            const std::string n(runtime::rtrim(name.asString()));
            const std::string notes = t.FIELDGET("NOTES").asString();
            // A record with neither name nor notes passes, as an append that got no further leaves
            // it.
            if (!(n.empty() && notes.empty()) && notes != "notes of " + n)
                faults.push_back("record " + std::to_string(r) + " named " + n + " has notes '" +
                                 notes + "'");
        }
        // Comes last because it rebuilds the orders; a second check would test the rebuilt ones.
        for (std::string& f : ordersAgainstRebuild(t)) faults.push_back(std::move(f));
    } catch (const runtime::Error& e) {
        // A runtime::Error, from the opening on, becomes one more fault beside those already
        // found; other exceptions reach the caller.
        faults.push_back(std::string("error: ") + e.what());
    }
    return faults;
}

}  // namespace vyr::test
