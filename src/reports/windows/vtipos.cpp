/*
 * Shows a small dialog of labelled buttons and turns the one pressed into a number left in the
 * shared array core::GR_DATOS. The constructor lays out the controls from kindsTable, connects
 * each button and lets POSTINIT put {0} in the array; choose replaces it and accepts the dialog.
 * Other dialogs write to the same array, so the result has to be read before another one does.
 */
#include "reports/windows/vtipos.h"

#include <QAction>
#include <QKeySequence>
#include <QPushButton>

#include "core/ayuda.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "reports/windows/report_icons.h"
#include "ui/windows/valtlista.h"

namespace vyr::reports {

using platform::ControlKind;

namespace {

constexpr const char* kHelpTopic = "ContaInformesAPTipos";

platform::DialogTemplate kindsTable() {
    using core::TRADUCE_;
    const platform::ControlFont label{"MS Sans Serif", 10, true};
    const platform::ControlFont cancel{"MS Sans Serif", 10, true, true};
    platform::DialogTemplate t;
    t.name = "VTIPOS";
    t.caption = TRADUCE_("Elija un tipo");
    t.width = 170;
    t.height = 142;
    t.font = {"MS Sans Serif", 8};
    // Rows are 22 units apart: row(0) is 6 and row(2) is 50. The texts sit 4 units below the top
    // of their buttons. Cancelar starts at row(5) + 4 = 120 and ends at 136, inside the height of
    // 142.
    auto row = [](int k) { return 6 + 22 * k; };
    t.controls = {
        {100, ControlKind::Button, "GRUPO", 6, row(0), 50, 18, TRADUCE_("Grupo")},
        {104, ControlKind::StaticText, "FT104", 62, row(0) + 4, 104, 12,
         TRADUCE_("Grupo de apuntes"), platform::ControlStyle::None, label},
        {110, ControlKind::Button, "TOTALGRUPO", 6, row(1), 50, 18, TRADUCE_("Total")},
        {109, ControlKind::StaticText, "FT109", 62, row(1) + 4, 104, 12, TRADUCE_("Total grupo"),
         platform::ControlStyle::None, label},
        {101, ControlKind::Button, "LISTA", 6, row(2), 50, 18, TRADUCE_("Lista")},
        {105, ControlKind::StaticText, "FT105", 62, row(2) + 4, 104, 12,
         TRADUCE_("Lista de cuentas"), platform::ControlStyle::None, label},
        {102, ControlKind::Button, "LINEA", 6, row(3), 50, 18, TRADUCE_("Linea")},
        {106, ControlKind::StaticText, "FT106", 62, row(3) + 4, 104, 12,
         TRADUCE_("Apunte calculado"), platform::ControlStyle::None, label},
        {107, ControlKind::Button, "XCONTROL", 6, row(4), 50, 18, TRADUCE_("Control")},
        {108, ControlKind::StaticText, "FT108", 62, row(4) + 4, 104, 12,
         TRADUCE_("Control de impresión"), platform::ControlStyle::None, label},
        {103, ControlKind::Button, "CANCELAR", 62, row(5) + 4, 60, 16, TRADUCE_("Cancelar"),
         platform::ControlStyle::None, cancel},
    };
    return t;
}

}  // namespace

VTIPOS::VTIPOS(QWidget* owner) : platform::TemplateDialog(kindsTable(), owner) {
    const struct {
        int id;
        QIcon icon;
        void (VTIPOS::*action)();
    } buttons[] = {
        {100, ICONGRUPO(), &VTIPOS::GRUPO},      {110, ICONTOTAL(), &VTIPOS::TOTALGRUPO},
        {101, ICONLISTA(), &VTIPOS::LISTA},      {102, ICONLINEA(), &VTIPOS::LINEA},
        {107, ICONCONTROL(), &VTIPOS::XCONTROL}, {103, QIcon(), &VTIPOS::CANCELAR},
    };
    for (const auto& b : buttons) {
        // The pointer is used without a null test, so every id in the table has to be a button of
        // kindsTable.
        auto* button = control<QPushButton>(b.id);
        if (!b.icon.isNull()) button->setIcon(b.icon);
        button->setAutoDefault(false);
        // The action is captured by value because the table is local to the constructor and is
        // gone when a button is clicked.
        connect(button, &QPushButton::clicked, this,
                [this, action = b.action] { (this->*action)(); });
    }
    POSTINIT();
}

void VTIPOS::POSTINIT() {
    // Set while the dialog is being built, so any way out that does not pass through choose leaves
    // {0}.
    core::GR_DATOS = runtime::Value::array({0});
    // Of the hot keys only Alt+H acts here: the chooser opens none of the
    // utility windows over itself.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::ALT | Qt::Key_H));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] { MENUCOMMAND(7200); });
    addAction(help);
}

void VTIPOS::choose(int kind) {
    // Stored before accept() closes the dialog, so the kind is in place when the caller gets
    // control back.
    core::GR_DATOS = runtime::Value::array({kind});
    accept();
}

void VTIPOS::XCONTROL() {
    using core::TRADUCE_;
    static constexpr int kKinds[] = {6, 5, 7};
    const long choice = ui::ALTLISTASIMPLE(
        this,
        {TRADUCE_("Salto de página"), TRADUCE_("Línea de separación"), TRADUCE_("Texto cabecera")},
        0);
    // The list answers with a 1-based row, so kKinds must keep the order of the texts: row 2, the
    // separation line, gives kKinds[1] = 5.
    if (choice >= 1 && choice <= 3) choose(kKinds[choice - 1]);
}

void VTIPOS::CANCELAR() { reject(); }

void VTIPOS::MENUCOMMAND(int command) {
    if (command == 7200) core::LANZAAYUDA(kHelpTopic);
}

}  // namespace vyr::reports
