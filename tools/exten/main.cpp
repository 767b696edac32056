// The external runner of the program folder, installed as
// "exten/bin/exten.exe" there: exten.exe TABLE.
//
// TABLE is the parameter table the program writes for it (CLASE C1,
// NOMBRE C30, TIPO C1, NUMERO N16.4, DECIMALES N1, TEXTO C128); its text row
// ORIGEN names the Python script to run. The script runs only from one of
// two folders, links resolved:
//  - the program folder, the folder two levels above the runner's own
//    ("<program folder>/exten/bin/exten.exe");
//  - the private temporary folder of the program instance that started the
//    runner, where that instance writes its scripts and the table itself: the
//    table's folder, when it is named for the runner's parent process, and
//    belongs to the runner's user and nobody else may write it.
// The script must belong to the owner of its folder and be writable by nobody
// else. It runs as /usr/bin/python3 SCRIPT TABLE (an argument vector, never a
// shell) in its own folder; the runner waits for it and ends with its exit
// code (128 + the signal when a signal ended it). A termination the runner is
// asked for (the program's wait window cancelled) is passed on to the script,
// and the script is killed when the runner is.
//
// Why nothing ran is written to standard error and appended to "error.log"
// beside the runner, the log the program shows after a run; the runner then
// ends with 2 (no table or no ORIGEN), 3 (the script refused) or 127 (Python
// could not be started).
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>

#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/temp_file.h"
#include "runtime/codepage.h"
#include "runtime/text.h"

namespace fs = std::filesystem;
using vyr::runtime::w1252;

namespace {

constexpr const char* kPython = "/usr/bin/python3";

enum Exit { kMissing = 2, kRefused = 3, kNoPython = 127 };

// The folder of the runner itself, links resolved.
fs::path runnerFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

// A stored (Windows-1252) text with "%1", "%2" ... put in, in order.
std::string filled(std::string text, std::initializer_list<std::string> values) {
    int n = 0;
    for (const std::string& value : values) {
        const std::string mark = "%" + std::to_string(++n);
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), value);
    }
    return text;
}

std::string shown(const fs::path& path) { return vyr::platform::storedPath(path); }

std::optional<fs::path> programFolder();

// Writes why nothing ran (Windows-1252) to standard error in UTF-8 and, when
// the runner is installed in a program folder, to the error log beside it;
// answers `code`.
int fail(int code, const std::string& reason) {
    std::fprintf(stderr, "exten.exe: %s\n", vyr::runtime::toUtf8(reason).c_str());
    if (programFolder()) {
        const fs::path folder = runnerFolder();
        const int log = ::open((folder / "error.log").c_str(),
                               O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (log >= 0) {
            const std::string line = reason + "\r\n";
            [[maybe_unused]] const ssize_t written = ::write(log, line.data(), line.size());
            ::close(log);
        }
    }
    return code;
}

// True when `inner` lies inside `folder` (both canonical).
bool isInside(const fs::path& inner, const fs::path& folder) {
    auto i = inner.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++i) {
        if (f->empty()) continue;
        if (i == inner.end() || *i != *f) return false;
    }
    return i != inner.end();
}

bool sameName(const fs::path& a, std::string_view b) {
    return vyr::runtime::upper(a.filename().string()) == vyr::runtime::upper(std::string(b));
}

// The program folder the runner is installed in: the folder above
// "exten/bin/"; nothing when the runner lies anywhere else.
std::optional<fs::path> programFolder() {
    const fs::path bin = runnerFolder();
    if (bin.empty() || !sameName(bin, "bin") || !sameName(bin.parent_path(), "exten"))
        return std::nullopt;
    fs::path folder = bin.parent_path().parent_path();
    if (folder.empty() || folder == folder.root_path()) return std::nullopt;
    return folder;
}

// The private temporary folder of the instance that started the runner:
// the table's folder when it is that instance's, belongs to this user and
// nobody else may write it.
std::optional<fs::path> sessionFolder(const fs::path& table) {
    std::error_code ec;
    const fs::path folder = fs::canonical(table, ec).parent_path();
    if (ec) return std::nullopt;
    const auto instance = vyr::platform::instanceOfTempFolder(folder);
    struct stat st {};
    if (!instance || *instance != static_cast<long>(::getppid()) ||
        ::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return std::nullopt;
    return folder;
}

// The script ORIGEN names in the table, as stored; nothing when the table
// has no such row. Throws what the table layer throws for a table it cannot
// read.
std::optional<std::string> origin(const fs::path& table) {
    vyr::dbf::DBSERVER parameters(table, true, true);
    for (parameters.GOTOP(); !parameters.EOF_(); parameters.SKIP()) {
        const vyr::runtime::Value name = parameters.FIELDGET("NOMBRE");
        const vyr::runtime::Value kind = parameters.FIELDGET("TIPO");
        if (!name.isString() || vyr::runtime::alltrim(name.asString()) != "ORIGEN") continue;
        if (!kind.isString() || vyr::runtime::alltrim(kind.asString()) != "C") continue;
        const vyr::runtime::Value text = parameters.FIELDGET("TEXTO");
        const std::string path(text.isString() ? vyr::runtime::alltrim(text.asString()) : "");
        if (!path.empty()) return path;
    }
    return std::nullopt;
}

// The child of a run ends on the termination signals; the runner takes them
// only through sigwaitinfo, to hand them on.
sigset_t passedOn() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&set, s);
    return set;
}

