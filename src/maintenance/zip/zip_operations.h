#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vyr::maintenance {

// The archive operations of the archive service, over the platform's ZIP
// service: add, freshen, update, move and delete entries; extract and test
// them. They take the settings the archive object gathers for one call and
// report through one callback with the actions below. Only one call runs at
// a time; nothing here throws.

// What the callback is told. Action 1 a file starts (name, size), 2 progress
// (bytes), 3 end, 4 a message (code of the archive service's table and its
// text; code 0 for a notice), 5 total number of files, 6 total bytes.
struct ZipCallbackRecord {
    int action = 0;
    int code = 0;
    std::int64_t size = 0;
    std::string text;
};
// Answering true asks the operation to stop before its next file.
using ZipCallback = std::function<bool(const ZipCallbackRecord&)>;

// Version numbers of the two layers, as the archive object reports them.
constexpr unsigned kZipLayerVersion = 154;
constexpr unsigned kUnzipLayerVersion = 152;

// One add or delete. Patterns are stored paths (relative ones start
// at `rootDir`, the process's current folder when it is empty) whose last
// component may hold the wildcards "*" and "?"; for a delete they are entry
// names with wildcards.
struct ZipRequest {
    std::string archive;
    std::string rootDir;
    std::vector<std::string> patterns;
    // Entries added are encrypted (AES-256) with it; empty for none. It is
    // never shown nor written anywhere but into the archive's encryption.
    std::string password;
    int compressionLevel = 9;   // 0 stores, 1..9 deflate
    bool verbose = false;       // a notice (action 4, code 0) per file
    bool system = false;        // hidden files (names beginning with ".") too
    bool dirNames = true;       // entries keep their folders (else the name alone)
    bool separateDirs = false;  // folders get entries of their own
    bool recurse = false;       // matching files of subfolders too
    bool forceDos = false;      // entry names in 8.3 capitals
    bool move = false;          // files added are deleted once the archive is written
    bool freshen = false;       // only entries present and older are replaced
    bool update = false;        // missing entries added, older ones replaced
    bool zipTime = false;       // the archive takes the time of its newest entry
    bool deleteEntries = false;
};

// One extract or test. Entries are chosen by patterns: one with a
// folder matches entries of that folder (compared without regard to case),
// one without matches entry names in any folder.
struct UnzipRequest {
    std::string archive;
    std::string rootDir;  // where entries are written; current folder when empty
    std::vector<std::string> patterns;
    std::string password;
    bool test = false;       // read and check every entry, write nothing
    bool freshen = false;    // only files present and older are replaced
    bool update = false;     // missing files written, older ones replaced
    bool dirNames = false;   // files go to their folders under rootDir (else flat)
    bool overwrite = false;  // existing files are replaced (else left)
    bool verbose = false;
};

// Runs an add or a delete; answers how many files it put into the archive or
// removed from it (0 when the archive could not be written: nothing changed).
unsigned zipExec(const ZipRequest& request, const ZipCallback& callback);
// Runs an extract or a test; answers how many files it wrote or found sound.
// An extraction writes nothing until every chosen entry has been unpacked
// sound beside its place: a damaged archive changes no file, and one whose
// chosen entries (folders included) name a place outside the root makes
// nothing at all.
unsigned unzipExec(const UnzipRequest& request, const ZipCallback& callback);

// Whether an entry name matches a pattern, as both operations choose
// entries.
bool entryMatchesPattern(const std::string& entry, const std::string& filePattern);

}  // namespace vyr::maintenance
