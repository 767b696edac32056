/*
 * Runs the tabbed window in which an invoice of either book is typed, shown and saved. Its pages
 * hold the controls, the object behind rules() holds the invoice, and the methods here carry
 * values between the two. buildPages has to run before anything that reaches a page; refreshLines
 * then fills the pages from the loaded invoice, and TABSELECT refreshes the page the user turns
 * to. Saving goes through GRABADATOS_, which undoes its changes to the due dates and references
 * when the save does not hold. goOnToNextInvoice reuses the same window for a series of invoices.
 */
#include "invoicing/windows/invoice_editor_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>

#include "accounting/due_date_set.h"
#include "accounting/entry_edit.h"
#include "accounting/entry_ledger_lines.h"
#include "accounting/ledger.h"
#include "accounting/windows/clmarcaex.h"
#include "accounting/windows/vanalitica.h"
#include "accounting/windows/vcontabilidad.h"
#include "common/amount_texts.h"
#include "common/number_signs.h"
#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "data/company_tables.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "invoicing/additional_information.h"
#include "invoicing/vat_lines.h"
#include "invoicing/vat_types.h"
#include "invoicing/windows/attachments_menu.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/invoice_data_page.h"
#include "invoicing/windows/invoice_notes_page.h"
#include "invoicing/windows/vajustes.h"
#include "invoicing/windows/veinfoadicional.h"
#include "invoicing/windows/veriva.h"
#include "parties/windows/control_helpers.h"
#include "platform/fonts.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/windows/vervtos.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

using platform::toQString;

namespace {

// MAYORUNO: the current lines of `account` in `entry` appended to `ledger`,
// each a credit when its amount is negative or the line is reversed (not
// both).
void MAYORUNO(const std::string& account, accounting::LedgerTable& ledger,
              accounting::EDICIONASIENTOS& entry) {
    // A failed append ends the account's lines there, leaving the rows already appended in the
    // ledger; the callers still write the balances over them.
    for (const accounting::DocumentLedgerLine& line :
         accounting::MAYORCAMBIOCUENTA(entry, account, {}, {})) {
        // The sign and the reversal cancel each other out. An amount of -50 on a normal line goes
        // to HABER as 50, while -50 on a reversed line goes to DEBE as -50; 50 on a reversed line
        // goes to HABER as -50. Amounts down to -0.001 count as not negative, so a rounding
        // remainder does not change the side.
        const bool credit = (line.amount < -0.001) != line.negative;
        if (!core::appendOrTell(ledger)) return;
        ledger.FIELDPUT("CUENTA", runtime::Value(account));
        ledger.FIELDPUT("FECHA", runtime::Value(line.date));
        ledger.FIELDPUT("TPASIENTO", runtime::Value(line.entryType));
        ledger.FIELDPUT("CLAVE", runtime::Value("   "));
        ledger.FIELDPUT("CLAVE_ORI", runtime::Value(line.originKey));
        ledger.FIELDPUT("CONCEPTO", runtime::Value(line.concepto));
        ledger.FIELDPUT("TEXTO", runtime::Value(line.text));
        ledger.FIELDPUT("DOCU", runtime::Value(line.reference));
        ledger.FIELDPUT("TIPO", runtime::Value(std::string(1, line.kind)));
        ledger.FIELDPUT(credit ? "HABER" : "DEBE",
                        runtime::Value(credit ? -line.amount : line.amount));
    }
}

// The adjustments page's part of the ledger opened from an invoice's entry
// tab: the movements of every entry of the invoice its editor holds; an
// entry outside an invoice editor gives its own.
class AdjustmentsLedger : public accounting::InvoiceAdjustmentsLedger {
public:
    // The editor is found through the page: window() gives the top-level widget the page sits in.
    // When that is an invoice editor, its own MAYOR gathers all the entries and writes the
    // balances, so this path returns without writing them a second time.
    void MAYOR(accounting::EDICIONASIENTOS& entry, const std::string& account,
               accounting::LedgerTable& ledger) override {
        auto* page = dynamic_cast<QWidget*>(&entry.page());
        if (auto* editor = page ? dynamic_cast<InvoiceEditorWindow*>(page->window()) : nullptr) {
            editor->MAYOR(account, ledger);
            return;
        }
        MAYORUNO(account, ledger, entry);
        accounting::writeLedgerBalances(ledger);
    }
};

}  // namespace

