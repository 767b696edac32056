/*
 * Collects the basic data of a new remittance in a short dialog, then edits the remittance in a
 * tabbed window with its lines, due dates, notes and accounting entry. The window and its data
 * page share one Remittance: actions on the page change it and then redraw the lists from it.
 * Date, description and notes stay in their controls until read() copies them over, so that call
 * comes before the check, the entry, the export and the printing. Saving runs the page writers
 * inside the remittance's own save. REM1EDITA ties it together and opens the window again for as
 * long as the window asks for it.
 */
#include "treasury/windows/veremesas.h"
#include "platform/windows/page_templates.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "accounting/account_code.h"
#include "accounting/entry_edit.h"
#include "accounting/entry_services.h"
#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/info_page.h"
#include "accounting/windows/vcontabilidad.h"
#include "accounting/windows/vreferencias.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/field_formats.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "parties/windows/control_helpers.h"
#include "parties/windows/edicionclientes.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "platform/windows/window_handles.h"
#include "printing/document_formats.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "treasury/banks.h"
#include "treasury/payment_searches.h"
#include "treasury/remittance_export.h"
#include "treasury/windows/editor_page_variables.h"
#include "treasury/windows/payment_list_view.h"
#include "treasury/windows/vbancos.h"
#include "treasury/windows/vconsultavtos.h"
#include "treasury/windows/vemovbancos.h"
#include "treasury/windows/vervtos.h"
#include "ui/desformatea.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {

namespace {

using platform::ControlKind;
using platform::toQString;
using runtime::Value;

// The entry fields aren't listed: the constructor puts them at x 104 on rows 24, 42 and 96, which
// are left open here for them.
platform::DialogTemplate vNRemesa() {
    platform::DialogTemplate t;
    t.name = "VNREMESA";
    t.width = 300;
    t.height = 120;
    const auto right = platform::ControlStyle::Right;
    t.controls = {
        {200, ControlKind::StaticText, "FIXEDTEXT1", 4, 24, 96, 12, "Descripción :", right},
        {201, ControlKind::StaticText, "FIXEDTEXT2", 4, 42, 96, 12,
         "Fecha de contabilización :", right},
        {202, ControlKind::StaticText, "FIXEDTEXT3", 4, 60, 96, 12, "Cuenta asociada :", right},
        {102, ControlKind::Button, "BUSCARCUENTA", 104, 60, 13, 12},
        {109, ControlKind::StaticText, "TEXTOCUENTA", 120, 60, 170, 12},
        {203, ControlKind::StaticText, "FIXEDTEXT4", 4, 78, 96, 12, "Banco :", right},
        {103, ControlKind::Button, "BUSCARBANCO", 104, 78, 13, 12},
        {107, ControlKind::StaticText, "TEXTOBANCO", 120, 78, 170, 12},
        {204, ControlKind::StaticText, "FIXEDTEXT5", 4, 96, 96, 12,
         "Fecha de vencimiento :", right},
    };
    return platform::withW1252Texts(t);
}

// As wide as the editor's tabs, so that the own due dates show the columns
// of every document's due-date list whole.
platform::DialogTemplate tsDatos() {
    platform::DialogTemplate t;
    t.name = "TS_DATOS";
    t.width = 507;
    t.height = 250;
    const auto right = platform::ControlStyle::Right;
    const platform::ControlFont bold{"MS Sans Serif", 8, true};
    // The order counts for more than drawing: the TS_DATOS constructor walks this list to set the
    // tab order from control 102 on. Moving an entry moves its place in that order.
    t.controls = {
        {114, ControlKind::StaticText, "FIXEDTEXT1", 4, 6, 80, 12,
         "Fecha contabilización :", right},
        {115, ControlKind::StaticText, "FIXEDTEXT2", 4, 22, 80, 12, "Descripción :", right},
        {118, ControlKind::StaticText, "FIXEDTEXT3", 4, 38, 80, 12, "Cuenta remesa :", right},
        {102, ControlKind::Button, "BUSCARCUENTA", 88, 38, 13, 12},
        {119, ControlKind::StaticText, "TEXTOCUENTA", 104, 38, 200, 12},
        {116, ControlKind::StaticText, "FIXEDTEXT4", 387, 6, 40, 12, "Importe :", right},
        {113, ControlKind::StaticText, "IMPORTE", 431, 6, 70, 12, "",
         platform::ControlStyle::Border | right},
        {110, ControlKind::ListView, "LV", 4, 54, 447, 90},
        {103, ControlKind::Button, "NUEVO", 455, 54, 48, 14, "Nuevo"},
        {105, ControlKind::Button, "NUEVO1", 455, 70, 14, 14},
        {106, ControlKind::Button, "BORRAR", 455, 88, 48, 14, "Borrar"},
        {107, ControlKind::Button, "BORRAR1", 455, 104, 14, 14},
        {108, ControlKind::Button, "IMPORTECAMBIAR", 455, 122, 48, 14, "Importe"},
        {109, ControlKind::Button, "IMPORTECAMBIAR1", 455, 138, 14, 14},
        {124, ControlKind::GroupBox, "GROUPBOX1", 4, 148, 350, 96, "Vencimientos"},
        {120, ControlKind::ListView, "LVVTOS", 8, 160, 324, 64},
        {123, ControlKind::Button, "VTOMAS", 336, 160, 14, 14},
        {122, ControlKind::Button, "VTOCAMBIAR", 336, 178, 14, 14},
        {121, ControlKind::Button, "VTOMENOS", 336, 196, 14, 14},
        {104, ControlKind::StaticText, "NOCOINCIDENVTOS", 8, 228, 324, 12,
         "La suma de vtos. no coincide con el total", platform::ControlStyle::Centered, bold},
        {117, ControlKind::GroupBox, "GROUPBOX2", 358, 148, 145, 96, "Observaciones"},
        {112, ControlKind::MultiLineEdit, "INFORMACION", 362, 160, 120, 80},
        {111, ControlKind::Button, "INFORMACIONBORRAR", 486, 160, 14, 14},
    };
    return platform::withW1252Texts(t);
}

// As wide as the bank movement's editor: its "Contabilidad" tab holds the
// same entry page, 507 units wide.
platform::DialogTemplate vERemesas() {
    return platform::tabbedDialog("VEREMESAS", 515, 270, {2, 2, 511, 266});
}

// The accounts list as a chooser from `code`; the chosen code or "".
std::string chooseAccount(const std::string& code) {
    // The chooser hands its result back through a label's text, so a label that is never shown
    // carries it.
    QLabel label(toQString(code));
    accounting::BUSCARCUENTAFT(label, 1, code);
    const std::string chosen = platform::fromQString(label.text());
    // Picking the starting code again gives "" too, so callers treat it as no change.
    return chosen == code ? std::string() : chosen;
}

// An id without a button is skipped, and a null tip leaves the tooltip alone.
void icon(platform::TemplateDialog& page, int id, const QIcon& picture, const char* tip) {
    if (auto* b = page.control<QPushButton>(id)) {
        b->setIcon(picture);
        if (tip) b->setToolTip(toQString(core::TRADUCE_(tip)));
    }
}

}  // namespace

