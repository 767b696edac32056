#include "ui/masked_edit_engine.h"

#include <algorithm>
#include <cstdio>

#include "common/date_routines.h"
#include "common/number_signs.h"
#include "core/value_text.h"
#include "dbf/fieldspec.h"
#include "runtime/date.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "runtime/transform.h"
#include "ui/desformatea.h"

namespace vyr::ui {

using runtime::Date;
using runtime::Value;

namespace {

constexpr std::string_view kFunctionLetters = "BCDERXZ(!A";
constexpr std::string_view kEditChars = "ANX9!YL#";
// Grouping places of a template.
constexpr char kGroupPlace = ',';
// A date field has room for the year with its century whatever the program's
// display of dates, so a typed four-digit year is kept.
constexpr std::string_view kDateTemplate = "99/99/9999";

bool insertToggle = false;

bool contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

}  // namespace

MaskedEditEngine::MaskedEditEngine()
    : decSep_(common::SEPARADORDECIMAL()), thousSep_(common::SEPARADORMILES()) {}

bool MaskedEditEngine::ISOVERWRITEMODEENABLED() { return !insertToggle; }
void MaskedEditEngine::toggleInsert() { insertToggle = !insertToggle; }

bool MaskedEditEngine::startsAtFirstPlace() const {
    if (isNumber() || !(overwrite() || type_ == 'D') || !runtime::isBlankText(text_)) return false;
    return type_ == 'C' ? caret_ > 1 : caret_ > int(text_.size());
}

bool MaskedEditEngine::overwrite() const {
    return overwriteMode_ == 2 || (overwriteMode_ == 1 && ISOVERWRITEMODEENABLED());
}

bool MaskedEditEngine::function(char letter) const {
    const std::size_t at = kFunctionLetters.find(letter);
    return at != std::string_view::npos && functions_[at];
}

const std::string& MaskedEditEngine::PICTURE(std::string_view picture) {
    picture_ = std::string(picture);
    std::size_t p = picture_.size();  // 0-based place of the blank ending the functions
    if (!picture_.empty() && picture_[0] == '@') {
        p = std::min(picture_.find(' '), picture_.size());
        for (std::size_t i = 1; i < p; ++i) {
            const std::size_t f = kFunctionLetters.find(picture_[i]);
            if (f == std::string_view::npos) continue;
            functions_.set(f);
            if (picture_[i] == 'E') thousSep_ = common::SEPARADORMILES();
        }
        template_ = p < picture_.size() ? picture_.substr(p + 1) : std::string();
    } else {
        template_ = picture_;
    }
    if (type_ == 'D') {
        picture_ = "@D";
        template_ = std::string(kDateTemplate);
    }
    if (type_ == 'N') lNoDecPoint_ = template_.find('.') == std::string::npos;
    return picture_;
}

void MaskedEditEngine::FIELDSPEC(const dbf::FIELDSPEC& spec) {
    const char type = spec.VALTYPE();
    const int length = spec.LENGTH();
    const int decimals = spec.DECIMALS();
    std::string tmpl;
    switch (type) {
        case 'C':
            tmpl = std::string(std::size_t(std::max(0, length)), 'X');
            break;
        case 'D':
            tmpl = "@D";
            break;
        case 'L':
            tmpl = "L";
            break;
        case 'N':
            if (decimals > 0)
                tmpl = std::string(std::size_t(std::max(0, length - decimals - 1)), '#') + "." +
                       std::string(std::size_t(decimals), '#');
            else
                tmpl = std::string(std::size_t(std::max(0, length)), '#');
            break;
        default:
            break;
    }
    const std::string picture = spec.PICTURE().empty() ? tmpl : spec.PICTURE();
    if (!picture.empty()) {
        type_ = type;
        PICTURE(picture);
    }
    switch (type) {
        case 'L':
            VALUE__(false);
            break;
        case 'N':
            VALUE__(0.0);
            break;
        case 'D':
            VALUE__(Date());
            break;
        case 'C':
            VALUE__(std::string());
            break;
        default:
            break;
    }
    modified_ = false;
}

int MaskedEditEngine::DECIMALPOS() const {
    if (type_ == 'D') return 0;
    if (lNoDecPoint_ && type_ == 'N') return ITEMPLLEN() + 1;
    const std::size_t at = template_.find('.');
    return at == std::string::npos ? 0 : int(at) + 1;
}

char MaskedEditEngine::at(int n) const {
    return n >= 1 && n <= int(text_.size()) ? text_[std::size_t(n - 1)] : ' ';
}

char MaskedEditEngine::tmplAt(int n) const {
    return n >= 1 && n <= ITEMPLLEN() ? template_[std::size_t(n - 1)] : '\0';
}

void MaskedEditEngine::set(int n, char c) {
    if (n >= 1 && n <= int(text_.size())) text_[std::size_t(n - 1)] = c;
}

char MaskedEditEngine::casing(char c) const { return function('!') ? runtime::upperChar(c) : c; }

int MaskedEditEngine::firstDigitPlace() const {
    std::size_t f = template_.find('9');
    if (f == std::string::npos) f = template_.find('#');
    return f == std::string::npos ? 0 : int(f) + 1;
}

bool MaskedEditEngine::ISEDITTEMPLCHAR(char c) { return c != '\0' && contains(kEditChars, c); }

bool MaskedEditEngine::ISEDITPOS(int n) const { return ISEDITTEMPLCHAR(tmplAt(n)); }

int MaskedEditEngine::NEXTEDITPOS(int n) const {
    for (int i = std::max(n, 1); i <= ITEMPLLEN(); ++i)
        if (ISEDITPOS(i)) return i;
    return n;
}

int MaskedEditEngine::PREVEDITPOS(int n) const {
    for (int i = std::min(n, ITEMPLLEN()); i >= 1; --i)
        if (ISEDITPOS(i)) return i;
    return 0;
}

bool MaskedEditEngine::MATCHESTEMPLCHAR(char c, char t, bool ignoreBlank) const {
    if (!ISEDITTEMPLCHAR(t)) return false;
    if (c == ' ' && ignoreBlank) return true;
    const char u = runtime::upperChar(c);
    switch (t) {
        case 'A':
            return runtime::isAlphaChar(c);
        case 'N':
            return runtime::isAlphaChar(c) || runtime::isDigitChar(c);
        case 'X':
        case '!':
            return true;
        case '9':
            return runtime::isDigitChar(c) || (isNumber() && (c == ' ' || c == '+' || c == '-'));
        case '#':
            return runtime::isDigitChar(c) || c == ' ' || c == '+' || c == '-';
        case 'Y':
            return contains(MENSAJENACION(8202), u);
        case 'L':
            return contains(MENSAJENACION(8202), u) || u == MENSAJENACION(8193).front() ||
                   u == MENSAJENACION(8194).front();
        default:
            return false;
    }
}

bool MaskedEditEngine::ISVALIDCHAR(char c, int n, bool ignoreBlank) const {
    return MATCHESTEMPLCHAR(c, tmplAt(n), ignoreBlank);
}

int MaskedEditEngine::FIRSTNUMBERPOSITION(std::string_view text, std::string_view tmpl) {
    const int len = int(text.size());
    for (int i = 1; i < len; ++i) {
        const char t = i <= int(tmpl.size()) ? tmpl[std::size_t(i - 1)] : '\0';
        if (text[std::size_t(i - 1)] != ' ' &&
            (t == ',' || t == '.' || (ISEDITTEMPLCHAR(t) && t != '-' && t != '+')))
            return i;
    }
    return len;
}

void MaskedEditEngine::MIRAPOSICION() {
    if (!isNumber()) return;
    const int p = FIRSTNUMBERPOSITION(text_, template_);
    if (p > caret_) setCaret(p);
}

std::string MaskedEditEngine::EMPTYVALUE() const {
    std::string out;
    out.reserve(template_.size());
    for (char t : template_) {
        if (ISEDITTEMPLCHAR(t))
            out += ' ';
        else if (isNumber() && t == decSep_)
            out += decSep_;
        else if (isNumber() && t == common::SEPARADORMILES())
            out += thousSep_;
        else
            out += t;
    }
    return out;
}

// The empty text of an amount shows its template's literals; typed into,
// they take their places as in a formatted number (the decimal sign where
// the point stands, blanks at the grouping places), so that the digits find
// their places and the text reads back as typed.
void MaskedEditEngine::startTypingEmptyNumber() {
    if (!isNumber() || text_ != EMPTYVALUE()) return;
    std::string typing;
    typing.reserve(template_.size());
    for (char t : template_)
        typing += ISEDITTEMPLCHAR(t) ? ' ' : t == '.' ? decSep_ : t == kGroupPlace ? ' ' : t;
    if (typing == text_) return;
    text_ = std::move(typing);
    setBaseText(text_);
}

void MaskedEditEngine::USUALVALUE(const Value& given) {
    refusingDecimals_ = false;
    Value v = given;
    if (!v.isNil()) type_ = v.typeLetter();
    if (v.isString() && int(v.asString().size()) < ITEMPLLEN())
        v = runtime::padr(v.asString(), std::size_t(ITEMPLLEN()));
    text_ = v.isNil() ? EMPTYVALUE() : runtime::transform(v, picture_, shownOptions());
    setBaseText(text_);
}

runtime::TransformOptions MaskedEditEngine::shownOptions() const {
    runtime::TransformOptions options;
    // TRANSFORM's "E" swaps the signs it is given; the field always shows
    // its own.
    options.signs = function('E') ? runtime::NumberSigns{thousSep_, decSep_}
                                  : runtime::NumberSigns{decSep_, thousSep_};
    // A date shows its century: the text is what is read back, and a
    // two-digit year would be taken in the century window.
    options.century = true;
    return options;
}

void MaskedEditEngine::showText(const std::string& t) {
    TEXTVALUE(t);
    if (!isNumber() || !function('Z') || runtime::isBlankText(t)) return;
    text_ = runtime::transform(value_, template_, shownOptions());
    setBaseText(text_);
}

const Value& MaskedEditEngine::VALUE__(const Value& v) {
    refusedDate_.clear();
    USUALVALUE(v);
    value_ = v;
    modified_ = false;
    return value_;
}

const std::string& MaskedEditEngine::TEXTVALUE(const std::string& t) {
    refusedDate_.clear();
    const std::string before = core::valueText(value_);
    std::string shown = t;
    // A number written with the field's decimal sign (the calculator's
    // "12,5") is read with it: read with the point alone it would be 12. A
    // grid's cell editor reads every number so.
    if (isNumber() && (conBrowser_ || (decSep_ != '.' && contains(shown, decSep_)))) {
        shown.erase(std::remove(shown.begin(), shown.end(), common::SEPARADORMILES()), shown.end());
        std::replace(shown.begin(), shown.end(), decSep_, '.');
    }
    setBaseText(shown);
    const std::string type(1, type_);
    if (isNumber())
        value_ = runtime::val(shown);
    else
        value_ = DESFORMATEA(shown, picture_, type);
    valueChanged_ = core::valueText(value_) != before;
    USUALVALUE(value_);
    return baseText_;
}

std::string MaskedEditEngine::TEXTVALUE() const {
    if (conBrowser_) return baseText_;
    return core::valueText(DESFORMATEA(text_, picture_, std::string(1, type_)));
}

void MaskedEditEngine::UPDATE__() {
    if (picture_.empty()) {
        if (modified_) {
            value_ =
                type_ == 'C' ? Value(baseText_) : DESFORMATEA(baseText_, "", std::string(1, type_));
            modified_ = false;
        }
        return;
    }
    if (!modified_) return;
    std::string t = baseText_;
    if (isNumber() && lNoDecPoint_) t += decSep_;
    const std::string before = core::valueText(value_);
    // A date the text does not name is the empty date, and the field shows
    // it. What was typed is kept aside until the next edit, so that a
    // dialog's save refuses it (dateError) instead of storing the empty date
    // in place of the date the record had.
    std::string refused;
    if (type_ == 'D' && !dateTextError(baseText_).empty()) refused = baseText_;
    const Value v = DESFORMATEA(t, picture_, std::string(1, type_));
    value_ = v;
    USUALVALUE(v);  // the formatted form of the new value
    if (text_ != t) {
        if (isNumber()) {
            const int decimals = std::max(0, int(picture_.size()) - DECIMALPOS());
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.*f", std::min(decimals, 15),
                          v.isNumber() ? v.asNumber() : 0.0);
            TEXTVALUE(buf);
        } else {
            TEXTVALUE(text_);
        }
    }
    refusedDate_ = refused;
    modified_ = false;
    valueChanged_ = core::valueText(value_) != before;
}

