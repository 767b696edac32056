#include "common/transforma.h"

#include <algorithm>
#include <cmath>

#include "common/number_format.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {
struct Modifiers {
    bool grouped = false;   // P
    bool padRight = false;  // I
    bool padLeft = false;   // D
    bool zeroFill = false;  // 0
    bool cut = false;       // M
    std::size_t width = 0;
};

Modifiers readModifiers(std::string_view text) {
    Modifiers m;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '1' && c <= '9') {
            for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
                m.width = m.width * 10 + std::size_t(text[i] - '0');
            break;
        }
        if (c == 'P') m.grouped = true;
        if (c == 'I') m.padRight = true;
        if (c == 'D') m.padLeft = true;
        if (c == '0') m.zeroFill = true;
        if (c == 'M') m.cut = true;
    }
    return m;
}

std::string applied(std::string value, const Modifiers& m) {
    if (m.grouped) value = CPNUMERO(std::trunc(runtime::val(value)), 0, 0);
    if (m.width == 0) return value;
    if (m.padRight) value = runtime::padr(value, m.width);
    if (m.padLeft && value.size() < m.width) value = runtime::padl(value, m.width);
    if (m.zeroFill) {
        value = std::string(runtime::ltrim(value));
        if (value.size() < m.width) value = runtime::padl(value, m.width, '0');
    }
    if (m.cut)
        value = std::string(runtime::rtrim(value.substr(0, std::min(value.size(), m.width))));
    return value;
}
}  // namespace

std::string TRANSFORMA(std::string_view text, const std::vector<std::string>& names,
                       const std::vector<std::string>& values) {
    std::string out;
    std::size_t last = 0;
    for (;;) {
        const std::size_t open = text.find('{', last);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        std::string key;
        for (char c : runtime::upper(text.substr(open + 1, close - open - 1)))
            if (c != ' ') key += c;
        const std::size_t comma = key.find(',');
        const std::string name = key.substr(0, comma);
        const auto found = std::find(names.begin(), names.end(), name);
        const auto index = static_cast<std::size_t>(found - names.begin());
        if (found != names.end() && index < values.size()) {
            const Modifiers m =
                readModifiers(comma == std::string::npos ? std::string_view()
                                                         : std::string_view(key).substr(comma + 1));
            out += text.substr(last, open - last);
            out += applied(values[index], m);
        } else if (key == "{") {
            out += text.substr(last, open - last);
            out += '{';
        } else {
            out += text.substr(last, close + 1 - last);
        }
        last = close + 1;
    }
    out += text.substr(last);
    return out;
}

}  // namespace vyr::common
