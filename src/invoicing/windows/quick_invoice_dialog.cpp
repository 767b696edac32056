/*
 * Runs the part of quick invoice entry that customers' and suppliers' invoices have in common,
 * from finding the party to accepting the data. The party is given, typed or chosen from a list,
 * and PONTERCERO() takes it from there: it unlocks the fields, loads the account's payment
 * defaults, offers the tools and settles the operation and VAT types. setUpParty() and
 * setUpPayment() must run before startParty(), because that path uses the field pointers and
 * payment_ they set. party_ holds the current party's record and is empty while there is none. The
 * toolbar tools check the data first and then accept the dialog through acceptChecked().
 */
#include "invoicing/windows/quick_invoice_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "accounting/account_code.h"
#include "accounting/due_date_services.h"
#include "accounting/operation_types.h"
#include "accounting/windows/tipovtos.h"
#include "accounting/windows/voperaciones.h"
#include "common/amount_tests.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fterceros.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/eriva.h"
#include "invoicing/invoice_editing.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/quick_invoice_layout.h"
#include "invoicing/windows/viva.h"
#include "parties/clbusquedacp.h"
#include "parties/party_lookups.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/short_buttons.h"
#include "ui/windows/valtlista.h"

namespace vyr::invoicing {

namespace {

// The first two are toolbar commands handled in TOOLS(). The third numbers the first item of the
// advances menu, so its items 102, 103 and 104 stand for modes 1, 2 and 3.
constexpr int kVariosIva = 100;
constexpr int kAnticipos = 101;
constexpr int kPrimerAnticipo = 102;

constexpr const char* kPaymentInputs[] = {"BUSCAREP", "BORRAREP", "PORDEFECTO", "PAGOINMEDIATO",
                                          "FORMASPAGO"};

// The record array a chooser left, taken out of the shared result array.
runtime::Array takeResult() {
    // Copied before GR_LIMPIA() empties the shared array; the result is empty when the chooser
    // left nothing.
    runtime::Array out;
    if (core::GR_CONDATOS()) out = *core::GR_DATOS.asArray();
    core::GR_LIMPIA();
    return out;
}

// Expects the table to be already positioned by a read. Comparing the number tells whether that
// read found the party; otherwise the fields would be those of some other record.
template <class Table>
std::optional<QuickInvoiceDialog::Party> partyIn(Table& table, double number) {
    if (table.NUMERO() != number) return std::nullopt;
    return QuickInvoiceDialog::Party{table.NUMERO(),
                                     std::string(runtime::alltrim(table.NOMBRE())),
                                     table.CUENTA(),
                                     std::string(runtime::alltrim(table.ANTICIPO())),
                                     static_cast<int>(table.OPERACION()),
                                     static_cast<int>(table.IVA())};
}

}  // namespace

// Returns the party to start with. A preset, or the setting turned off, skips the chooser, and the
// preset may then be 0, which makes startParty() open the search. No value at all means that the
// chooser was left without a choice.
std::optional<double> QuickInvoiceDialog::startingParty(
    QWidget* owner, double preset, std::optional<runtime::Array> (*choose)(QWidget*, int)) {
    if (preset > 0 || !settings::programSettings().FACTNUEAPARTE) return preset;
    const std::optional<runtime::Array> chosen = choose(owner, 0);
    if (!chosen) return std::nullopt;
    return (*chosen)[1].asNumber();
}

// kind_ selects the book whose advances offerTools() looks up.
QuickInvoiceDialog::QuickInvoiceDialog(QWidget* owner, InvoiceBook book)
    : ui::JDDWUMSLE(owner, quickInvoiceLayout(book)),
      kind_(book == InvoiceBook::Issued ? "E" : "R") {}

QuickInvoiceDialog::~QuickInvoiceDialog() = default;

// Keeps the controls of the concrete dialog and connects the ways of finding a party. It must
// precede startParty(), which hides or focuses these controls.
void QuickInvoiceDialog::setUpParty(ui::KELDORSLE* field, const char* chooser, QLabel* name,
                                    const char* group, QWidget* first) {
    partyField_ = field;
    chooser_ = chooser;
    partyName_ = name;
    partyGroup_ = group;
    firstField_ = first;
    for (const auto& [button_, icon] : {std::pair{chooser, QIcon(common::BMPBUSCAR{})},
                                        std::pair{"CONFIGBUSQUEDA", QIcon(common::BMPMASPQ{})}}) {
        auto* button = control<QPushButton>(button_);
        button->setIcon(icon);
        // Otherwise Enter in a field could press this button, as Qt does with auto-default buttons
        // in a dialog.
        button->setAutoDefault(false);
        // The search's narrow button (9 by 12 dialog units) shows its
        // picture alone and whole, smaller, rather than cut at its frame
        // beside its letter.
        const int room = std::min(button->width(), button->height()) - 4;
        // With a button of 18 by 24 pixels, room is 14, so a 16-pixel icon shrinks to 14 and the
        // text goes. A button with room for its icon keeps both as they are.
        if (room > 0 && room < button->iconSize().width()) {
            ui::explainShortButton(*button);  // its tooltip, while it has its letter
            button->setText(QString());
            button->setIconSize(QSize(room, room));
        }
    }
    control<QPushButton>(chooser)->setToolTip(platform::toQString(
        forCustomers()
            ? core::TRADUCE_("Busca el cliente, con posibilidad de añadir uno nuevo")
            : core::TRADUCE_("Busca el proveedor, con posibilidad de añadir uno nuevo")));
    parties::onClick(*this, chooser, [this] { BUSCATERCERO(); });
    // search_ exists only when the dialog opened without a party, hence the test.
    parties::onClick(*this, "CONFIGBUSQUEDA", [this] {
        if (search_) search_->CONFIGURA(partyField_);
    });
    // Fires on leaving the field as well as on Enter. Passing false marks it as a plain exit, so a
    // text that has already failed is not looked up again.
    QObject::connect(partyField_, &QLineEdit::editingFinished, this,
                     [this] { searchTypedParty(false); });
}

void QuickInvoiceDialog::LAPRIMERAVEZ() {
    for (QObject* child : children())
        if (auto* field = qobject_cast<QLineEdit*>(child)) ui::routeNavigationKeys(field);
    ui::JDDWUMSLE::LAPRIMERAVEZ();
}

void QuickInvoiceDialog::TRASPULSARENTER(const std::string&) {
    // Enter or Tab in the party field leaves it only once a party is found
    // (the fields after it wait for one): until then the key itself runs
    // the search, whose party moves the focus on to the date.
    if (partyField_ && partyField_->hasFocus()) searchTypedParty();
}

// A given party is read by its number and the search controls are hidden; search_ is then never
// created, which also switches searchTypedParty() off. Without one, PONTERCERO() finds party_
// empty and leaves the dialog waiting in the party field.
void QuickInvoiceDialog::startParty(double party) {
    if (party > 0) {
        NCAMPOINICIAL = 2;
        party_ = forCustomers() ? data::LEECLIENTE(party) : data::LEEPROVEEDOR(party);
        partyField_->hide();
        for (const char* name : {chooser_, "CONFIGBUSQUEDA", partyGroup_}) control(name)->hide();
        partyName_->hide();
    } else {
        search_ = std::make_unique<parties::CLBUSQUEDACP>(this, forCustomers() ? "C" : "P");
    }
    PONTERCERO(true);
}

// Element 1 of the record is the party's number. The party is read again by that number because
// partyIn() takes the name, account and types from the positioned table, not from the record.
std::optional<QuickInvoiceDialog::Party> QuickInvoiceDialog::readParty(
    const runtime::Array& record) const {
    if (record.size() < 2 || record[1].asNumber() <= 0) return std::nullopt;
    const double number = record[1].asNumber();
    if (forCustomers()) {
        data::LEECLIENTE(number);
        return partyIn(data::companyTable<data::FCLIENTES>(data::kClientes), number);
    }
    data::LEEPROVEEDOR(number);
    return partyIn(data::companyTable<data::FPROVEEDORES>(data::kProveedores), number);
}

// Every way of finding a party ends here. With none, or one that cannot be read, the dialog locks
// again and the focus returns to the party field.
void QuickInvoiceDialog::PONTERCERO(bool first) {
    const std::optional<Party> party = readParty(party_);
    enableForParty(party.has_value());
    if (!party) {
        party_.clear();
        partyField_->setFocus();
        return;
    }
    takeAccountDefaults(party->account);
    // Advances chosen for another party are not this one's.
    advanceMode_ = 1;
    // Cleared before offerTools(), which fills advances_ again. chosenAdvances_ holds row numbers
    // into that list, so the two must be emptied together.
    advances_.clear();
    chosenAdvances_.clear();
    if (!fromNotes_) offerTools(*party);
    // At the start the name goes to the window title, since startParty() hides the name label when
    // the party is given.
    if (first)
        setWindowTitle(platform::toQString(party->name));
    else
        partyName_->setText(platform::toQString(party->name));
    // On false the dialog has already been cancelled, so the focus stays where it is.
    if (takeTypes(party->operation, party->vatType)) firstField_->setFocus();
}

void QuickInvoiceDialog::searchTypedParty(bool entered) {
    if (!search_) return;
    // An unchanged text is searched again only on Enter with no party found yet; a changed one is
    // always searched.
    const std::string text(runtime::alltrim(partyField_->TEXTVALUE()));
    // The party this text names was found already, or the text was looked
    // for and leaving the field adds nothing to that search.
    if (text == searchedText_ && (!party_.empty() || !entered)) return;
    // Stored before the search, so that if the field loses focus meanwhile, the nested call sees
    // the same text and returns.
    searchedText_ = text;
    runtime::Array found;
    if (!text.empty())
        found = forCustomers() ? search_->BUSCACLIENTES(partyField_, text)
                               : search_->BUSCAPROVEEDORES(partyField_, text);
    // More than two elements make a found record. A failed search keeps an earlier party in place,
    // and the focus returns to the field only if there is none.
    if (found.size() > 2) {
        party_ = std::move(found);
        PONTERCERO(false);
    } else if (party_.empty()) {
        partyField_->setFocus();
    }
}

// Element 0 is the record number, passed so that the chooser knows the current party; 0 stands for
// none. Leaving the chooser without a choice keeps the party as it was.
void QuickInvoiceDialog::BUSCATERCERO() {
    const int record = party_.empty() ? 0 : static_cast<int>(party_[0].asNumber());
    std::optional<runtime::Array> chosen =
        forCustomers() ? chooseCustomerRecord(this, record) : chooseSupplier(this, record);
    if (chosen) {
        party_ = std::move(*chosen);
        PONTERCERO(false);
    } else {
        partyField_->setFocus();
    }
}

// Must run before a party is set, because takeAccountDefaults() uses payment_ at once.
void QuickInvoiceDialog::setUpPayment(ui::KELDORSLE* dueDate) {
    ODCVENCIMIENTO = dueDate;
    // Lets eventFilter() see the focus arriving, which is when a date is proposed.
    ODCVENCIMIENTO->installEventFilter(this);
    ODCFORMASPAGO = control<QComboBox>("FORMASPAGO");
    ODCEP = control<QLabel>("EP");
    ODCPAGOINMEDIATO = control<QCheckBox>("PAGOINMEDIATO");
    payment_ = std::make_unique<accounting::TIPOVTOS>(ODCFORMASPAGO, ODCEP, ODCPAGOINMEDIATO);
    payment_->PONNUEVO();
    for (const auto& [name, icon] : {std::pair{"BUSCAREP", QIcon(common::BMPBUSCAR{})},
                                     std::pair{"BORRAREP", QIcon(common::BMPMENOS{})}}) {
        auto* button = control<QPushButton>(name);
        button->setIcon(icon);
        button->setAutoDefault(false);
    }
    control<QPushButton>("MASTIPOSVTO")
        ->setToolTip(platform::toQString(core::TRADUCE_("Añade formas de cobro/pago")));
    // The supplier's dialog says "cliente" too.
    control<QPushButton>("PORDEFECTO")
        ->setToolTip(platform::toQString(
            core::TRADUCE_("Se guarda esta configuración para el cliente actual")));
    parties::onClick(*this, "BUSCAREP", [this] { payment_->BUSCAREP(this); });
    parties::onClick(*this, "BORRAREP", [this] { payment_->BORRAREP(); });
    parties::onClick(*this, "PORDEFECTO", [this] { PORDEFECTO(); });
    // Adding forms may change the selected one, so the due date is worked out again.
    parties::onClick(*this, "MASTIPOSVTO", [this] {
        payment_->MASTIPOS(this);
        RECALCULAVTO();
    });
    // activated comes from the user's choice, not from changes made by code, so loading an
    // account's defaults does not rewrite the due date through this connection.
    QObject::connect(ODCFORMASPAGO, &QComboBox::activated, this, [this] { RECALCULAVTO(); });
}

// The event goes on to the base class in every case; proposing a date does not consume it.
bool QuickInvoiceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && ACTIVA() && watched == ODCVENCIMIENTO) proposeDueDate();
    return ui::JDDWUMSLE::eventFilter(watched, event);
}

