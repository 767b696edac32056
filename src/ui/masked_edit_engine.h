#pragma once

#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/transform.h"
#include "runtime/value.h"

namespace vyr::dbf {
class FIELDSPEC;
}

namespace vyr::ui {

// The editing engine of the masked edit field, without widgets: the field's
// state (picture, template, type, the formatted text it edits in place, the
// caret and selection, the stored value) and every editing operation. The
// widget (KELDORSLE) routes keys, typed text and clipboard text here and shows
// text(), caret() and the selection.
//
// Positions are 1-based; the caret stands before the character at its
// position and may be one past the text. The text holds one character per
// template position. Numbers are typed right-aligned like on a calculator,
// with the program's decimal and thousands signs (read at construction).
// Templates always write the decimal point as "." and grouping as ",".
//
// Template edit characters: A letter, N letter or digit, X any, 9 digit (in
// numbers also blank, + and -), # digit, blank, + or -, ! any (upper-cased),
// Y yes/no letter, L yes/no or true/false letter. Any other character is a
// literal. Function letters ("@" up to the first blank) "BCDERXZ(!A" are
// recorded; "!" upper-cases what is written and "E" takes the program's
// thousands sign.
//
// A date field edits day/month/year on the template 99/99/9999 and shows its
// date with the century, whatever the program's display of dates: a typed
// four-digit year is kept, a typed two-digit one is read in the century
// window. Its separators are the template's own: a "/" typed is refused
// like any other character that is not a digit.
//
// Refused input calls the beep function (set by the widget; counted in
// beeps()). Every change of the text reaches the widget through the change
// function.
class MaskedEditEngine {
public:
    // Keys the engine handles on key-down.
    enum class Key { Left, Right, Home, End, Delete, Backspace, Escape, Other };

    MaskedEditEngine();

    // Picture and type.
    const std::string& PICTURE() const { return picture_; }
    const std::string& PICTURE(std::string_view picture);
    char TYPE() const { return type_; }
    // Stores the letter only: a program that changes the type assigns the
    // picture afterwards.
    void TYPE(char type) { type_ = type; }
    // Binds a field description (FIELDSPEC): type, picture (its own, else a default
    // template from type, length and decimals) and the empty value of the
    // type. The description is copied; none is kept.
    void FIELDSPEC(const dbf::FIELDSPEC& spec);
    const std::string& templateText() const { return template_; }
    int ITEMPLLEN() const { return int(template_.size()); }
    // 0 for dates; template length + 1 for numbers without "."; otherwise the
    // position of the first "." (0 without one).
    int DECIMALPOS() const;
    bool function(char letter) const;
    char decimalSign() const { return decSep_; }
    char thousandsSign() const { return thousSep_; }

    // Template positions.
    bool ISEDITPOS(int n) const;
    int NEXTEDITPOS() const { return NEXTEDITPOS(caret_ + 1); }
    int NEXTEDITPOS(int n) const;
    int PREVEDITPOS() const { return PREVEDITPOS(caret_ - 1); }
    int PREVEDITPOS(int n) const;
    bool MATCHESTEMPLCHAR(char c, char templateChar, bool ignoreBlank = false) const;
    bool ISVALIDCHAR(char c, int n, bool ignoreBlank = false) const;
    static bool ISEDITTEMPLCHAR(char c);
    static int FIRSTNUMBERPOSITION(std::string_view text, std::string_view tmpl);

    // Values. The stored value is the control's value; text() is what the
    // field shows.
    // The text of an empty field: blanks at the edit places, the literals
    // as the template has them (in a number, one equal to the field's
    // decimal sign shows it and one equal to the program's thousands sign
    // shows the field's).
    std::string EMPTYVALUE() const;
    void USUALVALUE(const runtime::Value& v);
    const runtime::Value& VALUE__(const runtime::Value& v);
    const runtime::Value& value() const { return value_; }
    const std::string& TEXTVALUE(const std::string& t);
    std::string TEXTVALUE() const;
    // TEXTVALUE, a number's text then shown through the template alone: a
    // zero set so shows "0" where the picture's "@Z" blanks it, until the
    // field's value is formatted again (a change typed into it).
    void showText(const std::string& t);
    // Takes the value from the shown text (when the field was modified). A
    // date field whose text names no date takes and shows the empty date;
    // dateError then says why what was typed names none, until the next
    // edit or value.
    void UPDATE__();
    // Why the text of a date field (or the text last committed, when it
    // named no date) names no date (dateTextError); empty for other types,
    // a readable date and an empty one.
    std::string dateError() const;
    bool MODIFIED() const { return modified_; }
    bool VALUECHANGED() const { return valueChanged_; }

