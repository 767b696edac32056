/*
 * Collects the options for the declaration of operations with third parties, including which
 * declaration keys to take. The keys live in an in-memory table, keys_, that the grid shows:
 * clicks in the grid, the two buttons and LEELISTA all work on its MARCADO field, so the table is
 * the one place where the marks are kept. SETUP2 fills table and fields and must come before the
 * dialog is used. Accepting runs CONTROLERRORES over period and marks, then GRABADATOS_ copies
 * everything into result().
 */
#include "taxbooks/windows/vmayores500.h"

#include <QCheckBox>
#include <QPushButton>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/grid_definition.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"

namespace vyr::taxbooks {

namespace {

using platform::ControlKind;
using platform::toQString;
using runtime::Value;

// Field name shared by the table structure, the grid column and the loops over the marks.
const runtime::Symbol kMarcado("MARCADO");

platform::DialogTemplate vMayores500() {
    using core::TRADUCE_;
    namespace S = platform::ControlStyle;
    const platform::ControlFont sans{"MS Sans Serif", 10};
    platform::DialogTemplate t;
    t.name = "vMayores500";
    t.width = 289;
    t.height = 171;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {103, ControlKind::CheckBox, "SIMIRARNIF", 36, 70, 248, 11,
         TRADUCE_("Acumulamos si tienen el mismo NIF"), S::None, sans},
        {104, ControlKind::CheckBox, "SIREFFPROV", 36, 82, 248, 11,
         TRADUCE_("Utilizar la fecha de factura del proveedor"), S::None, sans},
        {105, ControlKind::StaticText, "FIXEDTEXT2", 119, 22, 57, 12, TRADUCE_("Hasta :"), S::Right,
         sans},
        {106, ControlKind::StaticText, "FIXEDTEXT1", 0, 50, 125, 12,
         TRADUCE_("Importe mayor que :"), S::Right, sans},
        {107, ControlKind::StaticText, "FIXEDTEXT3", 2, 22, 63, 12, TRADUCE_("Desde  :"), S::Right,
         sans},
        {110, ControlKind::GroupBox, "GROUPBOX1", 196, 99, 63, 49, TRADUCE_("Marcar")},
        {108, ControlKind::Button, "NINGUNO", 204, 130, 47, 12, TRADUCE_("Ninguno")},
        {109, ControlKind::Button, "TODOS", 204, 113, 47, 12, TRADUCE_("Todos")},
    };
    return t;
}

// Each field is described as name, type, width and decimals. SETUP2 builds its rows by position,
// so a row must list its values in this same order: mark, letter, text.
runtime::ArrayRef keyStructure() {
    const auto field = [](const char* name, const char* type, int width) {
        return Value(std::make_shared<runtime::Array>(
            runtime::Array{Value(name), Value(type), Value(width), Value(0)}));
    };
    return std::make_shared<runtime::Array>(
        runtime::Array{field("MARCADO", "L", 1), field("CLAVE", "C", 1), field("TEXTO", "C", 30)});
}

}  // namespace

VMAYORES500::VMAYORES500(QWidget* owner) : ui::JDDW(owner, vMayores500()) {
    setObjectName(QStringLiteral("VMAYORES500"));
    setWindowTitle(toQString(core::TRADUCE_("Declaración de Terceros")));
    ODCDESDE = parties::maskedField(*this, "DESDE", 69, 22, 47, data::D8());
    ODCHASTA = parties::maskedField(*this, "HASTA", 180, 22, 47, data::D8());
    ODCIMPORTE = parties::maskedField(*this, "IMPORTE", 132, 50, 75, data::FEIMPORTES());
    ODCSIMIRARNIF = control<QCheckBox>("SIMIRARNIF");
    ODCSIREFFPROV = control<QCheckBox>("SIREFFPROV");
    auto* none = control<QPushButton>("NINGUNO");
    auto* all = control<QPushButton>("TODOS");
    none->setToolTip(toQString(core::TRADUCE_("Desmarca todas las entidades")));
    all->setToolTip(toQString(core::TRADUCE_("Elija todas las entidades")));
    QObject::connect(none, &QPushButton::clicked, this, [this] { MARCA(false); });
    QObject::connect(all, &QPushButton::clicked, this, [this] { MARCA(true); });
    DLV = new ui::JGRIDE(this, *this);
    DLV->setObjectName(QStringLiteral("DLV"));
    DLV->setGeometry(units().toPixels(28, 104, 165, 60));
    // These four controls are not in the template, so they get numbers here, in the gaps it
    // leaves: 100 to 102 put the dates and the amount ahead of the check boxes at 103 and 104, and
    // 111 puts the grid after the buttons. They must be registered before the tab order is worked
    // out from the numbers.
    addControl(100, ODCDESDE);
    addControl(101, ODCHASTA);
    addControl(102, ODCIMPORTE);
    addControl(111, DLV);
    tabOrderByNumber();
    core::W_(this);
}

VMAYORES500::~VMAYORES500() = default;

