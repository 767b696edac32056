/*
 * Turns expression text into tokens by a single forward scan over a view, so the text must outlive
 * the lexer. next() skips blanks, marks the token's start, and picks a reader from the current
 * character and the one after it. Readers look ahead with local indexes and move the shared
 * position only on success, leaving token kind and text in members for the caller to read. An
 * error is sticky: once recorded, every later call returns it again.
 */
#include "runtime/expr_lexer.h"

#include "runtime/text.h"

namespace vyr::runtime {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Letters of names: ASCII, "_" and every byte of the upper half, so that
// Windows-1252 field names such as "AÑO" read as one name.
bool isNameStart(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and the last
    // test would fail for them.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }
}  // namespace

// Leaves pos_ where the token began, so tokenPosition() points at the offending character and
// tokenSource() is empty.
ExprToken ExprLexer::fail(std::string message) {
    tokenText_ = std::move(message);
    return token_ = ExprToken::Error;
}

ExprToken ExprLexer::next() {
    if (token_ == ExprToken::Error) return token_;
    // Operators set no text of their own, so the previous token's text must not linger.
    tokenText_.clear();
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    start_ = pos_;
    if (pos_ >= text_.size()) return token_ = ExprToken::End;

    char c = text_[pos_];
    // The '\0' stands in past the end, so the two-character tests below never read outside the
    // text.
    char n = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
    auto one = [this](ExprToken t) {
        ++pos_;
        return token_ = t;
    };
    auto two = [this](ExprToken t) {
        pos_ += 2;
        return token_ = t;
    };
    // Must come before the switch: ".5" is a number, while a point without a digit after it goes
    // to dotted().
    if (isDigit(c) || (c == '.' && isDigit(n))) return number();
    if (isNameStart(c)) return name();
    switch (c) {
        case '.':
            return dotted();
        case '\'':
            return quoted('\'');
        case '"':
            return quoted('"');
        case '[':
            return quoted(']');
        case '(':
            return one(ExprToken::LParen);
        case ')':
            return one(ExprToken::RParen);
        case ',':
            return one(ExprToken::Comma);
        case '+':
            return one(ExprToken::Plus);
        case '-':
            return one(ExprToken::Minus);
        case '*':
            return n == '*' ? two(ExprToken::Power) : one(ExprToken::Star);
        case '/':
            return one(ExprToken::Slash);
        case '%':
            return one(ExprToken::Percent);
        case '^':
            return one(ExprToken::Power);
        case '$':
            return one(ExprToken::Dollar);
        case '#':
            return one(ExprToken::NotEqual);
        case '=':
            return n == '=' ? two(ExprToken::Exact) : one(ExprToken::Equal);
        case '!':
            return n == '=' ? two(ExprToken::NotEqual) : one(ExprToken::Not);
        case '<':
            if (n == '=') return two(ExprToken::LessEqual);
            if (n == '>') return two(ExprToken::NotEqual);
            return one(ExprToken::Less);
        case '>':
            return n == '=' ? two(ExprToken::GreaterEqual) : one(ExprToken::Greater);
        default:
            break;
    }
    return fail("unexpected character '" + std::string(1, c) + "'");
}

// Takes what lies up to the next point as a keyword. Blanks inside are not trimmed, so ". T ." is
// an error. Y and N are stored as "T" and "F", which leaves the parser two spellings to handle.
ExprToken ExprLexer::dotted() {
    std::size_t close = text_.find('.', pos_ + 1);
    if (close == std::string_view::npos) return fail("unexpected character '.'");
    std::string word = upper(text_.substr(pos_ + 1, close - pos_ - 1));
    ExprToken t;
    if (word == "T" || word == "Y") {
        t = ExprToken::Logical;
        tokenText_ = "T";
    } else if (word == "F" || word == "N") {
        t = ExprToken::Logical;
        tokenText_ = "F";
    } else if (word == "AND") {
        t = ExprToken::And;
    } else if (word == "OR") {
        t = ExprToken::Or;
    } else if (word == "NOT") {
        t = ExprToken::Not;
    } else {
        return fail("unexpected character '.'");
    }
    pos_ = close + 1;
    return token_ = t;
}

// Also entered at a point: for ".5" the first loop consumes nothing and the fraction branch takes
// the rest.
ExprToken ExprLexer::number() {
    std::size_t end = pos_;
    while (end < text_.size() && isDigit(text_[end])) ++end;
    // A point belongs to the number only when a digit follows, so that
    // "1.AND." reads as 1 followed by .AND.
    if (end + 1 < text_.size() && text_[end] == '.' && isDigit(text_[end + 1])) {
        ++end;
        while (end < text_.size() && isDigit(text_[end])) ++end;
    }
    tokenText_ = std::string(text_.substr(pos_, end - pos_));
    pos_ = end;
    return token_ = ExprToken::Number;
}

// There is no escape: the first closing character ends the text. A text containing an apostrophe
// therefore needs double quotes or brackets, as in "it's".
ExprToken ExprLexer::quoted(char close) {
    std::size_t end = text_.find(close, pos_ + 1);
    if (end == std::string_view::npos) return fail("unterminated text");
    tokenText_ = std::string(text_.substr(pos_ + 1, end - pos_ - 1));
    pos_ = end + 1;
    return token_ = ExprToken::String;
}

ExprToken ExprLexer::name() {
    std::size_t end = pos_;
    while (end < text_.size() && isNameChar(text_[end])) ++end;
    // "ALIAS->NAME" (blanks allowed around the arrow) is one name.
    std::size_t p = end;
    while (p < text_.size() && isBlank(text_[p])) ++p;
    if (p + 1 < text_.size() && text_[p] == '-' && text_[p + 1] == '>') {
        std::size_t q = p + 2;
        while (q < text_.size() && isBlank(text_[q])) ++q;
        if (q < text_.size() && isNameStart(text_[q])) {
            std::size_t qEnd = q;
            while (qEnd < text_.size() && isNameChar(text_[qEnd])) ++qEnd;
            // Blanks around the arrow are dropped, so "CUST -> NAME" yields "CUST->NAME", though
            // tokenSource() still shows the blanks.
            tokenText_ = std::string(text_.substr(pos_, end - pos_)) + "->" +
                         std::string(text_.substr(q, qEnd - q));
            pos_ = qEnd;
            return token_ = ExprToken::Name;
        }
    }
    // Without a name after the arrow only the first name is taken; the blanks and "-" stay unread
    // for the next call.
    tokenText_ = std::string(text_.substr(pos_, end - pos_));
    pos_ = end;
    return token_ = ExprToken::Name;
}

}  // namespace vyr::runtime
