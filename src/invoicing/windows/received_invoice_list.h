#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/windows/invoice_list_common.h"
#include "printing/jrepform.h"
#include "printing/windows/xdlv.h"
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

// VRECIBIDAS: the list of the company's received invoices (table 14) as the
// table given shows them, in its order and filter: search by amount, number,
// date or text, new invoices and editing through the one-invoice entry,
// deletion, ticking, cash-basis VAT, register numbers, marks and additional
// information edited in place, row colours for ticked, marked and unpaid
// invoices, and the "Otros" menu. The table must outlive the window.
class VRECIBIDAS : public printing::XDLV {
public:
    VRECIBIDAS(ui::ListSource& source, data::FRECIBIDAS& invoices);
    ~VRECIBIDAS() override;

    unsigned declaredListHooks() const override { return Busca | Imprime | ConfFiltro; }
    unsigned declaredGridHooks() const override;

    // The grid columns: date, number, supplier's date and number, supplier,
    // total, pending, registration date, cash basis, ticked, notes, due
    // date, pending due date, references and register number, then the mark
    // column and, as the general settings say, the additional-information
    // and activity columns. The first seven are shown at first.
    static std::shared_ptr<ui::GridDefinitions> columns();
    // The "Otros" items (numbered from 1, submenu titles taking none), with
    // the marks submenu and the document-format entry.
    static runtime::Array otrosMenu();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    // The list of the invoices shown, through the print options and the
    // report window.
    void IMPRIME() override;
    runtime::Value OTROS(int item) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    void GRIDCAMBIAORDEN(runtime::Symbol grid, runtime::Symbol field) override;

    // The supplier text of the current invoice as formats print it.
    std::string AGENTE();
    // "Cambio general de las fechas": 1 to a date, 2 days added, 3 days
    // taken off, of the dates the user picks; after the dangerous-operation
    // check.
    void CAMBIOFECHATODAS(int mode);
    // "Acumular importes por Proveedor": the listed invoices' totals per
    // supplier (dated within a range asked for when the list is not
    // filtered), then the suppliers whose gross total passes the amount
    // condition asked for, in a supplier list showing the totals.
    void MOSTRARIMPORTEPROVEEDORES();
    // "Listado por Proveedores", sorted by name or by account as the user
    // says.
    void LISTADOPORPROVEEDORES();
    // "Albarán": new received delivery notes invoiced one after the other
    // while the user goes on; "Asociar": an invoice of chosen delivery
    // notes. Both for the list's supplier; the list moves to the last
    // invoice made.
    void FACTURAR();
    runtime::Value ASOCIAR();

    data::FRECIBIDAS& invoices() const { return invoices_; }

protected:
    // The journal's date-range dialog; nothing when cancelled.
    virtual std::optional<runtime::DateRange> askRange();
    // The supplier list as a chooser: the chosen supplier's number.
    virtual std::optional<double> askSupplier();
    // The date fields a date change moves: REGFECHA, FECHA, PRFECHA.
    virtual std::vector<std::string> askDateFields();
    // Prints the text lines through the report window.
    virtual void printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                            std::vector<runtime::Value> columnSets, int job);
    QWidget* owner() const;

private:
    void refresh();
    void supplierInvoices();

    data::FRECIBIDAS& invoices_;
    InvoiceListInformation information_;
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
