#pragma once

#include "platform/window_handle.h"

namespace vyr::exchange {

// IMPORTAREXT: imports the external import files (".vyr") left in the open
// company's folder, for an administrator. After the user agrees each file,
// in descending name order, is read and checked whole, then written whole
// and deleted. The first file with a fault is shown (file, fault, line) and
// kept, and it and every later file wait for the next opening; a file whose
// write lock is refused is kept and the next one goes on. A write that an
// earlier run left unfinished is taken back first (its file is imported
// again), and the file of one that finished but was not deleted is deleted
// without being imported twice.
void IMPORTAREXT(platform::WindowHandle owner);

// Settles the mark an earlier import left in the open company: takes back
// the write of a file that did not finish (telling the user), and forgets
// the mark of one written whole whose file is gone. Answers the name of a
// file not to import now: one written whole but still there (it could not
// be deleted), or one whose take-back could not finish (its mark stays for
// the next time); "" otherwise.
std::string recoverExternalImport();

}  // namespace vyr::exchange
