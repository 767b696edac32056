/*
 * Runs the dialog that starts a treasury movement: the user sets a date and an amount, then
 * presses an option button, searches by amount or runs a stored template. Each of these ways, and
 * accepting the dialog, fills choice_, which treasuryTemplates returns once SHOW ends; if none was
 * taken it is empty. The maintenance buttons change the template store under the company write
 * lock and redraw the list. The store arrives through SETUP2, and until then the list and the
 * template buttons do nothing.
 */
#include "treasury/windows/vplanttesoreria.h"

#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

#include "accounting/entry_template_list.h"
#include "accounting/windows/entry_template_windows.h"
#include "common/bulk_write_guard.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {

namespace {

using platform::ControlKind;
using runtime::Value;

// The constructor finds these controls again by name or number: 116 is the template list, 123, 126
// and 127 are the group boxes, and the button names must match those in kOptions. The two input
// fields are not here; the constructor adds them beside their labels.
platform::DialogTemplate vPlantTesoreria() {
    platform::DialogTemplate t;
    t.name = "VPLANTTESORERIA";
    t.width = 512;
    t.height = 188;
    const platform::ControlFont label{"MS Sans Serif", 10, true};
    const auto right = platform::ControlStyle::Right;
    t.controls = {
        {124, ControlKind::StaticText, "FIXEDTEXT1", 17, 15, 106, 12, "Fecha :", right, label},
        {125, ControlKind::StaticText, "FIXEDTEXT2", 17, 32, 106, 12, "Importe :", right, label},
        {102, ControlKind::Button, "BUSCARIMPORTE", 182, 32, 68, 10, "Buscar por importe"},
        {126, ControlKind::GroupBox, "GROUPBOX2", 5, 52, 249, 88, "Buscar vencimientos de ... "},
        {103, ControlKind::Button, "VTORECIBIDAS", 26, 68, 96, 12, "Una facturas &Recibida"},
        {104, ControlKind::Button, "VTOPROVEEDORES", 131, 68, 96, 12, "Un &Proveedor"},
        {105, ControlKind::Button, "VTOEMITIDAS", 26, 86, 96, 12, "Una facturas &Emitida"},
        {106, ControlKind::Button, "VTOCLIENTES", 132, 86, 96, 12, "Un &Cliente"},
        {107, ControlKind::Button, "VTOEXTRAS", 26, 104, 96, 12, "Un movimientos E&xtra"},
        {108, ControlKind::Button, "VTOCUENTAS", 131, 104, 96, 12, "Una C&uenta"},
        {109, ControlKind::Button, "VTOSTODOS", 26, 120, 201, 12,
         "&Todos los vencimientos pendientes"},
        {127, ControlKind::GroupBox, "GROUPBOX3", 5, 143, 249, 41, "Otros"},
        {110, ControlKind::Button, "PREDEFINIDOS", 14, 152, 73, 12, "Pre&definidos"},
        {111, ControlKind::Button, "PTEAPLIC", 92, 152, 73, 12, "Pte. &aplicación"},
        {112, ControlKind::Button, "TRASVASE", 170, 152, 73, 12, "&Otro banco"},
        {113, ControlKind::Button, "DIRECTOCTA", 14, 167, 73, 12, "Directo a subcta"},
        {114, ControlKind::Button, "DIRECTOCLIENTE", 92, 167, 73, 12, "Directo a Cliente"},
        {115, ControlKind::Button, "DIRECTOPROVEEDOR", 170, 167, 73, 12, "Directo a Proveedor"},
        {123, ControlKind::GroupBox, "GROUPBOX1", 259, 9, 249, 174, "Plantillas"},
        {116, ControlKind::ListView, "LV", 264, 19, 238, 134},
        {117, ControlKind::Button, "PLNUEVA", 269, 163, 32, 11, "Nueva"},
        {118, ControlKind::Button, "PLEDITAR", 308, 163, 32, 11, "Editar"},
        {119, ControlKind::Button, "PLBORRAR", 346, 163, 32, 11, "Borrar"},
        {120, ControlKind::Button, "PLIMPORTAR", 385, 163, 32, 11, "Importar"},
        {121, ControlKind::Button, "PLORDENAR", 424, 163, 32, 11, "Ordenar"},
        {122, ControlKind::Button, "PLDUPLICAR", 462, 163, 32, 11, "Duplicar"},
    };
    return platform::withW1252Texts(t);
}

struct OptionButton {
    const char* name;
    int option;
    const char* tip;
};

// The number, not the position in the table, is what the caller receives as the option. Rows may
// be reordered freely, but a changed number changes what the movement editor is told.
constexpr OptionButton kOptions[] = {
    {"VTOSTODOS", 1, "Todos los vencimientos"},
    {"VTORECIBIDAS", 2, "Vtos de una factura recibida"},
    {"VTOEMITIDAS", 3, "Vtos de una factura emitida"},
    {"VTOEXTRAS", 4, "Vtos de un mov. extra"},
    {"VTOPROVEEDORES", 5, "Vtos de un proveedor"},
    {"VTOCLIENTES", 6, "Vtos de un cliente"},
    {"VTOCUENTAS", 7, "Vtos asociados a una cuenta"},
    {"PTEAPLIC", 8, "Inserta un apunte pendiente de aplicación"},
    {"DIRECTOCTA", 9, "Inserta un apunte directo a una subcuenta"},
    {"DIRECTOCLIENTE", 10, "Inserta un apunte directo a una subcuenta"},
    {"DIRECTOPROVEEDOR", 11, "Inserta un apunte directo a una subcuenta"},
    {"TRASVASE", 12, "Trasvase de fondos a /de otro banco"},
    {"PREDEFINIDOS", 13, "Inserta apunte de la relación de predefinidos"},
};

}  // namespace

