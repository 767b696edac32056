/*
 * Builds the options page of the report print dialog and moves three company settings between its
 * controls and the settings object. The constructor finds the controls by their template ids,
 * SETUP2 fills them, and GRABADATOS_ reads them back and saves. SETUP2 has to run first, or an
 * accept would store the controls' initial state.
 */
#include "reports/windows/vinfimpopciones.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::reports {

namespace {

using core::TRADUCE_;
using platform::ControlKind;

// The ids tie this table to the constructor, which looks up 101, 102, 103 and 106; a changed id
// must change there too.
platform::DialogTemplate pageTable() {
    platform::DialogTemplate t = platform::pageTemplate("vInfImpOpciones", 300, 178);
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {103, ControlKind::Radio, "NEGMENOS", 16, 20, 200, 10,
         TRADUCE_("Con símbolo menos : -2.874,03"), platform::ControlStyle::Group},
        {102, ControlKind::Radio, "NEGPARENTESIS", 16, 34, 200, 10,
         TRADUCE_("Entre paréntesis : (2.874,03)")},
        {105, ControlKind::StaticText, "FIXEDTEXT1", 16, 72, 150, 10,
         TRADUCE_("Rótulo indicativo de división entre cero :")},
        {101, ControlKind::Edit, "ROTULOERROR", 170, 70, 80, 12},
        {106, ControlKind::CheckBox, "IMPRIME0", 16, 106, 200, 10,
         TRADUCE_("Se imprimen los ceros")},
        {104, ControlKind::GroupBox, "GROUPBOX1", 6, 6, 288, 44,
         TRADUCE_("Impresión de números negativos")},
        {100, ControlKind::GroupBox, "GROUPBOX2", 6, 58, 288, 34, TRADUCE_("Errores")},
    };
    return t;
}

}  // namespace

VINFIMPOPCIONES::VINFIMPOPCIONES(QWidget* owner) : platform::TemplateDialog(pageTable(), owner) {
    // A dialog is a top-level window by default; as a plain widget it can sit inside a tab.
    setWindowFlags(Qt::Widget);
    setWindowTitle({});
    setObjectName(QStringLiteral("VINFIMPOPCIONES"));
    minus_ = control<QRadioButton>(103);
    brackets_ = control<QRadioButton>(102);
    error_ = control<QLineEdit>(101);
    zeros_ = control<QCheckBox>(106);
    core::W_(this);
}

void VINFIMPOPCIONES::SETUP2() {
    const settings::RPARAMETROS& company = settings::companySettings();
    // One flag drives both buttons, so GRABADATOS_ can read the brackets button alone.
    brackets_->setChecked(company.INFNEGPARENTESIS);
    minus_->setChecked(!company.INFNEGPARENTESIS);
    error_->setText(platform::toQString(company.INFERROR));
    zeros_->setChecked(company.INFIMPRIMECEROS);
}

void VINFIMPOPCIONES::GRABADATOS_() {
    settings::RPARAMETROS& company = settings::companySettings();
    company.INFNEGPARENTESIS = brackets_->isChecked();
    const std::string text(runtime::alltrim(platform::fromQString(error_->text())));
    // Blanks around the text are dropped: "  n/d " is stored as "n/d", and a field holding only
    // spaces stores the translated ERROR instead.
    company.INFERROR = text.empty() ? TRADUCE_("ERROR") : text;
    company.INFIMPRIMECEROS = zeros_->isChecked();
    company.GRABAR();
}

}  // namespace vyr::reports
