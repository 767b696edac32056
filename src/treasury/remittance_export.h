#pragma once

#include <functional>
#include <string>
#include <vector>

#include "output/xfusion.h"
#include "platform/window_handle.h"
#include "printing/document_formats.h"
#include "runtime/date.h"
#include "treasury/movement_print_protocol.h"
#include "treasury/remittances.h"

namespace vyr::treasury {

// The hand-over of a remittance to its bank: a data table of the collected
// issued-invoice due dates that an allow-listed bank-file script (in the
// program folder's "exten\internas\Remesas\") reads through the external
// runner, and the print protocol of its document formats (kind "RM").

// One record of the data table.
struct RemittanceExportRow {
    std::string CUENTA, NOMBRE, NIF, DOMICILIO, LOCALIDAD, PROVINCIA, COD_POSTAL;
    double IMPORTE = 0;
    std::string BANCO_DIG, BANCO_TIT, MANDATO;
    runtime::Date F_MANDATO;
    std::string BIC;
    runtime::Date FEMISION, FVTO;
    std::string TEXTO, TEXTO1;
};

// The records of the lines that collect a due date of an issued invoice of
// an existing customer, in line order; every other line from the second on
// is named in `refused` (it cannot go in the bank file).
struct RemittanceExport {
    std::vector<RemittanceExportRow> rows;
    std::vector<std::string> refused;
};
RemittanceExport remittanceExportRows(const Remittance& remittance);

// The first text line of the delivery notes of issued invoice `invoice`
// (TEXTO1 of a record); the notes live above this library, so the programs
// install it. Unset, TEXTO1 stays empty.
using RemittanceNoteLine = std::function<std::string(double invoice)>;
RemittanceNoteLine& remittanceNoteLine();

// The runner's parameters for a script, in their order: ORIGEN, DESTINO,
// DECIMALES, FDATOS, then the bank of the first own due date (BANCO,
// SUCURSAL and NUMERO_CUENTA, each only when there is one and it is not
// empty) and FVTO (that due date's date, or today's).
std::vector<output::ParameterRow> remittanceParameters(const Remittance& remittance,
                                                       const std::string& script,
                                                       const std::string& destination,
                                                       const std::string& dataTable);

// The default name of the bank file: the company's prefix, "RM" and the
// day, month and year (two digits each), made a valid file name.
std::string remittanceFileName(runtime::Date today);

// EXPORTARMENU: the script chosen by the user, the file it is to write, the
// data table (removed after the run) and the run. Lines left out are
// listed to the user first. False when nothing ran.
bool EXPORTARREMESA(platform::WindowHandle owner, const Remittance& remittance);

// The print protocol of a remittance as the editor shows it.
//
// Variables: FECHA, TEXTO, TOTAL, VENCIMIENTO (the date of the first due
// date on the remittance's own account), CUENTA and NOMBRECUENTA (the
// remittance account), NOTA_0 to NOTA_10, and the IA_ (additional
// information) and CTA_ (account groups and accounts) families as the
// editor's pages answer them; any other name, and a family without its
// page, prints 18 plus signs. Detail columns: TIPO, COBRO, PAGO, NUMERO,
// TEXTO, FECHA and FECHAVTO of payment lines 2 on.
class RemittancePrintProtocol : public printing::FormatPrintOwner {
public:
    using PageVariables = MovementPrintProtocol::PageVariables;

    explicit RemittancePrintProtocol(const Remittance& remittance) : remittance_(remittance) {}

    PageVariables& pages() { return pages_; }

    std::vector<printing::CLAPUFORM> FMINITRABAJO(int job) override;
    std::vector<printing::FormatVariable> FMLISTAVARIABLES() override;
    int FMNUMAPUNTES() override;
    std::vector<std::string> FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                      int row) override;
    std::string FMVARIABLE(const std::string& name) override;

private:
    const Remittance& remittance_;
    PageVariables pages_;
    int line_ = 0;
};

}  // namespace vyr::treasury
