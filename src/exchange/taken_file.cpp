#include "exchange/taken_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#include "data/save_mark.h"
#include "platform/durable_file.h"

namespace vyr::exchange {

namespace fs = std::filesystem;

namespace {

// The take-back step of a save that took a file aside: "aside/name", both
// in the company folder ("/" is in no file name).
constexpr const char* kPutBackStep = "IMPORTAREXT-DEVUELVE";

// How long a take waits for another program to close the file it writes.
constexpr auto kWriterWait = std::chrono::milliseconds(200);
constexpr auto kWriterRetry = std::chrono::milliseconds(5);

// A rename that never replaces a file: false, with errno, when `to` exists.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a link is refused just as well
    // where the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

std::string asideName(const std::string& name) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::string suffix(6, 'a');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    return "." + name + ".importando-" + suffix;
}

bool readAll(int fd, std::string& bytes) {
    bytes.clear();
    char buffer[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(buffer, std::size_t(got));
        at += got;
    }
}

// A read lease on `fd`: granted only while no other open of the file can
// write to it. Held, Refused (someone writes to it), or Unknown where the
// system gives no lease (a network or user-space file system, a file of
// another user).
enum class Lease { Held, Refused, Unknown };

Lease leaseOf(int fd) {
    // Should a program open the hidden name for writing meanwhile, the
    // notice comes as a signal that is ignored unless handled, not as the
    // default one that ends the program.
    ::fcntl(fd, F_SETSIG, SIGURG);
    const auto deadline = std::chrono::steady_clock::now() + kWriterWait;
    for (;;) {
        if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) return Lease::Held;
        if (errno != EAGAIN) return Lease::Unknown;
        if (std::chrono::steady_clock::now() >= deadline) return Lease::Refused;
        std::this_thread::sleep_for(kWriterRetry);
    }
}

const bool registered = [] {
    data::registerTakeBackStep(kPutBackStep, [](const std::string& argument) {
        const std::size_t cut = argument.find('/');
        if (cut == std::string::npos) return;
        putBackAside(data::saveMarkFile().parent_path(), argument.substr(0, cut),
                     argument.substr(cut + 1));
    });
    return true;
}();

}  // namespace

std::optional<TakenFile> TakenFile::take(const fs::path& file, data::SaveMark* save,
                                         std::string& fault) {
    constexpr const char* kGone =
        "el fichero ya no est\xE1 en la carpeta: otro programa lo ha borrado o renombrado "
        "despu\xE9s de leerlo";
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) {
        fault = errno == ENOENT
                    ? kGone
                    : std::string("no se puede leer el fichero (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        fault = "el fichero ya no es un fichero de datos";
        return std::nullopt;
    }
    const std::string name = file.filename().string();
    const fs::path aside = file.parent_path() / asideName(name);
    if (save) save->onTakeBack(kPutBackStep, aside.filename().string() + "/" + name);
    if (!renameNoReplace(file, aside)) {
        fault = errno == ENOENT ? std::string(kGone)
                                : std::string("no se puede apartar el fichero para importarlo (") +
                                      std::strerror(errno) + ")";
        return std::nullopt;
    }
    const int fd = ::open(aside.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    TakenFile taken(file, aside, fd);
    if (fd < 0) {
        fault = std::string("no se puede leer el fichero (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (leaseOf(fd) == Lease::Refused) {
        fault = "otro programa lo tiene abierto y est\xE1 escribiendo en \xE9l";
        return std::nullopt;
    }
    return taken;
}

TakenFile::TakenFile(fs::path file, fs::path aside, int fd)
    : file_(std::move(file)), aside_(std::move(aside)), fd_(fd) {}

TakenFile::TakenFile(TakenFile&& other) noexcept
    : file_(std::move(other.file_)),
      aside_(std::move(other.aside_)),
      fd_(other.fd_),
      settled_(other.settled_) {
    other.fd_ = -1;
    other.settled_ = true;
}

TakenFile& TakenFile::operator=(TakenFile&& other) noexcept {
    if (this == &other) return *this;
    if (!settled_) putBack();
    if (fd_ >= 0) ::close(fd_);
    file_ = std::move(other.file_);
    aside_ = std::move(other.aside_);
    fd_ = other.fd_;
    settled_ = other.settled_;
    other.fd_ = -1;
    other.settled_ = true;
    return *this;
}

TakenFile::~TakenFile() {
    if (!settled_) putBack();
    if (fd_ >= 0) ::close(fd_);
}

bool TakenFile::sameAs(const FileRead& read) const {
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0) return false;
    if (status.st_dev != read.device || status.st_ino != read.inode ||
        status.st_size != read.size || status.st_mtim.tv_sec != read.written.tv_sec ||
        status.st_mtim.tv_nsec != read.written.tv_nsec)
        return false;
    std::string bytes;
    return readAll(fd_, bytes) && bytes == read.bytes;
}

bool TakenFile::holds(const std::string& fingerprint) const {
    std::string bytes;
    return fd_ >= 0 && readAll(fd_, bytes) && data::contentFingerprint(bytes) == fingerprint;
}

bool TakenFile::remove() {
    settled_ = true;
    if (::unlink(aside_.c_str()) != 0 && errno != ENOENT) return false;
    platform::syncFolder(aside_.parent_path());
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return true;
}

std::string TakenFile::putBack() {
    settled_ = true;
    const std::string name =
        putBackAside(aside_.parent_path(), aside_.filename().string(), file_.filename().string());
    // The lease goes only once the file has its name again.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return name;
}

void TakenFile::leaveToSave() {
    settled_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void removeAside(const fs::path& aside) {
    if (::unlink(aside.c_str()) == 0) platform::syncFolder(aside.parent_path());
}

std::string putBackAside(const fs::path& folder, const std::string& aside,
                         const std::string& name) {
    const fs::path from = folder / aside;
    struct stat status {};
    if (::lstat(from.c_str(), &status) != 0) return {};
    const fs::path wanted(name);
    std::string given = name;
    for (int n = 1; !renameNoReplace(from, folder / given); ++n) {
        if (errno != EEXIST || n > 999) return aside;
        given = wanted.stem().string() + "_" + std::to_string(n) + wanted.extension().string();
    }
    platform::syncFolder(folder);
    return given;
}

Removal removeIfStill(const fs::path& file, const std::string& fingerprint) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(file, error))) return Removal::Kept;
    std::string fault;
    std::optional<TakenFile> taken = TakenFile::take(file, nullptr, fault);
    if (!taken) return Removal::Failed;
    if (!taken->holds(fingerprint)) return Removal::Kept;
    if (taken->remove()) return Removal::Removed;
    taken->putBack();
    return Removal::Failed;
}

}  // namespace vyr::exchange
