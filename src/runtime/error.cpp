/*
 * Makes run-time errors: the builders fill a Fields record and pass it to the one constructor,
 * which composes the what() text and records the call chain.
 */
#include "runtime/error.h"

#include <cerrno>
#include <system_error>

namespace vyr::runtime {

// The base class is initialised before the members, so summary() reads f before it is moved into
// f_.
Error::Error(Fields f)
    : std::runtime_error(summary(f)), f_(std::move(f)), chain_(captureCallChain()) {}

Error Error::of(GenCode code, std::string subsystem, std::string operation, std::string description,
                std::string fileName) {
    Fields f;
    f.genCode = code;
    f.subsystem = std::move(subsystem);
    f.operation = std::move(operation);
    f.description = std::move(description);
    f.fileName = std::move(fileName);
    return Error(std::move(f));
}

Error Error::fromErrno(GenCode code, std::string subsystem, std::string operation,
                       std::string fileName, int err) {
    Fields f;
    f.genCode = code;
    f.subsystem = std::move(subsystem);
    f.operation = std::move(operation);
    // std::error_code gives the message without strerror's shared buffer.
    f.description = std::error_code(err, std::generic_category()).message();
    f.fileName = std::move(fileName);
    f.osCode = err;
    // Other codes leave the flag false: ENOENT, for instance, is reported as not worth a retry.
    f.canRetry = err == EACCES || err == EAGAIN || err == EBUSY || err == EINTR;
    return Error(std::move(f));
}

Error Error::argument(std::string operation, std::string description, std::vector<Value> args) {
    Fields f;
    f.genCode = GenCode::Arg;
    f.subsystem = "BASE";
    f.operation = std::move(operation);
    f.description = std::move(description);
    f.args = std::move(args);
    return Error(std::move(f));
}

// Leaves out empty parts and a zero OS code. Subsystem DBFCDX, code Open, operation USE, file
// a.dbf and osCode 2 give "DBFCDX/21 USE (a.dbf) [os 2]".
std::string Error::summary(const Fields& f) {
    std::string s = f.subsystem.empty() ? "BASE" : f.subsystem;
    s += "/" + std::to_string(static_cast<int>(f.genCode));
    if (!f.operation.empty()) s += " " + f.operation;
    if (!f.description.empty()) s += ": " + f.description;
    if (!f.fileName.empty()) s += " (" + f.fileName + ")";
    if (f.osCode != 0) s += " [os " + std::to_string(f.osCode) + "]";
    return s;
}

}  // namespace vyr::runtime
