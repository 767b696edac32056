/*
 * Edits how one accounting plan is converted to another: a grid of accounts, a grid of
 * equivalences and a list of the chosen company's accounts that have no equivalence.
 * PlanAdaptation supplies the tables behind both grids and does the reading, saving and reporting.
 * An edited cell arrives in GRIDPONVALOR, which passes it to adaptation_ and, for an equivalence,
 * rebuilds the list. The adaptation exists only from SETUP2 on, so that must run before SHOW, as
 * ADAPTACIONPGC does.
 */
#include "accounting/windows/vcambiopgc.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QTreeWidget>

#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jlistview.h"

namespace vyr::accounting {

using platform::ControlKind;
using runtime::Symbol;
using runtime::Value;

namespace {

const Symbol kGridCuentas("DLVCUENTAS");
// GRIDPONVALOR compares against this to tell the grids apart; the text matches the grid's object
// name.
const Symbol kGridEquivalencias("DLVEQUIVALENCIAS");

platform::DialogTemplate windowTable() {
    platform::DialogTemplate t;
    t.name = "vCambioPGC";
    t.width = 510;
    t.height = 303;
    t.font = {"MS Shell Dlg", 8};
    const platform::ControlFont bold10{"Microsoft Sans Serif", 10, true};
    // Built ahead of the control list because its colour is set as a member after construction, as
    // are those of conversion.
    platform::DialogControl errors(104, ControlKind::GroupBox, "GROUPBOX3", 4, 202, 400, 98,
                                   core::TRADUCE_("Errores : cuentas sin equivalencia"), 0, bold10);
    errors.textColor = 0x800000;
    platform::DialogControl conversion(108, ControlKind::StaticText, "CONVERSION", 0, 0, 510, 12,
                                       {}, platform::ControlStyle::Centered, bold10);
    conversion.textColor = 0xFFFFFF;
    conversion.backgroundColor = 0x800000;
    t.controls = {
        conversion,
        {100, ControlKind::GroupBox, "GROUPBOX1", 4, 14, 250, 186,
         core::TRADUCE_("Modificación/nuevas cuentas"), 0, bold10},
        {103, ControlKind::GroupBox, "GROUPBOX2", 258, 14, 248, 186,
         core::TRADUCE_("Cambios en la tabla de equivalencias"), 0, bold10},
        errors,
        {106, ControlKind::StaticText, "FIXEDTEXT1", 10, 218, 36, 10, core::TRADUCE_("Empresa :")},
        {105, ControlKind::ComboBox, "LISTAEMPRESAS", 48, 216, 200, 100},
        {107, ControlKind::ListView, "LISTASINEQUIVALENCIA", 10, 232, 388, 64},
        {109, ControlKind::Button, "INFORME", 410, 220, 94, 20,
         core::TRADUCE_("Informe de  cambios"), 0,
         platform::ControlFont{"Microsoft Sans Serif", 8, true}},
    };
    return t;
}

// Describes one editable text column. The field format is held by shared pointer, so the
// definition keeps it alive.
ui::GridDefinition column(Symbol field, int width, std::string title, int align,
                          std::shared_ptr<const dbf::FIELDSPEC> spec) {
    ui::GridDefinition d;
    d.DLV_SIMBOLO = field;
    d.DLV_TIPO = ui::GridKind::Text;
    d.DLV_LONGITUD = width;
    d.DLV_CABECERA = std::move(title);
    d.DLV_ALINEACION = align;
    d.DLV_EDICION = ui::GridEdit::Text;
    d.DLV_EDICION_VARIOS.fieldSpec = std::move(spec);
    d.elements = 7;
    return d;
}

}  // namespace

VCAMBIOPGC::VCAMBIOPGC(QWidget* owner) : ui::JDDWSINRED(owner, windowTable()) {
    cuentas_ = new ui::JGRIDE(this, *this);
    cuentas_->setObjectName(QStringLiteral("DLVCUENTAS"));
    // The grids are not in the template, so they are placed by hand inside their group boxes.
    // GROUPBOX1 spans x 4 to 254 and y 14 to 200, this grid 10 to 248 and 28 to 196; move one and
    // the other must follow.
    cuentas_->setGeometry(units().toPixels(10, 28, 238, 168));
    equivalencias_ = new ui::JGRIDE(this, *this);
    equivalencias_->setObjectName(QStringLiteral("DLVEQUIVALENCIAS"));
    equivalencias_->setGeometry(units().toPixels(264, 28, 236, 168));
    empresas_ = control<QComboBox>("LISTAEMPRESAS");
    sinEquivalencia_ =
        std::make_unique<ui::JLISTVIEW>(control<QTreeWidget>("LISTASINEQUIVALENCIA"));
    // Also fires while LEEEMPRESAS fills the combo, since Qt selects the first item added to an
    // empty one.
    QObject::connect(empresas_, &QComboBox::currentIndexChanged, this, [this] { RECALCULO(); });
    QObject::connect(control<QPushButton>("INFORME"), &QPushButton::clicked, this,
                     [this] { INFORME(); });
    POSTINIT();
}

VCAMBIOPGC::~VCAMBIOPGC() = default;

void VCAMBIOPGC::POSTINIT() { core::W_(this); }

void VCAMBIOPGC::SETUP2(const PlanConversionChoice& elegido, const CLPGC& plan) {
    SETUP(173, std::nullopt,
          std::vector<ui::ToolButton>{
              {5, 9, core::TRADUCE_("Grabar"), core::TRADUCE_("Guarda los cambios realizados")},
              {6, 10, core::TRADUCE_("Cancelar"), core::TRADUCE_("Anula los cambios realizados")}},
          "AdaptacionPGC");
    // Everything below reads from the adaptation, so it has to be made first and loaded with
    // LEEDATOS before the grids are attached.
    adaptation_ = std::make_unique<PlanAdaptation>(plan, elegido.plan.name, elegido.from);
    setWindowTitle(
        platform::toQString(core::_1(core::TRADUCE_("Adaptación del %1"), plan.GENERAL("TITULO"))));
    control("CONVERSION")
        ->setProperty("text", platform::toQString(core::_1(core::TRADUCE_("Conversión desde el %1"),
                                                           elegido.from)));
    adaptation_->LEEDATOS(settings::programSettings().VALORCOMANDO(elegido.plan.name));
    PONGRIDCUENTAS();
    PONGRIDEQUIVALENCIAS();
    LEEEMPRESAS();
    // Needed besides the combo's signal: with no companies the index stays at -1, no signal comes,
    // and the list would have no headings.
    RECALCULO();
}

// Moves the table to its first record before attaching it, then applies the settings both grids
// share. The grid gets a pointer to the adaptation's own table, so adaptation_ must not be
// replaced while the grids are in use.
void VCAMBIOPGC::setUpGrid(ui::JGRIDE& grid, ui::JTABLA& table,
                           std::shared_ptr<ui::GridDefinitions> definitions) {
    table.GOTOP();
    grid.SETUP(&table, std::move(definitions));
    grid.core()
        .TAMCABECERA(18)
        .TAMFILA(18)
        .SIEDITABLE(true)
        .DIREDICION(2)
        .COLUMNAACTIVA(1)
        .SILINEACOMPLETA(false);
    grid.SETUPSIZE();
}

void VCAMBIOPGC::PONGRIDCUENTAS() {
    auto definitions = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        column(Symbol("CUENTA"), 18, core::TRADUCE_("Cuenta"), ui::GridAlign::Right,
               std::make_shared<data::FSCUENTA>()),
        column(Symbol("TEXTO"), 98, core::TRADUCE_("Nombre"), 2, std::make_shared<data::C128M>())});
    setUpGrid(*cuentas_, adaptation_->DBCUENTAS(), definitions);
}

