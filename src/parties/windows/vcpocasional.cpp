/*
 * Asks for the name, tax number and account of an occasional party and returns them without
 * storing anything itself. askOccasionalParty sets the title and the preset account, shows the
 * dialog and reads `result`. The account has no entry field: it is kept in `account_`, which
 * PONCUENTA sets both for the preset and for an account picked in BUSCARCUENTA. CONTROLERRORES
 * tests the typed values against the table given to the constructor, which is held by reference
 * and must outlive the dialog.
 */
#include "parties/windows/vcpocasional.h"

#include <QLabel>
#include <QPushButton>

#include "accounting/account_code.h"
#include "accounting/windows/edicioncuentas.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/party_editing.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {

namespace {

using platform::ControlKind;
using platform::toQString;

platform::DialogTemplate vCPOcasional() {
    platform::DialogTemplate t;
    t.name = "VCPOCASIONAL";
    t.width = 280;
    t.height = 62;
    t.controls = {
        {106, ControlKind::StaticText, "LNOMBRE", 4, 8, 40, 10,
         "Nombre :", platform::ControlStyle::Right},
        {104, ControlKind::StaticText, "LNIF", 4, 24, 40, 10,
         "NIF :", platform::ControlStyle::Right},
        {103, ControlKind::StaticText, "LCUENTA", 4, 42, 40, 10,
         "Cuenta :", platform::ControlStyle::Right},
        {102, ControlKind::Button, "BUSCARCUENTA", 48, 40, 16, 13},
        {105, ControlKind::StaticText, "TEXTOCUENTA", 68, 42, 206, 10},
    };
    return t;
}

}  // namespace

VCPOCASIONAL::VCPOCASIONAL(QWidget* owner, data::JSERVER& table)
    : ui::JDDW(owner, vCPOcasional()), table_(table) {
    setObjectName(QStringLiteral("VCPOCASIONAL"));
    // The title stays empty here because it depends on the kind of party; askOccasionalParty sets
    // it once the dialog is built.
    setWindowTitle(QString());
    NOMBRE = maskedField(*this, "NOMBRE", 48, 6, 226, data::C64M());
    NIF = maskedField(*this, "NIF", 48, 22, 90, data::C20M());
    setTabOrder(NOMBRE, NIF);
    TEXTOCUENTA = control<QLabel>("TEXTOCUENTA");
    control<QPushButton>("BUSCARCUENTA")->setIcon(QIcon(common::BMPBUSCAR{}));
    onClick(*this, "BUSCARCUENTA", [this] { BUSCARCUENTA(); });
    core::W_(this);
    POSTINIT();
}

void VCPOCASIONAL::PONCUENTA(const std::string& account) {
    account_ = std::string(runtime::alltrim(account));
    if (!account_.empty()) {
        TEXTOCUENTA->setText(toQString(
            account_ + " " + std::string(runtime::rtrim(accounting::NOMBRECUENTA(account_)))));
    }
}

// The account list answers through the global GR_DATOS, not through a return value. The account
// code is the second element of the array, hence the size test before [1] is read. GR_LIMPIA comes
// last because `chosen` refers to that global data, and it runs even when nothing was picked, so
// that no stale answer is left for the next reader.
void VCPOCASIONAL::BUSCARCUENTA() {
    accounting::EDICIONCUENTAS(this, true, false, {});
    if (core::GR_CONDATOS()) {
        const runtime::ArrayRef& chosen = core::GR_DATOS.asArray();
        if (chosen && chosen->size() > 1) PONCUENTA((*chosen)[1].asString());
    }
    core::GR_LIMPIA();
}

std::optional<bool> VCPOCASIONAL::CONTROLERRORES() {
    if (runtime::alltrim(NOMBRE->TEXTVALUE()).empty()) {
        core::MUESTRAERRORF(core::TRADUCE_("Falta indicar el nombre"), NOMBRE);
        return false;
    }
    const std::string taxId(runtime::alltrim(NIF->TEXTVALUE()));
    if (taxId.empty()) {
        core::MUESTRAERRORF(core::TRADUCE_("El NIF es obligatorio"), NIF);
        return false;
    }
    // This comes after the blank test, so the search is never made with an empty number. The
    // number is trimmed first, so blanks typed around it do not reach the comparison.
    if (const std::optional<std::string> owner = occasionalTaxIdOwner(table_, taxId)) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("Ya existe : %1 con el mismo NIF"), *owner));
        return false;
    }
    // This message names no field to return to, as the account can only be changed through the
    // BUSCARCUENTA button.
    if (account_.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Falta indicar la cuenta"));
        return false;
    }
    return true;
}

bool VCPOCASIONAL::GRABADATOS_() {
    // The values are given by position, so their order must match the members of OccasionalParty.
    // The account was already trimmed by PONCUENTA.
    result = OccasionalParty{NOMBRE->TEXTVALUE(), NIF->TEXTVALUE(), account_};
    return true;
}

std::optional<OccasionalParty> askOccasionalParty(QWidget* owner, data::JSERVER& table,
                                                  const std::string& caption,
                                                  const std::string& account) {
    VCPOCASIONAL dialog(owner, table);
    dialog.setWindowTitle(toQString(caption));
    dialog.SETUP(131);
    dialog.PONCUENTA(account);
    dialog.SHOW();
    return dialog.result;
}

}  // namespace vyr::parties
