/*
 * Shows and reads back the data page of the column editor. fillLists loads the combo boxes,
 * showForm puts a ColumnForm into the controls and form() builds one from them again. The lists
 * must be filled before showForm, because a combo box without items cannot take a selection.
 * ColumnForm counts list items from 1 and Qt from 0, so both directions shift by one. When the
 * user picks another content, the page tells its owner and moves the focus.
 */
#include "reports/windows/veunacoldatos.h"

#include <QCheckBox>
#include <QComboBox>

#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "reports/windows/veunacolumna.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::reports {

namespace {

using platform::ControlKind;
using platform::toQString;

// Ids 100, 101 and 110 to 116 are missing here because the constructor creates those masked fields
// and adds them under these numbers.
platform::DialogTemplate vEUnaColDatos() {
    platform::DialogTemplate t = platform::pageTemplate("vEUnaColDatos", 354, 253);
    const auto text = [](int id, const char* name, int x, int y, int width, const char* caption) {
        return platform::DialogControl(id, ControlKind::StaticText, name, x, y, width, 10, caption);
    };
    const auto box = [](int id, const char* name, int x, int y, const char* caption) {
        return platform::DialogControl(id, ControlKind::CheckBox, name, x, y, 160, 10, caption);
    };
    t.controls = {
        {102, ControlKind::ComboBox, "LISTACUENTAS", 124, 44, 220, 80},
        {103, ControlKind::ComboBox, "ALINEACION", 10, 44, 98, 60},
        {104, ControlKind::ComboBox, "DECIMALES", 248, 14, 96, 80},
        box(105, "APERTURA", 10, 76, "Asiento de apertura"),
        box(106, "REGULARIZACION", 180, 76, "Asiento de regularización"),
        box(107, "CIERRE", 10, 90, "Asiento de cierre"),
        box(108, "RESTO", 180, 90, "Resto de asientos"),
        {109, ControlKind::ComboBox, "CONTENIDO", 10, 118, 120, 60},
        {117, ControlKind::GroupBox, "GROUPBOX1", 4, 106, 346, 92, "Contenido"},
        text(118, "FTOPERACION", 10, 138, 50, "Operación :"),
        text(119, "FIXEDTEXT4", 52, 178, 32, "HASTA :"),
        text(120, "FIXEDTEXT5", 52, 160, 32, "DESDE :"),
        text(121, "FIXEDTEXT8", 106, 178, 6, "/"),
        {122, ControlKind::GroupBox, "GROUPBOX3", 4, 34, 110, 28, "Alineación"},
        text(123, "FIXEDTEXT12", 134, 178, 50, "/ Año Base + "),
        text(124, "FIXEDTEXT13", 134, 160, 50, "/ Año Base + "),
        text(125, "FIXEDTEXT10", 106, 160, 6, "/"),
        text(126, "FT2", 10, 160, 40, "Periodo :"),
        {127, ControlKind::GroupBox, "GROUPBOX4", 242, 4, 108, 28, "Decimales"},
        {128, ControlKind::GroupBox, "GROUPBOX5", 4, 4, 170, 28, "Texto de cabecera"},
        {129, ControlKind::GroupBox, "GROUPBOX6", 178, 4, 60, 28, "Anchura"},
        {130, ControlKind::GroupBox, "GROUPBOX7", 4, 64, 346, 40, "Tipos de asiento"},
        {131, ControlKind::GroupBox, "GROUPBOX8", 118, 34, 232, 28,
         "Tipo por defecto en lista de cuentas"},
        {132, ControlKind::CheckBox, "SIGNO", 4, 204, 346, 10, "Cambiar el signo de los importes "},
        text(133, "FIXEDTEXT9", 4, 218, 346,
             "Importante : Solo afecta a su visualización, "
             "internamente y a efectos de operaciones no se "
             "cambia."),
    };
    // Gives the long note at the bottom twice the height that text() sets. It works on the last
    // entry, so the note must stay last in the list.
    t.controls.back().height = 20;
    return platform::withW1252Texts(std::move(t));
}

// Anything that is not a number reads as 0, which for a period field is the same value that
// showForm displays as a blank.
double number(ui::KELDORSLE* field) {
    const runtime::Value v = field->VALUE();
    return v.isNumber() ? v.asNumber() : 0;
}

void putNumber(ui::KELDORSLE* field, double value) { field->VALUE__(runtime::Value(value)); }

// Clearing first lets the lists be filled again without doubling their items.
void fill(QComboBox* combo, const std::vector<std::string>& items) {
    combo->clear();
    for (const std::string& item : items) combo->addItem(toQString(item));
}

}  // namespace

