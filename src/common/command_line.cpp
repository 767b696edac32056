/*
 * Keeps the process's command line as one stored text and cuts it into words on request. The text
 * built from main()'s arguments is stored with setCommandLine; LEECOMANDO and the ALINEACOMANDOS
 * without arguments split it afresh at each call, so they follow a later change of the stored
 * line.
 */
#include "common/command_line.h"

#include "platform/system_text.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {
std::string& storedLine() {
    static std::string line;
    return line;
}
}  // namespace

void setCommandLine(std::string line) { storedLine() = std::move(line); }

const std::string& commandLine() { return storedLine(); }

std::string commandLineFromArguments(int argc, const char* const* argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        std::string word = platform::fromSystem(argv[i]);
        if (i > 0) line += ' ';
        // The quotes let ALINEACOMANDOS give the argument back as one word: b c, written bare,
        // would be split in two.
        if (word.empty() || word.find(' ') != std::string::npos)
            line += '"' + word + '"';
        else
            line += word;
    }
    return line;
}

std::vector<std::string> ALINEACOMANDOS(std::string_view line) {
    std::vector<std::string> words;
    std::string_view rest = runtime::alltrim(line);
    while (!rest.empty()) {
        if (rest.front() == '"') {
            const std::size_t close = rest.find('"', 1);
            if (close == std::string_view::npos) {
                words.emplace_back(rest);
                break;
            }
            words.emplace_back(rest.substr(0, close + 1));
            rest = runtime::ltrim(rest.substr(close + 1));
            continue;
        }
        const std::size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) {
            words.emplace_back(rest);
            break;
        }
        words.emplace_back(rest.substr(0, blank));
        // The line was trimmed, so text still follows this blank. A second blank then stands at
        // the front, is found at 0 and gives the empty word.
        rest.remove_prefix(blank + 1);
    }
    return words;
}

std::vector<std::string> ALINEACOMANDOS() { return ALINEACOMANDOS(storedLine()); }

std::string LEECOMANDO(std::size_t n) {
    const std::vector<std::string> words = ALINEACOMANDOS();
    return n < words.size() ? words[n] : std::string();
}

}  // namespace vyr::common
