/*
 * Defines the VAT columns of a listing and computes their values, with the column key as the only
 * link between the two halves. FR_COLUMNASIVA writes the type number and a suffix letter into each
 * key, and FR_MIRAIVA takes the key apart again by character position. A change to the key's
 * layout therefore has to be made in both functions.
 */
#include "invoicing/vat_rate_columns.h"

#include <string>

#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fiva.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/vat_lines.h"
#include "invoicing/vat_types.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace {

printing::CLCOLREPORT column(const std::string& key, const std::string& description,
                             const std::string& header) {
    printing::CLCOLREPORT c;
    // Not a table field: the value has to come from FR_MIRAIVA, which receives the same text as
    // SCLAVE.
    c.SICAMPO = false;
    c.SCLAVE = runtime::Symbol(key);
    c.CDESCRIPCION = description;
    c.CCABECERA = header;
    c.CTIPO = "N";
    c.NDECIMALES = -1;
    c.SIPUNTOS = true;
    c.SISUMAR = true;
    c.NANCHODBF = 14;
    c.DANCHO = 20;
    c.SIPORDEFECTO = false;
    c.NALINEACION = 1;
    return c;
}

}  // namespace

void FR_COLUMNASIVA(std::string_view kind, std::vector<printing::CLCOLREPORT>& columns) {
    using core::TRADUCE_;
    const std::string label = settings::companySettings().ETIIVA;
    // The shared table is walked in its order by kind and number and left
    // after the kind's last type, in that order.
    data::FIVA& types =
        data::companyTable<data::FIVA>(data::kTiposIva, data::orders::tipos_iva::kNumero);
    // A kind that is not exactly one letter adds no columns, though the table has already been
    // switched to number order by then.
    if (kind.size() != 1) return;
    for (types.SEEK(runtime::Value(kind)); !types.EOF_() && types.TIPO() == kind; types.SKIP()) {
        if (types.INACTIVO()) continue;
        // Type 21 gives "IVA_021", and the suffix makes it eight characters, the least FR_MIRAIVA
        // accepts.
        const std::string key = "IVA_" + runtime::strZero(types.NUMERO(), 3);
        const std::string text(runtime::rtrim(types.TEXTO()));
        columns.push_back(column(key + "B", TRADUCE_("BASE IMPONIBLE") + " " + text,
                                 TRADUCE_("BI") + " " + text));
        columns.push_back(column(key + "I", label + " " + text, TRADUCE_("Importe") + " " + text));
        columns.push_back(column(key + "T", core::_1(TRADUCE_("BASE MAS %1"), label) + " " + text,
                                 core::_1(TRADUCE_("Base+%1"), label) + " " + text));
    }
}

double FR_MIRAIVA(std::string_view key, const std::vector<runtime::Array>& lines) {
    if (key.size() < 8) return 0;
    // For "IVA_021T" the characters at 4 to 6 give 21 and the rest, from 7 on, is "T". An unknown
    // suffix adds nothing, so the result is 0.
    const double number = runtime::val(key.substr(4, 3));
    const std::string_view suffix = key.substr(7);
    double sum = 0;
    for (const runtime::Array& line : lines) {
        // Rows from LEEIVAFACTURACC carry numbers raised by 10000, so they match no three-digit
        // key.
        if (rowElement(line, vat_line::kNumero).asNumber() != number) continue;
        const double base = rowElement(line, vat_line::kBase).asNumber();
        const double vat = rowElement(line, vat_line::kIvaTotal).asNumber();
        if (suffix == "B") sum += base;
        if (suffix == "I") sum += vat;
        // A line with base 100 and VAT 21 adds 100 to "B", 21 to "I" and 121 to "T".
        if (suffix == "T") sum += base + vat;
    }
    return sum;
}

}  // namespace vyr::invoicing
