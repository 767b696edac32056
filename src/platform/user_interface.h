#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::platform {

// How business code talks to the user: message boxes, questions, the wait and
// progress window, and small pickers. Business code never includes Qt
// Widgets; it calls the installed implementation (the program installs the Qt
// one, tests a scripted one). All texts are Windows-1252, already translated.
class UserInterface {
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Answer { Yes, No, Cancel };

    virtual ~UserInterface() = default;

    // A message box with one "Aceptar" button.
    virtual void message(const std::string& text, const std::string& title, Icon icon) = 0;
    // Yes/no question; `defaultYes` picks the button Enter presses.
    virtual bool ask(const std::string& text, const std::string& title, bool defaultYes) = 0;
    // The same question shown with `icon` in place of the question mark. By
    // default asked as ask().
    virtual bool askWithIcon(const std::string& text, const std::string& title, bool defaultYes,
                             Icon icon) {
        (void)icon;
        return ask(text, title, defaultYes);
    }
    // A question with the buttons Retry and Cancel (Retry the default) and
    // `icon`: true for Retry. By default asked as askWithIcon().
    virtual bool askRetryCancel(const std::string& text, const std::string& title, Icon icon) {
        return askWithIcon(text, title, true, icon);
    }
    // Yes/no/cancel question.
    virtual Answer askYesNoCancel(const std::string& text, const std::string& title) = 0;
    // The edit dialogs' own confirmation before an edit is abandoned: false
    // only when the user refused to cancel. Nothing when this interface has no
    // such dialog; the caller then asks the yes/no/cancel question.
    virtual std::optional<bool> askCancelEdit() { return std::nullopt; }

    // The wait window: one window at a time, with a text, up to two progress
    // bars (0 hides a bar) and an optional cancel button.
    virtual void waitOpen(const std::string& title, const std::string& text, bool cancellable) = 0;
    virtual void waitText(const std::string& text) = 0;
    // Replaces the heading line (the `title` of waitOpen).
    virtual void waitHeading(const std::string& text) { (void)text; }
    // Sets bar 1 or 2 to `position` of `total`.
    virtual void waitProgress(int bar, long long position, long long total) = 0;
    // True once the user pressed the cancel button (and confirmed it where the
    // implementation asks); stays true until the window closes.
    virtual bool waitCancelled() = 0;
    // The yes/no question the cancel button asks before it reports cancel
    // (translated by the caller); empty, the default, reports cancel at once.
    virtual void setWaitCancelQuestion(const std::string& question, const std::string& title) {
        (void)question;
        (void)title;
    }
    virtual void waitClose() = 0;

    // Pickers: each answers nothing when the user cancels.
    virtual std::optional<std::string> askText(const std::string& prompt, const std::string& title,
                                               const std::string& initial) = 0;
    // A text of at most `width` characters in a field of that width. By
    // default asked as any text.
    virtual std::optional<std::string> askTextOfWidth(const std::string& prompt,
                                                      const std::string& title,
                                                      const std::string& initial, unsigned width) {
        (void)width;
        return askText(prompt, title, initial);
    }
    // A password or other secret: what is typed is never shown. By default
    // asked as a text.
    virtual std::optional<std::string> askSecret(const std::string& prompt,
                                                 const std::string& title) {
        return askText(prompt, title, {});
    }
    virtual std::optional<double> askNumber(const std::string& prompt, const std::string& title,
                                            double initial, int decimals) = 0;
    // A whole number of up to eight digits in a field of that width, which
    // starts empty when `initial` is 0. By default asked as askNumber with no
    // decimals.
    virtual std::optional<double> askWholeNumber(const std::string& prompt,
                                                 const std::string& title, long long initial) {
        return askNumber(prompt, title, static_cast<double>(initial), 0);
    }
    // askWholeNumber owned by `owner` (the installed owner when empty). By
    // default askWholeNumber.
    virtual std::optional<double> askWholeNumberOver(WindowHandle owner, const std::string& prompt,
                                                     const std::string& title, long long initial) {
        (void)owner;
        return askWholeNumber(prompt, title, initial);
    }
    // A whole number in a field of `digits` places whose picture takes
    // digits and a sign, showing `initial`. By default asked as askNumber with
    // no decimals.
    virtual std::optional<double> askDigits(const std::string& prompt, const std::string& title,
                                            double initial, unsigned digits) {
        (void)digits;
        return askNumber(prompt, title, initial, 0);
    }
    // askDigits owned by `owner` (the installed owner when empty). By
    // default askDigits.
    virtual std::optional<double> askDigitsOver(WindowHandle owner, const std::string& prompt,
                                                const std::string& title, double initial,
                                                unsigned digits) {
        (void)owner;
        return askDigits(prompt, title, initial, digits);
    }
    virtual std::optional<runtime::Date> askDate(const std::string& prompt,
                                                 const std::string& title,
                                                 runtime::Date initial) = 0;
    // A first and a last date in one dialog (blank dates leave its fields
    // empty). By default the two dates are asked one after the other, the
    // last starting at the first; callers check the order.
    virtual std::optional<runtime::DateRange> askDateRange(const std::string& title,
                                                           runtime::Date from, runtime::Date to);
    virtual std::optional<std::string> askFolder(const std::string& title,
                                                 const std::string& start) = 0;
    // Index of the chosen item.
    virtual std::optional<int> askChoice(const std::string& prompt, const std::string& title,
                                         const std::vector<std::string>& items, int initial) = 0;

