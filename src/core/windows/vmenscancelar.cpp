/*
 * Asks a yes/no question in a small modal box and returns the answer as a bool. A button click, or
 * a letter key that keyPressEvent turns into one, stores the answer in respuesta_ and ends the
 * dialog. runCancelConfirmation reads that member after exec and ignores the dialog's result code.
 */
#include "core/windows/vmenscancelar.h"

#include <QKeyEvent>
#include <QPushButton>

#include "core/windows/window_texts.h"
#include "runtime/codepage.h"

namespace vyr::core {

namespace {

using platform::ControlKind;

// Works out to 0xB66D6D, used for both the box and the question's label.
constexpr std::uint32_t kBackground = (182u << 16) | (109u << 8) | 109u;

platform::DialogTemplate cancelTemplate() {
    platform::DialogTemplate t;
    t.name = "vMensCancelar";
    t.caption = runtime::w1252("Comprobación");
    t.width = 81;
    t.height = 42;
    t.backgroundColor = kBackground;
    platform::DialogControl question(101, ControlKind::StaticText, "TEXTO", 0, 3, 81, 13,
                                     "¿ Cancelamos ?", platform::ControlStyle::Centered,
                                     platform::ControlFont{"Microsoft Sans Serif", 10, true});
    question.backgroundColor = kBackground;
    t.controls = {
        {100, ControlKind::DefaultButton, "SI", 8, 20, 28, 18, "&SI"},
        question,
        {102, ControlKind::Button, "NO", 44, 20, 28, 18, "&NO"},
    };
    return platform::withW1252Texts(std::move(t));
}

}  // namespace

VMENSCANCELAR::VMENSCANCELAR(QWidget* owner) : TemplateDialog(cancelTemplate(), owner) {
    connect(control<QPushButton>("SI"), &QPushButton::clicked, this, [this] { SI(); });
    connect(control<QPushButton>("NO"), &QPushButton::clicked, this, [this] { NO(); });
    W_(this);
}

void VMENSCANCELAR::SI() {
    respuesta_ = true;
    accept();
}

// Ends with accept as SI does; only respuesta_ tells the two answers apart.
void VMENSCANCELAR::NO() {
    respuesta_ = false;
    accept();
}

void VMENSCANCELAR::keyPressEvent(QKeyEvent* event) {
    // A button's marked letter alone presses it, as in the question boxes.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        for (const char* name : {"SI", "NO"}) {
            QPushButton* button = control<QPushButton>(name);
            const QKeySequence mark = button ? button->shortcut() : QKeySequence();
            // Qt derives the shortcut from the "&" of the button's text, so a translated text
            // brings its own letter. "&SI" gives Alt+S, and key() drops the Alt, leaving the S
            // that a plain key press reports.
            if (!mark.isEmpty() && mark[0].key() == Qt::Key(event->key())) {
                button->click();
                return;
            }
        }
    }
    TemplateDialog::keyPressEvent(event);
}

bool runCancelConfirmation(QWidget* owner) {
    VMENSCANCELAR dialog(owner);
    dialog.exec();
    return dialog.RESPUESTA();
}

}  // namespace vyr::core
