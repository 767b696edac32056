/*
 * Completes and checks an account code at the moment the user leaves the field. The event handler
 * catches the leaving keys and runs PULSADOENTER, which expands dots, offers matches for a partial
 * code, checks the account and informs the enclosing owner, in that order. The outcome stays in
 * refused_, which the handler reads to decide whether the key goes on.
 */
#include "accounting/windows/slecuenta.h"

#include <QKeyEvent>

#include "accounting/account_code.h"
#include "accounting/windows/account_choosers.h"
#include "accounting/windows/vecuentas.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "runtime/text.h"

namespace vyr::accounting {

SLECUENTA::SLECUENTA(QWidget* parent) : ui::KELDORSLE(parent) {
    FIELDSPEC(data::FSCUENTAX());
    engine().setCharacterFilter([](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

std::string SLECUENTA::EXPANDEPUNTOS() {
    // The base class is named explicitly: the unqualified TEXTVALUE() of this class calls
    // EXPANDEPUNTOS and would recurse without end.
    const std::string expanded = CUENTAEXPANDEPUNTOS(ui::KELDORSLE::TEXTVALUE());
    ui::KELDORSLE::TEXTVALUE(expanded);
    return expanded;
}

SLECUENTA& SLECUENTA::MIRAPARCIAL() {
    const std::string code(runtime::alltrim(TEXTVALUE()));
    // With NDIGITOSCUENTA at 8, "4300" opens the chooser, while an empty text or "43000001"
    // returns here.
    if (code.empty() || code.size() >= static_cast<std::size_t>(core::NDIGITOSCUENTA)) return *this;
    const runtime::Value chosen = ELIGECUENTA(window(), code, 2);
    if (chosen.isString() && !runtime::isBlankText(chosen.asString()))
        ui::KELDORSLE::TEXTVALUE(std::string(runtime::rtrim(chosen.asString())));
    return *this;
}

bool SLECUENTA::accountExists() {
    const std::string code(runtime::alltrim(TEXTVALUE()));
    // A partial code the chooser left as typed is the owner's to judge.
    if (code.size() != static_cast<std::size_t>(core::NDIGITOSCUENTA)) return true;
    if (!runtime::isBlankText(LEECUENTA(code, 2).asString())) return true;
    if (!core::PREGUNTA(
            core::_1(core::TRADUCE_("La cuenta %1 no existe.%n¿ La creamos ahora ?"), code)))
        return false;
    editAccount(window(), 0, code);
    // The chart is read again because the user may leave the editor without making the account.
    return !runtime::isBlankText(LEECUENTA(code, 2).asString());
}

SLECUENTA& SLECUENTA::PULSADOENTER() {
    EXPANDEPUNTOS();
    if (SIBUSCAR) MIRAPARCIAL();
    // Worked out afresh each time, so an earlier refusal does not linger; with existingOnly off it
    // is false and no question is asked.
    refused_ = existingOnly && !accountExists();
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* owner = dynamic_cast<AccountFieldOwner*>(w)) {
            owner->CUENTACAMBIADA(objectName().toStdString(), TEXTVALUE());
            break;
        }
    }
    // Comes after the owner's call, which happens for a refused code too, so the focus ends up
    // here.
    if (refused_) common::SLEPRIMERO(this);
    return *this;
}

bool SLECUENTA::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Shift is not excluded, so Shift+Tab is handled as well; with Ctrl or Alt the key passes
        // straight to the base class.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Down:
                // The field completes itself and lets the key go on to the
                // dialog, which moves on or accepts as usual; when the owner
                // put the focus somewhere itself (the field its account
                // fills), the key has done its work there.
                if (!plain) break;
                PULSADOENTER();
                // Returning true consumes the key. Passing it on would let Tab move the focus a
                // second time, away from the field just chosen.
                if (refused_ || window()->focusWidget() != this) return true;
                break;
            default:
                break;
        }
    }
    return ui::KELDORSLE::event(e);
}

}  // namespace vyr::accounting
