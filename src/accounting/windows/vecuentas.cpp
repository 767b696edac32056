/*
 * Runs the dialog that creates or changes one account of the chart, with editAccount as the way
 * in. DBF2VARIABLES_ fills the two tab pages, code and title on general_ and the payment data on
 * payments_ through tipovtos_, and record number 0 stands for a new account throughout. On accept,
 * CONTROLERRORES checks code and title, then GRABADATOS_ hands all the values to GRABACUENTA. The
 * payment buttons use tipovtos_, so DBF2VARIABLES_ must run before the dialog is shown.
 */
#include "accounting/windows/vecuentas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "accounting/account_maintenance.h"
#include "accounting/ledger.h"
#include "accounting/windows/ledger_list_window.h"
#include "accounting/windows/slecuenta.h"
#include "accounting/windows/tipovtos.h"
#include "accounting/windows/vpgc.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/fcuentas.h"
#include "data/field_formats.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogControl;
using platform::DialogTemplate;
using platform::toQString;

// kMayor is the command of the ledger button, and commands from kPrimerMayor up are choices in the
// menu it opens. TOOLS receives both kinds, so the two ranges must not overlap.
constexpr int kMayor = 100;
constexpr int kPrimerMayor = 1501;

DialogTemplate vECuentas() {
    return platform::tabbedDialog("VECUENTAS", 459, 112, {4, 4, 451, 104});
}

DialogTemplate vECGeneral() {
    DialogTemplate t = platform::pageTemplate("VECGENERAL", 444, 70);
    t.controls = {
        {104, ControlKind::StaticText, "FIXEDTEXT2", 8, 14, 40, 10,
         "Cuenta :", ControlStyle::Right},
        {103, ControlKind::StaticText, "FIXEDTEXT1", 8, 36, 40, 10,
         "Nombre :", ControlStyle::Right},
        {102, ControlKind::Button, "OCCCONSULTAPGC", 140, 12, 80, 14, "Consulta del PGC"},
    };
    return t;
}

DialogTemplate vECPagos() {
    DialogTemplate t = platform::pageTemplate("VECPAGOS", 281, 80);
    const platform::ControlFont plus{"Microsoft Sans Serif", 12, true};
    t.controls = {
        {106, ControlKind::GroupBox, "ODCGROUPBOX7", 4, 2, 273, 40, "Se cobra/paga a trav\xE9s de"},
        {105, ControlKind::Button, "OCCBUSCAREP", 10, 13, 16, 13},
        {104, ControlKind::StaticText, "ODCEP", 30, 15, 200, 10, "Sin determinar",
         ControlStyle::Border},
        {103, ControlKind::Button, "OCCBORRAREP", 234, 13, 16, 13},
        {102, ControlKind::CheckBox, "ODCPAGOINMEDIATO", 10, 28, 200, 10,
         "Cobro/pago inmediato en nuevos vtos."},
        {100, ControlKind::GroupBox, "ODCGROUPBOX8", 4, 44, 273, 32, "Forma de cobro/pago"},
        {101, ControlKind::ComboBox, "ODCFORMASPAGO", 10, 56, 220, 80},
        {107, ControlKind::Button, "OCCMASTIPOSVTO", 234, 55, 16, 14, "+", ControlStyle::None,
         plus},
    };
    // Both group boxes draw their captions in the windowing library's
    // colour number 1, navy: its colour value 0x800000 holds blue in the
    // third byte.
    const auto [red, green, blue] = common::INVRGB(0x800000);
    // INVRGB splits 0x800000 into red 0, green 0 and blue 0x80, and the shifts put them together
    // as 0x000080, with red in the high byte as textColor takes it.
    for (DialogControl& c : t.controls) {
        if (c.kind == ControlKind::GroupBox)
            c.textColor =
                std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
    }
    return t;
}

// Connects nothing when the page has no button of that name. The button is also the context
// object, so the connection ends with it; whatever `run` captures must live as long as the button.
void onClick(platform::TemplateDialog& page, const char* name, std::function<void()> run) {
    if (auto* button = page.control<QPushButton>(name)) {
        QObject::connect(button, &QPushButton::clicked, button, std::move(run));
    }
}

}  // namespace

VECGENERAL::VECGENERAL(QWidget* owner) : platform::TemplateDialog(vECGeneral(), owner) {
    setObjectName(QStringLiteral("VECGENERAL"));
    ODCCUENTA = new SLECUENTA(this);
    ODCCUENTA->setObjectName(QStringLiteral("CUENTA"));
    ODCCUENTA->setGeometry(units().toPixels(52, 12, 70, 12));
    ODCCUENTA->setFont(platform::windowsFont("MS Sans Serif", 8, true));
    ODCCUENTA->SIBUSCAR = false;
    // The code of a new account is not in the table yet, so the field must accept one that does
    // not exist.
    ODCCUENTA->existingOnly = false;
    ODCTEXTO = new ui::KELDORSLE(this);
    ODCTEXTO->setObjectName(QStringLiteral("TEXTO"));
    ODCTEXTO->setGeometry(units().toPixels(52, 34, 380, 12));
    ODCTEXTO->FIELDSPEC(data::C128M());
    setTabOrder(ODCCUENTA, ODCTEXTO);
    onClick(*this, "OCCCONSULTAPGC", [this] { CONSULTAPGC(); });
    core::W_(this);
}

