#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/os_file.h"

namespace vyr::dbf {

// Sorts index entries by (key bytes, record number) within a fixed amount of
// memory, whatever their number. Entries are gathered in memory; when they
// reach the budget they are sorted and written out as a run to a scratch file,
// and the sorted stream is then a k-way merge of the runs. The scratch file is
// created exclusively beside `scratchBeside` (a file name whose folder is
// used) and unlinked at once, so it vanishes with the sorter, even when the
// process dies. Failures to write it throw runtime::Error naming it.
class KeySorter {
public:
    static constexpr std::size_t kDefaultBudget = std::size_t(16) << 20;

    // keyLength: the bytes of every key (1..240); add() cuts longer keys and
    // pads shorter ones with `fill`. memoryBudget bounds the entries held in
    // memory (at least a few thousand entries are always allowed).
    KeySorter(int keyLength, char fill, std::filesystem::path scratchBeside,
              std::size_t memoryBudget = kDefaultBudget);
    ~KeySorter();
    KeySorter(const KeySorter&) = delete;
    KeySorter& operator=(const KeySorter&) = delete;

    int keyLength() const { return keyLen_; }
    // Adds an entry; std::logic_error once next() has been called.
    void add(std::string_view key, std::uint32_t recno);
    // Entries added so far.
    std::uint64_t size() const { return added_; }
    // Sorted runs written to the scratch file so far.
    std::size_t runCount() const { return runs_.size(); }

    // The next entry in ascending (key, recno) order, equal entries included;
    // false at the end. The key stays valid until the following call.
    bool next(std::string_view& key, std::uint32_t& recno);

private:
    struct Run {
        std::uint64_t offset;  // of its next unread record
        std::uint64_t left;    // records not read yet
        std::string buffer;    // records read ahead
        std::size_t pos = 0;   // in buffer
    };
    void sortInMemory();
    void spill();
    void startReading();
    bool refill(Run& run);
    const char* head(std::size_t run) const { return runs_[run].buffer.data() + runs_[run].pos; }
    // The heap's order: the run whose head record is greater sinks.
    auto heapOrder() const {
        return [this](std::size_t a, std::size_t b) {
            return std::memcmp(head(a), head(b), recordLen_) > 0;
        };
    }

    int keyLen_;
    std::size_t recordLen_;  // key bytes then the record number, big-endian
    char fill_;
    std::filesystem::path scratchBeside_;
    std::size_t budget_;
    std::uint64_t added_ = 0;
    bool reading_ = false;

    std::string records_;   // entries held in memory, sorted once reading starts
    std::size_t held_ = 0;  // their number
    std::size_t nextInMemory_ = 0;

    OsFile scratch_;
    std::uint64_t scratchEnd_ = 0;
    std::vector<Run> runs_;
    std::vector<std::size_t> heap_;  // runs with records left, smallest head first
};

}  // namespace vyr::dbf
