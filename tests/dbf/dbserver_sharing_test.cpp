#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "forked_child.h"
#include "read_calls.h"
#include "runtime/date.h"
#include "runtime/error.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/table_trial.h"
#include "support/write_crash.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

using runtime::Error;
using runtime::GenCode;
using Recnos = std::vector<std::uint32_t>;

class Sharing : public ::testing::Test {
protected:
    void SetUp() override {
        auto t = fx.open();
        TableFixture::fill(*t, {{"a", 1}, {"b", 2}, {"c", 3}});
        t->CREATEORDER("NAME", "", "NAME+STR(AGE,3)");
        t->SETORDERCONDITION("AGE < 50");
        t->CREATEORDER("YOUNG", "", "AGE");
    }
    TableFixture fx;
};

int openError(const TableFixture& fx, bool shared) {
    try {
        DBSERVER t(fx.path(), shared);
        return 0;
    } catch (const Error& e) {
        EXPECT_TRUE(e.canRetry());
        return e.osCode();
    }
}

TEST_F(Sharing, ExclusiveOpenConflictsWithEveryOther) {
    {
        DBSERVER a(fx.path(), true);
        DBSERVER b(fx.path(), true);  // two shared openers are fine
        EXPECT_TRUE(b.SHARED());
        EXPECT_EQ(openError(fx, false), 32);
    }
    DBSERVER x(fx.path(), false);
    EXPECT_FALSE(x.SHARED());
    EXPECT_EQ(openError(fx, true), 32);
    EXPECT_EQ(openError(fx, false), 32);
    x.CLOSE();
    EXPECT_FALSE(x.USED());
    EXPECT_EQ(openError(fx, true), 0);
}

// The locks another xBase engine takes on a table file, each held by a
// process of its own: a whole-file flock (what such an engine takes for an
// exclusive open on Linux, LOCK_SH for a shared one), a POSIX write lock
// on every byte, lockf from the start.
enum class PeerLock { FlockExclusive, FlockShared, FcntlWhole, Lockf };

struct PeerCase {
    const char* name;
    PeerLock lock;
    bool sharedOpenRefused;
};

void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.name; }

// Takes `lock` on the file open as `fd` in this process; false when refused.
bool takePeerLock(int fd, PeerLock lock) {
    switch (lock) {
        case PeerLock::FlockExclusive:
            return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        case PeerLock::FlockShared:
            return ::flock(fd, LOCK_SH | LOCK_NB) == 0;
        case PeerLock::FcntlWhole: {
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            return ::fcntl(fd, F_SETLK, &fl) == 0;
        }
        case PeerLock::Lockf:
            return ::lockf(fd, F_TLOCK, 0) == 0;
    }
    return false;
}

class PeerLocks : public Sharing, public ::testing::WithParamInterface<PeerCase> {};

// Another process holds the lock while this one opens the table, shared
// and exclusively: the exclusive open is always refused, the shared one
// unless the other holds the table shared too.
TEST_P(PeerLocks, AnotherEnginesLockIsSeenByEveryOpen) {
    Signal held, done;
    const std::string file = fx.path().string();
    const PeerLock lock = GetParam().lock;
    const pid_t peer = child([&] {
        const int fd = ::open(file.c_str(), O_RDWR);
        if (fd < 0 || !takePeerLock(fd, lock)) return false;
        held.send();
        done.wait();
        return true;
    });
    ASSERT_TRUE(held.wait());
    EXPECT_EQ(openError(fx, false), 32);
    EXPECT_EQ(openError(fx, true), GetParam().sharedOpenRefused ? 32 : 0);
    done.send();
    EXPECT_TRUE(succeeded(peer));
    EXPECT_EQ(openError(fx, false), 0);
}

// This process holds the table open while another takes the lock: an
// exclusive open here refuses every lock of the other; a shared open
// refuses those of an exclusive open and admits a shared one.
TEST_P(PeerLocks, EveryOpenIsSeenByAnotherEngine) {
    const std::string file = fx.path().string();
    const PeerLock lock = GetParam().lock;
    const auto peerTakes = [&] {
        return succeeded(child([&] {
            const int fd = ::open(file.c_str(), O_RDWR);
            return fd >= 0 && takePeerLock(fd, lock);
        }));
    };
    {
        DBSERVER exclusive(fx.path(), false);
        EXPECT_FALSE(peerTakes()) << "while open exclusively";
    }
    {
        DBSERVER shared(fx.path(), true);
        EXPECT_EQ(peerTakes(), lock == PeerLock::FlockShared) << "while open shared";
    }
    EXPECT_TRUE(peerTakes()) << "once closed";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PeerLocks,
    ::testing::Values(PeerCase{"flockExclusive", PeerLock::FlockExclusive, true},
                      PeerCase{"flockShared", PeerLock::FlockShared, false},
                      PeerCase{"fcntlWholeFile", PeerLock::FcntlWhole, true},
                      PeerCase{"lockf", PeerLock::Lockf, true}),
    [](const ::testing::TestParamInfo<PeerCase>& info) { return std::string(info.param.name); });

