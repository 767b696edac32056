/*
 * Edits one line of an extra movement together with its due dates, all in memory. A loader
 * (ENBLANCO_ or ARRAY2VARIABLES_) fills the controls, dueDates_ and kept_; the buttons then change
 * dueDates_ and rebuild the list from it. Whatever alters the amount, the side or the due dates
 * ends in MIRAVENCIMIENTOS, which shows or hides the mismatch warning. On acceptance
 * CONTROLERRORES checks the fields and GRABADATOS_ puts the finished line in result_ for the
 * opener to read.
 */
#include "accounting/windows/vexapuntes.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "accounting/account_code.h"
#include "accounting/extra_line_edit.h"
#include "accounting/windows/edicioncuentas.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "ui/desformatea.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogControl;
using platform::DialogTemplate;
using platform::toQString;

// The layout in dialog units, without the account, text and amount fields: the constructor creates
// those at x = 52, just right of the labels, which end at 48. Moving a label row means moving its
// field there too.
DialogTemplate vExApuntes() {
    DialogTemplate t;
    t.name = "vExApuntes";
    t.width = 300;
    t.height = 176;
    DialogControl warning{100,
                          ControlKind::StaticText,
                          "NOCOINCIDENVTOS",
                          10,
                          72,
                          250,
                          10,
                          "La suma de vtos. no coincide con el total",
                          ControlStyle::Centered,
                          platform::ControlFont{"MS Sans Serif", 8, true}};
    // The platform's colours 4 (text) and 7 (background): red on yellow.
    warning.textColor = 0xFF0000;
    warning.backgroundColor = 0xFFFF00;
    t.controls = {
        {110, ControlKind::StaticText, "FIXEDTEXT2", 4, 8, 44, 10, "Cuenta :", ControlStyle::Right},
        {114, ControlKind::Button, "BUSCARCUENTA", 114, 5, 16, 14},
        {113, ControlKind::StaticText, "TEXTOCUENTA", 134, 8, 162, 10},
        {109, ControlKind::StaticText, "FIXEDTEXT1", 4, 26, 44, 10,
         "Descripci\xF3n :", ControlStyle::Right},
        {111, ControlKind::StaticText, "FIXEDTEXT3", 4, 44, 44, 10,
         "Importe :", ControlStyle::Right},
        {104, ControlKind::CheckBox, "HABER", 130, 43, 50, 12, "Haber"},
        {112, ControlKind::GroupBox, "GB", 4, 60, 292, 112, "Vencimientos"},
        warning,
        {105, ControlKind::ListView, "LV", 10, 84, 250, 84},
        {106, ControlKind::Button, "VTOMAS", 266, 84, 24, 18},
        {107, ControlKind::Button, "VTOCAMBIAR", 266, 106, 24, 18},
        {108, ControlKind::Button, "VTOMENOS", 266, 128, 24, 18},
    };
    return t;
}

}  // namespace

