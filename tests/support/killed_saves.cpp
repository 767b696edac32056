/*
 * Kills a save before each of its disk writes in turn, restarts after each kill and checks that
 * the company's tables hold either the state before the save or the state after all of it.
 * expectWholeOrNone joins the two halves: killAtEveryWrite collects a copy of the folder after
 * each kill and restart, and judgeKilledSaves has a Python script compare those copies with the
 * two reference states. The saves run in forked children, so what carries over from a killed save
 * to the restart in the parent is what lies on disk.
 */
#include "support/killed_saves.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "support/run_program.h"
#include "support/test_watchdog.h"
#include "support/write_crash.h"

namespace vyr::test {

namespace fs = std::filesystem;

namespace {

// The target is removed first, so that a file left by an earlier round cannot survive into the
// next. The parents are created here because the recursive copy makes just the last folder.
void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to.parent_path());
    fs::copy(from, to, fs::copy_options::recursive);
}

// One verdict line a folder, in the order given after the two references.
constexpr const char* kJudge = R"PY(
import sys, os, collections
from dbfread import DBF

scratch = set(sys.argv[1].split(',')) if sys.argv[1] else set()
del sys.argv[1]

def live(folder):
    tables = {}
    for name in os.listdir(folder):
        if not name.lower().endswith('.dbf'):
            continue
        rows = []
        for record in DBF(os.path.join(folder, name), ignore_missing_memofile=True,
                          char_decode_errors='replace'):
            # A blank number and a 0 say the same.
            rows.append(tuple((k, v.rstrip() if isinstance(v, str) else 0 if v is None else v)
                              for k, v in record.items()
                              if name.upper() + ':' + k not in scratch))
        tables[name.upper()] = sorted(rows, key=repr)
    return tables

def empty(value):
    return value in (None, '', 0, False) or (isinstance(value, str) and not value.strip())

def same(a, b):
    return all(a.get(t, []) == b.get(t, []) for t in set(a) | set(b))

before, whole = live(sys.argv[1]), live(sys.argv[2]) if sys.argv[2] else None
for folder in sys.argv[3:]:
    now = live(folder)
    faults = []
    if not same(now, before) and not (whole is not None and same(now, whole)):
        differ = sorted(t for t in set(now) | set(before)
                        if now.get(t, []) != before.get(t, []))
        first = differ[0]
        extra = [r for r in now.get(first, []) if r not in before.get(first, [])]
        gone = [r for r in before.get(first, []) if r not in now.get(first, [])]
        faults.append('neither before nor whole: ' + ','.join(differ) +
                      ' (%s now has %r, lost %r)' % (first, extra[:2], gone[:2]))
    for table, rows in sorted(now.items()):
        blank = sum(1 for row in rows if all(empty(v) for k, v in row))
        if blank:
            faults.append('%d blank in %s' % (blank, table))
    sums = collections.defaultdict(float)
    for row in now.get('DIARIO.DBF', []):
        fields = dict(row)
        sums[fields.get('ASIENTO')] += fields.get('IMPORTE') or 0
    for entry, total in sorted(sums.items(), key=repr):
        if abs(total) > 0.005:
            faults.append('entry %s adds up to %.2f' % (entry, total))
    print('; '.join(faults))
)PY";

}  // namespace

namespace {

// Done and Failed mean that the child reached its own exit, Killed that SIGKILL ended it. Died is
// a missing child or another signal, and has already been reported as a test failure.
enum class ChildEnd { Done, Failed, Killed, Died };

// How many kill points of a save have their take-back killed at every
// write in turn (the first and the last among them).
constexpr std::uint64_t kRestartKillPoints = 6;

// Runs `work` in a child process killed just before its n-th disk write.
ChildEnd runKilledAt(std::uint64_t n, const std::function<bool()>& work, const char* what) {
    // Output still buffered at the fork would be held by both processes and could be printed
    // twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        crashBeforeWrite(n);
        bool done = false;
        // An exception must not leave this block, or the child would unwind into the parent's test
        // code and carry on as a second test run.
        try {
            done = work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s killed before write %llu threw: %s\n", what,
                         static_cast<unsigned long long>(n), e.what());
        }
        // Ends the child without the exit handlers and static destructors it inherited from the
        // parent.
        _exit(done ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "no child for write " << n;
        return ChildEnd::Died;
    }
    testProgressed();
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? ChildEnd::Done : ChildEnd::Failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return ChildEnd::Killed;
    ADD_FAILURE() << what << " died by signal " << WTERMSIG(status) << " before write " << n;
    return ChildEnd::Died;
}

}  // namespace