// Fills the due date only while the field holds none, so a typed date survives. RECALCULAVTO()
// does replace it, because there the user has just picked a payment form.
void QuickInvoiceDialog::proposeDueDate() {
    if (party_.empty() || !ui::textDate(ODCVENCIMIENTO->TEXTVALUE()).empty()) return;
    const runtime::Date date = proposedDueDate();
    if (!date.empty()) showProposedDueDate(date);
}

void QuickInvoiceDialog::showProposedDueDate(runtime::Date date) {
    ODCVENCIMIENTO->TEXTVALUE(ui::dateText(date));
}

void QuickInvoiceDialog::SINPAGOS() {
    for (const char* name : kPaymentInputs) control(name)->setEnabled(false);
    for (const char* name : kPaymentInputs) control(name)->hide();
    for (const char* name : {"MASTIPOSVTO", "GBDP1", "GBDP2", "GBDP3", "EP"}) control(name)->hide();
}

// Works on direct children only, since a disabled container disables what it holds.
void QuickInvoiceDialog::enableForParty(bool found) {
    // Until a party is found only its field (typed and searched with Enter)
    // and the toolbar (to cancel) take input.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != partyField_ && child != toolbar()) child->setEnabled(found);
    // The toolbar stays enabled as a whole, so its accept action has to be switched separately.
    if (toolbar())
        if (QAction* accept = toolbar()->commandAction(ui::Cmd::Accept)) accept->setEnabled(found);
    // Comes after the loop, which has just enabled these controls along with the rest.
    if (found && !settings::programSettings().FACTNUEPAGOS)
        for (const char* name : kPaymentInputs) control(name)->setEnabled(false);
}

