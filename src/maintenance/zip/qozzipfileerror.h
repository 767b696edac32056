#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/error.h"

namespace vyr::maintenance {

class QOZZIPFILE;

// An argument of the archive service's message formatter: a number or a text.
using ZipArg = std::variant<long long, std::string>;

// The translated text of a numbered error of the archive service ("\n" of
// the table already made a line break by the translation); "" for a code the
// table does not hold.
std::string ZIPERRORTEXT_(int code);
// The C-style formatter of those texts: backslash sequences, "%%", and the
// conversions c s d i u x X (with "-", "#", "0" fill, width, ".precision"
// and "l"; "d" and "i" without "l" take the number as 16-bit signed; "o",
// "b" and other letters give nothing). With no arguments the template comes
// back unchanged. A conversion with no argument left formats an empty text.
std::string FORMATMSG_(const std::string& text, const std::vector<ZipArg>& args);
// The leading integer of a text (blanks around it ignored, one sign allowed
// among the digits); 0 when it has none.
long long STRTOINT_(const std::string& text);

// An error of the archive service, raised to the nearest recovery point (a
// try/catch of the failing operation). DESCRIPTION is the text shown,
// OPERATION the operation that failed, METHODSELF the object that raised it.
class QOZERROR : public runtime::Error {
public:
    QOZERROR(std::string description, std::string operation, const QOZZIPFILE* origin);

    const std::string& DESCRIPTION() const { return description(); }
    const std::string& OPERATION() const { return operation(); }
    const QOZZIPFILE* METHODSELF() const { return origin_; }

    // Throws this error to the innermost recovery point; an error nothing
    // catches reaches the program's error handler.
    [[noreturn]] virtual void RAISE() const { throw *this; }
    [[noreturn]] void BREAK_() const { RAISE(); }
    // Hands the error to `handler` without leaving.
    void RAISE_(const std::function<void(const QOZERROR&)>& handler) const { handler(*this); }

private:
    const QOZZIPFILE* origin_;
};

// The archive object's numbered error: its code (NRESIDENT), its text and
// whether the archive object shows it (LDISPLAYMSG). Built with a logical
// third argument the text stays unformatted with that display choice (its
// "\n" kept as backslash and n); with a
// number or a text it is formatted with that argument and always shown. A
// code without text gives "QozZipFileError: Unknown Error category. (code)".
class QOZZIPFILEERROR : public QOZERROR {
public:
    QOZZIPFILEERROR(const QOZZIPFILE* origin, int code, bool display = true,
                    std::string operation = {});
    QOZZIPFILEERROR(const QOZZIPFILE* origin, int code, const ZipArg& argument,
                    std::string operation = {});

    [[noreturn]] void RAISE() const override { throw *this; }
    bool LDISPLAYMSG() const { return display_; }
    int NRESIDENT() const { return code_; }

private:
    QOZZIPFILEERROR(const QOZZIPFILE* origin, int code, bool display, std::string description,
                    std::string operation);
    static std::string describe(int code, const ZipArg* argument);

    bool display_;
    int code_;
};

}  // namespace vyr::maintenance