void MaskedEditEngine::setCaret(int position) {
    refusingDecimals_ = false;
    caret_ = std::clamp(position, 1, int(text_.size()) + 1);
    selStart_ = selEnd_ = caret_ - 1;
}

void MaskedEditEngine::select(int start0, int end0) {
    const int len = int(text_.size());
    selStart_ = std::clamp(start0, 0, len);
    selEnd_ = std::clamp(end0, selStart_, len);
    caret_ = selEnd_ + 1;
    refusingDecimals_ = false;
}

void MaskedEditEngine::baseEdited(const std::string& text) {
    baseText_ = text;
    text_ = text;
    modified_ = true;
    refusingDecimals_ = false;
}

void MaskedEditEngine::baseMoved(int cursor0, int selStart0, int selEnd0) {
    const int len = int(text_.size());
    const int caret = std::clamp(cursor0, 0, len) + 1;
    const int start = std::clamp(selStart0, 0, len);
    const int end = std::clamp(selEnd0, start, len);
    // The widget reports its caret before every key: only a real move (a
    // click) ends the refusal of decimals.
    if (caret != caret_ || start != selStart_ || end != selEnd_) refusingDecimals_ = false;
    caret_ = caret;
    selStart_ = start;
    selEnd_ = end;
}

void MaskedEditEngine::setBaseText(const std::string& t) {
    baseText_ = t;
    if (changed_) changed_();
}