// The headings come from the adaptation, so they follow the conversion that was chosen.
void VCAMBIOPGC::PONGRIDEQUIVALENCIAS() {
    auto definitions = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        column(Symbol("ORIGEN"), 18, adaptation_->CPGCORIGEN(), ui::GridAlign::Right,
               std::make_shared<data::FSCUENTA>()),
        column(Symbol("DESTINO"), 18, adaptation_->CPGC(), 2, std::make_shared<data::FSCUENTA>())});
    setUpGrid(*equivalencias_, adaptation_->DBEQUIVALENCIAS(), definitions);
}

void VCAMBIOPGC::LEEEMPRESAS() {
    empresas_->clear();
    if (!adaptation_->LEEEMPRESAS()) return;
    // Added in the order of AEMPRESAS, so a combo index is also an index into that list.
    // chosenCompany relies on this, and sorting the combo would break it.
    for (const EmpresaPlan& empresa : adaptation_->AEMPRESAS())
        empresas_->addItem(platform::toQString(empresa.nombre), empresa.numero);
    empresas_->setCurrentIndex(0);
    cuentas_->setFocus();
}

// Answers -1 without an adaptation, without a selection or past the end of the list; with three
// companies, 0 to 2 pass. The adaptation is tested first because the size is read through it.
int VCAMBIOPGC::chosenCompany() const {
    const int index = empresas_->currentIndex();
    return adaptation_ && index >= 0 && std::size_t(index) < adaptation_->AEMPRESAS().size() ? index
                                                                                             : -1;
}

