/*
 * Composes a due-date rule, a short text, from separate controls. EDICIONVTOAUT opens the dialog;
 * PONCVTO splits an existing rule into the controls and rule() joins them again, both by way of
 * DueDateRuleParts. On accepting, CONTROLERRORES tests the composed rule and GRABADATOS_ keeps it
 * in accepted_, from which EDICIONVTOAUT takes its answer. The caller gets only the text and has
 * to store it itself.
 */
#include "treasury/windows/vevtoaut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "common/number_list_text.h"
#include "common/windows/window_utilities.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "treasury/due_date_rules.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {

namespace {

using platform::ControlKind;
using platform::DialogTemplate;

DialogTemplate vEVtoAut() {
    DialogTemplate t;
    t.name = "VEVTOAUT";
    t.width = 211;
    t.height = 160;
    t.controls = {
        {106, ControlKind::StaticText, "", 13, 14, 37, 13, "Día :"},
        {101, ControlKind::CheckBox, "SUMARDIAS", 106, 15, 100, 11, "Sumar"},
        {107, ControlKind::StaticText, "", 13, 35, 35, 12, "Mes :"},
        {103, ControlKind::CheckBox, "SUMARMESES", 106, 35, 100, 11, "Sumar"},
        {108, ControlKind::StaticText, "", 13, 56, 36, 12, "Año :"},
        {105, ControlKind::CheckBox, "SUMAREJES", 106, 57, 100, 11, "Sumar"},
        {110, ControlKind::StaticText, "", 12, 78, 35, 12, "Otros :"},
        {109, ControlKind::ComboBox, "OTROS", 51, 78, 143, 67},
        {111, ControlKind::StaticText, "", 10, 100, 54, 13, "Días de pago :"},
        {112, ControlKind::Button, "DIASPAGO", 66, 99, 126, 13, "Todos"},
    };
    // Labels such as "Día :" and "Año :" have letters outside ASCII, so the texts are converted
    // before the dialog is built from them.
    for (platform::DialogControl& c : t.controls) c.text = runtime::w1252(c.text);
    return t;
}

// The field gives a floating-point number and the parts of a rule are whole, so any fraction is
// cut off: 30.0 gives 30.
int shown(ui::KELDORSLE* field) { return int(field->VALUE().asNumber()); }

}  // namespace

VEVTOAUT::VEVTOAUT(QWidget* owner) : ui::JDDWUMSLE(owner, vEVtoAut()) {
    setObjectName(QStringLiteral("VEVTOAUT"));
    POSTINIT();
}

