/*
 * Runs the dialog that creates, copies or edits a customer or a supplier. editParty positions the
 * table, builds the dialog and calls DBF2VARIABLES_, which reads the stored party, creates the
 * helper objects and fills the pages through showForm. On saving, CONTROLERRORES checks the form
 * and settles the account in account_, and GRABADATOS_ then writes the party followed by its
 * references, vouchers, receipts and picture. The kind, "C" or otherwise, decides which pages
 * exist, so bank_ and withholding_ are tested before use in the shared code.
 */
#include "parties/windows/party_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "accounting/references.h"
#include "accounting/windows/tipovtos.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "data/company_tables.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/bank_account_check.h"
#include "parties/clprnuevacuenta.h"
#include "parties/clrecibos.h"
#include "parties/party_tables.h"
#include "parties/windows/contacts_list_view.h"
#include "parties/windows/control_helpers.h"
#include "parties/windows/party_pages.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {

namespace {

using platform::fromQString;
using platform::toQString;

// Command number that editParty gives to the tool button and TOOLS compares with; both must use
// this constant.
constexpr int kJustificantes = 1500;

// What a text field whose picture upper-cases the letters typed into it
// stands for: the text it was given while the user leaves it alone, so that
// a name stored in mixed case ("Suministros del Norte") is saved as it was
// rather than as the capitals shown; once edited, what was typed.
std::string keptText(ui::KELDORSLE& field) { return field.VALUE().asString(); }

// The template has a single tab control filling the dialog. Its id, 100, is the one tabs() looks
// up; the pages are added later by POSTINIT.
platform::DialogTemplate vEPartes(const std::string& kind) {
    platform::DialogTemplate t;
    t.name = kind == "C" ? "VECLIENTES" : "VEPROVEEDORES";
    t.width = 515;
    t.height = 272;
    t.controls = {{100,
                   platform::ControlKind::TabControl,
                   "PESTANAS",
                   0,
                   0,
                   515,
                   272,
                   {},
                   platform::ControlStyle::None,
                   platform::ControlFont{"Microsoft Sans Serif", 8, true}}};
    return t;
}

}  // namespace

// The base class is built first, so the template is made from `kind` before the string is moved
// into kind_. POSTINIT runs within the constructor, so it cannot reach an override in a derived
// class.
VEPARTES::VEPARTES(QWidget* owner, std::string kind)
    : ui::XDDW(owner, vEPartes(kind)), kind_(std::move(kind)) {
    setObjectName(toQString(customer() ? "VECLIENTES" : "VEPROVEEDORES"));
    setWindowTitle(QString());
    POSTINIT();
}

VEPARTES::~VEPARTES() = default;

QTabWidget* VEPARTES::tabs() const { return control<QTabWidget>(100); }

// The editors' own set-up replaces the framework's, so cancelling asks
// nothing.
void VEPARTES::POSTINIT() {
    // Customers get basic data, invoices, bank and receipts; suppliers get withholding instead of
    // bank. Just one of bank_ and withholding_ is created.
    base_ = new TC_BASE(*this);
    invoices_ = new TC_NFACT(*this);
    receipts_ = new TC_RECIBOS(this);
    tabs()->addTab(base_, toQString(core::TRADUCE_("Datos básicos")));
    if (customer()) {
        bank_ = new TC_BANCO(this);
        tabs()->addTab(invoices_, toQString(core::TRADUCE_("Nuevas Facturas")));
        tabs()->addTab(bank_, toQString(core::TRADUCE_("Banco")));
    } else {
        withholding_ = new TP_IRPF(this);
        tabs()->addTab(invoices_, toQString(core::TRADUCE_("Nuevas Facturas") + "/1"));
        tabs()->addTab(withholding_, toQString(core::TRADUCE_("Nuevas Facturas") + "/2"));
    }
    tabs()->addTab(receipts_, toQString(core::TRADUCE_("Recibos")));
    tabs()->setCurrentWidget(base_);
    // The handlers look at schedule_ when clicked, not now: it does not exist until DBF2VARIABLES_
    // has run, which must therefore happen before the dialog is shown.
    onClick(*receipts_, "MAS", [this] { schedule_->EDITANUEVO(); });
    onClick(*receipts_, "MENOS", [this] { schedule_->BORRAACTUAL(); });
    onClick(*receipts_, "CAMBIAR", [this] { schedule_->EDITAACTUAL(); });
    onClick(*receipts_, "COPIAR", [this] { schedule_->COPIAACTUAL(); });
    onClick(*receipts_, "ARRIBA", [this] { schedule_->ARRIBA(); });
    onClick(*receipts_, "ABAJO", [this] { schedule_->ABAJO(); });
    QObject::connect(receipts_->LV, &QTreeWidget::itemDoubleClicked, this,
                     [this] { schedule_->EDITAACTUAL(); });
}

