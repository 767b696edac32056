#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace vyr::data {
class SaveMark;
}

namespace vyr::exchange {

// What the import read of an external file: which file it was, its size and
// time of last write then, and its bytes.
struct FileRead {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec written{};
    std::string bytes;
};

// An external file that another program may still be writing, taken out of
// that program's way before the import removes it: it is renamed, in its
// folder, to a hidden name that no listing of import files matches, and
// only then compared with what was read. A program that opens the file by
// its name from then on makes a new file there (imported at a later
// opening) instead of writing into the one being removed; one that already
// had it open for writing is found out where the system tells (a read
// lease, held while the file is aside, is refused then), and on any other
// system by the comparison at the end. Whatever does not end in remove()
// puts the file back (see putBackAside).
class TakenFile {
public:
    // Takes `file` aside. When `save` is given, a take-back of that save
    // (the program stopped before the save was kept) puts the file back; the
    // step is on disk before the file moves. Nothing, with `fault` saying
    // why, when the file is gone, is no longer a plain file, cannot be
    // renamed, or another program has it open for writing (then it stays
    // where it was).
    static std::optional<TakenFile> take(const std::filesystem::path& file, data::SaveMark* save,
                                         std::string& fault);
    TakenFile(TakenFile&& other) noexcept;
    TakenFile& operator=(TakenFile&& other) noexcept;
    ~TakenFile();

    // Whether it is still the file read: the same file, with the size and
    // time of last write it had, and the same bytes.
    bool sameAs(const FileRead& read) const;
    // Whether its bytes are those that `fingerprint` (data::contentFingerprint)
    // names.
    bool holds(const std::string& fingerprint) const;
    // Removes it, durably; true when it is gone (the save it was consumed by
    // may have removed it already). One that cannot be removed stays aside,
    // under the name a kept save's mark gives it.
    bool remove();
    // Puts it back now (see putBackAside); the name it got.
    std::string putBack();
    // Leaves it aside for the save it was taken for: that save's commit
    // removes it (SaveMark::consumes), its take-back puts it back.
    void leaveToSave();

    // Its hidden name while aside, in the same folder.
    const std::filesystem::path& aside() const { return aside_; }

private:
    TakenFile(std::filesystem::path file, std::filesystem::path aside, int fd);

    std::filesystem::path file_;
    std::filesystem::path aside_;
    int fd_ = -1;  // open on the file while aside, holding its lease
    bool settled_ = false;
};

// Removes a file left aside for a kept save, durably; nothing when it is
// gone already.
void removeAside(const std::filesystem::path& aside);

// Puts a file taken aside (`aside`, in `folder`) back under `name`; when
// another file has taken that name meanwhile, under the first free name
// "<stem>_<n><extension>" beside it (listed with the import files, and
// imported before the new one). Nothing when there is nothing aside. The
// name it got ("" for none).
std::string putBackAside(const std::filesystem::path& folder, const std::string& aside,
                         const std::string& name);

// Removes `file` only while it still holds the bytes `fingerprint` names,
// taking it aside first. Removed, Kept (another file by now, or being
// written; it stays), Failed (it could not be removed; it is back).
enum class Removal { Removed, Kept, Failed };
Removal removeIfStill(const std::filesystem::path& file, const std::string& fingerprint);

}  // namespace vyr::exchange
