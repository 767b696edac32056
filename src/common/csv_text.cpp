/*
 * Parses CSV text into records and writes a record back as one uniform line. Parsing first settles
 * the encoding, then guesses the delimiter from the first non-empty line, then walks the
 * characters with a single quoted or unquoted state. Converting first matters because later steps
 * compare single bytes: in UTF-8 "÷" ends in the byte B7, which uniformLine would take for "·".
 */
#include "common/csv_text.h"

#include <array>

#include "runtime/codepage.h"

namespace vyr::common {

namespace {

// Plain ASCII answers false, as it needs no conversion. "ñ" in UTF-8 is C3 B1, a two-byte lead and
// a valid continuation; in Windows-1252 it is F1, which reads as a four-byte lead and fails when a
// plain letter follows.
bool isUtf8WithMultibyte(std::string_view s) {
    bool multibyte = false;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        }
        multibyte = multibyte || len > 1;
        i += len;
    }
    return multibyte;
}

char detectDelimiter(std::string_view text) {
    const std::array<char, 3> candidates = {';', ',', '\t'};
    std::array<int, 3> counts{};
    bool quoted = false;
    std::size_t i = text.find_first_not_of("\r\n");
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A doubled quote flips the state twice and so changes nothing. Delimiters and line breaks
        // inside quotes are skipped: a;b;"x,y,z" counts two semicolons and no commas.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\r' || c == '\n') break;
        for (std::size_t k = 0; k < candidates.size(); ++k)
            if (c == candidates[k]) ++counts[k];
    }
    std::size_t best = 0;
    // The strict comparison keeps the earlier candidate on a tie, so the array order is the order
    // of preference.
    for (std::size_t k = 1; k < candidates.size(); ++k)
        if (counts[k] > counts[best]) best = k;
    return counts[best] > 0 ? candidates[best] : ',';
}

}  // namespace

std::optional<std::vector<CsvRecord>> parseCsv(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    std::string text;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        text = runtime::w1252(bytes.substr(3));
    } else if (isUtf8WithMultibyte(bytes)) {
        text = runtime::w1252(bytes);
    } else {
        text = std::string(bytes);
    }
    std::vector<CsvRecord> records;
    if (text.empty()) return records;
    const char delimiter = detectDelimiter(text);
    CsvRecord record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // A quote opens quoting even in mid-field: ab"c;d"e gives the single field abc;de. A
            // quote left open runs to the end of the text.
            quoted = true;
        } else if (c == delimiter) {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            // A blank line gives a record with no fields, whereas "a;" gives two, the second
            // empty.
            if (!record.empty() || !field.empty()) record.push_back(std::move(field));
            records.push_back(std::move(record));
            record.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    // Keeps a last record that has no line break after it; a text ending in a line break adds no
    // extra record.
    if (!record.empty() || !field.empty()) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

// With the markers "[)" and "{]", the fields "a·b" and "c", line break, "d" give "a[)b·c{]d". The
// markers must contain neither "·" nor a line break, or the line could not be split back.
std::string uniformLine(const CsvRecord& record, std::string_view separatorMarker,
                        std::string_view lineBreakMarker) {
    std::string line;
    for (std::size_t f = 0; f < record.size(); ++f) {
        if (f > 0) line += '\xB7';
        const std::string& field = record[f];
        for (std::size_t i = 0; i < field.size(); ++i) {
            const char c = field[i];
            if (c == '\xB7') {
                line += separatorMarker;
            } else if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < field.size() && field[i + 1] == '\n') ++i;
                line += lineBreakMarker;
            } else {
                line += c;
            }
        }
    }
    return line;
}

}  // namespace vyr::common
