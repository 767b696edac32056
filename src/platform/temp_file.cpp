/*
 * Creates temporary files under random names and keeps one private folder per process.
 * createTempFile draws names until createExclusive gets one that is free. instanceTempFolder makes
 * the folder on demand and removeInstanceTempFolder deletes it, both under one mutex, while
 * instanceOfTempFolder reads the process id back out of such a folder's name. Failures other than
 * a taken name go through fail() as runtime::Error.
 */
#include "platform/temp_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/paths.h"
#include "runtime/error.h"

namespace vyr::platform {

namespace fs = std::filesystem;

namespace {

// The error code comes in as an argument, so the calls made while filling the fields cannot
// overwrite it through errno.
[[noreturn]] void fail(const char* operation, const fs::path& path, int osCode) {
    runtime::Error::Fields f;
    f.genCode = runtime::GenCode::Create;
    f.subsystem = "PLATFORM";
    f.operation = operation;
    f.description = "cannot create the temporary file";
    f.fileName = storedPath(path);
    f.osCode = osCode;
    throw runtime::Error(std::move(f));
}

std::string randomPart() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}()};
    // The engine is shared by all threads, and drawing from it changes its state.
    std::lock_guard lock(mutex);
    // sizeof counts the terminating zero: 37 less 2 is 35, the index of the last of the 36
    // characters.
    std::uniform_int_distribution<int> pick(0, int(sizeof kAlphabet) - 2);
    std::string r(8, ' ');
    for (char& c : r) c = kAlphabet[pick(engine)];
    return r;
}

std::mutex instanceMutex;
std::optional<fs::path> instanceFolder;

// An instance's folder: this prefix, the process id, "_" and the six
// characters mkdtemp puts in place of kInstanceSuffix.
constexpr std::string_view kInstancePrefix = "vyr";
// Its length also tells instanceOfTempFolder where the process id ends, so making and reading the
// name change together.
constexpr std::string_view kInstanceSuffix = "_XXXXXX";

}  // namespace

bool createExclusive(const fs::path& path, bool privateFile) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          privateFile ? 0600 : 0666);
    if (fd < 0) {
        // Only a taken name answers false, which is what lets createTempFile try another one; a
        // missing folder or a full disk throws at once.
        if (errno == EEXIST) return false;
        fail("createExclusive", path, errno);
    }
    ::close(fd);
    return true;
}

fs::path createTempFile(const fs::path& folder, std::string_view prefix, std::string_view extension,
                        bool privateFile) {
    std::string suffix = extension.empty() ? std::string() : "." + std::string(extension);
    // Each try draws 36^8 names, so a handful of collisions already means
    // something else is wrong.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = folder / (std::string(prefix) + randomPart() + suffix);
        if (createExclusive(candidate, privateFile)) return candidate;
    }
    fail("createTempFile", folder, EEXIST);
}

// The reference points into the shared optional, so it holds only until the folder is removed or
// made anew.
const fs::path& instanceTempFolder(const fs::path& parent) {
    std::lock_guard lock(instanceMutex);
    // A folder removed behind the program's back (the temporary folder
    // emptied by hand or by another instance) is made again, or every
    // temporary file of the run would fail.
    std::error_code ec;
    if (instanceFolder && !fs::is_directory(*instanceFolder, ec)) instanceFolder.reset();
    if (!instanceFolder) {
        std::string pattern = (parent / (std::string(kInstancePrefix) + std::to_string(::getpid()) +
                                         std::string(kInstanceSuffix)))
                                  .string();
        // mkdtemp writes the final name into the buffer, hence the modifiable string: process 4321
        // turns "vyr4321_XXXXXX" into something like "vyr4321_aB3xY9".
        if (!::mkdtemp(pattern.data())) fail("instanceTempFolder", parent, errno);
        instanceFolder = fs::path(pattern);
    }
    return *instanceFolder;
}

std::optional<long> instanceOfTempFolder(const fs::path& folder) {
    const std::string name = folder.filename().string();
    if (!name.starts_with(kInstancePrefix) ||
        name.size() < kInstancePrefix.size() + kInstanceSuffix.size() + 1)
        return std::nullopt;
    // The suffix has a fixed length, so the place is counted from the end: "vyr4321_aB3xY9" has 14
    // characters, less 7 gives 7, and the digits are "4321". The size test above leaves at least
    // one digit, which front() needs.
    const std::size_t underscore = name.size() - kInstanceSuffix.size();
    const std::string digits =
        name.substr(kInstancePrefix.size(), underscore - kInstancePrefix.size());
    // At most nine digits keep stol within the range of a long of any size.
    if (name[underscore] != '_' || digits.size() > 9 || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    for (const char c : std::string_view(name).substr(underscore + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stol(digits);
}

void removeInstanceTempFolder() {
    std::lock_guard lock(instanceMutex);
    if (!instanceFolder) return;
    std::error_code ec;
    fs::remove_all(*instanceFolder, ec);
    // Forgotten even when the deletion failed, so the next request starts with a new folder.
    instanceFolder.reset();
}

}  // namespace vyr::platform
