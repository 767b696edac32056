#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vyr::test {

// A multi-table save killed before each of its disk writes in turn, and what
// the restart made of each kill, as an independent reader sees it.

// What the company folder held after each kill and the restart that
// followed it, and after the one run that reached its end.
struct KilledSaves {
    std::vector<std::filesystem::path> restarted;  // in kill order
    // Each restarted folder's kill: "killed-7" (the save before its 7th
    // write, then the restart), "killed-7-then-2" (the restart killed in
    // turn before its 2nd write, then run again whole).
    std::vector<std::string> labels;
    std::filesystem::path whole;  // empty when no run ended
};

// For n = 1, 2, ... : puts the folder `company` back as it is now, runs
// `save` in a child process killed (SIGKILL) just before its n-th disk write
// (crashBeforeWrite), then `restart` here and keeps a copy of the folder
// under `work`; stops once a child ends by itself (it must answer true).
// With `killRestarts`, the kills at a few points spread over the save (the
// first and the last among them) are also followed by `restart` run in a
// child killed before its m-th write, m = 1, 2, ... until it ends by
// itself, each such kill followed by `restart` here, kept too. The folder
// `company` is left as the whole run left it.
// `closeTables` runs before each child and after each restart, so that
// nothing of this process stays open across the copies. A child that dies
// otherwise than by the kill fails the calling test.
KilledSaves killAtEveryWrite(const std::filesystem::path& company,
                             const std::filesystem::path& work,
                             const std::function<void()>& closeTables,
                             const std::function<bool()>& save,
                             const std::function<void()>& restart, bool killRestarts);

// Reads `before` (the company before the save), `saves.whole` and every
// folder of `saves.restarted` with python3-dbfread (one run for them all) and
// answers, for each restarted folder, what is wrong with it: "" when every
// table holds the live records of `before` or every table those of
// `saves.whole` (the whole save or none of it), no table holds a live record
// with nothing in it, and every journal entry ("Diario": ASIENTO, IMPORTE)
// adds up to zero. `scratch` names fields ("CUENTAS.DBF:DEBE") that hold
// working figures rather than data, left out of the comparison.
std::vector<std::string> judgeKilledSaves(const std::filesystem::path& before,
                                          const KilledSaves& saves,
                                          const std::vector<std::string>& scratch = {});

// killAtEveryWrite, with its copies in "kills" beside `company`, then
// judgeKilledSaves, the restarts killed at every write too: fails the
// calling test for every restarted folder
// found wrong (named by its kill point), when no run ended, and when the
// save was killed fewer than `fewestKills` times (a save that writes so
// little tests nothing). Answers the saves, for checks of the whole one.
KilledSaves expectWholeOrNone(const std::filesystem::path& company,
                              const std::function<void()>& closeTables,
                              const std::function<bool()>& save,
                              const std::function<void()>& restart, std::size_t fewestKills,
                              const std::vector<std::string>& scratch = {});

}  // namespace vyr::test
