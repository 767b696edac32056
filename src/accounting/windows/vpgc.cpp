/*
 * Shows the name and text of a plan account in a modal dialog laid out from a control template.
 * SETUP must open the plan before a search can find anything; the first search and those of the
 * button then go through BUSCAR, which reads the code field and rewrites both result controls.
 */
#include "accounting/windows/vpgc.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/ayuda.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

using platform::ControlKind;
namespace Style = platform::ControlStyle;

namespace {

platform::DialogTemplate lookupTable() {
    platform::DialogTemplate t;
    t.name = "vPGC";
    t.width = 270;
    t.height = 128;
    t.font = {"MS Shell Dlg", 8};
    // The constructor fetches its widgets by these numbers, so a number changed here must change
    // there too. The right edge is x 264 (214 + 50, or 6 + 258), which leaves 6 of the 270 units
    // as margin.
    t.controls = {
        {103, ControlKind::StaticText, "FIXEDTEXT1", 6, 8, 30, 10, core::TRADUCE_("Cuenta :")},
        {100, ControlKind::Edit, "CUENTA", 38, 6, 70, 13},
        {101, ControlKind::DefaultButton, "BUSCAR", 114, 5, 50, 15, core::TRADUCE_("Buscar")},
        {105, ControlKind::Button, "TERMINAR", 214, 5, 50, 15, core::TRADUCE_("Terminar")},
        {104, ControlKind::StaticText, "NOMBRE", 6, 24, 258, 10},
        {102, ControlKind::MultiLineEdit, "TEXTO", 6, 38, 258, 84, {}, Style::ReadOnly},
    };
    return t;
}

}  // namespace

VPGC::VPGC(QWidget* owner)
    : TemplateDialog(lookupTable(), owner),
      cuenta_(control<QLineEdit>(100)),
      nombre_(control<QLabel>(104)),
      texto_(control<QPlainTextEdit>(102)) {
    setWindowTitle(platform::toQString(core::TRADUCE_("Consulta del Plan General Contable")));
    texto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QObject::connect(control<QPushButton>(101), &QPushButton::clicked, this, [this] { BUSCAR(); });
    QObject::connect(control<QPushButton>(105), &QPushButton::clicked, this,
                     [this] { TERMINAR(); });
    // The action has no menu or button; adding it to the dialog is what makes its F1 shortcut work
    // there.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(help, &QAction::triggered, this, [this] { MENUCOMMAND(7200); });
    addAction(help);
}

VPGC::~VPGC() = default;

void VPGC::SETUP(const std::string& code) {
    // The plan is picked from the company settings at this moment, and has to be in place before
    // BUSCAR runs below.
    lookup_ = std::make_unique<PlanLookup>(PlanLookup::TABLA(settings::companySettings().PGC));
    cuenta_->setText(platform::toQString(code));
    BUSCAR();
}

void VPGC::BUSCAR() {
    // Before SETUP there is no lookup, and the empty result simply blanks the name and the text.
    const PlanLookup::Result result =
        lookup_ ? lookup_->BUSCAR(platform::fromQString(cuenta_->text())) : PlanLookup::Result{};
    nombre_->setText(platform::toQString(result.nombre));
    texto_->setPlainText(platform::toQString(result.texto));
    // Focus returns with the whole code selected, so the next one typed replaces it.
    cuenta_->setFocus();
    cuenta_->selectAll();
}

void VPGC::TERMINAR() { accept(); }

void VPGC::MENUCOMMAND(int command) {
    if (command == 7200) core::LANZAAYUDA("PGC");
}

void AYUDAPGC(QWidget* owner, const std::string& code) {
    VPGC dialog(owner);
    dialog.SETUP(code);
    dialog.exec();
}

}  // namespace vyr::accounting
