#include "ui/windows/vadvierte.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/windows/window_texts.h"
#include "platform/system_text.h"
#include "settings/rpargen.h"

namespace vyr::ui {

namespace {

platform::DialogTemplate advierteTable() {
    using platform::ControlKind;
    namespace Style = platform::ControlStyle;
    const platform::ControlFont bold{"MS Sans Serif", 8, true};
    platform::DialogTemplate t;
    t.name = "VADVIERTE";
    t.caption = "Advertencia";
    t.width = 340;
    t.height = 111;
    t.font = {"MS Shell Dlg", 8};
    t.backgroundColor = 0x800000;
    t.controls = {
        {100, ControlKind::DefaultButton, "OCCCANCELAR", 184, 72, 66, 12, "&Si, cancelar",
         Style::None, bold},
        {101, ControlKind::CheckBox, "ODCNOMOSTRAR", 0, 99, 340, 12,
         "No volver a mostrar esta advertencia", Style::None, bold},
        {102, ControlKind::MultiLineEdit, "ODCTEXTO", 10, 12, 320, 52, "", Style::ReadOnly, bold},
        {103, ControlKind::Button, "OCCSEGUIR", 276, 72, 53, 12, "&Continuar"},
    };
    t.controls[1].backgroundColor = 0xFFF4F4;
    t.controls[2].backgroundColor = 0xFFFFFF;
    t.controls[2].textColor = 0x000000;
    return t;
}

}  // namespace

VADVIERTE::VADVIERTE(QWidget* owner) : platform::TemplateDialog(advierteTable(), owner) {
    setModal(true);
    if (auto* text = control<QPlainTextEdit>(102)) {
        text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The text box's base colour: a readable light box on the red dialog.
        QPalette p = text->palette();
        p.setColor(QPalette::Base, QColor(255, 255, 255));
        p.setColor(QPalette::Text, QColor(0, 0, 0));
        text->setPalette(p);
    }
    if (auto* check = control<QCheckBox>(101)) {
        QPalette p = check->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        check->setPalette(p);
    }
    if (auto* cancel = control<QPushButton>(100))
        QObject::connect(cancel, &QPushButton::clicked, this, [this] { CANCELAR(); });
    if (auto* go = control<QPushButton>(103))
        QObject::connect(go, &QPushButton::clicked, this, [this] { SEGUIR(); });
    core::W_(this);
}

void VADVIERTE::setText(const std::string& text) {
    QString shown = platform::toQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (auto* box = control<QPlainTextEdit>(102)) box->setPlainText(shown);
}

void VADVIERTE::showCancel(bool show) {
    if (auto* cancel = control<QPushButton>(100)) {
        cancel->setVisible(show);
        // Without its cancel button Enter has no default button to press.
        cancel->setDefault(show);
    }
}

void VADVIERTE::SEGUIR() {
    CANCELADO = false;
    accept();
}

void VADVIERTE::CANCELAR() { reject(); }

bool VADVIERTE::doNotShowAgain() const {
    auto* check = control<QCheckBox>(101);
    return check && check->isChecked();
}

AdvierteAnswer ADVIERTE(QWidget* owner, const std::string& text, bool withCancel) {
    VADVIERTE dialog(owner);
    dialog.setText(text);
    dialog.showCancel(withCancel);
    dialog.exec();
    return {dialog.CANCELADO, dialog.doNotShowAgain()};
}

void installWarningDialog() {
    settings::installWarningBox([](const std::string& text, bool withCancel) {
        const AdvierteAnswer answer = ADVIERTE(QApplication::activeWindow(), text, withCancel);
        return settings::WarningAnswer{answer.cancelled, answer.doNotShowAgain};
    });
}

}  // namespace vyr::ui
