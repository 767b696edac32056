#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "runtime/value.h"

namespace vyr::exchange {

// The mark an import between companies keeps in the company folder while it
// writes, so that the company ends with the whole transfer or none of it.
// Before the first write it records the record count of every table the run
// may append to (the run holds the company write lock, so every record past
// those counts is its own); before it rewrites a record that existed, it
// records the field's former value; and it notes whether due dates' pending
// amounts and a bank's balances must be recomputed once records are taken
// back. A mark found by the next import means the run that wrote it was
// stopped, and the company is put back as it was before that run.
class TransferMark {
public:
    // The mark of the open company, in the folder of its tables.
    TransferMark();
    explicit TransferMark(std::filesystem::path file);
    // Leaves the mark where it is: only finish() says the run is over.
    ~TransferMark();
    TransferMark(const TransferMark&) = delete;
    TransferMark& operator=(const TransferMark&) = delete;

    // Whether a stopped run left its mark.
    bool left() const;
    // Records the tables' record counts, and the bank whose balances the run
    // recomputes (0 for none), synced to disk before the first write; throws
    // runtime::Error when it cannot be written.
    void begin(const std::vector<std::pair<int, std::uint32_t>>& counts, double bank);
    // Records the value field `field` of record `record` of table `table`
    // holds before the run rewrites it.
    void rewriting(int table, std::uint32_t record, int field, const runtime::Value& before);
    // Removes the mark.
    void finish();

    // What a mark holds, as read back.
    struct Contents {
        std::vector<std::pair<int, std::uint32_t>> counts;
        double bank = 0;
        struct Rewrite {
            int table = 0;
            std::uint32_t record = 0;
            int field = 0;
            runtime::Value before;
        };
        std::vector<Rewrite> rewrites;
    };
    Contents read() const;

private:
    void append(const std::string& line, bool sync);

    std::filesystem::path file_;
    int fd_ = -1;
};

// Puts the company back as it was before the run a mark names: every record
// that run appended is blanked and deleted (its journal rows and texts
// among them), every record it rewrote gets its former values, and the due
// dates' pending amounts and the bank's balances are recomputed. Runs under
// the caller's company write lock; removes the mark. Answers whether there
// was a mark.
bool takeBackStoppedTransfer(TransferMark& mark);

}  // namespace vyr::exchange
