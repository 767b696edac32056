/*
 * Turns nested arrays into one tagged text and rebuilds them from it. write and readArray are
 * mirror images, each calling itself for an inner array: the reader advances by exactly the widths
 * the writer puts out, so a change to a tag or a field width must be made in both. One position
 * and one stop flag are shared by all levels of a read.
 */
#include "common/array_text.h"

#include "common/number_format.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {
std::string counted(std::size_t n, std::size_t width) {
    return runtime::padl(std::to_string(n), width);
}

std::string numberText(double x) {
    const std::string text = NTRIMINTERNO(x);
    // A longer text is kept whole, as its length is written before it. 12.5 becomes six blanks and
    // "12.5", stored after "N10".
    return text.size() < 10 ? runtime::padl(text, 10) : text;
}

void write(const runtime::Array& array, std::string& out) {
    out += 'A';
    out += counted(array.size(), 5);
    for (const runtime::Value& element : array) {
        switch (element.kind()) {
            case runtime::Kind::Array:
                write(*element.asArray(), out);
                break;
            case runtime::Kind::String:
                // The length in front lets the text hold any character, tag letters included,
                // without being mistaken for the next element.
                out += 'C' + counted(element.asString().size(), 5) + element.asString();
                break;
            case runtime::Kind::Date:
                out += 'D' + element.asDate().dtos();
                break;
            case runtime::Kind::Logical:
                out += element.asLogical() ? "LT" : "LF";
                break;
            case runtime::Kind::Number: {
                const std::string text = numberText(element.asNumber());
                out += 'N' + counted(text.size(), 2) + text;
                break;
            }
            default:
                break;
        }
    }
}

// The number written in `width` characters at the 1-based position.
std::size_t countAt(std::string_view text, std::size_t position, long long width) {
    // Blanks or a negative number count as 0, so a damaged length can never move the position
    // backwards.
    const double n = runtime::val(runtime::substr(text, static_cast<long long>(position), width));
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

// Deeper arrays than this are not read: a damaged text must not exhaust the
// stack.
constexpr int kMaxDepth = 64;

// Once an element cannot be read (past the end, unknown letter, too deep),
// `stopped` is set and every level stops: the position no longer moves, so
// going on would only read the same place again and again.
runtime::Value readArray(std::string_view text, std::size_t& position, int depth, bool& stopped) {
    const std::size_t count = countAt(text, position, 5);
    position += 5;
    // All the elements exist as nil from the start, so those not reached after a stop simply stay
    // nil and the array keeps its announced size.
    runtime::Array elements(count);
    for (runtime::Value& element : elements) {
        if (stopped) break;
        // Past the end the letter is a null character, which no case matches, so the default
        // branch stops the read.
        const char letter = position >= 1 && position <= text.size() ? text[position - 1] : '\0';
        // Checked before the position moves, so it stays on the "A" that was refused. The
        // outermost array is depth 1, so 64 levels are read and the 65th is not.
        if (letter == 'A' && depth >= kMaxDepth) {
            stopped = true;
            break;
        }
        const auto at = static_cast<long long>(position);
        switch (letter) {
            case 'A':
                // Steps over the "A", as readArray expects to start on the count.
                ++position;
                element = readArray(text, position, depth + 1, stopped);
                break;
            case 'C': {
                // The letter is at `at`, the length in the five places after it and the text from
                // at + 6. For a length of 2 the position moves 8 places; a length running past the
                // end leaves it beyond the text, and the next element stops the read.
                const std::size_t length = countAt(text, position + 1, 5);
                element =
                    std::string(runtime::substr(text, at + 6, static_cast<long long>(length)));
                position += 6 + length;
                break;
            }
            case 'D':
                element = runtime::Date::stod(runtime::substr(text, at + 1, 8));
                position += 9;
                break;
            case 'L':
                element = runtime::substr(text, at + 1, 1) == "T";
                position += 2;
                break;
            case 'N': {
                // Here the length takes two places, so the number starts at at + 3; its leading
                // blanks are part of that length.
                const std::size_t length = countAt(text, position + 1, 2);
                element =
                    runtime::val(runtime::substr(text, at + 3, static_cast<long long>(length)));
                position += 3 + length;
                break;
            }
            default:
                stopped = true;
                break;
        }
    }
    return runtime::Value::array(std::move(elements));
}
}  // namespace

std::string ARRAY2STRING(const runtime::Array& array) {
    std::string out;
    write(array, out);
    return out;
}

runtime::Value STRING2ARRAY(std::string_view text, std::size_t& position) {
    bool stopped = false;
    return readArray(text, position, 1, stopped);
}

}  // namespace vyr::common