VNREMESA::VNREMESA(QWidget* owner) : ui::JDDWSINRED(owner, vNRemesa()) {
    setObjectName(QStringLiteral("VNREMESA"));
    setWindowTitle(toQString(core::TRADUCE_("Nueva remesa - datos básicos")));
    text_ = parties::maskedField(*this, "TEXTO", 104, 24, 186, data::C64M());
    date_ = parties::maskedField(*this, "FECHA", 104, 42, 60, data::D8());
    dueDate_ = parties::maskedField(*this, "FECHAVTO", 104, 96, 60, data::D8());
    // Today is proposed for the accounting date, while the due date gets a default Date, so no day
    // is proposed for it.
    date_->VALUE__(Value(runtime::Date::today()));
    dueDate_->VALUE__(Value(runtime::Date()));
    icon(*this, 102, QIcon(common::BMPBUSCAR{}), nullptr);
    icon(*this, 103, QIcon(common::BMPBUSCAR{}), nullptr);
    parties::onClick(*this, "BUSCARCUENTA", [this] { BUSCARCUENTA(); });
    parties::onClick(*this, "BUSCARBANCO", [this] { BUSCARBANCO(); });
    // Tab follows the dialog's order: the lookups between the dates.
    setTabOrder(text_, date_);
    setTabOrder(date_, control(102));
    setTabOrder(control(102), control(103));
    setTabOrder(control(103), dueDate_);
    core::W_(this);
}

// Enter accepts the dialog just while a line edit has the focus. On a lookup button, or with Ctrl
// or Alt held, the key goes to the base class instead.
void VNREMESA::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        qobject_cast<QLineEdit*>(focusWidget())) {
        PULSADOENTER();
        return;
    }
    ui::JDDWSINRED::keyPressEvent(event);
}

void VNREMESA::PULSADOENTER() { COMANDO(ui::Cmd::Accept); }

QLabel* VNREMESA::accountText() const { return control<QLabel>(109); }
QLabel* VNREMESA::bankText() const { return control<QLabel>(107); }

