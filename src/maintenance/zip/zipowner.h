#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vyr::maintenance {

// What a notification of the archive service reports.
enum class ZipProgress { NEW, UPDATE, END, TOTALFILES, TOTALSIZE };

// The receiver of the archive object's notifications: its owner, or the
// archive object itself. Each handler answers nothing when the receiver does
// not declare it (the default), or the logical value it returns; the
// archive object sends only to declared handlers and passes a logical answer
// on to the archive operations (true asks them to stop).
class ZipOwner {
public:
    virtual ~ZipOwner() = default;
    // The window behind the receiver; null for none.
    virtual const void* HANDLE() const { return nullptr; }
    virtual std::optional<bool> ONQOZZIPDIRUPDATE() { return std::nullopt; }
    virtual std::optional<bool> ONQOZZIPMESSAGE(int code, const std::string& text) {
        (void)code;
        (void)text;
        return std::nullopt;
    }
    virtual std::optional<bool> ONQOZZIPPROGRESS(ZipProgress kind, const std::string& text,
                                                 std::int64_t number) {
        (void)kind;
        (void)text;
        (void)number;
        return std::nullopt;
    }
};

}  // namespace vyr::maintenance