// Settles the rule for due dates in steps: the one of the account's payment form, and the dialog's
// fallback if that is blank.
void QuickInvoiceDialog::takeAccountDefaults(const std::string& account) {
    account_ = account;
    // {record, CUENTA, TEXTO, DEBE, HABER, PENTIDAD, PDIRECTO, PTIPO, ...}
    const runtime::Array chart = accounting::LEECUENTA(account);
    // Cleared first, so that an account without a payment form does not keep the previous party's
    // rule.
    rule_.clear();
    payment_->PONSEGUNCUENTA(account);
    // Both tests guard the read of element 7: the array must be long enough and element 0 must
    // name an existing record.
    if (chart.size() > 7 && chart[0].asNumber() > 0)
        rule_ = parties::LEETIPOVTO(chart[7].asNumber()).at(5).asString();
    if (runtime::isBlankText(rule_)) rule_ = fallbackRule();
}

// Runs for each party found, but the two flags add each tool just once. No value from
// invoiceAdvances() adds no advances tool; an empty list still does, and its menu then lacks the
// offsetting item.
void QuickInvoiceDialog::offerTools(const Party& party) {
    std::optional<std::vector<InvoiceAdvance>> advances =
        invoiceAdvances(kind_, party.number, party.advanceAccount);
    if (advances) advances_ = std::move(*advances);
    if (advances && !withAdvancesTool_) {
        NUEVATOOL(kAnticipos, 107, core::TRADUCE_("Anticipos"),
                  core::TRADUCE_("Gestión de anticipos"));
        withAdvancesTool_ = true;
    }
    if (!withVatTool_) {
        // The tax name comes from the company's settings: with "IVA" the tool reads "Con varios
        // IVAs".
        const std::string tax = settings::companySettings().ETIIVA;
        NUEVATOOL(kVariosIva, 53, core::_1(core::TRADUCE_("Con varios %1s"), tax),
                  core::_1(core::TRADUCE_("Acepta los datos y solicita las bases de los %1s en "
                                          "esta factura"),
                           tax));
        withVatTool_ = true;
    }
}