// Keeps the form XCUENTA gives the code and looks the name up with that same form, so the name
// shown and the account in data() belong together.
void VNREMESA::setAccount(const std::string& code) {
    account_ = core::XCUENTA(code);
    accountText()->setText(
        toQString(std::string(runtime::alltrim(accounting::NOMBRECUENTA(account_)))));
}

// The number is kept even when no bank record is found; the name is then shown empty.
void VNREMESA::setBank(int number) {
    bank_ = number;
    const std::optional<BankRecord> bank = readBank(number);
    bankText()->setText(toQString(bank ? bank->NOMBRE : std::string()));
}

void VNREMESA::BUSCARCUENTA() {
    const std::string chosen = chooseAccount(account_);
    if (!chosen.empty()) setAccount(chosen);
}

// The bank list answers through the shared GR_ data. It is cleared first, so that an earlier
// choice isn't taken for this one, and cleared again afterwards, so that the next chooser doesn't
// find this one.
void VNREMESA::BUSCARBANCO() {
    core::GR_LIMPIA();
    EDICIONBANCOS(this, false, false, 0);
    if (core::GR_CONDATOS()) setBank(static_cast<int>(core::GR_DATOS.asArray()->at(1).asNumber()));
    core::GR_LIMPIA();
}

// Built from the controls on each call, so the check and the caller that runs after the dialog
// closes read the values in the same way.
NewRemittance VNREMESA::data() const {
    return {std::string(runtime::alltrim(text_->TEXTVALUE())), date_->dateValue(), account_, bank_,
            dueDate_->dateValue()};
}

// An error with an empty text still refuses the data but shows no message. The focus is directed
// to the date for every message.
std::optional<bool> VNREMESA::CONTROLERRORES() {
    const std::optional<std::string> error = checkNewRemittance(data());
    if (!error) return true;
    if (!error->empty()) core::MUESTRAERRORF(*error, date_);
    return false;
}

// Stores nothing in a table: it marks the dialog as accepted, and LEEINTROREMESANUEVA then takes
// the values from data().
bool VNREMESA::GRABADATOS_() {
    accepted_ = true;
    return true;
}

TS_DATOS::TS_DATOS(VEREMESAS& owner, Remittance& remittance)
    : platform::TemplateDialog(tsDatos(), &owner), owner_(owner), remittance_(remittance) {
    // Makes the dialog an ordinary child widget, so that it can sit inside a tab instead of
    // opening as a window of its own.
    setWindowFlags(Qt::Widget);
    setWindowTitle({});
    date_ = parties::maskedField(*this, "FECHA", 88, 6, 60, data::D8());
    text_ = parties::maskedField(*this, "TEXTO", 88, 22, 200, data::C64M());
    // Tab follows the page's order: the two fields, then the account lookup
    // and every control after it.
    QWidget* previous = date_;
    setTabOrder(previous, text_);
    previous = text_;
    bool after = false;
    for (const platform::DialogControl& c : tsDatos().controls) {
        // Turns true at the account lookup and stays true. The entries listed before it are passed
        // over, and so are labels and frames further on, which take no focus.
        after = after || c.id == 102;
        QWidget* next = control(c.id);
        if (!after || next->focusPolicy() == Qt::NoFocus) continue;
        setTabOrder(previous, next);
        previous = next;
    }
    setUpPaymentList(*lines());
    // The remittance's own due dates are drawn as every document's.
    ownDueDates_ = new ui::JLISTVIEW(dueDates());
    // Changing and deleting a due date act on one row number, so no more than one row may be
    // selected.
    dueDates()->setSelectionMode(QAbstractItemView::SingleSelection);
    const char* newTip = "Añade un nuevo apunte";
    const char* deleteTip = "Borra el apunte actual";
    const char* amountTip = "Cambia el importe del apunte actual";
    icon(*this, 102, QIcon(common::BMPBUSCAR{}), nullptr);
    icon(*this, 103, QIcon(), newTip);
    icon(*this, 105, QIcon(common::BMPMAS{}), newTip);
    icon(*this, 106, QIcon(), deleteTip);
    icon(*this, 107, QIcon(common::BMPMENOS{}), deleteTip);
    icon(*this, 108, QIcon(), amountTip);
    icon(*this, 109, QIcon(common::BMPCALCULADORA{}), amountTip);
    icon(*this, 123, QIcon(common::BMPMAS{}), nullptr);
    icon(*this, 122, QIcon(common::BMPCAMBIAR{}), nullptr);
    icon(*this, 121, QIcon(common::BMPMENOS{}), nullptr);
    icon(*this, 111, QIcon(common::BMPMENOS{}), "Borra todo el texto");
    warning()->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 160);"));
    parties::onClick(*this, "BUSCARCUENTA", [this] { BUSCARCUENTA(); });
    for (const char* name : {"NUEVO", "NUEVO1"}) parties::onClick(*this, name, [this] { NUEVO(); });
    for (const char* name : {"BORRAR", "BORRAR1"})
        parties::onClick(*this, name, [this] { BORRAR(); });
    for (const char* name : {"IMPORTECAMBIAR", "IMPORTECAMBIAR1"})
        parties::onClick(*this, name, [this] { IMPORTECAMBIAR(); });
    parties::onClick(*this, "VTOMAS", [this] { VTOMAS(); });
    parties::onClick(*this, "VTOCAMBIAR", [this] { VTOCAMBIAR(); });
    parties::onClick(*this, "VTOMENOS", [this] { VTOMENOS(); });
    parties::onClick(*this, "INFORMACIONBORRAR", [this] { INFORMACIONBORRAR(); });
    // Just these three are watched, so the buttons and lists keep their own handling of Enter and
    // the arrows.
    for (QObject* field : {static_cast<QObject*>(date_), static_cast<QObject*>(text_),
                           static_cast<QObject*>(notes())})
        field->installEventFilter(this);
    QObject::connect(dueDates(), &QTreeWidget::itemDoubleClicked, this, [this] { VTOCAMBIAR(); });
    QObject::connect(lines(), &QTreeWidget::itemDoubleClicked, this,
                     [this](QTreeWidgetItem*, int column) {
                         // Qt counts columns from 0, so the double click opens the amount dialog
                         // on the second and third columns.
                         if (column == 1 || column == 2) IMPORTECAMBIAR();
                     });
    core::W_(this);
}

