/*
 * Asks for an amount and whether it is a collection or a payment, and gives both back as one
 * signed number. installAmountDialog stores a function in amountDialog(), through which callers
 * open the dialog by window handle. SETUP fills the controls, ACEPTAR or CANCELAR sets IMPORTE,
 * and the function returns that value once the dialog has closed.
 */
#include "treasury/windows/vleeimporte.h"

#include <QPushButton>
#include <QRadioButton>

#include "common/amount_tests.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "runtime/value.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {

namespace {

// These numbers tie the two radio buttons of the template to collection() and payment().
constexpr int kCobro = 102;
constexpr int kPago = 103;

platform::DialogTemplate vLeeImporte() {
    using platform::ControlKind;
    namespace Style = platform::ControlStyle;
    const platform::ControlFont bold{"Microsoft Sans Serif", 10, true};
    platform::DialogTemplate t;
    t.name = "vLeeImporte";
    t.width = 190;
    t.height = 62;
    t.controls = {
        {100, ControlKind::StaticText, "ROTULO", 6, 9, 56, 12, "Importe :", Style::Right, bold},
        {kCobro, ControlKind::Radio, "COBRO", 16, 28, 60, 12, "Cobro", Style::Group, bold},
        {kPago, ControlKind::Radio, "PAGO", 80, 28, 60, 12, "Pago", Style::None, bold},
        {104, ControlKind::DefaultButton, "ACEPTAR", 30, 44, 60, 15, "Aceptar", Style::None, bold},
        {105, ControlKind::Button, "CANCELAR", 100, 44, 60, 15, "Cancelar"},
    };
    return platform::withW1252Texts(t);
}

}  // namespace

VLEEIMPORTE::VLEEIMPORTE(QWidget* owner) : TemplateDialog(vLeeImporte(), owner) {
    setObjectName(QStringLiteral("VLEEIMPORTE"));
    setModal(true);
    amount_ = parties::maskedField(*this, "IMPORTE", 66, 8, 90, data::FEIMPORTES());
    parties::onClick(*this, "ACEPTAR", [this] { ACEPTAR(); });
    parties::onClick(*this, "CANCELAR", [this] { CANCELAR(); });
    core::W_(this);
}

QRadioButton* VLEEIMPORTE::collection() const { return control<QRadioButton>(kCobro); }
QRadioButton* VLEEIMPORTE::payment() const { return control<QRadioButton>(kPago); }

void VLEEIMPORTE::SETUP(AmountPreset preset) {
    // An amount that counts as zero is shown as an empty field rather than as a figure.
    if (common::ESCERO3(preset.shown))
        amount_->TEXTVALUE("");
    else
        amount_->VALUE__(runtime::Value(preset.shown));
    (preset.payment ? payment() : collection())->setChecked(true);
    // A close that passes through neither ACEPTAR nor CANCELAR therefore gives 0, the same as a
    // cancel.
    IMPORTE = 0;
}

void VLEEIMPORTE::ACEPTAR() {
    const runtime::Value value = amount_->VALUE();
    // A field without a number counts as 0.
    const double typed = value.isNumber() ? value.asNumber() : 0;
    // The sign carries the kind: 120.50 typed gives 120.50 with "Cobro" and -120.50 with "Pago".
    IMPORTE = payment()->isChecked() ? -typed : typed;
    accept();
}

void VLEEIMPORTE::CANCELAR() {
    IMPORTE = 0;
    reject();
}

void installAmountDialog() {
    // This must run before the first use of amountDialog() that expects this window.
    amountDialog() = [](platform::WindowHandle owner, const std::string& caption,
                        AmountPreset preset) {
        VLEEIMPORTE dialog(platform::widgetOf(owner));
        dialog.setWindowTitle(platform::toQString(caption));
        dialog.SETUP(preset);
        // The result of exec() is not needed, since IMPORTE is already 0 after a cancel. It is
        // read while the dialog still exists.
        dialog.exec();
        return dialog.IMPORTE;
    };
}

}  // namespace vyr::treasury
