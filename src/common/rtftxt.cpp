#include "common/rtftxt.h"

#include "runtime/text.h"

namespace vyr::common {

namespace {
constexpr std::string_view kEscapeStart = "\\'";
}

RTFTXT::RTFTXT()
    : codes_{"f1", "d1", "e1", "c1", "e9", "c9", "ed", "cd", "f3", "d3", "fa",
             "da", "fc", "dc", "ba", "aa", "b7", "bf", "a1", "c7", "e7"},
      count_(codes_.size()) {
    // Each code is the character's own Windows-1252 byte (f1 is ñ).
    for (const std::string& code : codes_)
        characters_.push_back(static_cast<char>(std::stoi(code, nullptr, 16)));
}

std::string RTFTXT::TXTENRTF(std::string_view text) const {
    std::string rtf = runtime::strtran(text, "\\", "\\\\");
    rtf = runtime::strtran(rtf, "}", "\\}");
    rtf = runtime::strtran(rtf, "{", "\\{");
    for (std::size_t i = 0; i < count_; ++i)
        rtf = runtime::strtran(rtf, std::string(1, characters_[i]),
                               std::string(kEscapeStart) + codes_[i]);
    return rtf;
}

std::string RTFTXT::RTFENTXT(std::string_view text) const {
    std::string plain(text);
    for (std::size_t i = 0; i < count_; ++i) {
        if (plain.find(kEscapeStart) == std::string::npos) break;
        plain = runtime::strtran(plain, std::string(kEscapeStart) + codes_[i],
                                 std::string(1, characters_[i]));
    }
    plain = runtime::strtran(plain, "\\\\", "\\");
    plain = runtime::strtran(plain, "\\}", "}");
    return runtime::strtran(plain, "\\{", "{");
}

}  // namespace vyr::common