// Enter and Down move to the next control and Up to the previous one, but not from the notes,
// where these keys have to edit text. Entering the notes switches the movement off and leaving
// them switches it on again.
bool TS_DATOS::eventFilter(QObject* watched, QEvent* event) {
    if (watched == notes() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        fieldMovement_ = event->type() == QEvent::FocusOut;
    if (event->type() == QEvent::KeyPress && fieldMovement_ && watched != notes()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const int k = key->key();
        if (plain && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down)) {
            focusNextChild();
            // Returning true consumes the key; otherwise the field and then the dialog would also
            // act on it after the focus had moved.
            return true;
        }
        if (plain && k == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return platform::TemplateDialog::eventFilter(watched, event);
}

QTreeWidget* TS_DATOS::lines() const { return control<QTreeWidget>(110); }
QTreeWidget* TS_DATOS::dueDates() const { return control<QTreeWidget>(120); }
QLabel* TS_DATOS::total() const { return control<QLabel>(113); }
QLabel* TS_DATOS::warning() const { return control<QLabel>(104); }
QLabel* TS_DATOS::account() const { return control<QLabel>(119); }
QPlainTextEdit* TS_DATOS::notes() const { return control<QPlainTextEdit>(112); }

// Until this runs, the remittance holds the old date, description and notes. Lines, account and
// due dates need no copying, because their actions change the remittance directly. The description
// is trimmed at both ends, the notes are taken as typed.
void TS_DATOS::read() {
    remittance_.date = date_->dateValue();
    remittance_.text = std::string(runtime::alltrim(text_->TEXTVALUE()));
    remittance_.notes = platform::fromQString(notes()->toPlainText());
}

// Reads the account back from the remittance instead of showing the code it was given, so the
// label shows what was really kept. With no account the label keeps its previous text, but the
// lines are still redrawn.
void TS_DATOS::PONCUENTA(const std::string& code) {
    remittance_.PONCUENTA(code);
    const std::string account = remittance_.CUENTA();
    if (!account.empty())
        this->account()->setText(toQString(
            account + " : " + std::string(runtime::alltrim(accounting::NOMBRECUENTA(account)))));
    ESCRIBELV(0);
}

void TS_DATOS::BUSCARCUENTA() {
    const std::string chosen = chooseAccount(remittance_.CUENTA());
    if (!chosen.empty()) PONCUENTA(chosen);
}

void TS_DATOS::ESCRIBELV(int select) {
    const double amount = remittance_.IMPORTE();
    const std::string shown = common::PNUMERO(std::abs(amount));
    // The sign is shown by parentheses around the absolute amount, so -50 appears as 50 in
    // parentheses. The small margin keeps a rounding remainder such as -0.000001 from being shown
    // as negative.
    total()->setText(toQString((amount < -0.00001 ? "(" + shown + ")" : shown) + "  "));
    QTreeWidget* view = lines();
    view->clear();
    for (const PaymentLineRow& row : remittance_.lines().rows(true)) addPaymentRow(*view, row);
    if (select >= 2 && select - 2 < view->topLevelItemCount())
        view->setCurrentItem(view->topLevelItem(select - 2));
    // Every redraw of the lines may follow a change of the total, so the warning is judged again
    // here.
    MIRAVENCIMIENTOS();
}

void TS_DATOS::MIRAVENCIMIENTOS() { warning()->setVisible(remittance_.dueDatesDiffer()); }

// Redraws the due dates and passes the row selected now, so that the selection survives.
void TS_DATOS::showDueDates() { EDICIONLV(ownDueDates_->UNSELECCIONADO()); }

void TS_DATOS::EDICIONLV(int selected) {
    drawDueDateList(*ownDueDates_, remittance_.dueDates(), selected);
}

int TS_DATOS::selectedLine() const {
    QTreeWidgetItem* item = lines()->currentItem();
    return item ? lines()->indexOfTopLevelItem(item) + 2 : 0;
}

// Tells each refusal separately and redraws both lists afterwards, even if there were refusals. An
// empty choice ends at once and leaves the selection alone.
void TS_DATOS::addDueDates(const std::vector<double>& numbers) {
    if (numbers.empty()) return;
    for (const std::string& refusal : remittance_.addDueDates(numbers)) core::MENSAJE(refusal);
    showDueDates();
    ESCRIBELV(remittance_.lines().NUMPAGOS());
}

// With 0 it shows the menu and calls itself again with the entry chosen; with 1 to 8 it does the
// work. OTROS can therefore pass an entry number and skip the menu.
void TS_DATOS::NUEVO(int choice) {
    using core::TRADUCE_;
    // Without a remittance account the user is sent to choose one first. The action doesn't go on
    // by itself afterwards: it has to be asked for again.
    if (remittance_.CUENTA().empty()) {
        BUSCARCUENTA();
        return;
    }
    if (choice == 0) {
        const runtime::Array menu{
            Value::array(
                {Value(TRADUCE_("Vtos. pendientes")), Value(TRADUCE_("Todos")),
                 Value("%" + TRADUCE_("De una fact. Recibida")),
                 Value(TRADUCE_("De una fact. Emitida")), Value(TRADUCE_("De un mov. Extra")),
                 Value("%" + TRADUCE_("De un Proveedor")), Value(TRADUCE_("De un Cliente")),
                 Value("%" + TRADUCE_("De una Subcuenta"))}),
            Value("%" + TRADUCE_("Directo a subcuenta"))};
        const int chosen = common::LANZAMENU(&owner_, menu, 5001);
        if (chosen > 5000) NUEVO(chosen - 5000);
        return;
    }
    std::string account;
    switch (choice) {
        case 1:
            break;
        case 5:
        case 6: {
            // The same clear, choose, read and clear again as in BUSCARBANCO, since these lists
            // answer through the same shared data.
            core::GR_LIMPIA();
            if (choice == 5)
                parties::EDICIONPROVEEDORES(this, false, false, 0);
            else
                parties::EDICIONCLIENTES(this, false, false, 0);
            if (!core::GR_CONDATOS()) return;
            account = core::XCUENTA(core::GR_DATOS.asArray()->at(10).asString());
            core::GR_LIMPIA();
            break;
        }
        case 7:
            account = chooseAccount("");
            // It has to stop here: an empty account passed on would mean the due dates of every
            // account, as in choice 1.
            if (account.empty()) return;
            break;
        case 8:
            DIRECTOSUBCUENTA();
            return;
        default:
            break;
    }
    // Of one document: its list as a chooser (installed by the documents'
    // windows), then that document's due dates.
    runtime::Array chosen;
    // Choices 2, 3 and 4 give the kinds R, E and X and list the due dates of one document. The
    // others give null and go to the list by account.
    if (const char* kind = choice == 2 ? "R" : choice == 3 ? "E" : choice == 4 ? "X" : nullptr) {
        const std::optional<double> document = accounting::chooseCarrier(this, kind, true);
        if (!document) return;
        chosen = VTOSPTESERX(this, kind, *document);
    } else {
        chosen = VTOSPTES(this, account, true);
    }
    // Rows with fewer than two fields are passed over. If nothing was chosen the list stays empty,
    // and addDueDates returns without redrawing.
    std::vector<double> numbers;
    for (const Value& row : chosen)
        if (const auto fields = row.asArray(); fields && fields->size() > 1)
            numbers.push_back(fields->at(1).asNumber());
    addDueDates(numbers);
}

// Adds a line to an account directly, with no due date behind it, so the amount has to be asked
// for.
void TS_DATOS::DIRECTOSUBCUENTA() {
    const std::string account = chooseAccount("");
    if (account.empty()) return;
    // The amount dialog of the payment lines; 0 when cancelled.
    const double amount =
        LEEPAGO(this, std::string(runtime::alltrim(accounting::NOMBRECUENTA(account))), 0);
    // A cancelled amount isn't tested apart: its 0 goes to addDirect like any other. When the
    // answer is false, the list stays as drawn.
    if (!remittance_.addDirect(account, amount)) return;
    ESCRIBELV(remittance_.lines().NUMPAGOS());
}

void TS_DATOS::BORRAR() {
    const int n = selectedLine();
    if (n == 0) return;
    remittance_.deleteLine(n);
    showDueDates();
    // The number of the deleted line is used again, so the row that moves up into its place
    // becomes current. After deleting the last row nothing is selected.
    ESCRIBELV(n);
}

// The dialog starts from the line's present amount. If changeAmount answers false, nothing is
// redrawn.
void TS_DATOS::IMPORTECAMBIAR() {
    const int n = selectedLine();
    if (n == 0) return;
    const double amount =
        LEEPAGO(this, remittance_.lines().MIRADESCRIPCION(n), remittance_.lines().line(n).IMPORTE);
    if (!remittance_.changeAmount(n, amount)) return;
    showDueDates();
    ESCRIBELV(n);
}

void TS_DATOS::INFORMACIONBORRAR() { notes()->clear(); }

// Needs the remittance's account first, as NUEVO does.
void TS_DATOS::VTOMAS() {
    if (remittance_.CUENTA().empty()) {
        BUSCARCUENTA();
        return;
    }
    const double amount = remittance_.IMPORTE();
    accounting::CLVTOS& set = remittance_.dueDates();
    // Sign and size travel apart: a remittance of -300 passes false and 300. The date comes from
    // the field and not from the remittance, which may still hold the old one because read()
    // hasn't necessarily run.
    if (set.EDICIONMAS(&owner_, amount > 0.00001, std::abs(amount),
                       ui::textDate(date_->TEXTVALUE())))
        EDICIONLV(set.NUMVENCIMIENTOS());
    // Outside the condition, so the warning is brought up to date whatever the dialog answered.
    MIRAVENCIMIENTOS();
}

void TS_DATOS::VTOCAMBIAR() {
    const int row = ownDueDates_->UNSELECCIONADO();
    // Row 0 means that no due date is selected, so rows count from 1 here, unlike the payment
    // lines.
    if (row == 0) return;
    if (remittance_.dueDates().EDICIONMODIFICAR(&owner_, row, remittance_.IMPORTE() > 0.00001,
                                                ui::textDate(date_->TEXTVALUE())))
        EDICIONLV(row);
    MIRAVENCIMIENTOS();
}

void TS_DATOS::VTOMENOS() {
    const int row = ownDueDates_->UNSELECCIONADO();
    if (row == 0) return;
    accounting::CLVTOS& set = remittance_.dueDates();
    // Keeps the selection within the list: deleting row 3 of 3 leaves two, and min(3, 2) selects
    // row 2. Deleting the sole row gives 0, which selects none.
    if (set.EDICIONMENOS(row)) EDICIONLV(std::min(row, set.NUMVENCIMIENTOS()));
    MIRAVENCIMIENTOS();
}

VEREMESAS::VEREMESAS(QWidget* owner, std::uint32_t record, const std::optional<NewRemittance>& data)
    : ui::XDDW(owner, vERemesas()), remittance_(watchedFirst(record)) {
    using core::TRADUCE_;
    setObjectName(QStringLiteral("VEREMESAS"));
    // Comes before the pages are built and filled, because they take what they show from the
    // remittance.
    if (data) remittance_.start(*data);
    datos_ = new TS_DATOS(*this, remittance_);
    contabilidad_ = new accounting::VCONTABILIDAD(this, *this);
    tabs()->tabBar()->setFont(platform::windowsFont("MS Sans Serif", 8, true));
    tabs()->addTab(datos_, toQString(TRADUCE_("Datos")));
    tabs()->addTab(contabilidad_, toQString(accounting::VCONTABILIDAD::tabCaption()));
    // May give no page, which is why each later use of info_ tests it first. The same holds for
    // activities_.
    if ((info_ = accounting::makeInfoPage(this, data::kMovBancos))) {
        accounting::insertInfoPage(*this, *tabs(), *info_, *datos_);
        info_->SETUP(remittance_.number());
    }
    if ((activities_ = accounting::makeAnalyticPage(this, [this](int part) {
             return part == 1 ? remittance_.entry() : std::vector<accounting::EntryLine>{};
         }))) {
        tabs()->addTab(activities_, toQString(core::TRADUCE_("Actividades")));
        activities_->SETUP("B", remittance_.number());
    }
    // Pages are refreshed as their tab is shown, so the entry follows the edits made on the data
    // page. CONTABILIDAD uses oconta_, which is created further down, so the accounting tab must
    // not become current before that.
    QObject::connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs()->widget(index) == contabilidad_) CONTABILIDAD();
        if (info_ && tabs()->widget(index) == info_->widget()) info_->ACTIVAGRID();
        if (activities_ && tabs()->widget(index) == activities_) activities_->ACTIVAGRID();
    });
    datos_->date()->VALUE__(Value(remittance_.date));
    datos_->text()->TEXTVALUE(remittance_.text);
    datos_->notes()->setPlainText(toQString(remittance_.notes));
    // Fills the account label and also draws the lines, the total and the warning for the first
    // time.
    datos_->PONCUENTA(remittance_.CUENTA());
    datos_->EDICIONLV(1);
    oconta_ =
        std::make_unique<accounting::EDICIONASIENTOS>(*contabilidad_, "B", remittance_.number());
    print_ = std::make_unique<RemittancePrintProtocol>(remittance_);
    // The callback lets the printing fill the accounting page on demand, since its tab may never
    // have been opened.
    print_->pages() = editorPageVariables(info_.get(), *contabilidad_, [this] { CONTABILIDAD(); });
    formats_ = printing::createFormats("RM", TRADUCE_("REMESAS"), this, *print_);
    vouchers_ = ui::recordVouchers(data::kMovBancos, remittance_.number());
    tabs()->setCurrentWidget(datos_);
    POSTINIT();
}