VPLANTTESORERIA::VPLANTTESORERIA(QWidget* owner) : ui::JDDWUMSLE(owner, vPlantTesoreria()) {
    setObjectName(QStringLiteral("VPLANTTESORERIA"));
    date_ = parties::maskedField(*this, "FECHA", 126, 15, 50, data::D8());
    amount_ = parties::maskedField(*this, "IMPORTE", 126, 31, 50, data::FEIMPORTES());
    ui::routeNavigationKeys(date_);
    ui::routeNavigationKeys(amount_);
    setWindowTitle(platform::toQString(core::TRADUCE_("Tesorería")));
    list_ = std::make_unique<ui::JLISTVIEW>(control<QTreeWidget>(116));
    list_->control()->setToolTip(platform::toQString(
        core::TRADUCE_("Haz un doble click con el ratón para elegir una plantilla")));
    QObject::connect(list_->control(), &QTreeWidget::itemDoubleClicked, this,
                     [this] { EJECUTAPLANTILLA(); });
    for (const OptionButton& b : kOptions) {
        if (auto* button = control<QPushButton>(b.name))
            button->setToolTip(platform::toQString(core::TRADUCE_(b.tip)));
        // The lambda runs long after the loop has ended, so it captures its own copy of the
        // number: a click on VTOEXTRAS calls FINAL(4).
        const int option = b.option;
        parties::onClick(*this, b.name, [this, option] { FINAL(option); });
    }
    parties::onClick(*this, "BUSCARIMPORTE", [this] { BUSCARIMPORTE(); });
    parties::onClick(*this, "PLNUEVA", [this] { PLNUEVA(); });
    parties::onClick(*this, "PLEDITAR", [this] { PLEDITAR(); });
    parties::onClick(*this, "PLBORRAR", [this] { PLBORRAR(); });
    parties::onClick(*this, "PLIMPORTAR", [this] { PLIMPORTAR(); });
    parties::onClick(*this, "PLORDENAR", [this] { PLORDENAR(); });
    parties::onClick(*this, "PLDUPLICAR", [this] { PLDUPLICAR(); });
    for (int box : {123, 126, 127})
        if (QWidget* w = control(box))
            w->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    core::W_(this);
}

// Defined here because the header only forward-declares JLISTVIEW, and the unique_ptr needs the
// complete type to delete it.
VPLANTTESORERIA::~VPLANTTESORERIA() = default;

// Must run before the window is shown. The store is kept as a pointer, so it has to outlive the
// window, and it is set before ESCRIBELV, which does nothing without one.
void VPLANTTESORERIA::SETUP2(runtime::Date date, accounting::CTAPLANTILLASCONTROL& store,
                             bool noTransfer) {
    date_->VALUE__(Value(date));
    store_ = &store;
    ESCRIBELV(1);
    if (noTransfer) control("TRASVASE")->hide();
}

runtime::Date VPLANTTESORERIA::FECHA() const { return date_->dateValue(); }

double VPLANTTESORERIA::typedAmount() const { return amount_->VALUE().asNumber(); }

long VPLANTTESORERIA::selectedRow() const { return list_->UNSELECCIONADO(); }

void VPLANTTESORERIA::FINAL(int option) {
    choice_ = TreasuryTemplateChoice{FECHA(), option, typedAmount(), std::nullopt};
    TERMINAR_();
}