// The driver's refusals reach the person in the program's language, with
// the codes the program tests for unchanged.
TEST_F(Sharing, RefusalsAreToldInSpanish) {
    struct Case {
        const char* what;
        std::function<void()> refused;
        GenCode code;
        int osCode;
        const char* told;
    };
    const auto path = fx.path();
    const Case cases[] = {
        {"an exclusive open of a table in use",
         [&] {
             DBSERVER a(path, true);
             DBSERVER b(path, false);
         },
         GenCode::Open, runtime::kSharingViolation, "la tabla est\xE1 en uso por otro usuario"},
        {"an open of a table held exclusively",
         [&] {
             DBSERVER a(path, false);
             DBSERVER b(path, true);
         },
         GenCode::Open, runtime::kSharingViolation,
         "la tabla est\xE1 abierta en exclusiva por otro usuario"},
        {"a change of a record another user holds",
         [&] {
             DBSERVER a(path, true);
             DBSERVER b(path, true);
             ASSERT_TRUE(b.RLOCK(1));
             a.GOTO(1);
             a.FIELDPUT("AGE", 9);
         },
         GenCode::Lock, 0, "el registro 1 est\xE1 bloqueado por otro usuario"},
        {"a change of a table open read-only",
         [&] {
             DBSERVER a(path, true, true);
             a.FIELDPUT("AGE", 9);
         },
         GenCode::ReadOnly, 0, "la tabla est\xE1 abierta solo para lectura"},
        {"a pack of a shared table",
         [&] {
             DBSERVER a(path, true);
             a.PACK();
         },
         GenCode::Shared, 0, "la tabla tiene que estar abierta en exclusiva"},
        {"an open of a missing table", [&] { DBSERVER a(fx.dir_ / "missing.dbf", true); },
         GenCode::Open, ENOENT, "no existe el fichero o la carpeta"},
    };
    for (const Case& c : cases) {
        try {
            c.refused();
            ADD_FAILURE() << c.what << " was not refused";
        } catch (const Error& e) {
            EXPECT_EQ(e.genCode(), c.code) << c.what;
            EXPECT_EQ(e.osCode(), c.osCode) << c.what;
            EXPECT_EQ(e.description(), c.told) << c.what;
        }
    }
}

TEST_F(Sharing, RecordAndFileLocksConflict) {
    DBSERVER a(fx.path(), true);
    DBSERVER b(fx.path(), true);
    EXPECT_TRUE(a.RLOCK(1));
    EXPECT_TRUE(a.RLOCK(2));  // adds to the locks held
    EXPECT_EQ(a.lockList(), (Recnos{1, 2}));
    EXPECT_FALSE(b.RLOCK(1));
    EXPECT_TRUE(b.RLOCK(3));
    EXPECT_FALSE(a.FLOCK());
    EXPECT_FALSE(b.FLOCK());
    EXPECT_TRUE(a.UNLOCK(1));
    EXPECT_TRUE(b.RLOCK(1));
    EXPECT_FALSE(b.RLOCK(2));
    b.UNLOCK();
    a.UNLOCK();
    EXPECT_TRUE(a.FLOCK());
    EXPECT_FALSE(b.RLOCK(3));
    a.UNLOCK();
    EXPECT_TRUE(b.RLOCK(3));
    EXPECT_FALSE(b.RLOCK(4));  // beyond the last record
}

