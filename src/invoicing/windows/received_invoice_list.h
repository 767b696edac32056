#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
class FRECIBIDAS;
}

namespace vyr::invoicing {

class RECIMPRESION;

// VRECIBIDAS: the list of the company's received invoices (table 14), with
// what the received book has of its own: the supplier's columns (its own
// invoice date and number among them), the search by the supplier's
// invoice and the received documents' formats. The table must outlive the
// window.
class VRECIBIDAS : public InvoiceList {
public:
    VRECIBIDAS(ui::ListSource& source, data::FRECIBIDAS& invoices);
    ~VRECIBIDAS() override;

    // The grid columns: date, number, supplier's date and number, supplier,
    // total, pending, registration date, cash basis, ticked, notes, due
    // date, pending due date, references and register number, then the mark
    // column and, as the general settings say, the additional-information
    // and activity columns. The first seven are shown at first.
    static std::shared_ptr<ui::GridDefinitions> columns();
    // The "Otros" items (numbered from 1, submenu titles taking none), with
    // the marks submenu and the document-format entry.
    static runtime::Array otrosMenu();

    // The list of the invoices shown, through the print options and the
    // report window.
    void IMPRIME() override;

    // "Acumular importes por Proveedor" and "Listado por Proveedores".
    void MOSTRARIMPORTEPROVEEDORES() { partyTotals(); }
    void LISTADOPORPROVEEDORES() { partyListing(); }

    data::FRECIBIDAS& invoices() const { return invoices_; }

protected:
    void launchFormats() override;
    // The supplier list as a chooser.
    std::optional<double> askParty() override;

private:
    data::FRECIBIDAS& invoices_;
    // The rows of the last print in a document format, which runs after the
    // formats menu has answered.
    std::unique_ptr<RECIMPRESION> formatRows_;
};

// Sets the list up in its window as EDICIONRECIBIDAS shows it: caption
// ("Edición de facturas Recibidas" standing alone, "Elija una factura
// Recibida" as a chooser), search help, 15 rows at least, row colours, Enter
// choosing on cells that do not edit, the "Otros" menu when editing is
// allowed, the layout of table 14 and its record filters.
void SETUPRECIBIDAS(ui::JDLV& window, VRECIBIDAS& logic, bool editing, bool standAlone);

// EDICIONRECIBIDAS: the list over `invoices` as given (null: the registry's
// table 14 in the company's list order, unfiltered, on its last invoice),
// with new invoices tied to `supplier` (NPROVEEDORRECIBIDAS, cleared when
// the window closes). As a chooser (`standAlone` false) the chosen invoice
// is left in the result array.
void EDICIONRECIBIDAS(QWidget* owner, bool editing, bool standAlone, data::FRECIBIDAS* invoices,
                      double supplier);

// Installs the list where the supplier list opens a supplier's invoices.
// Call once at start-up, after the issued list's install.
void installReceivedInvoiceList();

}  // namespace vyr::invoicing
