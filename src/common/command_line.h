#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::common {

// The process's command line as one text, as the program was started: the
// program path and the arguments. The program's start sets it once from
// main()'s arguments; until then it is empty.
void setCommandLine(std::string line);
// Builds that text from main()'s arguments (UTF-8, as Linux passes them): each
// argument converted to Windows-1252 and put in double quotes when it is
// empty or holds a blank, the arguments joined by one blank.
std::string commandLineFromArguments(int argc, const char* const* argv);
const std::string& commandLine();

// Splits a command line into words. A word that begins with a double quote
// runs to the next double quote (both kept) and any blanks after it are
// skipped; without a closing quote it is the last word. Any other word ends
// at the next blank and only that one blank is consumed, so every further
// blank gives an empty word ("a  b" gives a, "", b). Leading and trailing
// blanks of the line are cut first.
std::vector<std::string> ALINEACOMANDOS(std::string_view line);
// The words of the process's command line: the program path as written (with
// its quotes when quoted), then the arguments.
std::vector<std::string> ALINEACOMANDOS();

// Word n + 1 of the process's command line: argument n, or the program path
// for n = 0; the empty text when there are not that many words.
std::string LEECOMANDO(std::size_t n);

}  // namespace vyr::common
