/*
 * Runs the modal question for an account conversion template and leaves the answer in the global
 * CONVERSION_ACTUAL. SETUP must come before the dialog is shown: it computes the setup that
 * ACEPTAR later checks against and empties the global. From then on a non-empty global means an
 * accepted template, and PIDECONVERSION reads its answer from that. DIGITOSCONTAPLUS_ACTUAL has to
 * hold the ContaPlus count before SETUP runs.
 */
#include "exchange/windows/vconversionctas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "platform/system_text.h"

namespace vyr::exchange {

namespace {

// These ids tie the control table to the lookups in the class, so both sides must use the same
// constant.
enum : int {
    kCancelar = 100,
    kDestino = 101,
    kConversion = 102,
    kOrigen = 103,
    kExplicacion = 104,
    kAceptar = 105,
    kFormato = 106,
};

platform::DialogTemplate conversionTemplate() {
    using platform::ControlKind;
    namespace style = platform::ControlStyle;
    const platform::ControlFont bold{"MS Sans Serif", 8, true};
    platform::DialogTemplate t;
    t.name = "vConversionCtas";
    t.caption = core::TRADUCE_("Conversión de cuentas");
    t.width = 330;
    t.height = 113;
    t.controls = {
        {kCancelar, ControlKind::Button, "CANCELAR", 189, 89, 53, 12, "Cancelar"},
        {kDestino, ControlKind::StaticText, "DESTINO", 2, 50, 93, 10, "Destino :", style::Right,
         bold},
        {kConversion, ControlKind::Edit, "CONVERSION", 102, 48, 57, 11},
        {kOrigen, ControlKind::StaticText, "ORIGEN", 29, 25, 134, 11, "Origen", style::None, bold},
        {kExplicacion, ControlKind::StaticText, "EXPLICACION", 186, 8, 136, 35,
         "Las letras indican la posición de cada dígito en la contabilidad de donde se toman "
         "los datos"},
        {kAceptar, ControlKind::DefaultButton, "ACEPTAR", 110, 90, 53, 12, "Aceptar"},
        // Four lines high where the resource has three: the substitute font
        // needs the fourth.
        {kFormato, ControlKind::StaticText, "FORMATO", 188, 43, 134, 35,
         "Formato de conversión, puede contener dígitos ( 0 al 9 ) fijos para rellenar y las "
         "letras que son las posiciones en el origen"},
    };
    // The table's texts are source literals; the dialog shows them in the
    // program's code page.
    for (auto& c : t.controls) c.text = core::TRADUCE_(c.text);
    return t;
}

}  // namespace

VCONVERSIONCTAS::VCONVERSIONCTAS(QWidget* owner) : TemplateDialog(conversionTemplate(), owner) {
    setModal(true);
    core::W_(this);
    auto* edit = control<QLineEdit>(kConversion);
    // Positions are capital letters: what the user types arrives in capitals.
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        // setText moves the cursor to the end, so the position is saved and put back; otherwise a
        // letter typed in the middle would throw the user to the end. setText does not emit
        // textEdited, so the handler does not call itself.
        const int at = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(at);
    });
    connect(control<QPushButton>(kAceptar), &QPushButton::clicked, this, [this] { ACEPTAR(); });
    connect(control<QPushButton>(kCancelar), &QPushButton::clicked, this, [this] { CANCELAR(); });
}

void VCONVERSIONCTAS::SETUP(bool isImport) {
    setup_ = conversionSetup(isImport ? Direction::Import : Direction::Export, core::NDIGITOSCUENTA,
                             DIGITOSCONTAPLUS_ACTUAL);
    control<QLabel>(kOrigen)->setText(platform::toQString(setup_.originLabel));
    control<QLabel>(kDestino)->setText(platform::toQString(setup_.destinationLabel));
    auto* edit = control<QLineEdit>(kConversion);
    // A destination count of 0 still leaves room for one character. The limit is set before the
    // default text, which is cut to it if longer.
    edit->setMaxLength(std::max(setup_.destinationDigits, 1));
    edit->setText(platform::toQString(setup_.defaultTemplate));
    // The user types the template at once, over the default, and accepts
    // with Enter.
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    // Escape and the close box reject the dialog without passing through CANCELAR, so the global
    // has to be empty already for them to count as a cancel.
    CONVERSION_ACTUAL = AccountConversion();
}

void VCONVERSIONCTAS::ACEPTAR() {
    const TemplateCheck check =
        checkTemplate(setup_, platform::fromQString(control<QLineEdit>(kConversion)->text()));
    // A refused template leaves both the typed text and CONVERSION_ACTUAL as they were, so the
    // user can correct it and accept again.
    if (!check.conversion) {
        core::MUESTRAERROR(check.message);
        return;
    }
    CONVERSION_ACTUAL = *check.conversion;
    accept();
}

void VCONVERSIONCTAS::CANCELAR() {
    CONVERSION_ACTUAL = AccountConversion();
    reject();
}

bool PIDECONVERSION(QWidget* owner, bool isImport) {
    VCONVERSIONCTAS dialog(owner);
    dialog.SETUP(isImport);
    dialog.exec();
    // The result code of exec is not used; whether a conversion was left behind decides.
    return !CONVERSION_ACTUAL.empty();
}

}  // namespace vyr::exchange
