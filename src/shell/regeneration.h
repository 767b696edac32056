#pragma once

#include <string>

#include "shell/shell_host.h"
#include "shell/work_end.h"

namespace vyr::shell {

// 19302, the "retodo.dat" marker of a company and the activation of a sample
// company: rebuilds every table of the open company that has a model in the
// models folder on that model's structure (fields only in the model start
// empty, fields only in the old table go, a model without a company table
// gives an empty table), keeping the records; then reindexes everything and
// recomputes bank balances, journal entries and due dates.
//
// The rebuilt tables are written beside the company's and swapped in
// together under the company write lock (common::CompanyFileSwap, marker
// "regenera"): an interruption before the swap leaves the company as it was,
// one during the swap is put back by REGENERARTODORECUPERA, which the
// company's opening and every run call first; after the swap the
// "reindex.dat" marker has the next opening finish the reindex.
//
// With `ask` (the menu) the command warns of the risk and asks, and ends
// with the reset; with false it asks nothing and leaves the reset to its
// caller. A read-only company or another user in it stops it first. Done
// when the files were regenerated and the entries posted again; nothing
// changed when it was refused, declined or failed before the swap;
// unfinished when the tables were swapped in but the entries were not
// posted again.
WorkEnd REGENERARTODO(const ShellHost& shell, bool ask = true);

// Puts a regeneration cut short in the middle of its swap back in the
// company folder (ending in "/"); nothing otherwise.
void REGENERARTODORECUPERA(const std::string& companyFolder);

}  // namespace vyr::shell
