#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "forked_child.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "support/table_trial.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

using runtime::Error;
using runtime::GenCode;
using Recnos = std::vector<std::uint32_t>;

std::string name(DBSERVER& t) {
    const runtime::Value v = t.FIELDGET("NAME");
    return std::string(runtime::rtrim(v.asString()));
}

// Every tag walks the same before and after a fresh rebuild.
void expectTagsMatchRebuild(const TableFixture& fx) {
    DBSERVER t(fx.path(), false);
    EXPECT_EQ(vyr::test::ordersAgainstRebuild(t), std::vector<std::string>{});
}

TEST(Concurrency, AReaderNeverMeetsAKeyBeforeItsRecord) {
    TableFixture fx;
    constexpr int kStill = 60;
    {
        auto t = fx.open();
        std::vector<std::pair<std::string, int>> rows{{"aaa", 1}};
        for (int i = 0; i < kStill; ++i) rows.emplace_back("mmm", i + 2);
        TableFixture::fill(*t, rows);
        t->CREATEORDER("NAME", "", "NAME");
    }
    // Record 1 jumps between both ends of the order; the others stay.
    pid_t writer = child([&fx] {
        DBSERVER t(fx.path(), true);
        for (int i = 0; i < 4000; ++i) {
            t.GOTO(1);
            t.FIELDPUT("NAME", i % 2 ? "aaa" : "zzz");
            t.UNLOCK();
        }
        return true;
    });
    DBSERVER t(fx.path(), true);
    t.SETORDER(1);
    int faults = 0, walks = 0;
    for (;;) {
        int status = 0;
        const bool writerDone = waitpid(writer, &status, WNOHANG) == writer;
        // The names met must never go down, and the still records are each
        // met once per walk.
        std::string previous;
        int still = 0;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) {
            const std::string n = name(t);
            if (n < previous) ++faults;
            if (n == "mmm") ++still;
            previous = n;
        }
        if (still != kStill) ++faults;
        ++walks;
        if (writerDone) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            break;
        }
    }
    EXPECT_EQ(faults, 0) << "in " << walks << " walks";
    t.CLOSE();
    expectTagsMatchRebuild(fx);
}

// Seeks and walks read the index without its lock while it shows no change;
// one crossed by another process's write is made again under the lock. The
// writer here splits leaves and branches all the time, and one reader opens
// the table read-only.
TEST(Concurrency, ReadsWithoutTheLockFollowAnotherProcessesWrites) {
    TableFixture fx;
    constexpr int kStill = 300, kAdded = 3000;
    auto stillName = [](int i) { return "k" + std::to_string(100000 + i * 7); };
    {
        auto t = fx.open();
        std::vector<std::pair<std::string, int>> rows;
        for (int i = 0; i < kStill; ++i) rows.emplace_back(stillName(i), i);
        TableFixture::fill(*t, rows);
        t->CREATEORDER("NAME", "", "NAME");
    }
    pid_t writer = child([&fx] {
        DBSERVER t(fx.path(), true);
        for (int i = 0; i < kAdded; ++i) {
            EXPECT_TRUE(t.APPEND());
            t.FIELDPUT("NAME", "k" + std::to_string(100000 + (i * 7919) % 2100) + "x");
            t.UNLOCK();
        }
        return true;
    });
    DBSERVER writable(fx.path(), true), readOnly(fx.path(), true, true);
    int faults = 0, rounds = 0;
    for (bool done = false; !done;) {
        int status = 0;
        done = waitpid(writer, &status, WNOHANG) == writer;
        if (done) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        for (DBSERVER* t : {&writable, &readOnly}) {
            t->SETORDER(1);
            for (int i = 0; i < kStill; i += 7) {
                const std::string k = stillName(i);
                if (!t->SEEK(runtime::Value(k)) || name(*t) != k) ++faults;
                // The next key is greater, whatever was added meanwhile.
                t->SKIP(1);
                if (!t->EOF_() && name(*t) <= k) ++faults;
            }
        }
        ++rounds;
    }
    EXPECT_EQ(faults, 0) << "in " << rounds << " rounds";
    for (DBSERVER* t : {&writable, &readOnly}) {
        std::uint32_t walked = 0;
        for (t->GOTOP(); !t->EOF_(); t->SKIP(1)) ++walked;
        EXPECT_EQ(walked, std::uint32_t(kStill + kAdded));
    }
    writable.CLOSE();
    readOnly.CLOSE();
    expectTagsMatchRebuild(fx);
}