    // A column of a pick list: its width in characters and its display code
    // (2 left-aligned, 3 right-aligned).
    struct PickColumn {
        int width = 0;
        int code = 2;
    };
    // The rows, one text per column each, as a pick list titled `title`: the
    // index of the chosen row, nothing when the list is left without a
    // choice. By default each row's cells are joined by two blanks and
    // offered through askChoice.
    virtual std::optional<int> askRow(const std::string& title,
                                      const std::vector<std::vector<std::string>>& rows,
                                      const std::vector<PickColumn>& columns);

    // The items as a pop-up list: the chosen item from 1, `defaultItem` when
    // the list is dismissed, 0 for no items. By default nothing is shown and
    // the default is answered.
    virtual long popupList(const std::vector<std::string>& items, long defaultItem) {
        return items.empty() ? 0 : defaultItem;
    }
    // The same pop-up list owned by `owner` (the installed owner when empty).
    // By default popupList.
    virtual long popupListOver(WindowHandle owner, const std::vector<std::string>& items,
                               long defaultItem) {
        (void)owner;
        return popupList(items, defaultItem);
    }

    // What a file picker is set up with.
    struct FileRequest {
        std::string title;
        std::string folder;                  // the initial folder
        std::string name;                    // shown in the name box
        std::vector<std::string> typeLines;  // "description (pattern pattern ...)"
        int selectedType = 0;                // index of the preselected line
        bool save = false;                   // a save picker, else an open one
    };
    // The chosen file in the program's stored form. Either picker returns a
    // typed name of a file that does not exist, in an existing folder, and
    // neither asks before an existing file is replaced: the caller decides.
    // Nothing by default.
    virtual std::optional<std::string> askFile(const FileRequest& request) {
        (void)request;
        return std::nullopt;
    }

    // The titles of the program's top-level windows that have one, in the
    // order the window system lists them; none by default (no windows).
    virtual std::vector<std::string> windowTitles() { return {}; }
    // Shows the window at `index` of windowTitles() maximised and on top.
    virtual void showWindowOnTop(std::size_t index) { (void)index; }

    // The wait shape of the mouse pointer over the program's windows, from
    // busyCursorOn() to the matching busyCursorOff(), which brings back the
    // shape it replaced; pairs nest. Nothing by default (no pointer).
    virtual void busyCursorOn() {}
    virtual void busyCursorOff() {}
};

// Shows the wait pointer while it lives and gives back the previous one on
// every way out.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    UserInterface& ui_;
};

// The installed implementation. Never null: before the program installs one,
// a silent implementation answers every question with its default and every
// picker with nothing.
UserInterface& ui();
// Installs `impl` (not owned; it must outlive its use) and returns the one it
// replaces. nullptr restores the silent implementation.
UserInterface* installUserInterface(UserInterface* impl);

}  // namespace vyr::platform
