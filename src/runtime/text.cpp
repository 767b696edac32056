/*
 * Maps case, trims, pads, compares, slices and rewrites strings in which one byte is one
 * Windows-1252 character, so lengths and positions are byte counts. Case conversion, search
 * folding, case-blind comparison and the letter tests all read one pair of lookup tables, built on
 * first use. Trimming and slicing give views that are valid only as long as the caller's bytes;
 * padding and replacing build new strings. Slicing clamps its offsets to the text first, since the
 * standard substr throws on a start past the end.
 */
#include "runtime/text.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace vyr::runtime {

namespace {
struct CaseTables {
    std::array<unsigned char, 256> up{}, down{};
    CaseTables() {
        // Every byte starts out mapping to itself, so characters without a case partner pass
        // through both conversions unchanged.
        for (int i = 0; i < 256; ++i) up[i] = down[i] = static_cast<unsigned char>(i);
        auto pair = [this](int u, int l) {
            up[l] = static_cast<unsigned char>(u);
            down[u] = static_cast<unsigned char>(l);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        // Windows-1252: Š/š, Œ/œ, Ž/ž, Ÿ/ÿ, and the Latin-1 letters À-Þ / à-þ
        // except × and ÷.
        pair(0x8A, 0x9A);
        pair(0x8C, 0x9C);
        pair(0x8E, 0x9E);
        // This pair is not 32 apart, and 0xFF would otherwise be left without an upper case: the
        // loop below stops at 0xDE because 0xDF (ß) has no capital in the page.
        pair(0x9F, 0xFF);
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32);
    }
};
const CaseTables& tables() {
    // Built on the first call, so case mapping also works while static objects in other source
    // files are being initialized; C++ makes that initialization thread-safe.
    static const CaseTables t;
    return t;
}
}  // namespace

// Where char is signed, accented letters are negative; the cast to unsigned char keeps the index
// within 0 to 255.
char upperChar(char c) { return static_cast<char>(tables().up[static_cast<unsigned char>(c)]); }
char lowerChar(char c) { return static_cast<char>(tables().down[static_cast<unsigned char>(c)]); }

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = upperChar(c);
    return r;
}

std::string searchFold(std::string_view s) {
    // The upper-case letters of the page from 0xC0 (À) to 0xDD (Ý), each as
    // its base letter; "×" (0xD7) and "Ð", "Þ" stay.
    static constexpr std::string_view kBase = "AAAAAAACEEEEIIII\xD0NOOOOO\xD7OUUUUY";
    // Upper-casing first means only capitals need folding: ñ (0xF1) becomes Ñ (0xD1), which picks
    // kBase[17], "N". Æ folds to a single "A", while Œ stays as it is, so the length never
    // changes.
    std::string r = upper(s);
    for (char& c : r) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xC0 && b <= 0xDD)
            c = kBase[b - 0xC0];
        else if (b == 0x8A)
            c = 'S';  // Š
        else if (b == 0x8E)
            c = 'Z';  // Ž
        else if (b == 0x9F)
            c = 'Y';  // Ÿ
    }
    return r;
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = lowerChar(c);
    return r;
}

bool isBlankText(std::string_view s) {
    for (char c : s)
        if (!isBlank(c)) return false;
    return true;
}

std::string_view rtrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

std::string_view ltrim(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

std::string_view alltrim(std::string_view s) { return ltrim(rtrim(s)); }

std::string padr(std::string_view s, std::size_t n, char fill) {
    // The view's substr cuts a longer text to n bytes, so the resize only ever adds fill.
    std::string r(s.substr(0, n));
    r.resize(n, fill);
    return r;
}

std::string padl(std::string_view s, std::size_t n, char fill) {
    // A text that is too long loses its right end here too, although the padding goes on the left.
    if (s.size() >= n) return std::string(s.substr(0, n));
    return std::string(n - s.size(), fill) + std::string(s);
}

std::string padc(std::string_view s, std::size_t n, char fill) {
    if (s.size() >= n) return std::string(s.substr(0, n));
    // An odd blank goes to the right: "ab" in 5 places gets 1 fill byte before it and 2 after.
    std::size_t left = (n - s.size()) / 2;
    return std::string(left, fill) + std::string(s) + std::string(n - s.size() - left, fill);
}

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

bool isAlphaChar(char c) {
    // The letters without a case partner in the page: ƒ, ª, µ, º and ß.
    const auto b = static_cast<unsigned char>(c);
    return upperChar(c) != lowerChar(c) || b == 0x83 || b == 0xAA || b == 0xB5 || b == 0xBA ||
           b == 0xDF;
}

// A byte counts as upper case only if it has a different lower-case form, so ß, ª or a digit is
// neither upper nor lower.
bool isUpperChar(char c) { return lowerChar(c) != c; }
bool isLowerChar(char c) { return upperChar(c) != c; }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperChar(a[i]) != upperChar(b[i])) return false;
    return true;
}

int compareIgnoreCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so that accented letters sort after the ASCII ones whether
        // or not char is signed.
        const auto x = static_cast<unsigned char>(upperChar(a[i]));
        const auto y = static_cast<unsigned char>(upperChar(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // With a common prefix the shorter text comes first: "AB" before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::size_t at(std::string_view needle, std::string_view haystack) {
    if (needle.empty()) return 0;
    const std::size_t p = haystack.find(needle);
    return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t rat(std::string_view needle, std::string_view haystack) {
    if (needle.empty()) return 0;
    const std::size_t p = haystack.rfind(needle);
    return p == std::string_view::npos ? 0 : p + 1;
}

namespace {
// 0-based offset of a 1-based xBase start: 0 counts as 1, negatives from the
// end (clamped to the start), anything past the end as the end.
std::size_t offsetOf(std::string_view s, long long start) {
    const auto size = static_cast<long long>(s.size());
    // For 5 bytes, -1 becomes 5 and so offset 4, the last byte; -9 becomes -3 and is then raised
    // to 1, offset 0.
    if (start < 0) start += size + 1;
    if (start < 1) start = 1;
    return static_cast<std::size_t>(std::min(start - 1, size));
}
}  // namespace

std::string_view substr(std::string_view s, long long start, long long count) {
    if (count <= 0) return {};
    const std::size_t from = offsetOf(s, start);
    // Offset from is at most the size, so the subtraction cannot wrap, and the min brings the kAll
    // default down to the bytes left.
    return s.substr(from, static_cast<std::size_t>(std::min<long long>(count, s.size() - from)));
}

std::string_view left(std::string_view s, long long n) {
    return n <= 0 ? std::string_view{} : s.substr(0, static_cast<std::size_t>(n));
}

std::string_view right(std::string_view s, long long n) {
    if (n <= 0) return {};
    // Limited to the size so that the subtraction below does not wrap when n exceeds the length.
    const auto k = std::min(static_cast<std::size_t>(n), s.size());
    return s.substr(s.size() - k);
}

std::string replicate(std::string_view s, long long n) {
    std::string r;
    if (n <= 0 || s.empty()) return r;
    // Checked before multiplying: a wrapped size would reserve too little and
    // grow without end.
    if (static_cast<unsigned long long>(n) > r.max_size() / s.size())
        throw std::length_error("replicate: result too long");
    const std::size_t total = s.size() * static_cast<std::size_t>(n);
    r.reserve(total);
    r += s;
    // Doubling what is there copies each byte once, in large blocks.
    while (r.size() < total) r.append(r, 0, std::min(r.size(), total - r.size()));
    return r;
}

std::string space(long long n) { return n <= 0 ? std::string() : std::string(std::size_t(n), ' '); }

std::string strtran(std::string_view s, std::string_view search, std::string_view replacement,
                    long long first, long long count) {
    if (search.empty()) return std::string(s);
    std::string r;
    r.reserve(s.size());
    long long occurrence = 0;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = s.find(search, pos);
        if (hit == std::string_view::npos) break;
        // Counts every match, replaced or not. With first 2 and count 1, replacing "X" by "-" in
        // "aXbXc" keeps match 1 and changes match 2, giving "aXb-c". Subtracting first, rather
        // than adding it to count, avoids overflow when count is kAll.
        ++occurrence;
        r += s.substr(pos, hit - pos);
        // Occurrences before `first` stay; the search goes on after them, so
        // "aaa" holds one "aa", not two.
        if (occurrence >= first && occurrence - first < count)
            r += replacement;
        else
            r += search;
        // Continues after the match in the source text, so replacement text is never searched
        // itself, even when it contains the search text.
        pos = hit + search.size();
    }
    r += s.substr(pos);
    return r;
}

std::string stuff(std::string_view s, long long start, long long remove, std::string_view insert) {
    const std::size_t from =
        start <= 0 ? 0 : std::min(static_cast<std::size_t>(start - 1), s.size());
    // Limited to what follows the start, so from + gone stays within the text. Removing 2 at 3
    // from "abcdef" and inserting "X" takes from = 2 and gone = 2, giving "abXef".
    const std::size_t gone =
        remove <= 0 ? 0 : std::min(static_cast<std::size_t>(remove), s.size() - from);
    std::string r;
    r.reserve(s.size() - gone + insert.size());
    r += s.substr(0, from);
    r += insert;
    r += s.substr(from + gone);
    return r;
}

}  // namespace vyr::runtime
