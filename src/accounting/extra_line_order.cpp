/*
 * Converts between entry-type letters and list positions, and rearranges a movement's lines in the
 * caller's vector. Positions count from 1 throughout, so each access subtracts one. The move and
 * remove functions answer the position to select next and return an unusable one unchanged, with
 * the lines untouched.
 */
#include "accounting/extra_line_order.h"

#include <algorithm>
#include <array>

#include "core/traduce.h"

namespace vyr::accounting {

namespace {

// A letter's index plus one is its list position, so this order must match entryTypeCaptions().
constexpr std::array<const char*, 6> kLetters{"M", "A", "R", "Z", "P", "Q"};

}  // namespace

// The search skips "M" because position 1 is also the answer for an unknown letter.
int TIPO2NUM(std::string_view letter) {
    for (std::size_t i = 1; i < kLetters.size(); ++i) {
        if (letter == kLetters[i]) return static_cast<int>(i) + 1;
    }
    return 1;
}

std::string NUM2TIPO(int position) {
    if (position < 2 || position > static_cast<int>(kLetters.size())) return "M";
    return kLetters[static_cast<std::size_t>(position) - 1];
}

std::vector<std::string> entryTypeCaptions() {
    return {core::TRADUCE_("Normal"),
            core::TRADUCE_("Asiento de apertura"),
            core::TRADUCE_("Asiento regularización Ing/Gsts"),
            core::TRADUCE_("Asiento de cierre"),
            core::TRADUCE_("Asiento regularización IVA"),
            core::TRADUCE_("Asiento de amortización")};
}

int moveLineUp(std::vector<LineaExtra>& lines, int selected) {
    if (selected < 2 || selected > static_cast<int>(lines.size())) return selected;
    std::swap(lines[static_cast<std::size_t>(selected) - 1],
              lines[static_cast<std::size_t>(selected) - 2]);
    return selected - 1;
}

int moveLineDown(std::vector<LineaExtra>& lines, int selected) {
    if (selected < 1 || selected >= static_cast<int>(lines.size())) return selected;
    std::swap(lines[static_cast<std::size_t>(selected) - 1],
              lines[static_cast<std::size_t>(selected)]);
    return selected + 1;
}

// The position is kept, so the line that followed becomes selected; after removing the last of 3
// lines, the 3 answered lies past the end.
int removeLine(std::vector<LineaExtra>& lines, int selected) {
    if (selected < 1 || selected > static_cast<int>(lines.size())) return selected;
    lines.erase(lines.begin() + (selected - 1));
    return selected;
}

// Debits go first, and the order within each side is kept.
void DEBEHABER(std::vector<LineaExtra>& lines) {
    std::stable_partition(lines.begin(), lines.end(),
                          [](const LineaExtra& line) { return line.dh == "D"; });
}

// "D" sorts before "H", so debits come first, by account within each side; equal lines keep their
// order.
void ORDENARPORCUENTA(std::vector<LineaExtra>& lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const LineaExtra& a, const LineaExtra& b) {
        return a.dh + a.cuenta < b.dh + b.cuenta;
    });
}

void ORDENARSOLOPORCUENTA(std::vector<LineaExtra>& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LineaExtra& a, const LineaExtra& b) { return a.cuenta < b.cuenta; });
}

// Positions {3, 1, 2} turn lines A, B, C into C, A, B. The list must name each line exactly once;
// this is checked before anything moves, so a false answer leaves the lines as they were.
bool reorderLines(std::vector<LineaExtra>& lines, const std::vector<int>& positions) {
    if (positions.size() != lines.size()) return false;
    std::vector<bool> seen(lines.size(), false);
    for (const int p : positions) {
        if (p < 1 || p > static_cast<int>(lines.size()) || seen[static_cast<std::size_t>(p) - 1])
            return false;
        seen[static_cast<std::size_t>(p) - 1] = true;
    }
    std::vector<LineaExtra> ordered;
    ordered.reserve(lines.size());
    for (const int p : positions) ordered.push_back(lines[static_cast<std::size_t>(p) - 1]);
    lines = std::move(ordered);
    return true;
}

}  // namespace vyr::accounting
