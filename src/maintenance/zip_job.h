#pragma once

#include <string>
#include <vector>

#include "maintenance/zip/zipowner.h"

namespace vyr::maintenance {

// The folder of this instance's archive jobs: its private folder in the data
// root's "tmp/" (with its closing "/"), so that two copies of the program on
// one data root never meet in each other's work files; the shared "tmp/"
// itself when no private folder can be made there.
std::string workFolder();
// The files of every archive job, in that folder.
std::string workArchive();      // "_vyr.zip"
std::string workControl();      // "control.dbf"
std::string workErrorReport();  // "ZipError.txt"
// Piece `disk` of a backup set: "_vyr." + three digits.
std::string pieceName(int disk);
// Deletes the work files of the jobs: archive, control table, error report
// and pieces; other files of the folder are left alone.
void removeWorkFiles();

// The file patterns of a job's control table: from record 2 on, each
// FICHEROS without trailing blanks split at every single blank (empty pieces
// kept), in record order.
std::vector<std::string> LEEFICHEROCONTROL(const std::string& file);

// The window of the command that runs a job, when the caller names none:
// every job of the backups runs from a window.
ZipOwner* callerWindow();

// Runs one job (PROCESAZIP) on the work archive; the patterns are paths
// relative to the data root ending in a wildcard name, read from the work
// control table.
//  'C' packs the matching files into a new archive (an old one is deleted
//      first); entries keep their folders, or none when `extra` is not empty.
//  'D' extracts the entries matching the patterns under the data root
//      with their folders, overwriting, or flattened into the folder `extra`
//      (relative to the data root, created when missing). Every chosen entry
//      is unpacked sound beside its place before any file is replaced, so a
//      damaged archive changes nothing.
//  'T' tests every entry.
// A missing archive for 'D' or 'T' shows "No existe el fichero comprimido
// %1" and runs nothing. Otherwise the error report holds the text of the
// error met opening the archive (and the job does not run), or of the job's
// own failure; it is deleted when the job ran sound: callers read the outcome
// from it. `owner` owns the wait box (none: 'C' shows none).
void EJECUTAZIPTMP(char mode, const std::string& extra, ZipOwner* owner = callerWindow());

// Joins the pieces, in order, into `archive` (replaced whole or not at all).
bool joinPieces(const std::vector<std::string>& pieces, const std::string& archive);

}  // namespace vyr::maintenance
