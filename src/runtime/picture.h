#pragma once

#include <string_view>

#include "runtime/text.h"

namespace vyr::runtime {

// A TRANSFORM picture split into its "@" functions and its template: "@Z
// 999.99" has the functions "Z" and the template "999.99". The functions end
// at the first blank; a picture without "@" is all template. Views into the
// picture text.
struct Picture {
    std::string_view functions;
    std::string_view tmpl;

    static Picture parse(std::string_view picture) {
        Picture p;
        if (picture.empty() || picture[0] != '@') {
            p.tmpl = picture;
            return p;
        }
        const std::size_t blank = picture.find(' ');
        p.functions = picture.substr(1, blank == std::string_view::npos ? blank : blank - 1);
        if (blank != std::string_view::npos) p.tmpl = picture.substr(blank + 1);
        return p;
    }

    // Whether the function letter `f` (upper case) is present, in any case.
    bool has(char f) const {
        for (char c : functions)
            if (upperChar(c) == f) return true;
        return false;
    }
};

}  // namespace vyr::runtime
