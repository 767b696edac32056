/*
 * Works out the texts and settings behind the list of commercial documents and the line grid of
 * their editor. The text functions read the record on which the caller's header table stands;
 * documentSavedText positions that table itself and then uses the number and party functions on
 * it. The setters change the shared settings in memory and then save them with GRABAR.
 * lineCountChoices turns a number of lines into a list position and NUMLINEASALBARAN turns it
 * back, so their offsets must change together.
 */
#include "commerce/document_list.h"

#include <algorithm>

#include "commerce/document_invoicing.h"
#include "commerce/document_kinds.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

using runtime::Value;

std::string invoiceText(const std::string& kind, double invoice) {
    if (invoice <= 0) return {};
    return std::string(runtime::alltrim(
        PLANTFACTURA(kind == "E" ? data::kEmitidas : data::kRecibidas, 1, invoice)));
}

}  // namespace

std::string documentInvoiceText(data::JSERVER& headers, const std::string& kind) {
    const std::string state = headers.FIELDGET("ESTADOREP").asString();
    if (runtime::alltrim(state).empty())
        return invoiceText(kind, headers.FIELDGET("FACTURA").asNumber());
    const double number = headers.FIELDGET("NUMERO").asNumber();
    data::JSERVER& rows = data::companyTable<data::JSERVER>(data::kRepartoAlbaranes);
    // The split table is shared through companyTable, so its position is marked before the order
    // and the record change, and restored after the loop.
    data::MARCAPOSICION position(&rows);
    rows.SETORDER(data::orders::reparto_albaranes::kAlbaran);
    rows.SEEK(Value(kind + runtime::str(number, 8)));
    std::string text;
    // The order keeps the rows of one delivery note together; the walk ends at the first row of
    // another kind or number, or at once when there is none.
    for (; !rows.EOF_() && rows.FIELDGET("TIPO").asString() == kind &&
           rows.FIELDGET("ALBARAN").asNumber() == number;
         rows.SKIP())
        text += " " + invoiceText(kind, rows.FIELDGET("FACTURA").asNumber());
    position.RECUPERA();
    if (!text.empty() && state == "P") text += " (" + core::TRADUCE_("Pte") + ")";
    return text;
}

std::string documentPartyName(data::JSERVER& headers, const std::string& kind) {
    const DocumentKind& k = documentKind(kind);
    const double number = headers.FIELDGET(k.partyField).asNumber();
    if (number <= 0) return {};
    const runtime::Array party = k.issued ? data::LEECLIENTE(number) : data::LEEPROVEEDOR(number);
    // The name is at index 2; a short array or another number at index 1 counts as no party.
    if (party.size() < 3 || party[1].asNumber() != number) return {};
    return std::string(runtime::rtrim(party[2].asString()));
}

std::string documentNumberText(data::JSERVER& headers, int table) {
    settings::DocumentoNumerado d;
    d.TIPONUM = headers.FIELDGET("TIPONUM").asString();
    d.CNUMERO = static_cast<long long>(headers.FIELDGET("CNUMERO").asNumber());
    d.FECHA = headers.FIELDGET("FECHA").asDate();
    d.CNUMALT = headers.FIELDGET("CNUMALT").asString();
    return std::string(runtime::alltrim(settings::PLANTALB(settings::companySettings(), d, table)));
}

std::string documentSavedText(const std::string& kind, std::uint32_t record) {
    const DocumentKind& k = documentKind(kind);
    data::JSERVER& headers = data::companyTable<data::JSERVER>(k.headerTable);
    headers.GOTO(record);
    return core::_2(core::TRADUCE_(k.savedText), documentNumberText(headers, k.headerTable),
                    documentPartyName(headers, kind));
}

bool CAMBIODECIMALES(bool quantities, long chosen) {
    if (chosen < 1) return false;
    const int decimals = static_cast<int>(chosen - 1);
    settings::RPARAMETROS& company = settings::companySettings();
    if (quantities) {
        company.DECCANTIDADES = decimals;
        // With 0 decimals nothing is asked and both fixing flags keep their earlier values. With
        // 2, the zeros put for %1 make the example read 123,00.
        if (decimals > 0) {
            const bool fixed = core::PREGUNTA(core::_1(
                core::TRADUCE_("Al mostrar cantidades podemos fijar los decimales o borrar los "
                               "ceros a la izquierda del punto decimal.%n%nPor ejemplo la "
                               "cantidad 123,%1 se mostrará :%n        Fijando decimales = "
                               "123,%1%n        Sin fijar decimales = 123%n%n¿ Fijamos "
                               "decimales ?"),
                std::string(static_cast<std::size_t>(decimals), '0')));
            company.SIFIJODECCANTIDADES = fixed;
            company.SIFIJODECPRECIOS = fixed;
        }
    } else {
        company.DECPRECIOS = decimals;
    }
    company.GRABAR();
    return true;
}

void ANCHOMAXIMO(const std::string& kind, double width) {
    // An accepted width loses its fraction: 64.7 is stored as "64", while 4, 128 and 200 store the
    // empty text.
    const bool whole = width < 5 || width > 128 || width == 128;
    settings::RPARAMETROS& company = settings::companySettings();
    company.ESCRIBIRCOMANDO(kind + "_ANCHOTEXTO",
                            whole ? std::string() : std::to_string(static_cast<int>(width)));
    company.GRABAR();
}

LineCountChoices lineCountChoices(int screenHeight, int rowHeight) {
    const settings::RPARGEN& program = settings::programSettings();
    LineCountChoices c;
    c.items.push_back(core::TRADUCE_("Máximo"));
    // A height of 1000 with rows of 18 gives 760 / 18 - 1 = 41, so the entries 12 to 41 take
    // positions 2 to 31. A low screen leaves "Máximo" alone.
    const int largest = (screenHeight - 240) / (rowHeight > 0 ? rowHeight : 18) - 1;
    for (int n = 12; n <= largest; ++n) c.items.push_back("     " + std::to_string(n));
    if (program.SIMAXALBARANES) {
        c.preselected = 1;
    } else if (program.NUMLINEASALBARAN - 10 >= 1) {
        // Entry n stands at position n - 10: 12 lines is position 2.
        c.preselected = program.NUMLINEASALBARAN - 10;
    }
    return c;
}

bool NUMLINEASALBARAN(long chosen) {
    if (chosen < 1) return false;
    settings::RPARGEN& program = settings::programSettings();
    program.SIMAXALBARANES = chosen == 1;
    // Choosing "Máximo" keeps the stored number of lines.
    if (chosen >= 2) program.NUMLINEASALBARAN = chosen + 10;
    program.GRABAR();
    return true;
}

int stretchedGridHeight(int designed, int screenHeight, int dialogHeight, int rowHeight) {
    const int row = rowHeight > 0 ? rowHeight : 18;
    // The 8 pixels are taken off before the division and added back after it. With 300 designed, a
    // screen of 800, a dialog of 600 and rows of 18, 492 / 18 gives 27 rows and a height of 494.
    const int rows = std::max(1, (designed + screenHeight - dialogHeight - 8) / row);
    return rows * row + 8;
}

}  // namespace vyr::commerce
