/*
 * Edits one due date in a dialog: its date, amount, direction, accrual account and the way it will
 * be paid, with the payments already made shown for information. POSTINIT builds the controls,
 * SETUP2 fills them from the caller's due date and keeps a pointer to it, and PULSADO keeps the
 * linked choices consistent afterwards. The amount is shown without its sign, which the two
 * direction buttons carry. CONTROLERRORES has to pass before GRABADATOS_ writes the values back
 * through that pointer. The button for saving default terms works apart from this and stores them
 * for an account at once.
 */
#include "treasury/windows/vvto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <cmath>

#include "accounting/account_code.h"
#include "accounting/account_payment_terms.h"
#include "accounting/document_numbering.h"
#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/slecuenta.h"
#include "accounting/windows/tipovtos.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "common/text_routines.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/field_formats.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/due_date_rules.h"
#include "treasury/payment_terms.h"
#include "ui/desformatea.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {

namespace {

using platform::ControlKind;
using platform::DialogTemplate;

// Positions are in dialog units, and the ids are what control<>() uses later to find each control,
// so both sides must change together. The date, amount and account fields are missing from this
// table because POSTINIT creates them.
DialogTemplate vVto() {
    DialogTemplate t;
    t.name = "VVTO";
    t.width = 353;
    t.height = 275;
    const platform::ControlFont bold{"MS Sans Serif", 10, true};
    const platform::ControlFont plus{"Microsoft Sans Serif", 12, true};
    namespace ControlStyle = platform::ControlStyle;
    t.controls = {
        {102, ControlKind::Radio, "ACOBRAR", 259, 9, 67, 11, "A cobrar", ControlStyle::None, bold},
        {103, ControlKind::Radio, "APAGAR", 259, 19, 67, 11, "A pagar", ControlStyle::None, bold},
        {114, ControlKind::ListView, "LV", 19, 32, 315, 53},
        {115, ControlKind::StaticText, "FIXEDTEXT1", 27, 14, 50, 12, "Fecha :", ControlStyle::None,
         bold},
        {116, ControlKind::StaticText, "TEXTOIMPORTE", 128, 14, 58, 12,
         "Importe :", ControlStyle::None, bold},
        {118, ControlKind::GroupBox, "GBCGP", 39, 93, 139, 46},
        {104, ControlKind::Radio, "DEVENGONORMAL", 52, 104, 124, 11},
        {105, ControlKind::Radio, "DEVENGOOTRA", 52, 118, 66, 11, "Otra diferente :"},
        {106, ControlKind::Button, "BUSCARCUENTA", 118, 118, 13, 12},
        {124, ControlKind::GroupBox, "GBFP", 186, 93, 128, 46},
        {123, ControlKind::ComboBox, "FORMASPAGO", 192, 107, 102, 97},
        {126, ControlKind::Button, "MASTIPOSVTO", 296, 108, 10, 10, "+", ControlStyle::None, plus},
        {117, ControlKind::GroupBox, "GBMP", 39, 146, 275, 121},
        {120, ControlKind::GroupBox, "GBPE", 72, 158, 205, 29},
        {108, ControlKind::Button, "BUSCAREP", 82, 169, 14, 13},
        {119, ControlKind::StaticText, "EP", 103, 169, 144, 13, {}, ControlStyle::Border},
        {109, ControlKind::Button, "BORRAREP", 256, 171, 13, 9},
        {121, ControlKind::GroupBox, "GBPI", 73, 199, 205, 40},
        {110, ControlKind::CheckBox, "PAGOINMEDIATO", 85, 208, 156, 11},
        {111, ControlKind::CheckBox, "PICOMPENSACION", 84, 224, 110, 11,
         "Se compensa contra cuenta :"},
        {112, ControlKind::Button, "BUSCARCUENTACOMPENSACION", 198, 222, 13, 13},
        {125, ControlKind::Button, "MISMACUENTACOMPENSACION", 258, 222, 13, 12},
        {122, ControlKind::Button, "SALVARPORDEFECTO", 94, 251, 214, 12},
    };
    // The frames of the payment mode, the generating account and the payment
    // form draw their titles in the windowing library's colour 1, navy: its
    // colour value 0x800000 holds blue in the third byte.
    const auto [red, green, blue] = common::INVRGB(0x800000);
    for (platform::DialogControl& c : t.controls) {
        c.text = runtime::w1252(c.text);
        // Packs the colour with red in the high byte: the parts 0, 0 and 0x80 give 0x000080.
        if (c.id == 117 || c.id == 118 || c.id == 124)
            c.textColor =
                std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
    }
    return t;
}

QString q(const std::string& text) { return platform::toQString(text); }

// The account the chart returns for a code, "" when it is no account.
std::string chartAccount(const std::string& code) {
    // The result doubles as the existence test: callers compare it with the empty string.
    return std::string(runtime::rtrim(accounting::LEECUENTA(code, 2).asString()));
}

}  // namespace