void installAdjustmentsLedger() {
    // The static object is made on the first call and lasts until the program ends, so the
    // installed pointer stays valid; calling again installs the same object.
    static AdjustmentsLedger ledger;
    accounting::installInvoiceAdjustmentsLedger(&ledger);
}

// Only the tab font is set here. The pages come later, in buildPages, because creating them
// already asks rules() which book this is.
InvoiceEditorWindow::InvoiceEditorWindow(QWidget* owner, platform::DialogTemplate layout)
    : ui::XDDW(owner, std::move(layout)) {
    QFont tabFont = platform::windowsFont("MS Sans Serif", 10);
    tabFont.setBold(true);
    tabs()->tabBar()->setFont(tabFont);
}

// The entry objects, the book's editor's, go before the pages: each unlinks
// itself from its posting page while the page still exists.
InvoiceEditorWindow::~InvoiceEditorWindow() = default;

// The layout given to the constructor must have a tab widget with the id 100, since the pages are
// added and looked up through it.
QTabWidget* InvoiceEditorWindow::tabs() const { return control<QTabWidget>(100); }

// An invoice with payments belongs to the received book. The mark, the additional data and the
// watched records use this same table number, so they follow the book together.
int InvoiceEditorWindow::bookTable() {
    return rules().payments() ? data::kRecibidas : data::kEmitidas;
}

// To be called once, when rules() can already answer. The Qt parent owns the pages made here.
// Optional pages are created only when their setting or installation allows it, and the other
// methods test their pointers before using them.
void InvoiceEditorWindow::buildPages(InvoiceDataPage* page) {
    page_ = page;
    // The page gets functions instead of references, so each use asks rules() afresh. In order
    // they give the adjustments, redraw after a change, collect the lines of every entry, and open
    // the ledger of an account.
    ajustes_ = new VAJUSTES(
        this, AdjustmentsOwner{
                  [this]() -> APUNTESER& { return rules().OAPUNTES(); },
                  [this] {
                      page_->showLines();
                      PONPESTANASASIENTOS();
                  },
                  [this] {
                      std::vector<std::vector<accounting::EntryLine>> entries;
                      InvoiceEditorBase& invoice = rules();
                      // Entries are numbered from 1, so the lines of entry n land at position n -
                      // 1 of the result.
                      for (int n = 1; n <= invoice.OAPUNTES().NUMASIENTOS(); ++n)
                          entries.push_back(invoice.CONTABILIDAD(n));
                      return entries;
                  },
                  [this](const std::string& account, int entry) { MUESTRAMAYOR(account, entry); }});
    contabilidad_ = new accounting::VCONTABILIDAD(this, *this);
    // The issued book's caption carries two blanks, the received one's none.
    const bool received = rules().payments();
    tabs()->addTab(page_, toQString(core::TRADUCE_("Datos") + (received ? "" : "  ")));
    tabs()->addTab(ajustes_, toQString(core::TRADUCE_("Ajustes")));
    tabs()->addTab(contabilidad_, toQString(accounting::VCONTABILIDAD::tabCaption()));
    const auto addNotesPage = [this] {
        if (!settings::programSettings().SIFACTURACION || !invoiceNotesPageFactory()) return;
        notesPage_ = invoiceNotesPageFactory()(*this);
        notesPage_->setObjectName(QStringLiteral("VEFACTURACION"));
        tabs()->insertTab(1, notesPage_, toQString(core::TRADUCE_("Facturación")));
    };
    const auto addDueDatesPage = [this] {
        if (!settings::programSettings().ERVENCIMIENTOS) return;
        dueDates_ = new treasury::VERVTOS(
            this,
            {[this]() -> accounting::CLVTOS& { return rules().OVTOS(); },
             [this] { return rules().MIRAVENCIMIENTOS(); }, [this] { return rules().dueTarget(); },
             [this] { return rules().dueDateBase(); }});
        tabs()->insertTab(1, dueDates_, toQString(core::TRADUCE_("Vencimientos")));
    };
    // Each page goes in after "Datos", pushing the earlier ones right: the
    // issued book reads "Vencimientos", "Facturación", the received one
    // "Facturación", "Vencimientos".
    if (received) {
        addDueDatesPage();
        addNotesPage();
    } else {
        addNotesPage();
        addDueDatesPage();
    }
    // Inserted last at position 1, this page comes straight after "Datos" and before the two
    // above. With everything enabled the received book starts "Datos", "+ Datos", "Facturación",
    // "Vencimientos", then "Ajustes".
    if (SIINFOADICIONAL(bookTable())) {
        infoPage_ = new VEINFOADICIONAL(this);
        tabs()->insertTab(1, infoPage_, toQString(core::TRADUCE_("+ Datos")));
    }
    // Last of all, when analytic accounting is on and installed.
    if ((analytic_ = accounting::makeAnalyticPage(
             this, [this](int part) { return rules().CONTABILIDAD(part); })))
        tabs()->addTab(analytic_, toQString(core::TRADUCE_("Actividades")));
    tabs()->setCurrentIndex(0);
    // Connected only after the tabs are in place and the first is selected; otherwise adding and
    // selecting them would call TABSELECT while the window is half built.
    connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) { TABSELECT(index); });
    ui::XDDW::POSTINIT();
}