void VCAMBIOPGC::RECALCULO() {
    // The combo's signal is connected in the constructor, before SETUP2 makes the adaptation.
    if (!adaptation_) return;
    const int company = chosenCompany();
    const int character = QFontMetrics(sinEquivalencia_->control()->font()).averageCharWidth();
    // Set before the company is tested, so having none leaves the headings over an empty list. At
    // 6 pixels a character the columns are 8 * 6 + 8 = 56 and 38 * 6 + 8 = 236 wide.
    sinEquivalencia_->CABECERAS({{core::TRADUCE_("Cuenta"), 8 * character + 8},
                                 {core::TRADUCE_("Nombre"), 38 * character + 8}});
    if (company < 0) return;
    for (const CuentaEmpresa& account : adaptation_->CUENTASSINEQUIVALENCIA(std::size_t(company)))
        sinEquivalencia_->NUEVOREGISTRO(
            runtime::Array{Value(account.codigo), Value(account.nombre)});
}

void VCAMBIOPGC::INFORME() {
    if (const int company = chosenCompany(); company >= 0)
        adaptation_->INFORME(std::size_t(company));
}

bool VCAMBIOPGC::GRIDPONVALOR(Symbol grid, std::uint32_t record, Symbol field, const Value& value) {
    const bool equivalences = grid == kGridEquivalencias;
    adaptation_->GRIDPONVALOR(equivalences, long(record), field, value);
    // Only the equivalences decide which accounts lack one here, so an edit in the accounts grid
    // leaves the list alone.
    if (equivalences) RECALCULO();
    // Both grids are redrawn, whichever was edited.
    for (ui::JGRIDE* g : {cuentas_, equivalencias_}) {
        g->core().REFRESH();
        g->update();
    }
    return true;
}

bool VCAMBIOPGC::GRABADATOS_() {
    // A cell still being edited has to be committed before the save, or its text would be left
    // out. The first grid that refuses stops the loop, and false is returned with nothing saved.
    for (ui::JGRIDE* g : {cuentas_, equivalencias_})
        if (!g->commitEdit()) return false;
    return adaptation_->GRABADATOS_();
}

void ADAPTACIONPGC(QWidget* owner) {
    // Declared before the window and so destroyed after it, which keeps the plan alive for as long
    // as the adaptation built from it.
    CLPGC plan(false);
    const std::optional<PlanConversionChoice> elegido = plan.ELIGEUNOCONVERSION();
    // No conversion chosen: the window is never created.
    if (!elegido) return;
    VCAMBIOPGC window(owner);
    window.SETUP2(*elegido, plan);
    window.SHOW();
}

}  // namespace vyr::accounting