void MaskedEditEngine::INVALIDACTION() {
    ++beeps_;
    if (beep_) beep_();
}

void MaskedEditEngine::UPDATEEDITOWNER() {
    refusedDate_.clear();
    const int caret = caret_;
    if (baseText_ != text_) undoText_ = baseText_;
    caret_ = caret;
    selStart_ = selEnd_ = std::min(caret_, int(text_.size()) + 1) - 1;
    setBaseText(text_);
    modified_ = true;
}

void MaskedEditEngine::undo() {
    if (undoText_.size() != text_.size() || undoText_ == text_) return;
    std::string previous = text_;
    text_ = undoText_;
    undoText_ = previous;
    refusingDecimals_ = false;
    setBaseText(text_);
    modified_ = true;
}

bool MaskedEditEngine::keyDown(Key key) {
    switch (key) {
        case Key::Left:
            if (at(1) == ' ' && !text_.empty() && caret_ > 1) {
                if (at(caret_ - 1) == thousSep_)
                    setCaret(PREVEDITPOS());
                else
                    setCaret(caret_ - 1);
            } else {
                setCaret(PREVEDITPOS());
            }
            MIRAPOSICION();
            return true;
        case Key::Right:
            if (at(1) == ' ' && !text_.empty() && caret_ < DECIMALPOS()) {
                if (at(caret_ + 1) == thousSep_)
                    setCaret(NEXTEDITPOS());
                else
                    setCaret(caret_ + 1);
            } else {
                setCaret(NEXTEDITPOS());
            }
            MIRAPOSICION();
            return true;
        case Key::Home:
            setCaret(NEXTEDITPOS(1));
            MIRAPOSICION();
            return true;
        case Key::End:
            if (type_ == 'C')
                setCaret(int(runtime::rtrim(text_).size()) + 1);
            else
                setCaret(PREVEDITPOS(ITEMPLLEN()) + 1);
            MIRAPOSICION();
            return true;
        case Key::Delete:
        case Key::Backspace:
            if (key == Key::Delete || hasSelection()) {
                DELETESELECTION(selStart_ + 1, selEnd_ + 1);
            } else {
                const int n = PREVEDITPOS();
                setCaret(n);
                DELETECHAR(n);
            }
            if (type_ == 'N' || type_ == 'D') {
                const int dp = DECIMALPOS();
                const bool away = dp > 0 ? caret_ != dp : caret_ <= ITEMPLLEN();
                if (away && !ISEDITPOS(caret_)) setCaret(NEXTEDITPOS());
            }
            MIRAPOSICION();
            return true;
        case Key::Escape:
            return true;
        case Key::Other:
            return false;
    }
    return false;
}