// Pages are told apart by their widget, not by index, because the optional tabs shift the
// positions. The tests for null matter: an index of -1 gives a null widget, which would equal the
// null pointer of a page that was not created and lead to a call through it.
void InvoiceEditorWindow::TABSELECT(int index) {
    QWidget* shown = tabs()->widget(index);
    if (shown == contabilidad_) showMainEntry();
    if (shown == page_) {
        page_->showLines();
        page_->MIRAVENCIMIENTOS();
    }
    if (shown && shown == infoPage_) infoPage_->ACTIVAGRID();
    if (shown && shown == analytic_) analytic_->ACTIVAGRID();
    if (shown != nullptr && shown == dueDates_) dueDates_->SETUP();
    if (shown == ajustes_) ajustes_->ACTUALIZARSALDOS();
    for (std::size_t i = 0; i < furtherPages_.size(); ++i)
        if (shown == furtherPages_[i]) showFurtherEntry(i);
}

// The main entry is number 1 and has its own page, so furtherPages_[0] shows entry 2,
// furtherPages_[1] entry 3 and so on. An entry without a view is left alone.
void InvoiceEditorWindow::showFurtherEntry(std::size_t i) {
    InvoiceEditorBase& invoice = rules();
    const int entry = static_cast<int>(i) + 2;
    if (accounting::EDICIONASIENTOS* view = invoice.EDICIONASIENTO(entry))
        invoice.MUESTRAASIENTO(*view, entry);
}

// Brings the entry pages up to date before a ledger is read from them, so that it shows the
// invoice as it stands now. The main entry comes first and the further ones follow in page order;
// one without a view is left out. The pointers are borrowed, not owned by the caller.
std::vector<accounting::EDICIONASIENTOS*> InvoiceEditorWindow::refreshEntries() {
    PONPESTANASASIENTOS();
    showMainEntry();
    std::vector<accounting::EDICIONASIENTOS*> entries{rules().OCONTA()};
    for (std::size_t i = 0; i < furtherPages_.size(); ++i) {
        showFurtherEntry(i);
        if (accounting::EDICIONASIENTOS* view = rules().EDICIONASIENTO(static_cast<int>(i) + 2))
            entries.push_back(view);
    }
    return entries;
}

void InvoiceEditorWindow::MUESTRAMAYOR(const std::string& account, int entry) {
    const std::vector<accounting::EDICIONASIENTOS*> entries = refreshEntries();
    // `entry` counts from 1 and is checked against the refreshed list, so an entry that is no
    // longer there opens nothing. With two entries, 1 and 2 are accepted and 0 or 3 return here.
    if (entry < 1 || entry > static_cast<int>(entries.size())) return;
    InvoiceEditorBase& invoice = rules();
    accounting::EDICIONASIENTOS& shown = *entries[std::size_t(entry - 1)];
    shown.DATOSMAYOR(invoice.date(), "M", common::NUMEROC4(invoice.ONUMERACION().NCNUMERO));
    shown.MAYORUNACUENTA(account);
}

// The rows of every entry go in first and the balances are written once at the end, so that they
// cover the account's movements across the whole invoice and not entry by entry.
void InvoiceEditorWindow::MAYOR(const std::string& account, accounting::LedgerTable& ledger) {
    for (accounting::EDICIONASIENTOS* entry : refreshEntries()) MAYORUNO(account, ledger, *entry);
    accounting::writeLedgerBalances(ledger);
}

// `kept` counts further pages only, without the main entry: with three pages, kept = 1 leaves just
// that of entry 2. Removing from the back keeps the link between position and entry number for
// those that stay. Deleting a page also takes its tab out of the tab widget.
void InvoiceEditorWindow::dropFurtherEntryPages(std::size_t kept) {
    while (furtherPages_.size() > kept) {
        delete furtherPages_.back();
        furtherPages_.pop_back();
    }
}

