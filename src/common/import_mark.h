#pragma once

#include <filesystem>
#include <optional>

namespace vyr::common {

// The mark that earlier versions kept beside the company's tables while a
// bulk run wrote extra movements (a ContaPlus entry import, a closing): the
// number of the first extra movement the run took and of the last one it
// began, fixed-width text. This program no longer writes it (such a run is
// one save of data::SaveMark), but a company folder may still hold one that
// a stopped run left: it is read once, and its movements are taken back
// (accounting::takeBackStoppedImport) before anything else.
class ImportMark {
public:
    struct Range {
        double first = 0;
        double last = 0;
    };

    explicit ImportMark(std::filesystem::path file);

    // The range a stopped run left, if any; an empty range (both 0) for a
    // mark cut short before its first movement began.
    std::optional<Range> left() const;
    // Removes the mark once every open table is committed: what was taken
    // back is on disk before the mark that guards it goes.
    void finish();

private:
    std::filesystem::path file_;
};

}  // namespace vyr::common
