#pragma once

#include <cstdint>
#include <string>

namespace vyr::core {

// The one wait box of long processes: a heading, a middle text, an optional
// Cancel button and two progress bars, drawn by the installed user interface.
// This class keeps the box's state and its rules: the main bar only moves
// forward (it shows the highest whole percentage reached since its total was
// set), the second bar follows every position, and the Cancel button asks
// "¿ Interrumpimos el proceso ?" before the process sees the interruption.
class VMENSESPERA {
public:
    // Opens the box in the user interface with an empty heading and no text.
    VMENSESPERA();
    ~VMENSESPERA();
    VMENSESPERA(const VMENSESPERA&) = delete;
    VMENSESPERA& operator=(const VMENSESPERA&) = delete;

    // Closes the box in the user interface (once).
    void TERMINAR();
    // The heading line.
    void PRINCIPAL(const std::string& heading);
    // The middle text.
    void TEXTO(const std::string& text);
    // Shows or hides the Cancel button.
    void showCancel(bool shown);
    // Main bar: sets the total, shows the bar, forgets the highest percentage
    // shown and moves to position 0.
    void PONTOTAL(std::int64_t total);
    // Main bar: position of the total; the bar moves only when the whole
    // percentage (halves up, at most 100) exceeds the highest shown so far.
    void POSICION(std::int64_t position);
    void hideMain();
    // Second bar: total and position; the bar follows every position.
    void PONTOTALSEC(std::int64_t total);
    void POSICIONSEC(std::int64_t position);
    void hideSecond();
    // True once the user pressed Cancel and confirmed it, for the rest of the
    // box's life.
    bool SICANCELADO();

    // The percentage shown on the main bar, -1 while hidden.
    int mainPercent() const { return mainShown_ ? mainPercent_ : -1; }
    // The percentage shown on the second bar, -1 while hidden.
    int secondPercent() const { return secondShown_ ? secondPercent_ : -1; }

private:
    void reopen();

    bool open_ = true;
    bool cancelled_ = false;
    bool cancelShown_ = false;
    std::string heading_;
    std::string text_;
    std::int64_t total_ = 0;
    std::int64_t totalSec_ = 0;
    int highest_ = 0;
    bool mainShown_ = true;
    int mainPercent_ = 0;
    bool secondShown_ = false;
    int secondPercent_ = 0;
};

// The whole percentage of `position` over `total`, halves away from zero, at
// most 100; 0 for a total of 0 or less.
int waitPercent(std::int64_t position, std::int64_t total);

// The box now open, or null.
VMENSESPERA* MENSESPERA_ACTUAL();

// The free functions every process uses. All but MENSESPERA do nothing when
// no box is open (MENSESPERACANCELADO then answers false).
//
// Opens the box (ending any box already open) with the text, the Cancel
// button when `cancel`, and the main bar at `total` (0 hides it).
void MENSESPERA(const std::string& text, bool cancel = false, std::int64_t total = 0);
void CAMBIOMENSESPERA(const std::string& text, bool cancel, std::int64_t total);
void MENSESPERATEXTO(const std::string& text);
void MENSESPERAPRINCIPAL(const std::string& heading);
// Non-zero: new total and position 0; zero: hides the main bar.
void MENSESPERATOTAL(std::int64_t total);
void MENSESPERAPOSICION(std::int64_t position);
// Non-zero: new total and position 0; zero: hides the second bar.
void MENSESPERATOTALSEC(std::int64_t total);
void MENSESPERAPOSICIONSEC(std::int64_t position);
bool MENSESPERACANCELADO();
void FINMENSESPERA();

// Opens the wait box as MENSESPERA does and closes it (FINMENSESPERA) on
// every way out of the scope that holds it: a failed write that returns
// early, or an error thrown, leaves no box open.
class ScopedWaitBox {
public:
    explicit ScopedWaitBox(const std::string& text, bool cancel = false, std::int64_t total = 0) {
        MENSESPERA(text, cancel, total);
    }
    ~ScopedWaitBox() { FINMENSESPERA(); }
    ScopedWaitBox(const ScopedWaitBox&) = delete;
    ScopedWaitBox& operator=(const ScopedWaitBox&) = delete;
};

}  // namespace vyr::core
