/*
 * Replaces whole files by way of a synced temporary file and a rename, and keeps the marks of
 * unfinished changes with the same means. The order is what protects the content: the bytes are
 * synced before the rename, and the folder after it. Renaming first could leave the new name on
 * incomplete data after a power cut.
 */
#include "platform/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/temp_file.h"
#include "runtime/error.h"

namespace vyr::platform {

namespace fs = std::filesystem;

namespace {

// Writes every byte and syncs; the errno of the failure, 0 when done.
int writeAndSync(const fs::path& path, std::string_view bytes) {
    // Without O_CREAT the file must exist already; createTempFile has made it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno;
    std::size_t done = 0;
    int failure = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk instead of
            // being retried forever.
            failure = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    // close can report a late write error, but an earlier failure is kept.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    return failure;
}

}  // namespace

void syncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void replaceFileDurably(const fs::path& file, std::string_view bytes, bool privateFile) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const fs::path aside =
        createTempFile(folder, file.filename().string() + ".", "tmp", privateFile);
    int failure = writeAndSync(aside, bytes);
    // Being in the same folder keeps both names on one file system, which rename needs.
    if (failure == 0 && std::rename(aside.c_str(), file.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(aside.c_str());
        throw runtime::Error::fromErrno(runtime::GenCode::Write, "PLATFORM", "replaceFile",
                                        storedPath(file), failure);
    }
    syncFolder(folder);
}

std::optional<std::string> DurableMark::left() const { return readWholeFile(file_.string()); }

void DurableMark::remove() {
    std::error_code ignored;
    fs::remove(file_, ignored);
    syncFolder(file_.parent_path());
}

}  // namespace vyr::platform
