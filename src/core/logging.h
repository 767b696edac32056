#pragma once

#include <filesystem>
#include <string>

#include "runtime/value.h"

namespace vyr::core {

// A plain text trace file: lines written unchanged, each followed by CR LF.
// The file is private to the user (0600) and is never opened through a link.
// A file that cannot be opened leaves the object closed and every write is
// skipped silently.
class LOGGING {
public:
    // Creates (or empties) the file; with `append`, an existing file is kept
    // and written at its end.
    explicit LOGGING(const std::filesystem::path& file, bool append = false);
    ~LOGGING();
    LOGGING(const LOGGING&) = delete;
    LOGGING& operator=(const LOGGING&) = delete;

    bool isOpen() const { return fd_ != -1; }
    // Writes text + CR LF while open.
    void ESCRIBE(const std::string& text);
    // Closes the file; later writes do nothing.
    void CIERRA();
    // Writes a value: "name : text-T" (T the type letter) or, for an array,
    // "name : [n]" followed by its elements (VARARRAY at level + 1).
    void VAR(const std::string& name, const runtime::Value& value, int level = 0);
    // Writes each element named by its index right-aligned in 3 x (level + 1)
    // positions.
    void VARARRAY(const runtime::Array& array, int level);

private:
    int fd_ = -1;
};

// The default trace file: "Datos.log" in the program's folder of the user's
// state data ($XDG_STATE_HOME/vyr, or ~/.local/state/vyr), created private.
std::filesystem::path defaultLogPath();

// The process-wide trace log, or null before the first ESCRIBELOG or ABRELOG.
LOGGING* LOGACTUAL();
// Opens the process-wide trace log afresh on `file`.
void ABRELOG(const std::filesystem::path& file);
// Appends a line to the process-wide trace log, opening it on the default
// file (emptied) at the first call of the process.
void ESCRIBELOG(const std::string& text);

}  // namespace vyr::core