// Enter, on the main keys or the keypad, moves from the code to the title, and from the title
// accepts the dialog. With Ctrl or Alt held, with the focus elsewhere, or with no accept_ set, the
// key goes on to the base class.
void VECGENERAL::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (enter && plain && focusWidget() == ODCCUENTA) {
        ODCTEXTO->setFocus(Qt::TabFocusReason);
        return;
    }
    if (enter && plain && focusWidget() == ODCTEXTO && accept_) {
        accept_();
        return;
    }
    platform::TemplateDialog::keyPressEvent(event);
}

// The lookup gets the field's text through the base class's TEXTVALUE, called by its qualified
// name so that SLECUENTA's version is not used.
void VECGENERAL::CONSULTAPGC() { AYUDAPGC(this, ODCCUENTA->KELDORSLE::TEXTVALUE()); }

// The buttons get only icons and a tooltip here. Their actions need tipovtos_, which belongs to
// VECUENTAS, so POSTINIT connects them.
VECPAGOS::VECPAGOS(QWidget* owner) : platform::TemplateDialog(vECPagos(), owner) {
    setObjectName(QStringLiteral("VECPAGOS"));
    ODCFORMASPAGO = control<QComboBox>("ODCFORMASPAGO");
    ODCPAGOINMEDIATO = control<QCheckBox>("ODCPAGOINMEDIATO");
    ODCEP = control<QLabel>("ODCEP");
    control<QPushButton>("OCCBUSCAREP")->setIcon(QIcon(common::BMPBUSCAR{}));
    control<QPushButton>("OCCBORRAREP")->setIcon(QIcon(common::BMPMENOS{}));
    if (auto* plus = control<QPushButton>("OCCMASTIPOSVTO")) {
        plus->setToolTip(toQString(core::TRADUCE_("Añade formas de cobro/pago")));
    }
    core::W_(this);
}

VECUENTAS::VECUENTAS(QWidget* owner) : ui::JDDW(owner, vECuentas()) {
    setWindowTitle(QString());
    setObjectName(QStringLiteral("VECUENTAS"));
    POSTINIT();
}

VECUENTAS::~VECUENTAS() = default;

QTabWidget* VECUENTAS::tabs() const { return control<QTabWidget>(100); }

// The lambdas read tipovtos_ when a button is clicked, not when they are connected. They can
// therefore be set up here, before the object exists, and they follow it when DBF2VARIABLES_
// replaces it.
void VECUENTAS::POSTINIT() {
    general_ = new VECGENERAL(this);
    payments_ = new VECPAGOS(this);
    tabs()->addTab(general_, toQString(core::TRADUCE_("Datos básicos")));
    tabs()->addTab(payments_, toQString(core::TRADUCE_("Cobros/Pagos")));
    tabs()->setCurrentIndex(0);
    // Enter in the title field sends the same Accept command to the dialog that COMANDO handles
    // for it.
    general_->onAccept([this] { COMANDO(ui::Cmd::Accept); });
    onClick(*payments_, "OCCBUSCAREP", [this] { tipovtos_->BUSCAREP(this); });
    onClick(*payments_, "OCCBORRAREP", [this] { tipovtos_->BORRAREP(); });
    onClick(*payments_, "OCCMASTIPOSVTO", [this] { tipovtos_->MASTIPOS(this); });
}

void VECUENTAS::DBF2VARIABLES_(std::uint32_t record) {
    record_ = record;
    // Created before the branch on the record number, because NUEVA_ and the loading of a stored
    // account both fill the payment page through it.
    tipovtos_ = std::make_unique<TIPOVTOS>(payments_->ODCFORMASPAGO, payments_->ODCEP,
                                           payments_->ODCPAGOINMEDIATO);
    if (record == 0) {
        NUEVA_();
        return;
    }
    auto& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    // Only a stored record can be changed by someone else, so a new account has returned before
    // this point.
    watchStored(accounts, record);
    // The code as stored, without trailing blanks, is kept so that CONTROLERRORES can tell the
    // account's own code from a changed one.
    loaded_ = std::string(runtime::rtrim(accounts.CUENTA()));
    general_->ODCCUENTA->KELDORSLE::TEXTVALUE(accounts.CUENTA());
    // The code of an account that already has journal entries cannot be edited; its title and
    // payment data still can.
    general_->ODCCUENTA->setEnabled(!CUENTACONAPUNTES(loaded_));
    general_->ODCTEXTO->TEXTVALUE(std::string(runtime::rtrim(accounts.TEXTO())));
    tipovtos_->PON(accounts.PENTIDAD(), accounts.PDIRECTO(), accounts.PTIPO());
}

// An empty loaded_ marks that there is no earlier code to compare with.
void VECUENTAS::NUEVA_() {
    loaded_.clear();
    general_->ODCCUENTA->KELDORSLE::TEXTVALUE(std::string());
    general_->ODCTEXTO->TEXTVALUE(std::string());
    tipovtos_->PONNUEVO();
}

