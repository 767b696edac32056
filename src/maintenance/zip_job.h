#pragma once

#include <string>
#include <vector>

namespace vyr::maintenance {

// The numbered errors of the archive service that the backups meet, each
// with its Spanish text.
enum class ZipError : int {
    NoFiles = 10301,
    NotZip = 10803,
    InputMissing = 11001,
    CannotOpen = 11002,
    CreateOutput = 11009,
    WriteOutput = 11010,
    ReadZipped = 11021,
};
// The translated text of a code.
std::string zipErrorText(ZipError code);

// The files of every archive job, under the data root's "tmp/".
std::string workArchive();      // "_vyr.zip"
std::string workControl();      // "control.dbf"
std::string workErrorReport();  // "ZipError.txt"

// The file patterns of a job's control table: from record 2 on, each
// FICHEROS without trailing blanks split at every single blank (empty pieces
// kept), in record order.
std::vector<std::string> LEEFICHEROCONTROL(const std::string& file);

// Runs one job on the work archive; the patterns are paths relative to
// the data root ending in a wildcard name, read from the work control table.
//  'C' packs the matching files into a new archive; entries keep their
//      folders, or none when `extra` is not empty.
//  'D' extracts the entries matching the patterns under the data root
//      with their folders, or flattened into the folder `extra` (relative to
//      the data root). The archive is tested whole first and unpacked into a
//      folder beside; only then are the files moved into place, so a damaged
//      archive changes nothing.
//  'T' tests every entry.
// A missing archive for 'D' or 'T' shows "No existe el fichero comprimido
// %1" and runs nothing. Otherwise the error report holds the text of the
// job's error, and is deleted when the job succeeded: callers read the
// outcome from it.
void EJECUTAZIPTMP(char mode, const std::string& extra);

// Joins the pieces, in order, into `archive` (replaced whole or not at all).
bool joinPieces(const std::vector<std::string>& pieces, const std::string& archive);

}  // namespace vyr::maintenance