// Contacts and adjustments share one memo field. Both lists receive the same text and are told
// apart by the swapped "" and "I" arguments; readForm joins their contents again for saving.
void VEPARTES::createLists(const std::string& memo) {
    // The views come first because the two CONTACTOS objects are given raw pointers to them.
    contactsView_ = std::make_unique<ContactsListView>(this, base_->LVCONTACTOS);
    adjustmentsView_ = std::make_unique<ContactsListView>(this, invoices_->LVAJUSTES);
    contacts_ = std::make_unique<CONTACTOS>(contactsView_.get(), kind_, contactsView_.get(), memo,
                                            "", "I", 6, 23);
    adjustments_ = std::make_unique<CONTACTOS>(adjustmentsView_.get(), kind_,
                                               adjustmentsView_.get(), memo, "I", "", 6, 41);
}

// Loads the dialog in one of three ways. A record above 0 edits that party, record 0 with a
// negative first request element copies the party the table stands on, and any other request with
// record 0 starts a new one. For example, record 0 with {-1} is a copy, and record 0 with an empty
// request is new.
void VEPARTES::DBF2VARIABLES_(std::uint32_t record, const runtime::Array& request) {
    record_ = record;
    invoices_->SETUP(kind_);
    const bool copy = record == 0 && !request.empty() && request[0].asNumber() < 0;
    watchNone();
    if (record > 0) {
        // The party and its account's due-date defaults, as stored before
        // the form reads them.
        watchStored(partyTable(kind_), record);
        watchStored(data::companyTable<data::JSERVER>(data::kCuentas), partyChartRecord(kind_));
    }
    // LEEPARTE gets no record number, so the table must already stand on the right party;
    // editParty sees to that when editing.
    const PartyForm stored = record > 0 || copy ? LEEPARTE(kind_) : PartyForm{};
    // A copy starts with empty contact and adjustment lists; the memo is passed on just when
    // editing.
    createLists(record > 0 ? stored.CONTACTOS : std::string());
    // New and copied parties work under number 0 here. Their real number comes from GRABAPARTE and
    // is handed to each helper when saving.
    const double number = record > 0 ? partyTable(kind_).FIELDGET("NUMERO").asNumber() : 0;
    references_ = std::make_unique<accounting::ACTREF>(
        this, kind_, number,
        [this](const std::string& caption) { base_->REFERENCIAS->setText(toQString(caption)); });
    schedule_ = std::make_unique<CLRECIBOS>(kind_, number);
    vouchers_ = ui::recordVouchers(partyTableNumber(kind_), number);
    // Without a picture service the members stay empty, which FOTO and GRABADATOS_ test before
    // calling them.
    picture_ = partyWindowServices().picture
                   ? partyWindowServices().picture(this, customer() ? "C" : "P", number)
                   : PartyWindowServices::Picture{};
    receiptsView_ = std::make_unique<ContactsListView>(this, receipts_->LV);
    schedule_->PONLV(receiptsView_.get());
    schedule_->setOwner(this);
    schedule_->MUESTRALV(1);
    // For a new or copied party both date fields are left as the page created them.
    if (record > 0) {
        receipts_->FECHAALTA->VALUE__(runtime::Value(schedule_->ALTA));
        receipts_->FECHABAJA->VALUE__(runtime::Value(schedule_->BAJA));
    }
    const settings::RPARAMETROS& company = settings::companySettings();
    if (company.NOIVA)
        invoices_->SISTIMP->setText(
            toQString(core::_1(core::TRADUCE_("Tipo de %1"), company.ETIIVA) + " :"));
    // Must exist before showForm, which passes the stored due-date values to it.
    dueDefaults_ = std::make_unique<accounting::TIPOVTOS>(
        invoices_->FORMASPAGO, invoices_->EP, invoices_->PAGOINMEDIATO, customer() ? "C" : "P");
    // Made just for parties being created, hence the null test in PONNUEVACUENTA and the separate
    // branch for stored records in CONTROLERRORES.
    if (record == 0)
        proposer_ =
            std::make_unique<CLPRNUEVACUENTA>(partyTable(kind_), data::orders::terceros::kCuenta);
    if (record == 0 && !copy) {
        NUEVO_(request);
        return;
    }
    PartyForm form = stored;
    if (copy) {
        // The copy gets a newly proposed account based on the source's. The advances account and
        // the contacts are cleared, so they are not carried over to the new party.
        form.CUENTA = proposer_->CUENTA(std::string(runtime::alltrim(stored.CUENTA)), true);
        form.ANTICIPO.clear();
        form.CONTACTOS.clear();
    }
    showForm(form);
}

