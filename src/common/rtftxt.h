#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::common {

// Converts plain texts to and from RTF text for a fixed set of 21 special
// characters (the Spanish and Catalan accented letters and signs), written as
// RTF hexadecimal escapes: a backslash, an apostrophe and the character's
// Windows-1252 code in two lower-case hexadecimal digits ("ñ" is \'f1).
class RTFTXT {
public:
    RTFTXT();

    // Doubles every backslash, escapes "}" and "{" with a backslash, then
    // writes each special character as its escape. Nothing else changes.
    std::string TXTENRTF(std::string_view text) const;
    // Turns each escape of a special character back into the character
    // (lower-case codes only), then a doubled backslash into one and the
    // escaped braces into plain ones.
    std::string RTFENTXT(std::string_view text) const;

private:
    std::vector<char> characters_;
    std::vector<std::string> codes_;
    std::size_t count_;
};

}  // namespace vyr::common
