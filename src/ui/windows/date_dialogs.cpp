#include "ui/windows/date_dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <stdexcept>

#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/password.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "data/servidores.h"
#include "dbf/fieldspec.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/symbol.h"

namespace vyr::ui {

using platform::ControlKind;
using platform::fromQString;
using platform::toQString;
using runtime::Date;

namespace {

const platform::ControlFont kLabelFont{"MS Sans Serif", 10, true};

dbf::FIELDSPEC dateSpec() {
    return dbf::FIELDSPEC(dbf::HYPERLABEL(runtime::Symbol("D8")), 'D', 8, 0);
}

template <class Field>
Field* dateField(platform::TemplateDialog* dialog, const char* name, int x, int y, int w, int h) {
    auto* field = new Field(dialog);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(dialog->units().toPixels(x, y, w, h));
    field->FIELDSPEC(dateSpec());
    return field;
}

// Captions and labels of a dialog through the translation.
void translate(platform::TemplateDialog* dialog) {
    dialog->setWindowTitle(toQString(core::TRADUCE_(fromQString(dialog->windowTitle()))));
    for (QLabel* label : dialog->findChildren<QLabel*>())
        label->setText(toQString(core::TRADUCE_(fromQString(label->text()))));
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        button->setText(toQString(core::TRADUCE_(fromQString(button->text()))));
}

platform::DialogTemplate leeFechaTemplate() {
    platform::DialogTemplate t;
    t.name = "VLEEFECHA";
    t.width = 224;
    t.height = 31;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {102, ControlKind::StaticText, "FIXEDTEXT1", 1, 9, 59, 12,
         "Fecha :", platform::ControlStyle::Right, kLabelFont},
        {101, ControlKind::DefaultButton, "ACEPTAR", 132, 9, 70, 12, "Aceptar",
         platform::ControlStyle::None, kLabelFont},
    };
    return t;
}

platform::DialogTemplate desdeHastaTemplate() {
    platform::DialogTemplate t;
    t.name = "VDESDEHASTA";
    t.caption = "Indica las fechas del periodo";
    t.width = 253;
    t.height = 52;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {102, ControlKind::StaticText, "FIXEDTEXT1", 1, 20, 57, 12,
         "Desde  :", platform::ControlStyle::Right, kLabelFont},
        {103, ControlKind::StaticText, "FIXEDTEXT2", 112, 20, 59, 12,
         "Hasta :", platform::ControlStyle::Right, kLabelFont},
    };
    return t;
}

}  // namespace

void fitDateField(QWidget* dialog, KELDORSLE* field) {
    const int grow = field->templateWidth() - field->width();
    if (grow <= 0) return;
    const QRect row = field->geometry();
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = w->geometry();
        if (w != field && !w->isWindow() && place.left() > row.right() &&
            place.top() <= row.bottom() && place.bottom() >= row.top())
            w->move(place.left() + grow, place.top());
    }
    field->resize(row.width() + grow, row.height());
    dialog->setFixedWidth(dialog->width() + grow);
}

VLEEFECHA::VLEEFECHA(QWidget* owner)
    : platform::TemplateDialog(leeFechaTemplate(), owner),
      field_(dateField<KELDORSLE>(this, "FECHA", 63, 9, 47, 12)) {
    field_->setOwnerHooks(this);
    fitDateField(this, field_);
    // The field comes first in the tab order, as in the dialog's resource.
    setTabOrder(field_, control(101));
    connect(control<QPushButton>(101), &QPushButton::clicked, this, [this] { ACEPTAR(); });
    POSTINIT();
}

void VLEEFECHA::POSTINIT() { translate(this); }

void VLEEFECHA::SETUP(Date date) {
    field_->VALUE__(runtime::Value(date));
    result_ = Date();
    field_->setFocus(Qt::OtherFocusReason);
}

void VLEEFECHA::ACEPTAR() {
    // A text that names no date gives the empty date, which the callers take
    // for no date at all.
    result_ = field_->dateValue();
    accept();
}

bool VLEEFECHA::ESCAPE() {
    reject();
    return true;
}

Date LEEFECHA(QWidget* owner, Date date, const std::string& caption) {
    VLEEFECHA dialog(owner);
    dialog.SETUP(date);
    dialog.setWindowTitle(toQString(caption));
    dialog.exec();
    return dialog.FECHA();
}

VDESDEHASTA::VDESDEHASTA(QWidget* owner)
    : JDDWUMSLE(owner, desdeHastaTemplate()),
      desde_(dateField<UMSLE>(this, "DESDE", 62, 20, 46, 12)),
      hasta_(dateField<UMSLE>(this, "HASTA", 176, 20, 46, 12)) {
    for (KELDORSLE* field : {desde_, hasta_}) {
        field->setOwnerHooks(this);
        fitDateField(this, field);
    }
    translate(this);
    POSTINIT();
}

void VDESDEHASTA::DESDE(Date date) { desde_->VALUE__(runtime::Value(date)); }
Date VDESDEHASTA::DESDE() const { return desde_->dateValue(); }
void VDESDEHASTA::HASTA(Date date) { hasta_->VALUE__(runtime::Value(date)); }
Date VDESDEHASTA::HASTA() const { return hasta_->dateValue(); }

std::optional<bool> VDESDEHASTA::CONTROLERRORES() {
    const std::string error = dateRangeError(DESDE(), HASTA());
    if (error.empty()) return true;
    core::MUESTRAERRORF(core::TRADUCE_(error), desde_);
    return false;
}

bool VDESDEHASTA::GRABADATOS_() {
    core::GR_DATOS = runtime::Value::array({DESDE(), HASTA()});
    return true;
}

void VDESDEHASTA::AYUDAFECHA() {
    if (HASTA() - DESDE() == 465 && !DESDE().empty())
        core::MENSAJE(core::ROTULOCR(Date::today().year()));
}

bool VDESDEHASTA::ESCAPE() {
    COMANDO(Cmd::Cancel);
    return true;
}

std::optional<DateRange> LEEDESDEHASTA(QWidget* owner, Date from, Date to) {
    std::optional<DateRange> result;
    {
        VDESDEHASTA dialog(owner);
        dialog.DESDE(from);
        dialog.HASTA(to);
        dialog.SETUP(125, std::nullopt, std::nullopt, "LeeDesdeHasta");
        dialog.SHOW();
        if (core::GR_CONDATOS()) {
            const runtime::Array& data = *core::GR_DATOS.asArray();
            result = DateRange{data[0].asDate(), data[1].asDate()};
        }
    }
    core::GR_LIMPIA();
    return result;
}

}  // namespace vyr::ui