TEST_F(Sharing, WhatOneOpenerCommitsTheOtherSees) {
    DBSERVER a(fx.path(), true);
    DBSERVER b(fx.path(), true);
    b.SETORDER(std::string_view("NAME"));
    EXPECT_EQ(TableFixture::walk(b), (Recnos{1, 2, 3}));
    EXPECT_TRUE(a.APPEND());
    a.FIELDPUT("NAME", "aa");
    a.FIELDPUT("NOTES", "from a");
    a.GOTO(2);
    a.FIELDPUT("NAME", "zz");
    a.UNLOCK();
    EXPECT_EQ(b.RECCOUNT(), 4u);
    EXPECT_EQ(TableFixture::walk(b), (Recnos{1, 4, 3, 2}));
    EXPECT_TRUE(b.SEEK("aa"));
    EXPECT_EQ(b.RECNO(), 4u);
    EXPECT_EQ(b.FIELDGET("NOTES").asString(), "from a");
    // A record read before the other's change is read again by SKIP(0).
    b.GOTO(1);
    a.GOTO(1);
    a.FIELDPUT("AGE", 7);
    EXPECT_TRUE(a.COMMIT());
    EXPECT_EQ(b.FIELDGET("AGE").asNumber(), 1);
    b.SKIP(0);
    EXPECT_EQ(b.FIELDGET("AGE").asNumber(), 7);
}

// Moves of a shared table outside its orders (GOTO, record order, SKIP(0))
// read a record again only when somebody changed the file since it was read
// here: the index tells, and every change another opener publishes is seen
// at the next move, in record order as in an order.
TEST_F(Sharing, MovesReadTheFileOnlyAfterAnotherOpenersChange) {
    DBSERVER a(fx.path(), true);
    DBSERVER b(fx.path(), true);
    ASSERT_GE(readCalls(), 0);
    auto moves = [&] {
        for (int pass = 0; pass < 3; ++pass) {
            b.GOTO(1);
            b.SKIP(1);
            b.SKIP(0);
            b.GOTO(3);
            b.SKIP(-1);
        }
    };
    EXPECT_GT(readCallsOf(moves), 0);  // the first moves read the records
    EXPECT_EQ(readCallsOf(moves), 0) << "moves over records nobody changed read the file";
    EXPECT_EQ(b.RECNO(), 2u);
    EXPECT_TRUE(b.FIELDGET("ACTIVE").asLogical());

    // A change that moves no key, published by UNLOCK, then by COMMIT.
    a.GOTO(2);
    a.FIELDPUT("ACTIVE", false);
    a.UNLOCK();
    b.GOTO(2);
    EXPECT_FALSE(b.FIELDGET("ACTIVE").asLogical());
    b.GOTO(1);
    a.GOTO(2);
    a.FIELDPUT("BORN", runtime::Date::fromYmd(1990, 5, 6));
    EXPECT_TRUE(a.COMMIT());
    b.SKIP(1);
    EXPECT_EQ(b.RECNO(), 2u);
    EXPECT_EQ(b.FIELDGET("BORN").asDate().dtos(), "19900506");
    a.FIELDPUT("AGE", 20);
    a.UNLOCK();
    b.SKIP(0);
    EXPECT_EQ(b.FIELDGET("AGE").asNumber(), 20);
    // Once the change is read, the moves are served from memory again.
    moves();
    EXPECT_EQ(readCallsOf(moves), 0);
    EXPECT_EQ(b.FIELDGET("AGE").asNumber(), 20);

    // Another process's change, with the kept page read before it.
    b.GOTO(3);
    EXPECT_EQ(b.FIELDGET("NAME").asString(), "c         ");
    const pid_t pid = child([&] {
        DBSERVER c(fx.path(), true);
        c.GOTO(3);
        c.FIELDPUT("NAME", "c changed");
        c.FIELDPUT("ACTIVE", true);
        return c.COMMIT();
    });
    ASSERT_TRUE(succeeded(pid));
    b.GOTO(3);
    EXPECT_EQ(b.FIELDGET("NAME").asString(), "c changed ");
    b.SKIP(-1);
    b.SKIP(1);
    EXPECT_TRUE(b.FIELDGET("ACTIVE").asLogical());
    b.SETORDER(std::string_view("NAME"));
    EXPECT_EQ(TableFixture::walk(b), (Recnos{1, 2, 3}));
}

