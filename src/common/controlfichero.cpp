/*
 * Records a delivered file's size and checksum in an enciphered companion file, and later checks
 * the file against that record. Writing and checking share the whole-file reader, the naming rule,
 * the key and the polynomial, so a change to one of these on one side alone makes the check fail.
 * The polynomial is process-wide state, so both set it just before computing.
 */
#include "common/controlfichero.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>

#include "common/text_routines.h"
#include "core/password.h"
#include "platform/datosfichero.h"
#include "platform/paths.h"

namespace vyr::common {

namespace {

std::optional<std::string> readWhole(std::string_view file) {
    const auto local = platform::findPath(file);
    if (!local) return std::nullopt;
    std::ifstream in(*local, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The number a text starts with: leading blanks skipped, then the digits up
// to the first other character; 0 when there are none.
unsigned long long leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    unsigned long long n = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        n = n * 10 + static_cast<unsigned>(text[i] - '0');
        // Tested after each digit, so n is below 2^40 before the next multiplication by ten and
        // cannot wrap. A longer number counts as 0, which CONTROLFICHERO refuses.
        if (n > 0xFFFFFFFFFFull) return 0;  // no file or checksum is this large
    }
    return n;
}

}  // namespace

std::string controlFileName(std::string_view file) {
    // Counts characters, not the extension: "a.html" gives "a.hcon", and a path shorter than three
    // characters gives just "con".
    return std::string(file.substr(0, file.size() >= 3 ? file.size() - 3 : 0)) + "con";
}

bool CONTROLFICHERO(std::string_view file) {
    const auto content = readWhole(file);
    const auto control = readWhole(controlFileName(file));
    if (!content || !control) return false;
    const auto parts = ADIVPALABRAS(core::DESENCRIPTA(*control, core::ROTULODLL()), "\xB7");
    if (parts.size() != 2) return false;
    const unsigned long long size = leadingNumber(parts[0]);
    const unsigned long long checksum = leadingNumber(parts[1]);
    if (size == 0 || checksum == 0) return false;
    // The size comparison comes first and spares the bit-by-bit checksum when the lengths already
    // differ.
    if (static_cast<long long>(size) != platform::DATOSFICHERO(file).SIZE) return false;
    CRCSETPOLYNOM(69665);
    return CRCGENERATE(*content) == checksum;
}

bool writeControlFile(std::string_view file) {
    const auto content = readWhole(file);
    const auto control = platform::resolvePath(controlFileName(file));
    if (!content || !control) return false;
    CRCSETPOLYNOM(69665);
    const std::string clear =
        std::to_string(content->size()) + "\xB7" + std::to_string(CRCGENERATE(*content));
    std::ofstream out(*control, std::ios::binary | std::ios::trunc);
    out << core::ENCRIPTA(clear, core::ROTULODLL());
    // Closing flushes the buffer, so a write that fails late still shows in the stream state
    // returned below.
    out.close();
    return bool(out);
}

}  // namespace vyr::common
