/*
 * Plays the user in tests: it installs itself as the program's user interface, records each call
 * as an event and answers questions from a queue filled beforehand. Answers are used first in,
 * first out, and each question takes only an answer of its own kind, so a script has to follow the
 * order in which the program asks. A question without a fitting answer fails the test but still
 * gets a fallback, so the program under test can go on. Leftover answers are reported when the
 * object goes.
 */
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <utility>

namespace vyr::test {

ScriptedUserInterface::ScriptedUserInterface() { previous_ = platform::installUserInterface(this); }

ScriptedUserInterface::~ScriptedUserInterface() {
    // The earlier interface comes back first, whatever the checks below report. Interfaces that
    // overlap must therefore go in the reverse order of their making.
    platform::installUserInterface(previous_);
    if (!answers_.empty() && !allowUnused_)
        ADD_FAILURE() << "ScriptedUserInterface: " << answers_.size()
                      << " queued answer(s) never asked for";
    // Showing and hiding the wait pointer must balance out to zero by the end of the object's
    // life.
    if (busyDepth_ != 0)
        ADD_FAILURE() << "ScriptedUserInterface: the wait pointer was left shown " << busyDepth_
                      << " time(s)";
}

ScriptedUserInterface& ScriptedUserInterface::answerYes() {
    answers_.push_back(YesNo{true});
    return *this;
}
ScriptedUserInterface& ScriptedUserInterface::answerNo() {
    answers_.push_back(YesNo{false});
    return *this;
}
ScriptedUserInterface& ScriptedUserInterface::answer(Answer a) {
    answers_.push_back(a);
    return *this;
}
// An empty optional is itself an answer, handed to the program as no text given. It differs from
// an empty queue, which gives the same result but fails the test. The number, date, folder, file
// and choice answers work alike.
ScriptedUserInterface& ScriptedUserInterface::answerText(std::optional<std::string> text) {
    answers_.push_back(TextAnswer{std::move(text)});
    return *this;
}
ScriptedUserInterface& ScriptedUserInterface::answerNumber(std::optional<double> number) {
    answers_.push_back(NumberAnswer{number});
    return *this;
}
ScriptedUserInterface& ScriptedUserInterface::answerDate(std::optional<runtime::Date> date) {
    answers_.push_back(DateAnswer{date});
    return *this;
}
ScriptedUserInterface& ScriptedUserInterface::answerFolder(std::optional<std::string> folder) {
    answers_.push_back(FolderAnswer{std::move(folder)});
    return *this;
}
ScriptedUserInterface& ScriptedUserInterface::answerPopup(long item) {
    answers_.push_back(PopupAnswer{item});
    return *this;
}

ScriptedUserInterface& ScriptedUserInterface::answerChoice(std::optional<int> index) {
    answers_.push_back(ChoiceAnswer{index});
    return *this;
}
ScriptedUserInterface& ScriptedUserInterface::answerFile(std::optional<std::string> path) {
    answers_.push_back(FileAnswer{std::move(path)});
    return *this;
}
// Calls are counted from 1 within a wait: with 3, the first two checks of waitCancelled say no,
// the third and later ones yes. It may be set before the wait opens, as opening resets the count
// but not this limit.
ScriptedUserInterface& ScriptedUserInterface::cancelWaitAt(int call) {
    cancelAt_ = call;
    return *this;
}
ScriptedUserInterface& ScriptedUserInterface::allowUnusedAnswers() {
    allowUnused_ = true;
    return *this;
}

std::vector<std::string> ScriptedUserInterface::texts(What what) const {
    std::vector<std::string> r;
    for (const Event& e : events_)
        if (e.what == what) r.push_back(e.text);
    return r;
}

// Hands out the front answer if it is of type T. On a mismatch the answer stays in the queue, so a
// later question of the right kind can still use it; otherwise the destructor reports it as unused
// too.
template <class T>
std::optional<T> ScriptedUserInterface::take(const char* kind, const std::string& question) {
    if (answers_.empty()) {
        ADD_FAILURE() << "ScriptedUserInterface: unexpected " << kind << " \"" << question
                      << "\" (no answer queued)";
        return std::nullopt;
    }
    const T* front = std::get_if<T>(&answers_.front());
    if (!front) {
        ADD_FAILURE() << "ScriptedUserInterface: " << kind << " \"" << question
                      << "\" found an answer of another kind queued";
        return std::nullopt;
    }
    // Copied before the pop, which destroys the element `front` points to.
    T value = *front;
    answers_.pop_front();
    return value;
}

void ScriptedUserInterface::message(const std::string& text, const std::string& title, Icon icon) {
    events_.push_back({What::Message, text, title, icon});
    // Called once the event is stored, so the hook already finds this message among the recorded
    // ones.
    if (messageHook_) messageHook_(text);
}

bool ScriptedUserInterface::ask(const std::string& text, const std::string& title,
                                bool defaultYes) {
    return askWithIcon(text, title, defaultYes, Icon::Question);
}

bool ScriptedUserInterface::askWithIcon(const std::string& text, const std::string& title,
                                        bool defaultYes, Icon icon) {
    Event e{What::Ask, text, title, icon};
    e.defaultYes = defaultYes;
    events_.push_back(e);
    // Runs before the queue is looked at, so a hook can still queue the answer to this very
    // question, or change something while the program waits for it.
    if (askHook_) askHook_(text);
    auto a = take<YesNo>("yes/no question", text);
    return a ? a->yes : defaultYes;
}

bool ScriptedUserInterface::askRetryCancel(const std::string& text, const std::string& title,
                                           Icon icon) {
    events_.push_back({What::AskRetryCancel, text, title, icon});
    auto a = take<YesNo>("retry/cancel question", text);
    // Shares the yes/no answers: yes means retry, no means cancel. With nothing fitting queued it
    // returns retry.
    return a ? a->yes : true;
}

platform::UserInterface::Answer ScriptedUserInterface::askYesNoCancel(const std::string& text,
                                                                      const std::string& title) {
    events_.push_back({What::AskYesNoCancel, text, title, Icon::Question});
    // This kind is queued through answer(); answerYes and answerNo do not fit here and would be
    // reported as another kind.
    return take<Answer>("yes/no/cancel question", text).value_or(Answer::Yes);
}

void ScriptedUserInterface::waitOpen(const std::string& title, const std::string& text, bool) {
    events_.push_back({What::WaitOpen, text, title});
    // Cancelling is possible only from here until waitClose, and the count of checks starts afresh
    // for each wait.
    waitOpen_ = true;
    cancelCalls_ = 0;
}

void ScriptedUserInterface::waitHeading(const std::string& text) {
    events_.push_back({What::WaitHeading, text, {}});
}

void ScriptedUserInterface::waitText(const std::string& text) {
    events_.push_back({What::WaitText, text, {}});
}

void ScriptedUserInterface::waitProgress(int bar, long long position, long long total) {
    Event e{What::WaitProgress, {}, {}};
    e.bar = bar;
    e.position = position;
    e.total = total;
    events_.push_back(e);
    // The hook gets the bar and position but not the total, which is kept in the event alone.
    if (progressHook_) progressHook_(bar, position);
}

ScriptedUserInterface& ScriptedUserInterface::onWaitProgress(
    std::function<void(int, long long)> hook) {
    progressHook_ = std::move(hook);
    return *this;
}

ScriptedUserInterface& ScriptedUserInterface::onMessage(
    std::function<void(const std::string&)> hook) {
    messageHook_ = std::move(hook);
    return *this;
}

ScriptedUserInterface& ScriptedUserInterface::onAsk(std::function<void(const std::string&)> hook) {
    askHook_ = std::move(hook);
    return *this;
}

bool ScriptedUserInterface::waitCancelled() {
    // Checks made outside a wait are not counted, so they do not bring the cancellation nearer.
    if (!waitOpen_) return false;
    ++cancelCalls_;
    return cancelAt_ > 0 && cancelCalls_ >= cancelAt_;
}

ScriptedUserInterface& ScriptedUserInterface::setWindowTitles(std::vector<std::string> titles) {
    windowTitles_ = std::move(titles);
    return *this;
}

void ScriptedUserInterface::showWindowOnTop(std::size_t index) {
    // An index beyond the titles set is recorded with an empty text rather than refused; the
    // position keeps the index itself.
    Event e{What::WindowOnTop, index < windowTitles_.size() ? windowTitles_[index] : "", {}};
    e.position = static_cast<long long>(index);
    events_.push_back(e);
}

long ScriptedUserInterface::popupList(const std::vector<std::string>& items, long defaultItem) {
    // An empty list is answered with 0 at once: no event is recorded and no answer used.
    if (items.empty()) return 0;
    std::string text;
    // The items are stored as one text, a line each: "Open" and "Close" become "Open\nClose".
    for (const std::string& item : items) text += (text.empty() ? "" : "\n") + item;
    Event e{What::PopupList, text, {}};
    e.position = defaultItem;
    events_.push_back(e);
    // Unlike the other questions, a popup needs no queued answer. With the queue empty, or an
    // answer of another kind in front, it returns the default item without failing the test and
    // leaves the queue as it was.
    if (!answers_.empty()) {
        if (const PopupAnswer* front = std::get_if<PopupAnswer>(&answers_.front())) {
            const long item = front->item;
            answers_.pop_front();
            return item;
        }
    }
    return defaultItem;
}

void ScriptedUserInterface::waitClose() {
    events_.push_back({What::WaitClose, {}, {}});
    waitOpen_ = false;
    // A cancellation set for this wait does not carry over; the next one needs cancelWaitAt again.
    cancelAt_ = 0;
}

std::optional<std::string> ScriptedUserInterface::askText(const std::string& prompt,
                                                          const std::string& title,
                                                          const std::string&) {
    events_.push_back({What::AskText, prompt, title, Icon::Question});
    auto a = take<TextAnswer>("text request", prompt);
    return a ? a->value : std::nullopt;
}

std::optional<std::string> ScriptedUserInterface::askTextOfWidth(const std::string& prompt,
                                                                 const std::string& title,
                                                                 const std::string& initial,
                                                                 unsigned width) {
    // The width is kept in a list of its own, since the event recorded by askText has no place for
    // it. The answer is not cut to that width.
    textWidths_.push_back(width);
    return askText(prompt, title, initial);
}

std::optional<double> ScriptedUserInterface::askNumber(const std::string& prompt,
                                                       const std::string& title, double initial,
                                                       int) {
    Event e{What::AskNumber, prompt, title, Icon::Question};
    // The proposed value is only recorded for the test to check; it is never used as the answer.
    e.initial = initial;
    events_.push_back(e);
    auto a = take<NumberAnswer>("number request", prompt);
    return a ? a->value : std::nullopt;
}

std::optional<double> ScriptedUserInterface::askDigits(const std::string& prompt,
                                                       const std::string& title, double initial,
                                                       unsigned digits) {
    numberWidths_.push_back(digits);
    // Recorded as an ordinary number request and served by answerNumber; only the digit count is
    // noted separately.
    return askNumber(prompt, title, initial, 0);
}

std::optional<runtime::Date> ScriptedUserInterface::askDate(const std::string& prompt,
                                                            const std::string& title,
                                                            runtime::Date initial) {
    Event asked{What::AskDate, prompt, title, Icon::Question};
    // Kept as the Julian day number, in the same event field that holds a number request's
    // proposed value.
    asked.initial = initial.julian();
    events_.push_back(std::move(asked));
    auto a = take<DateAnswer>("date request", prompt);
    return a ? a->value : std::nullopt;
}

std::optional<std::string> ScriptedUserInterface::askFolder(const std::string& title,
                                                            const std::string& start) {
    lastFolderStart_ = start;
    // There is no separate prompt, so the title serves as the event's text as well and texts() can
    // find the request.
    events_.push_back({What::AskFolder, title, title, Icon::Question});
    auto a = take<FolderAnswer>("folder request", title);
    return a ? a->value : std::nullopt;
}

std::optional<std::string> ScriptedUserInterface::askFile(const FileRequest& request) {
    // The event's text is the proposed file name, while a failure in take() quotes the title.
    events_.push_back({What::AskFile, request.name, request.title, Icon::Question});
    lastFileRequest_ = request;
    auto a = take<FileAnswer>("file request", request.title);
    return a ? a->value : std::nullopt;
}

std::optional<int> ScriptedUserInterface::askChoice(const std::string& prompt,
                                                    const std::string& title,
                                                    const std::vector<std::string>& items, int) {
    events_.push_back({What::AskChoice, prompt, title, Icon::Question});
    auto a = take<ChoiceAnswer>("choice request", prompt);
    // Catches a script that no longer fits the list: with 3 items, 0 to 2 are valid and 3 fails
    // the test. The answer is already used up by then, and the program is told that nothing was
    // chosen. An empty choice skips the check.
    if (a && a->value && (*a->value < 0 || *a->value >= int(items.size()))) {
        ADD_FAILURE() << "ScriptedUserInterface: choice " << *a->value << " for \"" << prompt
                      << "\" is outside its " << items.size() << " items";
        return std::nullopt;
    }
    return a ? a->value : std::nullopt;
}

}  // namespace vyr::test
