/*
 * Runs the list window of one invoice book, issued or received, with the same code for both. What
 * differs between the books comes from side_ (table, kind code, captions, orders, editor), and
 * received() picks the typed table wherever the two need separate functions. Cell values are read
 * from the record on which the shared invoices_ table stands, so actions that move, filter or
 * reorder it also change what the list works on. Menu choices enter through OTROS, which hands
 * them to the other methods and redraws the grid once they finish. Edits and deletions also reset
 * the activities held by information_, from which later columns are built.
 */
#include "invoicing/windows/invoice_list.h"

#include "accounting/document_numbering.h"
#include "accounting/document_renumbering.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/references.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/marca_otros.h"
#include "common/amount_texts.h"
#include "common/data_guards.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/jserver.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_lookups.h"
#include "invoicing/issued_invoice_list.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/due_date_functions.h"
#include "ui/date_range.h"
#include "ui/grid_core.h"

namespace vyr::invoicing {

using core::TRADUCE_;
using runtime::Symbol;
using runtime::Value;

InvoiceList::InvoiceList(ui::ListSource& source, data::JSERVER& invoices,
                         const InvoiceListSide& side)
    : printing::XDLV(source), invoices_(invoices), side_(side), information_(side.table) {}

InvoiceList::~InvoiceList() = default;

// Adds the order change to the base list's hooks, for the handling in GRIDCAMBIAORDEN.
unsigned InvoiceList::declaredGridHooks() const {
    return printing::XDLV::declaredGridHooks() | CambiaOrden;
}

QWidget* InvoiceList::owner() const { return surface().widget(); }

void InvoiceList::refresh() {
    // Without a grid there is nothing to redraw, so the call does nothing.
    if (grid()) grid()->REFRESH();
}

// The string_view makes this a comparison of text, not of pointers. Any kind other than "R" is
// handled as issued.
bool InvoiceList::received() const { return std::string_view(side_.kind) == "R"; }

// The cast is unchecked: invoices_ must really be the issued table. Callers either test received()
// first or, as in COLUMNA, rely on a column name that belongs to this book.
data::FEMITIDAS& InvoiceList::issuedTable() const {
    return static_cast<data::FEMITIDAS&>(invoices_);
}

data::FRECIBIDAS& InvoiceList::receivedTable() const {
    return static_cast<data::FRECIBIDAS&>(invoices_);
}

std::string InvoiceList::AGENTE() const {
    return received() ? receivedInvoiceParty(receivedTable(), true)
                      : issuedInvoiceParty(issuedTable(), true);
}

data::JSERVER& InvoiceList::parties() const {
    return data::companyTable<data::JSERVER>(side_.partyTable);
}

// The second search runs only when the first one answers false.
bool InvoiceList::BUSCA(const std::string& text) {
    return BUSCAQERB(owner(), side_.table, text) || BUSCAERX(owner(), side_.table, text);
}

Value InvoiceList::EDITA(std::uint32_t record) {
    const auto edit = [this, record] {
        const std::uint32_t saved = side_.editOne(owner(), record, nullptr);
        // The editor's allocation page may have changed what the row shows.
        information_.activities().RESET();
        // The saved record goes back as a number; a result of 0 becomes an empty Value.
        return saved > 0 ? Value(double(saved)) : Value();
    };
    // A new invoice on a filtered list goes through XNUEVO, which is given the editing step as a
    // callback. Stored records, and new ones on an unfiltered list, open the editor directly.
    if (record == 0 && SIFILTRANDO()) return XNUEVO(edit);
    return edit();
}

// A received invoice's linked investment goods go with it unless the user
// says otherwise.
Value InvoiceList::BORRA() {
    const bool deleted = BORRAER(owner(), side_.kind, true, received());
    // Runs whatever BORRAER answered, so a refused deletion resets the activities too.
    information_.activities().RESET();
    return Value(deleted);
}

void InvoiceList::BORRATODAS() {
    BORRATODASER(owner(), side_.kind);
    // Leaves the table on its last remaining record; the redraw is left to OTROS.
    invoices_.GOBOTTOM();
}

Value InvoiceList::COLUMNA(Symbol key) {
    const std::string& name = key.name();
    if (name == "NUMFACTURA") {
        const settings::RPARAMETROS& company = settings::companySettings();
        // The number is worked out by registration date, which the two books keep in different
        // fields, then put through the company's template for that book and trimmed.
        return Value(std::string(runtime::alltrim(
            received()
                ? settings::PLANTREC(
                      company, accounting::numbering(receivedTable(), receivedTable().REGFECHA()))
                : settings::PLANTEMI(
                      company, accounting::numbering(issuedTable(), issuedTable().FREGISTRO())))));
    }
    if (name == "NOMCLIENTE") return Value(issuedInvoiceParty(issuedTable()));
    if (name == "NOMPROVEEDOR") return Value(receivedInvoiceParty(receivedTable()));
    if (name == "PENDIENTE") {
        // What is still owed is kept negative on a received invoice's due
        // dates.
        const double pending =
            treasury::VTOS_PENDIENTE(side_.kind, invoices_.FIELDGET("NUMERO").asNumber());
        // The sign is turned for display: a received invoice with -120.50 pending shows 120.50,
        // while an issued one keeps its sign.
        return Value(common::PNUMERO(received() ? -pending : pending));
    }
    return invoiceListColumn(invoices_, side_.kind, side_.table, name, information_);
}

void InvoiceList::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) {
    if (currentRow) return;
    // pendingColour is a pointer to a settings member, so the colour is looked up at every
    // painting and a changed setting needs no new list.
    paintInvoiceRow(grid, invoices_, side_.kind, side_.table,
                    settings::programSettings().*side_.pendingColour);
}