void VEVTOAUT::POSTINIT() {
    // The three number fields share their left edge and width and differ only in row and height.
    // They end at 51 + 42 = 93, short of the "Sumar" boxes at 106.
    auto number = [this](const char* name, int y, int h) {
        auto* field = new ui::KELDORSLE(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setGeometry(units().toPixels(51, y, 42, h));
        field->FIELDSPEC(data::FE4N());
        return field;
    };
    days_ = number("DIAS", 14, 13);
    months_ = number("MESES", 35, 12);
    years_ = number("EJES", 56, 12);
    addDays_ = control<QCheckBox>(101);
    addMonths_ = control<QCheckBox>(103);
    addYears_ = control<QCheckBox>(105);
    // The number fields are made after the controls of the template, and Qt's default Tab order
    // follows creation. Without this chain the boxes would come before the numbers; with it each
    // number is followed by its own box, from day to year.
    setTabOrder(days_, addDays_);
    setTabOrder(addDays_, months_);
    setTabOrder(months_, addMonths_);
    setTabOrder(addMonths_, years_);
    setTabOrder(years_, addYears_);
    other_ = control<QComboBox>(109);
    // Each entry carries its rule word as data, apart from the translated text, so the rule does
    // not depend on the language of the window. The blank entry has to stay first, since PONCVTO
    // falls back to index 0.
    other_->addItem(QStringLiteral(" "), QStringLiteral(" "));
    other_->addItem(platform::toQString(core::TRADUCE_("Próximo trimestre")), QStringLiteral("PT"));
    other_->addItem(platform::toQString(core::TRADUCE_("Próximo miércoles")), QStringLiteral("PM"));
    paymentDaysButton_ = control<QPushButton>(112);
    QObject::connect(paymentDaysButton_, &QPushButton::clicked, this, [this] { DIASPAGO(); });
    core::W_(this);
}

void VEVTOAUT::PONCVTO(const std::string& rule) {
    const DueDateRuleParts parts = DueDateRuleParts::fromRule(rule);
    auto put = [](ui::KELDORSLE* field, QCheckBox* add, int value, bool adds) {
        field->VALUE__(runtime::Value(double(value)));
        add->setChecked(adds);
    };
    put(days_, addDays_, parts.days, parts.addDays);
    put(months_, addMonths_, parts.months, parts.addMonths);
    put(years_, addYears_, parts.years, parts.addYears);
    // A rule without such a word selects the blank entry, whose data is one space. "PT" is found
    // at index 1 and "PM" at 2; a word not in the list gives -1 and also ends on the blank entry.
    const int at = other_->findData(platform::toQString(parts.other.empty() ? " " : parts.other));
    other_->setCurrentIndex(at < 0 ? 0 : at);
    paymentDays_ = parts.paymentDays;
    showPaymentDays();
}

void VEVTOAUT::showPaymentDays() {
    paymentDaysButton_->setText(paymentDays_.empty() ? platform::toQString(core::TRADUCE_("Todos"))
                                                     : platform::toQString(paymentDays_));
}

void VEVTOAUT::DIASPAGO() {
    const auto answer = common::CADENANUMEROSLEE(core::TRADUCE_("Dias de pago"), paymentDays_);
    if (!answer) return;
    paymentDays_ = answer->text;
    showPaymentDays();
}

// The reverse of PONCVTO. It reads the controls afresh at each call, and both the check and the
// save use it, so the rule tested is composed in the same way as the rule kept.
std::string VEVTOAUT::rule() const {
    DueDateRuleParts parts;
    parts.days = shown(days_);
    parts.addDays = addDays_->isChecked();
    parts.months = shown(months_);
    parts.addMonths = addMonths_->isChecked();
    parts.years = shown(years_);
    parts.addYears = addYears_->isChecked();
    // With the blank entry this is one space, not an empty text.
    parts.other = platform::fromQString(other_->currentData().toString());
    parts.paymentDays = paymentDays_;
    return parts.text();
}

std::optional<bool> VEVTOAUT::CONTROLERRORES() {
    const std::string fault = dueDateRuleFault(rule());
    if (fault.empty()) return true;
    // The focus goes to the day field whichever part of the rule is at fault.
    core::MUESTRAERRORF(fault, days_);
    return false;
}

bool VEVTOAUT::GRABADATOS_() {
    // The only place that fills accepted_, which is how a cancelled dialog can be told from an
    // accepted one.
    accepted_ = rule();
    return true;
}

std::string EDICIONVTOAUT(QWidget* owner, const std::string& rule, const std::string& caption) {
    VEVTOAUT dialog(owner);
    std::string title = caption;
    if (title.empty())
        title = core::TRADUCE_(rule.empty() ? "Nuevo vencimiento automático"
                                            : "Edición de un vencimiento automático");
    if (!rule.empty()) dialog.PONCVTO(rule);
    dialog.setWindowTitle(platform::toQString(title));
    dialog.SETUP(116, std::nullopt, std::nullopt, "VtoAutEdita");
    dialog.SHOW();
    // A cancel becomes an empty text, which VETIPOVTOS::VTOBUSCAR takes as "keep the present
    // rule".
    return dialog.accepted().value_or(std::string());
}

}  // namespace vyr::treasury