// Creates the three entry fields, looks up the template's controls by name and connects them. A
// control renamed in vExApuntes must be renamed here as well, since the lookups go by that text.
VEXAPUNTES::VEXAPUNTES(QWidget* owner) : ui::JDDWSINRED(owner, vExApuntes()) {
    setWindowTitle(QString());
    setObjectName(QStringLiteral("VEXAPUNTES"));
    const platform::DialogUnits& du = units();
    ODCCUENTA = new SLECUENTA(this);
    ODCCUENTA->setObjectName(QStringLiteral("CUENTA"));
    ODCCUENTA->FIELDSPEC(data::FSCUENTAX());
    ODCCUENTA->setGeometry(du.toPixels(52, 6, 58, 12));
    ODCAYUDA = new ui::KELDORSLE(this);
    ODCAYUDA->setObjectName(QStringLiteral("AYUDA"));
    ODCAYUDA->FIELDSPEC(data::C64M());
    ODCAYUDA->setGeometry(du.toPixels(52, 24, 244, 12));
    ODCIMPORTE = new ui::KELDORSLE(this);
    ODCIMPORTE->setObjectName(QStringLiteral("IMPORTE"));
    ODCIMPORTE->FIELDSPEC(data::FEIMPORTES());
    ODCIMPORTE->setGeometry(du.toPixels(52, 42, 70, 12));
    // The filter lets eventFilter see the amount field lose the focus, which is when the warning
    // is checked again.
    ODCIMPORTE->installEventFilter(this);
    ODCHABER = control<QCheckBox>("HABER");
    ODCTEXTOCUENTA = control<QLabel>("TEXTOCUENTA");
    ODCNOCOINCIDEN = control<QLabel>("NOCOINCIDENVTOS");
    list_ = control<QTreeWidget>("LV");
    ODCLV = new ui::JLISTVIEW(list_);
    // The entry fields are made in code and not by the template, so their place in the tab
    // sequence is set by hand: account, text, amount, "Haber".
    setTabOrder(ODCCUENTA, ODCAYUDA);
    setTabOrder(ODCAYUDA, ODCIMPORTE);
    setTabOrder(ODCIMPORTE, ODCHABER);
    const std::pair<const char*, QIcon> buttons[] = {{"VTOMAS", QIcon(common::BMPMAS{})},
                                                     {"VTOCAMBIAR", QIcon(common::BMPCAMBIAR{})},
                                                     {"VTOMENOS", QIcon(common::BMPMENOS{})},
                                                     {"BUSCARCUENTA", QIcon(common::BMPBUSCAR{})}};
    for (const auto& [name, icon] : buttons) {
        if (auto* b = control<QPushButton>(name)) {
            b->setIcon(icon);
            // Stops Qt from making a focused button the dialog's default, which would let Enter
            // start a search or a due-date edit.
            b->setAutoDefault(false);
        }
    }
    connect(control<QPushButton>("VTOMAS"), &QPushButton::clicked, this, [this] { VTOMAS(); });
    connect(control<QPushButton>("VTOCAMBIAR"), &QPushButton::clicked, this,
            [this] { VTOCAMBIAR(); });
    connect(control<QPushButton>("VTOMENOS"), &QPushButton::clicked, this, [this] { VTOMENOS(); });
    connect(control<QPushButton>("BUSCARCUENTA"), &QPushButton::clicked, this,
            [this] { BUSCARCUENTA(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { VTOCAMBIAR(); });
    // Qt emits toggled for setChecked as well, so the loaders trigger this while dueDates_ still
    // holds the former dates. That is why they call MIRAVENCIMIENTOS again once everything is
    // loaded.
    connect(ODCHABER, &QCheckBox::toggled, this, [this] { MIRAVENCIMIENTOS(); });
    POSTINIT();
}

VEXAPUNTES::~VEXAPUNTES() = default;

void VEXAPUNTES::POSTINIT() { core::W_(this); }

double VEXAPUNTES::amount() const { return ODCIMPORTE->VALUE().asNumber(); }

// Fills the list from dueDates_. `select` is a row counted from 1; 0 selects nothing, as after the
// last due date is removed.
void VEXAPUNTES::EDICIONLV(int select) {
    const int character = list_->fontMetrics().averageCharWidth();
    ODCLV->CABECERAS({{core::TRADUCE_("Fecha"), 12 * character, 0},
                      {core::TRADUCE_("Importe"), 14 * character, 1},
                      {core::TRADUCE_("Pendiente"), 14 * character, 1}});
    for (const DueDate& d : dueDates_.vencimientos()) {
        // Due dates marked as deleted remain in the collection but get no row, so the row numbers
        // passed to EDICIONMODIFICAR and EDICIONMENOS count the visible ones.
        if (d.borrado) continue;
        ODCLV->NUEVOREGISTRO({runtime::Value(ui::dateText(d.FECHA)),
                              runtime::Value(common::PNUMERO(d.IMPORTE)),
                              runtime::Value(common::PNUMERO(d.PENDIENTE()))});
    }
    if (select > 0) ODCLV->SELECCIONA(select);
}

void VEXAPUNTES::ENBLANCO_(double saldo) {
    ODCAYUDA->TEXTVALUE({});
    ODCTEXTOCUENTA->clear();
    // Calls the base class's TEXTVALUE by name, so that any version of SLECUENTA's own is bypassed
    // while loading.
    ODCCUENTA->KELDORSLE::TEXTVALUE({});
    const LineProposal proposal = proposeLine(saldo);
    // A proposal of 0 leaves the field empty instead of showing a zero the user would have to
    // overwrite.
    if (proposal.amount == 0)
        ODCIMPORTE->TEXTVALUE({});
    else
        ODCIMPORTE->VALUE__(runtime::Value(proposal.amount));
    ODCHABER->setChecked(proposal.haber);
    // Number 0, since a new line has none yet; ARRAY2VARIABLES_ uses the line's own.
    dueDates_ = CLVTOS("X", 0);
    kept_ = LineaExtra();
    EDICIONLV(1);
    MIRAVENCIMIENTOS();
    result_.reset();
    core::GR_LIMPIA();
}

void VEXAPUNTES::ARRAY2VARIABLES_(const LineaExtra& line) {
    // The window stays disabled while it is half loaded, so no user input reaches controls and due
    // dates that do not match yet.
    setEnabled(false);
    ODCAYUDA->TEXTVALUE(line.texto);
    ODCCUENTA->KELDORSLE::TEXTVALUE(line.cuenta);
    ODCTEXTOCUENTA->setText(
        toQString(std::string(runtime::rtrim(LEECUENTA(line.cuenta, 3).asString()))));
    ODCIMPORTE->VALUE__(runtime::Value(line.importe));
    ODCHABER->setChecked(line.dh == "H");
    dueDates_ = CLVTOS("X", line.numero);
    dueDates_.CLONA(line.vencimientos);
    // Has to follow the two lines above, which replace the whole collection.
    dueDates_.PONCUENTADEVENGODEFECTO(line.cuenta);
    EDICIONLV(1);
    // GRABADATOS_ passes this copy to acceptedLine along with the values on screen.
    kept_ = line;
    MIRAVENCIMIENTOS();
    setEnabled(true);
}

void VEXAPUNTES::MIRAVENCIMIENTOS() {
    // Compares with the values on screen, not with the stored line, so the warning follows unsaved
    // changes. The side counts too, not just the amount.
    ODCNOCOINCIDEN->setVisible(dueDatesDiffer(dueDates_, amount(), ODCHABER->isChecked()));
}

bool VEXAPUNTES::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ODCIMPORTE && event->type() == QEvent::FocusOut && ACTIVA()) MIRAVENCIMIENTOS();
    // The event always goes on to the base class; the check above only observes it.
    return ui::JDDWSINRED::eventFilter(watched, event);
}