bool InvoiceList::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    const std::string& name = field.name();
    // The cells common to both books are tried first; the book's own writer sees the value only if
    // that call did not take it.
    if (writeInvoiceListCell(invoices_, record, name, value, information_)) return true;
    return received() ? writeInvoiceCell(receivedTable(), record, name, value)
                      : writeInvoiceCell(issuedTable(), record, name, value);
}

void InvoiceList::GRIDCAMBIAORDEN(Symbol, Symbol field) {
    const std::string& name = field.name();
    // Any other column leaves the order, the current record and the grid as they were.
    if (name != "FECHA" && name != "NUMFACTURA") return;
    invoices_.SETORDER(name == "FECHA" ? side_.dateOrder : side_.numberOrder);
    invoices_.GOBOTTOM();
    refresh();
}

std::optional<runtime::DateRange> InvoiceList::askRange() {
    return accounting::LEEDESDEHASTACONTA(owner());
}

std::optional<std::pair<std::string, double>> InvoiceList::askAmountCondition() {
    return askGrossCondition(owner());
}

void InvoiceList::showAccumulated() { showAccumulatedParties(owner(), parties(), !received()); }

std::vector<std::string> InvoiceList::askDateFields() {
    return chooseDateFields(owner(), side_.dateFields, side_.dateFieldsWidth);
}

void InvoiceList::printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                             std::vector<Value> columnSets, int job) {
    constexpr int kWidth = 124;
    printing::printFormLines(owner(), title, kWidth, lines, std::move(columnSets), job);
}

void InvoiceList::partyInvoices() {
    const std::optional<double> party = askParty();
    if (!party) return;
    *side_.preset = *party;
    // The party is already kept in the preset when the dates are asked, so cancelling the range
    // does not undo it: the list is still filtered, with an empty range. FACTURAR and ASOCIAR
    // later start from that preset.
    showPartyInvoices(invoices_, side_.kind, *party, askRange());
    core::GR_LIMPIA();
}

// Leaving the switch with break redraws the grid, while the early returns skip it. Either way the
// answer is an empty Value.
Value InvoiceList::OTROS(int item) {
    QWidget* window = owner();
    const std::string transferName = TRADUCE_(side_.transferName);
    switch (item) {
        case 1:
            // Showing every invoice also clears the party preset, so that the two stay in step.
            showAllInvoices(invoices_, side_.kind);
            *side_.preset = 0;
            break;
        case 2:
            if (const auto range = askRange()) {
                ui::FILTRADESDEHASTA(invoices_, *range);
                invoices_.GOBOTTOM();
            }
            break;
        case 3:
            partyInvoices();
            break;
        case 4:
            partyTotals();
            break;
        case 5:
            partyListing();
            break;
        case 6:
            if (!accounting::CAMBIARNUMERACION(window, side_.table)) return Value();
            break;
        case 7:
            accounting::TRASVASEEXPORTA(window, side_.table, transferName);
            break;
        case 8:
            accounting::TRASVASEIMPORTA(window, side_.table, transferName);
            break;
        case 9:
            accounting::REFASIGNARTODOS(window, side_.table, side_.kind);
            break;
        case 10:
            BORRATODAS();
            break;
        case 11:
        case 12:
        case 13:
            // Items 11, 12 and 13 become modes 1, 2 and 3.
            CAMBIOFECHATODAS(item - 10);
            break;
        case kInvoiceFromNewNote:
            FACTURAR();
            break;
        case kInvoiceFromChosenNotes:
            // The record it answers is not needed here, as ASOCIAR has already moved the table to
            // it.
            ASOCIAR();
            break;
        default:
            // These item numbers are data of the book, so they cannot be case labels. A fixed case
            // above wins if a number coincides, and sideItem gets what is left.
            if (item == side_.marksItem) {
                if (!accounting::MARCA_OTROS(window, &invoices_, side_.table)) return Value();
            } else if (item == side_.paymentsItem) {
                printPaymentsOfList(window, invoices_, side_.kind, TRADUCE_(side_.paymentsTitle),
                                    side_.paymentsJob);
            } else if (item == side_.formatsItem) {
                launchFormats();
            } else if (!sideItem(item)) {
                return Value();
            }
    }
    refresh();
    return Value();
}

