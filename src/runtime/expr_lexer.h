#pragma once

#include <string>
#include <string_view>

namespace vyr::runtime {

enum class ExprToken {
    End,
    Number,   // text: the digits as written
    String,   // text: the contents without the quotes
    Logical,  // text: "T" or "F"
    Name,     // text: the name as written ("ALIAS->NAME" whole)
    LParen,
    RParen,
    Comma,
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Power,     // ^ or **
    Equal,     // =
    Exact,     // ==
    NotEqual,  // != <> #
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Dollar,  // $
    Not,     // ! or .NOT.
    And,     // .AND.
    Or,      // .OR.
    Error,   // text: what is wrong
};

// Splits an expression text into tokens. Keywords between dots (.AND. .T.)
// are case-insensitive. Positions are 1-based byte offsets for messages.
class ExprLexer {
public:
    explicit ExprLexer(std::string_view text) : text_(text) {}

    // Reads the next token; after End or Error it keeps answering the same.
    ExprToken next();
    ExprToken token() const { return token_; }
    const std::string& tokenText() const { return tokenText_; }
    int tokenPosition() const { return int(start_) + 1; }
    // The token as written in the text.
    std::string_view tokenSource() const { return text_.substr(start_, pos_ - start_); }

private:
    ExprToken fail(std::string message);
    ExprToken dotted();
    ExprToken number();
    ExprToken quoted(char close);
    ExprToken name();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t start_ = 0;
    ExprToken token_ = ExprToken::End;
    std::string tokenText_;
};

}  // namespace vyr::runtime
