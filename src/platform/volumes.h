#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::platform {

// The drives of the original system, as far as they exist here. There are no
// drive letters: a "drive" is a mounted file system, found by its mount
// point. Removable media are mounted folders like any other, their volume
// labels belong to their file systems and cannot be read or set from here,
// and nothing can be formatted from the program.

// Drive types numbered as the original system numbers them.
enum class DriveType : int { Unknown = 0, NoRoot = 1, Removable = 2, Fixed = 3, Remote = 4 };

// The type of the file system that holds `path` (its nearest existing
// folder): Remote for network file systems (NFS, SMB/CIFS, SSHFS and other
// FUSE network mounts), Fixed for every other one; NoRoot when nothing of
// the path exists or it names a drive letter or a network share.
DriveType driveType(std::string_view path);

// Total and free bytes of the file system that holds `path`; nothing when it
// cannot be told.
struct VolumeSpace {
    std::uint64_t total = 0;
    std::uint64_t free = 0;
};
std::optional<VolumeSpace> volumeSpace(std::string_view path);

// The mounted file systems, in the order the system lists them: mount point
// (stored form, as spelled; case matters here) and type.
struct MountedVolume {
    std::string root;
    DriveType type = DriveType::Unknown;
};
std::vector<MountedVolume> mountedVolumes();

// The answers of the original system's format dialog.
constexpr std::int32_t kFormatError = -1;
constexpr std::int32_t kFormatCancelled = -2;
constexpr std::int32_t kFormatNotPossible = -3;
// Formatting a medium: not possible from the program here (the system's own
// disk tools do it); always kFormatNotPossible, nothing is touched.
std::int32_t formatVolume(std::string_view root, int options);

}  // namespace vyr::platform
