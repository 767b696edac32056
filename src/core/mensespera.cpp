/*
 * Runs the single wait box shown during long processes. The free functions reach the box through
 * one owning pointer in current() and pass it texts, totals and positions; the box remembers them,
 * applies its progress rules and draws through platform::ui(). Opening the box puts it in that
 * pointer, and emptying the pointer closes it, so calls made with no box open do nothing. What is
 * remembered lets the box be opened again with the same contents.
 */
#include "core/mensespera.h"

#include <cstdlib>
#include <memory>

#include "core/traduce.h"
#include "platform/user_interface.h"

namespace vyr::core {

namespace {

std::unique_ptr<VMENSESPERA>& current() {
    static std::unique_ptr<VMENSESPERA> box;
    return box;
}

}  // namespace

// Integer division drops the fraction, and the remainder then decides the rounding: 1 of 8 gives
// 100 / 8 = 12 remainder 4, and 2 * 4 >= 8 makes it 13. A negative position rounds away from zero
// too and has no lower limit.
int waitPercent(std::int64_t position, std::int64_t total) {
    if (total <= 0) return 0;
    std::int64_t product = position * 100;
    std::int64_t quotient = product / total;
    std::int64_t remainder = product % total;
    if (2 * std::llabs(remainder) >= total) quotient += product < 0 ? -1 : 1;
    return static_cast<int>(quotient > 100 ? 100 : quotient);
}

VMENSESPERA::VMENSESPERA() {
    auto& ui = platform::ui();
    // The Cancel button asks before it reports: the process sees only a
    // confirmed interruption.
    ui.setWaitCancelQuestion(TRADUCE_("¿ Interrumpimos el proceso ?"), TRADUCE_("Pregunta"));
    ui.waitOpen(heading_, text_, cancelShown_);
}

VMENSESPERA::~VMENSESPERA() { TERMINAR(); }

// Both an explicit call and the destructor come here; open_ lets waitClose run once.
void VMENSESPERA::TERMINAR() {
    if (!open_) return;
    open_ = false;
    platform::ui().waitClose();
}

// The user interface shows the Cancel button as it opens the box: showing or
// hiding it opens the box again with everything it shows.
void VMENSESPERA::reopen() {
    auto& ui = platform::ui();
    ui.waitOpen(heading_, text_, cancelShown_);
    // A bar's total is 100 while it is shown and 0 while it is hidden, as in hideMain and
    // hideSecond.
    ui.waitProgress(1, mainShown_ ? mainPercent_ : 0, mainShown_ ? 100 : 0);
    ui.waitProgress(2, secondShown_ ? secondPercent_ : 0, secondShown_ ? 100 : 0);
}

void VMENSESPERA::PRINCIPAL(const std::string& heading) {
    heading_ = heading;
    platform::ui().waitHeading(heading);
}

void VMENSESPERA::TEXTO(const std::string& text) {
    text_ = text;
    platform::ui().waitText(text);
}

void VMENSESPERA::showCancel(bool shown) {
    if (shown == cancelShown_) return;
    // Set before reopen, which reads it to open the box.
    cancelShown_ = shown;
    reopen();
}

void VMENSESPERA::PONTOTAL(std::int64_t total) {
    total_ = total;
    mainShown_ = true;
    highest_ = 0;
    platform::ui().waitProgress(1, mainPercent_, 100);
    POSICION(0);
}

void VMENSESPERA::POSICION(std::int64_t position) {
    int percent = waitPercent(position, total_);
    // Positions within the same whole percentage stop here without a drawing call, so a process
    // may report very often. With a total of 200, position 1 gives 1 and position 2 draws nothing
    // more.
    if (percent <= highest_) return;
    highest_ = percent;
    mainPercent_ = percent;
    if (mainShown_) platform::ui().waitProgress(1, percent, 100);
}

void VMENSESPERA::hideMain() {
    mainShown_ = false;
    platform::ui().waitProgress(1, 0, 0);
}

void VMENSESPERA::PONTOTALSEC(std::int64_t total) {
    totalSec_ = total;
    // Set first, because POSICIONSEC draws only while the bar is shown.
    secondShown_ = true;
    POSICIONSEC(0);
}

void VMENSESPERA::POSICIONSEC(std::int64_t position) {
    secondPercent_ = waitPercent(position, totalSec_);
    if (secondShown_) platform::ui().waitProgress(2, secondPercent_, 100);
}

void VMENSESPERA::hideSecond() {
    secondShown_ = false;
    platform::ui().waitProgress(2, 0, 0);
}

bool VMENSESPERA::SICANCELADO() {
    // A confirmed interruption is kept, so the user interface is not asked again; once the box is
    // closed, the last answer stands.
    if (!cancelled_ && open_) cancelled_ = platform::ui().waitCancelled();
    return cancelled_;
}

// The pointer belongs to current() and dangles after the next MENSESPERA or FINMENSESPERA.
VMENSESPERA* MENSESPERA_ACTUAL() { return current().get(); }

void MENSESPERA(const std::string& text, bool cancel, std::int64_t total) {
    // The old box must go before the new one is built: otherwise its destructor would run after
    // the new waitOpen, and its waitClose would come last.
    current().reset();
    current() = std::make_unique<VMENSESPERA>();
    CAMBIOMENSESPERA(text, cancel, total);
}

void CAMBIOMENSESPERA(const std::string& text, bool cancel, std::int64_t total) {
    VMENSESPERA* box = MENSESPERA_ACTUAL();
    if (!box) return;
    box->TEXTO(text);
    box->showCancel(cancel);
    if (total != 0) {
        box->PONTOTAL(total);
    } else {
        // A new box starts with its main bar marked as shown, so a total of 0 has to hide it
        // explicitly.
        box->hideMain();
    }
}

void MENSESPERATEXTO(const std::string& text) {
    if (VMENSESPERA* box = MENSESPERA_ACTUAL()) box->TEXTO(text);
}

void MENSESPERAPRINCIPAL(const std::string& heading) {
    if (VMENSESPERA* box = MENSESPERA_ACTUAL()) box->PRINCIPAL(heading);
}

void MENSESPERATOTAL(std::int64_t total) {
    VMENSESPERA* box = MENSESPERA_ACTUAL();
    if (!box) return;
    if (total != 0) {
        box->PONTOTAL(total);
    } else {
        box->hideMain();
    }
}

void MENSESPERAPOSICION(std::int64_t position) {
    if (VMENSESPERA* box = MENSESPERA_ACTUAL()) box->POSICION(position);
}

void MENSESPERATOTALSEC(std::int64_t total) {
    VMENSESPERA* box = MENSESPERA_ACTUAL();
    if (!box) return;
    if (total != 0) {
        box->PONTOTALSEC(total);
    } else {
        box->hideSecond();
    }
}

void MENSESPERAPOSICIONSEC(std::int64_t position) {
    if (VMENSESPERA* box = MENSESPERA_ACTUAL()) box->POSICIONSEC(position);
}

bool MENSESPERACANCELADO() {
    VMENSESPERA* box = MENSESPERA_ACTUAL();
    return box && box->SICANCELADO();
}

void FINMENSESPERA() { current().reset(); }

}  // namespace vyr::core
