#include "maintenance/zip/qozfilebin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/directory.h"

namespace vyr::maintenance {

namespace {

constexpr int kClosed = 6;

// The MS-DOS code of a system error.
int dosCode(int err) {
    switch (err) {
        case 0:
            return 0;
        case ENOENT:
            return 2;
        case ENOTDIR:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return 5;
        case EBADF:
            return 6;
        case ENOMEM:
            return 8;
        case EEXIST:
            return 80;
        case ENOSPC:
        case EDQUOT:
            return 256;
        default:
            return 31;
    }
}

std::optional<struct stat> statOf(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    const std::string local = platform::nativePath(*path);
    struct stat st {};
    if (local.empty() || ::stat(local.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return st;
}

}  // namespace

std::uint32_t dosDateTime(std::int64_t seconds) {
    const std::time_t t = std::time_t(seconds);
    std::tm local{};
    if (!::localtime_r(&t, &local) || local.tm_year < 80) return 0;
    const std::uint32_t date =
        std::uint32_t(local.tm_mday + (local.tm_mon + 1) * 32 + (local.tm_year - 80) * 512);
    const std::uint32_t time =
        std::uint32_t(local.tm_sec / 2 + local.tm_min * 32 + local.tm_hour * 2048);
    return (date << 16) | time;
}

std::optional<std::int64_t> fromDosDateTime(std::uint32_t dateTime) {
    const unsigned date = dateTime >> 16, time = dateTime & 0xFFFF;
    const runtime::Date day =
        runtime::Date::fromYmd(int(date >> 9) + 1980, int((date >> 5) & 0x0F), int(date & 0x1F));
    const int hour = int(time >> 11), minute = int((time >> 5) & 0x3F),
              second = int(time & 0x1F) * 2;
    if (day.empty() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    std::tm local{};
    local.tm_year = day.year() - 1900;
    local.tm_mon = day.month() - 1;
    local.tm_mday = day.day();
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == std::time_t(-1)) return std::nullopt;
    return std::int64_t(t);
}

std::uint16_t dosDate(runtime::Date date) {
    if (date.empty() || date.year() < 1980) return 0;
    return std::uint16_t(date.day() + date.month() * 32 + (date.year() - 1980) * 512);
}

std::uint16_t dosTime(const std::string& time) {
    const auto at = [&](std::size_t from) {
        return time.size() >= from + 2 ? std::atoi(time.substr(from, 2).c_str()) : 0;
    };
    return std::uint16_t(at(6) / 2 + at(3) * 32 + at(0) * 2048);
}

QOZFILEBIN::QOZFILEBIN(std::string path) : path_(std::move(path)) {}

QOZFILEBIN::~QOZFILEBIN() {
    if (fd_ != -1) ::close(fd_);
}

bool QOZFILEBIN::EXIST() const { return statOf(path_).has_value(); }

std::string QOZFILEBIN::ERRSTRING() const {
    switch (error_) {
        case 0:
            return {};
        case 2:
            return "File not found";
        case 3:
            return "Path not found";
        case 4:
            return "Too many open files";
        case 5:
            return "Access denied";
        case 6:
            return "Invalid handle";
        case 8:
            return "Insufficient memory";
        case 80:
            return "File exists";
        case 256:
            return "Disk Full";
        case 257:
            return "EOF was already reached when a read was tried";
        default:
            return "General failure";
    }
}

bool QOZFILEBIN::refuse() {
    if (fd_ != -1) return false;
    error_ = kClosed;
    return true;
}

void QOZFILEBIN::refreshSize() {
    if (fd_ == -1) return;
    const off_t here = ::lseek(fd_, 0, SEEK_CUR);
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    size_ = end < 0 ? 0 : end;
    ::lseek(fd_, here, SEEK_SET);
}

int QOZFILEBIN::OPEN(int mode) {
    CLOSE();
    const std::string local = path_ ? platform::nativePath(*path_) : std::string();
    const int access = (mode & 3) == kWrite       ? O_WRONLY
                       : (mode & 3) == kReadWrite ? O_RDWR
                                                  : O_RDONLY;
    fd_ = local.empty() ? -1 : ::open(local.c_str(), access | O_CLOEXEC);
    take(fd_ == -1 ? dosCode(local.empty() ? ENOENT : errno) : 0);
    refreshSize();
    return fd_;
}

int QOZFILEBIN::CREATE(int attributes) {
    CLOSE();
    const std::string local = path_ ? platform::nativePath(*path_) : std::string();
    // Attribute bit 0 (read-only) leaves the owner without write permission.
    const mode_t permissions = (attributes & 1) ? 0444 : 0666;
    fd_ = local.empty()
              ? -1
              : ::open(local.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
    take(fd_ == -1 ? dosCode(local.empty() ? ENOENT : errno) : 0);
    refreshSize();
    return fd_;
}

int QOZFILEBIN::CLOSE() {
    if (fd_ != -1) {
        const int result = ::close(fd_);
        fd_ = -1;
        size_ = 0;
        take(result == 0 ? 0 : dosCode(errno));
    }
    return error_;
}

int QOZFILEBIN::COMMIT() {
    if (fd_ != -1) take(::fsync(fd_) == 0 ? 0 : dosCode(errno));
    return error_;
}

std::int64_t QOZFILEBIN::SEEK(std::int64_t offset, int origin) {
    if (refuse()) return 0;
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    const off_t at = ::lseek(fd_, off_t(offset), whence);
    take(at < 0 ? dosCode(errno) : 0);
    return at;
}

std::int64_t QOZFILEBIN::TELL() {
    if (refuse()) return 0;
    const off_t here = ::lseek(fd_, 0, SEEK_CUR);
    take(here < 0 ? dosCode(errno) : 0);
    return here;
}

bool QOZFILEBIN::EOF_() {
    if (refuse()) return true;
    const off_t here = ::lseek(fd_, 0, SEEK_CUR);
    const int err = here < 0 ? dosCode(errno) : 0;
    refreshSize();
    take(err);
    return here >= size_;
}

std::int64_t QOZFILEBIN::READBUFFER(void* buffer, std::int64_t count) {
    if (refuse()) return 0;
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::read(fd_, static_cast<char*>(buffer) + done, std::size_t(count - done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            take(dosCode(errno));
            return done;
        }
        if (got == 0) break;
        done += got;
    }
    take(0);
    return done;
}

std::int64_t QOZFILEBIN::READBLOCK(void* buffer, std::int64_t count) {
    if (count == 0) return 0;
    return READBUFFER(buffer, count);
}

std::int64_t QOZFILEBIN::READ(std::string& buffer, std::optional<std::int64_t> count) {
    if (refuse()) {
        buffer.clear();
        return 0;
    }
    const std::int64_t wanted = count            ? *count
                                : buffer.empty() ? 2048
                                                 : std::int64_t(buffer.size());
    buffer.assign(std::size_t(std::max<std::int64_t>(wanted, 0)), '\0');
    const std::int64_t got = READBUFFER(buffer.data(), wanted);
    buffer.resize(std::size_t(got));
    return got;
}

std::string QOZFILEBIN::READSTR(std::int64_t count) {
    std::string text;
    READ(text, count);
    return text;
}

std::string QOZFILEBIN::READLINE(std::int64_t max) {
    std::string line;
    if (refuse()) return line;
    char c = 0;
    while (std::int64_t(line.size()) < max && READBUFFER(&c, 1) == 1) {
        if (c == '\n') break;
        if (c == '\r') {
            if (READBUFFER(&c, 1) == 1 && c != '\n') ::lseek(fd_, -1, SEEK_CUR);
            break;
        }
        line += c;
    }
    return line;
}

int QOZFILEBIN::READBYTE() {
    const std::string b = READSTR(1);
    return b.size() == 1 ? static_cast<unsigned char>(b[0]) : 0;
}

int QOZFILEBIN::READWORD() {
    const std::string b = READSTR(2);
    if (b.size() < 2) return 0;
    return static_cast<unsigned char>(b[0]) | (static_cast<unsigned char>(b[1]) << 8);
}

int QOZFILEBIN::READSHORT() { return std::int16_t(std::uint16_t(READWORD())); }

std::uint32_t QOZFILEBIN::READDWORD() {
    const std::string b = READSTR(4);
    if (b.size() < 4) return 0;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[std::size_t(i)]);
    return v;
}

std::int32_t QOZFILEBIN::READLONG() { return std::int32_t(READDWORD()); }

std::int64_t QOZFILEBIN::WRITEBUFFER(const void* buffer, std::int64_t count) {
    if (refuse()) return 0;
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t put =
            ::write(fd_, static_cast<const char*>(buffer) + done, std::size_t(count - done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            take(dosCode(put < 0 ? errno : ENOSPC));
            refreshSize();
            return done;
        }
        done += put;
    }
    take(0);
    refreshSize();
    return done;
}

std::int64_t QOZFILEBIN::WRITEBLOCK(const void* buffer, std::int64_t count) {
    if (count == 0) return 0;
    return WRITEBUFFER(buffer, count);
}

std::int64_t QOZFILEBIN::WRITE(const std::string& data, std::optional<std::int64_t> count) {
    const std::int64_t n = count ? std::min<std::int64_t>(*count, std::int64_t(data.size()))
                                 : std::int64_t(data.size());
    return WRITEBUFFER(data.data(), std::max<std::int64_t>(n, 0));
}

std::int64_t QOZFILEBIN::WRITELINE(const std::string& line, std::optional<std::int64_t> count) {
    const std::int64_t n = WRITE(line, count);
    return n + WRITEBUFFER("\r\n", 2);
}

std::int64_t QOZFILEBIN::COPYFROM(QOZFILEBIN& source, std::int64_t count) {
    if (!source.ISOPEN()) return 0;
    std::vector<char> buffer(32000);
    std::int64_t remaining = count;
    while (remaining > 0 && !source.EOF_()) {
        const std::int64_t got =
            source.READBLOCK(buffer.data(), std::min<std::int64_t>(32000, remaining));
        // A read that yields nothing ends the copy even before the source
        // reports its end.
        if (got <= 0) break;
        if (WRITEBLOCK(buffer.data(), got) < got) break;
        remaining -= got;
    }
    return count - remaining;
}

std::uint32_t QOZFILEBIN::GETDATETIME_() {
    if (fd_ == -1) return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return 0;
    return dosDateTime(st.st_mtime);
}

bool QOZFILEBIN::SETDATETIME_(std::uint32_t dateTime) {
    if (fd_ == -1) return false;
    const std::optional<std::int64_t> moment = fromDosDateTime(dateTime);
    if (!moment) return false;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time_t(*moment), 0}};
    return ::futimens(fd_, times) == 0;
}

runtime::Date QOZFILEBIN::DATECHANGED() const {
    const std::optional<struct stat> st = statOf(path_);
    if (!st) return {};
    return platform::localDateTime(st->st_mtime).date;
}

std::string QOZFILEBIN::TIMECHANGED() const {
    const std::optional<struct stat> st = statOf(path_);
    if (!st) return {};
    return platform::localDateTime(st->st_mtime).time;
}

template <class Change>
bool QOZFILEBIN::changeStamp(Change change) {
    const bool wasOpen = ISOPEN();
    if (!wasOpen && OPEN() == -1) return false;
    change();
    if (!wasOpen) CLOSE();
    return true;
}

runtime::Date QOZFILEBIN::DATECHANGED(runtime::Date date) {
    if (!path_) return {};
    const std::string time = TIMECHANGED();
    if (!changeStamp([&] { SETDATETIME2_(dosDate(date), dosTime(time)); })) return {};
    return DATECHANGED();
}

std::string QOZFILEBIN::TIMECHANGED(const std::string& time) {
    if (!path_) return time;
    const runtime::Date date = DATECHANGED();
    if (!changeStamp([&] { SETDATETIME2_(dosDate(date), dosTime(time)); })) return {};
    return TIMECHANGED();
}

}  // namespace vyr::maintenance
