/*
 * Answers questions about file systems from two sources: the mount table in /proc/self/mounts and
 * statvfs. Queries about a path first turn away drive letters and network names, then climb to the
 * nearest existing folder, so a path not yet created is still answered for the place it would lie
 * in. The mount table is read afresh on each call and nothing is kept between calls.
 */
#include "platform/volumes.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/paths.h"

namespace vyr::platform {

namespace fs = std::filesystem;

namespace {

// The nearest existing folder of a stored path.
std::optional<fs::path> existingFolder(std::string_view path) {
    std::optional<fs::path> local = resolvePath(path);
    if (!local) return std::nullopt;
    std::error_code ec;
    fs::path here = fs::absolute(*local, ec);
    if (ec) return std::nullopt;
    // The path is absolute by now, so the climb ends at the root, which is its own parent.
    while (!here.empty()) {
        if (fs::is_directory(here, ec)) return here;
        if (here == here.parent_path()) break;
        here = here.parent_path();
    }
    return std::nullopt;
}

bool remoteType(std::string_view type) {
    return type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3" || type == "smbfs" ||
           type == "fuse.sshfs" || type == "9p" || type == "afs" || type == "ceph" ||
           type == "fuse.rclone";
}

// Mount points are written with octal escapes for blanks and the like.
std::string unescape(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Three octal digits must follow the backslash, so "\040" becomes character 32, a blank;
        // anything else is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                out += char(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

struct Mount {
    std::string point;
    std::string type;
};

std::vector<Mount> mounts() {
    std::vector<Mount> list;
    std::ifstream in("/proc/self/mounts");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, point, type;
        // Fields are split before unescaping, since a decoded blank would break the mount point in
        // two.
        if (fields >> device >> point >> type) list.push_back({unescape(point), type});
    }
    return list;
}

}  // namespace

DriveType driveType(std::string_view path) {
    if (namesDriveOrNetwork(path)) return DriveType::NoRoot;
    const std::optional<fs::path> folder = existingFolder(path);
    if (!folder) return DriveType::NoRoot;
    // The mount that holds the folder is the longest mount point above it.
    const std::string here = folder->string();
    std::size_t best = 0;
    std::string type;
    for (const Mount& m : mounts()) {
        // The slash test keeps "/home" from claiming "/home2".
        const bool above = here == m.point || m.point == "/" ||
                           (here.starts_with(m.point) && here.size() > m.point.size() &&
                            here[m.point.size()] == '/');
        // For "/home/a", "/home" (5) beats "/" (1). On equal length the later entry wins, as a
        // later mount covers an earlier one.
        if (above && m.point.size() >= best) {
            best = m.point.size();
            type = m.type;
        }
    }
    // With no matching mount the type stays empty, which counts as Fixed.
    return remoteType(type) ? DriveType::Remote : DriveType::Fixed;
}

std::optional<VolumeSpace> volumeSpace(std::string_view path) {
    if (namesDriveOrNetwork(path)) return std::nullopt;
    const std::optional<fs::path> folder = existingFolder(path);
    if (!folder) return std::nullopt;
    struct statvfs st {};
    if (::statvfs(folder->c_str(), &st) != 0) return std::nullopt;
    VolumeSpace space;
    space.total = std::uint64_t(st.f_blocks) * st.f_frsize;
    // f_bavail leaves out blocks reserved for privileged users; widening before the product avoids
    // 32-bit overflow.
    space.free = std::uint64_t(st.f_bavail) * st.f_frsize;
    return space;
}

std::vector<MountedVolume> mountedVolumes() {
    std::vector<MountedVolume> list;
    for (const Mount& m : mounts())
        list.push_back(
            {storedPath(m.point), remoteType(m.type) ? DriveType::Remote : DriveType::Fixed});
    return list;
}

std::int32_t formatVolume(std::string_view root, int options) {
    (void)root;
    (void)options;
    return kFormatNotPossible;
}

}  // namespace vyr::platform
