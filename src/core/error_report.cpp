#include "core/error_report.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/ayuda.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "core/table_registry.h"
#include "core/traduce.h"
#include "core/value_text.h"
#include "platform/user_interface.h"
#include "runtime/codepage.h"
#include "runtime/expression.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr int kMaxReports = 100000;
constexpr std::size_t kMailBodyLimit = 1024;
constexpr const char* kDefaultSupportAddress = "soporte@vyr.es";

// Trims and reduces every run of blanks inside to one blank.
std::string squeezed(std::string_view text) {
    std::string out;
    for (char c : runtime::alltrim(text)) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    return out;
}

std::string systemName() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

const char* genCodeText(runtime::GenCode code) {
    using runtime::GenCode;
    switch (code) {
        case GenCode::None:
            return "";
        case GenCode::Arg:
            return "Argument error";
        case GenCode::Bound:
            return "Bound error";
        case GenCode::NoVar:
            return "Variable does not exist";
        case GenCode::NoFunc:
            return "Function does not exist";
        case GenCode::Syntax:
            return "Syntax error";
        case GenCode::Open:
            return "Open error";
        case GenCode::Create:
            return "Create error";
        case GenCode::Close:
            return "Close error";
        case GenCode::Read:
            return "Read error";
        case GenCode::Write:
            return "Write error";
        case GenCode::Corruption:
            return "Corruption detected";
        case GenCode::DataType:
            return "Data type error";
        case GenCode::DataWidth:
            return "Data width error";
        case GenCode::Shared:
            return "Sharing violation";
        case GenCode::Unlocked:
            return "Unlocked";
        case GenCode::ReadOnly:
            return "Read only";
        case GenCode::AppendLock:
            return "Append lock failed";
        case GenCode::Lock:
            return "Lock failure";
    }
    return "Error";
}

// Kilobytes of a "Name:   123 kB" line of a /proc file, 0 when absent.
long long procValue(const char* file, std::string_view name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':') {
            return std::atoll(line.c_str() + name.size() + 1);
        }
    }
    return 0;
}

std::string memoryLine(const char* label, long long value) {
    return label + runtime::padl(std::to_string(value), 12) + std::string(kCrLf);
}

std::optional<std::string> readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// An address that can stand in the link as it is.
bool isPlainAddress(std::string_view address) {
    if (address.empty() || address.find('@') == std::string_view::npos) return false;
    for (char ch : address) {
        auto c = static_cast<unsigned char>(ch);
        if (!isUnreserved(c) && c != '@' && c != '+') return false;
    }
    return true;
}

std::string percentEncoded(std::string_view utf8) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : utf8) {
        auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

// Dates as the program shows them everywhere else: with the century only
// when the four-digit-year setting is on.
std::string reportDate(runtime::Date date) {
    return date.text(runtime::Expression::settings().century);
}

}  // namespace

std::string LEEARGERROR(const std::string& name, const runtime::Value& value) {
    if (value.isEmpty() && !value.isArray()) return {};
    if (value.isArray() && (!value.asArray() || value.asArray()->empty())) return {};
    return name + " : " + squeezed(valueText(value)) + std::string(kCrLf);
}

std::string errorReportText(int number, const runtime::Error& error) {
    const runtime::Error::Fields& f = error.fields();
    std::string text;
    text += TRADUCE_("Error") + " : " + std::to_string(number) + std::string(kCrLf);
    text += LEEARGERROR(
        TRADUCE_("Versión"),
        VERSIONPROGRAMA + " " + reportDate(runtime::Date::today()) + "  " + runtime::timeText());
    text += "Path : " + CARPETARAIZ + " | S.O. :" + systemName() + "]" + std::string(kCrLf);
    text += kCrLf;

    // "b. Argum" names the argument an error points at; these errors point
    // at none, so the line is never written.
    text += LEEARGERROR("f. CanDefault", f.canDefault);
    text += LEEARGERROR("g. CanRetry", f.canRetry);
    text += LEEARGERROR("h. CanSubstitute", f.canSubstitute);
    text += LEEARGERROR("j. Description", f.description);
    text += LEEARGERROR("k. FileName", f.fileName);
    if (f.genCode != runtime::GenCode::None) {
        int code = static_cast<int>(f.genCode);
        text += LEEARGERROR(
            "n. GenCode", std::string(genCodeText(f.genCode)) + " (" + std::to_string(code) + ")");
    }
    text += LEEARGERROR("p. Operation", f.operation);
    if (f.osCode != 0) {
        text += LEEARGERROR("n. OsCode", std::string(std::strerror(f.osCode)) + " (" +
                                             std::to_string(f.osCode) + ")");
    }
    text += LEEARGERROR("r. Severity", static_cast<int>(f.severity));
    text += LEEARGERROR("s. Subcode", f.subCode);
    text += LEEARGERROR("v. Subsystem", f.subsystem);
    text += LEEARGERROR("x. Tries", f.tries);
    text += kCrLf;
    // The routines active where the error was made, innermost first.
    for (const std::string& routine : runtime::callChainRoutines(error.callChain()))
        text += routine + std::string(kCrLf);
    text += kCrLf;

    long long systemFree = procValue("/proc/meminfo", "MemAvailable");
    long long systemMax = procValue("/proc/meminfo", "MemTotal");
    long long peak = procValue("/proc/self/status", "VmPeak");
    long long used = procValue("/proc/self/status", "VmRSS");
    text += memoryLine("MEMORY_SYSTEM_FREE ", systemFree);
    text += memoryLine("MEMORY_SYSTEM_MAX ", systemMax);
    text += memoryLine("MEMORY_DYNINFOFREE ", peak > used ? peak - used : 0);
    text += memoryLine("MEMORY_DYNINFOMAX ", peak);
    text += memoryLine("MEMORY_REGISTERAXIT ", 0);
    text += memoryLine("MEMORY_DYNINFOUSED ", used);

    std::error_code ec;
    std::filesystem::path uninstall = std::filesystem::path(CARPETARAIZ) / "unins000.dat";
    if (!CARPETARAIZ.empty() && std::filesystem::is_regular_file(uninstall, ec)) {
        auto stamp = std::filesystem::last_write_time(uninstall, ec);
        if (!ec) {
            auto system = std::chrono::file_clock::to_sys(stamp);
            std::time_t t = std::chrono::system_clock::to_time_t(system);
            std::tm local{};
            localtime_r(&t, &local);
            runtime::Date date =
                runtime::Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
            text += "Instalacion: " + reportDate(date) + std::string(kCrLf);
        }
    }
    return text;
}