void MaskedEditEngine::character(char c) {
    if (accept_ && !accept_(c)) return;
    if (type_ == 'D' && contains("+-dDmMaA* ", c)) {
        FACILFECHA(c);
        return;
    }
    // An amount is typed as it is written ("1.760,00"): the thousands sign
    // among the integers is the engine's own to place, so it is taken and
    // nothing moves; after the decimal sign it reads as nothing and is
    // refused.
    if (isNumber() && c == thousSep_ && c != decSep_) {
        if (caret_ > DECIMALPOS()) INVALIDACTION();
        return;
    }
    if (c == decSep_ && isNumber() && DECIMALPOS() > 0 && !lNoDecPoint_) {
        startTypingEmptyNumber();
        if (hasSelection()) DELETESELECTION(selStart_ + 1, selEnd_ + 1);
        setCaret(DECIMALPOS() + 1);
        return;
    }
    if (c == 8 || c == 9 || c == 27 || c == 13) return;
    // Refused before a selection is typed over: the selection stays.
    if ((c == decSep_ && isNumber() && lNoDecPoint_) ||
        (refusingDecimals_ && runtime::isDigitChar(c))) {
        PROCESSCHAR(c);
        return;
    }
    startTypingEmptyNumber();
    if (hasSelection()) {
        DELETESELECTION(selStart_ + 1, selEnd_ + 1);
        if (type_ == 'N' || type_ == 'D') {
            const int dp = DECIMALPOS();
            const bool away = dp > 0 ? caret_ != dp : caret_ <= ITEMPLLEN();
            if (away && !ISEDITPOS(caret_)) setCaret(NEXTEDITPOS());
        }
    }
    PROCESSCHAR(c);
}