void VEPARTES::NUEVO_(const runtime::Array& request) {
    PartyForm form;
    // The fifth request element, if present, is the prefix for the proposed account; a shorter
    // request means no prefix.
    const std::string prefix =
        request.size() > 4 ? std::string(runtime::alltrim(request[4].asString())) : std::string();
    form.CUENTA = proposer_->CUENTA(prefix, false);
    showForm(form);
    // Comes after showForm, which has just set the due-date controls from an empty form and would
    // otherwise overwrite these defaults.
    dueDefaults_->PONNUEVO();
}

// Does nothing for suppliers or while editing a stored party.
void VEPARTES::PONNUEVACUENTA(const std::string& prefix) {
    if (!customer() || !proposer_) return;
    // The qualified call picks KELDORSLE's own TEXTVALUE, even if the account control's class
    // redefines it.
    base_->CUENTA->KELDORSLE::TEXTVALUE(proposer_->CUENTA(prefix, false));
}

// Counterpart of readForm: a field handled in one must be handled in the other, or what is stored
// and what is shown drift apart.
void VEPARTES::showForm(const PartyForm& f) {
    base_->NIF->TEXTVALUE(f.NIF);
    base_->CUENTA->KELDORSLE::TEXTVALUE(f.CUENTA);
    base_->CUENTAANTICIPOS->KELDORSLE::TEXTVALUE(f.ANTICIPO);
    base_->NOMBRE->TEXTVALUE(f.NOMBRE);
    base_->COMERCIAL->TEXTVALUE(f.COMERCIAL);
    base_->DOMICILIO->TEXTVALUE(f.DOMICILIO);
    base_->LOCALIDAD->TEXTVALUE(f.LOCALIDAD);
    base_->PROVINCIA->TEXTVALUE(f.PROVINCIA);
    base_->COD_POSTAL->TEXTVALUE(f.COD_POSTAL);
    base_->AP_CORREOS->TEXTVALUE(f.AP_CORREOS);
    base_->NOTAS->setPlainText(toQString(f.NOTAS));
    if (bank_) {
        bank_->BANCO_TIT->TEXTVALUE(f.BANCO_TIT);
        bank_->BANCO_NOM->TEXTVALUE(f.BANCO_NOM);
        bank_->BANCO_SUC->TEXTVALUE(f.BANCO_SUC);
        bank_->BANCO_DIG->TEXTVALUE(f.BANCO_DIG);
        // The field takes 30 characters; a longer mandate stored by another
        // program stays whole in the field's value until the user types there.
        bank_->MANDATO->VALUE__(runtime::Value(f.MANDATO));
        bank_->F_MANDATO->VALUE__(runtime::Value(f.F_MANDATO));
        bank_->BIC->TEXTVALUE(f.BIC);
        // Follows the assignment of BANCO_DIG, so that it works on the account just loaded.
        bank_->PON24DIGITOS();
    }
    if (withholding_) {
        withholding_->CUENTAIRPF->KELDORSLE::TEXTVALUE(f.CTAIRPF);
        withholding_->CCAJA->setChecked(f.CCAJA);
    }
    invoices_->OPERACION = static_cast<int>(f.OPERACION);
    // Operation 0 stands for the default, so its box is ticked; VAT type 0 is treated the same way
    // below.
    invoices_->DEFOP->setChecked(f.OPERACION == 0);
    invoices_->PONOPERACION();
    invoices_->IVA = static_cast<int>(f.IVA);
    invoices_->DEFIVA->setChecked(f.IVA == 0);
    invoices_->PONIVA();
    dueDefaults_->PON(f.PENTIDAD, f.PDIRECTO, f.PTIPO);
    showDeclarationKey(f.DECLTERC);
}

void VEPARTES::showDeclarationKey(const std::string& key) {
    declaration_ = std::make_unique<DECLTERCEROS>(2, invoices_->DECLTERC);
    // A new party without a key of its own starts on the default one.
    if (record_ == 0 && key.empty())
        declaration_->CBPONDEFECTO();
    else
        declaration_->CBPONVALOR(key);
}