VVTO::VVTO(QWidget* owner) : ui::JDDWSINRED(owner, vVto()) {
    setObjectName(QStringLiteral("VVTO"));
    setWindowTitle(q(core::TRADUCE_("Vencimiento")));
    POSTINIT();
}

// Defined where TIPOVTOS is a complete type, which the unique_ptr holding it needs to delete it.
VVTO::~VVTO() = default;

// Has to run before SETUP2, which writes into these controls. The fields created here have the
// dialog as parent, so Qt deletes them with it; the terms helper is owned by its unique_ptr and
// works on controls of this dialog.
void VVTO::POSTINIT() {
    date_ = new ui::KELDORSLE(this);
    date_->setObjectName(QStringLiteral("FECHA"));
    date_->setGeometry(units().toPixels(79, 13, 47, 12));
    date_->FIELDSPEC(data::D8());
    amount_ = new ui::KELDORSLE(this);
    amount_->setObjectName(QStringLiteral("IMPORTE"));
    amount_->setGeometry(units().toPixels(190, 14, 64, 12));
    amount_->FIELDSPEC(data::FEIMPORTES());
    accrual_ = new accounting::SLECUENTA(this);
    accrual_->setObjectName(QStringLiteral("CUENTADEVENGO"));
    accrual_->setGeometry(units().toPixels(136, 118, 39, 12));
    compensation_ = new accounting::SLECUENTA(this);
    compensation_->setObjectName(QStringLiteral("CUENTACOMPENSACION"));
    compensation_->setGeometry(units().toPixels(216, 222, 39, 13));
    collect_ = control<QRadioButton>(102);
    pay_ = control<QRadioButton>(103);
    ownAccount_ = control<QRadioButton>(104);
    otherAccount_ = control<QRadioButton>(105);
    // Each pair is set by PULSADO, not by Qt's exclusive groups.
    for (QRadioButton* r : {collect_, pay_, ownAccount_, otherAccount_}) r->setAutoExclusive(false);
    immediate_ = control<QCheckBox>(110);
    compensate_ = control<QCheckBox>(111);
    saveDefaults_ = control<QPushButton>(122);
    payments_ = control<QTreeWidget>(114);
    paymentMode_ = control<QGroupBox>(117);
    terms_ = std::make_unique<accounting::TIPOVTOS>(control<QComboBox>(123), control<QLabel>(119),
                                                    immediate_);
    for (int id : {106, 108, 112}) control<QPushButton>(id)->setIcon(QIcon(common::BMPBUSCAR{}));
    control<QPushButton>(109)->setIcon(QIcon(common::BMPMENOS{}));
    control<QPushButton>(125)->setIcon(QIcon(common::BMPINSERTAR{}));
    control<QPushButton>(125)->setToolTip(q(core::TRADUCE_("Compensación contra la misma cuenta")));
    control<QPushButton>(126)->setToolTip(q(core::TRADUCE_("Añade formas de cobro/pago")));

    // Listens to clicked, which setChecked does not emit, so PULSADO can set the buttons without
    // calling itself again.
    auto clicked = [this](int id, auto action) {
        QObject::connect(control<QAbstractButton>(id), &QAbstractButton::clicked, this, action);
    };
    // Without auto-exclusivity a click on a radio button that is already checked clears it;
    // PULSADO checks it again.
    clicked(102, [this] { PULSADO("ACOBRAR"); });
    clicked(103, [this] { PULSADO("APAGAR"); });
    clicked(104, [this] { PULSADO("DEVENGONORMAL"); });
    clicked(105, [this] { PULSADO("DEVENGOOTRA"); });
    clicked(110, [this] { PULSADO("PAGOINMEDIATO"); });
    clicked(111, [this] { PULSADO("PICOMPENSACION"); });
    clicked(106, [this] { BUSCARCUENTA(); });
    clicked(112, [this] { BUSCARCUENTACOMPENSACION(); });
    clicked(125, [this] { MISMACUENTACOMPENSACION(); });
    clicked(122, [this] { SALVARPORDEFECTO(); });
    clicked(108, [this] { terms_->BUSCAREP(this); });
    clicked(109, [this] { terms_->BORRAREP(); });
    clicked(126, [this] { terms_->MASTIPOS(this); });
    QObject::connect(amount_, &QLineEdit::editingFinished, this, [this] { amountLeft(); });
    QObject::connect(accrual_, &QLineEdit::editingFinished, this, [this] { PONBOTONSALVAR(); });
    // Both are watched because mouse presses arrive at the viewport and key presses at the list
    // itself.
    payments_->installEventFilter(this);
    payments_->viewport()->installEventFilter(this);
    core::W_(this);
}

