/*
 * Fills the bracketed tokens of a template with looked-up values and leaves everything around them
 * byte for byte. mergeDocument picks the kind from the extension, makes a temporary file beside
 * the output, fills it and renames it into place. Packages go through mergePackage, which runs
 * mergeText on each text part; other kinds are one text for mergeText. That function works on a
 * list of units, one per readable character with its place in the source, so a token is found even
 * when markup splits it. Failures travel back as message texts, the empty text meaning success.
 */
#include "output/document_merge.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/traduce.h"
#include "platform/paths.h"
#include "platform/temp_file.h"
#include "platform/zip_archive.h"
#include "runtime/codepage.h"

namespace vyr::output {

namespace fs = std::filesystem;

namespace {

// One character of the document's text: where it stands in the source and
// what it reads as (Windows-1252).
struct Unit {
    // Half-open byte range in the source: `end` is the first byte after the character. Bytes
    // between one unit's end and the next one's begin are markup.
    std::size_t begin;
    std::size_t end;
    std::string text;
};

// Length of the UTF-8 sequence that starts with `lead`, 1 for a stray byte.
std::size_t utf8Length(unsigned char lead) {
    // Looks at the lead byte alone; the bytes that follow are checked in isValidUtf8.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Decides the encoding of HTML and plain text files. Pure ASCII and the empty text count as UTF-8.
// A Windows-1252 "é" (byte E9) followed by a blank fails, since E9 announces two continuation
// bytes and a blank is none.
bool isValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 80 to BF are continuation bytes, C0 and C1 could only start overlong forms, and above F4
        // lies beyond the last Unicode code point.
        if (lead < 0xC2 || lead > 0xF4) return false;
        const std::size_t n = utf8Length(lead);
        // A sequence cut off by the end of the text is invalid; this also keeps the loop below
        // inside the string.
        if (i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

std::string decodeEntity(const std::string& entity) {
    if (entity == "&amp;") return "&";
    if (entity == "&lt;") return "<";
    if (entity == "&gt;") return ">";
    if (entity == "&quot;") return "\"";
    if (entity == "&apos;") return "'";
    // The shortest numeric form has four characters, such as "&#9;". For "&#91;" the digits start
    // at offset 2 and strtoul stops at ";", giving 91, so an entity can stand for the "[" of a
    // token. The hexadecimal form "&#x5B;" starts one place later.
    if (entity.size() > 3 && entity[1] == '#') {
        const bool hex = entity[2] == 'x' || entity[2] == 'X';
        const unsigned long code =
            std::strtoul(entity.c_str() + (hex ? 3 : 2), nullptr, hex ? 16 : 10);
        return std::string(1, runtime::w1252OfUnicode(static_cast<char32_t>(code)));
    }
    return {};  // a named entity never forms part of a key
}

// The characters of a markup text (XML or HTML): tags are skipped, an entity
// is one character.
std::vector<Unit> markupUnits(const std::string& text, bool utf8) {
    // For "a", a three-byte tag and "&amp;" the units are "a" at 0 to 1 and "&" at 4 to 9; the tag
    // leaves only the gap between them.
    std::vector<Unit> units;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '<') {
            // A tag that is never closed swallows the rest of the text, so nothing after it can be
            // a token.
            const std::size_t close = text.find('>', i);
            i = close == std::string::npos ? text.size() : close + 1;
        } else if (c == '&') {
            const std::size_t semi = text.find(';', i);
            // A ";" more than ten bytes away belongs to other text: the "&" is then a unit of one
            // byte and scanning goes on right after it.
            const std::size_t end = (semi == std::string::npos || semi - i > 10) ? i + 1 : semi + 1;
            units.push_back({i, end, decodeEntity(text.substr(i, end - i))});
            i = end;
        } else {
            const std::size_t n = utf8 ? utf8Length(static_cast<unsigned char>(c)) : 1;
            const std::string raw = text.substr(i, n);
            units.push_back({i, i + n, utf8 ? runtime::w1252(raw) : raw});
            i += n;
        }
    }
    return units;
}

// The characters of an RTF text: groups and control words are skipped; an
// escaped sign or a "\'hh" byte is one character.
std::vector<Unit> rtfUnits(const std::string& text) {
    std::vector<Unit> units;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // Braces and raw line ends carry no text in RTF, so a token may run across a wrapped
        // source line.
        if (c == '{' || c == '}' || c == '\r' || c == '\n') {
            ++i;
        } else if (c != '\\') {
            units.push_back({i, i + 1, std::string(1, c)});
            ++i;
        } else if (i + 1 < text.size() &&
                   (text[i + 1] == '\\' || text[i + 1] == '{' || text[i + 1] == '}')) {
            units.push_back({i, i + 2, std::string(1, text[i + 1])});
            i += 2;
        } else if (i + 3 < text.size() && text[i + 1] == '\'') {
            // The two hexadecimal digits give the byte itself, already in Windows-1252: "\'e9" is
            // one unit of four source bytes.
            const auto byte =
                static_cast<char>(std::strtoul(text.substr(i + 2, 2).c_str(), nullptr, 16));
            units.push_back({i, i + 4, std::string(1, byte)});
            i += 4;
        } else {
            // Control words are passed over with their digits and the one blank that ends them. In
            // "\b0 X" the word takes bytes 0 to 3 and the "X" at 4 becomes the next unit. `j` is
            // at least i + 1, so the scan moves on even at a backslash that ends the text.
            std::size_t j = i + 1;
            while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
            if (j == i + 1 && j < text.size()) ++j;  // a control symbol
            while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) ||
                                       (j == i + 1 && text[j] == '-'))) {
                ++j;
            }
            if (j < text.size() && text[j] == ' ') ++j;
            i = j;
        }
    }
    return units;
}

