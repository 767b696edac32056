#pragma once

#include <filesystem>
#include <string>

#include "runtime/error.h"
#include "runtime/value.h"

namespace vyr::core {

// The program's report of an unexpected run-time error.
//
// The report is a numbered text file "error.<n>" in the program folder (n is
// the smallest number from 1 with no such file), Windows-1252 with CR LF,
// created private to the user (0600) and never through a link. It names the
// error's fields; the errors point at no argument of theirs, so no argument
// is written ("b. Argum" never appears).

// One report line "name : value" + CR LF, the value converted to text with
// its blanks squeezed; an empty value (nil, "", 0, false, empty date or
// array) gives "".
std::string LEEARGERROR(const std::string& name, const runtime::Value& value);

// The whole report text of error number `number`.
std::string errorReportText(int number, const runtime::Error& error);

struct ErrorReportFile {
    int number = 0;
    // Empty when no file could be written.
    std::filesystem::path path;
    std::string text;
};

// Builds the report under the first free number of `folder` and writes it
// there. The text is answered in any case; the path stays empty when no file
// could be created (no folder yet, or one the user may not write), as the
// report must not fail.
ErrorReportFile writeErrorReport(const std::filesystem::path& folder, const runtime::Error& error);

// The link that opens a new mail to `address` with the report as its body:
// every CR LF becomes "%0D%0A", the text so written is cut to its first 1024
// characters (a line break that does not fit whole is left out), and then
// every other byte outside the unreserved set is percent-encoded (as UTF-8),
// so the report can never add fields to the link.
std::string errorMailLink(const std::string& address, const std::string& report);

// Opens the mail of the report (an empty report: the newest "error.*" file of
// the program folder) and the page that explains what to add to it.
void ENVIAERRORES(std::string report);

// Everything the report does except ending the program: writes the file,
// closes every table, asks whether to mail the report and does (its text even
// when the file could not be written), and releases the network connection
// unless the error arose in it (the connection failed, or the operation names
// "CLRED:"). Returns the report and the file written, if any.
ErrorReportFile reportProgramError(const runtime::Error& error);

// The program's error handler: reportProgramError, then the program ends
// with exit status 1.
[[noreturn]] void ERRORESPROGRAMA(const runtime::Error& error);

}  // namespace vyr::core
