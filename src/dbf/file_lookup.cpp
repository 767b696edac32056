/*
 * Turns file names into paths on a case-sensitive disk. tableFile() normalises a program's name
 * and siblingFile() swaps a table's extension; both end in findNoCase(), which corrects letter
 * case against the folders' real entries.
 */
#include "dbf/file_lookup.h"

#include "dbf/driver_settings.h"
#include "runtime/text.h"

namespace vyr::dbf {

namespace fs = std::filesystem;

fs::path findNoCase(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    fs::path result = path.root_path();
    for (const auto& part : path.relative_path()) {
        fs::path exact = result / part;
        // Directory iteration never lists "." and "..", so they are kept unsearched.
        if (fs::exists(exact, ec) || part == "." || part == "..") {
            result = exact;
            continue;
        }
        const std::string wanted = runtime::upper(part.string());
        fs::path match;
        // A relative path starts with an empty result, which cannot be iterated; "." stands in for
        // the listing only.
        const fs::path folder = result.empty() ? fs::path(".") : result;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (runtime::upper(entry.path().filename().string()) == wanted) {
                match = entry.path().filename();
                break;
            }
        }
        // An unmatched part stays as given after the corrected ones: with only /data present,
        // /DATA/New.dbf gives /data/New.dbf.
        result /= match.empty() ? part : match;
    }
    return result;
}

fs::path tableFile(const fs::path& file) {
    std::string text = file.string();
    for (char& c : text)
        if (c == '\\') c = '/';
    fs::path p(text);
    if (!p.has_extension()) p += ".dbf";
    if (p.is_relative() && !defaultFolder().empty()) p = defaultFolder() / p;
    return findNoCase(p);
}

fs::path siblingFile(const fs::path& path, std::string_view ext) {
    const std::string own = path.extension().string();
    // The comparison with lower case demands a letter: ".DBF" counts as upper case, ".123" does
    // not.
    bool upperCase = !own.empty() && own == runtime::upper(own) && own != runtime::lower(own);
    fs::path p = path;
    p.replace_extension(upperCase ? runtime::upper(ext) : std::string(ext));
    return findNoCase(p);
}

}  // namespace vyr::dbf