// Must be called after DBF2VARIABLES_, whose NUEVA_ would blank the code again, and before the
// dialog is shown, because LAPRIMERAVEZ reads titleFirst_ to put the user straight on the title.
void VECUENTAS::proposeCode(const std::string& code) {
    general_->ODCCUENTA->KELDORSLE::TEXTVALUE(code);
    titleFirst_ = true;
}

void VECUENTAS::LAPRIMERAVEZ() {
    if (titleFirst_)
        common::SLEPRIMERO(general_->ODCTEXTO);
    else
        general_->ODCCUENTA->setFocus();
}

std::optional<bool> VECUENTAS::CONTROLERRORES() {
    const auto failure = CONTROLERRORESCUENTA(loaded_, general_->ODCCUENTA->TEXTVALUE(),
                                              general_->ODCTEXTO->TEXTVALUE());
    if (!failure) return true;
    // A failure that does not name "TEXTO" is taken to the code field.
    QWidget* field = failure->field == "TEXTO" ? static_cast<QWidget*>(general_->ODCTEXTO)
                                               : static_cast<QWidget*>(general_->ODCCUENTA);
    // The user may accept from the payments tab, and a widget on a hidden page cannot take the
    // focus, so the general page is brought forward first.
    core::MUESTRAERRORF(failure->message, [this, field] {
        tabs()->setCurrentWidget(general_);
        core::focusControl(field);
    });
    return false;
}

bool VECUENTAS::GRABADATOS_() {
    const std::uint32_t written =
        GRABACUENTA(record_, {general_->ODCCUENTA->TEXTVALUE(), general_->ODCTEXTO->TEXTVALUE(),
                              tipovtos_->entity(), tipovtos_->immediate(), tipovtos_->type()});
    // A refused write has told its reason: the dialog stays open.
    if (written == 0) return false;
    // Only a new account reports its record number; editing an existing one leaves NUEVORECNO
    // untouched.
    if (record_ == 0) NUEVORECNO = static_cast<std::int32_t>(written);
    return true;
}

// The ledger button opens a menu of ledgers, and the choice comes back through this same method as
// a command from kPrimerMayor up.
void VECUENTAS::TOOLS(int command) {
    if (command == kMayor) {
        runtime::Array items = AMENUMAYOR();
        if (items.empty()) {
            core::MENSAJE(core::TRADUCE_("No hay información en la contabilidad"));
            return;
        }
        // The first entry is dropped from the menu, yet the numbering still fits the full list:
        // the entry at index 2 is now second in the menu, returns 1502, and 1502 - 1501 + 1 passes
        // 2 to MAYORUNACUENTA.
        items.erase(items.begin());
        const int chosen = common::LANZAMENU(this, items, kPrimerMayor);
        // A result below kPrimerMayor means that no ledger was chosen.
        if (chosen >= kPrimerMayor) TOOLS(chosen);
        return;
    }
    // The ledger is opened for the code and title now in the fields, which may differ from those
    // stored.
    if (command >= kPrimerMayor) {
        MAYORUNACUENTA(this,
                       std::string(runtime::rtrim(general_->ODCCUENTA->KELDORSLE::TEXTVALUE())),
                       general_->ODCTEXTO->TEXTVALUE(), command - kPrimerMayor + 1);
    }
}

// Returns the dialog's NUEVORECNO, which GRABADATOS_ sets when a new account is written. `code` is
// used only for a new account, as its proposed code.
std::uint32_t editAccount(QWidget* owner, std::uint32_t record, const std::string& code) {
    // The editor's bank choice moves the banks table: a window over it keeps
    // its place.
    std::unique_ptr<data::MARCAPOSICION> banks;
    if (data::SERVIDORES* registry = data::OSERVIDORES();
        registry && registry->SIABIERTO(data::kBancos)) {
        banks = std::make_unique<data::MARCAPOSICION>(registry->N(data::kBancos));
    }
    // Each pass builds a fresh dialog and loads the record again, so a reopened one shows the
    // values now stored. The banks' place was saved before the loop and is restored only on
    // leaving it, so reopening does not lose the original position.
    for (;;) {
        VECUENTAS dialog(owner);
        dialog.setWindowTitle(
            toQString(core::TRADUCE_(record == 0 ? "Nueva cuenta" : "Edición de una cuenta")));
        dialog.DBF2VARIABLES_(record);
        if (record == 0 && !code.empty()) dialog.proposeCode(code);
        dialog.SETUP(3, std::nullopt, std::nullopt, "CuentasEdita");
        // An account not yet stored gets no ledger button.
        if (record != 0) {
            dialog.NUEVATOOL(kMayor, 34, core::TRADUCE_("Mayor"),
                             core::TRADUCE_("Muestra el mayor de la cuenta"));
        }
        dialog.SHOW();
        // The user chose to see what another user saved meanwhile.
        if (dialog.reopenAsked()) continue;
        if (banks) banks->RECUPERA();
        return static_cast<std::uint32_t>(dialog.NUEVORECNO);
    }
}

}  // namespace vyr::accounting
