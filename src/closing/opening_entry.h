#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "closing/carry_over.h"
#include "runtime/date.h"

namespace vyr::closing {

// Everything the opening of a section writes, worked out before the first
// write: the opening date, the lines of the opening entry, the balance
// carried on each account (the first one of each, for the banks' opening
// balances) and whether the section goes over to euros with it.
struct OpeningPlan {
    runtime::Date apertura;
    std::vector<OpeningLine> lines;
    std::vector<std::pair<std::string, double>> balances;
    bool toEuros = false;
};

// Writes the opening of the open section whole: the banks' opening
// balances, the opening movement of the opening date rewritten when there
// is one (each kept line keeping its number and its due dates following the
// carried ones), else a new one (visible number 1) with its due dates, and
// the section's currency. The plan is kept in a mark in the company folder
// ("Apertura.marca") until the last write is done, so a run stopped
// half-way is finished by the next start (RECUPERACIERRE); what a stopped
// new movement had written is taken back first. `informe` receives the line
// telling what was written. False when refused or failed (told).
bool writeOpening(const OpeningPlan& plan, std::string& informe);

// Finishes the opening a stopped run left, under the company write lock,
// and tells the user; nothing without its mark. True when one was left
// (finished, or kept for the next start when the lock or a write fails).
bool finishStoppedOpening();

// Fault injection for tests: called before each step of the opening (1 the
// banks, 2 the movement, 3 each line's due dates or the journal of a rewritten one,
// 4 the currency).
void setOpeningStepHook(std::function<void(int step)> hook);

}  // namespace vyr::closing