void VMAYORES500::SETUP2(bool hideSupplierDate) {
    // The proposed period and threshold depend on today's date and on whether the company keeps
    // its accounts in euros.
    const ThirdPartyChoice defaults =
        defaultThirdPartyChoice(runtime::Date::today(), settings::companySettings().ENEUROS);
    ODCDESDE->TEXTVALUE(ui::dateText(defaults.from));
    ODCHASTA->TEXTVALUE(ui::dateText(defaults.to));
    ODCIMPORTE->TEXTVALUE(thresholdText(defaults.threshold));
    ODCSIMIRARNIF->setChecked(true);
    ODCSIREFFPROV->setChecked(false);

    auto rows = std::make_shared<runtime::Array>();
    const std::vector<DeclarationKeyRow> offered = offeredDeclarationKeys();
    for (const DeclarationKeyRow& key : offered)
        rows->push_back(Value(std::make_shared<runtime::Array>(
            runtime::Array{Value(true), Value(key.letter), Value(key.text)})));
    // Taken from the keys on offer and not touched by later marking, so the result can carry both
    // the full set and the chosen part.
    valid_ = keyLetters(offered, false);
    keys_.PONSTRU(keyStructure()).PONDATOS(rows);
    keys_.GOTOP();

    // Only the mark can be edited, as a switch; the text column is for reading, and CLAVE gets no
    // column although LEELISTA depends on it.
    ui::GridDefinition mark =
        ui::gridEditColumn(kMarcado, 1, 4, {}, ui::GridAlign::CheckBox, ui::GridEdit::Switch);
    mark.elements = 6;
    auto definitions = std::make_shared<ui::GridDefinitions>(
        ui::GridDefinitions{mark, ui::gridColumn("TEXTO", ui::GridKind::Text, 32, {}, 2)});
    DLV->SETUP(&keys_, definitions);
    DLV->core()
        .TAMCABECERA(0)
        .TAMFILA(18)
        .SIEDITABLE(true)
        .SITAMCOLUMNAS(false)
        .SIMOVCOLUMNAS(false)
        .SILINEACOMPLETA(false);
    DLV->SETUPSIZE();
    // The box was unticked above, so while hidden it gives supplierDate as false.
    if (hideSupplierDate) ODCSIREFFPROV->hide();
}

// Walks the whole table and joins the letters in row order: rows A, B and C with B unmarked give
// "AC". With no rows or no marks the text is empty, which CONTROLERRORES refuses. The walk moves
// the table's current row, hence the return to the top.
std::string VMAYORES500::LEELISTA() {
    std::string letters;
    for (keys_.GOTOP(); !keys_.EOF_(); keys_.SKIP(1))
        if (keys_.SYMFIELDGET(kMarcado).asLogical())
            letters += keys_.FIELDGET(Value("CLAVE")).asString();
    keys_.GOTOP();
    return letters;
}

void VMAYORES500::MARCA(bool value) {
    for (keys_.GOTOP(); !keys_.EOF_(); keys_.SKIP(1)) keys_.SYMFIELDPUT(kMarcado, Value(value));
    keys_.GOTOP();
    // The marks were changed in the table behind the grid's back, so the grid must reread its rows
    // before it is repainted.
    DLV->core().REFRESH();
    DLV->update();
}

// Called with a value edited in the grid. The grid's own name is ignored because this dialog has
// just one. The table is first moved to the edited record, since SYMFIELDPUT writes to the current
// one, and it stays there afterwards.
bool VMAYORES500::GRIDPONVALOR(runtime::Symbol, std::uint32_t record, runtime::Symbol field,
                               const Value& value) {
    keys_.GOTO(long(record));
    keys_.SYMFIELDPUT(field, value);
    DLV->core().REFRESH();
    DLV->update();
    return true;
}

std::optional<bool> VMAYORES500::CONTROLERRORES() {
    const runtime::Date from = ui::textDate(ODCDESDE->TEXTVALUE());
    const runtime::Date to = ui::textDate(ODCHASTA->TEXTVALUE());
    // Equal dates pass, giving a period of one day.
    if (from.empty() || to.empty() || from > to) {
        core::MUESTRAERROR(core::TRADUCE_("Error en el periodo indicado"));
        ODCDESDE->setFocus();
        return false;
    }
    // Reading the list also takes the key table back to its first row, even when the check
    // succeeds.
    if (LEELISTA().empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No se ha elegido ningún tipo de declarante"));
        ODCDESDE->setFocus();
        return false;
    }
    return true;
}

bool VMAYORES500::GRABADATOS_() {
    ThirdPartyChoice choice;
    choice.from = ui::textDate(ODCDESDE->TEXTVALUE());
    choice.to = ui::textDate(ODCHASTA->TEXTVALUE());
    const Value amount = ODCIMPORTE->VALUE();
    // An amount that is not numeric counts as a threshold of 0; CONTROLERRORES does not look at
    // the amount.
    choice.threshold = amount.isNumber() ? amount.asNumber() : 0;
    choice.byNif = ODCSIMIRARNIF->isChecked();
    choice.chosenKeys = LEELISTA();
    choice.validKeys = valid_;
    choice.supplierDate = ODCSIREFFPROV->isChecked();
    result_ = choice;
    return true;
}

}  // namespace vyr::taxbooks