// An append is nobody else's record until it is published whole: another
// user's file lock (over the records there are) does not stop it, and the
// record is the appender's, locked, until its UNLOCK publishes it.
TEST(Concurrency, AppendAnswersWithItsRecordLockedAndPublishesItWhole) {
    TableFixture fx;
    {
        auto t = fx.open();
        TableFixture::fill(*t, {{"a", 1}});
        t->CREATEORDER("NAME", "", "NAME");
    }
    Signal locked, appended, counted, release;
    pid_t holder = child([&] {
        DBSERVER t(fx.path(), true);
        if (!t.FLOCK() || !locked.send() || !appended.wait()) return false;
        // The append holds the index: the count is all this one may read.
        const bool unseen = t.RECCOUNT() == 1;
        if (!counted.send() || !release.wait()) return false;
        t.SETORDER(1);
        std::vector<std::string> names;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) names.push_back(t.FIELDGET("NAME").asString());
        return unseen && t.RECCOUNT() == 2 && names.size() == 2 && runtime::rtrim(names[1]) == "b";
    });
    ASSERT_TRUE(locked.wait());
    DBSERVER t(fx.path(), true);
    t.CONCURRENCYCONTROL(0);
    ASSERT_TRUE(t.APPEND());
    EXPECT_EQ(t.RECNO(), 2u);
    EXPECT_EQ(t.lockList(), (Recnos{2}));
    EXPECT_EQ(t.RECCOUNT(), 2u);
    t.FIELDPUT("NAME", "b");  // mode 0: needs the lock APPEND took
    appended.send();
    ASSERT_TRUE(counted.wait());
    t.UNLOCK();
    EXPECT_TRUE(t.lockList().empty());
    release.send();
    EXPECT_TRUE(succeeded(holder));
    DBSERVER other(fx.path(), true);
    EXPECT_TRUE(other.RLOCK(2));
}

// Two processes each append to one table and, before writing it, read the
// other's: neither waits for ever (each publishes what it holds before it
// waits for a lock), and both records arrive whole.
TEST(Concurrency, AppendersReadingEachOthersTablesDoNotWaitForEachOther) {
    TableFixture a, b;
    for (const TableFixture* fx : {&a, &b}) {
        auto t = fx->open();
        TableFixture::fill(*t, {{"x", 1}});
        t->CREATEORDER("NAME", "", "NAME");
    }
    // Each opens both tables before either appends (an open reads the index).
    auto appender = [](const TableFixture& own, const TableFixture& other, Signal* mine,
                       Signal* theirs) {
        return child([&own, &other, mine, theirs] {
            alarm(20);
            DBSERVER t(own.path(), true);
            DBSERVER u(other.path(), true);
            u.SETORDER(1);
            if (!mine[0].send() || !theirs[0].wait()) return false;
            EXPECT_TRUE(t.APPEND());
            t.FIELDPUT("NAME", "new");
            if (!mine[1].send() || !theirs[1].wait()) return false;
            const bool seen = u.SEEK(runtime::Value(std::string("x")));
            t.UNLOCK();
            return seen;
        });
    };
    Signal forA[2], forB[2];  // opened, appended
    const pid_t first = appender(a, b, forA, forB);
    const pid_t second = appender(b, a, forB, forA);
    EXPECT_TRUE(succeeded(first));
    EXPECT_TRUE(succeeded(second));
    for (const TableFixture* fx : {&a, &b}) {
        DBSERVER t(fx->path(), false);
        ASSERT_EQ(t.RECCOUNT(), 2u);
        t.GOTO(2);
        EXPECT_EQ(name(t), "new");
        t.CLOSE();
        expectTagsMatchRebuild(*fx);
    }
}

