/*
 * Edits the accounting adjustment lines of one invoice. The VAJUSTES page reaches the lines
 * through its owner's callbacks, lists them with the resulting account balances and opens a
 * VAPUNTESER dialog to add or change one. The dialog works on a copy and leaves the outcome in
 * result(); the page then stores it, redraws itself and calls changed(), in that order. Amounts
 * are signed in the lines, debit positive and credit negative, while the dialog splits them into
 * an unsigned amount and a side.
 */
#include "invoicing/windows/vajustes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <cmath>

#include "accounting/account_code.h"
#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/vpgc.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "invoicing/adjustment_balances.h"
#include "invoicing/apunteser.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;
using platform::toQString;

// The account and amount fields are not in this table: the VAPUNTESER constructor creates them
// with their masks, at positions that fit the gaps left here, so moving a control may mean moving
// them too. The names are the keys of control<>() and must match on both sides.
DialogTemplate vApuntesER() {
    DialogTemplate t;
    t.name = "vApuntesER";
    t.width = 380;
    t.height = 110;
    t.controls = {
        {110, ControlKind::StaticText, "FIXEDTEXT2", 4, 11, 44, 10,
         "Cuenta :", ControlStyle::Right},
        {109, ControlKind::Button, "BUSCARCUENTA", 52, 10, 16, 13},
        {108, ControlKind::StaticText, "TEXTOCUENTA", 147, 11, 220, 10},
        {107, ControlKind::StaticText, "FIXEDTEXT3", 4, 52, 44, 10,
         "Importe :", ControlStyle::Right},
        {102, ControlKind::Radio, "DEBE", 124, 41, 50, 12, "Debe"},
        {103, ControlKind::Radio, "HABER", 124, 60, 50, 12, "Haber"},
        {106, ControlKind::StaticText, "FIXEDTEXT4", 183, 41, 74, 10,
         "Contrapartida :", ControlStyle::Right},
        {104, ControlKind::ComboBox, "CONTRAPARTIDA", 260, 41, 110, 60},
        {105, ControlKind::CheckBox, "CAMBIOASIENTO", 14, 90, 150, 12, "Cambio de asiento"},
        {112, ControlKind::CheckBox, "IVA", 204, 75, 170, 12, "Incluir en la base del IVA"},
        {111, ControlKind::CheckBox, "DECLTERCEROS", 204, 90, 170, 12,
         "Incluir en el importe a declarar de terceros"},
    };
    return t;
}

DialogTemplate vAjustes() {
    const platform::ControlFont title{"MS Sans Serif", 14, true};
    DialogTemplate t;
    t.name = "vAjustes";
    t.width = 505;
    t.height = 227;
    t.captionBar = false;
    t.controls = {
        {104, ControlKind::StaticText, "FIXEDTEXT1", 32, 16, 466, 19,
         "Ajustes contables del asiento principal", ControlStyle::Centered, title},
        {103, ControlKind::Button, "MAS", 9, 48, 13, 12},
        {102, ControlKind::Button, "MENOS", 9, 64, 13, 12},
        {101, ControlKind::Button, "CAMBIAR", 9, 79, 13, 12},
        {100, ControlKind::ListView, "LV", 32, 35, 467, 89},
        {106, ControlKind::Button, "MUESTRAMAYOR", 2, 96, 26, 12, "Mayor", ControlStyle::None,
         platform::ControlFont{"MS Sans Serif", 8, true}},
        {105, ControlKind::Button, "PGC", 2, 113, 26, 13, "PGC", ControlStyle::None,
         platform::ControlFont{"MS Sans Serif", 8, true}},
        {108, ControlKind::GroupBox, "GROUPBOX1", 55, 133, 421, 92, "Saldo global de las cuentas"},
        {107, ControlKind::ListView, "LVSALDOS", 79, 146, 373, 74},
    };
    for (platform::DialogControl& c : t.controls)
        if (c.id == 104 || c.id == 108) c.textColor = 0x000080;
    return t;
}

}  // namespace

