/*
 * Translates texts through a sorted catalogue held in memory and maintains the compiled file it is
 * loaded from. LEEGT_ reads that file, or hands over to REHAZPO_ when the .po source is newer;
 * REHAZPO_ parses, sorts, writes and loads in one run. Both replace the same shared catalogue,
 * which TRADUCE_ searches by bisection, so its entries must stay in the byte order of XNUM1.
 */
#include "core/traduce.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/globals.h"
#include "platform/user_interface.h"
#include "runtime/codepage.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

// Divides msgid from msgstr on a compiled line. LEEGT_ splits at the first one, so a msgstr may
// contain this byte but a msgid must not.
constexpr char kSeparator = '\xB7';
constexpr std::string_view kCompiledExtension = ".vyro";

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
std::vector<Translation>& catalogue() {
    static std::vector<Translation> entries;
    return entries;
}

// The Windows-1252 byte of a code point, when it has one.
std::optional<char> windows1252(char32_t cp) {
    char c = runtime::w1252OfUnicode(cp);
    // The conversion yields a byte for any code point, so only a byte that maps back to the same
    // code point proves a real equivalent.
    if (runtime::unicodeOfW1252(c) != cp) return std::nullopt;
    return c;
}

// The Windows-1252 form of a UTF-8 source literal, or nothing when `text` is
// not such a literal (plain ASCII, malformed UTF-8, or a character outside
// Windows-1252): then it is Windows-1252 already.
std::optional<std::string> fromSourceLiteral(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool multiByte = false;
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // Four-byte sequences encode code points above U+FFFF, which Windows-1252 does not have,
        // so they are refused here together with stray continuation bytes.
        int length = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 0;
        // The length test also stops a sequence cut off by the end of the text from being read
        // past it.
        if (length == 0 || i + length > text.size()) return std::nullopt;
        char32_t cp = length == 2 ? (b & 0x1F) : (b & 0x0F);
        for (int k = 1; k < length; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: for C3 B1 the lead gives 3, then (3 << 6) |
            // 0x31 is 0xF1, the letter ñ.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms are malformed: C1 81 would decode to 0x41, a plain "A" that needs one
        // byte.
        if ((length == 2 && cp < 0x80) || (length == 3 && cp < 0x800)) return std::nullopt;
        auto c = windows1252(cp);
        if (!c) return std::nullopt;
        out.push_back(*c);
        multiByte = true;
        i += length;
    }
    if (!multiByte) return std::nullopt;
    return out;
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again without end. `from` must not be empty, since an empty text is found at every position.
    for (std::size_t pos = s.find(from); pos != std::string::npos;
         pos = s.find(from, pos + to.size())) {
        s.replace(pos, from.size(), to);
    }
}

std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string s(text);
    replaceAll(s, from, to);
    return s;
}

// Lines of a text file without their line ends (CR LF or LF).
std::vector<std::string> splitLines(std::string_view content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A last line without a line end still counts, and a final line end adds no empty line. Blank
    // lines in between are kept, because parsePo needs them to close entries.
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path translationFolder(const std::filesystem::path& binFolder) {
    return binFolder / "traduccion";
}

std::filesystem::path activeFolder(const std::filesystem::path& binFolder) {
    return translationFolder(binFolder) / "activos";
}

std::optional<std::filesystem::path> firstCompiled(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    // A folder that is missing or cannot be listed ends the loop at once, which reads as no
    // catalogue found.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The name must be longer than the extension, so the base name LEEGT_ cuts from it is
        // never empty; the extension matches in any letter case.
        if (name.size() > kCompiledExtension.size() &&
            runtime::lower(name.substr(name.size() - kCompiledExtension.size())) ==
                kCompiledExtension &&
            it->is_regular_file(ec)) {
            found.push_back(it->path());
        }
    }
    if (found.empty()) return std::nullopt;
    // The listing order of the file system is arbitrary; name order makes the
    // choice repeatable when several catalogues lie in the folder.
    return *std::min_element(found.begin(), found.end());
}