VEREMESAS::~VEREMESAS() = default;

// Runs in the initializer list, before the remittance is built from the record. Were the watch set
// later, a save by another user in between could go unnoticed. The base window already exists at
// this point, but remittance_ and the members declared after it don't, so they must not be used
// here.
std::uint32_t VEREMESAS::watchedFirst(std::uint32_t record) {
    watchMovement(*this, record);
    return record;
}

QTabWidget* VEREMESAS::tabs() const { return control<QTabWidget>(100); }

std::string VEREMESAS::CADFECHA() const { return datos_->date()->TEXTVALUE(); }

void VEREMESAS::LAPRIMERAVEZ() {
    datos_->date()->setFocus();
    datos_->date()->selectAll();
}

// Reads the controls first, so that the entry is made with the date, description and notes as they
// stand now. It can be called again at will: tab changes, printing and saving all use it.
void VEREMESAS::CONTABILIDAD() {
    datos_->read();
    // A remittance without a record has no key of its own yet, so three blanks stand in for it.
    std::string key = "   ";
    if (remittance_.record() != 0) {
        auto& movements = data::companyTable<data::FMOVBANCOS>(data::kMovBancos);
        // The table object is shared, so its current row is noted and put back; otherwise other
        // code reading it would find itself on this remittance's row.
        const std::uint32_t current = movements.RECNO();
        movements.GOTO(remittance_.record());
        key = movements.CLAVE();
        movements.GOTO(current);
    }
    oconta_->DATOSMAYOR(remittance_.date, "M", key);
    oconta_->MUESTRA(remittance_.entry(), remittance_.text);
}