bool MaskedEditEngine::PROCESSCHAR(char c) {
    if (accept_ && !accept_(c)) return true;
    if (isNumber() && c == ' ') return true;
    // A number without decimal places has no place for "1,5": taking the
    // digits after the refused sign as units would make it 15. They are
    // refused with it, so "1.760,00" stays 1.760 and "1,5" shows 1.
    if (isNumber() && lNoDecPoint_ && c == decSep_) {
        refusingDecimals_ = true;
        INVALIDACTION();
        return true;
    }
    if (refusingDecimals_ && runtime::isDigitChar(c)) {
        INVALIDACTION();
        return true;
    }
    if (isNumber() && (c == '+' || c == '-')) {
        signKey(c);
        return true;
    }
    startTypingEmptyNumber();
    const std::string textBefore = text_;
    const int caretBefore = caret_;
    int p = caret_;
    const bool hadMinus = isNumber() && contains(text_, '-');
    const int dp = DECIMALPOS();
    // A minus before a lone zero, or before no digit at all (a selection
    // typed over, then the sign), is a negative number still to be typed:
    // the first digit takes the integer part's place as in an empty field
    // and the minus moves in front of it afterwards. Typed over the zero, a
    // "-" in the first place would turn "-3" into 30; typed over the minus,
    // "-484" would lose its sign and send "84" to the decimals.
    if (hadMinus && caret_ <= dp) {
        const std::string integers(
            runtime::alltrim(std::string_view(text_).substr(0, std::size_t(dp - 1))));
        if (integers == "-0" || integers == "-")
            for (int n = 1; n < dp; ++n)
                if (at(n) == '-' || at(n) == '0') set(n, ' ');
    }
    if (isNumber() && caret_ != dp) {
        if (caret_ < dp && at(caret_) == ' ') {
            p = FIRSTNUMBERPOSITION(text_, template_);
            if (at(p) == '-' && at(p + 1) == '0') {
                set(p, ' ');
                set(p + 1, '-');
                p += 2;
            } else if (at(p) == '0') {
                set(p, ' ');
                p += 1;
            }
            if (overwrite()) setCaret(p);
        } else if (caret_ > dp && caret_ <= int(text_.size()) && at(caret_) == ' ') {
            p = int(runtime::rtrim(text_).size()) + 1;
            setCaret(p);
        }
    }
    // Overwriting, an empty field starts at its first place: a date when the
    // caret is after its blanks, a text wherever the click left the caret,
    // since a name typed among the blanks would be stored after them and cut
    // at the field's width. The character is matched where it will be written.
    if (startsAtFirstPlace()) {
        setCaret(1);
        p = 1;
    }
    char t = tmplAt(p);
    if (t == '.' || (isNumber() && lNoDecPoint_ && p > ITEMPLLEN() &&
                     int(runtime::ltrim(text_).size()) < ITEMPLLEN()))
        t = tmplAt(p - 1);
    if (!MATCHESTEMPLCHAR(c, t)) {
        // A refused character leaves the field as it was, the dropped lone
        // zero included.
        text_ = textBefore;
        setCaret(caretBefore);
        INVALIDACTION();
        return true;
    }
    if (t == '!') c = runtime::upperChar(c);
    if (overwrite() || type_ == 'D') {
        if (isNumber() && caret_ == dp && at(1) == ' ') {
            INSERTCHAR(c, p);
        } else {
            if (startsAtFirstPlace()) setCaret(1);
            p = caret_;
            if (tmplAt(p) == '.') ++p;
            setCaret(p);
            PUTCHAR(c, p);
            const char next = tmplAt(caret_ + 1);
            if (next == decSep_ || next == '.') setCaret(caret_ + 1);
        }
    } else {
        INSERTCHAR(c, p);
    }
    if (hadMinus) PONNEGATIVO();
    if (hadMinus && !contains(text_, '-')) {
        // No place is left for the sign: the digit is refused rather than
        // the number silently turning positive.
        text_ = textBefore;
        setCaret(caretBefore);
        INVALIDACTION();
        return true;
    }
    UPDATEEDITOWNER();
    const int f = firstDigitPlace();
    if (f > 0 && at(f) == ' ' && caret_ < dp)
        setCaret(caret_ + 1);
    else
        setCaret(NEXTEDITPOS());
    return true;
}

