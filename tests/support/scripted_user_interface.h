#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/user_interface.h"

namespace vyr::test {

// A user interface for tests: installs itself while it lives (restoring the
// previous one afterwards), records everything shown in order, and answers
// questions and pickers from a queue filled by the test. A question that
// finds no queued answer, or an answer of the wrong kind, fails the current
// test with a message naming the question, and is answered as the silent
// interface would. Answers left unused when the object goes also fail the test
// unless allowUnusedAnswers() was called.
class ScriptedUserInterface : public platform::UserInterface {
public:
    enum class What {
        Message,
        Ask,
        AskYesNoCancel,
        AskRetryCancel,
        WaitOpen,
        WaitHeading,
        WaitText,
        WaitProgress,
        WaitClose,
        AskText,
        AskNumber,
        AskDate,
        AskFolder,
        AskChoice,
        AskFile,
        WindowOnTop,
        PopupList,
    };

    // One thing shown. `text` is the message, question, prompt or wait text;
    // `title` the caption (the heading for WaitOpen). For WaitProgress `bar`,
    // `position` and `total` hold the arguments; for Message `icon` the icon;
    // for WindowOnTop `text` is the window's title and `position` its index;
    // for PopupList `text` is the items joined by "\n" and `position` the
    // default item;
    // for Ask `defaultYes` tells whether Yes was the default button; for
    // AskNumber `initial` is the value the field started with, for AskDate
    // the Julian day of the date it started with (0 for none).
    struct Event {
        What what;
        std::string text;
        std::string title;
        Icon icon = Icon::Information;
        int bar = 0;
        long long position = 0;
        long long total = 0;
        bool defaultYes = false;
        double initial = 0;
    };

    ScriptedUserInterface();
    ~ScriptedUserInterface() override;
    ScriptedUserInterface(const ScriptedUserInterface&) = delete;
    ScriptedUserInterface& operator=(const ScriptedUserInterface&) = delete;

    // Queue the answer to the next question or picker, in the order asked.
    ScriptedUserInterface& answerYes();
    ScriptedUserInterface& answerNo();
    ScriptedUserInterface& answer(Answer a);  // for a yes/no/cancel question
    ScriptedUserInterface& answerText(std::optional<std::string> text);
    ScriptedUserInterface& answerNumber(std::optional<double> number);
    ScriptedUserInterface& answerDate(std::optional<runtime::Date> date);
    ScriptedUserInterface& answerFolder(std::optional<std::string> folder);
    ScriptedUserInterface& answerChoice(std::optional<int> index);
    ScriptedUserInterface& answerFile(std::optional<std::string> path);
    // The item (from 1) the next pop-up list answers; a pop-up list with no
    // such answer at the front of the queue answers its default item.
    ScriptedUserInterface& answerPopup(long item);
    // The wait window reports cancel from the n-th waitCancelled() call of the
    // current window on (1 = the first call).
    ScriptedUserInterface& cancelWaitAt(int call);
    // Called with every progress the wait window shows (bar, position), after
    // it is recorded: a test stops a run at a chosen point with it.
    ScriptedUserInterface& onWaitProgress(std::function<void(int, long long)> hook);
    // Called with every yes/no question as it is asked, before its answer:
    // a test looks at the windows the user sees it over.
    ScriptedUserInterface& onAsk(std::function<void(const std::string&)> hook);
    // Called with every message as it is shown, after it is recorded: a test
    // looks at what holds while the user reads it.
    ScriptedUserInterface& onMessage(std::function<void(const std::string&)> hook);
    ScriptedUserInterface& allowUnusedAnswers();
    // The top-level windows windowTitles() reports.
    ScriptedUserInterface& setWindowTitles(std::vector<std::string> titles);

    const std::vector<Event>& events() const { return events_; }
    // The texts of the events of one kind, in order.
    std::vector<std::string> texts(What what) const;
    // True while a wait window is open.
    bool waitIsOpen() const { return waitOpen_; }
    void clear() { events_.clear(); }