std::optional<bool> VEREMESAS::CONTROLERRORES() {
    datos_->read();
    const std::optional<Remittance::Error> error = remittance_.check();
    if (!error) return true;
    // A date error goes to the date field and any other to the description.
    ui::KELDORSLE* field =
        error->field == Remittance::Error::Date ? datos_->date() : datos_->text();
    // An error without text refuses the save silently.
    if (!error->message.empty()) core::MUESTRAERRORF(error->message, field);
    return false;
}

bool VEREMESAS::GRABADATOS_() {
    // The pages are written inside the remittance's save, the allocations
    // last: a page refused (told) takes the whole save back, and the
    // remittance and its pages keep what the user gave them.
    // The entry is written from the accounting page, filled now when it was
    // never shown, with what the user typed there. A save taken back left
    // the entry object holding rows it had handed the writer: they are read
    // again first.
    if (entryStale_) oconta_->LEE();
    entryStale_ = false;
    // Must come after LEE, so that the current entry is laid over the rows just read, and before
    // the save, which writes from this page.
    CONTABILIDAD();
    const auto writeEntry = [this](double number, const std::string& key) {
        // A journal row another user holds (told) takes the save back.
        core::writtenOrThrow(oconta_->ESCRIBE(number, key, remittance_.date, remittance_.entry()),
                             "VEREMESAS");
    };
    // Set before the save and cleared on success alone. If the save throws or gives 0, the flag
    // stays on and the next attempt reads the rows again.
    entryStale_ = true;
    const std::uint32_t record = remittance_.save(
        [this](double number) {
            // Written in turn, and the first refusal stops the rest. A page that doesn't exist
            // counts as written.
            return (!info_ || info_->GRABA(number)) && vouchers_.save(number) &&
                   (!activities_ || activities_->GRABA(number));
        },
        writeEntry);
    if (record != 0) entryStale_ = false;
    // REM1EDITA returns this as the saved record; 0 means that the save was refused.
    NUEVORECNO = static_cast<std::int32_t>(record);
    return record != 0;
}

