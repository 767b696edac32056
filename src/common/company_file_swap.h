#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::common {

// Files of one company folder rewritten as one change: each table (its
// ".dbf", ".fpt" and ".cdx") or plain file is copied into a work folder
// inside the company folder, the caller changes the copies, and COMMIT swaps
// them all in by renames. The originals of copied tables stay open
// exclusively until the object goes, so no other copy of the program works
// on them meanwhile.
//
// A marker file in the company folder ("<marker>.cambio") records how far
// the change got, so that RECOVER, run before the next change or at the
// company's opening, puts things straight after an interruption: before
// the swap it throws the work away (the originals were never touched);
// during the swap it puts every original back; after it, the state the
// caller gave COMMIT stays recorded until FINISH, so that the caller can
// resume its last step, or UNDO, which puts the old files back. The old
// files are kept (hard links) until the swap is complete and, after a
// commit with a state, until FINISH or UNDO.
class CompanyFileSwap {
public:
    // Creates the work folder and the marker. Throws runtime::Error when it
    // cannot.
    CompanyFileSwap(const std::filesystem::path& companyFolder, std::string marker);
    // Without a commit: the work is removed and the originals stay as they
    // were.
    ~CompanyFileSwap();
    CompanyFileSwap(const CompanyFileSwap&) = delete;
    CompanyFileSwap& operator=(const CompanyFileSwap&) = delete;

    // Copies table `name` (found without regard to case) into the work folder
    // and answers the copy's table file; nothing when the company has no such
    // table. The original is opened exclusively (runtime::Error, Shared, when
    // someone else holds it).
    std::optional<std::filesystem::path> copyTable(std::string_view name);
    // The work file that will replace the plain file `name` of the company
    // folder (created by the swap when it does not exist); the caller writes
    // it. `original` answers the file it replaces, if any.
    std::filesystem::path newFile(std::string_view name,
                                  std::optional<std::filesystem::path>* original = nullptr);

    // Swaps every copy in. With `nextState` the marker keeps that state for
    // the caller's later steps (FINISH removes it); without, it goes. A
    // failure part way puts the originals back and is raised.
    void COMMIT(std::string_view nextState = {});

    // What RECOVER found: nothing to do, a change undone, or the state a
    // committed change left for its caller to resume.
    struct Recovery {
        bool undone = false;
        std::string pendingState;
    };
    static Recovery RECOVER(const std::filesystem::path& companyFolder, std::string_view marker);
    // Removes the marker and the old files of a committed change whose last
    // step is done.
    static void FINISH(const std::filesystem::path& companyFolder, std::string_view marker);
    // Puts back the files a change committed with a state replaced, removes
    // those it created, and forgets the change (as RECOVER does for a swap
    // caught half way); nothing when no change is recorded.
    static void UNDO(const std::filesystem::path& companyFolder, std::string_view marker);

private:
    struct Item {
        std::filesystem::path original;  // where the file lives (or will)
        std::filesystem::path copy;      // its new content in the work folder
        bool existed = true;
    };
    void writeMarker(const std::string& text) const;

    std::filesystem::path folder_;
    std::string marker_;
    std::filesystem::path work_;
    std::vector<Item> items_;
    std::vector<std::unique_ptr<dbf::DBSERVER>> held_;
    bool committed_ = false;
};

}  // namespace vyr::common
