#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vyr::exchange {

// The mark of the write of one external import file, in the company folder
// ("importarext.mrk"), which makes the write of a whole file all or nothing
// and a file imported once only.
//
// Before the first record is written the mark names the file (its name and
// a fingerprint of its content), durably; then each record the write
// creates or changes is added to it before the next one (a new or renamed
// account, a new or changed customer with its earlier fields, a new
// invoice); once every block is written the mark says so, durably. It goes
// when the file has been deleted. A write that stops (an error, a killed
// program) leaves it: the next import takes back what a write that did not
// finish left, and deletes the file of one that finished.
//
// Entries of a change are appended with one write each (a killed process
// leaves every entry written before it); only the start and the end are
// synced to the disk.
class ExternalImportMark {
public:
    // One record the write touched: 'A' an account (key its code), 'C' a
    // customer (key its NUMERO), 'E' an invoice (key its NUMERO);
    // `created`, or the fields it had before (name and value).
    struct Entry {
        char kind = 0;
        bool created = false;
        std::string key;
        std::vector<std::pair<std::string, std::string>> previous;
    };
    struct Left {
        std::string file;
        std::string fingerprint;
        bool written = false;
        std::vector<Entry> entries;
    };

    // The mark of the open company.
    ExternalImportMark();
    explicit ExternalImportMark(std::filesystem::path file);
    ~ExternalImportMark();
    ExternalImportMark(const ExternalImportMark&) = delete;
    ExternalImportMark& operator=(const ExternalImportMark&) = delete;

    // What a run left; nothing when there is no mark.
    std::optional<Left> left() const;
    // Starts the mark for file `name`; throws runtime::Error when it cannot
    // be written (the write must not start without it).
    void begin(const std::string& name, const std::string& fingerprint);
    void add(const Entry& entry);
    // Every block is written.
    void written();
    void remove();

private:
    void append(const std::string& line, bool sync);
    std::filesystem::path file_;
    int fd_ = -1;
};

// The fingerprint of a file's content, as the mark keeps it.
std::string externalImportFingerprint(const std::string& content);

// Takes back the entries, the last first: a new invoice is deleted with all
// that hangs from it (by its number, whatever is left of it), a new
// customer or account deleted, a changed one given its earlier fields; a
// blank record a cut-short append left goes too. It needs nothing to run
// before it and may be cut short at any write: run again, it finishes what
// is left (each step finds what it still has to undo). Runs under the
// caller's company write lock. False, the user told, when a record could
// not be written (read-only, held by another user): the caller keeps the
// mark for the next time.
bool takeBackExternalImport(const std::vector<ExternalImportMark::Entry>& entries);

}  // namespace vyr::exchange
