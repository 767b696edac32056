/*
 * Edits an account filter as rows of patterns, each with an add or remove action. VCUENTASFILTRO
 * keeps them in rows_; its buttons and cell edits change that object and then refresh the grid,
 * and the all-accounts box is set from it after a text or saved filter is loaded. VCUENTASFILTRODW
 * hosts the page in a dialog and, on acceptance, leaves the filter in GR_DATOS as an array.
 * EDICIONCUENTASFILTRO prepares that dialog, runs it and answers the text form.
 */
#include "accounting/windows/account_filter_page.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/windows/edicioncuentas.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "runtime/text.h"
#include "ui/grid_core.h"
#include "ui/windows/jgride.h"

namespace vyr::accounting {

namespace {

using platform::ControlKind;
using runtime::Symbol;
using runtime::Value;

constexpr int kDialogNumber = 159;
constexpr int kRowHeight = 18;

// The constructor finds the controls by these ids: 105 holds the grid, 106 is the all-accounts
// box, and 100 to 104 are the buttons in its action table. An id changed here must change there
// too.
platform::DialogTemplate pageTable() {
    using core::TRADUCE_;
    platform::DialogTemplate t = platform::pageTemplate("vCuentasFiltro", 224, 190);
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {105, ControlKind::Panel, "DLV", 4, 4, 216, 148},
        {106, ControlKind::CheckBox, "TODAS", 4, 156, 216, 10,
         TRADUCE_("Incluir inicialmente todas las cuentas")},
        {100, ControlKind::Button, "BORRAR", 4, 170, 16, 14, "-"},
        {104, ControlKind::Button, "BUSCAR", 22, 170, 16, 14},
        {103, ControlKind::Button, "GUARDAR", 56, 170, 44, 14, TRADUCE_("Guardar")},
        {102, ControlKind::Button, "RECUPERAR", 102, 170, 50, 14, TRADUCE_("Recuperar")},
        {101, ControlKind::Button, "BORRARGUARDADO", 154, 170, 66, 14, TRADUCE_("Borrar guardado")},
    };
    return t;
}

// The single panel fills the dialog and has the page's own size, 224 by 190, so the embedded page
// fits without scaling. Its id 100 is unrelated to the "-" button of the page, which belongs to
// another template.
platform::DialogTemplate dialogTable() {
    platform::DialogTemplate t;
    t.name = "vCuentasFiltroDW";
    t.caption = core::TRADUCE_("Filtro de cuentas");
    t.width = 224;
    t.height = 190;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {{100, ControlKind::Panel, "PAGINA", 0, 0, 224, 190}};
    return t;
}

std::shared_ptr<ui::GridDefinitions> filterColumns() {
    ui::GridDefinition pattern;
    pattern.DLV_SIMBOLO = AccountFilterRows::kCuenta;
    pattern.DLV_TIPO = ui::GridKind::Text;
    pattern.DLV_LONGITUD = 20;
    pattern.DLV_CABECERA = core::TRADUCE_("Cuenta/s");
    pattern.DLV_EDICION = ui::GridEdit::Text;
    pattern.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FSCUENTAX>();
    pattern.elements = 7;
    ui::GridDefinition action;
    action.DLV_SIMBOLO = AccountFilterRows::kIncluir;
    // Shown through COLUMNA, so a blank row shows no action.
    action.DLV_TIPO = ui::GridKind::Calculated;
    action.DLV_LONGITUD = 10;
    action.DLV_CABECERA = core::TRADUCE_("Acción");
    action.DLV_EDICION = ui::GridEdit::List;
    // The list shows the words, but the value that goes with them is the boolean: true adds the
    // accounts of the pattern, false takes them out.
    action.DLV_EDICION_VARIOS.choices = {{core::TRADUCE_("Añadir"), Value(true)},
                                         {core::TRADUCE_("Quitar"), Value(false)}};
    action.elements = 7;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{pattern, action});
}

}  // namespace

VCUENTASFILTRO::VCUENTASFILTRO(QWidget* parent) : platform::TemplateDialog(pageTable(), parent) {
    // Qt::Widget removes the dialog window type, so the page lies inside its parent instead of
    // opening as a window of its own.
    setWindowFlags(Qt::Widget);
    QWidget* holder = control(105);
    grid_ = new ui::JGRIDE(holder, *this);
    grid_->setObjectName(QStringLiteral("DLV"));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    ui::GridCore& core = grid_->core();
    core.TAMCABECERA(kRowHeight).TAMFILA(kRowHeight);
    core.SITAMCOLUMNAS(false).SIMOVCOLUMNAS(false);
    grid_->SETUP(&rows_.table(), filterColumns());
    core.SIEDITABLE(true);
    all_ = control<QCheckBox>(106);
    connect(all_, &QCheckBox::toggled, this, [this](bool on) { rows_.setAll(on); });
    setAll(true);
    if (auto* minus = control<QPushButton>(100)) {
        minus->setIcon(QIcon(common::loadBitmapResource("BMPMenos")));
        // The icon takes the place of the "-" given in the template, which remains as the caption
        // only when this block does not run.
        minus->setText({});
        minus->setToolTip(platform::toQString(core::TRADUCE_("Elimina la condición activa")));
    }
    if (auto* search = control<QPushButton>(104))
        search->setIcon(QIcon(common::loadBitmapResource("BMPBuscar")));
    const std::pair<int, void (VCUENTASFILTRO::*)()> actions[] = {
        {100, &VCUENTASFILTRO::BORRAR},
        {101, &VCUENTASFILTRO::BORRARGUARDADO},
        {102, &VCUENTASFILTRO::RECUPERAR},
        {103, &VCUENTASFILTRO::GUARDAR},
        {104, &VCUENTASFILTRO::BUSCAR}};
    // The init-capture `action = action` is needed because, before C++20, a lambda cannot capture
    // a structured binding directly.
    for (const auto& [id, action] : actions)
        if (auto* button = control<QPushButton>(id))
            connect(button, &QPushButton::clicked, this,
                    [this, action = action] { (this->*action)(); });
}

