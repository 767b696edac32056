/*
 * Defines the stock card's printed columns and feeds the many-card report row by row.
 * IMPNUEVOREGISTRO moves through the card table and keeps the row's level in level_, and
 * IMPFUNCION then answers column keys according to that level. The keys built in FR_NIVELES and
 * those tested in IMPFUNCION must therefore stay in step.
 */
#include "commerce/stock_card_report.h"

#include "commerce/items.h"
#include "commerce/report_columns.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

using runtime::Symbol;
using runtime::Value;

// The columns read the card's own fields, but for the warehouse's name.
printing::CLCOLREPORT column(const char* key, const char* description, const char* header,
                             const char* type, int decimals, bool sum, int summable, int tableWidth,
                             double width, bool byDefault, int alignment) {
    // The initializer follows ReportColumn's member order, which differs from this function's
    // parameters: summable and sum come last.
    return reportColumn({key, std::string(key) != "ALMACEN", core::TRADUCE_(description),
                         core::TRADUCE_(header), type, decimals, tableWidth, width, byDefault,
                         alignment, summable, sum});
}

// An indent column with an empty heading, which callers place at a level by setting NNIVEL.
printing::CLCOLREPORT margin(double width, bool byDefault) {
    printing::CLCOLREPORT c;
    c.SCLAVE = Symbol("MARGEN");
    c.SICAMPO = false;
    c.CDESCRIPCION = core::TRADUCE_("MARGEN INICIAL");
    c.NANCHODBF = 12;
    c.DANCHO = width;
    c.SIPORDEFECTO = byDefault;
    c.NALINEACION = 2;
    return c;
}

}  // namespace

// The card is held by reference, so it must outlive the report.
StockCardReport::StockCardReport(CLSTOCK& card) : card_(card) {}

std::vector<printing::CLCOLREPORT> StockCardReport::FR_() {
    // These decimals also widen the table columns: with 2 quantity decimals, ENTRADA takes 14 + 2
    // = 16.
    const int qd = static_cast<int>(settings::companySettings().DECCANTIDADES);
    const int pd = static_cast<int>(settings::companySettings().DECPRECIOS);
    return {
        column("FECHA", "FECHA", "Fecha", "F", 0, false, 0, 10, 15.5, true, 3),
        column("TIPO", "TIPO", "Tipo", "C", 0, false, 0, 20, 14, true, 3),
        column("ENTRADA", "ENTRADA", "Entrada", "N", qd, true, 0, 14 + qd, 20, true, 1),
        column("SALIDA", "SALIDA", "Salida", "N", qd, true, 0, 14 + qd, 20, true, 1),
        column("STOCK", "STOCK", "Stock", "N", qd, true, 0, 14 + qd, 20, true, 1),
        column("PRECIO", "PRECIO", "Precio", "N", pd, false, 2, 14 + pd, 20, true, 1),
        column("DCTO", "DESCUENTO", "Dcto", "N", 2, true, 2, 6, 8, true, 1),
        column("QUIEN", "NOMBRE", "Nombre", "C", 0, false, 0, 64, 58, true, 2),
        column("ALBARAN", "ALBARAN", "Albarán", "C", 0, false, 0, 30, 24, true, 2),
        column("ARTICULO", "ARTICULO", "Artículo", "C", 0, false, 0, 128, 52.5, false, 2),
        column("NETO", "NETO", "Valor neto", "N", pd, false, 0, 14 + pd, 20, false, 1),
        column("PMEDIO", "PRECIO COSTE MEDIO", "Coste medio", "N", pd, false, 0, 14 + pd, 20, false,
               1),
        column("VENTRADA", "VALOR ENTRADA", "Valor Entrada", "N", -1, true, 0, 14 + pd, 20, false,
               1),
        column("VSALIDA", "VALOR SALIDA A PRECIO MEDIO", "Valor Salida", "N", -1, true, 0, 14 + pd,
               20, false, 1),
        column("VSTOCK", "VALOR STOCK", "Valor Stock", "N", -1, false, 2, 14 + pd, 20, false, 1),
        column("ALMACEN", "ALMACEN", "Almacén", "C", 0, false, 0, 64, 58, false, 2),
    };
}

