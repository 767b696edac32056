// Concurrency and crash trials of the table driver, run with real processes
// on a scratch folder: appenders racing, appenders while readers take the
// index page by page under its read lock, writers with a reader walking and
// seeking the whole time, writers killed at random writes (alone, and while
// other writers work on), bulk writers publishing batches while a reader
// walks, bulk writers killed in the middle of a batch, writers killed at a
// random instant (what engines that count the records by the file's size
// read checked against this driver after every kill), growing tables
// killed before their writes (then opened again), and a reader that must
// see each change another process published at its next move. Prints, for each
// trial, how many runs it made, the records involved and the faults found,
// and exits 1 when any fault was found. --short runs a quick form (for CI).

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "dbf/byte_order.h"
#include "dbf/cdx_file.h"
#include "dbf/dbserver.h"
#include "dbf/index_key.h"
#include "dbf/lock_regions.h"
#include "dbf/os_file.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "support/size_counted.h"
#include "support/table_trial.h"
#include "support/write_crash.h"

namespace {

namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;

struct Sizes {
    int appenders = 4;
    int appends = 3000;  // by each appender
    int writers = 2;
    int writes = 3000;  // by each writer
    int kills = 190;
    int victims = 40;       // shared writers killed while others work on
    int growth = 1200;      // records appended by a growing table
    int growthKills = 300;  // kill points of each kind of growth
};

struct Outcome {
    std::string name;
    int runs = 0;
    long records = 0;
    std::vector<std::string> faults;
};

std::string nameOf(DBSERVER& t) {
    const vyr::runtime::Value v = t.FIELDGET("NAME");
    return std::string(vyr::runtime::rtrim(v.asString()));
}

// The key of the main order of the trial table.
std::string keyOf(DBSERVER& t) {
    return t.FIELDGET("NAME").asString() + vyr::runtime::str(t.FIELDGET("AGE").asNumber(), 3, 0);
}

// Runs body in a child process that reports its faults on a pipe, one a
// line; answers the pid and the read end.
template <typename F>
std::pair<pid_t, int> spawn(F body) {
    int fd[2];
    if (pipe(fd) != 0) std::abort();
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        std::vector<std::string> faults;
        try {
            body(faults);
        } catch (const std::exception& e) {
            faults.push_back(std::string("error: ") + e.what());
        }
        for (const std::string& f : faults) {
            const std::string line = f + "\n";
            if (write(fd[1], line.data(), line.size()) < 0) break;
        }
        _exit(0);
    }
    close(fd[1]);
    return {pid, fd[0]};
}

// Copies the pristine folder over the work folder, then runs session in a
// child killed before its write number `at`: true when it was killed.
template <typename F>
bool killedRun(const fs::path& pristine, const fs::path& work, std::uint64_t at, F session) {
    fs::remove_all(work);
    fs::copy(pristine, work);
    auto c = spawn([&](std::vector<std::string>&) {
        vyr::test::crashBeforeWrite(at);
        session();
    });
    close(c.second);
    int status = 0;
    waitpid(c.first, &status, 0);
    return WIFSIGNALED(status);
}

// What engines that count the records by the file's size read of the table
// (as some xBase engines do at every open) against what this driver reads
// through a read-only open that writes nothing: a fault, or "" when they
// agree. After a writable open (`settled`), the file must also hold nothing
// past the count.
std::string sizeCountingFault(const fs::path& table, bool settled) {
    const vyr::test::SizeCountedTable bySize = vyr::test::readBySize(table, "NAME");
    std::vector<std::string> ours;
    {
        DBSERVER t(table, true, true, {}, vyr::dbf::IndexUse::Skip);
        ours = vyr::test::driverRows(t, "NAME");
    }
    if (ours != bySize.rows)
        return "engines counting by the file's size read " + std::to_string(bySize.records) +
               " records, this driver " + std::to_string(ours.size()) + " (the header counts " +
               std::to_string(bySize.headerCount) + ")";
    if (settled && bySize.headerCount != bySize.records)
        return "after a writable open the header counts " + std::to_string(bySize.headerCount) +
               " records and the file holds " + std::to_string(bySize.records);
    return {};
}

