#include "core/logging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "core/value_text.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

std::unique_ptr<LOGGING>& current() {
    static std::unique_ptr<LOGGING> log;
    return log;
}

}  // namespace

LOGGING::LOGGING(const std::filesystem::path& file, bool append) {
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    flags |= append ? O_APPEND : O_TRUNC;
    fd_ = ::open(file.c_str(), flags, 0600);
    if (fd_ == -1) return;
    // Only a plain file of our own is written: not a device, fifo or another
    // user's file that happened to be there.
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) CIERRA();
}

LOGGING::~LOGGING() { CIERRA(); }

void LOGGING::ESCRIBE(const std::string& text) {
    if (fd_ == -1) return;
    std::string line = text + "\r\n";
    std::string_view rest = line;
    while (!rest.empty()) {
        ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
}

void LOGGING::CIERRA() {
    if (fd_ == -1) return;
    ::close(fd_);
    fd_ = -1;
}

void LOGGING::VAR(const std::string& name, const runtime::Value& value, int level) {
    if (value.isArray()) {
        const runtime::ArrayRef& array = value.asArray();
        std::size_t count = array ? array->size() : 0;
        ESCRIBE(name + " : [" + std::to_string(count) + "]");
        if (array) VARARRAY(*array, level + 1);
        return;
    }
    ESCRIBE(name + " : " + valueText(value) + "-" + std::string(1, value.typeLetter()));
}

void LOGGING::VARARRAY(const runtime::Array& array, int level) {
    std::size_t width = static_cast<std::size_t>(3 * (level + 1));
    for (std::size_t i = 0; i < array.size(); ++i) {
        VAR(runtime::padl(std::to_string(i + 1), width), array[i], level);
    }
}

std::filesystem::path defaultLogPath() {
    std::filesystem::path folder;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        folder = state;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local" / "state";
    } else {
        return {};
    }
    folder /= "vyr";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    return folder / "Datos.log";
}

LOGGING* LOGACTUAL() { return current().get(); }

void ABRELOG(const std::filesystem::path& file) { current() = std::make_unique<LOGGING>(file); }

void ESCRIBELOG(const std::string& text) {
    if (!current()) ABRELOG(defaultLogPath());
    current()->ESCRIBE(text);
}

}  // namespace vyr::core
