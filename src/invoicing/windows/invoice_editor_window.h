#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/entry_merge.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_editor_base.h"
#include "invoicing/invoice_from_notes.h"
#include "invoicing/windows/attachments_menu.h"
#include "ui/windows/jddw.h"

class QTabWidget;

namespace vyr::accounting {
class CLMARCAEX;
class LedgerTable;
class VANALITICA;
class VCONTABILIDAD;
}  // namespace vyr::accounting

namespace vyr::treasury {
class VERVTOS;
}  // namespace vyr::treasury

namespace vyr::invoicing {

class InvoiceDataPage;
class InvoiceNotesPage;
class VAJUSTES;

class VEINFOADICIONAL;

// Invoice `record` of book `table` (issued or received invoices), its VAT
// lines and its due dates, as stored now, are what `dialog` shows and its
// save writes back (CommandDialog::watchStored); named before they are
// read. Record 0 watches nothing.
void watchStoredInvoice(ui::CommandDialog& dialog, int table, std::uint32_t record);

// Loads the rules of editor window `window`: a new invoice of delivery
// notes `notes` from `data` (the window not going on to a next one), a new
// invoice of `data`, or the stored invoice `record`.
template <class Window, class NewData>
void loadInvoice(Window& window, std::uint32_t record, const std::optional<NewData>& data,
                 const InvoiceFromNotes* notes) {
    if (data && notes) {
        window.editor().NUEVAFACT_(*data, *notes);
        window.editor().SISEGUIR = false;
    } else if (data) {
        window.editor().NUEVA_(*data);
    } else {
        window.watchInvoice(record);
        window.editor().DBF2VARIABLES_(record);
    }
}

// The opening of an invoice editor (EMI1EDITA, REC1EDITA): a deletion a
// killed run left half done is finished first; `preset`, the party new
// invoices are tied to, is the notes' party while the editor is open and
// goes back afterwards; a new invoice (`record` 0) asks the quick dialog
// `ask(amount, date, fromNotes)` first, over the notes' amount and date
// when given. Answers what `edit` answers with the quick dialog's data
// (none for a stored invoice), 0 when that dialog was cancelled.
template <class NewData, class Ask, class Edit>
std::uint32_t openInvoiceEditor(std::uint32_t record, const InvoiceFromNotes* notes, double& preset,
                                Ask ask, Edit edit) {
    RECUPERABORRADOFACTURAS();
    struct Restore {
        double& preset;
        double value;
        ~Restore() { preset = value; }
    } restore{preset, preset};
    if (notes) preset = notes->party;
    std::optional<NewData> data;
    if (record == 0) {
        data = notes ? ask(notes->amount, notes->date, true) : ask(0.0, runtime::Date{}, false);
        if (!data) return 0;
    }
    return edit(data);
}

// Installs the invoice editors' part of the ledgers opened from their entry
// tabs (the unsaved movements of every entry of the invoice). Call once at
// start-up.
void installAdjustmentsLedger();

// What both invoice editors' windows share: the record-edit dialog with the
// tab control 100 holding the book's "Datos" page, "Ajustes" (VAJUSTES),
// "Contabilidad" (the main entry as it will be posted) and one "Asiento n"
// page per further entry; "+ Datos" (VEINFOADICIONAL) and, with the
// program's setting, "Vencimientos" (VERVTOS) after "Datos"; the window side
// of the editor's view; the checks and the save through the book's rules;
// the attachments' menu (toolbar command 1500) and a VAT line of the other
// kind.
class InvoiceEditorWindow : public ui::XDDW,
                            public virtual InvoiceView,
                            public accounting::EntryOwner {
public:
    InvoiceEditorWindow(QWidget* owner, platform::DialogTemplate layout);
    ~InvoiceEditorWindow() override;

    InvoiceDataPage& page() { return *page_; }
    const InvoiceDataPage& page() const { return *page_; }
    VAJUSTES& ajustes() { return *ajustes_; }
    accounting::VCONTABILIDAD& contabilidad() { return *contabilidad_; }
    // The "+ Datos" page; null when the book's setting leaves it out.
    VEINFOADICIONAL* infoAdicional() const { return infoPage_; }
    QTabWidget* tabs() const;
    // The editor's rules, for the pages other layers add.
    InvoiceEditorBase& invoice() { return rules(); }
    // The "Facturación" page; none without invoicing of delivery notes.
    InvoiceNotesPage* notesPage() const { return notesPage_; }
    // With the "Facturación" page, the toolbar's "Imprimir" (200) and
    // "Formatos" (201), which print the invoice through its formats.
    void addNotesPrintTools();
    // Shows the window set up with the delivery notes' print tools and the
    // attachments' tool; the record of the last invoice saved, 0 when none.
    std::uint32_t showEditor();
    // The stored invoice `record` is the one the window shows and writes
    // back (watchStoredInvoice on the window's book), named before it is
    // read.
    void watchInvoice(std::uint32_t record);

    // One tab "A<n>" ("Asiento <n+1>") per further entry the adjustments
    // open, at the end of the tabs, each showing its entry when selected;
    // taking tabs away brings the adjustments tab to the front.
    void PONPESTANASASIENTOS();
    // The attached documents' menu (toolbar command 1500) over the window,
    // whose items run MENUEJECUTA: open one, add one, or take one off the
    // list.
    void JUSTIFICANTES();
    // Item `command` of that menu: with n files, 1501 to 1500 + n open one,
    // 1501 + n adds one and opens it, 1502 + n to 1501 + 2n take one off
    // the list after asking (its file goes when the invoice is saved).
    void MENUEJECUTA(int command);
    // A VAT line of the other kind (output VAT on a received invoice, input
    // VAT on an issued one).
    void OTROSIVA();
    // The ledger of `account` with the invoice's unsaved lines, opened from
    // entry `entry`'s tab (MUESTRAMAYOR of the adjustments page).
    void MUESTRAMAYOR(const std::string& account, int entry);
    // MAYOR of the adjustments page: the invoice's unsaved movements of
    // `account` in every entry appended to `ledger` (MAYORUNO), then SALDO
    // run from its first row.
    void MAYOR(const std::string& account, accounting::LedgerTable& ledger);

    // InvoiceView.
    std::string CADFECHA() const override;
    void setDateText(const std::string& text) override;
    std::string totalText() const override;
    void setTotalText(const std::string& text) override;
    std::string registrationDateText() const override;
    void setRegistrationDateText(const std::string& text) override;
    std::string registrationNumberText() const override;
    void setRegistrationNumberText(const std::string& text) override;
    bool cashBasis() const override;
    void setCashBasis(bool ticked) override;
    std::string notes() const override;
    void setNotes(const std::string& text) override;
    void showOperation(const std::string& label) override;
    void showReferencesCaption(const std::string& caption) override;
    // The lines, the declaration key and the record's mark (blank for a new
    // invoice, the last one's when the window goes on to the next) shown
    // afresh, the "+ Datos" page loaded.
    void refreshLines() override;
    void focusDate() override;
    // The mark and the "+ Datos" page written.
    bool savePages(std::uint32_t record, double number) override;
    accounting::NumberingControls* numberingControls() override;
    accounting::EntryPage& entryPage() override;
    // A tab "A<entry - 1>" captioned "Asiento <entry>" at the end.
    accounting::EntryPage& addFurtherEntryPage(int entry) override;
    void dropFurtherEntryPages(std::size_t kept) override;
    platform::WindowHandle window() override { return this; }
    void LEEALBARANES(double invoice) override;
    void PONALBARANES(const std::vector<runtime::Array>& links) override;
    bool GRABAALBARANES(double invoice) override;
    std::optional<LinkedNotesTotals> DAMECALCULAFACTTOTAL() override;

    // EntryOwner.
    bool ACTIVA() const override { return CommandDialog::ACTIVA(); }

protected:
    virtual InvoiceEditorBase& rules() = 0;
    // Shows entry 1 on the "Contabilidad" page.
    virtual void showMainEntry() = 0;
    // Builds the tabs around the book's data page and ends the dialog's
    // construction.
    void buildPages(InvoiceDataPage* page);

    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    // The toolbar commands outside the editor's own formats (1500 to 1550)
    // go to the "Facturación" page's printing.
    void notesTools(int command);
    // SIGUE_ of both books, after an accepted save: warns of the invoice's
    // date order, tells which invoice and entry the save wrote, on its own
    // when the window is to close (`another` false, or successive entry off:
    // the general setting PREGENTSUCESIVAS), else with the question that
    // offers the next invoice over the "Datos" tab; then `startNext` asks the
    // next invoice's opening data and puts it in the editor (false when the
    // user gave none). True while the window stays open with it.
    bool goOnToNextInvoice(bool another, const std::function<bool()>& startNext);

private:
    void TABSELECT(int index);
    // Shows further entry `i` (from 0, entry i + 2) on its page, through
    // the entry object kept for it: what was typed there stays.
    void showFurtherEntry(std::size_t i);
    // Every entry shown afresh; their entry objects, the main one first.
    std::vector<accounting::EDICIONASIENTOS*> refreshEntries();
    // The company table of the book's invoices.
    int bookTable();

    InvoiceDataPage* page_ = nullptr;
    VAJUSTES* ajustes_ = nullptr;
    VEINFOADICIONAL* infoPage_ = nullptr;
    // "Actividades", through the analytic accounting's factory.
    accounting::VANALITICA* analytic_ = nullptr;
    std::unique_ptr<accounting::CLMARCAEX> omarca_;
    // A save that wrote the entry was taken back: the entry object reads its
    // rows again before the next one.
    bool entryStale_ = false;
    // The window is going on to the next new invoice (goOnToNextInvoice).
    bool nextInvoice_ = false;
    accounting::VCONTABILIDAD* contabilidad_ = nullptr;
    InvoiceNotesPage* notesPage_ = nullptr;
    treasury::VERVTOS* dueDates_ = nullptr;  // with the program's due-date tab
    // The further entries' pages; their entry objects are the editor's.
    std::vector<accounting::VCONTABILIDAD*> furtherPages_;
};

}  // namespace vyr::invoicing
