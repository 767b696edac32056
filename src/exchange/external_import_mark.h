#pragma once

#include <string>

namespace vyr::exchange {

// The mark that earlier versions of the program kept beside the write of one
// external import file ("importarext.mrk" in the company folder): the file's
// name and fingerprint, each record the write created or changed, and "W"
// once every block was written. This program no longer writes it (a write
// is one save of data::SaveMark), but a company folder may still hold one
// that a stopped run left.
//
// Settles such a mark once, conservatively, under the company write lock:
// a write that finished deletes its file (only while it holds the content
// the mark names) and the mark goes; one that did not finish is taken back,
// the last record first (a new invoice deleted with all that hangs from it,
// by its number, whatever is left of it; a new customer or account deleted,
// a changed one given its earlier fields; a blank record a cut-short append
// left), and the user told. Each step finds what it still has to undo, so a
// settle cut short is finished by the next one. Answers the name of a file
// not to import now (the mark stays: the lock was refused, a record could
// not be written, the file could not be deleted); "" otherwise.
std::string settleOldExternalImportMark();

}  // namespace vyr::exchange
