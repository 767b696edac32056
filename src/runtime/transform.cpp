/*
 * Shows a runtime value as text through a picture, taking a route chosen by the value's kind.
 * Numbers hand the raw picture to formatNumber(), while strings, dates, symbols and logicals have
 * it parsed first and its template walked one character at a time. Nothing is kept between calls.
 */
#include "runtime/transform.h"

#include "runtime/picture.h"
#include "runtime/text.h"

namespace vyr::runtime {

namespace {

bool isTextPlace(char t) {
    return std::string_view("9#ANXLY!anxly").find(t) != std::string_view::npos;
}

std::string textThrough(std::string_view text, const Picture& p) {
    std::string s = p.has('!') ? upper(text) : std::string(text);
    if (p.tmpl.empty()) return s;
    const bool insert = p.has('R');
    std::string out;
    out.reserve(p.tmpl.size());
    std::size_t i = 0;
    // With the text 12345678, the template 99-99 gives 12-45 because the dash uses up the 3, while
    // @R 99-99 gives 12-34.
    for (char t : p.tmpl) {
        if (isTextPlace(t)) {
            const char c = i < s.size() ? s[i++] : ' ';
            out += t == '!' ? upperChar(c) : c;
        } else {
            out += t;
            if (!insert) ++i;
        }
    }
    return out;
}

std::string logicalThrough(bool b, const Picture& p) {
    // The first deciding letter wins: LY stops at L and answers T or F.
    for (char t : p.tmpl) {
        const char u = upperChar(t);
        if (u == 'Y' || u == 'S') return b ? "S" : "N";
        if (u == 'L' || u == 'T') break;
    }
    return b ? "T" : "F";
}

}  // namespace

std::string transform(const Value& value, std::string_view picture,
                      const TransformOptions& options) {
    switch (value.kind()) {
        case Kind::Number:
            return formatNumber(value.asNumber(), picture, options.signs);
        case Kind::String:
            return textThrough(value.asString(), Picture::parse(picture));
        case Kind::Date:
            return textThrough(value.asDate().text(options.century), Picture::parse(picture));
        case Kind::Logical:
            return logicalThrough(value.asLogical(), Picture::parse(picture));
        case Kind::Symbol:
            return textThrough(value.asSymbol().name(), Picture::parse(picture));
        default:
            return {};
    }
}

}  // namespace vyr::runtime