// Collects a child's faults and its end.
void collect(std::pair<pid_t, int> c, Outcome& out) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(c.second, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    close(c.second);
    int status = 0;
    waitpid(c.first, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        out.faults.push_back("process " + std::to_string(c.first) + " ended abnormally");
    for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        out.faults.push_back(text.substr(at, nl - at));
}

// Processes append records together, each also raising a counter in record
// 1 under its lock now and then: nothing may be lost, every APPEND must
// answer with its record locked, and the orders must equal a rebuild.
Outcome appenders(const fs::path& dir, const Sizes& s) {
    Outcome out{"appenders", s.appenders, 0, {}};
    const fs::path table = dir / "append.dbf";
    vyr::test::createTrialTable(table, 1);
    std::vector<std::pair<pid_t, int>> children;
    for (int p = 0; p < s.appenders; ++p) {
        children.push_back(spawn([&, p](std::vector<std::string>& faults) {
            DBSERVER t(table, true);
            t.CONCURRENCYCONTROL(0);
            t.SETORDER(vyr::test::trial_orders::kName);
            for (int i = 0; i < s.appends; ++i) {
                if (!t.APPEND()) {
                    faults.push_back("APPEND answered false");
                    break;
                }
                const auto locks = t.lockList();
                if (std::find(locks.begin(), locks.end(), t.RECNO()) == locks.end())
                    faults.push_back("APPEND answered record " + std::to_string(t.RECNO()) +
                                     " unlocked");
                const std::string n = "p" + std::to_string(p) + "-" + std::to_string(i);
                t.FIELDPUT("NAME", n);
                t.FIELDPUT("AGE", i % 100);
                t.FIELDPUT("NOTES", "notes of " + n);
                t.UNLOCK();
                if (i % 10 == 0) {
                    while (!t.RLOCK(1)) usleep(50);
                    t.GOTO(1);
                    t.FIELDPUT("AGE", int(t.FIELDGET("AGE").asNumber() + 1) % 1000);
                    t.UNLOCK();
                }
            }
        }));
    }
    for (auto& c : children) collect(c, out);
    DBSERVER t(table, false);
    const std::uint32_t expected = 1 + std::uint32_t(s.appenders * s.appends);
    out.records = t.RECCOUNT();
    if (t.RECCOUNT() != expected)
        out.faults.push_back("records: " + std::to_string(t.RECCOUNT()) + ", expected " +
                             std::to_string(expected));
    t.GOTO(1);
    const int raises = s.appenders * ((s.appends + 9) / 10);
    if (int(t.FIELDGET("AGE").asNumber()) != (7 + raises) % 1000)
        out.faults.push_back("the counter lost raises");
    t.CLOSE();
    for (std::string& f : vyr::test::checkTrialTable(table)) out.faults.push_back(f);
    return out;
}

// What one look at the trial table's index under its read lock found wrong:
// every record counted has its key in the name order, and in the age order
// when its age is under 50, and no entry stands for anything else. Pages
// are read and decoded as the file holds them at that instant (a torn or
// half-written page is refused by the decoding), through `cdx`, which
// forgets what others changed as the header's change log tells it.
std::vector<std::string> indexAgainstRecords(const vyr::dbf::OsFile& dbf, vyr::dbf::CdxFile& cdx) {
    std::vector<std::string> faults;
    char header[12];
    dbf.readExact(0, header, sizeof header);
    const std::uint32_t count = vyr::dbf::le32(header + 4);
    const std::uint32_t start = vyr::dbf::le16(header + 8);
    const std::uint32_t length = vyr::dbf::le16(header + 10);
    std::string records(std::size_t(count) * length, '\0');
    dbf.readExact(start, records.data(), records.size());
    auto record = [&](std::uint32_t r) {
        return std::string_view(records).substr(std::size_t(r - 1) * length, length);
    };
    cdx.beginRead();
    if (cdx.tagCount() != 2) return {"the index holds " + std::to_string(cdx.tagCount()) + " tags"};
    // NAME C(10) and AGE N(3) follow the deletion flag.
    std::uint32_t names = 0;
    for (auto c = cdx.tag(0).first(); c.valid(); c.next(), ++names) {
        if (c.recno() < 1 || c.recno() > count) {
            faults.push_back("a name key stands for record " + std::to_string(c.recno()) + " of " +
                             std::to_string(count));
            continue;
        }
        if (c.key() != record(c.recno()).substr(1, 13))
            faults.push_back("record " + std::to_string(c.recno()) + " has not its name key");
    }
    if (names != count)
        faults.push_back(std::to_string(names) + " name keys for " + std::to_string(count) +
                         " records");
    std::uint32_t young = 0, expected = 0;
    for (std::uint32_t r = 1; r <= count; ++r)
        if (std::atoi(std::string(record(r).substr(11, 3)).c_str()) < 50) ++expected;
    for (auto c = cdx.tag(1).first(); c.valid(); c.next(), ++young) {
        if (c.recno() < 1 || c.recno() > count) {
            faults.push_back("an age key stands for record " + std::to_string(c.recno()));
            continue;
        }
        const int age = std::atoi(std::string(record(c.recno()).substr(11, 3)).c_str());
        if (age >= 50 || vyr::dbf::decodeNumericKey(c.key()) != age)
            faults.push_back("record " + std::to_string(c.recno()) + " has not its age key");
    }
    if (young != expected)
        faults.push_back(std::to_string(young) + " age keys for " + std::to_string(expected) +
                         " records under 50");
    return faults;
}

// Processes append record by record (names spread over the whole name
// order, so that leaves split in the middle and interior nodes change),
// while two readers look at the index again and again under its read lock,
// as any opener of the index may: one keeps its index file open (its cache
// forgets what others wrote, as the change log names it), the other opens
// the file afresh each time. Each look must find every record with its keys
// and no page half written.
Outcome appendersWithIndexReaders(const fs::path& dir, const Sizes& s) {
    Outcome out{"appenders, index readers", s.appenders + 2, 0, {}};
    const fs::path table = dir / "looked.dbf";
    const fs::path index = dir / "looked.cdx";
    vyr::test::createTrialTable(table, 1);
    const fs::path appendersDone = dir / "looked-done";
    // Each reader leaves a mark after its first look; the appenders start
    // only once both are there, so that on a loaded machine no reader
    // starts after all the appending is over and looks at a finished table.
    const auto firstLook = [&](bool fresh) { return dir / (fresh ? "looked-1" : "looked-0"); };
    std::vector<std::pair<pid_t, int>> appenders;
    for (int p = 0; p < s.appenders; ++p) {
        appenders.push_back(spawn([&, p](std::vector<std::string>& faults) {
            while (!fs::exists(firstLook(false)) || !fs::exists(firstLook(true))) usleep(500);
            DBSERVER t(table, true);
            for (int i = 0; i < s.appends; ++i) {
                const int spread = (i * 7919 + p * 104729) % 99991;
                const std::string n = "a" + std::to_string(spread) + "-" + std::to_string(p);
                if (!t.APPEND()) {
                    faults.push_back("APPEND answered false");
                    break;
                }
                t.FIELDPUT("NAME", n);
                t.FIELDPUT("AGE", (i * 13 + p) % 100);
                t.FIELDPUT("NOTES", "notes of " + n);
                t.UNLOCK();
            }
        }));
    }
    std::vector<std::pair<pid_t, int>> readers;
    for (const bool fresh : {false, true}) {
        readers.push_back(spawn([&, fresh](std::vector<std::string>& faults) {
            using vyr::dbf::OsFile;
            namespace lockRegion = vyr::dbf::lockRegion;
            OsFile dbf = OsFile::open(table, OsFile::Mode::ReadOnly);
            std::unique_ptr<vyr::dbf::CdxFile> kept;
            int looks = 0;
            for (bool last = false; !last && faults.size() < 20; ++looks) {
                last = fs::exists(appendersDone);
                dbf.lockWait(OsFile::LockKind::Shared, lockRegion::kIndex, 1);
                try {
                    if (fresh || !kept) kept = vyr::dbf::CdxFile::open(index, true);
                    for (std::string& f : indexAgainstRecords(dbf, *kept))
                        faults.push_back("look " + std::to_string(looks) + ": " + f);
                } catch (const vyr::runtime::Error& e) {
                    faults.push_back("look " + std::to_string(looks) + ": " + e.what());
                }
                dbf.unlock(lockRegion::kIndex, 1);
                if (looks == 0) std::fclose(std::fopen(firstLook(fresh).c_str(), "w"));
                // As a person reads: two readers looking back to back would
                // share the read lock between them without a break.
                usleep(2000);
            }
            if (looks < 2)
                faults.push_back("the reader looked only " + std::to_string(looks) + " times");
        }));
    }
    for (auto& c : appenders) collect(c, out);
    std::fclose(std::fopen(appendersDone.c_str(), "w"));
    for (auto& c : readers) collect(c, out);
    DBSERVER t(table, false);
    out.records = t.RECCOUNT();
    const std::uint32_t expected = 1 + std::uint32_t(s.appenders * s.appends);
    if (t.RECCOUNT() != expected)
        out.faults.push_back("records: " + std::to_string(t.RECCOUNT()) + ", expected " +
                             std::to_string(expected));
    t.CLOSE();
    for (std::string& f : vyr::test::checkTrialTable(table)) out.faults.push_back(f);
    return out;
}

// Writers rename records (with their notes) and append, while a reader
// walks the main order and seeks what it met: the keys it meets never go
// down, every record's notes belong with its name, and every name sought is
// found. With batches, each writer works in batches of 50 changes that
// publish every ten records, taking turns with the other, and seeks each
// name it wrote, held back or published, finding it on its record, while an
// editor holds one more record locked the whole time (so that no batch can
// lock every record) and renames it again and again, changing the index
// under the batches' seeks.
Outcome readersAndWriters(const fs::path& dir, const Sizes& s, bool batches) {
    Outcome out{batches ? "batches with a reader" : "writers with a reader",
                s.writers + (batches ? 2 : 1),
                0,
                {}};
    const fs::path table = dir / (batches ? "batches.dbf" : "mixed.dbf");
    constexpr int kRecords = 500;
    vyr::test::createTrialTable(table, kRecords + (batches ? 1 : 0));
    const fs::path writersDone = dir / (batches ? "batches-done" : "writers-done");
    std::vector<std::pair<pid_t, int>> children;
    if (batches) {
        children.push_back(spawn([&](std::vector<std::string>& faults) {
            DBSERVER t(table, true);
            // A batch that began first holds every record until its end.
            while (!t.RLOCK(kRecords + 1)) usleep(100);
            for (int i = 0; !fs::exists(writersDone); ++i) {
                t.GOTO(kRecords + 1);
                const std::string n = "e-" + std::to_string(i);
                t.FIELDPUT("NAME", n);
                t.FIELDPUT("AGE", i % 100);
                t.FIELDPUT("NOTES", "notes of " + n);
                if (!t.COMMIT()) faults.push_back("COMMIT answered false");
            }
        }));
    }
    for (int w = 0; w < s.writers; ++w) {
        children.push_back(spawn([&, w](std::vector<std::string>& faults) {
            DBSERVER t(table, true);
            if (batches) t.SETORDER(vyr::test::trial_orders::kName);
            std::mt19937 rng(unsigned(w + 1));
            std::optional<vyr::dbf::TableBatch> batch;
            for (int i = 0; i < s.writes; ++i) {
                if (batches && i % 50 == 0) {
                    if (batch) batch->finish();
                    batch.reset();
                    batch.emplace(t, 10 * std::size_t(24));
                }
                if (i % 10 == 0) {
                    if (!t.APPEND()) {
                        faults.push_back("APPEND answered false");
                        break;
                    }
                } else {
                    t.GOTO(1 + rng() % kRecords);
                }
                const std::string n = "w" + std::to_string(w) + "-" + std::to_string(i);
                t.FIELDPUT("NAME", n);
                t.FIELDPUT("AGE", int(rng() % 100));
                t.FIELDPUT("NOTES", "notes of " + n);
                t.UNLOCK();
                const std::uint32_t written = t.RECNO();
                if (batches && (!t.SEEK(vyr::runtime::Value(n)) || t.RECNO() != written))
                    faults.push_back("the batch's seek of " + n + " missed its record " +
                                     std::to_string(written));
            }
        }));
    }
    auto reader = spawn([&](std::vector<std::string>& faults) {
        DBSERVER t(table, true);
        t.SETORDER(vyr::test::trial_orders::kName);
        int walks = 0;
        std::uint32_t count = 0;
        // Walks until every writer is done, and once more after.
        for (bool last = false; !last; ++walks) {
            last = fs::exists(writersDone);
            if (t.RECCOUNT() < count)
                faults.push_back("the record count went back from " + std::to_string(count) +
                                 " to " + std::to_string(t.RECCOUNT()));
            count = t.RECCOUNT();
            std::string previous;
            std::vector<std::pair<std::string, std::uint32_t>> met;
            for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) {
                const std::string key = keyOf(t);
                if (key < previous)
                    faults.push_back("walk " + std::to_string(walks) + " went back from '" +
                                     previous + "' to '" + key + "'");
                const std::string n = nameOf(t);
                if (!n.empty() && t.FIELDGET("NOTES").asString() != "notes of " + n)
                    faults.push_back("record " + std::to_string(t.RECNO()) + " named " + n +
                                     " has other notes");
                previous = key;
                if (met.size() < 20) met.emplace_back(key, t.RECNO());
            }
            // A key not found must be one a writer changed meanwhile (names
            // are never written twice).
            for (const auto& [k, r] : met) {
                if (t.SEEK(vyr::runtime::Value(k))) {
                    if (keyOf(t) != k) faults.push_back("seeking '" + k + "' met another key");
                    continue;
                }
                t.GOTO(r);
                if (keyOf(t) == k) faults.push_back("a key met in the walk was not found: " + k);
            }
        }
    });
    // The editor (first) goes on until the writers are done.
    for (std::size_t c = batches ? 1 : 0; c < children.size(); ++c) collect(children[c], out);
    std::fclose(std::fopen(writersDone.c_str(), "w"));
    if (batches) collect(children.front(), out);
    collect(reader, out);
    DBSERVER t(table, false);
    out.records = t.RECCOUNT();
    t.CLOSE();
    for (std::string& f : vyr::test::checkTrialTable(table)) out.faults.push_back(f);
    return out;
}