// More changes of another opener than the index's change log keeps: the
// pages cached here are used again only where the file still holds them,
// so the walk sees every key the other changed, and a write after it keeps
// them.
TEST_F(Sharing, ChangesBeyondTheChangeLogAreSeenAndKept) {
    DBSERVER a(fx.path(), true);
    DBSERVER b(fx.path(), true);
    b.SETORDER(std::string_view("NAME"));
    EXPECT_EQ(TableFixture::walk(b), (Recnos{1, 2, 3}));
    for (int i = 0; i < 30; ++i) {
        a.GOTO(std::uint32_t(1 + i % 3));
        a.FIELDPUT("NAME", std::string(1, char('a' + (i * 7) % 26)) + std::to_string(i));
        a.UNLOCK();
        ASSERT_TRUE(a.APPEND());
        a.FIELDPUT("NAME", std::string(1, char('z' - i % 26)) + std::to_string(i));
        a.FIELDPUT("AGE", i);
        a.UNLOCK();
    }
    auto fresh = [&] {
        DBSERVER c(fx.path(), true);
        c.SETORDER(std::string_view("NAME"));
        return TableFixture::walk(c);
    };
    EXPECT_EQ(TableFixture::walk(b), fresh());
    ASSERT_TRUE(b.APPEND());
    b.FIELDPUT("NAME", "m");
    b.UNLOCK();
    b.GOTO(2);
    b.FIELDPUT("NAME", "b again");
    b.UNLOCK();
    const Recnos all = fresh();
    EXPECT_EQ(all.size(), 34u);
    EXPECT_EQ(TableFixture::walk(b), all);
    a.SETORDER(std::string_view("YOUNG"));
    b.SETORDER(std::string_view("YOUNG"));
    EXPECT_EQ(TableFixture::walk(a), TableFixture::walk(b));
    // Again, now that b has written pages knowing that others write too:
    // what it keeps of them after a's changes, and writes again entry by
    // entry, is what the file holds.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 30; ++i) {
            ASSERT_TRUE(a.APPEND());
            a.FIELDPUT("NAME", std::string(1, char('a' + (i * 11 + round) % 26)) + "r");
            a.FIELDPUT("AGE", (i + round) % 60);
            a.UNLOCK();
        }
        a.SETORDER(std::string_view("NAME"));
        b.SETORDER(std::string_view("NAME"));
        EXPECT_EQ(TableFixture::walk(b), fresh()) << round;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(b.APPEND());
            b.FIELDPUT("NAME", std::string(1, char('c' + i + round)) + "b");
            b.FIELDPUT("AGE", i);
            b.UNLOCK();
        }
        EXPECT_EQ(TableFixture::walk(b), fresh()) << round;
        EXPECT_EQ(TableFixture::walk(a), fresh()) << round;
    }
}

// Reads near the end of the table and of its index take only what the
// files hold then: records and keys another opener appends right after are
// seen at the next move, in record order as in an order, and nothing is
// found past the last record.
TEST_F(Sharing, AppendsRightAfterAReadNearTheEndAreSeenAtTheNextMove) {
    DBSERVER a(fx.path(), true);
    DBSERVER b(fx.path(), true);
    auto fresh = [&] {
        DBSERVER c(fx.path(), true);
        c.SETORDER(std::string_view("NAME"));
        return TableFixture::walk(c);
    };
    b.GOTO(3);
    for (int i = 0; i < 40; ++i) {
        const std::uint32_t recno = 4 + std::uint32_t(i);
        const std::string name = "n" + std::to_string(100 + i);
        ASSERT_TRUE(a.APPEND());
        a.FIELDPUT("NAME", name);
        a.FIELDPUT("AGE", i);
        a.UNLOCK();
        b.SKIP(1);
        ASSERT_FALSE(b.EOF_()) << i;
        ASSERT_EQ(b.RECNO(), recno);
        EXPECT_EQ(b.FIELDGET("NAME").asString(), name + "      ");
        EXPECT_EQ(b.FIELDGET("AGE").asNumber(), i);
        b.SKIP(1);
        EXPECT_TRUE(b.EOF_()) << i;
        b.GOTO(recno);
        b.SETORDER(std::string_view("NAME"));
        EXPECT_TRUE(b.SEEK(name)) << i;
        EXPECT_EQ(b.RECNO(), recno);
        EXPECT_TRUE(b.GOBOTTOM());
        EXPECT_EQ(b.RECNO(), recno);
        EXPECT_EQ(TableFixture::walk(b), fresh()) << i;
        b.SETORDER(0);
        b.GOTO(recno);
    }
    EXPECT_EQ(b.RECCOUNT(), 43u);
    EXPECT_EQ(TableFixture::walkBack(b).size(), 43u);
}

