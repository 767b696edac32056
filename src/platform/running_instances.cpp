#include "platform/running_instances.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <system_error>

#include "platform/durable_file.h"
#include "platform/special_folders.h"

namespace vyr::platform {

namespace fs = std::filesystem;

namespace {

// Takes a lock of the whole file on an open descriptor; `wait` blocks until
// it is free. Open-file-description locks, so a lock belongs to its open and
// goes with it, also when the process is killed.
bool lockFile(int fd, short type, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// The folder's own lock, held for one entry, change or listing.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) {
        std::error_code error;
        fs::create_directories(folder, error);
        fs::permissions(folder, fs::perms::owner_all, error);
        fd_ =
            ::open((folder / ".cerrojo").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0 && !lockFile(fd_, F_WRLCK, true)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

fs::path aliveFile(const fs::path& folder, long process) {
    return folder / (std::to_string(process) + ".vive");
}

fs::path titlesFile(const fs::path& folder, long process) {
    return folder / (std::to_string(process) + ".txt");
}

// True when an instance holds the entry's lock (it runs).
bool entryAlive(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool free = lockFile(fd, F_RDLCK, false);
    ::close(fd);
    return !free;
}

void removeEntry(const fs::path& folder, long process) {
    std::error_code error;
    fs::remove(titlesFile(folder, process), error);
    fs::remove(aliveFile(folder, process), error);
}

void writeTitles(const fs::path& folder, long process, long start,
                 const std::vector<std::string>& titles) {
    std::string text = std::to_string(start) + "\n";
    for (std::string title : titles) {
        std::replace(title.begin(), title.end(), '\n', ' ');
        std::replace(title.begin(), title.end(), '\r', ' ');
        text += title + "\n";
    }
    try {
        replaceFileDurably(titlesFile(folder, process), text, true);
    } catch (const std::exception&) {
        // The last titles published stay; the listing is not worth a failure.
    }
}

long startNow() {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count());
}

}  // namespace

fs::path instancesFolder() { return programConfigFolder() / "instancias"; }

InstanceEntry::InstanceEntry(fs::path folder) : folder_(std::move(folder)), start_(startNow()) {
    const FolderLock lock(folder_);
    if (!lock.held()) return;
    const long process = ::getpid();
    // What a killed process of the same number left is not this instance's.
    removeEntry(folder_, process);
    fd_ = ::open(aliveFile(folder_, process).c_str(),
                 O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    if (!lockFile(fd_, F_WRLCK, false)) {
        ::close(fd_);
        fd_ = -1;
        removeEntry(folder_, process);
        return;
    }
    writeTitles(folder_, process, start_, {});
}

InstanceEntry::~InstanceEntry() {
    if (fd_ < 0) return;
    const FolderLock lock(folder_);
    removeEntry(folder_, ::getpid());
    ::close(fd_);
}

void InstanceEntry::publish(const std::vector<std::string>& titles) {
    if (fd_ < 0) return;
    const FolderLock lock(folder_);
    if (lock.held()) writeTitles(folder_, ::getpid(), start_, titles);
}

std::vector<RunningInstance> runningInstances(const fs::path& folder) {
    std::vector<std::pair<long, RunningInstance>> found;
    const FolderLock lock(folder);
    if (!lock.held()) return {};
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".vive") continue;
        const std::string stem = file.stem().string();
        char* end = nullptr;
        const long process = std::strtol(stem.c_str(), &end, 10);
        if (stem.empty() || *end != '\0') continue;
        if (!entryAlive(file)) {
            removeEntry(folder, process);
            continue;
        }
        std::ifstream in(titlesFile(folder, process), std::ios::binary);
        std::string line;
        // The first line is the instance's start; a damaged one sorts first.
        const long start = std::getline(in, line) ? std::strtol(line.c_str(), nullptr, 10) : 0;
        RunningInstance instance{process, {}};
        while (std::getline(in, line)) instance.titles.push_back(line);
        found.emplace_back(start, std::move(instance));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.process < b.second.process;
    });
    std::vector<RunningInstance> list;
    for (auto& [start, instance] : found) list.push_back(std::move(instance));
    return list;
}

}  // namespace vyr::platform
