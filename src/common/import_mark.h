#pragma once

#include <filesystem>
#include <optional>

namespace vyr::common {

// The mark a bulk run that writes extra movements keeps beside the company's
// tables while it writes: the number of the first extra movement it took and
// of the last one it began. The run holds the company write lock while the
// mark exists, so every movement in that range is its own; a mark found by
// the next run means the run that wrote it was stopped (killed, or the
// machine went down) and its movements are taken back before anything else.
class ImportMark {
public:
    struct Range {
        double first = 0;
        double last = 0;
    };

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

}  // namespace vyr::common