// Entries must be added in rising order from 2, because showFurtherEntry works out the number from
// the position. Entry 2 is named "A1" and becomes furtherPages_[0]. The returned page stays valid
// until dropFurtherEntryPages deletes it.
accounting::EntryPage& InvoiceEditorWindow::addFurtherEntryPage(int entry) {
    auto* further = new accounting::VCONTABILIDAD(this, *this);
    further->setObjectName(QString::fromLatin1(("A" + std::to_string(entry - 1)).c_str()));
    tabs()->addTab(further, toQString(core::TRADUCE_("Asiento") + " " + std::to_string(entry)));
    furtherPages_.push_back(further);
    return *further;
}

// Bringing the adjustments tab to the front also runs TABSELECT if another tab was showing, which
// refreshes the balances there.
void InvoiceEditorWindow::PONPESTANASASIENTOS() {
    if (rules().MIRAASIENTOS()) tabs()->setCurrentWidget(ajustes_);
}

std::string InvoiceEditorWindow::CADFECHA() const { return page_->ODCFECHA->TEXTVALUE(); }
void InvoiceEditorWindow::setDateText(const std::string& text) { page_->ODCFECHA->TEXTVALUE(text); }
std::string InvoiceEditorWindow::totalText() const {
    return common::PNUMERO(page_->ODCTOTAL->VALUE().asNumber());
}
// The text is read with the program's number signs and written again with the company's decimals,
// without the padding of the 14-character format: 1234.5 with two decimals is shown as 1234.50.
// Text that is not a number gives 0.
void InvoiceEditorWindow::setTotalText(const std::string& text) {
    const double amount = runtime::readNumber(text, common::numberSigns()).value_or(0);
    page_->ODCTOTAL->TEXTVALUE(std::string(
        runtime::alltrim(runtime::str(amount, 14, settings::companySettings().DECIMALES))));
}
std::string InvoiceEditorWindow::registrationDateText() const {
    return page_->ODCREGFECHA->TEXTVALUE();
}
void InvoiceEditorWindow::setRegistrationDateText(const std::string& text) {
    page_->ODCREGFECHA->TEXTVALUE(text);
}
std::string InvoiceEditorWindow::registrationNumberText() const {
    return page_->ODCREGISTRO->TEXTVALUE();
}
void InvoiceEditorWindow::setRegistrationNumberText(const std::string& text) {
    page_->ODCREGISTRO->TEXTVALUE(text);
}
bool InvoiceEditorWindow::cashBasis() const { return page_->ODCCCAJA->isChecked(); }
void InvoiceEditorWindow::setCashBasis(bool ticked) { page_->ODCCCAJA->setChecked(ticked); }
std::string InvoiceEditorWindow::notes() const { return page_->NOTAS(); }
void InvoiceEditorWindow::setNotes(const std::string& text) { page_->setNotes(text); }
void InvoiceEditorWindow::showOperation(const std::string& label) {
    page_->ODCOPERACION->setText(toQString(label));
}

void InvoiceEditorWindow::showReferencesCaption(const std::string& caption) {
    page_->control<QPushButton>("REFERENCIAS")->setText(toQString(caption));
}

// Moves every page on to the invoice now held by rules(). It also creates the declaration key and
// the mark that saving relies on, so it has to run before savePages.
void InvoiceEditorWindow::refreshLines() {
    InvoiceEditorBase& invoice = rules();
    if (infoPage_) infoPage_->SETUP(CTIPOINFOADICIONAL(bookTable()), invoice.NUMERO);
    if (analytic_) analytic_->SETUP(rules().payments() ? "R" : "E", invoice.NUMERO);
    // A key that is not configured shows, and becomes, the proposed one.
    page_->declaration = std::make_unique<parties::DECLTERCEROS>(2, page_->ODCDECLTERC);
    page_->declaration->CBPONVALOR(invoice.DECLTERC);
    // With nothing selected in the combo box there is no value to read back, and the invoice keeps
    // the key it had.
    if (page_->ODCDECLTERC->currentIndex() >= 0)
        invoice.DECLTERC = page_->declaration->CBLEEVALOR();
    // A new invoice starts without mark, a stored one on its own (the table
    // stands on it after loading); the next invoice the window goes on to
    // keeps the mark the last one was given.
    if (!omarca_ || !nextInvoice_)
        omarca_ = std::make_unique<accounting::CLMARCAEX>(
            page_, bookTable(), invoice.NRECNO == 0,
            &data::companyTable<data::JSERVER>(bookTable()));
    // showVatLines is used instead of showLines because the lines belong to a newly loaded
    // invoice: the first is selected, not the one chosen in the previous invoice.
    page_->showVatLines();
    page_->showDueDates();
    // Redrawing the due dates does not touch the warning that they do not add up, so it is checked
    // separately once they are shown.
    page_->MIRAVENCIMIENTOS();
    ajustes_->ESCRIBELV(1);
    PONPESTANASASIENTOS();
}