KilledSaves killAtEveryWrite(const fs::path& company, const fs::path& work,
                             const std::function<void()>& closeTables,
                             const std::function<bool()>& save,
                             const std::function<void()>& restart, bool killRestarts) {
    KilledSaves saves;
    closeTables();
    const fs::path pristine = work / "pristine";
    const fs::path killed = work / "killed";
    copyFolder(company, pristine);
    // Keeps the folder and its label at the same index, which expectWholeOrNone relies on to name
    // a failing case. The tables are closed before the copy is taken.
    const auto keep = [&](const std::string& label) {
        closeTables();
        saves.restarted.push_back(work / label);
        saves.labels.push_back(label);
        copyFolder(company, saves.restarted.back());
    };
    std::uint64_t kills = 0;
    // The number of writes is not known beforehand, so n grows until the save ends by itself. A
    // save of 7 writes is killed for n = 1 to 7 and runs through at n = 8, which leaves the whole
    // state in the folder and kills at 7. The upper bound ends the loop if that never happens.
    for (std::uint64_t n = 1; n < 100000; ++n) {
        closeTables();
        copyFolder(pristine, company);
        const ChildEnd end = runKilledAt(n, save, "save");
        if (end == ChildEnd::Done || end == ChildEnd::Failed) {
            EXPECT_EQ(end, ChildEnd::Done) << "the save failed, killed before write " << n;
            saves.whole = work / "whole";
            copyFolder(company, saves.whole);
            break;
        }
        if (end == ChildEnd::Died) break;
        kills = n;
        restart();
        keep("killed-" + std::to_string(n));
    }
    if (!killRestarts || kills == 0) return saves;
    // The take-back after kills spread over the save (the first, the last
    // and some between), killed in turn before each of its own writes and
    // then run again whole: what it undid stays undone, what it had not
    // yet undone is still marked.
    std::set<std::uint64_t> spread{1, kills};
    // With 13 kills the set holds 1, 3, 5, 7, 9, 11 and 13. With 3 kills the divisions repeat and
    // the set merges them to 1, 2 and 3.
    for (std::uint64_t i = 1; i < kRestartKillPoints; ++i)
        spread.insert(1 + i * (kills - 1) / kRestartKillPoints);
    for (const std::uint64_t n : spread) {
        closeTables();
        copyFolder(pristine, company);
        if (runKilledAt(n, save, "save") != ChildEnd::Killed) break;
        // The state just after the kill, before any restart; each round of the loop below starts
        // from it again.
        copyFolder(company, killed);
        for (std::uint64_t m = 1; m < 100000; ++m) {
            const ChildEnd again = runKilledAt(
                m,
                [&] {
                    restart();
                    return true;
                },
                "take-back");
            // The take-back ran to its end before its m-th write, so it has no further kill points
            // for this n.
            if (again != ChildEnd::Killed) break;
            restart();
            keep("killed-" + std::to_string(n) + "-then-" + std::to_string(m));
            closeTables();
            copyFolder(killed, company);
        }
    }
    closeTables();
    // Callers get the folder back as the whole save left it, or untouched when no run ended.
    copyFolder(saves.whole.empty() ? pristine : saves.whole, company);
    return saves;
}

// A scratch entry is the table's file name in upper case, a colon and the field, as in
// "DIARIO.DBF:ASIENTO"; the script leaves those fields out of the comparison. An empty path for
// the whole state makes it compare with the state before alone.
std::vector<std::string> judgeKilledSaves(const fs::path& before, const KilledSaves& saves,
                                          const std::vector<std::string>& scratch) {
    std::string fields;
    for (const std::string& field : scratch) fields += (fields.empty() ? "" : ",") + field;
    std::vector<std::string> arguments{fields, before.string(), saves.whole.string()};
    for (const fs::path& folder : saves.restarted) arguments.push_back(folder.string());
    std::string output;
    EXPECT_EQ(runPython(kJudge, arguments, output), 0) << output;
    std::vector<std::string> verdicts;
    std::istringstream lines(output);
    // A folder without faults prints an empty line, which is kept here so that verdicts and
    // folders stay paired by index.
    for (std::string line; std::getline(lines, line);) verdicts.push_back(line);
    EXPECT_EQ(verdicts.size(), saves.restarted.size()) << output;
    return verdicts;
}

KilledSaves expectWholeOrNone(const fs::path& company, const std::function<void()>& closeTables,
                              const std::function<bool()>& save,
                              const std::function<void()>& restart, std::size_t fewestKills,
                              const std::vector<std::string>& scratch) {
    // Beside the company folder, not in it, since the company folder is itself copied here and
    // replaced many times.
    const fs::path work = company.parent_path() / "kills";
    fs::remove_all(work);
    KilledSaves saves = killAtEveryWrite(company, work, closeTables, save, restart, true);
    EXPECT_FALSE(saves.whole.empty()) << "no run ended";
    // The count takes in the folders kept after killed take-backs as well as those after killed
    // saves.
    EXPECT_GE(saves.restarted.size(), fewestKills);
    const std::vector<std::string> verdicts = judgeKilledSaves(work / "pristine", saves, scratch);
    for (std::size_t i = 0; i < verdicts.size(); ++i) EXPECT_EQ(verdicts[i], "") << saves.labels[i];
    return saves;
}

}  // namespace vyr::test