    void message(const std::string& text, const std::string& title, Icon icon) override;
    bool ask(const std::string& text, const std::string& title, bool defaultYes) override;
    // Recorded as an Ask whose `icon` is the one given.
    bool askWithIcon(const std::string& text, const std::string& title, bool defaultYes,
                     Icon icon) override;
    // Recorded as an AskRetryCancel with its icon, answered by answerYes()
    // (Retry) or answerNo() (Cancel).
    bool askRetryCancel(const std::string& text, const std::string& title, Icon icon) override;
    // The wait pointer: how deep it is now and how often it was shown. It
    // is not recorded as an event.
    void busyCursorOn() override { ++busyDepth_, ++busyShown_; }
    void busyCursorOff() override { --busyDepth_; }
    int busyDepth() const { return busyDepth_; }
    int busyShown() const { return busyShown_; }
    Answer askYesNoCancel(const std::string& text, const std::string& title) override;
    void waitOpen(const std::string& title, const std::string& text, bool cancellable) override;
    void waitHeading(const std::string& text) override;
    void waitText(const std::string& text) override;
    void waitProgress(int bar, long long position, long long total) override;
    bool waitCancelled() override;
    void waitClose() override;
    std::optional<std::string> askText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    // Recorded and answered as askText; the field's width is kept.
    std::optional<std::string> askTextOfWidth(const std::string& prompt, const std::string& title,
                                              const std::string& initial, unsigned width) override;
    // The field widths of the text requests that gave one, in order.
    const std::vector<unsigned>& textWidths() const { return textWidths_; }
    std::optional<double> askNumber(const std::string& prompt, const std::string& title,
                                    double initial, int decimals) override;
    // Recorded and answered as askNumber; the field's digit count is kept.
    std::optional<double> askDigits(const std::string& prompt, const std::string& title,
                                    double initial, unsigned digits) override;
    // The digit counts of the number requests that gave one, in order.
    const std::vector<unsigned>& numberWidths() const { return numberWidths_; }
    std::optional<runtime::Date> askDate(const std::string& prompt, const std::string& title,
                                         runtime::Date initial) override;
    std::optional<std::string> askFolder(const std::string& title,
                                         const std::string& start) override;
    // The start folder of the last folder picker.
    const std::string& lastFolderStart() const { return lastFolderStart_; }
    std::optional<int> askChoice(const std::string& prompt, const std::string& title,
                                 const std::vector<std::string>& items, int initial) override;
    std::optional<std::string> askFile(const FileRequest& request) override;
    // The request of the last file picker.
    const FileRequest& lastFileRequest() const { return lastFileRequest_; }
    std::vector<std::string> windowTitles() override { return windowTitles_; }
    void showWindowOnTop(std::size_t index) override;
    long popupList(const std::vector<std::string>& items, long defaultItem) override;

private:
    struct YesNo {
        bool yes;
    };
    struct TextAnswer {
        std::optional<std::string> value;
    };
    struct NumberAnswer {
        std::optional<double> value;
    };
    struct DateAnswer {
        std::optional<runtime::Date> value;
    };
    struct FolderAnswer {
        std::optional<std::string> value;
    };
    struct ChoiceAnswer {
        std::optional<int> value;
    };
    struct FileAnswer {
        std::optional<std::string> value;
    };
    struct PopupAnswer {
        long item;
    };
    using Queued = std::variant<YesNo, Answer, TextAnswer, NumberAnswer, DateAnswer, FolderAnswer,
                                ChoiceAnswer, FileAnswer, PopupAnswer>;

    template <class T>
    std::optional<T> take(const char* kind, const std::string& question);

    std::vector<Event> events_;
    std::deque<Queued> answers_;
    std::vector<std::string> windowTitles_;
    FileRequest lastFileRequest_;
    std::string lastFolderStart_;
    std::vector<unsigned> textWidths_;
    std::vector<unsigned> numberWidths_;
    platform::UserInterface* previous_ = nullptr;
    bool waitOpen_ = false;
    int cancelAt_ = 0;
    int cancelCalls_ = 0;
    bool allowUnused_ = false;
    int busyDepth_ = 0;
    int busyShown_ = 0;
    std::function<void(int, long long)> progressHook_;
    std::function<void(const std::string&)> askHook_;
    std::function<void(const std::string&)> messageHook_;
};

}  // namespace vyr::test