    // Editing state.
    const std::string& text() const { return text_; }
    int caret() const { return caret_; }
    // Moves the caret (kept within 1 .. text length + 1) and collapses the
    // selection.
    void setCaret(int position);
    // Selection as the base edit reports it: 0-based start, end exclusive.
    int selectionStart() const { return selStart_; }
    int selectionEnd() const { return selEnd_; }
    bool hasSelection() const { return selEnd_ > selStart_; }
    void select(int start0, int end0);
    // What the base edit did by itself (keys it handles, mouse clicks): its
    // text, caret (0-based) and selection.
    void baseEdited(const std::string& text);
    void baseMoved(int cursor0, int selStart0, int selEnd0);
    // Overwrite mode: 2 always, 1 while the keyboard's Insert toggle is off,
    // anything else insertion. Default 1.
    int overwriteMode() const { return overwriteMode_; }
    void setOverwriteMode(int mode) { overwriteMode_ = mode; }
    bool overwrite() const;
    // The keyboard's Insert toggle, one for the whole program.
    static bool ISOVERWRITEMODEENABLED();
    static void toggleInsert();

    bool CONBROWSER() const { return conBrowser_; }
    void CONBROWSER(bool on) { conBrowser_ = on; }

    // Keyboard. keyDown answers whether the key was consumed; character
    // handles one typed character (always consumed).
    bool keyDown(Key key);
    void character(char c);
    bool PROCESSCHAR(char c);
    void INSERTCHAR(char c, int n);
    void PUTCHAR(char c, int n);
    void DELETECHAR(int n);
    void DELETESELECTION(int start, int end);
    void FACILFECHA(char key);
    void PONNEGATIVO();
    void MIRAPOSICION();
    // The sign keys "+" and "-" of numbers.
    void signKey(char c);
    // Clipboard: the text CUT removed (nothing with no selection); PASTE types
    // the text in.
    std::optional<std::string> CUT();
    std::string selectedText() const;
    void PASTE(std::string_view clip);
    // One level of undo: the text before the last change.
    void undo();
    // Entering the field: a non-numeric field's text is selected from its
    // start through its last non-blank character (a date whole); in a data
    // browser only when something was already selected, and always through
    // the last non-blank character.
    void focusIn();

    // Characters the field takes: a typed or pasted character the filter
    // refuses is dropped silently (reported handled, nothing changes). No
    // filter takes every character the template allows.
    void setCharacterFilter(std::function<bool(char)> accept) { accept_ = std::move(accept); }

    // Refused input beeps, and says nothing more. A number without decimal
    // places refuses the decimal sign, and the digits typed or pasted after
    // it until the caret moves, the text changes otherwise or a value is
    // shown: "1,5" leaves 1, "1.760,00" 1.760.
    int beeps() const { return beeps_; }
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    char at(int n) const;
    char tmplAt(int n) const;
    void set(int n, char c);
    int firstDigitPlace() const;
    void INVALIDACTION();
    void UPDATEEDITOWNER();
    void setBaseText(const std::string& t);
    // The options a value is formatted with for showing.
    runtime::TransformOptions shownOptions() const;
    bool isNumber() const { return type_ == 'N'; }
    // Whether a character typed now goes to the first place of an empty
    // field rather than where the caret stands.
    bool startsAtFirstPlace() const;
    char casing(char c) const;
    // An empty number's text as typing starts it: blanks, the decimal sign
    // at the template's point, blanks at its grouping places.
    void startTypingEmptyNumber();

    bool lNoDecPoint_ = true;
    std::string template_;
    std::string picture_;
    char type_ = 'C';
    std::string text_;
    std::string baseText_;
    std::string undoText_;
    std::string refusedDate_;  // a date text committed that named no date
    char decSep_;
    char thousSep_;
    std::bitset<10> functions_;
    bool conBrowser_ = false;
    runtime::Value value_;
    bool modified_ = false;
    bool valueChanged_ = false;
    int caret_ = 1;
    int selStart_ = 0;
    int selEnd_ = 0;
    int overwriteMode_ = 1;
    int beeps_ = 0;
    bool refusingDecimals_ = false;
    std::function<void()> beep_;
    std::function<void()> changed_;
    std::function<bool(char)> accept_;
};

}  // namespace vyr::ui
