#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounting/windows/vreferencias.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/marcaposicion.h"
#include "invoicing/invoice_from_notes.h"
#include "invoicing/issued_invoice_batch.h"
#include "invoicing/windows/invoice_list_common.h"
#include "parties/party_side.h"
#include "parties/windows/party_window_services.h"
#include "printing/jrepform.h"
#include "printing/windows/xdlv.h"
#include "runtime/date.h"
#include "settings/rpargen.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::data {
class JSERVER;
class FEMITIDAS;
class FRECIBIDAS;
}  // namespace vyr::data

namespace vyr::invoicing {

// What sets one invoice list apart from the other: its book, its tables,
// orders and texts, and where its "Otros" entries beyond the shared ones
// stand. The issued and the received lists each hold one.
struct InvoiceListSide {
    // "E" or "R"; the invoices' table (4 or 14) and the parties' (customers
    // or suppliers).
    const char* kind;
    int table;
    int partyTable;
    // The orders a click on the date and on the number column puts.
    int dateOrder;
    int numberOrder;
    // The party new invoices are tied to (NCLIENTEEMITIDAS,
    // NPROVEEDORRECIBIDAS).
    double* preset;
    // The row colour of an invoice with something pending.
    std::uint32_t settings::RPARGEN::*pendingColour;
    // The editor of one invoice (EMI1EDITA, REC1EDITA): the record saved, 0
    // when none.
    std::uint32_t (*editOne)(QWidget*, std::uint32_t, const InvoiceFromNotes*);
    // The book's name in the transfer's titles.
    const char* transferName;
    // "Listado por ...": the question of its order, the wait text, the
    // title and report job, and the party's key and caption in its columns.
    struct Listing {
        const char* question;
        const char* wait;
        const char* title;
        int job;
        const char* partyKey;
        const char* partyCaption;
    } listing;
    // "Relación de cobros/pagos": title and report job.
    const char* paymentsTitle;
    int paymentsJob;
    // The date fields a "Cambio general de las fechas" offers
    // ({field, caption}) and the width of their list.
    std::vector<std::pair<const char*, const char*>> dateFields;
    int dateFieldsWidth;
    // The "Otros" items of the marks, the payments and the document formats.
    int marksItem;
    int paymentsItem;
    int formatsItem;
    // The window: captions standing alone and as a chooser, search help,
    // help topic, the columns shown at first, the grid columns and the
    // "Otros" menu.
    const char* caption;
    const char* chooserCaption;
    const char* searchHelp;
    const char* helpTopic;
    int defaultColumns;
    std::shared_ptr<ui::GridDefinitions> (*columns)();
    runtime::Array (*menu)();
};

// InvoiceList: the list of one book's invoices as the table given shows
// them, in its order and filter: search, new invoices and editing through
// the book's editor, deletion, ticking, cash-basis VAT, register numbers,
// marks and additional information edited in place, row colours for
// ticked, marked and pending invoices, and the "Otros" entries both books
// have. The table must outlive the window; the side must outlive the list.
class InvoiceList : public printing::XDLV {
public:
    InvoiceList(ui::ListSource& source, data::JSERVER& invoices, const InvoiceListSide& side);
    ~InvoiceList() override;

    unsigned declaredListHooks() const override { return Busca | Imprime | ConfFiltro; }
    unsigned declaredGridHooks() const override;

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    runtime::Value OTROS(int item) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    void GRIDCAMBIAORDEN(runtime::Symbol grid, runtime::Symbol field) override;

    // The party text of the current invoice as formats and merges print it.
    std::string AGENTE() const;
    void BORRATODAS();
    // "Cambio general de las fechas": 1 to a date, 2 days added, 3 days
    // taken off, of the dates the user picks; after the dangerous-operation
    // check.
    void CAMBIOFECHATODAS(int mode);
    // "Albarán": new delivery notes invoiced one after the other while the
    // user goes on; "Asociar": an invoice of chosen delivery notes. Both for
    // the list's party; the list moves to the last invoice made.
    void FACTURAR();
    runtime::Value ASOCIAR();