// With no markup to skip, the units touch each other without gaps, so a replaced token leaves
// nothing behind.
std::vector<Unit> plainUnits(const std::string& text, bool utf8) {
    std::vector<Unit> units;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8 ? utf8Length(static_cast<unsigned char>(text[i])) : 1;
        const std::string raw = text.substr(i, n);
        units.push_back({i, i + n, utf8 ? runtime::w1252(raw) : raw});
        i += n;
    }
    return units;
}

// `value` is Windows-1252, one byte per character, which is why it can be converted byte by byte.
// `lineBreak` is markup already and goes in unescaped.
std::string escapeMarkup(const std::string& value, bool utf8, const std::string& lineBreak) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '\r':
                // Dropped so that a CR LF pair gives one line break, from its "\n".
                break;
            case '\n':
                out += lineBreak;
                break;
            default:
                out += utf8 ? runtime::toUtf8(std::string(1, c)) : std::string(1, c);
        }
    }
    return out;
}

std::string escapeRtf(const std::string& value) {
    std::string out;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
        } else if (c == '\n') {
            // The blank ends the control word; without it a following letter would be read as part
            // of its name.
            out += "\\par ";
        } else if (byte >= 0x80) {
            // Bytes above 127 become pure ASCII: E9 is written as "\'e9", four characters and the
            // closing null.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string escapeValue(const std::string& value, MergeKind kind, bool utf8) {
    switch (kind) {
        case MergeKind::Odt:
            // XML parts are handled as UTF-8, so the flag is not consulted here or for DOCX.
            return escapeMarkup(value, true, "<text:line-break/>");
        case MergeKind::Docx:
            // A break cannot stand inside a DOCX text element: the element is closed, the break
            // written and a new one opened. The space attribute keeps blanks at the start or end
            // of the next line.
            return escapeMarkup(value, true, "</w:t><w:br/><w:t xml:space=\"preserve\">");
        case MergeKind::Html:
            return escapeMarkup(value, utf8, "<br>");
        case MergeKind::Rtf:
            return escapeRtf(value);
        case MergeKind::Text:
            break;
    }
    std::string out;
    // Plain text needs no escapes, and its line ends stay as the value has them.
    for (const char c : value) out += utf8 ? runtime::toUtf8(std::string(1, c)) : std::string(1, c);
    return out;
}

// Longest key looked for between the brackets, in characters.
constexpr std::size_t kMaxKey = 64;

