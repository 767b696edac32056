/*
 * Lets the user change a document's number through a series, a number and the text the two give.
 * SETUP2 stores the numbering object and the dates, and has to run before the dialog is shown
 * because the handlers work on them. PONRESULTADO refreshes the result when the number field is
 * left, a series is chosen or the series list has been edited; for series "9" it leaves the text
 * to the user. Accepting goes through CONTROLERRORES and GRABADATOS_, whose choice runNumberDialog
 * hands back.
 */
#include "accounting/windows/venumeracion.h"

#include <QComboBox>

#include "accounting/numbering_series_editing.h"
#include "accounting/windows/vplantillas.h"
#include "common/windows/window_utilities.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;

constexpr int kPlantillas = 100;

// The number and result fields are not in this table; the constructor places them beside their
// labels. A label ends at 4 + 48 = 52 and its field starts at 56; the result field ends at 56 +
// 112 = 168, level with the combo box at 4 + 164.
DialogTemplate vENumeracion() {
    DialogTemplate t;
    t.name = "VENUMERACION";
    t.caption = runtime::w1252("Modificación del número");
    t.width = 172;
    t.height = 72;
    const platform::ControlFont bold{"Microsoft Sans Serif", 9, true};
    t.controls = {
        {105, ControlKind::StaticText, "FIXEDTEXT3", 4, 4, 164, 10,
         runtime::w1252("Tipo de numeración"), ControlStyle::None, bold},
        {101, ControlKind::ComboBox, "SERIE", 4, 16, 164, 80},
        {103, ControlKind::StaticText, "FIXEDTEXT1", 4, 38, 48, 10, runtime::w1252("Número :"),
         ControlStyle::Right},
        {104, ControlKind::StaticText, "FIXEDTEXT2", 4, 56, 48, 10,
         "Resultado :", ControlStyle::Right},
    };
    return t;
}

}  // namespace

VENUMERACION::VENUMERACION(QWidget* owner) : ui::JDDW(owner, vENumeracion()) {
    setObjectName(QStringLiteral("VENUMERACION"));
    series_ = control<QComboBox>(101);
    number_ = new ui::KELDORSLE(this);
    number_->setObjectName(QStringLiteral("NUMERO"));
    number_->setGeometry(units().toPixels(56, 36, 60, 12));
    number_->FIELDSPEC(data::FE8N());
    result_ = new ui::KELDORSLE(this);
    result_->setObjectName(QStringLiteral("RESULTADO"));
    result_->setGeometry(units().toPixels(56, 54, 112, 12));
    result_->FIELDSPEC(data::C20());
    setTabOrder(series_, number_);
    setTabOrder(number_, result_);
    QObject::connect(number_, &QLineEdit::editingFinished, this, [this] { PONRESULTADO(); });
    // activated fires for a choice made by the user and not for setCurrentIndex, so refilling the
    // list does not ask the numbering object for another number.
    QObject::connect(series_, &QComboBox::activated, this, [this] { LISTBOXSELECT(); });
    POSTINIT();
    core::W_(this);
}

std::string VENUMERACION::selectedSeries() const {
    return platform::fromQString(series_->currentData().toString());
}

double VENUMERACION::typedNumber() const { return runtime::val(number_->TEXTVALUE()); }

void VENUMERACION::SETUP2(int table, CLNUMERACION& numbering, runtime::Date date,
                          runtime::Date registered) {
    NTABLA = table;
    ONUMERACION = &numbering;
    UFECHA = date;
    UFECHAREGISTRO = registered;
    CSERIE = numbering.CTIPONUM;
    RELLENAPLANTILLA(numbering.CTIPONUM);
    number_->TEXTVALUE(std::to_string(numbering.NCNUMERO));
    // Has to precede PONRESULTADO, which leaves the text of series "9" as it finds it.
    if (CSERIE == "9") result_->TEXTVALUE(numbering.CNUMALT);
    PONRESULTADO();
}

void VENUMERACION::RELLENAPLANTILLA(const std::string& series) {
    series_->clear();
    int selected = 0;
    for (const auto& [name, key] : numberDialogSeries(NTABLA)) {
        if (key == series) selected = series_->count();
        series_->addItem(platform::toQString(name), platform::toQString(key));
    }
    series_->setCurrentIndex(series_->count() > 0 ? selected : -1);
}

void VENUMERACION::PONRESULTADO() {
    if (selectedSeries() == "9") {
        result_->setEnabled(true);
        result_->setFocus();
        return;
    }
    // A typed -3 is previewed as 0: converting a negative double to an unsigned type is undefined,
    // hence the max first. With no numbering object the field is emptied.
    result_->TEXTVALUE(ONUMERACION
                           ? numberPreview(*ONUMERACION, selectedSeries(),
                                           static_cast<std::uint32_t>(std::max(0.0, typedNumber())),
                                           UFECHA, UFECHAREGISTRO)
                           : std::string());
    result_->setEnabled(false);
}

void VENUMERACION::LISTBOXSELECT() {
    const std::string chosen = selectedSeries();
    // Picking the series already in use keeps a number typed over the proposed one. Another series
    // replaces it: NUEVO updates the caller's object and the field shows its NCNUMERO.
    if (chosen != CSERIE && ONUMERACION) {
        ONUMERACION->NUEVO(chosen, UFECHA);
        number_->TEXTVALUE(std::to_string(ONUMERACION->NCNUMERO));
        CSERIE = chosen;
    }
    PONRESULTADO();
}

void VENUMERACION::TOOLS(int command) {
    (void)command;
    // Kept as a key, because the refill clears the list and positions may shift once series are
    // edited.
    const std::string kept = selectedSeries();
    EDICIONPLANTILLAS(this, NTABLA);
    RELLENAPLANTILLA(kept);
    PONRESULTADO();
}

std::optional<bool> VENUMERACION::CONTROLERRORES() {
    const auto failure = checkNumberChoice(typedNumber(), selectedSeries(), result_->TEXTVALUE());
    if (!failure) return true;
    ui::KELDORSLE* field = failure->field == "NUMERO" ? number_ : result_;
    core::MUESTRAERRORF(failure->message, field);
    return false;
}

// choice_ is set nowhere else, so a cancelled dialog returns no choice.
bool VENUMERACION::GRABADATOS_() {
    choice_ = NumberChoice{selectedSeries(), static_cast<std::uint32_t>(typedNumber()),
                           std::string(runtime::alltrim(result_->TEXTVALUE()))};
    return true;
}

std::optional<NumberChoice> runNumberDialog(QWidget* owner, int table, CLNUMERACION& numbering,
                                            runtime::Date date, runtime::Date registered) {
    VENUMERACION dialog(owner);
    dialog.SETUP(156, std::nullopt, std::nullopt, "NumeracionEdita");
    dialog.NUEVATOOL(kPlantillas, 19, core::TRADUCE_("Plantillas"),
                     core::TRADUCE_("Permite editar las plantillas"));
    dialog.SETUP2(table, numbering, date, registered);
    dialog.SHOW();
    return dialog.choice();
}

}  // namespace vyr::accounting