// Shared writers take memo blocks a run at a time: two of them appending
// in turn each keep every text whole, whatever its length, and what the
// last run left unused goes back at the close, so the memo file's next
// free block is its end.
TEST_F(Sharing, WritersTakingMemoBlocksInRunsKeepEveryText) {
    auto text = [](int i) {
        return std::string(std::size_t(1 + (i * 397) % 5000), char('a' + i % 26));
    };
    {
        DBSERVER a(fx.path(), true);
        DBSERVER b(fx.path(), true);
        for (int i = 0; i < 60; ++i) {
            DBSERVER& t = i % 3 == 0 ? b : a;
            ASSERT_TRUE(t.APPEND());
            t.FIELDPUT("NAME", "m" + std::to_string(i));
            t.FIELDPUT("NOTES", text(i));
            t.UNLOCK();
        }
        DBSERVER c(fx.path(), true);
        for (int i = 0; i < 60; ++i) {
            c.GOTO(std::uint32_t(4 + i));
            ASSERT_EQ(c.FIELDGET("NOTES").asString(), text(i)) << i;
        }
    }
    const auto memoPath = fx.dir_ / "people.fpt";
    const std::string memo = vyr::test::readFile(memoPath);
    const std::uint32_t nextFree =
        std::uint32_t(std::uint8_t(memo[0])) << 24 | std::uint32_t(std::uint8_t(memo[1])) << 16 |
        std::uint32_t(std::uint8_t(memo[2])) << 8 | std::uint8_t(memo[3]);
    EXPECT_EQ(std::uint64_t(nextFree) * 64, memo.size());
    const auto rows = vyr::test::dbfreadFields(fx.path(), "NAME,NOTES");
    ASSERT_EQ(rows.size(), 63u);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(rows[std::size_t(3 + i)], "m" + std::to_string(i) + "|" + text(i)) << i;
}

TEST_F(Sharing, ConcurrencyModesDecideWhoLocks) {
    DBSERVER a(fx.path(), true);
    DBSERVER b(fx.path(), true);
    a.CONCURRENCYCONTROL(0);
    a.GOTO(1);
    try {
        a.FIELDPUT("AGE", 9);
        FAIL() << "a write without a lock went through";
    } catch (const Error& e) {
        EXPECT_EQ(e.genCode(), GenCode::Unlocked);
    }
    ASSERT_TRUE(a.RLOCK());
    a.FIELDPUT("AGE", 9);
    a.UNLOCK();

    // Mode 1 locks for the write only: the lock is gone once it is written.
    b.GOTO(1);
    b.FIELDPUT("AGE", 10);
    EXPECT_FALSE(a.RLOCK(1));
    b.SKIP(1);
    EXPECT_TRUE(a.RLOCK(1));
    // ...and gives up when somebody else holds the record.
    b.GOTO(1);
    EXPECT_THROW(b.FIELDPUT("AGE", 11), Error);
    a.UNLOCK();

    // Mode 2 holds the record under the cursor.
    b.CONCURRENCYCONTROL(2);
    b.GOTO(2);
    EXPECT_FALSE(a.RLOCK(2));
    b.SKIP(1);
    EXPECT_TRUE(a.RLOCK(2));
    EXPECT_FALSE(a.RLOCK(3));
}

TEST_F(Sharing, ProcessesAppendingAndLockingLoseNothing) {
    constexpr int kProcesses = 4, kRecords = 150;
    std::vector<pid_t> pids;
    for (int p = 0; p < kProcesses; ++p) {
        pids.push_back(child([&fx = fx, p] {
            DBSERVER t(fx.path(), true);
            t.SETORDER(1);
            for (int i = 0; i < kRecords; ++i) {
                EXPECT_TRUE(t.APPEND());
                t.FIELDPUT("NAME", "p" + std::to_string(p));
                t.FIELDPUT("AGE", i);
                t.UNLOCK();
                if (i % 10 == 0) {
                    // A counter in record 1 that must not lose an increment.
                    while (!t.RLOCK(1)) usleep(100);
                    t.GOTO(1);
                    t.FIELDPUT("AGE", t.FIELDGET("AGE").asNumber() + 1);
                    t.UNLOCK();
                }
            }
            return true;
        }));
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    DBSERVER t(fx.path(), false);
    EXPECT_EQ(t.RECCOUNT(), 3u + kProcesses * kRecords);
    t.GOTO(1);
    EXPECT_EQ(t.FIELDGET("AGE").asNumber(), 1 + kProcesses * kRecords / 10);
    for (int p = 0; p < kProcesses; ++p) {
        t.SETORDER(std::string_view("NAME"));
        t.ORDERSCOPE(0, "p" + std::to_string(p));
        t.ORDERSCOPE(1, "p" + std::to_string(p));
        EXPECT_EQ(t.ORDERKEYCOUNT(), std::uint64_t(kRecords)) << p;
    }
    t.ORDERSCOPE(0, runtime::Value());
    t.ORDERSCOPE(1, runtime::Value());
    std::vector<Recnos> before;
    for (int o = 1; o <= 2; ++o) {
        t.SETORDER(o);
        before.push_back(TableFixture::walk(t));
    }
    t.REINDEX();
    for (int o = 1; o <= 2; ++o) {
        t.SETORDER(o);
        EXPECT_EQ(TableFixture::walk(t), before[o - 1]) << "order " << o;
    }
}

TEST_F(Sharing, ADeadHoldersLocksAreReleased) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = child([&] {
        DBSERVER t(fx.path(), true);
        if (!t.RLOCK(2)) return false;
        DBSERVER x(fx.path(), true);
        if (write(ready[1], "k", 1) != 1) return false;
        pause();
        return true;
    });
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    {
        DBSERVER t(fx.path(), true);
        EXPECT_FALSE(t.RLOCK(2));
        EXPECT_EQ(openError(fx, false), 32);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        EXPECT_TRUE(t.RLOCK(2));
    }
    EXPECT_EQ(openError(fx, false), 0);
    close(ready[0]);
    close(ready[1]);
}