// The page is brought to the front first, so that the field receiving the focus is visible to the
// user.
void InvoiceEditorWindow::focusDate() {
    tabs()->setCurrentWidget(page_);
    core::focusControl(page_->ODCFECHA);
}

// The mark is written through the invoice table, hence the move to the saved record before it. The
// two optional pages save under the invoice number instead. The first refusal ends the sequence:
// if the additional data fails, the analytic page is not asked. A page that does not exist counts
// as saved.
bool InvoiceEditorWindow::savePages(std::uint32_t record, double number) {
    data::JSERVER& invoices = data::companyTable<data::JSERVER>(bookTable());
    invoices.GOTO(record);
    omarca_->GRABA(invoices);
    if (infoPage_ && !infoPage_->GRABA(number)) return false;
    return !analytic_ || analytic_->GRABA(number);
}

accounting::NumberingControls* InvoiceEditorWindow::numberingControls() { return page_; }
accounting::EntryPage& InvoiceEditorWindow::entryPage() { return *contabilidad_; }

std::optional<bool> InvoiceEditorWindow::CONTROLERRORES() { return rules().CONTROLERRORES(); }

bool InvoiceEditorWindow::GRABADATOS_() {
    InvoiceEditorBase& invoice = rules();
    // A save taken back left the entry object holding journal rows it had
    // handed the writer; it reads them again now that the take back has put
    // them back, so that this save writes over them instead of beside them
    // (the texts typed on the accounting page stay on the page).
    if (entryStale_)
        for (int entry = 1; accounting::EDICIONASIENTOS* view = invoice.EDICIONASIENTO(entry);
             ++entry)
            view->LEE();
    // Stale unless the save is kept: refused or thrown, it is taken back once
    // the dialog's save ends, after this returns.
    entryStale_ = true;
    // The due dates take the records they write as their own, and the
    // references pair off what they write against what they read; a save
    // taken back, refused or thrown, gives both back as typed, to be written
    // again.
    const accounting::CLVTOS dueDates = invoice.OVTOS();
    const accounting::ACTREF references = invoice.OREFERENCIAS();
    // The copies are assigned into the editor's own objects, not swapped for new ones, so the
    // due-date page, which reaches the same object through its function, sees the restored values.
    const auto takeBack = [&invoice, &dueDates, &references] {
        invoice.OVTOS() = dueDates;
        invoice.OREFERENCIAS() = references;
    };
    const std::uint32_t record =
        data::savedOrGivenBack([&] { return invoice.GRABADATOS_(); }, takeBack);
    if (record == 0) return false;
    entryStale_ = false;
    // Each kept save replaces this value, so after a series of invoices showEditor returns the
    // record of the last one saved.
    NUEVORECNO = static_cast<std::int32_t>(record);
    return true;
}

void InvoiceEditorWindow::LEEALBARANES(double invoice) {
    if (notesPage_) notesPage_->LEEALBARANES(invoice);
}

void InvoiceEditorWindow::PONALBARANES(const std::vector<runtime::Array>& links) {
    if (notesPage_) notesPage_->PONALBARANES(links);
}

// Without a notes page there is nothing to write, and the answer is true so that its absence does
// not count as a failed save.
bool InvoiceEditorWindow::GRABAALBARANES(double invoice) {
    return !notesPage_ || notesPage_->GRABAALBARANES(invoice);
}

// An empty result means there are no totals from linked notes, which the caller must tell apart
// from totals of zero.
std::optional<LinkedNotesTotals> InvoiceEditorWindow::DAMECALCULAFACTTOTAL() {
    return notesPage_ ? notesPage_->DAMECALCULAFACTTOTAL() : std::nullopt;
}

void InvoiceEditorWindow::addNotesPrintTools() {
    if (!notesPage_) return;
    NUEVATOOL(200, 12, "&" + core::TRADUCE_("Imprimir"), {});
    NUEVATOOL(201, 118, "&" + core::TRADUCE_("Formatos"), {});
}