// Runs the script with Python in its own folder and answers the runner's
// exit code.
int run(const fs::path& script, const fs::path& table) {
    sigset_t waited = passedOn();
    sigaddset(&waited, SIGCHLD);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &waited, &previous);
    // The child tells a failed start through this pipe; a successful exec
    // closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return fail(kNoPython, filled(w1252("No se puede ejecutar %1: %2"),
                                      {kPython, vyr::platform::systemErrorText(errno)}));
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0)
        return fail(kNoPython, filled(w1252("No se puede ejecutar %1: %2"),
                                      {kPython, vyr::platform::systemErrorText(errno)}));
    if (child == 0) {
        ::close(report[0]);
        // A runner killed outright takes the script with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(kNoPython);
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        int error = 0;
        if (::chdir(script.parent_path().c_str()) != 0) {
            error = errno;
        } else {
            const std::string path = script.string();
            const std::string tablePath = table.string();
            char* const argv[] = {const_cast<char*>(kPython), const_cast<char*>(path.c_str()),
                                  const_cast<char*>(tablePath.c_str()), nullptr};
            ::execv(kPython, argv);
            error = errno;
        }
        [[maybe_unused]] const ssize_t sent = ::write(report[1], &error, sizeof error);
        ::_exit(kNoPython);
    }
    ::close(report[1]);
    int error = 0;
    ssize_t got;
    do got = ::read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);

    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) break;
        if (ended < 0 && errno != EINTR)
            return fail(kNoPython, vyr::platform::systemErrorText(errno));
        siginfo_t info{};
        const int signal = sigwaitinfo(&waited, &info);
        if (signal > 0 && signal != SIGCHLD) ::kill(child, signal);
    }
    if (got == static_cast<ssize_t>(sizeof error) && error != 0)
        return fail(kNoPython, filled(w1252("No se puede ejecutar %1: %2"),
                                      {kPython, vyr::platform::systemErrorText(error)}));
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

int runner(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0')
        return fail(kMissing,
                    w1252("Falta la tabla de parámetros: el programa se llama con su ruta "
                          "(exten.exe TABLA)"));
    const fs::path table = argv[1];
    std::error_code ec;
    if (!fs::is_regular_file(table, ec))
        return fail(kMissing,
                    filled(w1252("No se encuentra la tabla de parámetros %1"), {shown(table)}));
    std::optional<std::string> stored;
    try {
        stored = origin(table);
    } catch (const std::exception& error) {
        return fail(kMissing, filled(w1252("No se puede leer la tabla de parámetros %1: %2"),
                                     {shown(table), error.what()}));
    }
    if (!stored)
        return fail(kMissing, filled(w1252("La tabla de parámetros %1 no tiene la fila ORIGEN "
                                           "con el script a ejecutar"),
                                     {shown(table)}));

    const auto local = vyr::platform::findPath(*stored);
    const fs::path script = local ? fs::canonical(*local, ec) : fs::path();
    struct stat file {};
    if (!local || ec || ::stat(script.c_str(), &file) != 0)
        return fail(kMissing, filled(w1252("No se encuentra el script %1"), {*stored}));
    if (!S_ISREG(file.st_mode))
        return fail(kRefused, filled(w1252("El script %1 no es un fichero"), {*stored}));

    const auto program = programFolder();
    const auto session = sessionFolder(table);
    std::optional<fs::path> home;
    if (program) {
        const fs::path folder = fs::canonical(*program, ec);
        if (!ec && isInside(script, folder)) home = folder;
    }
    if (!home && session && isInside(script, *session)) home = session;
    if (!home) {
        const std::string programText =
            program ? shown(*program)
                    : filled(w1252("ninguna: el ejecutor %1 no está en exten/bin de una "
                                   "carpeta del programa"),
                             {shown(runnerFolder() / "exten.exe")});
        const std::string sessionText =
            session ? shown(*session)
                    : filled(w1252("ninguna: la tabla %1 no está en la carpeta temporal propia "
                                   "del programa que ha llamado al ejecutor"),
                             {shown(table)});
        return fail(kRefused, filled(w1252("El script %1 no se ejecuta: solo se ejecutan los de "
                                           "la carpeta del programa (%2) y los de la carpeta "
                                           "temporal de la sesión del programa que lo pide (%3)"),
                                     {*stored, programText, sessionText}));
    }
    struct stat folder {};
    if (::stat(home->c_str(), &folder) != 0 || file.st_uid != folder.st_uid ||
        (file.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return fail(kRefused,
                    filled(w1252("El script %1 no se ejecuta: no pertenece al dueño de %2 o lo "
                                 "pueden cambiar otros"),
                           {*stored, shown(*home)}));
    return run(script, fs::absolute(table));
}

}  // namespace

int main(int argc, char** argv) {
    // Dispositions a caller set aside are not the script's, and the runner
    // must see its child end.
    for (const int s : {SIGCHLD, SIGTERM, SIGINT, SIGHUP, SIGQUIT}) ::signal(s, SIG_DFL);
    try {
        return runner(argc, argv);
    } catch (const std::exception& error) {
        return fail(kMissing, error.what());
    }
}