std::optional<bool> VEREMESAS::SIGUE_() {
    core::MENSAJE(core::TRADUCE_("Remesa grabada") + "\r\n" +
                  accounting::savedEntryLine("B", remittance_.number(), remittance_.text));
    return std::nullopt;
}

// Takes the numbers of NUEVO: 0 opens its menu and 1 to 8 go straight to one entry.
void VEREMESAS::OTROS(int item) { datos_->NUEVO(item); }

void VEREMESAS::EXPORTARMENU() { EXPORTARREMESA(this, remittance_); }

void VEREMESAS::TOOLS(int command) {
    // Export and printing work on the remittance, so what was just typed has to be copied into it
    // first.
    datos_->read();
    if (command == 101) {
        EXPORTARMENU();
    } else if (command == 200) {
        formats_->PORDEFECTOIMPRIME(remittance_.text);
    } else if (command == 201) {
        // The menu of formats calls TOOLS again with the command chosen. One from 202 to 1200 then
        // reaches MENUEJECUTA, while 200 or 201 would be treated like the tool buttons.
        formats_->chooseFromMenu(true, [this](int chosen) { TOOLS(chosen); });
    } else if (command >= 202 && command <= 1200) {
        formats_->MENUEJECUTA(command, remittance_.text);
    } else if (command == 1500) {
        vouchers_.menu(this);
    }
}