    // Sets the list up in `window`: caption (standing alone or as a
    // chooser), search help, 15 rows at least, row colours, Enter choosing
    // on cells that do not edit, the "Otros" menu when editing is allowed,
    // the layout of the table and its record filters.
    void setUpWindow(ui::JDLV& window, bool editing, bool standAlone);

protected:
    // The "Otros" entries of the book alone; false for an item it has not
    // (the default: none).
    virtual bool sideItem(int) { return false; }
    // The document-format entry.
    virtual void launchFormats() = 0;

    // The party list as a chooser: the chosen party's number.
    virtual std::optional<double> askParty() = 0;
    // The journal's date-range dialog; nothing when cancelled.
    virtual std::optional<runtime::DateRange> askRange();
    // The gross-amount condition {operator, amount}; nothing without one.
    virtual std::optional<std::pair<std::string, double>> askAmountCondition();
    // The parties with their accumulated totals, over the party table as
    // filtered and ordered.
    virtual void showAccumulated();
    // The date fields a date change moves.
    virtual std::vector<std::string> askDateFields();
    // Prints the text lines through the report window.
    virtual void printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                            std::vector<runtime::Value> columnSets, int job);

    // "Acumular importes por ...": the listed invoices' totals per party
    // (dated within a range asked for when the list is not filtered), then
    // the parties whose gross total passes the amount condition asked for,
    // in a party list showing the totals.
    void partyTotals();
    // "Listado por ...", sorted by name or by account as the user says.
    void partyListing();

    QWidget* owner() const;
    void refresh();
    const InvoiceListSide& side() const { return side_; }

private:
    void partyInvoices();
    data::JSERVER& parties() const;
    bool received() const;
    // The invoice table as the book's own table class.
    data::FEMITIDAS& issuedTable() const;
    data::FRECIBIDAS& receivedTable() const;

    data::JSERVER& invoices_;
    const InvoiceListSide& side_;
    InvoiceListInformation information_;
};

// Shows the list `Logic` of `side` over `invoices` as given (null: the
// registry's table in the company's list order, unfiltered, on its last
// invoice, put back as it was when the list closes so that no filter of the
// list stays on it) with the side's preset, the party new invoices are tied
// to, set to `party` while it is open.
template <class Logic, class Invoices>
void showInvoiceList(QWidget* owner, Invoices* invoices, const InvoiceListSide& side, double party,
                     bool editing, bool standAlone) {
    data::MARCAPOSICION position;
    if (!invoices) {
        invoices = &data::companyTable<Invoices>(side.table);
        position.MARCA(invoices);
        showAllInvoices(*invoices, side.kind);
    }
    *side.preset = party;
    {
        ui::TableListSource source(*invoices);
        Logic logic(source, *invoices);
        ui::JDLV window(owner, logic);
        logic.setUpWindow(window, editing, standAlone);
        window.SHOW();
    }
    position.RECUPERA();
    *side.preset = 0;
}

// Installs `open`, the list of `side` (EDICIONEMITIDAS, EDICIONRECIBIDAS),
// where the reference editor (choosing only), the bank movements, the
// remittances and the investment goods (with the list's new, edit, delete
// and Otros) choose an invoice, and where the party list opens a party's
// invoices of the side's book; the other book's go on to what was installed
// before, else `unavailable` is reported when given.
template <class Invoices>
void installInvoiceList(const InvoiceListSide& side,
                        void (*open)(QWidget*, bool, bool, Invoices*, double),
                        const char* unavailable) {
    accounting::installCarrierChooser(side.kind[0],
                                      [open, table = side.table](QWidget* owner, bool maintenance) {
                                          core::GR_LIMPIA();
                                          open(owner, maintenance, false, nullptr, 0);
                                          return chosenInvoice(table);
                                      });
    const bool customers = std::string_view(side.kind) == "E";
    auto& services = parties::partyWindowServices();
    services.openInvoices = [previous = services.openInvoices, open, customers, unavailable](
                                QWidget* owner, const parties::PartySide& party,
                                data::JSERVER& invoices, double number) {
        auto* book = dynamic_cast<Invoices*>(&invoices);
        if (party.customer == customers && book) {
            open(owner, true, true, book, number);
        } else if (previous) {
            previous(owner, party, invoices, number);
        } else if (unavailable) {
            core::NODISPONIBLE(core::TRADUCE_(unavailable));
        }
    };
}

}  // namespace vyr::invoicing
