#include "shell/windows/new_company_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "runtime/text.h"

namespace vyr::shell {

namespace {

platform::DialogTemplate dialogLayout() {
    using platform::ControlKind;
    platform::DialogTemplate t;
    t.name = "vNEmpresas";
    t.caption = core::TRADUCE_("Nueva empresa");
    t.width = 270;
    t.height = 78;
    t.controls = {
        {100, ControlKind::Edit, "NUMERO", 58, 10, 20, 12},
        {101, ControlKind::Edit, "NOMBRE", 58, 36, 199, 13},
        {102, ControlKind::StaticText, "TEXTONUMERO", 90, 10, 166, 12},
        {103, ControlKind::StaticText, "FIXEDTEXT1", 2, 38, 52, 10, core::TRADUCE_("Nombre :")},
        {104, ControlKind::StaticText, "FIXEDTEXT2", 2, 11, 52, 10, core::TRADUCE_("Número  :")},
        {1, ControlKind::DefaultButton, "ACEPTAR", 150, 58, 50, 14, core::TRADUCE_("Aceptar")},
        {2, ControlKind::Button, "CANCELAR", 207, 58, 50, 14, core::TRADUCE_("Cancelar")},
    };
    return t;
}

}  // namespace

VNEMPRESAS::VNEMPRESAS(QWidget* owner) : platform::TemplateDialog(dialogLayout(), owner) {
    auto* number = control<QLineEdit>("NUMERO");
    number->setMaxLength(3);
    number->setInputMask("999");
    control<QLineEdit>("NOMBRE")->setMaxLength(64);
    // The state follows the typed number (the focus moving on, and each key).
    connect(number, &QLineEdit::textChanged, this, [this] { PONTEXTONUMERO(); });
    connect(number, &QLineEdit::editingFinished, this, [this] { PONTEXTONUMERO(); });
    connect(control<QPushButton>("ACEPTAR"), &QPushButton::clicked, this, [this] { ACEPTAR(); });
    connect(control<QPushButton>("CANCELAR"), &QPushButton::clicked, this, &QDialog::reject);
}

void VNEMPRESAS::SETUP2(const std::string& name) {
    setWindowTitle(platform::toQString(core::TRADUCE_("Nueva empresa")));
    const std::vector<CompanyRecord> list = companyRecords();
    numbers_ = std::make_unique<NewCompanyNumbers>(list, scanCompanyFolders(core::CARPETARAIZ));
    control<QLineEdit>("NUMERO")->setText(QString::number(numbers_->proposal()));
    if (!name.empty()) control<QLineEdit>("NOMBRE")->setText(platform::toQString(name));
    PONTEXTONUMERO();
}

double VNEMPRESAS::typedNumber() const {
    return control<QLineEdit>("NUMERO")->text().trimmed().toInt();
}

void VNEMPRESAS::PONTEXTONUMERO() {
    if (!numbers_) return;
    control<QLabel>("TEXTONUMERO")
        ->setText(platform::toQString(numbers_->stateText(typedNumber())));
}

void VNEMPRESAS::ACEPTAR() {
    if (!numbers_) return;
    const std::string name = platform::fromQString(control<QLineEdit>("NOMBRE")->text());
    const NewCompanyNumbers::Refusal refusal = numbers_->check(typedNumber(), name);
    if (!refusal.message.empty()) {
        core::MUESTRAERROR(refusal.message);
        control(refusal.field)->setFocus();
        return;
    }
    answer = std::make_pair(int(typedNumber()), std::string(runtime::alltrim(name)));
    accept();
}

}  // namespace vyr::shell
