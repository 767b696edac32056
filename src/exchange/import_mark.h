#pragma once

#include <filesystem>
#include <optional>

namespace vyr::exchange {

// The mark a ContaPlus entry import keeps in the company folder while it
// writes: the number of the first extra movement it took and of the last
// one it began. The import holds the company write lock while the mark
// exists, so every movement in that range is its own; a mark found by the
// next import means the run that wrote it was stopped (killed, or the
// machine went down) and its movements are taken back before anything else.
class ImportMark {
public:
    struct Range {
        double first = 0;
        double last = 0;
    };

    // The mark of the open company, in the folder of its tables.
    ImportMark();
    explicit ImportMark(std::filesystem::path file);
    // Leaves the mark where it is: only finish() says the run is over, so a
    // run that leaves by an exception nobody handled is taken back later.
    ~ImportMark();
    ImportMark(const ImportMark&) = delete;
    ImportMark& operator=(const ImportMark&) = delete;

    // The range a stopped run left, if any.
    std::optional<Range> left() const;
    // Sets the mark before the first movement; throws runtime::Error when the
    // file cannot be written (the run must not start without it).
    void begin(double first);
    // Records that movement `number` is about to be written. Each update is
    // one small write in place, so a killed process leaves the last one.
    void started(double number);
    // Removes the mark once every open table is committed: the run is
    // complete, or it failed and has taken back its own writes.
    void finish();

private:
    void write(const Range& range);
    void close();

    std::filesystem::path file_;
    Range range_;
    int fd_ = -1;
};

// Takes back the movements of a stopped entry import that the company's
// mark names: their journal entries, their lines and their headings, and
// the blank records a killed append left in those tables and the due
// dates; then removes the mark. Runs under the caller's company write lock. Answers how
// many movements it took back; 0 when there was no mark.
int takeBackStoppedImport(ImportMark& mark);

}  // namespace vyr::exchange