// Every order lookup sees the tags as they are now: one that another user
// created is found by name and number without waiting for a move.
TEST_F(Sharing, ATagAnotherUserCreatedIsSeenByTheNextLookup) {
    DBSERVER a(fx.path(), true);
    a.SETORDER("NAME");
    a.GOTO(2);
    {
        DBSERVER b(fx.path(), true);
        b.CREATEORDER("BACK", "", "STR(100-AGE,3)");
    }
    EXPECT_EQ(a.orderCount(), 3);
    EXPECT_EQ(a.ORDERINFO(OrderInfo::Name, 3).asString(), "BACK");
    ASSERT_TRUE(a.SETORDER("BACK"));
    EXPECT_EQ(a.RECNO(), 2u);
    EXPECT_EQ(TableFixture::walk(a), (Recnos{3, 2, 1}));
    DBSERVER c(fx.path(), true);
    {
        DBSERVER b(fx.path(), true);
        b.CREATEORDER("OTHER", "", "NAME");
    }
    c.GOTO(1);
    EXPECT_TRUE(c.SETORDER(4));
    EXPECT_EQ(TableFixture::walk(c), (Recnos{1, 2, 3}));
}

std::string indexMark(const TableFixture& fx) {
    std::ifstream f(fx.dir_ / "people.cdx", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(f), {}};
    return bytes.size() < 500 ? std::string() : bytes.substr(496, 4);
}

// A writer that dies half-way through a change leaves the index unfinished.
// The users still at work do not stop: the first to take the index lock
// rebuilds it in place while the others wait for it, and all go on seeking,
// walking and appending.
TEST_F(Sharing, AWriterDyingHalfWayDoesNotStopTheOthers) {
    DBSERVER a(fx.path(), true);
    DBSERVER b(fx.path(), true);
    a.SETORDER("NAME");
    b.SETORDER("NAME");
    pid_t pid = child([&] {
        DBSERVER w(fx.path(), true);
        w.GOTO(1);
        w.FIELDPUT("NAME", "z");
        // Dies after marking the index, before the record reaches the file.
        vyr::test::crashBeforeWrite(1);
        EXPECT_TRUE(w.COMMIT());
        return true;
    });
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(indexMark(fx), std::string("\1\0\0\0", 4));

    EXPECT_TRUE(a.SEEK("b"));
    EXPECT_EQ(a.RECNO(), 2u);
    EXPECT_EQ(TableFixture::walk(b), (Recnos{1, 2, 3}));
    ASSERT_TRUE(b.APPEND());
    b.FIELDPUT("NAME", "aa");
    b.FIELDPUT("AGE", 9);
    EXPECT_TRUE(b.COMMIT());
    EXPECT_EQ(TableFixture::walk(a), (Recnos{1, 4, 2, 3}));
    EXPECT_EQ(indexMark(fx), std::string(4, '\0'));
    a.CLOSE();
    b.CLOSE();
    DBSERVER alone(fx.path(), false);
    for (const std::string& fault : vyr::test::ordersAgainstRebuild(alone)) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace vyr::dbf::test