// Fills operation_ and vat_, where fewer than five elements count as not found. Returns false
// after cancelling the dialog when either is still missing.
bool QuickInvoiceDialog::takeTypes(int operation, int vatType) {
    const std::string operationKind = forCustomers() ? "E" : "R";
    // Operation 0 means that the party has no type of its own, so the default applies. If there is
    // none, the user can create it in the window opened here, and the default is read once more.
    if (operation == 0) {
        operation_ = accounting::OPERACIONPORDEFECTO(operationKind);
        core::GR_LIMPIA();
        if (operation_.size() < 5) {
            core::MENSAJE(forCustomers()
                              ? core::TRADUCE_("Es necesario dar de alta los tipos de "
                                               "operacion.%nOpcion : Facturas -> Tipos Operación "
                                               "-> Emitidas)")
                              : core::TRADUCE_("Es necesario dar de alta los tipos de "
                                               "operacion.%nOpcion : Facturas -> Tipos Operación "
                                               "-> Recibidas)"));
            accounting::EDICIONOPERACIONES(this, false, operationKind, false);
            core::GR_LIMPIA();
            operation_ = accounting::OPERACIONPORDEFECTO(operationKind);
            core::GR_LIMPIA();
        }
    } else {
        const runtime::Value type = accounting::LEEOPERACION(operationKind, operation);
        operation_ = type.asArray() ? *type.asArray() : runtime::Array{};
    }
    // These letters are not those of the operations: "R" is output VAT here, used for customers,
    // while for operations it marks the received book.
    const std::string vatKind = forCustomers() ? "R" : "S";
    vat_ = vatTypeOrDefault(vatKind, vatType);
    // Asked only when there is an operation type, since without one the dialog ends anyway.
    if (operation_.size() >= 5 && vat_.size() < 5) {
        core::MENSAJE(core::_1(
            forCustomers() ? core::TRADUCE_("Es necesario dar de alta los tipos de %1.%nOpcion : "
                                            "Facturas -> Tipos IVA -> Repercutido")
                           : core::TRADUCE_("Es necesario dar de alta los tipos de %1.%nOpcion : "
                                            "Facturas -> Tipos IVA -> Soportado"),
            settings::companySettings().ETIIVA));
        // Emptied before the window opens, so takeResult() can only pick up what that window
        // leaves.
        core::GR_LIMPIA();
        EDICIONIVA(this, false, vatKind, false);
        vat_ = takeResult();
    }
    if (operation_.size() < 5 || vat_.size() < 5) {
        // Neither can be had: the quick dialog ends without a result.
        COMANDO(ui::Cmd::Cancel);
        return false;
    }
    return true;
}

