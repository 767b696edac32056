#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dbf/dbserver.h"

namespace vyr::common {

// A text file read line by line (in blocks of 1,024 bytes) or written with or
// without line ends. Lines read end at LF; a CR before the LF is not part of
// the line. Written lines end with CR LF. An open or write that fails sets
// the error state: EOF() is then true and nothing more is written. Closed
// after construction; LEER or ESCRIBIR opens it, CLOSE (or destruction)
// closes it, and it may be opened again. Reading and writing are not mixed on
// one opening.
class FICHEROTXT {
public:
    explicit FICHEROTXT(std::string_view fileName);
    ~FICHEROTXT();
    FICHEROTXT(const FICHEROTXT&) = delete;
    FICHEROTXT& operator=(const FICHEROTXT&) = delete;

    // Opens for reading; an empty file is at its end at once.
    void LEER();
    // Creates (or empties) the file and opens it for writing.
    void ESCRIBIR();
    // Writes the text unless an error is set; a short write sets it.
    void WRITE(std::string_view text);
    // WRITE(text), then WRITE(CR LF).
    void WRITELN(std::string_view text);
    // The next line; the empty text at the end or after an error.
    std::string READLN();
    // At the end, or an error is set. (Spelled EOF_ because EOF is a C macro.)
    bool EOF_() const { return atEnd_ || error_; }
    void CLOSE();
    // Reads the remaining lines into a new scratch table in the temporary
    // folder (CARPETATMP), with the fields TEXTO (memo, the line) and LINEA
    // (N 8, its number from 1), opened exclusively and handed to the caller.
    // The table opens as every table does (core::openSharedTable: a file
    // another program holds asks whether to retry, other failures get three
    // attempts, the last one thrown as runtime::Error).
    std::unique_ptr<dbf::DBSERVER> CREADBMEMO();
    // True when an open or write failed.
    bool error() const { return error_; }

private:
    bool atFileEnd() const;

    int handle_ = -1;
    bool error_ = true;
    bool atEnd_ = true;
    std::string buffer_;
    std::string fileName_;
};

}  // namespace vyr::common