// A writer is killed at a random write of a long session, in exclusive and
// shared mode by turns; the table must come back whole every time.
Outcome kills(const fs::path& dir, const Sizes& s) {
    Outcome out{"writers killed", s.kills, 0, {}};
    constexpr int kRounds = 12;
    const fs::path pristine = dir / "pristine";
    const fs::path work = dir / "work";
    fs::create_directories(pristine);
    vyr::test::createTrialTable(pristine / "people.dbf", 40);
    std::uint64_t writes[2] = {0, 0};
    for (int shared = 0; shared < 2; ++shared) {
        fs::remove_all(work);
        fs::copy(pristine, work);
        const std::uint64_t before = vyr::test::writesSoFar();
        vyr::test::trialSession(work / "people.dbf", shared, kRounds);
        writes[shared] = vyr::test::writesSoFar() - before;
    }
    std::mt19937 rng(11);
    for (int trial = 0; trial < s.kills; ++trial) {
        const bool shared = trial % 2;
        const std::uint64_t at = 1 + rng() % writes[shared];
        if (!killedRun(pristine, work, at,
                       [&] { vyr::test::trialSession(work / "people.dbf", shared, kRounds); }))
            out.faults.push_back("trial " + std::to_string(trial) + " was not killed");
        const std::string where = "trial " + std::to_string(trial) + " (" +
                                  (shared ? "shared" : "exclusive") + ", killed before write " +
                                  std::to_string(at) + "): ";
        if (std::string f = sizeCountingFault(work / "people.dbf", false); !f.empty())
            out.faults.push_back(where + f);
        for (std::string& f : vyr::test::checkTrialTable(work / "people.dbf"))
            out.faults.push_back(where + f);
        if (std::string f = sizeCountingFault(work / "people.dbf", true); !f.empty())
            out.faults.push_back(where + f);
        DBSERVER t(work / "people.dbf", false);
        out.records += t.RECCOUNT();
    }
    return out;
}