std::string readFile(const fs::path& file) {
    // Binary mode keeps CR LF pairs as they are, so untouched parts of the document come out
    // unchanged.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the state is read, so that an error in flushing the last bytes counts as
    // failure.
    out.close();
    return static_cast<bool>(out);
}

std::string lowerName(std::string name) {
    // The cast avoids passing a negative value to tolower, which is undefined for bytes above 127.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// True for the parts of a package whose text is merged.
bool isTextPart(MergeKind kind, const std::string& entry) {
    const std::string name = lowerName(entry);
    if (kind == MergeKind::Odt) return name == "content.xml" || name == "styles.xml";
    // Nine is the length of "word/" plus ".xml", so the offsets below stay inside the name. The
    // search for a further "/" leaves out subfolders: "word/header2.xml" is taken,
    // "word/theme/theme1.xml" is not.
    if (name.rfind("word/", 0) != 0 || name.size() < 9 ||
        name.compare(name.size() - 4, 4, ".xml") != 0 || name.find('/', 5) != std::string::npos) {
        return false;
    }
    const std::string base = name.substr(5);
    return base == "document.xml" || base == "footnotes.xml" || base == "endnotes.xml" ||
           base.rfind("header", 0) == 0 || base.rfind("footer", 0) == 0;
}

// Removes a file or a folder tree when it goes out of scope.
struct Scratch {
    // An empty path means there is nothing to remove; clearing it is how an owner keeps the file.
    fs::path path;
    ~Scratch() {
        std::error_code ec;
        // The error code form is used because a destructor must not throw; a failed removal is
        // ignored.
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

std::string mergePackage(const fs::path& templateFile, const fs::path& made, MergeKind kind,
                         const MergeLookup& lookup) {
    std::error_code ec;
    // All work is done on this copy, so the template itself is not altered. `made` exists already
    // as the temporary file, hence the overwriting.
    fs::copy_file(templateFile, made, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return core::_1(core::TRADUCE_("No se puede copiar el fichero %1"),
                        platform::storedPath(templateFile));
    std::string error;
    auto zip = platform::ZipArchive::open(made, false, &error);
    if (!zip)
        return core::_1(core::TRADUCE_("El fichero %1 no es un documento válido"),
                        platform::storedPath(templateFile));
    // Holds the unpacked parts until the function returns, and so until after the commit.
    Scratch parts{made.string() + ".parts"};
    fs::create_directory(parts.path, ec);
    std::vector<std::string> names;
    for (const auto& entry : zip->entries()) {
        if (!entry.directory && isTextPart(kind, entry.name)) names.push_back(entry.name);
    }
    // A ZIP without any text part is refused as no valid document, as is one whose parts do not
    // all come out.
    if (names.empty() || zip->extract(parts.path, names) != static_cast<int>(names.size())) {
        return core::_1(core::TRADUCE_("El fichero %1 no es un documento válido"),
                        platform::storedPath(templateFile));
    }
    for (const auto& name : names) {
        const auto part = platform::findPath(parts.path, name);
        if (!part)
            return core::_1(core::TRADUCE_("El fichero %1 no es un documento válido"),
                            platform::storedPath(templateFile));
        if (!writeFile(*part, mergeText(readFile(*part), kind, true, lookup)) ||
            !zip->add(*part, name)) {
            return core::_1(core::TRADUCE_("No se puede escribir el fichero %1"),
                            platform::storedPath(made));
        }
    }
    if (!zip->commit()) {
        return core::_1(core::TRADUCE_("No se puede escribir el fichero %1"),
                        platform::storedPath(made));
    }
    return {};
}

}  // namespace

std::optional<MergeKind> mergeKindOf(const fs::path& file) {
    // Only the last extension counts, in lower case: "Letter.ODT" is an ODT, and a name without an
    // extension has no kind.
    const std::string ext = lowerName(file.extension().string());
    if (ext == ".odt") return MergeKind::Odt;
    if (ext == ".docx") return MergeKind::Docx;
    if (ext == ".htm" || ext == ".html") return MergeKind::Html;
    if (ext == ".rtf") return MergeKind::Rtf;
    if (ext == ".txt") return MergeKind::Text;
    return std::nullopt;
}

// Finds each "[", gathers the key from the units after it and asks the lookup. The output is
// pieced together from ranges of the source, so text outside the replaced tokens is not decoded
// and written anew.
std::string mergeText(const std::string& text, MergeKind kind, bool utf8,
                      const MergeLookup& lookup) {
    const std::vector<Unit> units = kind == MergeKind::Rtf    ? rtfUnits(text)
                                    : kind == MergeKind::Text ? plainUnits(text, utf8)
                                                              : markupUnits(text, utf8);
    std::string out;
    // Source offset up to which everything has been copied or deliberately left out; it only moves
    // forward.
    std::size_t copied = 0;
    for (std::size_t u = 0; u < units.size(); ++u) {
        if (units[u].text != "[") continue;
        std::string key;
        std::size_t close = u + 1;
        // Takes at most kMaxKey units, so a stray "[" cannot pull in the whole text. A line end or
        // another "[" also stops it: in "[a[K]" the first bracket fails and the second is then
        // tried on its own.
        while (close < units.size() && close - u <= kMaxKey && units[close].text != "]" &&
               units[close].text != "[" && units[close].text != "\n") {
            key += units[close].text;
            ++close;
        }
        if (close >= units.size() || units[close].text != "]" || key.empty()) continue;
        const auto value = lookup(key);
        // `copied` has not moved, so the unknown token is later copied with its brackets.
        if (!value) continue;
        // The value takes the place of "["; the other characters of the token
        // go, the markup between them stays.
        out.append(text, copied, units[u].begin - copied);
        // Worked on the RTF text "[\b K]" with the value 7: "7" is written for the bracket at 0,
        // the loop copies the gap from 1 to 4 ("\b ") and leaves out "K" and "]". The result is
        // "7\b ", with the formatting kept.
        out += escapeValue(*value, kind, utf8);
        copied = units[u].end;
        for (std::size_t k = u + 1; k <= close; ++k) {
            out.append(text, copied, units[k].begin - copied);
            copied = units[k].end;
        }
        // The search resumes after the "]". Inserted values are not scanned, so brackets inside a
        // value stay as text.
        u = close;
    }
    // The rest after the last token, or the whole text when nothing was replaced.
    out.append(text, copied, std::string::npos);
    return out;
}

std::string mergeDocument(const fs::path& templateFile, const fs::path& output,
                          const MergeLookup& lookup) {
    const auto kind = mergeKindOf(templateFile);
    if (!kind) {
        return core::_1(core::TRADUCE_("El fichero %1 no es de un tipo que se pueda fusionar"),
                        platform::storedPath(templateFile));
    }
    if (!fs::is_regular_file(templateFile)) {
        return core::_1(core::TRADUCE_("No se encuentra el fichero %1"),
                        platform::storedPath(templateFile));
    }
    fs::path made;
    try {
        // Made in the output's own folder so that the final rename stays within one file system. A
        // bare file name has no parent path, hence ".".
        made = platform::createTempFile(
            output.parent_path().empty() ? fs::path(".") : output.parent_path(),
            "." + output.stem().string() + "-", "tmp", false);
    } catch (const std::exception&) {
        return core::_1(core::TRADUCE_("No se puede escribir el fichero %1"),
                        platform::storedPath(output));
    }
    // From here on each early return removes the temporary file.
    Scratch scratch{made};
    std::string error;
    if (*kind == MergeKind::Odt || *kind == MergeKind::Docx) {
        error = mergePackage(templateFile, made, *kind, lookup);
    } else {
        const std::string text = readFile(templateFile);
        // The encoding is judged on the whole file before merging; RTF takes no notice of it.
        if (!writeFile(made, mergeText(text, *kind, isValidUtf8(text), lookup))) {
            error = core::_1(core::TRADUCE_("No se puede escribir el fichero %1"),
                             platform::storedPath(output));
        }
    }
    if (!error.empty()) return error;
    std::error_code ec;
    fs::rename(made, output, ec);
    if (ec) {
        return core::_1(core::TRADUCE_("No se puede escribir el fichero %1"),
                        platform::storedPath(output));
    }
    // The file now bears the output's name, so there is nothing left to remove under the temporary
    // one.
    scratch.path.clear();
    return {};
}

}  // namespace vyr::output
