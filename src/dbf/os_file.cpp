#include "dbf/os_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "dbf/driver_settings.h"
#include "dbf/lock_regions.h"
#include "runtime/codepage.h"
#include "runtime/error.h"

namespace vyr::dbf {

using runtime::Error;
using runtime::GenCode;

std::string systemErrorText(int err) {
    const char* text = nullptr;
    switch (err) {
        case EACCES:
            text = "permiso denegado";
            break;
        case EPERM:
            text = "operación no permitida";
            break;
        case ENOENT:
            text = "no existe el fichero o la carpeta";
            break;
        case EROFS:
            text = "el sistema de ficheros es de solo lectura";
            break;
        case ENOSPC:
            text = "no queda espacio en el disco";
            break;
        case EDQUOT:
            text = "se ha superado la cuota de disco";
            break;
        case EIO:
            text = "error de entrada o salida del disco";
            break;
        case EEXIST:
            text = "el fichero ya existe";
            break;
        case EISDIR:
            text = "es una carpeta";
            break;
        case ENOTDIR:
            text = "una parte de la ruta no es una carpeta";
            break;
        case ENAMETOOLONG:
            text = "el nombre es demasiado largo";
            break;
        case EMFILE:
            text = "el programa tiene demasiados ficheros abiertos";
            break;
        case ENFILE:
            text = "el sistema tiene demasiados ficheros abiertos";
            break;
        case ENOLCK:
            text = "no hay bloqueos disponibles";
            break;
        case EAGAIN:
            text = "el recurso no está disponible por ahora";
            break;
        case EBUSY:
            text = "el dispositivo o el recurso está ocupado";
            break;
        case EFBIG:
            text = "el fichero es demasiado grande";
            break;
        case EINVAL:
            text = "argumento no válido";
            break;
        case EBADF:
            text = "descriptor de fichero no válido";
            break;
        case ENOMEM:
            text = "no hay memoria suficiente";
            break;
        case ELOOP:
            text = "demasiados enlaces simbólicos";
            break;
        case ETXTBSY:
            text = "el fichero está en uso";
            break;
        case ESTALE:
            text = "el fichero ya no existe en el servidor";
            break;
        case EOPNOTSUPP:
            text = "operación no admitida";
            break;
        case ENOSYS:
            text = "función no implementada";
            break;
        case EINTR:
            text = "llamada interrumpida";
            break;
        case EXDEV:
            text = "los ficheros están en dispositivos distintos";
            break;
        case ENXIO:
            text = "no existe el dispositivo o la dirección";
            break;
        case ETIMEDOUT:
            text = "se ha agotado el tiempo de espera";
            break;
        case ENOTCONN:
            text = "no hay conexión con el servidor";
            break;
        default:
            break;
    }
    if (text) return runtime::w1252(text);
    return "error del sistema " + std::to_string(err);
}

OsFile::~OsFile() { close(); }

OsFile::OsFile(OsFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), unsynced_(other.unsynced_) {
    other.fd_ = -1;
}

OsFile& OsFile::operator=(OsFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        unsynced_ = other.unsynced_;
        other.fd_ = -1;
    }
    return *this;
}

OsFile OsFile::open(const std::filesystem::path& path, Mode mode) {
    int flags = O_CLOEXEC;
    switch (mode) {
        case Mode::ReadOnly:
            flags |= O_RDONLY;
            break;
        case Mode::ReadWrite:
            flags |= O_RDWR;
            break;
        case Mode::Create:
            flags |= O_RDWR | O_CREAT | O_EXCL;
            break;
    }
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        int err = errno;
        Error::Fields f;
        f.genCode = mode == Mode::Create ? GenCode::Create : GenCode::Open;
        f.subsystem = "DBFCDX";
        f.operation = mode == Mode::Create ? "create" : "open";
        f.description = systemErrorText(err);
        f.fileName = path.string();
        f.osCode = err;
        f.canRetry = err == EACCES || err == EAGAIN || err == EBUSY;
        throw Error(f);
    }
    return OsFile(fd, path);
}

namespace {
// The name of a file built beside another: the other's name, then this.
constexpr std::string_view kBuildingMark = ".new-";
constexpr std::size_t kUniqueChars = 6;  // what mkstemp puts in place of XXXXXX
}  // namespace

OsFile OsFile::createBeside(const std::filesystem::path& beside) {
    for (;;) {
        std::string pattern = beside.string() + std::string(kBuildingMark) + "XXXXXX";
        int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            int err = errno;
            Error::Fields f;
            f.genCode = GenCode::Create;
            f.subsystem = "DBFCDX";
            f.operation = "create";
            f.description = systemErrorText(err);
            f.fileName = pattern;
            f.osCode = err;
            throw Error(f);
        }
        ::fchmod(fd, 0644);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        OsFile file(fd, pattern);
        // The lock tells that its builder lives. A remover that took it
        // first (between the creation and the lock) removes the file: build
        // under another name then.
        if (file.lock(LockKind::Exclusive, lockRegion::kOpen, 1) && file.isAt(file.path()))
            return file;
    }
}