std::string VEPARTES::declarationKey() const { return declaration_->CBLEEVALOR(); }

// Gathers the pages into a form. Members belonging to a page that this kind lacks keep PartyForm's
// initial values.
PartyForm VEPARTES::readForm() const {
    PartyForm f;
    f.NIF = keptText(*base_->NIF);
    f.CUENTA = std::string(runtime::alltrim(base_->CUENTA->TEXTVALUE()));
    f.ANTICIPO = std::string(runtime::alltrim(base_->CUENTAANTICIPOS->TEXTVALUE()));
    f.NOMBRE = keptText(*base_->NOMBRE);
    f.COMERCIAL = keptText(*base_->COMERCIAL);
    f.DOMICILIO = keptText(*base_->DOMICILIO);
    f.LOCALIDAD = keptText(*base_->LOCALIDAD);
    f.PROVINCIA = keptText(*base_->PROVINCIA);
    f.COD_POSTAL = base_->COD_POSTAL->TEXTVALUE();
    f.AP_CORREOS = base_->AP_CORREOS->TEXTVALUE();
    f.NOTAS = fromQString(base_->NOTAS->toPlainText());
    if (bank_) {
        f.BANCO_TIT = keptText(*bank_->BANCO_TIT);
        f.BANCO_NOM = keptText(*bank_->BANCO_NOM);
        f.BANCO_SUC = keptText(*bank_->BANCO_SUC);
        f.BANCO_DIG = bank_->BANCO_DIG->TEXTVALUE();
        f.MANDATO = keptText(*bank_->MANDATO);
        f.F_MANDATO = bank_->F_MANDATO->dateValue();
        f.BIC = keptText(*bank_->BIC);
    }
    if (withholding_) {
        f.CTAIRPF = std::string(runtime::alltrim(withholding_->CUENTAIRPF->TEXTVALUE()));
        f.CCAJA = withholding_->CCAJA->isChecked();
    }
    f.OPERACION = invoices_->OPERACION;
    f.IVA = invoices_->IVA;
    f.DECLTERC = declarationKey();
    f.CONTACTOS = contacts_->CONTENIDO() + adjustments_->CONTENIDO();
    f.PENTIDAD = dueDefaults_->entity();
    f.PDIRECTO = dueDefaults_->immediate();
    f.PTIPO = dueDefaults_->type();
    return f;
}

void VEPARTES::LAPRIMERAVEZ() {
    // The page is brought forward first, since a Qt widget on a hidden page cannot take the focus
    // yet.
    tabs()->setCurrentWidget(base_);
    common::SLEPRIMERO(base_->NIF);
}

// Shows the error and supplies the step that opens the right page and focuses the field. The fixed
// false lets callers write `return refuse(...)`.
bool VEPARTES::refuse(const std::string& message, QWidget* field, QWidget* page) {
    core::MUESTRAERRORF(message, [this, field, page] {
        tabs()->setCurrentWidget(page);
        core::focusControl(field);
    });
    return false;
}

// Checks in order: field errors, tax id, optional outside check, account. Field errors refuse
// outright, whereas the tax id and outside checks ask and let the user go on. It returns true just
// after account_ is set, as GRABADATOS_ needs it.
std::optional<bool> VEPARTES::CONTROLERRORES() {
    const PartyForm form = readForm();
    if (const std::optional<PartyCheckFailure> failure = partyFieldErrors(kind_, form)) {
        if (failure->field == "NOMBRE") return refuse(failure->message, base_->NOMBRE, base_);
        if (failure->field == "CUENTA") return refuse(failure->message, base_->CUENTA, base_);
        if (failure->field == "ANTICIPO")
            return refuse(failure->message, base_->CUENTAANTICIPOS, base_);
        // What remains is taken to be the withholding account, whose page exists for suppliers
        // only.
        return refuse(failure->message, withholding_->CUENTAIRPF, withholding_);
    }
    auto focusTaxId = [this] {
        tabs()->setCurrentWidget(base_);
        common::SLEPRIMERO(base_->NIF);
        return false;
    };
    const std::string taxId = NIFNORMALIZADO(form.NIF);
    if (taxId.empty()) {
        // A missing tax id is questioned just for a party being created; a stored party without
        // one can be saved again without being asked.
        if (record_ == 0 && !core::PREGUNTA(core::TRADUCE_("Falta el NIF") + "\r\n" +
                                            core::TRADUCE_("¿ Es correcto ?"))) {
            return focusTaxId();
        }
    } else {
        if (const std::optional<std::string> name = duplicateTaxIdName(kind_, taxId, record_)) {
            if (!core::PREGUNTA(duplicateTaxIdQuestion(kind_, *name))) return focusTaxId();
        }
    }
    if (!taxId.empty() && settings::programSettings().SICONTROLCLPR) {
        // An empty reply means there is nothing to tell the user. Suppliers have no bank page, so
        // they send an empty account.
        const std::string reply =
            CONTROLCLPR(taxId, bank_ ? bank_->BANCO_DIG->TEXTVALUE() : std::string());
        if (!reply.empty() && !core::PREGUNTA(reply + "\r\n\r\n" +
                                              core::TRADUCE_("¿ Seguimos a pesar del error ?"))) {
            return false;
        }
    }
    if (record_ > 0) {
        // The question appears just when the account differs from the stored one; answering no
        // keeps the dialog open.
        if (partyAccountChanged(kind_, record_, form.CUENTA) &&
            !core::PREGUNTA(accountChangeQuestion(kind_))) {
            return false;
        }
        account_ = form.CUENTA;
        return true;
    }
    if (!proposer_->CONTROLERRORES(this, form.CUENTA)) return false;
    // The account comes from the proposer, not from the field, so what is saved is the one its
    // check settled on.
    account_ = proposer_->NUEVA;
    return true;
}

