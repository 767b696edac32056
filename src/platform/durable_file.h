#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vyr::platform {

// Writes that survive a crash or a power cut whole or not at all.

// Makes the renames, links and removals done so far inside `folder` durable
// (an fsync of the folder itself), so that they reach the disk before the
// next step relies on them. A folder that cannot be opened is passed over.
void syncFolder(const std::filesystem::path& folder);

// Makes `bytes` the whole content of `file`: they are written to a new file
// beside it (created exclusively; owner-only permissions with
// `privateFile`), flushed to disk, renamed over `file` and the rename synced,
// so a reader sees the old content or the new one, never a part. Throws
// runtime::Error (the file, errno) when it cannot; `file` is then as it was
// and nothing is left beside it.
void replaceFileDurably(const std::filesystem::path& file, std::string_view bytes,
                        bool privateFile);

}  // namespace vyr::platform

namespace vyr::platform {

// A mark that a multi-table change is under way: a small file whose
// content says what to finish after a crash. It is written whole before
// the change begins and removed, durably, once the change is complete.
class DurableMark {
public:
    explicit DurableMark(std::filesystem::path file) : file_(std::move(file)) {}

    // The content a run left, if any.
    std::optional<std::string> left() const;
    // Throws runtime::Error when it cannot be written: the change must not
    // start without it.
    void write(std::string_view content) { replaceFileDurably(file_, content, false); }
    void remove();

private:
    std::filesystem::path file_;
};

}  // namespace vyr::platform
