#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/date.h"

namespace vyr::platform {

// File and folder routines. Paths are program texts (Windows-1252) and may
// be written with "\" (the stored form) or "/"; both count as a separator
// wherever a routine looks for one. None of these routines shows a message or
// throws: each reports by its result.

// Names and facts.

// The file name of a path: what follows the last separator and then the
// last ":"; without `keepExtension` the last "." and what follows go too.
std::string CNOMFICHERO(std::string_view path, bool keepExtension = false);
// The path up to and including its last separator; "" when it has none.
std::string FILEPATH(std::string_view path);
// Size in bytes when a plain-file listing of the name gives exactly one
// entry (hidden files and wildcards matching several give none); else -1.
long long TAMFICHERO(std::string_view file);
// Last-write date of the file; the empty date when it does not exist.
runtime::Date FECHAFICHERO(std::string_view file);
// 1 when a is newer, 2 when b is newer, 0 when both stamps are equal. A
// missing file is older than any existing one.
int COMPARAFECHAFICHEROS(std::string_view a, std::string_view b);
// True when the file cannot be written by its owner, or cannot be examined
// at all (a missing file counts as read-only).
bool ESSOLOLECTURA(std::string_view file);
// True when the folder exists (one trailing separator is ignored).
bool EXISTEDIRECTORIO(std::string_view folder);
// True when the folder directly holds at least one item that is not a folder.
bool LDIRCONFICHEROS(std::string_view folder);
// True when the folder of `path` (the path itself when it is a folder)
// accepts new files. Tested by creating and removing a file of a name no
// other file has (exclusive create), so nothing existing is touched. False
// for a path naming a drive or a network share.
bool DISCOSINPROTECCION(std::string_view path);

// The whole content of a file, found by a case-insensitive lookup of its
// stored name; nothing when it is missing or cannot be read.
std::optional<std::string> readWholeFile(std::string_view file);

// Creating, deleting and copying.

// Creates one folder level: 0 on success, otherwise the system's error code.
int HAZDIRECTORIO(std::string_view folder);
// Deletes a file; when that fails, clears its read-only state and tries once
// more. Whether the last attempt succeeded.
bool BORRAFICHERO(std::string_view file);
// Gives the file back its owner's write permission ("archive only").
void QUITAATRIBUTOS(std::string_view file);
// Clears the read-only state of every file under the folder (recursively,
// not entering folders whose names begin with ".").
void QUITAPROTECCIONDIR(std::string_view folder);
// Deletes the folder with everything in it (folders whose names begin with
// "." are left, and then the folder itself stays). An empty or blank name
// walks nothing (the routines below that walk a tree do the same).
void BORRADIRECTORIO(std::string_view folder);
// BORRADIRECTORIO of drive "A:" (the diskette of the old backups). Drive
// paths never name a local folder here, so nothing is deleted.
void BORRADISCOA();
// Deletes every file of the folder matching "*." + extension ("*" for all),
// hidden ones included; subfolders are left.
void BORRADIREXT(std::string_view folder, std::string_view extension);
// Copies source over target; true only when the copy succeeded and the
// target then has the size the source had before the copy. A read-only
// target is made writable and the copy tried again. The target is replaced
// whole or not at all: a failed copy leaves it as it was.
bool COPIAFICHERO(std::string_view source, std::string_view target);
// Makes `bytes` the whole content of `file` (looked up without regard to
// case; created when missing): they are written to a new file beside it,
// flushed to disk and renamed over it, so a reader sees the old content or
// the new one, never a part. False, the old file untouched and nothing left
// beside it, when the new content cannot be written whole.
bool REEMPLAZAFICHERO(std::string_view file, std::string_view bytes);
// Moves one file `name` from one folder to another by copy and delete; the
// source stays when the copy fails.
bool MUEVEFICHERO(std::string_view name, std::string_view sourceFolder,
                  std::string_view targetFolder);

// Shell-style file operations: true on success.

// Moves a file or a folder with its contents to the user's trash.
bool FERASEWIN(std::string_view path);
// Renames or moves a file or folder (across file systems too).
bool SHRENAME(std::string_view from, std::string_view to);
// Copies a file, a folder tree, or the files matching a wildcard name; when
// the target is an existing folder the items go inside it.
bool SHCOPY(std::string_view from, std::string_view to);
// FERASEWIN; when it fails, clears the read-only state and tries once more.
bool BORRAFICHEROWIN(std::string_view file);
// As BORRADIRECTORIO but everything goes to the trash; answers the trashing
// of the folder itself.
bool BORRADIRECTORIOWIN(std::string_view folder);

// Temporary names.

// A new temporary file folder + "T_" + n + "." + extension, n from a
// process-wide counter that starts at 1 and only grows. The file is created
// exclusively (owner-only permissions) before its name is returned, so no
// other instance can take the same name; the caller writes it at once. When
// the folder cannot hold files the name is returned without a file.
std::string FICHEROTEMPORALBASE(std::string_view folder, std::string_view extension);

// Special folders by the Windows shell identifiers the program uses: 0 and
// 16 the desktop, 5 the documents, 20 the fonts (the user's own font folder
// when it exists, else the first font folder of the system, where the PDF
// writers find the font files), 26 the user's configuration folder, 40 the home folder. The path in
// the program's stored form, without a trailing separator; "" for any other
// identifier.
std::string GETSPECIALFOLDER(int folderId);

// Name cleaning and comparison.

// A name safe as a file name: trims, then cleans the part before the last
// "." and the part after it separately with BIENNOMFICHERO1.
std::string BIENNOMFICHERO(std::string_view name);
// Every character of "/\-()@#|?¿[]{};.,:*+&$·'", the double quote, code 255
// and codes below 32 become "_"; then the text is trimmed.
std::string BIENNOMFICHERO1(std::string_view text);
// An absolute path for comparisons, written with "\": a leading drive "X:"
// is kept; a relative path is taken from the current folder; "." and ".."
// components are resolved (".." never climbs above the root).
std::string EXPANDEFICHERO(std::string_view path);
// True when both paths expand to the same text, case aside.
bool MISMOFICHERO(std::string_view a, std::string_view b);

// True for "\" and "/".
inline bool isPathSeparator(char c) { return c == '\\' || c == '/'; }
// The folder with a separator at its end ("\" added when it has none); an
// empty folder stays empty.
std::string withTrailingSeparator(std::string_view folder);
// The folder without one trailing separator.
std::string withoutTrailingSeparator(std::string_view folder);

}  // namespace vyr::platform