// The caption names the party and its account: its box widens to show it
// whole, and the payment-form box beside it moves over.
void VVTO::fitOwnAccount() {
    // Acts only when the caption needs more room: a caption of 200 pixels in a button of 160
    // widens button and frame by 40 and moves the neighbours by 40. The neighbouring frame does
    // not carry its combo box and "+" button along, so each is moved by itself.
    const int missing = ownAccount_->sizeHint().width() - ownAccount_->width();
    if (missing <= 0) return;
    ownAccount_->resize(ownAccount_->width() + missing, ownAccount_->height());
    QWidget* box = control(118);
    box->resize(box->width() + missing, box->height());
    for (int beside : {124, 123, 126}) {
        QWidget* w = control(beside);
        w->move(w->x() + missing, w->y());
    }
}

void VVTO::SETUP2(accounting::DueDate& dueDate, bool collect, const std::string& defaultAccount,
                  const std::string& label) {
    // A disabled dialog takes no focus, so the setFocus calls in PULSADO have no effect while the
    // values are loaded. Fields that PULSADO disables meanwhile stay disabled when the dialog is
    // enabled again.
    setEnabled(false);
    // The due date is kept by address and written by GRABADATOS_, so it must outlive the dialog.
    dueDate_ = &dueDate;
    collectByDefault_ = collect;
    defaultAccount_ = std::string(runtime::alltrim(defaultAccount));
    date_->VALUE__(runtime::Value(dueDate.FECHA));
    amount_->VALUE__(runtime::Value(std::abs(dueDate.IMPORTE)));
    // The sign gives the direction: -150 is shown as 150 with "A pagar" checked. A zero amount has
    // no sign, so the caller's default decides.
    const bool collects =
        common::ESCERO3(dueDate.IMPORTE) ? collectByDefault_ : dueDate.IMPORTE > 0;
    collect_->setChecked(collects);
    pay_->setChecked(!collects);
    ownAccount_->setText(q(core::TRADUCE_("La cuenta del") + " " + label + " " + defaultAccount_));
    // Must follow the new caption, whose width it measures.
    fitOwnAccount();
    // Comes before the compensation account is handled below, as that unticks the immediate
    // payment whatever was loaded here.
    terms_->PON(dueDate.PENTIDAD, dueDate.SIPAGODIRECTO, dueDate.PTIPO);
    const std::string own(runtime::alltrim(dueDate.CUENTA));
    // An empty account stands for the party's own one, which is also how GRABADATOS_ stores it;
    // the same code written out is treated alike.
    if (own.empty() || own == defaultAccount_) {
        PULSADO("DEVENGONORMAL");
    } else {
        // The qualified call runs the base field's setter and passes by any override in SLECUENTA.
        accrual_->KELDORSLE::TEXTVALUE(own);
        PULSADO("DEVENGOOTRA");
    }
    if (!dueDate.CUENTACOMPENSACION.empty()) {
        // The account asked for before is shown again, not lost.
        compensation_->KELDORSLE::TEXTVALUE(dueDate.CUENTACOMPENSACION);
        // The tick has to come first, since PULSADO ignores this name while the box is unticked.
        compensate_->setChecked(true);
        PULSADO("PICOMPENSACION");
    }
    PONROTULOS();
    PONBOTONSALVAR();
    ESCRIBEPAGOS();
    setEnabled(true);
}