void OsFile::removeAbandonedBeside(const std::vector<std::filesystem::path>& files) {
    if (files.empty()) return;
    namespace fs = std::filesystem;
    const fs::path folder = files.front().has_parent_path() ? files.front().parent_path() : ".";
    std::vector<std::string> prefixes;
    for (const fs::path& f : files)
        prefixes.push_back(f.filename().string() + std::string(kBuildingMark));
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool built = std::any_of(prefixes.begin(), prefixes.end(), [&](const auto& p) {
            return name.size() == p.size() + kUniqueChars && name.compare(0, p.size(), p) == 0;
        });
        if (!built) continue;
        const int fd = ::open(it->path().c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        OsFile file(fd, it->path());
        // Unlocked: its builder died. The lock is held until the name is
        // gone, so a builder that locks it afterwards sees that.
        try {
            if (file.lock(LockKind::Exclusive, lockRegion::kOpen, 1) && file.isAt(file.path()))
                ::unlink(it->path().c_str());
        } catch (const Error&) {
            // A file system without these locks: nothing is known of its builder.
        }
    }
}

void OsFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void OsFile::fail(const char* operation, int err) const {
    Error::Fields f;
    f.genCode = std::strcmp(operation, "write") == 0 ? GenCode::Write : GenCode::Read;
    f.subsystem = "DBFCDX";
    f.operation = operation;
    f.description = systemErrorText(err);
    f.fileName = path_.string();
    f.osCode = err;
    throw Error(f);
}

std::size_t OsFile::readAt(std::uint64_t offset, char* data, std::size_t n) const {
    std::size_t done = 0;
    while (done < n) {
        const std::size_t r = readOnce(offset + done, data + done, n - done);
        if (r == 0) break;
        done += r;
    }
    return done;
}

std::size_t OsFile::readOnce(std::uint64_t offset, char* data, std::size_t n) const {
    for (;;) {
        const ssize_t r = ::pread(fd_, data, n, static_cast<off_t>(offset));
        if (r >= 0) return static_cast<std::size_t>(r);
        if (errno != EINTR) fail("read", errno);
    }
}

void OsFile::readExact(std::uint64_t offset, char* data, std::size_t n) const {
    if (readAt(offset, data, n) != n) {
        Error::Fields f;
        f.genCode = GenCode::Corruption;
        f.subsystem = "DBFCDX";
        f.operation = "read";
        f.description = runtime::w1252("el fichero está truncado: se esperaban ") +
                        std::to_string(n) + runtime::w1252(" bytes en la posición ") +
                        std::to_string(offset);
        f.fileName = path_.string();
        throw Error(f);
    }
}

OsFile::WriteObserver& OsFile::writeObserver() {
    static WriteObserver observer = nullptr;
    return observer;
}

void OsFile::aboutToChange() {
    if (writeObserver()) writeObserver()(*this, Event::Change);
    unsynced_ = true;
}

void OsFile::writeAt(std::uint64_t offset, std::string_view data) {
    aboutToChange();
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t r = ::pwrite(fd_, data.data() + done, data.size() - done,
                             static_cast<off_t>(offset + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            fail("write", errno);
        }
        done += static_cast<std::size_t>(r);
    }
}

std::uint64_t OsFile::size() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) fail("stat", errno);
    return static_cast<std::uint64_t>(st.st_size);
}

bool OsFile::isAt(const std::filesystem::path& path) const {
    struct stat own {};
    struct stat named {};
    if (::fstat(fd_, &own) != 0) fail("stat", errno);
    return ::stat(path.c_str(), &named) == 0 && named.st_dev == own.st_dev &&
           named.st_ino == own.st_ino;
}

bool OsFile::onLocalDisk() const {
    struct statfs fs {};
    if (::fstatfs(fd_, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // xfs
        case 0x9123683E:  // btrfs
        case 0x01021994:  // tmpfs
        case 0xF2F52010:  // f2fs
        case 0x2FC12FC1:  // zfs
        case 0x794C7630:  // overlayfs (containers)
            return true;
        default:
            return false;
    }
}

void OsFile::truncate(std::uint64_t size) {
    aboutToChange();
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) fail("write", errno);
}

void OsFile::sync() {
    if (!unsynced_) return;
    if (::fsync(fd_) != 0) fail("write", errno);
    unsynced_ = false;
    if (writeObserver()) writeObserver()(*this, Event::Synced);
}

namespace {
struct flock lockRequest(short type, std::uint64_t start, std::uint64_t length) {
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(start);
    fl.l_len = static_cast<off_t>(length);
    return fl;
}
short lockType(OsFile::LockKind kind) {
    return kind == OsFile::LockKind::Shared ? F_RDLCK : F_WRLCK;
}
}  // namespace

bool OsFile::lock(LockKind kind, std::uint64_t start, std::uint64_t length) {
    struct flock fl = lockRequest(lockType(kind), start, length);
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return true;
    if (errno == EAGAIN || errno == EACCES) return false;
    fail("lock", errno);
}