std::string MaskedEditEngine::dateError() const {
    if (type_ != 'D') return {};
    return dateTextError(refusedDate_.empty() ? text_ : refusedDate_);
}

void MaskedEditEngine::PUTCHAR(char c, int n) { set(n, casing(c)); }

void MaskedEditEngine::INSERTCHAR(char c, int n) {
    c = casing(c);
    if (n <= DECIMALPOS()) {
        const int f = firstDigitPlace();
        if (f > 0 && at(f) == ' ' && n > f) {
            for (int i = f; i <= n - 1; ++i) {
                if (ISEDITPOS(i)) {
                    set(i, at(NEXTEDITPOS(i + 1)));
                } else if (tmplAt(i) == kGroupPlace) {
                    const int left = PREVEDITPOS(i);
                    if (left > 0 && at(left) != ' ' && at(left) != '-') set(i, thousSep_);
                }
            }
            set(tmplAt(n - 1) == kGroupPlace ? n - 2 : n - 1, c);
            setCaret(n - 1);
        } else {
            set(n, c);
        }
        return;
    }
    char carry = c;
    int pos = n;
    while (pos >= 1 && pos <= int(text_.size())) {
        const char old = at(pos);
        set(pos, carry);
        const int next = NEXTEDITPOS(pos + 1);
        if (!ISEDITPOS(next) || next > int(text_.size()) || !ISVALIDCHAR(old, next)) break;
        carry = old;
        pos = next;
    }
}