// Brings the linked controls into line with a choice, made by a click or by code. The radio pairs
// are set from the name alone, while the two check boxes are read for their state, so unticking
// one changes nothing else here.
void VVTO::PULSADO(const std::string& name) {
    if (name == "ACOBRAR" || name == "APAGAR") {
        collect_->setChecked(name == "ACOBRAR");
        pay_->setChecked(name == "APAGAR");
        PONROTULOS();
    } else if (name == "DEVENGONORMAL" || name == "DEVENGOOTRA") {
        const bool other = name == "DEVENGOOTRA";
        ownAccount_->setChecked(!other);
        otherAccount_->setChecked(other);
        accrual_->setEnabled(other);
        if (other) {
            accrual_->setFocus();
            accrual_->selectAll();
        }
        PONBOTONSALVAR();
    } else if (name == "PAGOINMEDIATO" && immediate_->isChecked()) {
        // Immediate payment and compensation exclude each other: ticking one unticks the other,
        // and the compensation field is open just for the latter.
        compensate_->setChecked(false);
        compensation_->setEnabled(false);
    } else if (name == "PICOMPENSACION" && compensate_->isChecked()) {
        immediate_->setChecked(false);
        compensation_->setEnabled(true);
        compensation_->setFocus();
        compensation_->selectAll();
    }
}

double VVTO::shownAmount() const { return runtime::val(amount_->TEXTVALUE()); }

// A typed minus means the opposite direction: "-50" with "A cobrar" checked becomes "50" with "A
// pagar". The captions are rewritten at the end in any case, because the pending amount in them
// depends on the figure.
void VVTO::amountLeft() {
    if (shownAmount() < 0) {
        std::string text = amount_->TEXTVALUE();
        std::erase(text, '-');
        amount_->TEXTVALUE(text);
        PULSADO(collect_->isChecked() ? "APAGAR" : "ACOBRAR");
    }
    PONROTULOS();
}

void VVTO::PONROTULOS() {
    using core::TRADUCE_;
    // The collect button is the one trusted for the direction; the other is forced to its
    // opposite.
    pay_->setChecked(!collect_->isChecked());
    const bool collects = collect_->isChecked();
    // Both figures carry a sign, positive for collecting. Collecting 100 with 40 already received
    // leaves 60; paying 100 with -40 recorded leaves -60, shown as 60. Before SETUP2 there is no
    // due date and nothing counts as paid.
    const double pending = shownAmount() * (collects ? 1 : -1) - (dueDate_ ? dueDate_->pagado : 0);
    const std::string verb = TRADUCE_(collects ? "cobrar" : "pagar");
    const std::string noun = TRADUCE_(collects ? "cobro" : "pago");
    const settings::RPARGEN& general = settings::programSettings();
    const std::string currency =
        settings::companySettings().ENEUROS ? general.MONEDA2 : general.MONEDA0;
    // With nothing pending the frame says that its data are merely indicative; otherwise it names
    // the amount still open and the company's currency.
    paymentMode_->setTitle(
        common::ESCERO3(pending)
            ? q(core::_1(TRADUCE_("No hay nada pendiente de %1, estos datos sólo son indicativos"),
                         verb))
            : q(core::_3(TRADUCE_("Modo en que se efectuará el %1 pendiente de %2 %3"), noun,
                         common::PNUMERO(std::abs(pending)), currency)));
    control<QGroupBox>(118)->setTitle(q(core::_1(TRADUCE_("Cuenta generadora del %1"), noun)));
    control<QGroupBox>(120)->setTitle(
        q(core::_1(TRADUCE_("Se prevee efectuar el %1 a través de"), noun)));
    control<QGroupBox>(121)->setTitle(q(core::_1(TRADUCE_("Si es un %1 inmediato"), noun)));
    control<QGroupBox>(124)->setTitle(q(core::_1(TRADUCE_("Forma de %1"), noun)));
    immediate_->setText(q(core::_1(TRADUCE_("%1 inmediato en la entidad prevista"),
                                   common::PRIMERAMAYUSCULA1(noun))));
}

