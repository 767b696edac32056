/*
 * Gives a short display text for a runtime value, chosen by its kind; arrays and blocks yield a
 * fixed placeholder, and their contents are not walked.
 */
#include "core/value_text.h"

#include <cmath>
#include <cstdio>

namespace vyr::core {

std::string valueText(const runtime::Value& value) {
    using runtime::Kind;
    switch (value.kind()) {
        case Kind::Nil:
            return "NIL";
        case Kind::Logical:
            return value.asLogical() ? ".T." : ".F.";
        case Kind::Number: {
            double n = value.asNumber();
            char buffer[64];
            // Whole numbers below 1e15 in size print without decimals: 12.0 gives "12".
            if (std::nearbyint(n) == n && std::fabs(n) < 1e15) {
                std::snprintf(buffer, sizeof buffer, "%.0f", n);
                return buffer;
            }
            std::snprintf(buffer, sizeof buffer, "%.6f", n);
            // Trailing zeros go, then a point left bare: "2.500000" becomes "2.5". The point stops
            // the loop, so zeros of the whole part survive.
            std::string text(buffer);
            while (text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
            return text;
        }
        case Kind::Date:
            return value.asDate().text(true);
        case Kind::String:
            return value.asString();
        case Kind::Array:
            return "{...}";
        case Kind::Object:
            // A null object reads the same as Nil.
            return value.asObject() ? std::string(value.asObject()->className().name()) : "NIL";
        case Kind::Block:
            return "{||...}";
        case Kind::Symbol:
            return std::string(value.asSymbol().name());
    }
    return {};
}

}  // namespace vyr::core
