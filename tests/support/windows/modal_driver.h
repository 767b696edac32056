#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vyr::test {

// Runs `action` on the next modal window that opens (QApplication's active
// modal widget other than `skip`), from inside that window's own event loop, so
// a test can answer a box that a call it is about to make will show. Gives up
// after `timeoutMs` and fails the test.
void whenModalShows(std::function<void(QWidget*)> action, int timeoutMs = 5000,
                    QWidget* skip = nullptr);

// Runs `action` on the next active modal window that `matches`, from inside
// that window's own event loop; modal windows that do not match are waited
// past. Gives up after `timeoutMs` and fails the test.
void whenActiveModal(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> action,
                     int timeoutMs = 5000);

// The same for the next active modal window of class T.
template <class T>
void whenModalOf(std::function<void(T&)> action, int timeoutMs = 5000) {
    whenActiveModal([](QWidget* w) { return dynamic_cast<T*>(w) != nullptr; },
                    [action](QWidget* w) { action(*dynamic_cast<T*>(w)); }, timeoutMs);
}

// Clicks item `n` (from 1, separators counted as the menu lists them) of the
// next pop-up menu that opens, from inside its own event loop. Gives up after
// `timeoutMs` and fails the test.
void pickPopupItem(int n, int timeoutMs = 5000);

// Clicks the button named `objectName` inside `window`; fails the test when it
// is missing.
void clickButton(QWidget* window, const QString& objectName);

}  // namespace vyr::test