// The own account is returned as given, but a typed one goes through the chart, so an unknown code
// yields an empty string and PONBOTONSALVAR disables the button.
std::string VVTO::accountForDefaults() const {
    return ownAccount_->isChecked() ? defaultAccount_ : chartAccount(accrual_->TEXTVALUE());
}

void VVTO::PONBOTONSALVAR() {
    const std::string account = accountForDefaults();
    saveDefaults_->setEnabled(!account.empty());
    saveDefaults_->setText(
        account.empty() ? QString()
                        : q(core::TRADUCE_("Salvar condiciones del vencimiento para la cuenta") +
                            " " + account));
}

bool VVTO::eventFilter(QObject* watched, QEvent* event) {
    // The message does not consume the press: the event still goes to the base filter, whose
    // answer is returned.
    if ((watched == payments_ || watched == payments_->viewport()) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        LOSPAGOSNOSEEDITAN();
    return ui::JDDWSINRED::eventFilter(watched, event);
}

void VVTO::LOSPAGOSNOSEEDITAN() {
    using core::TRADUCE_;
    core::MUESTRAERROR(
        TRADUCE_("Los cobros/pagos no se introducen, ni modifican desde esta pantalla.") + "\r\n" +
        TRADUCE_("Esta pantalla sólo es informativa.") + "\r\n" +
        TRADUCE_("Para realizar cambios deberá hacerlo a través de Tesorería"));
}

// Joins each payment line of the due date to its bank movement for the date and number. A due date
// numbered 0 is not looked up and gets the heading that says nothing was paid.
void VVTO::ESCRIBEPAGOS() {
    using core::TRADUCE_;
    payments_->clear();
    std::vector<std::vector<std::string>> rows;
    const bool numbered = settings::programSettings().SINUMMOVBAN;
    if (dueDate_ && dueDate_->NUMERO != 0) {
        auto& lines = data::companyTable<data::FPAGOS>(data::kPagos);
        auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
        auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
        // The order and position of both shared tables are about to change, so they are remembered
        // here and put back once the rows are collected.
        data::MARCAPOSICION kept(&lines);
        kept.MARCA(&movements);
        lines.SETORDER(data::orders::pagos::kVto);
        movements.SETORDER(data::orders::mov_bancos::kNumero);
        const double number = dueDate_->NUMERO;
        // In this order the lines of one due date lie together, so the seek finds the first and
        // the loop ends at the first line with another number.
        for (lines.SEEK(runtime::Value(number)); !lines.EOF_() && lines.VTO() == number;
             lines.SKIP(1)) {
            const bool found = movements.SEEK(runtime::Value(lines.NUMERO()));
            const double amount = lines.IMPORTE();
            // A positive amount goes under "Cobro" and any other under "Pago" with its sign
            // turned: -25 leaves the first empty and shows 25 in the second. A line whose movement
            // is not found is still listed, without a date.
            std::vector<std::string> row{found ? ui::dateText(movements.FECHA()) : std::string(),
                                         amount > 0 ? common::PNUMERO(amount) : std::string(),
                                         amount > 0 ? std::string() : common::PNUMERO(-amount),
                                         common::NOMBREBANCO(int(lines.BANCO()), banks)};
            // The cell is added even when it is empty, so the rows have as many cells as there are
            // headings.
            if (numbered)
                row.push_back(found ? settings::PLANTMOVBAN(
                                          settings::companySettings(),
                                          accounting::numbering(movements, {}, int(lines.BANCO())))
                                    : std::string());
            rows.push_back(std::move(row));
        }
        kept.RECUPERA();
    }
    // Widths in characters; "Entidad" takes the room of the number when the
    // movements are not numbered.
    std::vector<std::pair<std::string, int>> headers;
    if (rows.empty()) {
        headers = {{TRADUCE_("No se han realizado pagos/cobros"), 34}};
    } else {
        headers = {{TRADUCE_("Fecha"), 8},
                   {TRADUCE_("Cobro"), 10},
                   {TRADUCE_("Pago"), 10},
                   {TRADUCE_("Entidad"), numbered ? 17 : 23}};
        if (numbered) headers.emplace_back(TRADUCE_("Número"), 17);
    }
    QStringList labels;
    for (const auto& header : headers) labels << q(header.first);
    payments_->setHeaderLabels(labels);
    // Turns the widths from characters into pixels: 10 characters at an average of 7 pixels make
    // 70.
    const int character = payments_->fontMetrics().averageCharWidth();
    for (std::size_t c = 0; c < headers.size(); ++c)
        payments_->setColumnWidth(int(c), headers[c].second * character);
    for (const auto& row : rows) {
        // The list given as parent owns the item, and clear() deletes it the next time the list is
        // filled.
        auto* item = new QTreeWidgetItem(payments_);
        for (std::size_t c = 0; c < row.size(); ++c) {
            item->setText(int(c), q(row[c]));
            if (c == 1 || c == 2) item->setTextAlignment(int(c), Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

void VVTO::BUSCARCUENTA() {
    accounting::BUSCARCUENTASLEFT(*accrual_, nullptr);
    // The field decides, not the search's result: left empty, the choice falls back to the own
    // account.
    PULSADO(runtime::alltrim(accrual_->TEXTVALUE()).empty() ? "DEVENGONORMAL" : "DEVENGOOTRA");
}

void VVTO::BUSCARCUENTACOMPENSACION() {
    accounting::BUSCARCUENTASLEFT(*compensation_, nullptr);
    compensate_->setChecked(true);
    if (!runtime::alltrim(compensation_->TEXTVALUE()).empty()) PULSADO("PICOMPENSACION");
}

// Uses the party's account given to SETUP2, even when another accrual account is selected in the
// dialog.
void VVTO::MISMACUENTACOMPENSACION() {
    compensation_->KELDORSLE::TEXTVALUE(defaultAccount_);
    compensate_->setChecked(true);
    PULSADO("PICOMPENSACION");
}

void VVTO::SALVARPORDEFECTO() {
    using core::TRADUCE_;
    // Takes the typed code itself and not accountForDefaults(), which would return an empty string
    // for an unknown account and leave the message below nothing to name.
    const std::string account(
        runtime::alltrim(ownAccount_->isChecked() ? defaultAccount_ : accrual_->TEXTVALUE()));
    if (account.empty()) return;
    if (chartAccount(account).empty()) {
        core::MUESTRAERROR(core::_1(TRADUCE_("La cuenta %1 no existe"), account));
        return;
    }
    const std::string crlf = "\r\n";
    // Entity 0 means that none has been chosen; for the others the name is taken from the label on
    // screen.
    const std::string entity = terms_->entity() != 0
                                   ? platform::fromQString(control<QLabel>(119)->text())
                                   : TRADUCE_("Sin determinar");
    std::string question = TRADUCE_("Cuenta :") + " " + account + " " +
                           std::string(runtime::rtrim(accounting::NOMBRECUENTA(account))) + crlf +
                           crlf + TRADUCE_("Las condiciones del vencimiento son :") + crlf +
                           TRADUCE_("    Entidad pagadora :") + entity + crlf;
    if (immediate_->isChecked()) question += TRADUCE_("    Con pago inmediato") + crlf;
    question +=
        TRADUCE_(
            "Estas condiciones afectarán a los nuevos vencimientos con esta cuenta de devengo") +
        crlf + TRADUCE_("¿ Las grabamos ?");
    // A yes stores the terms at once, so cancelling the dialog later does not undo them.
    if (!core::PREGUNTA(question)) return;
    // A refusal has been told; the dialog's values stay as shown.
    (void)accounting::saveAccountPaymentTerms(
        account, {terms_->entity(), terms_->immediate(), terms_->type()});
}

std::optional<bool> VVTO::CONTROLERRORES() {
    using core::TRADUCE_;
    // Shows the message for the field and returns false, so that a check can refuse in a single
    // statement.
    auto refuse = [](const std::string& message, QLineEdit* field) {
        core::MUESTRAERRORF(message, field);
        return false;
    };
    if (common::ESCERO3(shownAmount())) return refuse(TRADUCE_("Falta el importe"), amount_);
    // Immediate payment and compensation both need a date; without either the due date may be
    // accepted with none.
    if (compensate_->isChecked() || immediate_->isChecked()) {
        if (ui::textDate(date_->TEXTVALUE()).empty())
            return refuse(TRADUCE_("Falta la fecha"), date_);
        if (immediate_->isChecked() && terms_->entity() <= 0) {
            // Only a real bank or cash entity pays: never the compensation or
            // remittance pseudo-entities.
            core::MUESTRAERROR(
                TRADUCE_("Para efectuar un pago inmediato se ha de determinar la entidad de pago"));
            return false;
        }
    }
    // The accounts are looked up only when their option is chosen, so text left in an unused field
    // does not block acceptance.
    if (otherAccount_->isChecked() && chartAccount(accrual_->TEXTVALUE()).empty())
        return refuse(TRADUCE_("No existe la cuenta de devengo"), accrual_);
    if (compensate_->isChecked() && chartAccount(compensation_->TEXTVALUE()).empty())
        return refuse(TRADUCE_("No existe la cuenta de compensación"), compensation_);
    return true;
}

// Needs the pointer set by SETUP2 and values that CONTROLERRORES has accepted, as nothing is
// checked again here.
bool VVTO::GRABADATOS_() {
    accounting::DueDate& d = *dueDate_;
    // Puts the sign back from the direction: 150 with "A pagar" is stored as -150. This has to
    // precede the test on the immediate payment, which compares the new amount with what has been
    // paid.
    d.IMPORTE = shownAmount() * (pay_->isChecked() ? -1 : 1);
    d.FECHA = ui::textDate(date_->TEXTVALUE());
    d.CUENTA = ownAccount_->isChecked() ? std::string()
                                        : std::string(runtime::alltrim(accrual_->TEXTVALUE()));
    d.PENTIDAD = terms_->entity();
    if (compensate_->isChecked()) {
        // A compensation account and direct payment are never stored together; each branch clears
        // the other's field.
        d.CUENTACOMPENSACION = std::string(runtime::alltrim(compensation_->TEXTVALUE()));
        d.SIPAGODIRECTO = false;
    } else {
        d.CUENTACOMPENSACION.clear();
        // A due date already paid in full is never paid again.
        d.SIPAGODIRECTO = immediate_->isChecked() && common::NOCERO3(d.IMPORTE - d.pagado);
    }
    d.PTIPO = terms_->type();
    core::GR_DATOS = runtime::Value::array({runtime::Value(true)});
    return true;
}

// Returns true only if the dialog ends with 1. The due date is written by GRABADATOS_ alone, so
// loading it into the dialog leaves it unchanged. SETUP2 follows SETUP and fills in the values
// before the window is shown.
bool editDueDate(QWidget* owner, accounting::DueDate& dueDate, bool collect,
                 const std::string& defaultAccount, const std::string& kind) {
    // The kind just chooses the word in the caption of the own account: "E" a customer, "R" a
    // supplier and anything else an entry.
    const char* party = kind == "E" ? "cliente" : kind == "R" ? "proveedor" : "apunte";
    VVTO dialog(owner);
    dialog.SETUP(130, std::nullopt, std::nullopt, "Vencimiento");
    dialog.SETUP2(dueDate, collect, defaultAccount, "<" + core::TRADUCE_(party) + ">");
    return dialog.SHOW() == 1;
}

}  // namespace vyr::treasury
