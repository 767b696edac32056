/*
 * Edits one line of a receipt schedule directly in the schedule's ANUEVOS list. SETUP2 remembers
 * the schedule and the line number and loads the controls, MIRAMARCADOS keeps each field in step
 * with its check box, and GRABADATOS_ writes the line back or appends it. There are no stored
 * flags for "every month", "every year" or "default": a month or year below 1 and a blank amount
 * or concept carry that meaning, so loading and saving must agree on it.
 */
#include "parties/windows/verecibos.h"

#include <QCheckBox>
#include <QLineEdit>

#include "common/text_routines.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/clrecibos.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {

namespace {

using platform::ControlKind;
using platform::fromQString;
using platform::toQString;

// MESES and EJES are masked fields added by the constructor, in the space between x 48 and the
// boxes at x 90. IMPORTE and CONCEPTO are plain edits from this template, because they accept text
// such as {CUOTA1}. AYUDA1 and AYUDA2 are two halves of one sentence and must be changed together.
platform::DialogTemplate vERecibos() {
    platform::DialogTemplate t;
    t.name = "VERECIBOS";
    t.caption = "Recibos";
    t.width = 330;
    t.height = 126;
    t.controls = {
        {102, ControlKind::StaticText, "LMES", 4, 8, 40, 10,
         "Mes :", platform::ControlStyle::Right},
        {108, ControlKind::CheckBox, "TODOSMESES", 90, 8, 120, 10, "Todos los meses"},
        {103, ControlKind::StaticText, "LEJE", 4, 24, 40, 10,
         "A\xF1o :", platform::ControlStyle::Right},
        {109, ControlKind::CheckBox, "TODOSEJES", 90, 24, 120, 10, "Todos los a\xF1os"},
        {105, ControlKind::StaticText, "LIMPORTE", 4, 42, 40, 10,
         "Importe :", platform::ControlStyle::Right},
        {104, ControlKind::Edit, "IMPORTE", 48, 40, 120, 12},
        {110, ControlKind::CheckBox, "IMPCOMUN", 172, 42, 154, 10,
         "Determinado al generar recibos (por defecto)"},
        {107, ControlKind::StaticText, "LCONCEPTO", 4, 58, 40, 10,
         "Concepto :", platform::ControlStyle::Right},
        {106, ControlKind::Edit, "CONCEPTO", 48, 56, 120, 12},
        {111, ControlKind::CheckBox, "CONCOMUN", 172, 58, 154, 10,
         "Determinado al generar recibos (por defecto)"},
        {112, ControlKind::StaticText, "AYUDA1", 4, 76, 322, 10,
         "El importe y el concepto admiten la inclusi\xF3n de variables a determinar en el momento "
         "de generar "},
        {113, ControlKind::StaticText, "AYUDA2", 4, 86, 322, 10,
         "los recibos, para ello el nombre de la variable se encerrar\xE1 entre llaves : p.ej. "
         "{CUOTA1}"},
        {114, ControlKind::CheckBox, "RECSEPARADO", 4, 106, 322, 10,
         "Generar nuevo recibo separado de los anteriores apuntes"},
    };
    return t;
}

// Checked: the field is emptied and disabled; unchecked: enabled, and given
// the focus when its box was the one clicked.
void MIRAUNMARCADO(QCheckBox* box, QLineEdit* field, QCheckBox* clicked) {
    if (box->isChecked()) {
        // A masked field keeps its own text.
        if (auto* masked = qobject_cast<ui::KELDORSLE*>(field)) {
            masked->TEXTVALUE(std::string());
        } else {
            field->clear();
        }
        field->setEnabled(false);
        return;
    }
    field->setEnabled(true);
    if (clicked == box) field->setFocus();
}

// The number is formatted to a width of 4 and then trimmed, so 3 gives "3" and 2024 gives "2024".
std::string numberText(double n) { return std::string(runtime::alltrim(runtime::str(n, 4))); }

}  // namespace

VERECIBOS::VERECIBOS(QWidget* owner) : ui::JDDW(owner, vERecibos()) {
    setObjectName(QStringLiteral("VERECIBOS"));
    MESES = maskedField(*this, "MESES", 48, 6, 30, data::C4M());
    EJES = maskedField(*this, "EJES", 48, 22, 30, data::C4M());
    TODOSMESES = control<QCheckBox>("TODOSMESES");
    TODOSEJES = control<QCheckBox>("TODOSEJES");
    IMPORTE = control<QLineEdit>("IMPORTE");
    IMPCOMUN = control<QCheckBox>("IMPCOMUN");
    CONCEPTO = control<QLineEdit>("CONCEPTO");
    CONCOMUN = control<QCheckBox>("CONCOMUN");
    RECSEPARADO = control<QCheckBox>("RECSEPARADO");
    // QLineEdit applies these limits to setText as well as to typing, so a longer stored text
    // would be cut when SETUP2 loads it.
    IMPORTE->setMaxLength(30);
    CONCEPTO->setMaxLength(64);
    for (QCheckBox* box : {TODOSMESES, TODOSEJES, IMPCOMUN, CONCOMUN}) {
        // `clicked` is emitted for the user's clicks but not for setChecked, so the boxes can be
        // set in SETUP2 without running this handler half way through loading.
        QObject::connect(box, &QCheckBox::clicked, this, [this, box] { MIRAMARCADOS(box); });
    }
    core::W_(this);
    POSTINIT();
}