// The party is written first because the other parts are stored under the number it returns. A
// failing step returns false at once, and the steps after it do not run.
bool VEPARTES::GRABADATOS_() {
    const PartyForm form = readForm();
    const PartySaved saved = GRABAPARTE(kind_, record_, form, account_);
    if (saved.record == 0) return false;
    data::JSERVER& table = partyTable(kind_);
    // Moves to the saved record so that the message quotes the account as stored.
    table.GOTO(saved.record);
    saved_ = core::_2(core::TRADUCE_(customer() ? "Grabado el cliente %1, cuenta %2"
                                                : "Grabado el proveedor %1, cuenta %2"),
                      std::string(runtime::alltrim(form.NOMBRE)),
                      std::string(runtime::alltrim(table.FIELDGET("CUENTA").asString())));
    // Filled in when a party has been created; editParty hands it back to its caller.
    if (record_ == 0) NUEVORECNO = static_cast<std::int32_t>(saved.record);
    if (!references_->GRABA(saved.number)) return false;
    if (!vouchers_.save(saved.number)) return false;
    if (!schedule_->GRABAR(saved.number, receipts_->FECHAALTA->dateValue(),
                           receipts_->FECHABAJA->dateValue()))
        return false;
    // Having no picture service counts as success.
    return !picture_.save || picture_.save(saved.number);
}

std::optional<bool> VEPARTES::SIGUE_() {
    if (!saved_.empty()) core::MENSAJE(saved_);
    // Cleared once shown, so the same message does not appear again without another save.
    saved_.clear();
    return std::nullopt;
}

void VEPARTES::FOTO() {
    if (picture_.button) {
        picture_.button();
    } else {
        core::NODISPONIBLE(core::TRADUCE_("Imagen"));
    }
}

void VEPARTES::TOOLS(int command) {
    if (command == kJustificantes) vouchers_.menu(this);
}

// Shows the dialog until the user closes it without asking to reopen. Each pass builds a new
// dialog and reads the party again, which is how changes saved by others become visible.
std::int32_t editParty(QWidget* owner, std::string_view kind, std::uint32_t record,
                       const runtime::Array& request, const std::string& caption) {
    for (;;) {
        // Repeated on each pass, since the table may have moved meanwhile. With record 0 it stays
        // where the caller left it, and that record is the source of a copy.
        if (record > 0) partyTable(kind).GOTO(record);
        std::unique_ptr<VEPARTES> dialog;
        if (kind == "C") {
            dialog = std::make_unique<VECLIENTES>(owner);
        } else {
            dialog = std::make_unique<VEPROVEEDORES>(owner);
        }
        dialog->DBF2VARIABLES_(record, request);
        dialog->setWindowTitle(toQString(caption));
        dialog->SETUP(partyTableNumber(kind), std::nullopt, std::nullopt,
                      kind == "C" ? "ClientesEdita" : "ProveedoresEdita");
        dialog->NUEVATOOL(kJustificantes, 54, "&" + core::TRADUCE_("Justificantes"), "");
        dialog->SHOW();
        // The user chose to see what another user saved meanwhile.
        if (!dialog->reopenAsked()) return dialog->NUEVORECNO;
    }
}

}  // namespace vyr::parties