// A second object of the same process on the same table reads it while the
// first holds an append: the append is published first, whole.
TEST(Concurrency, AnotherObjectOfTheProcessReadsPastAHeldAppend) {
    TableFixture fx;
    {
        auto t = fx.open();
        TableFixture::fill(*t, {{"b", 1}});
        t->CREATEORDER("NAME", "", "NAME");
    }
    // In a child, so that a wait for ever ends the child, not the tests.
    const pid_t pid = child([&] {
        alarm(20);
        DBSERVER writer(fx.path(), true);
        EXPECT_TRUE(writer.APPEND());
        writer.FIELDPUT("NAME", "a");
        DBSERVER reader(fx.path(), true);
        reader.SETORDER(1);
        const bool before =
            TableFixture::walk(reader) == Recnos{2, 1} && writer.lockList() == Recnos{2};
        writer.FIELDPUT("NAME", "c");
        writer.UNLOCK();
        return before && TableFixture::walk(reader) == Recnos{1, 2};
    });
    EXPECT_TRUE(succeeded(pid));
}

// A program about to wait for its user publishes the appends it holds: from
// then on another process reads the table, the new record in its order.
TEST(Concurrency, HeldAppendsGoOutWhenTheProgramGoesIdle) {
    TableFixture fx;
    {
        auto t = fx.open();
        TableFixture::fill(*t, {{"b", 1}});
        t->CREATEORDER("NAME", "", "NAME");
    }
    Signal published, read;
    const pid_t reader = child([&] {
        alarm(20);
        if (!published.wait()) return false;
        DBSERVER t(fx.path(), true);
        t.SETORDER(1);
        const bool seen = TableFixture::walk(t) == Recnos{2, 1};
        return read.send() && seen;
    });
    DBSERVER writer(fx.path(), true);
    EXPECT_TRUE(writer.APPEND());
    writer.FIELDPUT("NAME", "a");
    DBSERVER::publishHeldAppends();
    ASSERT_TRUE(published.send());
    EXPECT_TRUE(read.wait());
    EXPECT_TRUE(succeeded(reader));
    EXPECT_EQ(writer.lockList(), Recnos{2}) << "the record stays the appender's";
    writer.UNLOCK();
}

TEST(Concurrency, TagsCreatedOrReplacedByAnotherProcessAreKept) {
    TableFixture fx;
    {
        auto t = fx.open();
        TableFixture::fill(*t, {{"d", 40}, {"b", 20}, {"c", 30}});
        t->CREATEORDER("NAME", "", "NAME");
        t->CREATEORDER("AGE", "", "AGE");
    }
    DBSERVER t(fx.path(), true);
    t.SETORDER(std::string_view("AGE"));
    t.GOTOP();
    ASSERT_TRUE(succeeded(child([&fx] {
        DBSERVER o(fx.path(), true);
        // A new tag, and the tag AGE replaced by one of another key.
        o.SETORDERCONDITION("AGE > 25");
        o.CREATEORDER("OLDER", "", "NAME");
        o.SETORDERCONDITION("", true);
        o.CREATEORDER("AGE", "", "STR(AGE,3)+NAME");
        return true;
    })));
    // This opener goes on writing: every tag, new or replaced, must follow.
    t.GOTO(2);
    t.FIELDPUT("AGE", 50);
    EXPECT_TRUE(t.APPEND());
    t.FIELDPUT("NAME", "e");
    t.FIELDPUT("AGE", 60);
    t.GOTO(3);
    t.FIELDPUT("AGE", 10);
    t.UNLOCK();
    EXPECT_EQ(t.orderCount(), 3);
    EXPECT_EQ(t.ORDERINFO(OrderInfo::Name).asString(), "AGE");
    EXPECT_TRUE(t.ORDERINFO(OrderInfo::Descending).asLogical());
    EXPECT_EQ(TableFixture::walk(t), (Recnos{4, 2, 1, 3}));
    ASSERT_TRUE(t.SETORDER(std::string_view("OLDER")));
    EXPECT_EQ(TableFixture::walk(t), (Recnos{2, 1, 4}));
    t.CLOSE();
    expectTagsMatchRebuild(fx);
}

}  // namespace
}  // namespace vyr::dbf::test
