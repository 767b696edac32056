/*
 * Keeps one entry per process in a shared folder and lets one process ask another to show a
 * window. An InstanceEntry locks its ".vive" file for as long as it lives; runningInstances probes
 * that lock to tell running entries from leftovers and deletes the leftovers. Construction,
 * publishing, listing and destruction work under FolderLock. Show requests go past it over a Unix
 * stream socket: askToShowWindow connects, sends the title and closes, and takeRequest reads up to
 * that close. Requests are taken only after onShowRequest, which does nothing more than store its
 * handler when the constructor got no entry.
 */
#include "platform/running_instances.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstring>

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
    // The zeroed fields matter: start 0 with length 0 covers the file to its end however it grows,
    // and these lock commands refuse a nonzero l_pid.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) != 0) {
        // A signal can interrupt the blocking wait, which is then taken up again. Without `wait`,
        // a lock held elsewhere ends here as false.
        if (errno != EINTR) return false;
    }
    return true;
}

// The folder's own lock, held for one entry, change or listing.
class FolderLock {
public:
    // Waits until the other holder is done. Errors in making the folder or setting its permissions
    // are not looked at here, because a folder that cannot be used shows up as a failed open, and
    // so as held() being false.
    explicit FolderLock(const fs::path& folder) {
        std::error_code error;
        fs::create_directories(folder, error);
        fs::permissions(folder, fs::perms::owner_all, error);
        // The close-on-exec flag keeps a started child program from inheriting the descriptor,
        // which would hold the lock on after this object is gone.
        fd_ =
            ::open((folder / ".cerrojo").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0 && !lockFile(fd_, F_WRLCK, true)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderLock() {
        // Closing releases the lock. The lock file itself stays, since deleting it would let two
        // processes lock two different files of the same name.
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
    // This open is a description of its own, so the probe also conflicts with a lock held by this
    // very process, and an instance finds itself in its listing. A read lock is enough to clash
    // with the owner's write lock and does not need the file opened for writing.
    const bool free = lockFile(fd, F_RDLCK, false);
    ::close(fd);
    return !free;
}

fs::path requestsFile(const fs::path& folder, long process) {
    return folder / (std::to_string(process) + ".pide");
}

// The socket address of a path; false when the path does not fit in it.
bool socketAddress(const fs::path& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // An equal size is refused too, as the terminating zero needs a place: with the 108 bytes
    // Linux gives sun_path, the longest name is 107.
    if (name.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    return true;
}

// The longest title a request carries; anything longer is no request.
constexpr std::size_t kLongestTitle = 4096;
// How long a request may take to arrive whole once its connection is there.
constexpr int kRequestWaitMs = 500;

// The ".vive" file goes last because listings find entries by it: if the removal is cut short, the
// next listing can still finish it. A file that is already missing is no error.
void removeEntry(const fs::path& folder, long process) {
    std::error_code error;
    fs::remove(requestsFile(folder, process), error);
    fs::remove(titlesFile(folder, process), error);
    fs::remove(aliveFile(folder, process), error);
}

void writeTitles(const fs::path& folder, long process, long start,
                 const std::vector<std::string>& titles) {
    // The start comes first, then one title per line, which is why line breaks inside a title must
    // go. Start 1700 with the titles "A\nB" and "C" gives "1700\nA B\nC\n".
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

// Whichever step fails, fd_ ends as -1, the mark by which the other methods know there is no
// entry. The body uses folder_ since the parameter has been moved from.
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
    // Written even without titles, so that a listing made before the first publish() already has
    // the start to sort by.
    writeTitles(folder_, process, start_, {});
}

InstanceEntry::~InstanceEntry() {
    // The notifier must stop watching the socket before the descriptor is closed.
    notifier_.reset();
    if (requests_ >= 0) ::close(requests_);
    if (fd_ < 0) return;
    const FolderLock lock(folder_);
    removeEntry(folder_, ::getpid());
    ::close(fd_);
}

// A later call only replaces the handler; the socket is set up once. When the setup fails,
// requests_ is back at -1 and the next call tries again.
void InstanceEntry::onShowRequest(std::function<void(const std::string& title)> show) {
    show_ = std::move(show);
    if (fd_ < 0 || requests_ >= 0) return;
    sockaddr_un address;
    const fs::path file = requestsFile(folder_, ::getpid());
    if (!socketAddress(file, address)) return;
    requests_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (requests_ < 0) return;
    std::error_code error;
    // bind() refuses a path that exists, even if no process listens on it any more.
    fs::remove(file, error);
    if (::bind(requests_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(requests_, 4) != 0) {
        ::close(requests_);
        requests_ = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(requests_, QSocketNotifier::Read);
    // Capturing `this` holds because the entry can be neither copied nor moved and owns the
    // notifier, which its destructor drops first.
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { takeRequest(); });
}

void InstanceEntry::takeRequest() {
    // The listening socket does not block, so a connection that has gone meanwhile just ends the
    // call. The accepted one does block, hence the poll before each read.
    const int connection = ::accept4(requests_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    // Only a program of this same user is listened to.
    ucred peer{};
    socklen_t size = sizeof(peer);
    std::string title;
    bool whole = false;
    if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
        peer.uid == ::getuid()) {
        char buffer[512];
        pollfd wait{connection, POLLIN, 0};
        // The wait applies to each piece, and the event loop stands still meanwhile. Only the
        // sender's close makes a title whole. A title of exactly 4096 bytes passes the size test
        // once more, so its close is still read; at 4097 the loop ends with `whole` false and the
        // title is dropped.
        while (title.size() <= kLongestTitle && ::poll(&wait, 1, kRequestWaitMs) > 0) {
            const ssize_t got = ::read(connection, buffer, sizeof(buffer));
            if (got <= 0) {
                whole = got == 0;
                break;
            }
            title.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(connection);
    if (whole && title.size() <= kLongestTitle && show_) show_(title);
}

// True means that the title was handed to the socket, not that a window was shown. An empty title
// sends no bytes, and the bare connection and close arrive as an empty title.
bool askToShowWindow(long process, const std::string& title, const fs::path& folder) {
    sockaddr_un address;
    if (title.size() > kLongestTitle || !socketAddress(requestsFile(folder, process), address))
        return false;
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) return false;
    bool sent =
        ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    for (std::size_t at = 0; sent && at < title.size();) {
        // send() may take only part of the text, so `at` moves on by what it took. MSG_NOSIGNAL
        // turns a peer that has closed into an error instead of a SIGPIPE, which by default ends
        // the process.
        const ssize_t put = ::send(connection, title.data() + at, title.size() - at, MSG_NOSIGNAL);
        if (put <= 0)
            sent = false;
        else
            at += static_cast<std::size_t>(put);
    }
    ::close(connection);
    return sent;
}

void InstanceEntry::publish(const std::vector<std::string>& titles) {
    if (fd_ < 0) return;
    const FolderLock lock(folder_);
    // The file is replaced whole, so the unchanged start_ is written again and the instance keeps
    // its place in the listings.
    if (lock.held()) writeTitles(folder_, ::getpid(), start_, titles);
}

std::vector<RunningInstance> runningInstances(const fs::path& folder) {
    std::vector<std::pair<long, RunningInstance>> found;
    const FolderLock lock(folder);
    if (!lock.held()) return {};
    std::error_code error;
    // A folder that cannot be read gives an end iterator, and so an empty list rather than an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".vive") continue;
        const std::string stem = file.stem().string();
        char* end = nullptr;
        const long process = std::strtol(stem.c_str(), &end, 10);
        // The whole stem must be a number: "123.vive" is an entry, "12a.vive" is passed over.
        if (stem.empty() || *end != '\0') continue;
        if (!entryAlive(file)) {
            removeEntry(folder, process);
            continue;
        }
        std::ifstream in(titlesFile(folder, process), std::ios::binary);
        // An instance whose titles file cannot be read is still listed, with start 0 and no
        // titles.
        std::string line;
        // The first line is the instance's start; a damaged one sorts first.
        const long start = std::getline(in, line) ? std::strtol(line.c_str(), nullptr, 10) : 0;
        RunningInstance instance{process, {}};
        while (std::getline(in, line)) instance.titles.push_back(line);
        found.emplace_back(start, std::move(instance));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Equal starts fall back to the process id, which keeps the order the same from one
        // listing to the next.
        return a.first != b.first ? a.first < b.first : a.second.process < b.second.process;
    });
    std::vector<RunningInstance> list;
    for (auto& [start, instance] : found) list.push_back(std::move(instance));
    return list;
}

}  // namespace vyr::platform
