#pragma once

#include "platform/windows/dialog_template.h"

class QTimer;

namespace vyr::ui {

class TKTASK;

// The wait window of a launched program: a small captionless modal window
// with one "Cancelar" button, placed 12 and 11 dialog units from the top-left
// corner of its owner. Every `periodMs` (timer 7000) it asks the task whether
// it still runs and ends when it does not; Cancelar ends it at once and
// leaves the program running.
class PROCESANDO : public platform::TemplateDialog {
public:
    static constexpr int kTimerId = 7000;

    explicit PROCESANDO(QWidget* owner);

    // Starts the timer over the task (not owned; it must outlive the window).
    void SETUP(TKTASK& task, int periodMs);
    void CANCELAR();
    // Shows the window modally until the task ends or Cancelar.
    void SHOW();

private:
    void tick();

    TKTASK* task_ = nullptr;
    QTimer* timer_;
};

// LAUNCHWHILE over a given owner window.
void LAUNCHWHILE(TKTASK& task, QWidget* owner, int periodMs = 200);

// Installs the PROCESANDO wait window as the task waiter of LAUNCHWHILE
// (over the active window).
void installTaskWaitWindow();

}  // namespace vyr::ui