// A bulk writer is killed at a random write of a batch session that
// publishes every four records: the table must come back whole, holding a
// whole prefix of the records the batch appended.
Outcome batchKills(const fs::path& dir, const Sizes& s) {
    Outcome out{"batches killed", s.kills, 0, {}};
    constexpr int kRounds = 12;
    constexpr std::size_t kStep = 4 * 24;
    const fs::path pristine = dir / "batch-pristine";
    const fs::path work = dir / "batch-work";
    fs::create_directories(pristine);
    vyr::test::createTrialTable(pristine / "people.dbf", 40);
    fs::remove_all(work);
    fs::copy(pristine, work);
    const std::uint64_t before = vyr::test::writesSoFar();
    vyr::test::batchSession(work / "people.dbf", kRounds, kStep);
    const std::uint64_t writes = vyr::test::writesSoFar() - before;
    const std::vector<std::string> names = vyr::test::batchNames(kRounds);
    std::mt19937 rng(13);
    for (int trial = 0; trial < s.kills; ++trial) {
        const std::uint64_t at = 1 + rng() % writes;
        const std::string where = "trial " + std::to_string(trial) + " (killed before write " +
                                  std::to_string(at) + "): ";
        if (!killedRun(pristine, work, at,
                       [&] { vyr::test::batchSession(work / "people.dbf", kRounds, kStep); }))
            out.faults.push_back(where + "not killed");
        if (std::string f = sizeCountingFault(work / "people.dbf", false); !f.empty())
            out.faults.push_back(where + f);
        for (std::string& f : vyr::test::checkTrialTable(work / "people.dbf"))
            out.faults.push_back(where + f);
        if (std::string f = sizeCountingFault(work / "people.dbf", true); !f.empty())
            out.faults.push_back(where + f);
        DBSERVER t(work / "people.dbf", false);
        out.records += t.RECCOUNT();
        if (t.RECCOUNT() < 40 || t.RECCOUNT() > 40 + names.size()) {
            out.faults.push_back(where + std::to_string(t.RECCOUNT()) + " records");
            continue;
        }
        for (std::uint32_t r = 41; r <= t.RECCOUNT(); ++r) {
            t.GOTO(r);
            if (nameOf(t) != names[r - 41])
                out.faults.push_back(where + "record " + std::to_string(r) + " is " + nameOf(t) +
                                     ", not " + names[r - 41]);
        }
    }
    return out;
}

