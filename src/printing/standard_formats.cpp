#include "printing/standard_formats.h"

#include <optional>
#include <string_view>
#include <vector>

#include "common/bulk_write_guard.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "printing/clfm.h"
#include "printing/clformatos.h"
#include "printing/format_store.h"
#include "printing/formatohoja.h"

namespace vyr::printing {

namespace {

constexpr int kRight = 1;
constexpr int kLeft = 2;
constexpr int kBold = 2;

// One format of the standard scope: its kind and number, its name, the
// name of its sheet, the document's title printed on it, the title and
// prefix of its party's variables, whether it falls due (an invoice prints
// its first due date, a delivery note has none), whether it prints the
// lines of the delivery notes (an invoice without them prints its
// observations and its VAT lines instead of an empty table of lines) and
// whether the document is a received invoice, known by its supplier's own
// number and date beside its entry number.
struct StandardKind {
    const char* kind;
    int number;
    const char* title;
    const char* sheetName;
    const char* heading;
    const char* partyTitle;
    const char* party;
    bool fallsDue;
    bool lines;
    bool received;
};

CLFMTEXTO text(const std::string& caption, double row, double column, double width,
               int alignment = kLeft, bool bold = false) {
    CLFMTEXTO t;
    t.CTEXTO = caption;
    t.DFILA = row;
    t.DCOLUMNA = column;
    t.DANCHO = width;
    t.NALINEACION = alignment;
    if (bold) t.NNEGRITA = kBold;
    return t;
}

CLFMVARIABLE variable(const std::string& name, double row, double column, double width,
                      int alignment = kLeft, bool bold = false, int rows = 1) {
    CLFMVARIABLE v;
    v.CVARIABLE = name;
    v.DFILA = row;
    v.DCOLUMNA = column;
    v.DANCHO = width;
    v.NALINEACION = alignment;
    v.NFILASOCUPADAS = rows;
    if (bold) v.NNEGRITA = kBold;
    return v;
}

CLFMAPUNTE detail(const char* field, double column, double width, int alignment) {
    CLFMAPUNTE a;
    a.SCAMPO = runtime::Symbol(field);
    a.DCOLUMNA = column;
    a.DANCHO = width;
    a.NALINEACION = alignment;
    return a;
}

CLFMLINEA rule(double row) {
    CLFMLINEA l;
    l.NTIPOLINEA = 1;
    l.NGROSOR = 1;
    l.DDESDEFILA = row;
    l.DHASTAFILA = row;
    l.DDESDECOLUMNA = 3;
    l.DHASTACOLUMNA = 62;
    return l;
}

// The VAT lines of a document from row `row` on: their headings, then one
// row for each of the three, each heading over its figures; beside them the
// base, the taxes and the total.
void vatBlock(FORMATOHOJA& sheet, double row) {
    using core::TRADUCE_;
    for (const CLFMTEXTO& t :
         {text(TRADUCE_("Base imponible"), row, 3, 14, kRight, true),
          text("%", row, 18, 6, kRight, true), text(TRADUCE_("Cuota"), row, 25, 12, kRight, true),
          text(TRADUCE_("Base :"), row + 1, 40, 10, kRight),
          text(TRADUCE_("Impuestos :"), row + 2, 40, 10, kRight),
          text(TRADUCE_("TOTAL :"), row + 4, 40, 10, kRight, true)})
        sheet.ATEXTOS.push_back(t);
    for (int n = 1; n <= 3; ++n) {
        const std::string vat = "IVA_" + std::to_string(n) + "_";
        sheet.AVARIABLES.push_back(variable(vat + "BASE", row + n, 3, 14, kRight));
        sheet.AVARIABLES.push_back(variable(vat + "PORC", row + n, 18, 6, kRight));
        sheet.AVARIABLES.push_back(variable(vat + "IMPORTE", row + n, 25, 12, kRight));
    }
    for (const CLFMVARIABLE& v :
         {variable("BASE", row + 1, 51, 11, kRight), variable("IVA", row + 2, 51, 11, kRight),
          variable("TOTAL", row + 4, 51, 11, kRight, true)})
        sheet.AVARIABLES.push_back(v);
    // Between the taxes and the total: a text stands on its row, above it.
    sheet.ALINEAS.push_back(rule(row + 2.6));
}

// The first due date of an invoice at row `row`.
void dueBlock(FORMATOHOJA& sheet, double row) {
    sheet.ATEXTOS.push_back(text(core::TRADUCE_("Vencimiento :"), row, 3, 13, kLeft, true));
    sheet.AVARIABLES.push_back(variable("VTO_1_FECHA", row, 17, 11));
    sheet.AVARIABLES.push_back(variable("VTO_1_IMPORTE", row, 29, 12, kRight));
}

// The sheet of an invoice or a delivery note on the 64 x 64 grid of an A4
// page: the company and the document at the top, the party in the window
// of an envelope; then either the lines in rows 17 to 44 under their
// headings, the VAT lines, the totals, an invoice's first due date and the
// observations, or, without lines, the observations (what the invoice is
// for) right under the party, followed by the VAT lines, the totals and the
// first due date.
std::string documentSheet(const StandardKind& k) {
    using core::TRADUCE_;
    FORMATOHOJA sheet(nullptr, "");
    const std::string p = k.party;
    sheet.AVARIABLES = {
        variable("_VEMP", 2, 3, 30, kLeft, true),
        variable("_IDdomicilio", 3, 3, 30),
        variable("_IDlocalidad", 4, 3, 30),
        variable("_IDnif", 5, 3, 30),
        variable(p + "NOMBRE", 9, 34, 28, kLeft, true),
        variable(p + "DOMICILIO", 10, 34, 28),
        variable(p + "COD_POSTAL", 11, 34, 6),
        variable(p + "LOCALIDAD", 11, 41, 21),
        variable(p + "PROVINCIA", 12, 34, 28),
        variable(p + "NIF", 13, 40, 22),
    };
    sheet.ATEXTOS = {
        text(TRADUCE_(k.heading), 2, 40, 22, kRight, true),
        text(TRADUCE_(k.partyTitle), 8, 34, 28, kLeft, true),
        text(TRADUCE_("NIF :"), 13, 34, 5),
    };
    if (k.received) {
        // The supplier's number and date first, as the invoice itself
        // shows them; the entry number and date it was booked with beside.
        const std::pair<const char*, const char*> numbers[] = {{"Nº factura :", "FACT_NUMERO"},
                                                               {"Fecha factura :", "FACT_FECHA"},
                                                               {"Nº de entrada :", "NUMERO"},
                                                               {"Fecha contable :", "FECHA"}};
        double row = 3;
        for (const auto& [label, name] : numbers) {
            sheet.ATEXTOS.push_back(text(TRADUCE_(label), row, 34, 15, kRight));
            sheet.AVARIABLES.push_back(variable(name, row, 50, 12));
            ++row;
        }
    } else {
        sheet.ATEXTOS.push_back(text(TRADUCE_("Número :"), 4, 40, 9, kRight));
        sheet.ATEXTOS.push_back(text(TRADUCE_("Fecha :"), 5, 40, 9, kRight));
        sheet.AVARIABLES.push_back(variable("NUMERO", 4, 50, 12));
        sheet.AVARIABLES.push_back(variable("FECHA", 5, 50, 12));
    }
    sheet.AVARIABLES.push_back(variable("_XNDETPaginas1", 62, 40, 22, kRight));
    if (!k.lines) {
        sheet.AVARIABLES.push_back(variable("NOTA_0", 16, 3, 59, kLeft, false, 12));
        sheet.ALINEAS.push_back(rule(29));
        vatBlock(sheet, 30);
        if (k.fallsDue) dueBlock(sheet, 37);
        // No detail rows: the page holds no lines.
        sheet.APFILA = 17;
        sheet.APNUMERO = 0;
        return sheet.ESCRIBE();
    }
    for (const CLFMTEXTO& t : {text(TRADUCE_("Concepto"), 15, 3, 30, kLeft, true),
                               text(TRADUCE_("Cantidad"), 15, 34, 8, kRight, true),
                               text(TRADUCE_("Precio"), 15, 43, 8, kRight, true),
                               text(TRADUCE_("Importe"), 15, 52, 10, kRight, true)})
        sheet.ATEXTOS.push_back(t);
    sheet.AAPUNTES = {detail("TEXTO", 3, 30, kLeft), detail("CANTIDAD", 34, 8, kRight),
                      detail("PRECIO", 43, 8, kRight), detail("IMPORTE", 52, 10, kRight)};
    sheet.ALINEAS = {rule(16), rule(45)};
    vatBlock(sheet, 46);
    if (k.fallsDue) dueBlock(sheet, 53);
    sheet.AVARIABLES.push_back(variable("NOTA_0", 56, 3, 59, kLeft, false, 4));
    sheet.APFILA = 17;
    sheet.APNUMERO = 28;
    return sheet.ESCRIBE();
}

// The sheet of a remittance: the company, the remittance's date, concept,
// account and due date at the top, the due dates it collects in rows 17 to
// 44 (kind, number, description, due date, amount), its total and its
// observations.
std::string remittanceSheet(const StandardKind& k) {
    using core::TRADUCE_;
    FORMATOHOJA sheet(nullptr, "");
    sheet.AVARIABLES = {
        variable("_VEMP", 2, 3, 30, kLeft, true),
        variable("_IDdomicilio", 3, 3, 30),
        variable("_IDlocalidad", 4, 3, 30),
        variable("_IDnif", 5, 3, 30),
        variable("FECHA", 8, 14, 12),
        variable("TEXTO", 9, 14, 48, kLeft, true),
        variable("CUENTA", 10, 14, 7),
        variable("NOMBRECUENTA", 10, 22, 40),
        variable("VENCIMIENTO", 11, 14, 12),
        variable("TOTAL", 46, 51, 11, kRight, true),
        variable("NOTA_0", 56, 3, 59, kLeft, false, 4),
        variable("_XNDETPaginas1", 62, 40, 22, kRight),
    };
    sheet.ATEXTOS = {
        text(TRADUCE_(k.heading), 2, 40, 22, kRight, true),
        text(TRADUCE_("Fecha :"), 8, 3, 10, kRight),
        text(TRADUCE_("Concepto :"), 9, 3, 10, kRight),
        text(TRADUCE_("Cuenta :"), 10, 3, 10, kRight),
        text(TRADUCE_("Vencimiento :"), 11, 3, 10, kRight),
        text(TRADUCE_("Tipo"), 15, 3, 7, kLeft, true),
        text(TRADUCE_("Número"), 15, 11, 8, kLeft, true),
        text(TRADUCE_("Descripción"), 15, 20, 22, kLeft, true),
        text(TRADUCE_("Vencimiento"), 15, 43, 8, kLeft, true),
        text(TRADUCE_("Importe"), 15, 52, 10, kRight, true),
        text(TRADUCE_("TOTAL :"), 46, 40, 10, kRight, true),
    };
    sheet.AAPUNTES = {detail("TIPO", 3, 7, kLeft), detail("NUMERO", 11, 8, kLeft),
                      detail("TEXTO", 20, 22, kLeft), detail("FECHAVTO", 43, 8, kLeft),
                      detail("COBRO", 52, 10, kRight)};
    sheet.ALINEAS = {rule(16), rule(45)};
    sheet.APFILA = 17;
    sheet.APNUMERO = 28;
    return sheet.ESCRIBE();
}

struct StandardFormat {
    StandardKind kind;
    std::string (*sheet)(const StandardKind&);
};

const StandardFormat kStandardFormats[] = {
    {{"FE", 1, "Factura", "Factura emitida", "Factura", "Cliente", "CL_", true, true, false},
     documentSheet},
    {{"FE", 2, "Factura sin albaranes", "Factura emitida sin albaranes", "Factura", "Cliente",
      "CL_", true, false, false},
     documentSheet},
    {{"FR", 1, "Factura recibida", "Factura recibida", "Factura recibida", "Proveedor", "PR_", true,
      true, true},
     documentSheet},
    {{"FR", 2, "Factura recibida sin albaranes", "Factura recibida sin albaranes",
      "Factura recibida", "Proveedor", "PR_", true, false, true},
     documentSheet},
    {{"AE", 1, "Albarán", "Albarán emitido", "Albarán", "Cliente", "CL_", false, true, false},
     documentSheet},
    {{"AR", 1, "Albarán recibido", "Albarán recibido", "Albarán recibido", "Proveedor", "PR_",
      false, true, false},
     documentSheet},
    {{"RM", 1, "Remesa", "Remesa de vencimientos", "Remesa", "", "", false, true, false},
     remittanceSheet},
};

// The memo of a shipped format: its one sheet, repeated for as many pages
// as the document's lines fill and printed always (a document without lines
// prints one page), shown in the preview, which prints it or makes its PDF
// file.
std::string shippedFormatMemo(int sheet) {
    return std::to_string(sheet) +
           "\xB7"
           "2\xB7"
           "1|VISTA=S\r\nCONFIMP=N";
}

// The sheet the stored format `number` of `kind` prints first; 0 when the
// scope has no such format. A format found whose memo is not the one shipped
// now is brought to it.
int shippedSheet(const std::string& folder, const char* kind, int number) {
    auto formats = openFormatTable(folder, true);
    if (!formats) return -1;
    for (formats->GOTOP(); !formats->EOF_(); formats->SKIP()) {
        if (formats->DELETED() || formats->TIPO() != std::string(kind) ||
            static_cast<int>(formats->NUMERO()) != number)
            continue;
        const std::vector<SheetLine> lines = formatSheetLines(formats->DATOS());
        if (lines.empty()) return -1;
        const std::string memo = shippedFormatMemo(lines.front().sheet);
        if (formats->DATOS() != memo) {
            const common::CompanyWriteLock lock;
            if (!lock.held() || !core::writableOrTell(*formats)) return -1;
            formats->DATOS(memo);
            if (!core::commitOrTell(*formats)) return -1;
        }
        return lines.front().sheet;
    }
    return 0;
}

}  // namespace

bool writeStandardFormats(const std::string& folder) {
    for (const auto& [k, buildSheet] : kStandardFormats) {
        const int shipped = shippedSheet(folder, k.kind, k.number);
        if (shipped < 0) return false;
        const std::string name = core::TRADUCE_(k.sheetName);
        if (shipped > 0) {
            // The standard scope is the program's own: nobody edits it, so a
            // sheet it shipped before is brought to what it ships now.
            const std::optional<SheetRecord> stored = readSheet(folder, k.kind, shipped);
            const std::string memo = buildSheet(k);
            if (stored && stored->memo != memo &&
                saveSheet(folder, k.kind, shipped, name, memo) == 0)
                return false;
            continue;
        }
        const int sheet = saveSheet(folder, k.kind, 0, name, buildSheet(k));
        if (sheet == 0) return false;
        const common::CompanyWriteLock lock;
        if (!lock.held()) return false;
        auto formats = openFormatTable(folder, true);
        if (!formats || !formats->APPEND()) return false;
        formats->TIPO(k.kind);
        formats->NUMERO(k.number);
        formats->TEXTO(core::TRADUCE_(k.title));
        formats->ENBLANCO(false);
        formats->COPIAS(0);
        formats->DATOS(shippedFormatMemo(sheet));
        if (!core::commitOrTell(*formats)) return false;
    }
    return true;
}

}  // namespace vyr::printing
