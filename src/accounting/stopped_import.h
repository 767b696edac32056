#pragma once

#include "common/import_mark.h"

namespace vyr::accounting {

// Takes back the movements of a stopped run that `mark` names: their
// journal entries, their lines and their headings, and the blank records a
// killed append left in those tables and the due dates; then removes the
// mark. Runs under the caller's company write lock. Answers how many
// movements it took back; 0 when there was no mark, or when a journal row
// could not be deleted (another user holds it) or a table's deletions could
// not be committed (the user is told and the mark stays for the next
// start).
int takeBackStoppedImport(common::ImportMark& mark);

}  // namespace vyr::accounting