// True when `a` was written at a later second than `b` (the stamps are
// compared by date and time of day, as the file listing shows them).
bool newerThan(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ea, eb;
    auto ta = std::filesystem::last_write_time(a, ea);
    auto tb = std::filesystem::last_write_time(b, eb);
    // A stamp that cannot be read answers false, so LEEGT_ keeps the compiled file.
    if (ea || eb) return false;
    using std::chrono::floor;
    using std::chrono::seconds;
    // Stamps 10.2 s and 10.9 s fall in the same second, so neither is newer.
    return floor<seconds>(ta) > floor<seconds>(tb);
}

// The catalogues follow the data (a server's "bin/" once redirected).
std::filesystem::path catalogueBin() { return std::filesystem::path(CARPETARAIZ) / "bin"; }

}  // namespace

std::string TRADUCE_(std::string_view text) {
    std::optional<std::string> converted = fromSourceLiteral(text);
    // `key` may view the storage of `converted`, which therefore has to live until the search is
    // over.
    std::string_view key = converted ? std::string_view(*converted) : text;

    std::string result(key);
    const auto& entries = catalogue();
    if (!entries.empty()) {
        // The bounds are signed because `high` reaches -1 when the key sorts before the first
        // entry.
        std::ptrdiff_t low = 0;
        std::ptrdiff_t high = static_cast<std::ptrdiff_t>(entries.size()) - 1;
        while (low <= high) {
            std::ptrdiff_t middle = (low + high) / 2;
            const std::string& msgid = entries[middle].first;
            if (msgid == key) {
                result = entries[middle].second;
                break;
            }
            // With entries A, C, E and key E, the middle C sorts before the key, so `low` moves to
            // 2 and the next probe hits.
            if (XNUM1(msgid, key)) {
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    // Catalogue entries keep their escapes as written, so the lookup compares the unexpanded
    // spelling and expansion comes last. Values filled in afterwards by _1, _2 or _3 are not
    // expanded: a path with "\t" in it stays intact.
    if (result.find('\\') != std::string::npos) {
        replaceAll(result, "\\n", "\r\n");
        replaceAll(result, "\\t", "\t");
    }
    if (result.find('%') != std::string::npos) {
        replaceAll(result, "%n", "\r\n");
        replaceAll(result, "%t", "\t");
    }
    return result;
}

std::string _1(std::string_view text, std::string_view v1) { return replaced(text, "%1", v1); }

std::string _2(std::string_view text, std::string_view v1, std::string_view v2) {
    return replaced(_1(text, v1), "%2", v2);
}

std::string _3(std::string_view text, std::string_view v1, std::string_view v2,
               std::string_view v3) {
    return replaced(_2(text, v1, v2), "%3", v3);
}

bool XNUM(std::string_view a, std::string_view b) {
    // std::string_view compares as unsigned bytes (char_traits<char>::lt
    // compares as unsigned char), a prefix first.
    return a.compare(b) <= 0;
}

// Strict, so equal texts answer false; the sort in REHAZPO_ needs that of its comparison.
bool XNUM1(std::string_view a, std::string_view key) { return a.compare(key) < 0; }

const std::vector<Translation>& TRADUCCIONES() { return catalogue(); }

void setTranslations(std::vector<Translation> entries) { catalogue() = std::move(entries); }

std::vector<Translation> parsePo(std::string_view content) {
    enum class Field { None, Id, Str };
    std::vector<Translation> entries;
    Translation current;
    Field field = Field::None;
    auto finish = [&] {
        // An entry without a msgid, as the .po header is, or without a translation is dropped, so
        // TRADUCE_ falls back to the Spanish text.
        if (!current.first.empty() && !current.second.empty()) entries.push_back(current);
        current = {};
        field = Field::None;
    };
    for (const std::string& raw : splitLines(content)) {
        std::string_view line = runtime::rtrim(raw);
        // A blank line is what closes an entry; a new msgid alone does not.
        if (line.empty()) {
            finish();
            continue;
        }
        if (line.starts_with("msgid")) {
            field = Field::Id;
            // Drops the keyword and the one character after it: msgid "Hola" leaves "Hola" with
            // its quotes.
            line = line.size() > 6 ? line.substr(6) : std::string_view();
        } else if (line.starts_with("msgstr")) {
            field = Field::Str;
            line = line.size() > 7 ? line.substr(7) : std::string_view();
        }
        // Comments and other unquoted lines are passed over without changing `field`, so a quoted
        // line after them still continues the current text.
        if (line.empty() || line.front() != '"' || field == Field::None) continue;
        // A bare pair of quotes adds nothing, as in a msgid that starts empty and goes on in the
        // quoted lines below, whose pieces are joined without a break.
        if (line.size() > 2) {
            std::string_view piece = line.substr(1, line.size() - 2);
            (field == Field::Id ? current.first : current.second).append(piece);
        }
    }
    // Closes the last entry when no blank line follows it.
    finish();
    return entries;
}

void REHAZPO_(const std::filesystem::path& source, const std::filesystem::path& binFolder) {
    auto& ui = platform::ui();
    // Translated before the catalogue is cleared below, so the box still speaks the old language;
    // coming from LEEGT_, the catalogue is already empty and the Spanish text shows.
    ui.waitOpen("", TRADUCE_("Rehaciendo el fichero de traducción"), false);

    std::filesystem::path target =
        activeFolder(binFolder) / (source.stem().string() + std::string(kCompiledExtension));
    std::vector<Translation> entries = parsePo(readFile(source).value_or(std::string()));
    catalogue().clear();

    std::error_code ec;
    if (entries.empty()) {
        // Left in place, the old compiled file would bring its entries back at the next LEEGT_.
        std::filesystem::remove(target, ec);
    } else {
        // Must order by the same comparison TRADUCE_ searches with, or existing entries would be
        // missed. Equal msgids keep their source order.
        std::stable_sort(
            entries.begin(), entries.end(),
            [](const Translation& a, const Translation& b) { return XNUM1(a.first, b.first); });
        std::filesystem::create_directories(target.parent_path(), ec);
        std::ostringstream text;
        for (const auto& [msgid, msgstr] : entries) {
            text << msgid << kSeparator << msgstr << "\r\n";
        }
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << text.str();
        // Comes after the file text is built, as the move empties `entries`.
        catalogue() = std::move(entries);
    }
    ui.waitClose();
}

void REHAZPO_(const std::filesystem::path& source) { REHAZPO_(source, catalogueBin()); }

void LEEGT_(const std::filesystem::path& binFolder) {
    // Cleared first, so the return below leaves no language active.
    catalogue().clear();
    std::optional<std::filesystem::path> compiled = firstCompiled(activeFolder(binFolder));
    if (!compiled) return;

    std::string name = compiled->filename().string();
    std::string base = name.substr(0, name.size() - kCompiledExtension.size());
    std::filesystem::path source = translationFolder(binFolder) / (base + ".po");
    std::error_code ec;
    if (std::filesystem::is_regular_file(source, ec) && newerThan(source, *compiled)) {
        REHAZPO_(source, binFolder);
        return;
    }

    std::vector<Translation> entries;
    for (const std::string& line : splitLines(readFile(*compiled).value_or(std::string()))) {
        std::size_t separator = line.find(kSeparator);
        if (separator == std::string::npos) continue;
        entries.emplace_back(line.substr(0, separator), line.substr(separator + 1));
    }
    // Taken in file order without sorting again, so the bisection relies on the order REHAZPO_
    // wrote.
    catalogue() = std::move(entries);
}

void LEEGT_() { LEEGT_(catalogueBin()); }

}  // namespace vyr::core