// The second argument is true for a supplier. Without an account there is nowhere to store the
// defaults.
void QuickInvoiceDialog::PORDEFECTO() {
    if (!account_.empty()) payment_->PORDEFECTO(account_, !forCustomers());
}

// Without a selected form, or with a form whose rule is blank, the earlier rule and date remain. A
// valid rule is kept in rule_ even when there is no base date to apply it to yet.
void QuickInvoiceDialog::RECALCULAVTO() {
    const double form = payment_->type();
    if (form <= 0) return;
    const std::string rule = parties::LEETIPOVTO(form).at(5).asString();
    if (runtime::isBlankText(rule)) return;
    rule_ = rule;
    const runtime::Date base = ruleBase();
    if (!base.empty()) showProposedDueDate(accounting::VTOAUTOMATICO2FECHA(rule_, base));
}

// A non-zero amount passes without a question; for a zero one the user's answer decides.
bool QuickInvoiceDialog::amountAccepted(double amount) {
    return common::NOCERO3(amount) || core::PREGUNTA(core::TRADUCE_("Falta el importe") + "\r\n" +
                                                     core::TRADUCE_("¿ Es correcto ?"));
}

bool QuickInvoiceDialog::paymentChecks() {
    // A supplier's invoice is paid, a customer's collected: the messages name
    // which, whatever sign the amount was typed with.
    auto* amount = findChild<ui::KELDORSLE*>("IMPORTE");
    // The typed sign is dropped and the book sets it: -50 is checked as 50 for a customer and as
    // -50 for a supplier. A dialog without an IMPORTE field counts as 0.
    const double typed = amount ? std::fabs(amount->VALUE().asNumber()) : 0.0;
    return payment_->CONTROLERRORES(ODCVENCIMIENTO->TEXTVALUE(), forCustomers() ? typed : -typed);
}

