#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// VEMITIDAS: the list of the company's issued invoices (table 4) as the
// table given shows them, in its order and filter: search, new invoices,
// editing and deletion through the issued-invoice editor and deletion,
// ticking, cash-basis VAT, register numbers, marks and additional
// information edited in place, row colours for ticked, marked and pending
// invoices, and the "Otros" menu. The table must outlive the window.
class VEMITIDAS : public printing::XDLV {
public:
    VEMITIDAS(ui::ListSource& source, data::FEMITIDAS& invoices);
    ~VEMITIDAS() override;

    unsigned declaredListHooks() const override { return Busca | Imprime | ConfFiltro; }
    unsigned declaredGridHooks() const override;

    // The grid columns: number, date, party, total, pending, registration
    // date, ticked, cash-basis, notes, due date, pending due date,
    // references and register number, then the mark column and, as the
    // general settings say, the additional-information and activity
    // columns.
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

    // The party text of the current invoice as formats and merges print it.
    std::string AGENTE();
    void BORRATODAS();

    // "Acumular importes por Cliente": the listed invoices' totals per
    // customer (dated within a range asked for when the list is not
    // filtered), then the customers whose gross total passes the amount
    // condition asked for, in a customer list showing the totals.
    void MOSTRARIMPORTECLIENTES();
    // "Listado por Clientes", sorted by name or by account as the user says.
    void LISTADOPORCLIENTES();
    // "Cambio general de las fechas": 1 to a date, 2 days added, 3 days
    // taken off (of the dates the user picks), 4 the registration date from
    // the invoice date; after the dangerous-operation check.
    void CAMBIOFECHATODAS(int option);
    // "Albarán": new delivery notes invoiced one after the other while the
    // user goes on; "Asociar": an invoice of chosen delivery notes. Both for
    // the list's customer; the list moves to the last invoice made.
    void FACTURAR();
    runtime::Value ASOCIAR();
    // "Impresión continua de facturas con albarán": after the user confirms
    // the count, the listed invoices of a customer go to the delivery notes'
    // printing, which prints those that invoice notes.
    void IMPRESIONCONTINUA();

    // The mail merge of the current invoice, or only the page of its merge
    // keys titled "Factura <number> de <party>".
    void FUSION(bool keysOnly);

    data::FEMITIDAS& invoices() const { return invoices_; }

protected:
    // The journal's date-range dialog; nothing when cancelled.
    virtual std::optional<runtime::DateRange> askRange();
    // The customer list as a chooser: the chosen customer's number.
    virtual std::optional<double> askCustomer();
    // The gross-amount condition {operator, amount}; nothing without one.
    virtual std::optional<std::pair<std::string, double>> askAmountCondition();
    // The customers with their accumulated totals, over the customer table
    // as filtered and ordered.
    virtual void showAccumulated();
    // The date fields a date change moves ("FECHA", "FREGISTRO").
    virtual std::vector<std::string> askDateFields();
    // Prints the text lines through the report window.
    virtual void printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                            std::vector<runtime::Value> columnSets, int job);
    QWidget* owner() const;

private:
    void refresh();
    void customerInvoices();

    data::FEMITIDAS& invoices_;
    InvoiceListInformation information_;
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
