#include "runtime/transform.h"

#include "runtime/text.h"

namespace vyr::runtime {

namespace {

struct Picture {
    std::string_view functions;  // the letters after "@"
    std::string_view tmpl;
    bool has(char f) const {
        for (char c : functions)
            if (upperChar(c) == f) return true;
        return false;
    }
};

Picture split(std::string_view picture) {
    Picture p;
    if (picture.empty() || picture[0] != '@') {
        p.tmpl = picture;
        return p;
    }
    const std::size_t blank = picture.find(' ');
    if (blank == std::string_view::npos) {
        p.functions = picture.substr(1);
    } else {
        p.functions = picture.substr(1, blank - 1);
        p.tmpl = picture.substr(blank + 1);
    }
    return p;
}

bool isTextPlace(char t) {
    switch (t) {
        case '9':
        case '#':
        case 'A':
        case 'N':
        case 'X':
        case 'L':
        case 'Y':
        case '!':
        case 'a':
        case 'n':
        case 'x':
        case 'l':
        case 'y':
            return true;
        default:
            return false;
    }
}

std::string textThrough(std::string_view text, const Picture& p) {
    std::string s = p.has('!') ? upper(text) : std::string(text);
    if (p.tmpl.empty()) return s;
    const bool insert = p.has('R');
    std::string out;
    out.reserve(p.tmpl.size());
    std::size_t i = 0;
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
            return textThrough(value.asString(), split(picture));
        case Kind::Date:
            return textThrough(value.asDate().text(options.century), split(picture));
        case Kind::Logical:
            return logicalThrough(value.asLogical(), split(picture));
        case Kind::Symbol:
            return textThrough(value.asSymbol().name(), split(picture));
        default:
            return {};
    }
}

}  // namespace vyr::runtime
