/*
 * Provides the page of dates and kind boxes that the journal and ledger print dialogs embed. The
 * constructor builds it from pageTable, adds two date fields and turns the dialog into a plain
 * child widget, placed over a control of the owner or left for a tab. The owner fills APERIODOS
 * before it calls PERIODO, which writes a period's range into the date fields, and later reads the
 * user's choice back through DESDE, HASTA and KINDS. The widgets themselves hold the state, so
 * each reading gives what they show at that moment.
 */
#include "ledger/windows/vimprimirdmdatos.h"

#include <QCheckBox>
#include <QGroupBox>

#include "accounting/windows/accounting_date_range.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "platform/windows/page_templates.h"
#include "runtime/value.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/keldorsle.h"

namespace vyr::ledger {

namespace {

using platform::ControlKind;

// The windowing library's caption colour of framed groups.
constexpr std::uint32_t kGroupCaptionColour = 0x000080;

// The constructor finds the boxes by these ids, so both places must agree. The date fields are
// missing from the table because dateField creates them.
platform::DialogTemplate pageTable() {
    using core::TRADUCE_;
    platform::DialogTemplate t = platform::pageTemplate("vImprimirDMDatos", 286, 153);
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {114, ControlKind::StaticText, "FIXEDTEXT1", 14, 20, 40, 12, TRADUCE_("Desde :"),
         platform::ControlStyle::Right},
        {112, ControlKind::StaticText, "FIXEDTEXT2", 146, 20, 40, 12, TRADUCE_("Hasta :"),
         platform::ControlStyle::Right},
        {102, ControlKind::CheckBox, "APERTURA", 14, 64, 120, 11, TRADUCE_("Asiento de apertura")},
        {103, ControlKind::CheckBox, "REGULARIZACION", 14, 82, 120, 11,
         TRADUCE_("Asiento de regularización")},
        {104, ControlKind::CheckBox, "CIERRE", 14, 100, 120, 11, TRADUCE_("Asiento de cierre")},
        {105, ControlKind::CheckBox, "RESTO", 14, 118, 120, 11, TRADUCE_("Resto de asientos")},
        {106, ControlKind::CheckBox, "EMITIDAS", 155, 64, 120, 11, TRADUCE_("Fact. emitidas")},
        {107, ControlKind::CheckBox, "RECIBIDAS", 155, 82, 120, 11, TRADUCE_("Fact. Recibidas")},
        {108, ControlKind::CheckBox, "MOVBANCOS", 155, 100, 120, 11, TRADUCE_("Mov. Tesorería")},
        {109, ControlKind::CheckBox, "EXTRAS", 155, 118, 120, 11, TRADUCE_("Mov. extras")},
        {110, ControlKind::GroupBox, "GROUPBOX1", 4, 46, 137, 102, TRADUCE_("Tipos de asiento")},
        {111, ControlKind::GroupBox, "GROUPBOX3", 145, 46, 137, 102,
         TRADUCE_("Sólo asientos generados por :")},
        {113, ControlKind::GroupBox, "GROUPBOX2", 4, 4, 278, 36, TRADUCE_("Periodo")},
    };
    // Colours the three frames in one place, so a group box added to the table gets the same
    // caption colour.
    for (platform::DialogControl& c : t.controls)
        if (c.kind == ControlKind::GroupBox) c.textColor = kGroupCaptionColour;
    return t;
}

// Creates one date field as a child of the page, which therefore deletes it. Just the name and x
// differ between the two: the label "Desde :" ends at 14 + 40 = 54 and its field starts at 56;
// "Hasta :" ends at 186 and its field starts at 188.
ui::KELDORSLE* dateField(platform::TemplateDialog* page, const char* name, int x) {
    auto* field = new ui::KELDORSLE(page);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(page->units().toPixels(x, 19, 50, 12));
    field->FIELDSPEC(data::D8());
    ui::fitDateField(page, field);
    return field;
}

}  // namespace