// Writers killed at a random instant (not at a write: inside one too) of a
// long session, exclusive, in a batch, and in a batch locking only the
// records it changes: engines that count the records by the file's size
// read what this driver reads, before the table is opened again and after
// the next writable open, and the table comes back whole.
Outcome randomKills(const fs::path& dir, const Sizes& s) {
    Outcome out{"killed at random", 0, 0, {}};
    constexpr int kRounds = 40;
    const fs::path pristine = dir / "random-pristine";
    const fs::path work = dir / "random-work";
    const fs::path table = work / "people.dbf";
    fs::create_directories(pristine);
    vyr::test::createTrialTable(pristine / "people.dbf", 40);
    struct Kind {
        const char* name;
        std::function<void()> session;
    };
    const Kind kinds[] = {
        {"exclusive", [&] { vyr::test::trialSession(table, false, kRounds); }},
        {"batch", [&] { vyr::test::batchSession(table, kRounds, 4 * 24); }},
        {"batch locking what it changes",
         [&] { vyr::test::batchSession(table, kRounds, 4 * 24, true); }},
    };
    std::mt19937 rng(19);
    for (const Kind& kind : kinds) {
        fs::remove_all(work);
        fs::copy(pristine, work);
        const auto start = std::chrono::steady_clock::now();
        kind.session();
        const long length = long(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
        for (int trial = 0; trial < s.kills; ++trial) {
            fs::remove_all(work);
            fs::copy(pristine, work);
            const long after = long(rng() % std::uint32_t(std::max(length, 1L)));
            ++out.runs;
            auto c = spawn([&](std::vector<std::string>&) { kind.session(); });
            close(c.second);
            std::this_thread::sleep_for(std::chrono::microseconds(after));
            kill(c.first, SIGKILL);
            int status = 0;
            waitpid(c.first, &status, 0);
            const std::string where =
                std::string(kind.name) + ", killed after " + std::to_string(after) + " us: ";
            if (std::string f = sizeCountingFault(table, false); !f.empty())
                out.faults.push_back(where + f);
            for (std::string& f : vyr::test::checkTrialTable(table))
                out.faults.push_back(where + f);
            if (std::string f = sizeCountingFault(table, true); !f.empty())
                out.faults.push_back(where + f);
            DBSERVER t(table, false);
            out.records += t.RECCOUNT();
        }
    }
    return out;
}

// A table grows (exclusive, shared record by record, in a batch) until its
// trees split their interior nodes, and is killed before write after write
// spread over the whole growth: the next opener must open it every time (a
// read-only one may say instead that the table waits for a writer to rebuild
// its index), a shared one rebuilding the index in place, and the table
// must come back whole.
Outcome growthKills(const fs::path& dir, const Sizes& s) {
    using vyr::test::Growth;
    Outcome out{"growth killed", 0, 0, {}};
    const fs::path pristine = dir / "growth-pristine";
    const fs::path work = dir / "growth-work";
    fs::create_directories(pristine);
    vyr::test::createTrialTable(pristine / "people.dbf", 12);
    std::mt19937 rng(17);
    for (const Growth growth : {Growth::Exclusive, Growth::Shared, Growth::Batch}) {
        const char* kind = growth == Growth::Exclusive ? "exclusive"
                           : growth == Growth::Shared  ? "shared"
                                                       : "batch";
        fs::remove_all(work);
        fs::copy(pristine, work);
        const std::uint64_t before = vyr::test::writesSoFar();
        vyr::test::growthSession(work / "people.dbf", growth, s.growth);
        const std::uint64_t writes = vyr::test::writesSoFar() - before;
        const std::uint64_t points = std::min<std::uint64_t>(writes, std::uint64_t(s.growthKills));
        for (std::uint64_t k = 0; k < points; ++k) {
            // One point in each of `points` equal stretches of the writes.
            const std::uint64_t from = 1 + k * writes / points;
            const std::uint64_t to = (k + 1) * writes / points;
            const std::uint64_t at = from + rng() % std::max<std::uint64_t>(to - from + 1, 1);
            const std::string where = std::string(kind) + ", killed before write " +
                                      std::to_string(at) + " of " + std::to_string(writes) + ": ";
            ++out.runs;
            if (!killedRun(pristine, work, at, [&] {
                    vyr::test::growthSession(work / "people.dbf", growth, s.growth);
                }))
                out.faults.push_back(where + "not killed");
            try {
                DBSERVER reader(work / "people.dbf", true, true);
                reader.SETORDER(vyr::test::trial_orders::kName);
                reader.GOTOP();
            } catch (const vyr::runtime::Error& e) {
                if (e.description().find("para escribir en ella") == std::string::npos)
                    out.faults.push_back(where + "read-only open: " + e.what());
            }
            try {
                DBSERVER writer(work / "people.dbf", true);
                writer.SETORDER(vyr::test::trial_orders::kName);
                std::uint32_t walked = 0;
                for (writer.GOTOP(); !writer.EOF_(); writer.SKIP(1)) ++walked;
                if (walked != writer.RECCOUNT())
                    out.faults.push_back(where + "the shared walk met " + std::to_string(walked) +
                                         " of " + std::to_string(writer.RECCOUNT()) + " records");
                out.records += writer.RECCOUNT();
            } catch (const vyr::runtime::Error& e) {
                out.faults.push_back(where + "shared open: " + e.what());
            }
            for (std::string& f : vyr::test::checkTrialTable(work / "people.dbf"))
                out.faults.push_back(where + f);
        }
    }
    return out;
}

// Two shared writers work on while a third, again and again, is killed at a
// random write: the survivors never fail (the first to need the index after
// a death rebuilds it while the other waits), keep every record they
// appended, and the table comes back whole.
Outcome survivors(const fs::path& dir, const Sizes& s) {
    Outcome out{"writers outliving others", 2 + s.victims, 0, {}};
    const fs::path table = dir / "survive.dbf";
    constexpr int kRecords = 200;
    vyr::test::createTrialTable(table, kRecords);
    const fs::path victimsDone = dir / "victims-done";
    std::vector<std::pair<pid_t, int>> workers;
    for (int w = 0; w < 2; ++w) {
        workers.push_back(spawn([&, w](std::vector<std::string>& faults) {
            DBSERVER t(table, true);
            t.SETORDER(vyr::test::trial_orders::kName);
            std::mt19937 rng(unsigned(w + 7));
            // What this worker appended: nobody else touches those records.
            std::vector<std::pair<std::uint32_t, std::string>> appended;
            for (int i = 0; i % 20 != 0 || !fs::exists(victimsDone); ++i) {
                if (i % 5 == 0) {
                    if (!t.APPEND()) {
                        faults.push_back("APPEND answered false");
                        break;
                    }
                } else {
                    t.GOTO(1 + rng() % kRecords);
                }
                const std::string n = "s" + std::to_string(w) + "-" + std::to_string(i);
                t.FIELDPUT("NAME", n);
                t.FIELDPUT("AGE", int(rng() % 100));
                t.FIELDPUT("NOTES", "notes of " + n);
                const std::uint32_t written = t.RECNO();
                t.UNLOCK();
                if (i % 5 == 0) appended.emplace_back(written, n);
                if (i % 7 == 0 && (!t.SEEK(vyr::runtime::Value(n)) || nameOf(t) != n)) {
                    // Not a fault when the other worker renamed it meanwhile.
                    t.GOTO(written);
                    if (nameOf(t) == n)
                        faults.push_back("the record just written as " + n + " was not found");
                }
            }
            const std::uint32_t count = t.RECCOUNT();
            for (const auto& [r, n] : appended) {
                if (r <= count && t.GOTO(r) && nameOf(t) == n) continue;
                faults.push_back("record " + std::to_string(r) + " appended as " + n +
                                 (r > count ? " lies past the record count " + std::to_string(count)
                                            : " holds " + nameOf(t)));
                break;
            }
        }));
    }
    std::mt19937 rng(5);
    int killed = 0;
    std::string killPoints;  // the writes the victims were killed before
    for (int v = 0; v < s.victims; ++v) {
        const std::uint64_t at = 1 + rng() % 40;
        auto c = spawn([&](std::vector<std::string>&) {
            vyr::test::crashBeforeWrite(at);
            vyr::test::trialSession(table, true, 3);
        });
        close(c.second);
        int status = 0;
        waitpid(c.first, &status, 0);
        if (WIFSIGNALED(status)) {
            ++killed;
            killPoints += " " + std::to_string(at);
        }
    }
    std::fclose(std::fopen(victimsDone.c_str(), "w"));
    for (auto& c : workers) collect(c, out);
    if (killed < s.victims / 2)
        out.faults.push_back("only " + std::to_string(killed) + " of " + std::to_string(s.victims) +
                             " writers were killed mid-session");
    DBSERVER t(table, false);
    out.records = t.RECCOUNT();
    t.CLOSE();
    for (std::string& f : vyr::test::checkTrialTable(table))
        out.faults.push_back(f + " (victims killed before writes" + killPoints + ")");
    return out;
}

// A writer changes a record and, once UNLOCK has published it, tells a
// reader, which must see the change at its next move to the record, however
// it moves (GOTO, a step in record order, SKIP(0) on it, a seek), while a
// second writer changes and appends other records the whole time.
Outcome changesSeenAtTheNextMove(const fs::path& dir, const Sizes& s) {
    Outcome out{"changes seen at next move", 3, 0, {}};
    const fs::path table = dir / "seen.dbf";
    constexpr int kRecords = 300;
    vyr::test::createTrialTable(table, kRecords);
    const fs::path done = dir / "seen-done";
    int told[2], heard[2];
    if (pipe(told) != 0 || pipe(heard) != 0) std::abort();
    const int rounds = s.writes / 3;
    auto writer = spawn([&](std::vector<std::string>& faults) {
        close(told[0]);
        close(heard[1]);
        DBSERVER t(table, true);
        std::mt19937 rng(11);
        for (int i = 0; i < rounds; ++i) {
            const std::uint32_t r = 2 + rng() % (kRecords - 2);
            t.GOTO(r);
            const std::string n = "seen" + std::to_string(i);
            t.FIELDPUT("NAME", n);
            t.FIELDPUT("NOTES", "notes of " + n);
            // Every other round out of the age order, or into it.
            if (i % 2 == 1) t.FIELDPUT("AGE", int(rng() % 100));
            t.UNLOCK();
            char c = 0;
            if (write(told[1], &r, sizeof r) != sizeof r || read(heard[0], &c, 1) != 1) {
                faults.push_back("the reader went away");
                break;
            }
        }
        close(told[1]);
    });
    auto other = spawn([&](std::vector<std::string>&) {
        // The reader's end of the file comes when the writer closes its own.
        for (int fd : {told[0], told[1], heard[0], heard[1]}) close(fd);
        DBSERVER t(table, true);
        std::mt19937 rng(13);
        for (int i = 0; !fs::exists(done); ++i) {
            if (i % 10 == 0) {
                if (!t.APPEND()) break;
            } else {
                // Record 1 only: the writer's records stay its own.
                t.GOTO(1);
            }
            t.FIELDPUT("AGE", int(rng() % 100));
            t.UNLOCK();
        }
    });
    auto reader = spawn([&](std::vector<std::string>& faults) {
        close(told[1]);
        close(heard[0]);
        DBSERVER t(table, true);
        std::mt19937 rng(17);
        std::uint32_t r = 0;
        for (int i = 0; read(told[0], &r, sizeof r) == sizeof r; ++i) {
            const int how = int(rng() % 4);
            if (how == 0) {
                t.GOTO(r);
            } else if (how == 1) {
                t.SETORDER(0);
                t.GOTO(r - 1);
                t.SKIP(1);
            } else if (how == 2) {
                if (t.RECNO() != r) t.GOTO(r);
                t.SKIP(0);
            } else {
                t.SETORDER(vyr::test::trial_orders::kName);
                t.GOTO(r);
                const std::string key = keyOf(t);
                if (!t.SEEK(vyr::runtime::Value(key)) || t.RECNO() != r) t.GOTO(r);
                t.SETORDER(0);
            }
            const std::string n = "seen" + std::to_string(i);
            if (t.RECNO() != r || nameOf(t) != n ||
                t.FIELDGET("NOTES").asString() != "notes of " + n)
                faults.push_back("move " + std::to_string(how) + " to record " + std::to_string(r) +
                                 " in round " + std::to_string(i) + " found " + nameOf(t));
            // Left on a record the writer may change next, which a later
            // SKIP(0) must read again.
            const char c = 1;
            if (write(heard[1], &c, 1) != 1) break;
        }
    });
    close(told[0]);
    close(told[1]);
    close(heard[0]);
    close(heard[1]);
    collect(writer, out);
    collect(reader, out);
    std::fclose(std::fopen(done.c_str(), "w"));
    collect(other, out);
    DBSERVER t(table, false);
    out.records = t.RECCOUNT();
    t.CLOSE();
    for (std::string& f : vyr::test::checkTrialTable(table)) out.faults.push_back(f);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Sizes s;
    if (argc > 1 && std::strcmp(argv[1], "--short") == 0) {
        s.appends = 150;
        s.writes = 300;
        s.kills = 30;
        s.victims = 8;
        s.growth = 150;
        s.growthKills = 20;
    }
    std::string pattern = (fs::temp_directory_path() / "vyrtrials.XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const fs::path dir(pattern);
    std::vector<Outcome> outcomes;
    outcomes.push_back(appenders(dir, s));
    outcomes.push_back(appendersWithIndexReaders(dir, s));
    outcomes.push_back(readersAndWriters(dir, s, false));
    outcomes.push_back(readersAndWriters(dir, s, true));
    outcomes.push_back(kills(dir, s));
    outcomes.push_back(batchKills(dir, s));
    outcomes.push_back(randomKills(dir, s));
    outcomes.push_back(growthKills(dir, s));
    outcomes.push_back(survivors(dir, s));
    outcomes.push_back(changesSeenAtTheNextMove(dir, s));
    std::error_code ec;
    fs::remove_all(dir, ec);

    std::size_t total = 0;
    std::printf("%-24s %8s %10s %8s\n", "trial", "runs", "records", "faults");
    for (const Outcome& o : outcomes) {
        std::printf("%-24s %8d %10ld %8zu\n", o.name.c_str(), o.runs, o.records, o.faults.size());
        total += o.faults.size();
    }
    for (const Outcome& o : outcomes)
        for (std::size_t i = 0; i < o.faults.size() && i < 10; ++i)
            std::printf("  %s: %s\n", o.name.c_str(), o.faults[i].c_str());
    std::printf("faults found: %zu\n", total);
    return total == 0 ? 0 : 1;
}
