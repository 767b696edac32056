#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/call_chain.h"
#include "runtime/value.h"

namespace vyr::runtime {

// Severity of a run-time error, as the platform's error object grades it.
enum class Severity { Warning = 1, Error = 2, Catastrophic = 3 };

// General error codes of the platform's error object (the subset the program
// tests for).
enum class GenCode {
    None = 0,
    Arg = 1,      // argument error
    Bound = 2,    // array bound
    NoVar = 4,    // variable / field not found
    NoFunc = 10,  // function not found
    Syntax = 16,  // expression syntax
    Open = 21,    // open error
    Create = 20,
    Close = 22,
    Read = 23,
    Write = 24,
    Corruption = 32,
    DataType = 33,
    DataWidth = 34,  // numeric value does not fit its field
    Shared = 36,     // the table is used by someone else (sharing violation)
    Unlocked = 38,   // write without the lock
    ReadOnly = 39,
    AppendLock = 40,
    Lock = 41,
};

// The operating-system code the program uses for a sharing violation (a file
// held by another user), as Windows numbers it.
inline constexpr int kSharingViolation = 32;

// The run-time error type: what the platform's error object carries. Thrown as
// a C++ exception for unexpected errors; caught at the event loop by the
// program's error report, or around a risky stretch by the code that expects it.
class Error : public std::runtime_error {
public:
    struct Fields {
        GenCode genCode = GenCode::None;
        Severity severity = Severity::Error;
        std::string subsystem;  // "DBFCDX", "BASE", ...
        int subCode = 0;
        std::string operation;    // the function or operation that failed
        std::string description;  // what went wrong
        std::string fileName;     // the file involved, if any
        int osCode = 0;           // errno, or 32 for a sharing violation
        bool canDefault = false;
        bool canRetry = false;
        bool canSubstitute = false;
        int tries = 0;
        std::vector<Value> args;
    };

    explicit Error(Fields f);

    // Builders for the common cases (severity Error, nothing to retry unless
    // said).
    static Error of(GenCode code, std::string subsystem, std::string operation,
                    std::string description, std::string fileName = {});
    // A failed system call on a file: the description is the system's message
    // for `err` and the conditions that may pass (EACCES, EAGAIN, EBUSY,
    // EINTR) can be retried.
    static Error fromErrno(GenCode code, std::string subsystem, std::string operation,
                           std::string fileName, int err);
    // An argument of the wrong kind or out of range, with the arguments given.
    static Error argument(std::string operation, std::string description,
                          std::vector<Value> args = {});
    const Fields& fields() const { return f_; }
    GenCode genCode() const { return f_.genCode; }
    int osCode() const { return f_.osCode; }
    const std::string& fileName() const { return f_.fileName; }
    const std::string& operation() const { return f_.operation; }
    const std::string& description() const { return f_.description; }
    bool canRetry() const { return f_.canRetry; }
    bool canDefault() const { return f_.canDefault; }
    // The routines active where the error was made, innermost first (see
    // callChainRoutines for their names).
    const CallChain& callChain() const { return chain_; }

private:
    static std::string summary(const Fields& f);
    Fields f_;
    CallChain chain_;
};

}  // namespace vyr::runtime