VAPUNTESER::VAPUNTESER(QWidget* owner, const APUNTESER& lines, const AdjustmentLine& line,
                       bool entryLimit)
    : ui::JDDWSINRED(owner, vApuntesER()), kindString_(lines.kindString()) {
    setObjectName(QStringLiteral("VAPUNTESER"));
    setWindowTitle(toQString(core::TRADUCE_("Edición de un ajuste")));
    ODCCUENTA = new accounting::SLECUENTA(this);
    ODCCUENTA->setObjectName(QStringLiteral("CUENTA"));
    ODCCUENTA->FIELDSPEC(data::FSCUENTAX());
    ODCCUENTA->setGeometry(units().toPixels(76, 11, 66, 12));
    ODCIMPORTE = parties::maskedField(*this, "IMPORTE", 52, 48, 66, data::FEIMPORTES());
    ODCDEBE = control<QRadioButton>("DEBE");
    ODCHABER = control<QRadioButton>("HABER");
    ODCCONTRAPARTIDA = control<QComboBox>("CONTRAPARTIDA");
    ODCCAMBIOASIENTO = control<QCheckBox>("CAMBIOASIENTO");
    ODCIVA = control<QCheckBox>("IVA");
    ODCDECLTERCEROS = control<QCheckBox>("DECLTERCEROS");
    ODCIVA->setText(toQString(
        core::_1(core::TRADUCE_("Incluir en la base del %1"), settings::companySettings().ETIIVA)));
    // A kind other than "E" gets the "R" counterparts. The code travels as item data, which
    // current() reads back, so the captions can change freely. If no code matches the line's, the
    // first entry stays selected, as Qt selects the first item added.
    for (const auto& [caption, code] : settings::ERCONTRAS(lines.kind() == "E" ? "E" : "R")) {
        ODCCONTRAPARTIDA->addItem(toQString(caption), toQString(code));
        if (code == line.counterpart)
            ODCCONTRAPARTIDA->setCurrentIndex(ODCCONTRAPARTIDA->count() - 1);
    }
    ODCCUENTA->TEXTVALUE(line.account);
    // The sign is dropped here and kept as the side chosen below: -50 shows 50 with HABER checked.
    ODCIMPORTE->VALUE__(std::abs(line.amount));
    // A line without an amount yet is a credit where it is set off against
    // the income or the supplier account, a debit otherwise.
    const bool credit = common::NOCERO3(line.amount)
                            ? line.amount < 0
                            : line.counterpart == "I" || line.counterpart == "P";
    (credit ? ODCHABER : ODCDEBE)->setChecked(true);
    ODCCAMBIOASIENTO->setChecked(line.newEntry);
    ODCCAMBIOASIENTO->setEnabled(!entryLimit);
    // The box says inside the base while the field says outside it, hence the negation here and
    // again in current().
    ODCIVA->setChecked(!line.outsideVat);
    ODCDECLTERCEROS->setChecked(line.declared);
    title_ = control<QLabel>("TEXTOCUENTA");
    title_->setText(toQString(std::string(runtime::rtrim(accounting::NOMBRECUENTA(line.account)))));
    auto* search = control<QPushButton>("BUSCARCUENTA");
    search->setIcon(QIcon(common::BMPBUSCAR{}));
    // Enter typed in a field must not press the search button, nor should Tab stop on it or a
    // click on it take the focus.
    search->setAutoDefault(false);
    search->setFocusPolicy(Qt::NoFocus);
    QObject::connect(search, &QPushButton::clicked, this, [this] { BUSCARCUENTA(); });
    // clicked reports presses and not setChecked(), so neither the state set above nor the
    // setChecked() inside PULSADO runs these handlers.
    QObject::connect(ODCDEBE, &QRadioButton::clicked, this, [this] { PULSADO(false); });
    QObject::connect(ODCHABER, &QRadioButton::clicked, this, [this] { PULSADO(true); });
    // A negative amount left behind is a credit.
    QObject::connect(ODCIMPORTE, &QLineEdit::editingFinished, this, [this] {
        if (ODCIMPORTE->VALUE().asNumber() < 0) PULSADO(true);
    });
    core::W_(this);
}

VAPUNTESER::~VAPUNTESER() = default;

void VAPUNTESER::LAPRIMERAVEZ() { common::SLEPRIMERO(ODCIMPORTE); }

// Rebuilds a line from the controls, for the checks and the saving alike, so both read it the same
// way. The checked side alone gives the sign: 50 with HABER is -50, and a minus still standing in
// the field is dropped by abs().
AdjustmentLine VAPUNTESER::current() const {
    AdjustmentLine line;
    line.account = std::string(runtime::alltrim(ODCCUENTA->TEXTVALUE()));
    const double amount = std::abs(ODCIMPORTE->VALUE().asNumber());
    line.amount = ODCHABER->isChecked() ? -amount : amount;
    line.counterpart = platform::fromQString(ODCCONTRAPARTIDA->currentData().toString());
    line.newEntry = ODCCAMBIOASIENTO->isChecked();
    line.outsideVat = !ODCIVA->isChecked();
    line.declared = ODCDECLTERCEROS->isChecked();
    return line;
}