VEUNACOLDATOS::VEUNACOLDATOS(VEUNACOLUMNA& owner)
    : platform::TemplateDialog(vEUnaColDatos(), &owner), owner_(owner) {
    setObjectName(QStringLiteral("VEUNACOLDATOS"));
    ODCCABECERA = parties::maskedField(*this, "CABECERA", 10, 14, 158, data::C30());
    ODCANCHO = parties::maskedField(*this, "ANCHO", 184, 14, 30, data::FE3N());
    ODCLISTACUENTAS = control<QComboBox>(102);
    ODCALINEACION = control<QComboBox>(103);
    ODCDECIMALES = control<QComboBox>(104);
    ODCAPERTURA = control<QCheckBox>(105);
    ODCREGULARIZACION = control<QCheckBox>(106);
    ODCCIERRE = control<QCheckBox>(107);
    ODCRESTO = control<QCheckBox>(108);
    ODCCONTENIDO = control<QComboBox>(109);
    ODCOPERACION = parties::maskedField(*this, "OPERACION", 62, 136, 282, data::C64());
    const char* names[6] = {"DESDEDIA", "DESDEMES", "DESDEMAS", "HASTADIA", "HASTAMES", "HASTAMAS"};
    const int xs[3] = {86, 114, 184};
    // Entries 0 to 2 form the upper row of the period and 3 to 5 the lower one. Entry 4, for
    // instance, is HASTAMES at x 114 and y 176, and gets id 115 below. ColumnForm::period uses the
    // same order, so the names cannot be rearranged alone.
    for (std::size_t i = 0; i < period.size(); ++i)
        period[i] =
            parties::maskedField(*this, names[i], xs[i % 3], i < 3 ? 158 : 176, 18, data::FE2N());
    ODCSIGNO = control<QCheckBox>(132);
    addControl(100, ODCCABECERA);
    addControl(101, ODCANCHO);
    addControl(110, ODCOPERACION);
    for (std::size_t i = 0; i < period.size(); ++i)
        addControl(111 + static_cast<int>(i), period[i]);
    // Must follow the last addControl, so that the masked fields take their place among the
    // template's controls.
    tabOrderByNumber();
    // Qt emits activated only for a choice made by the user, so setCurrentIndex in showForm
    // neither calls the owner nor moves the focus.
    QObject::connect(ODCCONTENIDO, &QComboBox::activated, this, [this] { LISTBOXSELECT(); });
    POSTINIT();
}

void VEUNACOLDATOS::POSTINIT() { core::W_(this); }

// The order of the items is part of the data: form() returns positions, not texts, so inserting or
// moving an item changes what an existing column means.
void VEUNACOLDATOS::fillLists(const std::array<std::string, 5>& amountKinds) {
    using core::TRADUCE_;
    const std::string decimals =
        std::string(runtime::alltrim(runtime::str(settings::companySettings().DECIMALES, 10, 0)));
    // The first item shows the company's setting beside its caption, such as "Automático : 2". The
    // fixed choices follow one place later, so "0" is item 2 and "4" is item 6.
    fill(ODCDECIMALES, {TRADUCE_("Automático") + " : " + decimals, "0", "1", "2", "3", "4"});
    fill(ODCALINEACION, {TRADUCE_("Izquierda"), TRADUCE_("Derecha"), TRADUCE_("Centro")});
    fill(ODCLISTACUENTAS, std::vector<std::string>(amountKinds.begin(), amountKinds.end()));
    fill(ODCCONTENIDO,
         {TRADUCE_("Suma cuentas"), TRADUCE_("Operación columnas"), TRADUCE_("Porcentajes")});
}

// Item 3 of the decimals becomes index 2, the text "1". An item of 0 becomes index -1, which Qt
// takes as no selection, and form() turns that back into 0.
void VEUNACOLDATOS::showForm(const ColumnForm& f) {
    ODCCABECERA->TEXTVALUE(f.heading);
    putNumber(ODCANCHO, f.width);
    ODCDECIMALES->setCurrentIndex(f.decimalsItem - 1);
    ODCALINEACION->setCurrentIndex(f.alignmentItem - 1);
    ODCAPERTURA->setChecked(f.opening);
    ODCREGULARIZACION->setChecked(f.regularisation);
    ODCCIERRE->setChecked(f.closing);
    ODCRESTO->setChecked(f.rest);
    ODCLISTACUENTAS->setCurrentIndex(f.amountKindItem - 1);
    ODCSIGNO->setChecked(f.changeSign);
    ODCCONTENIDO->setCurrentIndex(f.contentItem - 1);
    ODCOPERACION->TEXTVALUE(f.operation);
    // A period field shows zero as a blank.
    for (std::size_t i = 0; i < period.size(); ++i) {
        if (f.period[i] == 0)
            period[i]->TEXTVALUE(std::string());
        else
            putNumber(period[i], f.period[i]);
    }
}

// Reads the controls without checking them; the values are as typed, apart from trailing blanks,
// which are cut from the heading and the operation.
ColumnForm VEUNACOLDATOS::form() const {
    ColumnForm f;
    f.heading = std::string(runtime::rtrim(ODCCABECERA->TEXTVALUE()));
    f.width = number(ODCANCHO);
    f.decimalsItem = ODCDECIMALES->currentIndex() + 1;
    f.alignmentItem = ODCALINEACION->currentIndex() + 1;
    f.opening = ODCAPERTURA->isChecked();
    f.regularisation = ODCREGULARIZACION->isChecked();
    f.closing = ODCCIERRE->isChecked();
    f.rest = ODCRESTO->isChecked();
    f.amountKindItem = ODCLISTACUENTAS->currentIndex() + 1;
    f.changeSign = ODCSIGNO->isChecked();
    f.contentItem = ODCCONTENIDO->currentIndex() + 1;
    f.operation = std::string(runtime::rtrim(ODCOPERACION->TEXTVALUE()));
    // The cast drops any fraction, as the periods are whole numbers.
    for (std::size_t i = 0; i < period.size(); ++i)
        f.period[i] = static_cast<int>(number(period[i]));
    return f;
}

// The owner is called first and the focus set last, so the focus ends where this page wants it.
// Index 0, the sum of accounts, goes to the first period field; 1 and 2, operation and
// percentages, go to the operation.
void VEUNACOLDATOS::LISTBOXSELECT() {
    owner_.PONCONTENIDO();
    ui::KELDORSLE* focus = ODCCONTENIDO->currentIndex() >= 1 ? ODCOPERACION : period[0];
    focus->setFocus();
    // With the old content selected, typing replaces it at once.
    focus->selectAll();
}

}  // namespace vyr::reports
