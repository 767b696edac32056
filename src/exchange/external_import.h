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

// Settles what an earlier import left in the open company before the files
// are listed: the save mark of a write that did not finish is taken back
// (its file is imported again), the file of one kept but not removed is
// removed, and a mark of an earlier version ("importarext.mrk") is settled
// the same way. Answers the name of a file not to import now (the earlier
// version's mark stays for the next time); "" otherwise.
std::string recoverExternalImport();

}  // namespace vyr::exchange