void InvoiceList::partyTotals() {
    std::optional<runtime::DateRange> range;
    // Dates are asked only when the list has neither a filter text nor a predicate. With a filter,
    // or when the question is cancelled, range stays empty.
    if (invoices_.filterState().text.empty() && !invoices_.filterState().predicate) {
        range = askRange();
    }
    if (!(received() ? ACUMULAIMPORTESPROVEEDORES(receivedTable(), range)
                     : ACUMULAIMPORTESCLIENTES(issuedTable(), range)))
        return;
    // The callback captures this, so the list must still exist whenever it is run.
    showPartiesByGross(parties(), askAmountCondition(), [this] { showAccumulated(); });
}

void InvoiceList::partyListing() {
    const bool byName = core::PREGUNTA(TRADUCE_(side_.listing.question) + "\r\n" +
                                       TRADUCE_("¿ Ordenamos por nombre ?"));
    // The waiting message covers the gathering of the lines and is taken down before printing
    // starts.
    core::MENSESPERA(TRADUCE_(side_.listing.wait));
    const std::vector<printing::FormLine> lines =
        received() ? LINEASLISTADOPORPROVEEDORES(receivedTable(), byName)
                   : LINEASLISTADOPORCLIENTES(issuedTable(), byName);
    core::FINMENSESPERA();
    // Wraps a column array in a Value, the form in which printLines takes its sets.
    const auto set = [](runtime::Array columns) {
        return Value(std::make_shared<runtime::Array>(std::move(columns)));
    };
    runtime::Array invoiceColumns{
        printing::formColumn(16, "C", "I"), printing::formColumn(15, "C", "D", "NUMERO", "Número"),
        printing::formColumn(15, received() ? "F" : "D", "C", "FECHA", "Fecha")};
    // The supplier's own invoice number goes between the date and the amount, so it has to be
    // added before the two amount columns.
    if (received())
        invoiceColumns.push_back(
            printing::formColumn(15, "C", "I", "NUMPROV", "Factura Proveedor"));
    invoiceColumns.push_back(printing::formColumn(15, "N", "D", "IMPORTE", "Importe"));
    invoiceColumns.push_back(printing::formColumn(15, "N", "D", "PENDIENTE", "Pendiente"));
    printLines(lines, TRADUCE_(side_.listing.title),
               {set({printing::formColumn(15, "C", "C", "CUENTA", "Cuenta"),
                     printing::formColumn(40, "C", "I", side_.listing.partyKey,
                                          side_.listing.partyCaption),
                     printing::formColumn(22, "N", "D", "TOTAL", "Total")}),
                set(std::move(invoiceColumns))},
               side_.listing.job);
}

void InvoiceList::CAMBIOFECHATODAS(int mode) {
    // The confirmation comes before any question about fields or dates.
    if (!common::MOVIMIENTOPELIGROSO(TRADUCE_("cambio de fecha de facturas"))) return;
    // askDateFields is an argument, so its dialog is answered before askDateChange opens. An empty
    // answer leaves the invoices untouched.
    const auto change = askDateChange(mode, askDateFields());
    if (!change) return;
    if (received())
        CAMBIAFECHASRECIBIDAS(receivedTable(), *change);
    else
        CAMBIAFECHASEMITIDAS(issuedTable(), *change);
}

// Without editing, the list gets an empty menu in place of the book's.
void InvoiceList::setUpWindow(ui::JDLV& window, bool editing, bool standAlone) {
    setUpInvoiceList(window, *this,
                     {side_.table, side_.caption, side_.chooserCaption, TRADUCE_(side_.searchHelp),
                      side_.helpTopic, side_.defaultColumns},
                     side_.columns(), editing ? side_.menu() : runtime::Array{}, editing,
                     standAlone);
}

void InvoiceList::FACTURAR() {
    // The namespace is needed: the method's own name hides the free function. The callback moves
    // to the record it is given and redraws at once, ahead of the redraw in OTROS.
    invoicing::FACTURAR(owner(), side_.kind, *side_.preset, [this](std::uint32_t record) {
        invoices_.GOTO(record);
        refresh();
    });
}

Value InvoiceList::ASOCIAR() {
    const std::uint32_t record = invoicing::ASOCIAR(owner(), side_.kind, *side_.preset);
    // Record 0 means no invoice came out of it, and the table stays where it was.
    if (record == 0) return {};
    invoices_.GOTO(record);
    return Value(double(record));
}

}  // namespace vyr::invoicing