void VERECIBOS::SETUP2(CLRECIBOS& schedule, int n) {
    schedule_ = &schedule;
    n_ = n;
    if (n > 0 && n <= static_cast<int>(schedule.ANUEVOS.size())) {
        // `n` counts from 1 and the vector from 0, so n = 1 is element 0. A number outside the
        // list is treated as a new receipt: with three lines, n = 4 ends in the else branch and
        // saving appends a line.
        const ReceiptLine& line = schedule.ANUEVOS[static_cast<std::size_t>(n - 1)];
        const bool allMonths = line.MES < 1;
        TODOSMESES->setChecked(allMonths);
        if (!allMonths) MESES->TEXTVALUE(numberText(line.MES));
        const bool allYears = line.EJERCICIO < 1;
        TODOSEJES->setChecked(allYears);
        if (!allYears) EJES->TEXTVALUE(numberText(line.EJERCICIO));
        const std::string amount(runtime::rtrim(line.IMPORTE));
        IMPCOMUN->setChecked(amount.empty());
        IMPORTE->setText(toQString(amount));
        const std::string text(runtime::rtrim(line.CONCEPTO));
        CONCOMUN->setChecked(text.empty());
        CONCEPTO->setText(toQString(text));
        RECSEPARADO->setChecked(line.RSEPARADO);
    } else {
        // Resetting n_ is what makes GRABADATOS_ append, also when the number passed in was out of
        // range.
        n_ = 0;
        for (QCheckBox* box : {TODOSMESES, TODOSEJES, IMPCOMUN, CONCOMUN}) box->setChecked(true);
        RECSEPARADO->setChecked(false);
    }
    // Setting the boxes above has not touched the fields' state, so it is brought into line here
    // once everything is loaded. Null means that no box was clicked, which keeps the focus where
    // it is.
    MIRAMARCADOS(nullptr);
}

void VERECIBOS::MIRAMARCADOS(QCheckBox* clicked) {
    MIRAUNMARCADO(TODOSMESES, MESES, clicked);
    MIRAUNMARCADO(TODOSEJES, EJES, clicked);
    MIRAUNMARCADO(IMPCOMUN, IMPORTE, clicked);
    MIRAUNMARCADO(CONCOMUN, CONCEPTO, clicked);
}

bool VERECIBOS::GRABADATOS_() {
    if (!schedule_) return false;
    std::vector<ReceiptLine>& lines = schedule_->ANUEVOS;
    if (n_ == 0) {
        ReceiptLine fresh;
        fresh.TIPO = schedule_->kind();
        lines.push_back(fresh);
        // n_ now points to the appended line, so saving again from the same dialog would overwrite
        // it instead of adding another.
        n_ = static_cast<int>(lines.size());
    }
    // The reference is taken after push_back, which may move the vector's storage and would leave
    // an earlier reference dangling.
    ReceiptLine& line = lines[static_cast<std::size_t>(n_ - 1)];
    // A checked "all" box has emptied its field, and the value of an empty text is 0, which SETUP2
    // reads back as "every month" or "every year". A field left blank with its box unchecked is
    // therefore saved the same way.
    line.MES = runtime::val(MESES->TEXTVALUE());
    line.EJERCICIO = runtime::val(EJES->TEXTVALUE());
    // Both expressions are stored in upper case, so a variable typed as {cuota1} is saved as
    // {CUOTA1}.
    line.IMPORTE = common::CPEINA(runtime::upper(fromQString(IMPORTE->text())));
    line.CONCEPTO = runtime::upper(fromQString(CONCEPTO->text()));
    line.RSEPARADO = RECSEPARADO->isChecked();
    accepted = true;
    return true;
}

// The schedule is already changed when this returns true, so the caller has nothing to copy back.
// `accepted` starts false and is set at the end of GRABADATOS_, after the line has been written.
bool editReceiptLine(QWidget* owner, CLRECIBOS& schedule, int n) {
    VERECIBOS dialog(owner);
    dialog.SETUP(163, std::nullopt, std::nullopt, "RecibosEdicion");
    dialog.SETUP2(schedule, n);
    dialog.SHOW();
    return dialog.accepted;
}

}  // namespace vyr::parties
