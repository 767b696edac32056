#pragma once

#include <QPointer>
#include <memory>

#include "platform/user_interface.h"

class QWidget;
class QDialog;

namespace vyr::platform {

class TemplateDialog;

// The user interface of the program, over Qt Widgets (a QApplication must
// exist). Message boxes and questions are modal with the Spanish buttons
// "Aceptar", "Sí", "No" and "Cancelar"; a question closed without an answer
// (Escape, the close button) answers No, or Cancel when it offers Cancel.
//
// The wait window is modeless but blocks the other windows while it is open.
// It has a heading, a text, two progress bars (the first with its percentage)
// and a Cancel button. waitOpen() returns once the window is on the screen
// (or after half a second when no window manager maps it). While the
// caller's long loop runs without threads, every change of a text, and a
// change of a bar at most every 50 ms, lets the pending window events run
// except user input (paints, exposures, moves: the box and the windows it
// uncovers paint, and nothing under the box can be clicked). waitCancelled()
// lets all pending events run, at most every 50 ms, so the Cancel button
// works.
//
// Buttons and input widgets carry object names for tests: "ok", "yes", "no",
// "cancel" in boxes and pickers; the wait window is "vMensEspera" with
// "PRINCIPAL", "TEXTO", "PB", "PORCENTAJE", "PBSEC" and "CANCELAR".
class QtUserInterface : public UserInterface {
public:
    // `owner` (may be null) parents every box and window.
    explicit QtUserInterface(QWidget* owner = nullptr);
    ~QtUserInterface() override;
    void setOwner(QWidget* owner) { owner_ = owner; }

    void message(const std::string& text, const std::string& title, Icon icon) override;
    bool ask(const std::string& text, const std::string& title, bool defaultYes) override;
    bool askWithIcon(const std::string& text, const std::string& title, bool defaultYes,
                     Icon icon) override;
    // QApplication's override cursor, whose stack gives back the previous
    // shape.
    void busyCursorOn() override;
    void busyCursorOff() override;
    bool askRetryCancel(const std::string& text, const std::string& title, Icon icon) override;
    Answer askYesNoCancel(const std::string& text, const std::string& title) override;

    void waitOpen(const std::string& title, const std::string& text, bool cancellable) override;
    void waitHeading(const std::string& text) override;
    void waitText(const std::string& text) override;
    void waitProgress(int bar, long long position, long long total) override;
    bool waitCancelled() override;
    void setWaitCancelQuestion(const std::string& question, const std::string& title) override;
    void waitClose() override;

    std::optional<std::string> askText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    std::optional<std::string> askSecret(const std::string& prompt,
                                         const std::string& title) override;
    std::optional<double> askNumber(const std::string& prompt, const std::string& title,
                                    double initial, int decimals) override;
    std::optional<runtime::Date> askDate(const std::string& prompt, const std::string& title,
                                         runtime::Date initial) override;
    std::optional<std::string> askFolder(const std::string& title,
                                         const std::string& start) override;
    // A list under the title, repeated as the question inside the dialog, and
    // the prompt when it says something else; Enter or a double click takes
    // the current item.
    std::optional<int> askChoice(const std::string& prompt, const std::string& title,
                                 const std::vector<std::string>& items, int initial) override;
    // A file dialog (not the desktop's own) that keeps the program's current
    // folder and hides the read-only box. It opens in the request's folder;
    // without one (or when it does not exist) in the folder of the last file
    // chosen through it, also in an earlier run, else in the user's
    // documents folder.
    std::optional<std::string> askFile(const FileRequest& request) override;
    // The titles of LISTWINDOWSTITLES: this program's windows and those of
    // the other running instances of the suite's programs.
    std::vector<std::string> windowTitles() override;
    // Shows one of this process's windows; another instance's is left alone.
    void showWindowOnTop(std::size_t index) override;

    // The open wait window, or null.
    QDialog* waitWindow() const;

private:
    void cancelPressed();
    bool waitExposed() const;
    // Runs the pending events but user input and repaints the wait window
    // before returning.
    void refreshWait();

    QPointer<QWidget> owner_;
    std::unique_ptr<TemplateDialog> wait_;
    bool cancelled_ = false;
    std::string cancelQuestion_;
    std::string cancelTitle_;
};

}  // namespace vyr::platform