// Rows count from 1, so row 1 is advances_[0]. at() throws on a row outside the list instead of
// reading past it.
std::vector<InvoiceAdvance> QuickInvoiceDialog::chosenAdvances() const {
    std::vector<InvoiceAdvance> chosen;
    for (long row : chosenAdvances_) chosen.push_back(advances_.at(std::size_t(row - 1)));
    return chosen;
}

// Marks the data as checked, so that the accept that follows can tell through justChecked().
void QuickInvoiceDialog::acceptChecked() {
    checked_ = true;
    // A command refuses another while it runs: the accept follows it.
    QTimer::singleShot(0, this, [this] { COMANDO(ui::Cmd::Accept); });
}

// Reads and clears the mark in one step, so it holds for a single accept and later ones are
// checked as usual.
bool QuickInvoiceDialog::justChecked() { return std::exchange(checked_, false); }

void QuickInvoiceDialog::TOOLS(int command) {
    if (command == kVariosIva) {
        // CONTROLERRORES() may give no verdict, which counts as passed. SIVARIOSIVA is set only
        // after the checks, so a failed attempt leaves it untouched.
        if (CONTROLERRORES().value_or(true)) {
            SIVARIOSIVA = true;
            acceptChecked();
        }
        return;
    }
    if (command != kAnticipos) return;
    // The current mode ticked, the other two after a separator each.
    const auto item = [this](int mode, const char* text) {
        return runtime::Value(std::string(mode > 1 ? "%" : "") + (advanceMode_ == mode ? "=" : "") +
                              core::TRADUCE_(text));
    };
    // The order of the items is that of the modes. With mode 2 current the second text starts with
    // "%=", separator and tick. Offsetting is offered only if the party has advances.
    runtime::Array items{item(1, "Sin anticipo"), item(2, "Crear factura de anticipo")};
    if (!advances_.empty())
        items.push_back(item(3, forCustomers() ? "Compensar anticipo/s cobrado/s"
                                               : "Compensar anticipo/s pagado/s"));
    // Item 103 becomes mode 2. An answer below the first number changes nothing.
    const int chosen = common::LANZAMENU(this, items, kPrimerAnticipo);
    if (chosen >= kPrimerAnticipo) MENUANTICIPOS(chosen - kPrimerAnticipo + 1);
}

// Mode 1 is no advance, 2 creates an advance invoice and accepts the dialog, 3 offsets the
// advances chosen from the list. Modes 2 and 3 fall back to 1 when the checks fail or no advance
// is chosen.
void QuickInvoiceDialog::MENUANTICIPOS(int mode) {
    advanceMode_ = mode;
    if (mode == 1) chosenAdvances_.clear();
    if (mode == 2) {
        if (CONTROLERRORES().value_or(true))
            acceptChecked();
        else
            advanceMode_ = 1;
    }
    if (mode == 3) {
        // Built in the order of advances_, because the row numbers returned are later used as
        // positions in it.
        runtime::Array rows;
        for (const InvoiceAdvance& advance : advances_)
            rows.push_back(runtime::Value::array({runtime::Value(ui::dateText(advance.date)),
                                                  runtime::Value(advance.numberText),
                                                  runtime::Value(advance.totalText)}));
        // The rows chosen earlier are passed as marks, so reopening the list starts from that
        // choice.
        runtime::Array marks;
        for (long row : chosenAdvances_) marks.emplace_back(static_cast<double>(row));
        const auto column = [](int alignment) {
            return runtime::Value::array({runtime::Value(10), runtime::Value(alignment)});
        };
        chosenAdvances_ = ui::ALTLISTAMULTIPLE(
            this, rows, runtime::Value::array({column(1), column(1), column(3)}),
            core::TRADUCE_("Elige los anticipos a compensar"), runtime::Value::array(marks));
        if (chosenAdvances_.empty()) advanceMode_ = 1;
    }
}

}  // namespace vyr::invoicing