// Derived from FR_, so a column added there also appears among the movements here. The name keeps
// the default level, movements take level 2 and totals level 3.
std::vector<printing::CLCOLREPORT> StockCardReport::FR_NIVELES() {
    std::vector<printing::CLCOLREPORT> all;
    printing::CLCOLREPORT name;
    name.SCLAVE = Symbol("NOMARTICULO");
    name.SICAMPO = false;
    name.CDESCRIPCION = core::TRADUCE_("ARTICULO");
    name.NANCHODBF = 128;
    name.DANCHO = 128;
    name.NALINEACION = 2;
    all.push_back(name);
    printing::CLCOLREPORT movementMargin = margin(10, false);
    movementMargin.NNIVEL = 2;
    all.push_back(movementMargin);
    // Collected apart so that the totals follow their own margin instead of mixing with the
    // movement columns.
    std::vector<printing::CLCOLREPORT> sums;
    for (printing::CLCOLREPORT c : FR_()) {
        c.NNIVEL = 2;
        // Cleared because the value depends on the row's level: IMPFUNCION supplies it instead of
        // a plain field read.
        c.SICAMPO = false;
        // The card table has its own totals rows, which the level 3 columns read.
        c.SISUMAR = false;
        const std::string key = c.SCLAVE.name();
        if (key == "ENTRADA" || key == "SALIDA" || key == "VENTRADA" || key == "VSALIDA") {
            printing::CLCOLREPORT s = c;
            s.NNIVEL = 3;
            // ENTRADA becomes SENTRADA, and IMPFUNCION strips the "S" to find the field again. A
            // key added to this test needs its "S" form added there too.
            s.SCLAVE = Symbol("S" + key);
            s.CDESCRIPCION = core::TRADUCE_("SUMA") + " " + c.CDESCRIPCION;
            s.CCABECERA = core::TRADUCE_("Suma") + " " + c.CCABECERA;
            sums.push_back(s);
        }
        all.push_back(c);
    }
    printing::CLCOLREPORT totalsMargin = margin(31, true);
    totalsMargin.NNIVEL = 3;
    all.push_back(totalsMargin);
    all.insert(all.end(), sums.begin(), sums.end());
    return all;
}

// Must run before IMPFUNCION is asked about a row, since it sets both the record and level_. At
// the end of the table it answers false and leaves level_ at the last row's value.
Value StockCardReport::IMPNUEVOREGISTRO(bool first) {
    data::JSERVER& t = *card_.card();
    if (first) {
        t.GOTOP();
    } else {
        t.SKIP();
    }
    if (t.EOF_()) return Value(false);
    level_ = static_cast<int>(t.FIELDGET("NIVEL").asNumber());
    return Value(true);
}

Value StockCardReport::IMPFUNCION(Symbol key) {
    data::JSERVER& t = *card_.card();
    const std::string k = key.name();
    if (k == "DCON") {
        if (level_ == CLSTOCK::kHeading) return Value(std::string("NE001\r\nLE000"));
        if (level_ == CLSTOCK::kTotals) return Value(std::string("LE000"));
        return Value(std::string());
    }
    // The heading row carries the item's name in its ARTICULO field; other rows give an empty
    // string.
    if (k == "NOMARTICULO")
        return level_ == CLSTOCK::kHeading ? t.FIELDGET("ARTICULO") : Value(std::string());
    // The full keys are listed because SALIDA and STOCK also start with "S": stripping SALIDA
    // would ask for a field ALIDA. SVENTRADA reads VENTRADA from the totals row.
    if (k.size() > 1 && k[0] == 'S' && level_ == CLSTOCK::kTotals &&
        (k == "SENTRADA" || k == "SSALIDA" || k == "SVENTRADA" || k == "SVSALIDA"))
        return t.FIELDGET(k.substr(1));
    // From here on only movement rows have values, so heading and totals rows leave the movement
    // columns empty.
    if (level_ != CLSTOCK::kMovement) return {};
    // Tested before the general field lookup, which would return the field's raw content instead
    // of the warehouse's name.
    if (k == "ALMACEN") return Value(warehouseName(t.FIELDGET("ALMACEN").asString()));
    // A key that names no field of the card table falls through to an empty value.
    if (t.FIELDPOS(k) > 0) return t.FIELDGET(k);
    return {};
}

}  // namespace vyr::commerce