ErrorReportFile writeErrorReport(const std::filesystem::path& folder, const runtime::Error& error) {
    // With no folder there is nothing to number against nor to write into.
    if (folder.empty()) return {1, {}, errorReportText(1, error)};
    int n = 1;
    for (; n <= kMaxReports; ++n) {
        std::filesystem::path path = folder / ("error." + std::to_string(n));
        // Exclusive creation both finds the first free number and refuses to
        // write through a link or over a file someone else placed there.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            // A folder the user may not write: the report keeps the number
            // it would have had, and goes only by mail.
            break;
        }
        ErrorReportFile report{n, path, errorReportText(n, error)};
        std::string_view rest = report.text;
        while (!rest.empty()) {
            ssize_t written = ::write(fd, rest.data(), rest.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                break;
            }
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        ::close(fd);
        return report;
    }
    return {n, {}, errorReportText(n, error)};
}

std::string errorMailLink(const std::string& address, const std::string& report) {
    // The body is the report with its line breaks written "%0D%0A", cut to
    // its first 1024 characters; a line break that does not fit whole is
    // left out, and only then are the other characters encoded for the link
    // (each whole, all the bytes of its UTF-8 form).
    std::string body;
    std::size_t length = 0;
    constexpr std::string_view kLineBreak = "%0D%0A";
    for (std::size_t i = 0; i < report.size();) {
        if (report.compare(i, kCrLf.size(), kCrLf) == 0) {
            if (length + kLineBreak.size() > kMailBodyLimit) break;
            body += kLineBreak;
            length += kLineBreak.size();
            i += kCrLf.size();
        } else {
            if (length + 1 > kMailBodyLimit) break;
            body += percentEncoded(runtime::toUtf8(std::string_view(report).substr(i, 1)));
            ++length;
            ++i;
        }
    }
    return "mailto:" + (isPlainAddress(address) ? address : std::string(kDefaultSupportAddress)) +
           "?Subject=Error%20detectado%20&body=%0D%0A" + body;
}

void ENVIAERRORES(std::string report) {
    std::filesystem::path bin(CARPETABIN);
    if (report.empty()) {
        int newest = 0;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(bin, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (!name.starts_with("error.")) continue;
            int n = std::atoi(name.c_str() + 6);
            if (n > newest) newest = n;
        }
        if (newest > 0) {
            report = readWhole(bin / ("error." + std::to_string(newest))).value_or(std::string());
        }
    }
    desktopOpen(errorMailLink(supportAddress(), report));
    desktopOpen((bin / "utils" / "MensError.htm").string());
}

ErrorReportFile reportProgramError(const runtime::Error& error) {
    ErrorReportFile file = writeErrorReport(std::filesystem::path(CARPETABIN), error);
    if (TableRegistry* registry = SERVIDORES()) {
        try {
            registry->CERRAR();
        } catch (const std::exception&) {
            // The report must go on whatever state the tables are in.
        }
    }
    // Yes and No under the stop sign, Yes the default.
    bool mail = platform::ui().askWithIcon(
        TRADUCE_("Se ha producido un ERROR EN EL PROGRAMA y se cerrará.%n%n¿ Quiere que se abra "
                 "su correo electrónico para enviar al autor del programa los datos del error, y "
                 "así si es posible corregirlo ?%n%nCon el error también puede enviar una "
                 "explicación de lo que estaba haciendo o cuales cree que son las circunstancias "
                 "en las que se produce."),
        TRADUCE_("Error detectado"), true, platform::UserInterface::Icon::Error);
    // This error's own report, whether or not its file could be written.
    if (mail) ENVIAERRORES(file.text);
    // An error inside the network connection must not run into it again.
    if (error.operation().find("CLRED:") == std::string::npos) {
        if (CLRED* network = clred(); network && !network->failed()) {
            try {
                network->CERRAR();
            } catch (const std::exception&) {
                // Leaving the control table is best effort on this path.
            }
        }
    }
    return file;
}

void ERRORESPROGRAMA(const runtime::Error& error) {
    reportProgramError(error);
    std::exit(1);
}

}  // namespace vyr::core