void VEXAPUNTES::VTOMAS() {
    setEnabled(false);
    // The side is passed as true for debit, the opposite of the "Haber" box. The list is rebuilt
    // only if a due date was added, with the last row selected.
    if (dueDates_.EDICIONMAS(this, !ODCHABER->isChecked(), amount(), documentDate_))
        EDICIONLV(dueDates_.NUMVENCIMIENTOS());
    MIRAVENCIMIENTOS();
    setEnabled(true);
}

void VEXAPUNTES::VTOCAMBIAR() {
    const int row = ODCLV->UNSELECCIONADO();
    if (dueDates_.EDICIONMODIFICAR(this, row, !ODCHABER->isChecked(), documentDate_))
        EDICIONLV(row);
    MIRAVENCIMIENTOS();
}

void VEXAPUNTES::VTOMENOS() {
    setEnabled(false);
    const int row = ODCLV->UNSELECCIONADO();
    // Keeps the selection near the removed row: taking row 3 of 3 leaves 2, so row 2 is selected;
    // taking the only one gives 0 and no selection.
    if (dueDates_.EDICIONMENOS(row)) EDICIONLV(std::min(row, dueDates_.NUMVENCIMIENTOS()));
    MIRAVENCIMIENTOS();
    setEnabled(true);
}

void VEXAPUNTES::BUSCARCUENTA() { BUSCARCUENTABASE(); }

void VEXAPUNTES::BUSCARCUENTABASE() {
    setEnabled(false);
    const std::string text(runtime::alltrim(ODCAYUDA->TEXTVALUE()));
    // Must be read before the search, which is handed this label and may change it.
    const std::string oldTitle(runtime::alltrim(platform::fromQString(ODCTEXTOCUENTA->text())));
    // The line's text follows the account while it is blank or still equal to the old title. A
    // text the user wrote, different from that title, is kept.
    const bool follows = text.empty() || text == oldTitle;
    if (BUSCARCUENTASLEFT(*ODCCUENTA, ODCTEXTOCUENTA)) {
        ODCIMPORTE->setFocus();
        ODCIMPORTE->selectAll();
        if (follows)
            ODCAYUDA->TEXTVALUE(
                std::string(runtime::alltrim(platform::fromQString(ODCTEXTOCUENTA->text()))));
        // Due dates owed on the former account follow the line to the new one.
        dueDates_.CAMBIACUENTADEVENGODEFECTO(ODCCUENTA->TEXTVALUE());
        EDICIONLV(1);
    }
    setEnabled(true);
}

void VEXAPUNTES::CUENTACAMBIADA(const std::string& field, const std::string& text) {
    (void)field;
    const runtime::Array account = LEECUENTA(text);
    const std::string code(runtime::rtrim(account[1].asString()));
    // No such account: the title is cleared, while the line's text and the due dates stay as they
    // are.
    if (code.empty()) {
        ODCTEXTOCUENTA->clear();
        return;
    }
    const std::string title(runtime::rtrim(account[2].asString()));
    ODCTEXTOCUENTA->setText(toQString(title));
    // Typing an account fills in a blank text but, unlike the search, does not replace one equal
    // to the former title.
    if (runtime::alltrim(ODCAYUDA->TEXTVALUE()).empty()) ODCAYUDA->TEXTVALUE(title);
    dueDates_.PONCUENTADEVENGODEFECTO(code);
}

// Shows the first fault and points at its field; any field name other than "AYUDA" or "CUENTA"
// leads to the amount.
std::optional<bool> VEXAPUNTES::CONTROLERRORES() {
    const auto fault = checkLine(ODCAYUDA->TEXTVALUE(), ODCCUENTA->TEXTVALUE(), amount());
    if (!fault) return true;
    QWidget* field = fault->field == "AYUDA"    ? static_cast<QWidget*>(ODCAYUDA)
                     : fault->field == "CUENTA" ? static_cast<QWidget*>(ODCCUENTA)
                                                : static_cast<QWidget*>(ODCIMPORTE);
    core::MUESTRAERRORF(fault->message, field);
    return false;
}

// Writes to no table, so it cannot fail; the opener stores the line.
bool VEXAPUNTES::GRABADATOS_() {
    result_ = acceptedLine(kept_, ODCCUENTA->TEXTVALUE(), ODCAYUDA->TEXTVALUE(), amount(),
                           ODCHABER->isChecked(), dueDates_);
    return true;
}

}  // namespace vyr::accounting
