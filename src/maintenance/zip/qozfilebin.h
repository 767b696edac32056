#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/date.h"

namespace vyr::maintenance {

// A raw file of the archive service: opened or created with a mode, read and
// written as texts or blocks, positioned by byte offset, its size tracked
// after every open, create and write, its last error kept, and its MS-DOS
// date and time read and set. An operation on a closed file is refused with
// error code 6 and a neutral answer; nothing here throws. Error codes are
// those of the MS-DOS file functions (2 not found, 3 no folder, 5 denied, 6
// closed, 80 exists, 256 disk full, 257 read past the end; 31 any other
// failure). The file is closed when the object goes.
class QOZFILEBIN {
public:
    // Open modes: read, write or both, plus the sharing bits of the original
    // system, which have no counterpart here and are ignored.
    static constexpr int kRead = 0x00;
    static constexpr int kWrite = 0x01;
    static constexpr int kReadWrite = 0x02;
    static constexpr int kDenyWrite = 0x20;

    QOZFILEBIN() = default;
    // The file at `path` (a stored path: "\" or "/", looked up without
    // regard to case).
    explicit QOZFILEBIN(std::string path);
    virtual ~QOZFILEBIN();
    QOZFILEBIN(const QOZFILEBIN&) = delete;
    QOZFILEBIN& operator=(const QOZFILEBIN&) = delete;

    bool ISOPEN() const { return fd_ != -1; }
    int FILEHANDLE() const { return fd_; }
    int HANDLE() const { return fd_; }
    // The full path of the file; nothing without one.
    const std::optional<std::string>& FILESPEC() const { return path_; }
    bool EXIST() const;
    int ERRORCODE() const { return error_; }
    bool ERROR() const { return error_ != 0; }
    std::string ERRSTRING() const;
    std::int64_t SIZE() const { return size_; }

    // Answer the handle, -1 on failure.
    int OPEN(int mode = kRead);
    int CREATE(int attributes = 0);
    int CLOSE();
    int DESTROY() { return CLOSE(); }
    int COMMIT();

    // Positions; -1 when the system refuses the move, 0 on a closed file.
    std::int64_t SEEK(std::int64_t offset, int origin = 0);
    std::int64_t GOTOP() { return SEEK(0, 0); }
    std::int64_t GOBOTTOM() { return SEEK(0, 2); }
    std::int64_t GOTO(std::int64_t n) { return SEEK(n, 0); }
    std::int64_t TELL();
    std::int64_t POSITION() { return TELL(); }
    void POSITION(std::int64_t n) { SEEK(n, 0); }
    QOZFILEBIN& REWIND() {
        SEEK(0, 0);
        return *this;
    }
    bool EOF_();

    // Reads up to `count` bytes (the buffer's length, or 2048 for an empty
    // one, when omitted) into `buffer`, which then holds exactly what was read.
    std::int64_t READ(std::string& buffer, std::optional<std::int64_t> count = std::nullopt);
    std::string READSTR(std::int64_t count);
    // The next line, at most `max` characters, without its line end.
    std::string READLINE(std::int64_t max = 256);
    std::int64_t READTEXT(std::string& buffer, std::optional<std::int64_t> count = std::nullopt) {
        return READ(buffer, count);
    }
    std::int64_t READBUFFER(void* buffer, std::int64_t count);
    virtual std::int64_t READBLOCK(void* buffer, std::int64_t count);
    int READBYTE();
    int READSHORT();
    int READWORD();
    std::int32_t READLONG();
    std::uint32_t READDWORD();

    std::int64_t WRITE(const std::string& data, std::optional<std::int64_t> count = std::nullopt);
    std::int64_t WRITELINE(const std::string& line,
                           std::optional<std::int64_t> count = std::nullopt);
    std::int64_t WRITETEXT(const std::string& text,
                           std::optional<std::int64_t> count = std::nullopt) {
        return WRITE(text, count);
    }
    std::int64_t WRITEBUFFER(const void* buffer, std::int64_t count);
    virtual std::int64_t WRITEBLOCK(const void* buffer, std::int64_t count);
    // Copies `count` bytes from another open file in pieces of 32000;
    // answers how many were copied.
    virtual std::int64_t COPYFROM(QOZFILEBIN& source, std::int64_t count);

    // The last-write time as MS-DOS date (high word) and time (low word),
    // local time; 0 when closed.
    std::uint32_t GETDATETIME_();
    bool SETDATETIME_(std::uint32_t dateTime);
    bool SETDATETIME2_(std::uint16_t date, std::uint16_t time) {
        return SETDATETIME_((std::uint32_t(date) << 16) | time);
    }
    runtime::Date DATECHANGED() const;
    runtime::Date DATECHANGED(runtime::Date date);
    // "hh:mm:ss" of the last write; "" without a file.
    std::string TIMECHANGED() const;
    std::string TIMECHANGED(const std::string& time);

private:
    void take(int err) { error_ = err; }
    void refreshSize();
    bool refuse();
    template <class Change>
    bool changeStamp(Change change);

    std::optional<std::string> path_;
    int fd_ = -1;
    int error_ = 0;
    std::int64_t size_ = 0;
};

// MS-DOS date and time (date × 65536 + time) of a moment, in local time; 0
// for a moment before 1980. And back: nothing for a value that names no
// moment.
std::uint32_t dosDateTime(std::int64_t secondsSinceEpoch);
std::optional<std::int64_t> fromDosDateTime(std::uint32_t dateTime);
// MS-DOS date word of a date (0 before 1980) and time word of "hh:mm:ss".
std::uint16_t dosDate(runtime::Date date);
std::uint16_t dosTime(const std::string& time);

}  // namespace vyr::maintenance