void MaskedEditEngine::DELETECHAR(int n) {
    if (!ISEDITPOS(n)) {
        INVALIDACTION();
        return;
    }
    const bool hadMinus = isNumber() && contains(text_, '-') && at(n) != '-';
    const int dp = DECIMALPOS();
    int last = n;
    if (n < dp) {
        const int f = firstDigitPlace();
        setCaret(n + 1);
        for (int i = n - 1; i >= f && i >= 1; --i) {
            if (ISEDITPOS(i)) {
                set(NEXTEDITPOS(i + 1), at(i));
            } else if (tmplAt(i) == kGroupPlace) {
                const int left = PREVEDITPOS(i - 1);
                if (at(PREVEDITPOS(left - 1)) == ' ' || left == f) set(i, ' ');
            }
        }
        if (f >= 1) last = f;
    } else if (type_ != 'D') {
        for (;;) {
            const int next = NEXTEDITPOS(last + 1);
            if (!ISEDITPOS(next) || next == last) break;
            const char moving = at(next);
            if (!(ISVALIDCHAR(moving, last, true) || (isNumber() && moving == '*'))) break;
            set(last, moving);
            set(next, ' ');
            last = next;
        }
    }
    if (ISEDITPOS(last)) set(last, ' ');
    bool cleared = false;
    if (n < dp) {
        const std::size_t sign = text_.find(thousSep_);
        if (sign != std::string::npos && at(int(sign)) == ' ') {
            text_[sign] = ' ';
            cleared = true;
        }
    }
    if (!cleared && isNumber() && !text_.empty() && text_.back() == ' ') text_.back() = '0';
    if (hadMinus) PONNEGATIVO();
    UPDATEEDITOWNER();
}

void MaskedEditEngine::DELETESELECTION(int start, int end) {
    const int last = end <= start ? start : end - 1;
    const int dp = DECIMALPOS();
    const bool over = overwrite();
    // A selection that takes the sign leaves no sign: the minus stands right
    // before the first digit, often on a grouping place, which no deletion
    // of edit places reaches, and "1210" typed over a selected "-484,00"
    // would read -1.210,00.
    if (isNumber())
        if (const std::size_t sign = text_.find('-');
            sign != std::string::npos && int(sign) + 1 >= start && int(sign) + 1 <= last)
            std::replace(text_.begin(), text_.end(), '-', ' ');
    if (last < dp) {
        for (int i = start; i <= last; ++i)
            if (ISEDITPOS(i)) DELETECHAR(i);
        const bool several = last > start;
        if (over)
            setCaret(lNoDecPoint_ && several && last >= int(text_.size()) ? start : last + 1);
        else
            setCaret(several ? last + 1 : start + 1);
    } else if (start < dp) {
        for (int i = start; i <= dp; ++i)
            if (ISEDITPOS(i)) DELETECHAR(i);
        if (isNumber())
            for (int i = dp + 1; i <= last; ++i)
                if (ISEDITPOS(i)) set(i, '0');
        setCaret(over ? start : dp);
    } else if (type_ == 'D') {
        for (int i = start; i <= last; ++i)
            if (ISEDITPOS(i)) DELETECHAR(i);
        setCaret(end <= start ? start + 1 : start);
    } else if (isNumber()) {
        int places = 0;
        for (int i = start; i <= last; ++i)
            if (ISEDITPOS(i)) ++places;
        for (int k = 0; k < places; ++k) DELETECHAR(start);
        setCaret(start);
    } else {
        const int width = last - start + 1;
        for (int dst = start; dst <= int(text_.size()); ++dst) {
            if (!ISEDITPOS(dst)) continue;
            const int src = dst + width;
            const char moving = src <= int(text_.size()) && ISEDITPOS(src) ? at(src) : ' ';
            if (!ISVALIDCHAR(moving, dst, true)) break;
            set(dst, moving);
        }
        setCaret(start);
    }
    const int caret = caret_;
    UPDATEEDITOWNER();
    setCaret(caret);
}

