#pragma once

#include <optional>
#include <string>

#include "runtime/date.h"
#include "runtime/value.h"
#include "ui/clavisos.h"

namespace vyr::ui {

// What the reminders window shows and does with its store, without widgets:
// one due reminder at a time, browsing, postponing, and the changes the
// reader may make, all in memory until the window closes.
class ReminderBrowser {
public:
    // Opens on the first due reminder.
    explicit ReminderBrowser(CLAVISOS& store);

    // What the window shows now.
    struct View {
        bool any = false;         // a reminder is shown
        bool come = false;        // its date has come (dark red box)
        std::string message;      // the text, or "No hay avisos para hoy"
        std::string status;       // "Queda(n) 3 día(s), previsto para el LUNES : 23/03/2026"
        bool previous = false;    // Anterior enabled
        bool next = false;        // Siguiente enabled
        bool onReminder = false;  // Editar, Eliminar and Fecha enabled
    };
    View view() const;
    // The caption: the day name, the long date of today and "AVISOS".
    std::string caption() const;

    void SIGUIENTE();
    void ANTERIOR();
    // Postpones the shown reminder: k 0 a week, 1 a month, 2 a year, 3 to
    // `chosen` (nothing without a date). It is sorted again and the window
    // goes on at the first due reminder from there.
    void CAMBIARFECHAS(int k, std::optional<runtime::Date> chosen = std::nullopt);
    // The "Cambios" pop-up menu (numbered from 1000), greyed items marked.
    runtime::Array changesMenu() const;
    // The rows of the reminder pick list: date, text, notice days.
    runtime::Array pickRows() const;
    // Stores an accepted edit of entry n (0 for a new one) and answers its
    // position after sorting; `show` makes it the shown reminder.
    int store(int n, const std::string& encoded, runtime::Date date, int notice, bool show);
    // Deletes entry n; the current position stays where it was, and
    // REPONER then shows the due reminder found there.
    void remove(int n);
    // The question asked before deleting entry n.
    std::string deleteQuestion(int n) const;
    // The shown reminder, or the first due one from it, or the last due one
    // before it.
    void REPONER();

    int current() const { return current_; }
    bool changed() const { return changed_; }
    bool mayManage() const { return store_.reader().mayManage; }
    CLAVISOS& reminders() { return store_; }

private:
    CLAVISOS& store_;
    int current_ = 0;
    bool changed_ = false;
};

}  // namespace vyr::ui
