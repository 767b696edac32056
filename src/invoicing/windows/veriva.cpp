/*
 * Edits one VAT line and hands it back as a row. line_ holds the line as last read or recomputed,
 * the controls hold what the user has typed since, and current() merges the two. Choosing another
 * type, or entering an amount field after the base changed, reads the controls into line_,
 * recomputes both amounts and writes them back through ESCRIBE. On accepting, CONTROLERRORES
 * checks the merged line and GRABADATOS_ keeps its row in result_, which editVatLine returns.
 */
#include "invoicing/windows/veriva.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "common/amount_texts.h"
#include "common/number_format.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "invoicing/windows/invoice_choosers.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;
using platform::toQString;

DialogTemplate vERiva() {
    DialogTemplate t;
    t.name = "vERiva";
    t.width = 194;
    t.height = 139;
    // The three amount fields are not in this list: the constructor adds them at x 82 and y 24, 44
    // and 64, two units above the labels at y 26, 46 and 66. Moving a label means moving its field
    // there too.
    t.controls = {
        {106, ControlKind::StaticText, "TEXTO", 8, 6, 150, 10},
        {103, ControlKind::Button, "BUSCARIVA", 166, 3, 16, 14},
        {109, ControlKind::StaticText, "FIXEDTEXT5", 8, 26, 70, 10,
         "Base Imponible :", ControlStyle::Right},
        {107, ControlKind::StaticText, "SISTIMP", 8, 46, 70, 10, "IVA :", ControlStyle::Right},
        {104, ControlKind::StaticText, "IVA", 148, 46, 40, 10},
        {108, ControlKind::StaticText, "FIXEDTEXT4", 8, 66, 70, 10,
         "Rec. Equiv. :", ControlStyle::Right},
        {105, ControlKind::StaticText, "RE", 148, 66, 40, 10},
        {110, ControlKind::CheckBox, "DEDUCIBLE", 20, 88, 80, 12, "Deducible"},
        {111, ControlKind::CheckBox, "BINVERSION", 100, 88, 90, 12, "Bien de inversi\xF3n"},
    };
    return t;
}

ui::KELDORSLE* amountField(VERIVA& dialog, const char* name, int y) {
    ui::KELDORSLE* edit = parties::maskedField(dialog, name, 82, y, 62, data::FEIMPORTES());
    // Routes the field's events through VERIVA::eventFilter, which needs them to notice the focus
    // arriving.
    edit->installEventFilter(&dialog);
    return edit;
}

double valueOf(ui::KELDORSLE* field) { return field->VALUE().asNumber(); }

// A zero rate shows as "0,00%", not as blanks.
std::string rateText(double rate) { return common::CPNUMERO0(runtime::Value(rate), 5, 2) + "%"; }

// An amount in a field: plain number text with the company's decimals.

}  // namespace

// lastBase_ starts as the base of the line received, so entering an amount field without touching
// the base keeps the amounts the line came with, even if they differ from the computed ones.
VERIVA::VERIVA(QWidget* owner, std::string_view lineKind, const VatLineInput& line)
    : ui::JDDWSINRED(owner, vERiva()), kind_(lineKind), line_(line), lastBase_(line.base) {
    setObjectName(QStringLiteral("VERIVA"));
    ODCBASE = amountField(*this, "BASE", 24);
    ODCIVA_TOTAL = amountField(*this, "IVA_TOTAL", 44);
    ODCRE_TOTAL = amountField(*this, "RE_TOTAL", 64);
    ODCDEDUCIBLE = control<QCheckBox>("DEDUCIBLE");
    ODCBINVERSION = control<QCheckBox>("BINVERSION");
    ODCDEDUCIBLE->setChecked(line.deductible);
    ODCBINVERSION->setChecked(line.investment);
    auto* search = control<QPushButton>("BUSCARIVA");
    search->setIcon(QIcon(common::BMPBUSCAR{}));
    // Qt makes push buttons in a dialog auto-default, so Enter in a field could otherwise press
    // the search button.
    search->setAutoDefault(false);
    QObject::connect(search, &QPushButton::clicked, this, [this] { BUSCARIVA(); });
    const std::string label = settings::companySettings().ETIIVA;
    control<QLabel>("SISTIMP")->setText(toQString(label + " :"));
    setWindowTitle(toQString(label));
    ESCRIBE(true);
    core::W_(this);
}

VERIVA::~VERIVA() = default;

void VERIVA::ESCRIBE(bool amounts) {
    control<QLabel>("IVA")->setText(toQString(rateText(line_.rate)));
    control<QLabel>("RE")->setText(toQString(rateText(line_.surchargeRate)));
    control<QLabel>("TEXTO")->setText(toQString(line_.description));
    if (!amounts) return;
    ODCBASE->VALUE__(line_.base);
    ODCIVA_TOTAL->VALUE__(line_.vat);
    ODCRE_TOTAL->VALUE__(line_.surcharge);
}

// Starts from line_ because the type, rates and description have no editable control; only the
// three amounts and the two flags are read back.
VatLineInput VERIVA::current() const {
    VatLineInput line = line_;
    line.base = valueOf(ODCBASE);
    line.vat = valueOf(ODCIVA_TOTAL);
    line.surcharge = valueOf(ODCRE_TOTAL);
    line.deductible = ODCDEDUCIBLE->isChecked();
    line.investment = ODCBINVERSION->isChecked();
    return line;
}

void VERIVA::BUSCARIVA() {
    const std::optional<runtime::Array> type = chooseVatType(this, kind_);
    if (!type) return;
    // Reads the controls first, so that a base just typed is already in line_ when the new type's
    // amounts are computed from it.
    line_ = current();
    line_.takeType(*type);
    line_.vat = line_.expectedVat();
    line_.surcharge = line_.expectedSurcharge();
    ESCRIBE(true);
}

bool VERIVA::eventFilter(QObject* watched, QEvent* event) {
    // The amounts follow a base that changed when the user moves to them.
    if (event->type() == QEvent::FocusIn && (watched == ODCIVA_TOTAL || watched == ODCRE_TOTAL)) {
        const double base = valueOf(ODCBASE);
        // With 100 on opening and 200 typed, the first move to an amount field finds a difference
        // of 100 and recomputes both amounts. lastBase_ is then 200, so a VAT amount corrected by
        // hand afterwards survives the move to the surcharge field.
        if (std::abs(base - lastBase_) > 0.001) {
            lastBase_ = base;
            line_ = current();
            line_.vat = line_.expectedVat();
            line_.surcharge = line_.expectedSurcharge();
            ESCRIBE(true);
        }
    }
    return ui::JDDWSINRED::eventFilter(watched, event);
}

void VERIVA::LAPRIMERAVEZ() { common::SLEPRIMERO(ODCBASE); }

std::optional<bool> VERIVA::CONTROLERRORES() {
    const VatLineInput line = current();
    if (line.check()) return true;
    // A line refused for its missing base goes back to the base.
    if (line.type != 0 && std::abs(line.base) <= 0.001) common::SLEPRIMERO(ODCBASE);
    return false;
}

bool VERIVA::GRABADATOS_() {
    // Takes the controls again rather than line_, which lacks whatever was typed since the last
    // recomputation. result_ is set nowhere else, so it stays empty after a cancel.
    result_ = current().row();
    return true;
}

std::optional<runtime::Array> editVatLine(QWidget* owner, const VatLineInput& line,
                                          std::string_view lineKind) {
    VERIVA dialog(owner, lineKind, line);
    dialog.SETUP(141, std::nullopt, std::nullopt, "IvaEdita");
    dialog.SHOW();
    return dialog.result();
}

}  // namespace vyr::invoicing
