/*
 * Shows a small form built from a control table and turns its combo box and edit into one
 * comparison. The constructor empties the shared result array, and SEGUIR fills it again, together
 * with RESULTADO, just before accepting. A caller can therefore tell a finished dialog from a
 * closed one by looking at either.
 */
#include "printing/windows/vfilimporte.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"

namespace vyr::printing {

using platform::ControlKind;

namespace {

// The first text is translated for display; the second travels as item data, so choosing "Distinto
// a" yields "#" in any language.
const std::pair<const char*, const char*> kOperators[] = {
    {"Mayor que", ">"}, {"Menor que", "<"}, {"Igual a", "="}, {"Distinto a", "#"}};

platform::DialogTemplate amountTable() {
    platform::DialogTemplate t;
    t.name = "vFilImporte";
    t.caption = core::TRADUCE_("Filtro de importes");
    t.width = 200;
    t.height = 52;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {100, ControlKind::StaticText, "TITULO", 6, 6, 188, 8,
         core::TRADUCE_("El importe total es")},
        {101, ControlKind::ComboBox, "OPERADOR", 6, 17, 80, 60},
        {102, ControlKind::Edit, "IMPORTE", 90, 17, 104, 12, {}, platform::ControlStyle::Right},
        {103, ControlKind::DefaultButton, "SEGUIR", 134, 34, 60, 14, core::TRADUCE_("Seguir  >>>")},
    };
    return t;
}

}  // namespace

VFILIMPORTE::VFILIMPORTE(QWidget* owner) : TemplateDialog(amountTable(), owner) {
    core::GR_LIMPIA();
    auto* ops = control<QComboBox>("OPERADOR");
    for (const auto& [text, op] : kOperators)
        ops->addItem(platform::toQString(core::TRADUCE_(text)), QString::fromLatin1(op));
    connect(control<QPushButton>("SEGUIR"), &QPushButton::clicked, this, [this] { SEGUIR(); });
    control<QLineEdit>("IMPORTE")->setFocus();
}

void VFILIMPORTE::SEGUIR() {
    const auto amount =
        runtime::readNumber(platform::fromQString(control<QLineEdit>("IMPORTE")->text()));
    // Unreadable text keeps the dialog open and stores nothing. The test is for a missing value,
    // so an amount of 0 passes.
    if (!amount) {
        control<QLineEdit>("IMPORTE")->setFocus();
        return;
    }
    RESULTADO = Condition{
        platform::fromQString(control<QComboBox>("OPERADOR")->currentData().toString()), *amount};
    core::GR_DATOS = runtime::Value::array({RESULTADO->op, RESULTADO->amount});
    accept();
}

}  // namespace vyr::printing