// An amount under 0.001 either way counts as none typed: 0 gives option -2, only the date, while
// 150.25 or -150.25 gives option 0, a search for that amount.
void VPLANTTESORERIA::BUSCARIMPORTE() {
    const double amount = typedAmount();
    choice_ =
        TreasuryTemplateChoice{FECHA(), std::abs(amount) < 0.001 ? -2 : 0, amount, std::nullopt};
    TERMINAR_();
}

// With no template selected (row 0), no date or no store, nothing happens and the window stays
// open.
void VPLANTTESORERIA::EJECUTAPLANTILLA() {
    const long row = selectedRow();
    const runtime::Date date = FECHA();
    if (row == 0 || date.empty() || !store_) return;
    // The amount goes in with its sign turned: 100 typed reaches the template as -100. The other
    // choices carry it as typed.
    std::optional<accounting::CTAPLANTILLAS> filled =
        store_->EJECUTAR(this, row, date, -typedAmount());
    // Without a filled entry, choice_ stays as it was and the user can go on in the window.
    if (!filled) return;
    choice_ = TreasuryTemplateChoice{FECHA(), -1, 0, std::move(filled)};
    TERMINAR_();
}

// Enter (13) in the amount starts the search if there is an amount and otherwise does nothing;
// Enter in another field moves on to the amount. Other keys are ignored.
void VPLANTTESORERIA::PULSADOENTER(QWidget* field, int key) {
    if (key != 13) return;
    if (field == amount_) {
        if (std::abs(typedAmount()) > 0.001) BUSCARIMPORTE();
        return;
    }
    amount_->setFocus();
}

// Accepting the dialog hands over the date alone: with 50 typed, the choice still has option -2
// and amount 0.
bool VPLANTTESORERIA::GRABADATOS_() {
    choice_ = TreasuryTemplateChoice{FECHA(), -2, 0, std::nullopt};
    return true;
}

void VPLANTTESORERIA::ESCRIBELV(long row) {
    if (store_) accounting::ESCRIBELV(*list_, *store_, row);
}

// Returns false when there is no store, when the lock is not obtained or when the change itself
// reports false; callers cannot tell these apart. The lock is a local object held while the change
// runs, including any dialog it opens, and is gone before the caller redraws the list.
template <class Change>
bool VPLANTTESORERIA::locked(Change change) {
    if (!store_) return false;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    return change(*store_);
}

// EDITAR takes row 0 as a new template.
void VPLANTTESORERIA::PLNUEVA() {
    if (locked([this](auto& s) { return s.EDITAR(this, 0); })) ESCRIBELV(-1);
}

void VPLANTTESORERIA::PLEDITAR() {
    const long row = selectedRow();
    // selectedRow() gives 0 when nothing is selected, and passing that on would make the same call
    // as PLNUEVA.
    if (row == 0) return;
    if (locked([this, row](auto& s) { return s.EDITAR(this, row); })) ESCRIBELV(row);
}

void VPLANTTESORERIA::PLBORRAR() {
    const long row = selectedRow();
    if (row == 0) return;
    // The lambda returns true only because locked() needs a bool. The result is not looked at, and
    // the list is redrawn even if the lock was refused.
    locked([this, row](auto& s) {
        s.BORRAR(this, row);
        return true;
    });
    ESCRIBELV(row);
}

void VPLANTTESORERIA::PLIMPORTAR() {
    locked([this](auto& s) {
        s.IMPORTAR(this);
        return true;
    });
    ESCRIBELV(1);
}

void VPLANTTESORERIA::PLORDENAR() {
    // Unlike import and delete, sorting reports whether it took place, and the list is redrawn
    // only then.
    if (locked([this](auto& s) { return s.ORDENAR(this); })) ESCRIBELV(1);
}

void VPLANTTESORERIA::PLDUPLICAR() {
    const long row = selectedRow();
    if (row == 0) return;
    locked([row](auto& s) {
        s.DUPLICAR(row);
        return true;
    });
    ESCRIBELV(0);
}

// SETUP comes first, then SETUP2 fills in the date and the templates, and SHOW runs the dialog.
// The choice is returned by value, as the window that holds it is destroyed on leaving.
std::optional<TreasuryTemplateChoice> treasuryTemplates(QWidget* owner, runtime::Date date,
                                                        accounting::CTAPLANTILLASCONTROL& store,
                                                        bool noTransfer) {
    VPLANTTESORERIA window(owner);
    window.SETUP(161, std::nullopt, std::nullopt, "PlantTesoreria");
    window.SETUP2(date, store, noTransfer);
    window.SHOW();
    return window.choice();
}

}  // namespace vyr::treasury