VIMPRIMIRDMDATOS::VIMPRIMIRDMDATOS(QWidget* owner, int placement)
    : platform::TemplateDialog(pageTable(), owner) {
    // Makes the dialog an embedded widget instead of a window of its own. Changing the flags also
    // hides it, so the owner has to show it: VIMPRIMIRDIARIO calls show, and a tab control shows
    // its current page.
    setWindowFlags(Qt::Widget);
    setWindowTitle({});
    setObjectName(QStringLiteral("VIMPRIMIRDMDATOS"));
    // With placement 0, another type of owner or an unknown id, the page stays where it is. The
    // control's position is used unchanged, which relies on both having the same parent; the size
    // still comes from the page's own template.
    if (auto* dialog = dynamic_cast<platform::TemplateDialog*>(owner); dialog && placement) {
        if (QWidget* place = dialog->control(placement)) move(place->pos());
    }
    ODCDESDE = dateField(this, "DESDE", 56);
    ODCHASTA = dateField(this, "HASTA", 188);
    // The date fields are created after the boxes and would be reached last; this order goes from
    // one date to the other and then to the first box.
    setTabOrder(ODCDESDE, ODCHASTA);
    setTabOrder(ODCHASTA, control(102));
    // The page is filled from the keyboard: Enter goes on to the next field.
    ENTERMUEVE(true);
    ODCAPERTURA = control<QCheckBox>(102);
    ODCREGULARIZACION = control<QCheckBox>(103);
    ODCCIERRE = control<QCheckBox>(104);
    ODCRESTO = control<QCheckBox>(105);
    ODCEMITIDAS = control<QCheckBox>(106);
    ODCRECIBIDAS = control<QCheckBox>(107);
    ODCMOVBANCOS = control<QCheckBox>(108);
    ODCEXTRAS = control<QCheckBox>(109);
    ODCGROUPBOX1 = control<QGroupBox>(110);
    ODCGROUPBOX3 = control<QGroupBox>(111);
    ODCGROUPBOX2 = control<QGroupBox>(113);
}

// Accepts two numberings, because the callers differ: a plain item number is raised to a menu
// command, and a menu command passes unchanged. Item 3 becomes 1007, and 1007 stays 1007. Quarters
// are numbered after the periods, so the number of a quarter depends on how many periods APERIODOS
// holds.
void VIMPRIMIRDMDATOS::PERIODO(int n) {
    // The period writer numbers its items from the menu's first command.
    if (n <= accounting::kPrimerComandoPeriodos - 1) n += accounting::kPrimerComandoPeriodos - 1;
    accounting::PERIODOSCONTABLESESCRIBE(n, APERIODOS, *ODCDESDE, *ODCHASTA);
}

void VIMPRIMIRDMDATOS::checkAll() {
    // KINDS reads the same eight boxes; a new kind has to be added in both.
    for (QCheckBox* box : {ODCAPERTURA, ODCREGULARIZACION, ODCCIERRE, ODCRESTO, ODCEMITIDAS,
                           ODCRECIBIDAS, ODCMOVBANCOS, ODCEXTRAS})
        box->setChecked(true);
}

runtime::Date VIMPRIMIRDMDATOS::DESDE() const { return ODCDESDE->dateValue(); }
runtime::Date VIMPRIMIRDMDATOS::HASTA() const { return ODCHASTA->dateValue(); }

JournalKinds VIMPRIMIRDMDATOS::KINDS() const {
    // The result is a copy, so later clicks do not change it and a caller has to ask again for the
    // current state.
    JournalKinds kinds;
    kinds.apertura = ODCAPERTURA->isChecked();
    kinds.regularizacion = ODCREGULARIZACION->isChecked();
    kinds.cierre = ODCCIERRE->isChecked();
    kinds.resto = ODCRESTO->isChecked();
    kinds.emitidas = ODCEMITIDAS->isChecked();
    kinds.recibidas = ODCRECIBIDAS->isChecked();
    kinds.movBancos = ODCMOVBANCOS->isChecked();
    kinds.extras = ODCEXTRAS->isChecked();
    return kinds;
}

}  // namespace vyr::ledger
