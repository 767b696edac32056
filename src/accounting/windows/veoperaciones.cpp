/*
 * Edits one operation type: its account, its title and its default mark. editOperationType builds
 * the dialog, loads it with DBF2VARIABLES_ and shows it, starting over when the user asks for the
 * row as now stored. kind_ steers the rest: "C" and "P" go without the account lookup and the
 * title proposal, while for other kinds BUSCARCUENTA and CUENTACAMBIADA can fill the fields from
 * the chart. CONTROLERRORES and GRABADATOS_ pass the same three values, first to the checks and
 * then to the write.
 */
#include "accounting/windows/veoperaciones.h"

#include <QCheckBox>
#include <QPushButton>

#include "accounting/account_code.h"
#include "accounting/operation_type_maintenance.h"
#include "accounting/windows/edicioncuentas.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/field_formats.h"
#include "data/foperaciones.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;

DialogTemplate vEOperaciones() {
    DialogTemplate t;
    t.name = "VEOPERACIONES";
    t.width = 262;
    t.height = 48;
    t.controls = {
        {105, ControlKind::StaticText, "FIXEDTEXT2", 4, 10, 40, 10,
         "Cuenta :", ControlStyle::Right},
        {102, ControlKind::Button, "PBBUSCARCUENTA", 112, 8, 16, 14},
        {103, ControlKind::CheckBox, "PORDEFECTO", 150, 10, 100, 10, "Por defecto"},
        {104, ControlKind::StaticText, "FIXEDTEXT1", 4, 30, 40, 10,
         "Título :", ControlStyle::Right},
    };
    // Converts the captions in one go, so the table above holds plain literals such as "Título :".
    // A caption converted there as well would go through w1252 twice.
    for (platform::DialogControl& c : t.controls) c.text = runtime::w1252(c.text);
    return t;
}

data::FOPERACIONES& operationTypes() {
    return data::companyTable<data::FOPERACIONES>(data::kTiposOperacion);
}

// Kinds whose account text is not held to an existing account.
bool prefixKind(const std::string& kind) { return kind == "C" || kind == "P"; }

}  // namespace

VEOPERACIONES::VEOPERACIONES(QWidget* owner) : ui::JDDW(owner, vEOperaciones()) {
    setWindowTitle(QString());
    setObjectName(QStringLiteral("VEOPERACIONES"));
    POSTINIT();
}

// Creates the fields the template leaves out, so it has to run before DBF2VARIABLES_ writes to
// them; the constructor sees to that.
void VEOPERACIONES::POSTINIT() {
    account_ = new SLECUENTA(this);
    account_->setObjectName(QStringLiteral("CUENTA"));
    account_->setGeometry(units().toPixels(48, 8, 60, 12));
    title_ = new ui::KELDORSLE(this);
    title_->setObjectName(QStringLiteral("TEXTO"));
    title_->setGeometry(units().toPixels(48, 28, 200, 12));
    title_->FIELDSPEC(data::C30M());
    search_ = control<QPushButton>(102);
    search_->setIcon(QIcon(common::BMPBUSCAR{}));
    default_ = control<QCheckBox>(103);
    setTabOrder(account_, search_);
    setTabOrder(search_, default_);
    setTabOrder(default_, title_);
    QObject::connect(search_, &QPushButton::clicked, this, [this] { BUSCARCUENTA(); });
    core::W_(this);
}

void VEOPERACIONES::DBF2VARIABLES_(std::uint32_t record, const std::string& kind) {
    setEnabled(false);
    kind_ = kind;
    // These are switched off here and not back on, so a dialog serves a single kind;
    // editOperationType builds a new one for each run.
    if (prefixKind(kind)) {
        search_->hide();
        account_->SIBUSCAR = false;
        account_->existingOnly = false;
    }
    record_ = record;
    if (record == 0) {
        NUEVA_();
    } else {
        data::FOPERACIONES& types = operationTypes();
        // Comes before the reads, so that the row noted for the save is not newer than the values
        // on screen.
        watchStored(types, record);
        title_->TEXTVALUE(std::string(runtime::rtrim(types.TEXTO())));
        // The qualified call goes straight to KELDORSLE's version, past any handling SLECUENTA
        // adds to its own.
        account_->KELDORSLE::TEXTVALUE(std::string(runtime::rtrim(types.CUENTA())));
        default_->setChecked(types.PORDEFECTO());
    }
    setEnabled(true);
}

