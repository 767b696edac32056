#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/volumes.h"

namespace vyr::maintenance {

class ZipOwner;

// The drive format request of the disk spanning. The original system showed
// the shell's format dialog for a drive letter; here drives are mounted file
// systems and no medium can be formatted from the program: a request for a
// drive that exists tells the user so, and answers "the drive cannot be
// formatted" (-3). A drive letter names no drive here, so it makes no
// request at all.
class QOZFORMATDIALOG {
public:
    // `drive`: only its first character counts, in any case ("A" by default).
    // The owner's window would parent the system's dialog; there is none here.
    explicit QOZFORMATDIALOG(const ZipOwner* owner = nullptr, std::string drive = "A");

    // Runs the request; SUCCESS after it, false when none was made.
    bool SHOW();
    std::uint32_t LASTRETURNCODE() const { return lastReturn_; }
    // False after an error (-1), a cancel (-2), a drive that cannot be
    // formatted (-3) or an answer with high bits set; true before any request.
    bool SUCCESS() const;

    std::string DRIVE;
    bool QUICKFORMAT = false;
    bool SYSTEM = false;

private:
    std::uint32_t lastReturn_ = 0;
};

// A machine's drives as {root, type}: here the mounted file systems, their
// mount points as spelled. With `namesOnly` the types are left at Unknown.
std::vector<platform::MountedVolume> QOZGETLOGICALDRIVESARRAY(bool namesOnly = false);

}  // namespace vyr::maintenance
