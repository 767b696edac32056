#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "invoicing/windows/invoice_list.h"
#include "invoicing/windows/invoice_list_common.h"
#include "printing/jrepform.h"
#include "runtime/date.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::data {
class FEMITIDAS;
}

namespace vyr::invoicing {

class CLINFOADICIONAL;
class EMIIMPRESION;

// PONETIQUETASDLV: appends to a list's grid columns one column per defined
// additional-information label of the table's kind, in letter order: key
// "IA" and the letter, computed, 20 wide, the label as header, left-aligned,
// edited in place as text of up to 64 characters.
void PONETIQUETASDLV(int table, ui::GridDefinitions& columns);

// VEMITIDAS: the list of the company's issued invoices (table 4), with
// what the issued book has of its own: the customer's columns, the
// registration date from the invoice date, self-invoices, the mail merge,
// the continuous printing with delivery notes and the issued documents'
// formats. The table must outlive the window.
class VEMITIDAS : public InvoiceList {
public:
    VEMITIDAS(ui::ListSource& source, data::FEMITIDAS& invoices);
    ~VEMITIDAS() override;

    // The grid columns: number, date, party, total, pending, registration
    // date, ticked, cash-basis, notes, due date, pending due date,
    // references and register number, then the mark column and, as the
    // general settings say, the additional-information and activity
    // columns.
    static std::shared_ptr<ui::GridDefinitions> columns();
    // The "Otros" items (numbered from 1, submenu titles taking none), with
    // the marks submenu and the document-format entry.
    static runtime::Array otrosMenu();

    // The list of the invoices shown, through the print options and the
    // report window.
    void IMPRIME() override;

    // "Acumular importes por Cliente" and "Listado por Clientes".
    void MOSTRARIMPORTECLIENTES() { partyTotals(); }
    void LISTADOPORCLIENTES() { partyListing(); }
    // "Impresión continua de facturas con albarán": after the user confirms
    // the count, the listed invoices of a customer go to the delivery notes'
    // printing, which prints those that invoice notes.
    void IMPRESIONCONTINUA();

    // The mail merge of the current invoice, or only the page of its merge
    // keys titled "Factura <number> de <party>".
    void FUSION(bool keysOnly);

    data::FEMITIDAS& invoices() const { return invoices_; }

protected:
    // Date change 4 (the registration date from the invoice date), new
    // self-invoices, the mail merge and the continuous printing.
    bool sideItem(int item) override;
    void launchFormats() override;
    // The customer list as a chooser.
    std::optional<double> askParty() override;

private:
    data::FEMITIDAS& invoices_;
    // The rows of the last print in a document format, which runs after the
    // formats menu has answered.
    std::unique_ptr<EMIIMPRESION> formatRows_;
};

// Sets the list up in its window as EDICIONEMITIDAS shows it: caption
// ("Edición de facturas Emitidas" standing alone, "Elija una factura
// Emitida" as a chooser), search help, 15 rows at least, row colours, Enter
// choosing on cells that do not edit, the "Otros" menu when editing is
// allowed, the layout of table 4 and its record filters.
void SETUPEMITIDAS(ui::JDLV& window, VEMITIDAS& logic, bool editing, bool standAlone);

// EDICIONEMITIDAS: the list over `invoices` as given (null: the registry's
// table 4 in the company's list order, unfiltered, on its last invoice),
// restricted to `customer` for new invoices (NCLIENTEEMITIDAS, cleared when
// the window closes). As a chooser (`standAlone` false) the chosen invoice
// is left in the result array.
void EDICIONEMITIDAS(QWidget* owner, bool editing, bool standAlone, data::FEMITIDAS* invoices,
                     double customer);

// Installs the list where other windows open it, a customer's invoices from
// the customer list (the supplier side is passed on to what was installed
// before), and the related-entity columns of the lists below the invoices.
// Call once at start-up.
void installIssuedInvoiceList();

}  // namespace vyr::invoicing