void VEOPERACIONES::NUEVA_() {
    title_->TEXTVALUE(std::string());
    account_->KELDORSLE::TEXTVALUE(std::string());
    default_->setChecked(false);
}

void VEOPERACIONES::LAPRIMERAVEZ() { account_->setFocus(); }

void VEOPERACIONES::BUSCARCUENTA() {
    std::string start(runtime::rtrim(account_->KELDORSLE::TEXTVALUE()));
    if (start.empty()) {
        // With nothing typed, the lookup starts at the first character of a company setting: for
        // kind "E" a GINGRESOS of "700" would give "7", and other kinds use GGASTOS. An empty
        // setting gives an empty start, which substr(0, 1) allows.
        const settings::RPARAMETROS& company = settings::companySettings();
        start = (kind_ == "E" ? company.GINGRESOS : company.GGASTOS).substr(0, 1);
    }
    EDICIONCUENTAS(this, true, false, start);
    if (core::GR_CONDATOS()) {
        const runtime::Array chosen = *core::GR_DATOS.asArray();
        account_->KELDORSLE::TEXTVALUE(std::string(runtime::rtrim(chosen.at(1).asString())));
        // A title already typed is kept here, whereas CUENTACAMBIADA overwrites it.
        if (runtime::rtrim(title_->TEXTVALUE()).empty()) {
            title_->TEXTVALUE(std::string(runtime::rtrim(chosen.at(2).asString())));
        }
    }
    // Runs whether or not an account was chosen, so that a later GR_CONDATOS does not find this
    // choice.
    core::GR_LIMPIA();
}

void VEOPERACIONES::CUENTACAMBIADA(const std::string& field, const std::string& text) {
    (void)field;
    if (prefixKind(kind_)) return;
    const std::string name = LEECUENTA(text, 3).asString();
    if (LEECUENTA(text, 2).asString().empty()) return;
    title_->TEXTVALUE(std::string(runtime::rtrim(name)));
    // Selected, the proposed title goes as soon as the user types another.
    common::SLEPRIMERO(title_);
}

std::optional<bool> VEOPERACIONES::CONTROLERRORES() {
    const auto failure = CONTROLERRORESOPERACION(
        kind_, {title_->TEXTVALUE(), account_->TEXTVALUE(), default_->isChecked()});
    if (!failure) return true;
    QLineEdit* field = failure->field == "TEXTO" ? static_cast<QLineEdit*>(title_) : account_;
    core::MUESTRAERRORF(failure->message, field);
    return false;
}

bool VEOPERACIONES::GRABADATOS_() {
    const std::uint32_t written =
        GRABAOPERACION(operationTypes(), kind_, record_,
                       {title_->TEXTVALUE(), account_->TEXTVALUE(), default_->isChecked()});
    // 0 is taken as a failed write and reported as such; any other value is the record number that
    // editOperationType returns through NUEVORECNO.
    if (written == 0) return false;
    NUEVORECNO = static_cast<std::int32_t>(written);
    return true;
}

std::uint32_t editOperationType(QWidget* owner, std::uint32_t record, const std::string& kind) {
    using core::TRADUCE_;
    const OperationKindTexts texts = operationKindTexts(kind);
    for (;;) {
        // A new dialog on each pass loads the row again and drops what was typed in the previous
        // one.
        VEOPERACIONES dialog(owner);
        dialog.DBF2VARIABLES_(record, kind);
        dialog.setWindowTitle(
            platform::toQString((record == 0 ? TRADUCE_("Nuevo") : TRADUCE_("Modificación de un")) +
                                " " + TRADUCE_("tipo de") + " " + TRADUCE_(texts.noun)));
        dialog.SETUP(10, std::nullopt, std::nullopt, texts.help + "Edita");
        dialog.SHOW();
        // The user chose to see what another user saved meanwhile.
        if (!dialog.reopenAsked()) return static_cast<std::uint32_t>(dialog.NUEVORECNO);
    }
}

}  // namespace vyr::accounting
