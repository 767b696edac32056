#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounting/journal_print_services.h"
#include "data/company_tables.h"
#include "data/marcaposicion.h"
#include "invoicing/issued_invoice_batch.h"
#include "invoicing/issued_invoice_list.h"
#include "runtime/value.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::printing {
class XDLV;
}

namespace vyr::data {
class JSERVER;
}

namespace vyr::ui {
class GridCore;
}

namespace vyr::invoicing {

class CLINFOADICIONAL;

// What the issued and the received invoice lists have alike: `kind` is "E"
// or "R" and `table` the invoice table's number (4 or 14).

// An invoice list's columns: the book's own `head`, the ticked and the
// cash-basis check boxes (cash basis first with `cashBasisFirst`), then the
// columns every invoice list ends with: notes, due date, pending due date,
// references and the register number edited in place, then the mark column
// and, when `information` and as the analytic setting says, the
// additional-information and activity columns.
std::shared_ptr<ui::GridDefinitions> invoiceListColumns(ui::GridDefinitions head,
                                                        bool cashBasisFirst, int table,
                                                        bool information);

// The reader of the list's additional-information cells, made on first use.
class InvoiceListInformation {
public:
    explicit InvoiceListInformation(int table);
    ~InvoiceListInformation();
    CLINFOADICIONAL& reader();
    // The list's own activity amounts, kept between its cells.
    accounting::ActivityCells& activities() { return activities_; }

private:
    int table_;
    std::unique_ptr<CLINFOADICIONAL> reader_;
    accounting::ActivityCells activities_;
};

// The value of a computed column the two lists share (ticked, cash basis,
// notes, due dates, references, register number, mark, additional
// information, activities) for the invoice the table stands on; nothing for
// any other key.
runtime::Value invoiceListColumn(data::JSERVER& invoices, std::string_view kind, int table,
                                 const std::string& key, InvoiceListInformation& information);

// Writes a mark or an additional-information cell edited in place; false
// for any other key or a refused lock.
bool writeInvoiceListCell(data::JSERVER& invoices, std::uint32_t record, const std::string& key,
                          const runtime::Value& value, InvoiceListInformation& information);

// The background of a row not current: ticked, then its mark's colour,
// then `pendingColour` when it is set and the invoice has something
// pending, each over the one before.
void paintInvoiceRow(ui::GridCore& grid, data::JSERVER& invoices, std::string_view kind, int table,
                     std::uint32_t pendingColour);

// The first six entries of an invoice list's "Otros" menu: all invoices,
// between two dates, the party submenu (one party's invoices, totals per
// party, the listing by party, captions as `party` says: "Cliente" or
// "Proveedor"), renumbering, the transfer submenu and the global actions
// with the date changes (and `registrationFromInvoiceDate`, the fourth).
runtime::Array invoiceListMenu(const char* parties, const char* oneParty, const char* totals,
                               const char* listing, bool registrationFromInvoiceDate);

// The date fields a "Cambio general de las fechas" moves, chosen in a list
// `width` wide of the captions of `kinds` ({field, caption}, captions
// translated); in the list's order.
std::vector<std::string> chooseDateFields(
    QWidget* owner, const std::vector<std::pair<const char*, const char*>>& kinds, int width);

// The rest of a "Cambio general de las fechas" once the date fields are
// chosen: mode 1 asks the new date, 2 and 3 the days to add or take off.
// Nothing when no field was chosen or the user cancels.
std::optional<InvoiceDateChange> askDateChange(int mode, std::vector<std::string> fields);

// The gross-amount condition {operator, amount} of the amount filter
// dialog; nothing without one.
std::optional<std::pair<std::string, double>> askGrossCondition(QWidget* owner);

// Runs `show` with the parties (customers or suppliers) in order of their
// accumulated gross total, only those passing `condition` when there is one,
// from the first; their order and filter are put back afterwards.
void showPartiesByGross(data::JSERVER& parties,
                        const std::optional<std::pair<std::string, double>>& condition,
                        const std::function<void()>& show);

// The customer (`customers`) or supplier list showing their accumulated
// totals (gross, net, pending), over `parties` as ordered and filtered.
void showAccumulatedParties(QWidget* owner, data::JSERVER& parties, bool customers);

// The toolbar's delivery-note buttons, which reach OTROS less 5000.
inline constexpr int kInvoiceFromNewNote = 101;
inline constexpr int kInvoiceFromChosenNotes = 102;

// RELACIONCOBROS / RELACIONPAGOS of the lists: the collections (kind "E")
// or payments ("R") of every invoice of the list as ordered and filtered,
// sorted by date and printed as report `job` under `title`; the table
// returns to where it was.
void printPaymentsOfList(QWidget* owner, data::JSERVER& invoices, std::string_view kind,
                         const std::string& title, int job);

// How one invoice list presents itself.
struct InvoiceListLook {
    int table;
    const char* caption;
    const char* chooserCaption;
    std::string searchHelp;
    const char* helpTopic;
    int defaultColumns;
};

// Sets a list up in its window: caption (standing alone or as a chooser),
// search help, 15 rows at least, row colours, Enter choosing on cells that
// do not edit, the delivery-note buttons when invoicing is on and the list
// stands alone, the "Otros" menu when editing is allowed, the layout of the
// table and its record filters.
void setUpInvoiceList(ui::JDLV& window, printing::XDLV& logic, const InvoiceListLook& look,
                      std::shared_ptr<ui::GridDefinitions> columns, runtime::Array menu,
                      bool editing, bool standAlone);

// The NUMERO of the invoice that a chooser over table `table` (4 or 14)
// left in the result array, which is then cleared; nothing when none was
// chosen. The table keeps its position.
std::optional<double> chosenInvoice(int table);

}  // namespace vyr::invoicing
