/*
 * Copies the stored lines of one commercial document into the line table of the document being
 * edited, and answers the questions a copy depends on: whose party it takes, whether its items are
 * priced again and which table holds the source. copyDocumentLines does the main work: it reads
 * the source lines, lets COPIAPREVIOS clear or keep what the grid holds, then appends row by row.
 * Pricing comes in as a callback, so nothing here depends on the class that owns the grid.
 */
#include "commerce/document_copies.h"

#include <cmath>

#include "commerce/document_amounts.h"
#include "commerce/document_lines.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fapuntes.h"
#include "data/farticulos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "ui/jtabla.h"

namespace vyr::commerce {

using runtime::Value;

bool copyTakesParty(const std::string& source, const std::string& target) {
    if (source == "E" || source == "P") return target == "E" || target == "P" || target == "F";
    if (source == "R" || source == "C") return target == "R" || target == "C";
    if (source == "F") return target == "E" || target == "F";
    return false;
}

bool copyReprices(const std::string& source, bool direct) {
    if (source == "E") return false;
    if (source == "R") return true;
    return !direct;
}

int copySourceTable(const std::string& source) {
    if (source == "E") return data::kAlbaranesEmitidos;
    if (source == "R") return data::kAlbaranesRecibidos;
    if (source == "P") return data::kPresupuestos;
    if (source == "C") return data::kPedidosProveedores;
    // "F" falls through to here, and so does any letter not tested above.
    return data::kPedidosClientes;
}

bool COPIAPREVIOS(ui::JTABLA& lines) {
    long last = 0;
    for (long r = lines.RECCOUNT(); r >= 1 && last == 0; --r) {
        lines.GOTO(r);
        if (!storedText(lines.FIELDGET(Value("TIPO"))).empty()) last = r;
    }
    // With rows 1 to 3 filled and blank rows after them, last is 3: a yes cuts from row 4, so that
    // copied lines follow row 3 directly.
    if (last > 0 &&
        core::PREGUNTA(core::TRADUCE_("Existen ya apuntes, ¿ que hacemos : "
                                      "AÑADIMOS o BORRAMOS ?") +
                       "\r\n" + core::TRADUCE_("Pulse SI para AÑADIR y NO para BORRAR"))) {
        lines.BORRADESDE(last + 1);
        return false;
    }
    lines.ZAP();
    return true;
}

bool copyDocumentLines(ui::JTABLA& lines, const std::string& source, double number,
                       const CopiedItemPricer& reprice, long& lastAmountRow) {
    // Quotes and both sorts of order keep their lines in one table, delivery notes in another.
    const bool orders = source == "P" || source == "C" || source == "F";
    data::FAPUNTES& stored = orders
                                 ? data::companyTable<data::FAPUNTESPRE>(data::kApuntesPresupuestos)
                                 : data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes);
    const std::vector<runtime::Array> records = documentLineRecords(stored, source, number);
    if (records.empty()) return false;
    if (COPIAPREVIOS(lines)) lastAmountRow = 0;
    data::FARTICULOS& items = data::companyTable<data::FARTICULOS>(data::kArticulos);
    items.SETORDER(data::orders::articulos::kNumero);
    for (const runtime::Array& record : records) {
        lines.APPEND();
        for (int f = 1; f <= stored.FCOUNT(); ++f) {
            const std::string name = stored.FIELDNAME(f);
            // Fields are matched by name, because the grid's columns are not those of the stored
            // table; a stored field without a column is skipped. Element 0 of a record is no
            // field, so field f is element f.
            if (lines.FIELDPOS(Value(name)) > 0)
                lines.FIELDPUT(Value(name), record[static_cast<std::size_t>(f)]);
        }
        if (std::fabs(lines.FIELDGET(Value("IMPORTE")).asNumber()) > 0.001)
            lastAmountRow = lines.RECNO();
        if (storedText(lines.FIELDGET(Value("TIPO"))) != "0") continue;
        const double item = lines.FIELDGET(Value("ARTICULO")).asNumber();
        if (item > 0 && items.SEEK(Value(item))) {
            lines.FIELDPUT(Value("CODIGO"), Value(items.CODIGO()));
            lines.FIELDPUT(Value("EAN13"), Value(items.EAN13()));
            if (reprice) reprice(lines);
        } else {
            lines.FIELDPUT(Value("ARTICULO"), Value(0.0));
            lines.FIELDPUT(Value("TIPO"), Value("1"));
        }
    }
    return true;
}

}  // namespace vyr::commerce