void MaskedEditEngine::FACILFECHA(char key) {
    const Value read = DESFORMATEA(text_, picture_, "D");
    const Date d = read.isDate() ? read.asDate() : Date();
    const Date today = Date::today();
    Date result;
    switch (key) {
        case '+':
        case 'd':
            result = d.empty() ? today : d.addDays(1);
            break;
        case '-':
        case 'D':
            result = d.empty() ? today : d.addDays(-1);
            break;
        case 'm':
            result = common::SUMAMESES(d, 1);
            break;
        case 'M':
            result = common::SUMAMESES(d, -1);
            break;
        case 'a':
            result = common::SUMAMESES(d, 12);
            break;
        case 'A':
            result = common::SUMAMESES(d, -12);
            break;
        case '*':
            result = today;
            break;
        case ' ':
            result = Date();
            break;
        default:
            return;
    }
    TEXTVALUE(result.text(true));
}

void MaskedEditEngine::PONNEGATIVO() {
    std::replace(text_.begin(), text_.end(), '-', ' ');
    const int p = FIRSTNUMBERPOSITION(text_, template_);
    if (p > 1)
        text_ = std::string(std::size_t(p - 2), ' ') + "-" + text_.substr(std::size_t(p - 1));
}

void MaskedEditEngine::signKey(char c) {
    if (contains(text_, '-')) {
        std::replace(text_.begin(), text_.end(), '-', ' ');
    } else if (c == '-') {
        const int p = FIRSTNUMBERPOSITION(text_, template_);
        if (p > 1)
            text_ = std::string(std::size_t(p - 2), ' ') + "-" + text_.substr(std::size_t(p - 1));
    }
    UPDATEEDITOWNER();
}

std::string MaskedEditEngine::selectedText() const {
    if (!hasSelection()) return {};
    return text_.substr(std::size_t(selStart_), std::size_t(selEnd_ - selStart_));
}

std::optional<std::string> MaskedEditEngine::CUT() {
    if (!hasSelection()) return std::nullopt;
    std::string cut = selectedText();
    DELETESELECTION(selStart_ + 1, selEnd_ + 1);
    return cut;
}

void MaskedEditEngine::PASTE(std::string_view clip) {
    startTypingEmptyNumber();
    if (hasSelection()) DELETESELECTION(selStart_ + 1, selEnd_ + 1);
    if (isNumber() && (tmplAt(caret_) == '.' || tmplAt(caret_) == ','))
        setCaret(NEXTEDITPOS());
    else if (type_ == 'D' && !ISEDITPOS(caret_) && caret_ <= ITEMPLLEN())
        setCaret(NEXTEDITPOS());
    for (char c : clip) {
        if (c == decSep_ && caret_ == DECIMALPOS() && contains(template_, '.'))
            setCaret(NEXTEDITPOS());
        else
            PROCESSCHAR(c);
    }
}

void MaskedEditEngine::focusIn() {
    if (template_.empty() || isNumber()) return;
    if (conBrowser_ && !hasSelection()) return;
    // A date is taken whole in a dialog; in a data browser's cell the range
    // ends at the last character typed, as for every other type.
    const int last =
        type_ == 'D' && !conBrowser_ ? int(text_.size()) : int(runtime::rtrim(text_).size());
    select(0, last);
}

}  // namespace vyr::ui