void VEREMESAS::addTools() {
    using core::TRADUCE_;
    // The first number is the command that TOOLS tests for, so the two have to be changed
    // together.
    NUEVATOOL(200, 12, "&" + TRADUCE_("Imprimir"), TRADUCE_("Imprimir"));
    NUEVATOOL(201, 118, "&" + TRADUCE_("Formatos"), TRADUCE_("Formatos"));
    NUEVATOOL(1500, 54, "&" + TRADUCE_("Justificantes"), TRADUCE_("Justificantes"));
    NUEVATOOL(101, 125, TRADUCE_("Exportar"), TRADUCE_("Exportar"));
}

// The values are read after SHOW has returned, while the dialog and its fields still exist. A
// dialog that wasn't accepted gives nullopt.
std::optional<NewRemittance> LEEINTROREMESANUEVA(QWidget* owner) {
    VNREMESA dialog(owner);
    dialog.SETUP(175, std::nullopt, std::nullopt, "RemesaNueva");
    dialog.SHOW();
    if (!dialog.accepted()) return std::nullopt;
    return dialog.data();
}

// Record 0 means a new remittance: its basic data is asked for first, and cancelling there returns
// 0 without opening the editor.
std::uint32_t REM1EDITA(QWidget* owner, std::uint32_t record) {
    using core::TRADUCE_;
    std::optional<NewRemittance> data;
    if (record == 0) {
        data = LEEINTROREMESANUEVA(owner);
        if (!data) return 0;
    }
    std::string title = owner ? platform::fromQString(owner->windowTitle()) : std::string();
    // Drops everything up to the first ") " of the owner's title: "(3) Caja" has it at index 2, so
    // the text from index 4, "Caja", remains. A title without it is used whole.
    if (const std::size_t at = title.find(") "); at != std::string::npos)
        title = title.substr(at + 2);
    for (;;) {
        // Built anew on each round, so a reopened window loads the record again and drops the
        // edits of the one before. A new remittance starts again from the same basic data, which
        // isn't asked for twice.
        VEREMESAS window(owner, record, data);
        window.setWindowTitle(
            toQString((record == 0 ? TRADUCE_("Nuevo") : TRADUCE_("Modificación de un")) + " " +
                      TRADUCE_("movimiento de") + " " + title));
        window.SETUP(109, std::nullopt, std::nullopt, "RemesaEdita");
        window.addTools();
        window.SHOW();
        // The user chose to see what another user saved meanwhile.
        if (!window.reopenAsked()) return static_cast<std::uint32_t>(window.NUEVORECNO);
    }
}

}  // namespace vyr::treasury