// The tools are added before SHOW so that they are there when the window appears. The record is
// read after SHOW returns; 0 means that no invoice was saved.
std::uint32_t InvoiceEditorWindow::showEditor() {
    addNotesPrintTools();
    NUEVATOOL(kJustificantes, 54, "&" + core::TRADUCE_("Justificantes"), {});
    SHOW();
    return NUEVORECNO > 0 ? static_cast<std::uint32_t>(NUEVORECNO) : 0u;
}

// Earlier watches are cleared first, so record 0, a new invoice, ends up with nothing watched. For
// a stored one the invoice record is watched together with its VAT lines and due dates. The
// functions that find those lines hold their own copies of the book letter and number, so they can
// be called after this returns.
void watchStoredInvoice(ui::CommandDialog& dialog, int table, std::uint32_t record) {
    dialog.watchNone();
    if (record == 0) return;
    data::JSERVER& invoices = data::companyTable<data::JSERVER>(table);
    dialog.watchStored(invoices, record);
    const double number = invoices.FIELDGET("NUMERO").asNumber();
    const std::string kind = table == data::kEmitidas ? "E" : "R";
    dialog.watchStoredLines(data::companyTable<data::JSERVER>(data::kLineasIva),
                            [kind, number] { return vatLineRecords(kind, number); });
    dialog.watchStoredLines(data::companyTable<data::JSERVER>(data::kVencimientos),
                            [kind, number] { return accounting::dueDateRecords(kind, number); });
    // Leaves the table on the invoice's record for whoever reads it next, wherever the calls above
    // moved it.
    invoices.GOTO(record);
}

void InvoiceEditorWindow::watchInvoice(std::uint32_t record) {
    watchStoredInvoice(*this, bookTable(), record);
}

// Commands from kJustificantes to kJustificantes + 50, both included, belong to the attachments
// and are kept from the notes page.
void InvoiceEditorWindow::notesTools(int command) {
    if (notesPage_ && (command < kJustificantes || command > kJustificantes + 50))
        notesPage_->FMTOOLS(command);
}

// Returns true only when a further invoice is in the window ready to be typed. It is false if no
// other was wanted, if the setting is off, if the user says no, or if startNext does not bring
// one.
bool InvoiceEditorWindow::goOnToNextInvoice(bool another, const std::function<bool()>& startNext) {
    rules().warnDateOrder();
    const std::string saved = rules().savedText();
    if (!another || !settings::programSettings().PREGENTSUCESIVAS) {
        core::MENSAJE(saved);
        return false;
    }
    tabs()->setCurrentWidget(page_);
    if (!core::PREGUNTA(saved + "\r\n\r\n" + core::TRADUCE_("¿ Seguimos introduciendo facturas ?")))
        return false;
    // The page stays hidden until the next invoice is in it: the bases of
    // several VAT types are asked over the window meanwhile.
    page_->hide();
    bool next = false;
    {
        // While this is set, refreshLines keeps the mark of the last invoice instead of making a
        // new one. The inner block limits it to startNext, and the old value comes back even if
        // that throws.
        const QScopedValueRollback<bool> keepMark(nextInvoice_, true);
        next = startNext();
    }
    // Shown again before the result is looked at, so the page also returns when no next invoice
    // was started.
    page_->show();
    if (!next) return false;
    // A new invoice: nothing stored is written back by its save.
    watchNone();
    page_->ENTERMUEVE(true);
    focusDate();
    return true;
}

void InvoiceEditorWindow::JUSTIFICANTES() { JUSTIFICANTESMENU(this, rules().OJUSTIFICANTES()); }

void InvoiceEditorWindow::MENUEJECUTA(int command) {
    runAttachmentsCommand(rules().OJUSTIFICANTES(), command);
}

// The user chooses a type, then completes the line; cancelling at either step leaves the invoice's
// VAT lines as they were. Only a confirmed line is added, and the list is then redrawn with its
// first line selected.
void InvoiceEditorWindow::OTROSIVA() {
    ERIVA& lines = rules().OIVA();
    const std::string other = OTROTIPOIVA(lines.TIPO());
    const std::optional<runtime::Array> type = chooseVatType(this, other);
    if (!type) return;
    VatLineInput input;
    input.takeType(*type);
    if (const std::optional<runtime::Array> row = editVatLine(this, input, other)) {
        lines.addLine(*row, true);
        page_->showVatLines();
    }
}

}  // namespace vyr::invoicing
