#include "common/spanish_number.h"

#include <cstddef>
#include <string>

#include "runtime/text.h"

namespace vyr::common {

namespace {

bool isVowel(char c) {
    switch (runtime::lowerChar(c)) {
        case 'a':
        case 'e':
        case 'i':
        case 'o':
        case 'u':
        case '\xE1':  // á
        case '\xE9':  // é
        case '\xED':  // í
        case '\xF3':  // ó
        case '\xFA':  // ú
        case '\xFC':  // ü
            return true;
        default:
            return false;
    }
}

bool isLower(char c) { return runtime::lowerChar(c) == c; }

// Vowel groups: a diphthong counts once, as a syllable does.
int syllables(std::string_view word) {
    int count = 0;
    bool inVowels = false;
    for (char c : word) {
        const bool vowel = isVowel(c);
        if (vowel && !inVowels) ++count;
        inVowels = vowel;
    }
    return count;
}

bool hasStressMark(std::string_view word) {
    for (char c : word) switch (runtime::lowerChar(c)) {
            case '\xE1':
            case '\xE9':
            case '\xED':
            case '\xF3':
            case '\xFA':
                return true;
            default:
                break;
        }
    return false;
}

char stressed(char vowel) {
    const bool lower = isLower(vowel);
    char marked = vowel;
    switch (runtime::lowerChar(vowel)) {
        case 'a':
            marked = '\xE1';
            break;
        case 'e':
            marked = '\xE9';
            break;
        case 'o':
            marked = '\xF3';
            break;
        default:
            break;
    }
    return lower ? marked : runtime::upperChar(marked);
}

std::string singularWord(std::string word) {
    const std::size_t n = word.size();
    const auto lowerAt = [&word](std::size_t i) { return runtime::lowerChar(word[i]); };
    if (n >= 4 && lowerAt(n - 2) == 'e' && lowerAt(n - 1) == 's') {
        const char before = lowerAt(n - 3);
        if (before == 'c') return word.substr(0, n - 3) + (isLower(word[n - 3]) ? "z" : "Z");
        if (std::string_view("rlndjyz").find(before) != std::string_view::npos) {
            std::string stem = word.substr(0, n - 2);
            // "albaranes": the stress falls on the last syllable of the
            // singular, which ends in a vowel and "n" and so is marked.
            if (before == 'n' && stem.size() >= 2 && isVowel(stem[stem.size() - 2]) &&
                syllables(stem) > 1 && !hasStressMark(stem))
                stem[stem.size() - 2] = stressed(stem[stem.size() - 2]);
            return stem;
        }
    }
    if (n >= 2 && lowerAt(n - 1) == 's') return word.substr(0, n - 1);
    return word;
}

}  // namespace

std::string singularName(std::string_view plural) {
    std::string out;
    std::size_t at = 0;
    bool plain = false;  // past the first word that is not a plural
    while (at < plural.size()) {
        const std::size_t blank = plural.find(' ', at);
        const std::size_t end = blank == std::string_view::npos ? plural.size() : blank;
        std::string word(plural.substr(at, end - at));
        if (!plain && !word.empty() && runtime::lowerChar(word.back()) == 's')
            word = singularWord(std::move(word));
        else if (!word.empty())
            plain = true;
        out += word;
        if (blank == std::string_view::npos) break;
        out += ' ';
        at = blank + 1;
    }
    return out;
}

std::string nameForCount(double count, std::string_view plural) {
    return count == 1 ? singularName(plural) : std::string(plural);
}

std::string countedName(std::size_t count, std::string_view plural) {
    return std::to_string(count) + " " + nameForCount(static_cast<double>(count), plural);
}

}  // namespace vyr::common