// Stops at the first failure, in the order account given, account known, amount given, and passes
// the field concerned along with the message. The empty test precedes the title lookup so that a
// missing account gets its own message.
std::optional<bool> VAPUNTESER::CONTROLERRORES() {
    const AdjustmentLine line = current();
    const auto refuse = [](const char* text, ui::KELDORSLE* field) {
        core::MUESTRAERRORF(core::TRADUCE_(text), field);
        return false;
    };
    if (line.account.empty()) return refuse("Es necesario indicar una cuenta", ODCCUENTA);
    // An account without a title is none the chart knows.
    if (runtime::isBlankText(accounting::NOMBRECUENTA(line.account)))
        return refuse("No existe la cuenta indicada", ODCCUENTA);
    // This is the zero test of the constructor too: an amount refused here is one the constructor
    // treats as not yet given.
    if (!common::NOCERO3(line.amount)) return refuse("Es necesario indicar un importe", ODCIMPORTE);
    return true;
}

// Runs for a press on either side and for a negative amount left in the field: -50 typed there
// checks HABER and becomes 50.
void VAPUNTESER::PULSADO(bool credit) {
    (credit ? ODCHABER : ODCDEBE)->setChecked(true);
    // The side says the sign: a typed minus goes.
    if (ODCIMPORTE->VALUE().asNumber() < 0)
        ODCIMPORTE->TEXTVALUE(runtime::strtran(ODCIMPORTE->TEXTVALUE(), "-", ""));
}

void VAPUNTESER::BUSCARCUENTA() {
    if (!accounting::BUSCARCUENTASLEFT(*ODCCUENTA, title_)) return;
    ODCIMPORTE->setFocus();
    ODCIMPORTE->selectAll();
}

// Both arguments are ignored because this dialog has a single account field, which PONCUENTA reads
// itself.
void VAPUNTESER::CUENTACAMBIADA(const std::string& field, const std::string& text) {
    (void)field;
    (void)text;
    PONCUENTA();
}

void VAPUNTESER::PONCUENTA() {
    const std::string code(runtime::alltrim(ODCCUENTA->TEXTVALUE()));
    // A partial code is not looked up: with 8-digit accounts, 4300001 has 7 characters and gets an
    // empty title. A whole code without a title ends the same way, and both send the focus back to
    // the account.
    const std::string title = code.size() == static_cast<std::size_t>(core::NDIGITOSCUENTA)
                                  ? std::string(runtime::rtrim(accounting::NOMBRECUENTA(code)))
                                  : std::string();
    title_->setText(toQString(title));
    if (title.empty()) ODCCUENTA->setFocus();
}

// Saves into result_ alone. That stays empty until this runs, which is how VAJUSTES::edit tells a
// saved dialog from a cancelled one.
bool VAPUNTESER::GRABADATOS_() {
    result_ = current();
    return true;
}

// Calls none of the owner's callbacks, so the page can be built before the lines are ready; its
// rows appear once ESCRIBELV is called.
VAJUSTES::VAJUSTES(QWidget* editor, AdjustmentsOwner owner)
    : platform::TemplateDialog(vAjustes(), editor), owner_(std::move(owner)) {
    setObjectName(QStringLiteral("VAJUSTES"));
    list_ = control<QTreeWidget>("LV");
    ODCLV = new ui::JLISTVIEW(list_);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    ODCLVSALDOS = new ui::JLISTVIEW(control<QTreeWidget>("LVSALDOS"));
    const std::tuple<const char*, QIcon, const char*, std::function<void()>> buttons[] = {
        {"MAS", QIcon(common::BMPMAS{}), "Nuevo apunte", [this] { MAS(); }},
        {"MENOS", QIcon(common::BMPMENOS{}), "Elimina el apunte seleccionado", [this] { MENOS(); }},
        {"CAMBIAR", QIcon(common::BMPCAMBIAR{}), "Modifica el apunte seleccionado",
         [this] { CAMBIAR(); }},
        {"PGC", QIcon(), "Consulta del Plan General Contable de la cuenta del apunte activo",
         [this] { PGC(); }},
        {"MUESTRAMAYOR", QIcon(), "Muestra el mayor de la cuenta", [this] { MUESTRAMAYOR(); }},
    };
    // connect() copies `run`, so the handlers outlive this local array. PGC and MUESTRAMAYOR have
    // a null icon and keep the caption of the template.
    for (const auto& [name, icon, tip, run] : buttons) {
        auto* button = control<QPushButton>(name);
        if (!icon.isNull()) button->setIcon(icon);
        button->setAutoDefault(false);
        button->setToolTip(toQString(core::TRADUCE_(tip)));
        QObject::connect(button, &QPushButton::clicked, this, run);
    }
    QObject::connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { CAMBIAR(); });
    core::W_(this);
}