VCUENTASFILTRO::~VCUENTASFILTRO() = default;

// The grid is sized again on showing and after each resize, since the layout makes it follow the
// size of the page.
void VCUENTASFILTRO::showEvent(QShowEvent* event) {
    platform::TemplateDialog::showEvent(event);
    grid_->SETUPSIZE();
}

void VCUENTASFILTRO::resizeEvent(QResizeEvent* event) {
    platform::TemplateDialog::resizeEvent(event);
    grid_->SETUPSIZE();
}

void VCUENTASFILTRO::repaint() { grid_->core().REFRESH(2); }

// rows_ is set directly because setChecked emits toggled only when the state changes; with the box
// already at `all`, the handler would not run. When it does change, the handler repeats the same
// value.
void VCUENTASFILTRO::setAll(bool all) {
    rows_.setAll(all);
    all_->setChecked(all);
}

// The box is cleared before it is hidden because the user can no longer do so afterwards.
void VCUENTASFILTRO::hideAll() {
    setAll(false);
    all_->hide();
}

// The box takes its state from the rows once the text is loaded, so the text overrides whatever
// setAll chose earlier.
void VCUENTASFILTRO::PONTEXTO(const std::string& text) {
    rows_.PONTEXTO(text);
    all_->setChecked(rows_.SITODAS());
    repaint();
}

// An open cell editor is committed first, so that its value reaches the row it was typed in before
// that row goes; if the commit is refused, nothing is removed.
void VCUENTASFILTRO::BORRAR() {
    if (!grid_->commitEdit()) return;
    rows_.BORRAR();
    repaint();
}

// The accounts list leaves its choice in the shared result array, where index 1 must be a string
// holding the code. That array is cleared at the end even without a choice, because the filter
// dialog uses the same one for its own answer.
void VCUENTASFILTRO::BUSCAR() {
    if (!grid_->commitEdit()) return;
    EDICIONCUENTAS(this, true, false, {});
    if (core::GR_CONDATOS()) {
        const runtime::Array& record = *core::GR_DATOS.asArray();
        if (record.size() > 1 && record[1].isString()) {
            rows_.takeAccount(record[1].asString());
            repaint();
        }
    }
    core::GR_LIMPIA();
}

// When no saved filter is loaded, the box and the grid stay as they are.
void VCUENTASFILTRO::RECUPERAR() {
    if (!rows_.RECUPERAR()) return;
    all_->setChecked(rows_.SITODAS());
    repaint();
}

bool VCUENTASFILTRO::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    const bool stored = rows_.GRIDPONVALOR(record, field, value);
    // Only the edited row changed (its action too, for a new pattern).
    if (stored) grid_->core().REFRESH(1);
    return stored;
}

// The argument can be ignored because the action is the only calculated column of this grid.
Value VCUENTASFILTRO::COLUMNA(Symbol) { return Value(rows_.actionText()); }

VCUENTASFILTRODW::VCUENTASFILTRODW(QWidget* owner) : ui::JDDW(owner, dialogTable()) {
    QWidget* holder = control(100);
    OPAGINA = new VCUENTASFILTRO(holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(OPAGINA);
    POSTINIT();
}

bool VCUENTASFILTRODW::GRABADATOS_() {
    core::GR_DATOS = filterArray(OPAGINA->AFILTRO());
    ACEPTADO = true;
    return true;
}

// A pattern "430" becomes its sign, 3, "4", "3", "0", with the length as a number and each
// character as its own string. The 'T' entry carries no pattern, hence its length of 0. An empty
// filter gives an empty array.
Value filterArray(const AccountFilter& filter) {
    runtime::Array entries;
    for (const AccountFilterEntry& e : filter.entries()) {
        runtime::Array entry{Value(std::string(1, e.sign))};
        if (e.sign == 'T') {
            entry.emplace_back(0);
        } else {
            entry.emplace_back(int(e.pattern.size()));
            for (char c : e.pattern) entry.emplace_back(std::string(1, c));
        }
        entries.push_back(Value::array(std::move(entry)));
    }
    return Value::array(std::move(entries));
}

// The order of the setup calls decides the box: hideAll clears it even when allAccounts is true,
// and a text given afterwards sets it from its own content.
std::optional<std::string> EDICIONCUENTASFILTRO(QWidget* owner, bool allAccounts,
                                                const std::string& text, bool hideAll) {
    VCUENTASFILTRODW dialog(owner);
    dialog.SETUP(kDialogNumber);
    dialog.SIINICIALTODAS(allAccounts);
    if (hideAll) dialog.QUITARTODAS();
    if (!text.empty()) dialog.CTEXTO(text);
    dialog.SHOW();
    // ACEPTADO starts false and is set only in GRABADATOS_, so closing the dialog any other way
    // answers nothing.
    if (!dialog.ACEPTADO) return std::nullopt;
    return dialog.CTEXTO();
}

}  // namespace vyr::accounting