void OsFile::lockWait(LockKind kind, std::uint64_t start, std::uint64_t length, long maxPauseNs) {
    struct flock fl = lockRequest(lockType(kind), start, length);
    // The kernel wakes every process blocked on a lock each time its holder
    // lets go of it, and a holder appending record by record lets go and
    // takes it again twice a record: three blocked appenders were woken six
    // times a record, mostly to block again, and the holder paid for each
    // wake-up. A waiter looks again after pauses instead, growing to 3.2 ms,
    // so that the holder goes on undisturbed, in long runs of records.
    long pause = std::min(100'000L, maxPauseNs);
    while (::fcntl(fd_, F_OFD_SETLK, &fl) != 0) {
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) fail("lock", errno);
        const struct timespec wait { 0, pause };
        ::nanosleep(&wait, nullptr);
        pause = std::min(2 * pause, maxPauseNs);
    }
}

namespace {

// What a file system does with whole-file locks, found out once: keeps
// them apart from byte-range locks, keeps them as byte-range locks on every
// byte (network shares), or keeps none (they fail, or nobody sees them).
enum class WholeLocks { Unknown, Kept, AsByteRanges, None };

struct FileSystemLocks {
    WholeLocks state = WholeLocks::Unknown;
    bool told = false;
};

std::map<dev_t, FileSystemLocks>& fileSystems() {
    static std::map<dev_t, FileSystemLocks> known;
    return known;
}

// The failures of flock() that mean the file system keeps no such locks.
bool noWholeLocks(int err) {
    return err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL;
}

// Network shares emulate a whole-file lock as a byte-range lock on every
// byte, seen by the server but not reliably by a probe on one client.
bool networkShare(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x6969:      // nfs
        case 0x517B:      // smbfs
        case 0xFF534D42:  // cifs
        case 0xFE534D42:  // smb2
            return true;
        default:
            return false;
    }
}

int tryFlock(int fd, int operation) {
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

// Tries, on two new descriptors of the file, whether a whole-file lock can
// be had, stays apart from byte-range locks and is seen by another open of
// the file. Unknown when somebody holds the file locked exclusively now.
WholeLocks probeWholeLocks(const std::filesystem::path& path) {
    const int a = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int b = a < 0 ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const auto closeBoth = [&](WholeLocks found) {
        if (a >= 0) ::close(a);
        if (b >= 0) ::close(b);
        return found;
    };
    if (b < 0) return closeBoth(WholeLocks::Unknown);
    const int shared = tryFlock(a, LOCK_SH);
    if (noWholeLocks(shared)) return closeBoth(WholeLocks::None);
    if (shared != 0) return closeBoth(WholeLocks::Unknown);
    struct flock probe;
    std::memset(&probe, 0, sizeof probe);
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = static_cast<off_t>(lockRegion::kProbe);
    probe.l_len = 1;
    if (::fcntl(b, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
        return closeBoth(WholeLocks::AsByteRanges);
    if (tryFlock(b, LOCK_EX) == 0) return closeBoth(WholeLocks::None);
    return closeBoth(WholeLocks::Kept);
}

}  // namespace

void OsFile::forgetWholeLocks() { fileSystems().clear(); }

bool OsFile::takesWholeLocks() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fail("stat", errno);
    FileSystemLocks& fs = fileSystems()[st.st_dev];
    if (fs.state == WholeLocks::Unknown) {
        const WholeLocks found =
            networkShare(fd_) ? WholeLocks::AsByteRanges : probeWholeLocks(path_);
        // Someone holding the file exclusively tells nothing of the file
        // system: whole-file locks are taken (and refuse) until a probe
        // can tell.
        if (found == WholeLocks::Unknown) return true;
        fs.state = found;
        if (found == WholeLocks::None && !fs.told) {
            fs.told = true;
            notify(Notice::NoWholeFileLocks, path_);
        }
    }
    return fs.state == WholeLocks::Kept;
}

bool OsFile::lockWhole(LockKind kind) {
    if (!takesWholeLocks()) return true;
    const int err = tryFlock(fd_, kind == LockKind::Shared ? LOCK_SH : LOCK_EX);
    if (err == 0) return true;
    if (err == EWOULDBLOCK) return false;
    if (!noWholeLocks(err)) fail("lock", err);
    // The file system refuses them after all: go on without, as on a share.
    struct stat st {};
    if (::fstat(fd_, &st) == 0) {
        FileSystemLocks& fs = fileSystems()[st.st_dev];
        fs.state = WholeLocks::None;
        if (!fs.told) {
            fs.told = true;
            notify(Notice::NoWholeFileLocks, path_);
        }
    }
    return true;
}

void OsFile::unlock(std::uint64_t start, std::uint64_t length) {
    struct flock fl = lockRequest(F_UNLCK, start, length);
    if (::fcntl(fd_, F_OFD_SETLK, &fl) != 0) fail("unlock", errno);
}

}  // namespace vyr::dbf