VAJUSTES::~VAJUSTES() = default;

void VAJUSTES::ESCRIBELV(int row) {
    APUNTESER& lines = owner_.lines();
    const int character = list_->fontMetrics().averageCharWidth();
    const std::array<std::string, 8> titles = APUNTESER::listTitles();
    // Widths are in characters, with 4 added as padding: 25 becomes 29 average character widths.
    // Widths and alignments run parallel to the 8 titles, so a change in the number of titles must
    // be made in both.
    const int widths[] = {6, 6, 25, 8, 8, 11, 6, 6};
    const int alignments[] = {2, 0, 0, 1, 1, 2, 2, 2};
    std::vector<ui::ListViewHeader> headers;
    for (std::size_t i = 0; i < titles.size(); ++i)
        headers.emplace_back(titles[i], (widths[i] + 4) * character, alignments[i]);
    ODCLV->CABECERAS(headers);
    for (const AdjustmentRow& shown : lines.listRows()) {
        runtime::Array cells;
        for (const std::string& cell : shown.texts) cells.emplace_back(cell);
        ODCLV->NUEVOREGISTRO(cells);
    }
    if (row > 0) ODCLV->SELECCIONA(row);
    ACTUALIZARSALDOS();
}

void VAJUSTES::ACTUALIZARSALDOS() {
    const int character = list_->fontMetrics().averageCharWidth();
    ODCLVSALDOS->CABECERAS({{core::TRADUCE_("Cuenta"), (6 + 4) * character, 0},
                            {core::TRADUCE_("Título cuenta"), (27 + 4) * character, 0},
                            {core::TRADUCE_("Debe"), (12 + 4) * character, 1},
                            {core::TRADUCE_("Haber"), (12 + 4) * character, 1}});
    // The owner is asked for the entries on each call; no balance is cached here. An account fills
    // one side: a debit balance of 120 stands under Debe and leaves Haber blank.
    for (const AccountBalance& row : accountBalances(owner_.entries())) {
        const std::string amount = common::DPNUMERO(row.shown());
        ODCLVSALDOS->NUEVOREGISTRO(
            {runtime::Value(row.account),
             runtime::Value(std::string(runtime::rtrim(accounting::NOMBRECUENTA(row.account)))),
             runtime::Value(row.debit ? amount : std::string()),
             runtime::Value(row.debit ? std::string() : amount)});
    }
}

int VAJUSTES::selectedLine() const {
    const auto [line, separator] = owner_.lines().SELECCIONADO(ODCLV->UNSELECCIONADO());
    return separator ? 0 : line;
}

void VAJUSTES::PGC() {
    if (const int line = selectedLine(); line > 0)
        accounting::AYUDAPGC(this, owner_.lines().CUENTA(line));
}

void VAJUSTES::MUESTRAMAYOR() {
    const int line = selectedLine();
    if (line == 0) return;
    APUNTESER& lines = owner_.lines();
    owner_.ledger(lines.CUENTA(line), lines.ASIENTOAPUNTE(line));
}

bool VAJUSTES::edit(int line) {
    APUNTESER& lines = owner_.lines();
    const AdjustmentLine proposed =
        line == 0 ? lines.newLine() : lines.lines()[static_cast<std::size_t>(line - 1)];
    VAPUNTESER dialog(this, lines, proposed, lines.entryLimitReached(proposed.newEntry));
    dialog.SETUP(142, std::nullopt, std::nullopt, "AjustesEdita");
    dialog.SHOW();
    if (!dialog.result()) return false;
    if (line == 0) {
        lines.add(*dialog.result());
        line = lines.NUMAPUNTES();
    } else {
        lines.replace(line, *dialog.result());
    }
    ESCRIBELV(line);
    owner_.changed();
    return true;
}

void VAJUSTES::MAS() { edit(0); }

void VAJUSTES::MENOS() {
    // APUNTESER::MENOS gets the selected list row, not a line number, and its result is the row to
    // select next; ESCRIBELV selects none for 0.
    const int next = owner_.lines().MENOS(ODCLV->UNSELECCIONADO());
    ESCRIBELV(next);
    owner_.changed();
}

void VAJUSTES::CAMBIAR() {
    // A separator row stands for the line below it, which opens its entry.
    if (const int line = owner_.lines().SELECCIONADO(ODCLV->UNSELECCIONADO()).first; line > 0)
        edit(line);
}

}  // namespace vyr::invoicing
