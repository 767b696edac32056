/*
 * Reads or writes a text file through one descriptor and can copy its lines into a scratch table.
 * LEER and ESCRIBIR set the handle and both state flags, which the other methods go by. READLN
 * serves lines from buffer_ and reads a further block only when no complete line is left there.
 */
#include "common/ficherotxt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "core/globals.h"
#include "core/table_registry.h"
#include "core/table_writes.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "runtime/value.h"

namespace vyr::common {

FICHEROTXT::FICHEROTXT(std::string_view fileName) : fileName_(fileName) {}

FICHEROTXT::~FICHEROTXT() { CLOSE(); }

// Compares the descriptor's position with the file's present size; a failing call counts as the
// end, so reading loops stop. Lines may still wait in buffer_ when this is true.
bool FICHEROTXT::atFileEnd() const {
    const off_t here = ::lseek(handle_, 0, SEEK_CUR);
    struct stat st {};
    return here < 0 || ::fstat(handle_, &st) != 0 || here >= st.st_size;
}

void FICHEROTXT::LEER() {
    CLOSE();
    buffer_.clear();
    handle_ = ::open(platform::nativePath(fileName_).c_str(), O_RDONLY | O_CLOEXEC);
    error_ = handle_ < 0;
    atEnd_ = error_ || atFileEnd();
}

void FICHEROTXT::ESCRIBIR() {
    CLOSE();
    buffer_.clear();
    handle_ = ::open(platform::nativePath(fileName_).c_str(),
                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    error_ = handle_ < 0;
    // A file just emptied is at its end, so EOF_ is true while writing; WRITE therefore looks at
    // error_ alone.
    atEnd_ = error_ || atFileEnd();
}

void FICHEROTXT::WRITE(std::string_view text) {
    // Also true before the first LEER or ESCRIBIR, since error_ starts set.
    if (error_) return;
    if (handle_ < 0) {
        // Nothing is open to take the text: none of its bytes is written.
        error_ = !text.empty();
        return;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(handle_, text.data() + done, text.size() - done);
        if (n <= 0) {
            error_ = true;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void FICHEROTXT::WRITELN(std::string_view text) {
    WRITE(text);
    WRITE("\r\n");
}

// The buffer is searched before the file end is tested, so lines already read are not lost. "a",
// CR LF, "b" gives "a" and "b"; with a final CR LF, one empty line follows before EOF_ turns true.
std::string FICHEROTXT::READLN() {
    if (EOF_()) return {};
    for (;;) {
        const std::size_t lf = buffer_.find('\n');
        if (lf != std::string::npos) {
            std::string line = buffer_.substr(0, lf);
            buffer_.erase(0, lf + 1);
            if (!line.empty() && line.back() == '\r') {
                // Removes every CR of a line that ends in one, also those inside it; a line
                // without a final CR keeps them.
                line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
            }
            return line;
        }
        if (atFileEnd()) {
            atEnd_ = true;
            // The last line has no LF; exchange hands it over and leaves the buffer empty.
            return std::exchange(buffer_, {});
        }
        char block[1024];
        const ssize_t n = ::read(handle_, block, sizeof block);
        if (n <= 0) {
            atEnd_ = true;
            return {};
        }
        buffer_.append(block, static_cast<std::size_t>(n));
    }
}

// May be called repeatedly. It leaves error_ alone, so the outcome can still be asked after
// closing.
void FICHEROTXT::CLOSE() {
    if (handle_ >= 0) ::close(handle_);
    handle_ = -1;
    atEnd_ = true;
}

// Starts at the current line, so LEER must come first; at the end of the file the table has no
// records. A refused append or commit gives a null pointer, which the caller must test for.
std::unique_ptr<dbf::DBSERVER> FICHEROTXT::CREADBMEMO() {
    using runtime::Value;
    const std::string name = platform::FICHEROTEMPORALBASE(core::CARPETATMP, "dbf");
    const Value structure =
        Value::array({Value::array({"TEXTO", "M", 10, 0}), Value::array({"LINEA", "N", 8, 0})});
    const auto path = dbf::DBSERVER::DBCREATE(platform::nativePath(name), structure);
    auto table = core::openSharedTable(path, false);
    for (int line = 1; !EOF_(); ++line) {
        const std::string text = READLN();
        if (!core::appendOrTell(*table)) return nullptr;
        table->FIELDPUT("TEXTO", text);
        table->FIELDPUT("LINEA", line);
    }
    if (!core::commitOrTell(*table)) return nullptr;
    return table;
}

}  // namespace vyr::common
