#include "printing/standard_formats.h"

#include <string_view>
#include <vector>

#include "common/bulk_write_guard.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "printing/clfm.h"
#include "printing/format_store.h"
#include "printing/formatohoja.h"

namespace vyr::printing {

namespace {

constexpr int kRight = 1;
constexpr int kLeft = 2;
constexpr int kBold = 2;

// One document kind of the standard scope: its format kind, its title, the
// prefix of its party's variables and whether it falls due (an invoice
// prints its first due date, a delivery note has none).
struct StandardKind {
    const char* kind;
    const char* title;
    const char* sheetName;
    const char* partyTitle;
    const char* party;
    bool fallsDue;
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

// The sheet of an invoice or a delivery note on the 64 x 64 grid of an A4
// page: the company and the document at the top, the party in the window
// of an envelope, the lines in rows 17 to 44, then VAT lines, totals, an
// invoice's first due date and the observations.
std::string documentSheet(const StandardKind& k) {
    using core::TRADUCE_;
    FORMATOHOJA sheet(nullptr, "");
    const std::string p = k.party;
    sheet.AVARIABLES = {
        variable("_VEMP", 2, 3, 30, kLeft, true),
        variable("_IDdomicilio", 3, 3, 30),
        variable("_IDlocalidad", 4, 3, 30),
        variable("_IDnif", 5, 3, 30),
        variable("NUMERO", 4, 50, 12),
        variable("FECHA", 5, 50, 12),
        variable(p + "NOMBRE", 9, 34, 28, kLeft, true),
        variable(p + "DOMICILIO", 10, 34, 28),
        variable(p + "COD_POSTAL", 11, 34, 6),
        variable(p + "LOCALIDAD", 11, 41, 21),
        variable(p + "PROVINCIA", 12, 34, 28),
        variable(p + "NIF", 13, 40, 22),
    };
    sheet.ATEXTOS = {
        text(TRADUCE_(k.title), 2, 40, 22, kRight, true),
        text(TRADUCE_("Número :"), 4, 40, 9, kRight),
        text(TRADUCE_("Fecha :"), 5, 40, 9, kRight),
        text(TRADUCE_(k.partyTitle), 8, 34, 28, kLeft, true),
        text(TRADUCE_("NIF :"), 13, 34, 5),
        text(TRADUCE_("Concepto"), 15, 3, 30, kLeft, true),
        text(TRADUCE_("Cantidad"), 15, 34, 8, kRight, true),
        text(TRADUCE_("Precio"), 15, 43, 8, kRight, true),
        text(TRADUCE_("Importe"), 15, 52, 10, kRight, true),
        text(TRADUCE_("Base imponible"), 46, 3, 14, kRight, true),
        text("%", 46, 18, 6, kRight, true),
        text(TRADUCE_("Cuota"), 46, 25, 12, kRight, true),
        text(TRADUCE_("Base :"), 47, 40, 10, kRight),
        text(TRADUCE_("Impuestos :"), 48, 40, 10, kRight),
        text(TRADUCE_("TOTAL :"), 50, 40, 10, kRight, true),
    };
    if (k.fallsDue)
        sheet.ATEXTOS.push_back(text(TRADUCE_("Vencimiento :"), 53, 3, 13, kLeft, true));
    for (int n = 1; n <= 3; ++n) {
        const std::string vat = "IVA_" + std::to_string(n) + "_";
        const double row = 46 + n;
        sheet.AVARIABLES.push_back(variable(vat + "BASE", row, 3, 14, kRight));
        sheet.AVARIABLES.push_back(variable(vat + "PORC", row, 18, 6, kRight));
        sheet.AVARIABLES.push_back(variable(vat + "IMPORTE", row, 25, 12, kRight));
    }
    for (const CLFMVARIABLE& v :
         {variable("BASE", 47, 51, 11, kRight), variable("IVA", 48, 51, 11, kRight),
          variable("TOTAL", 50, 51, 11, kRight, true),
          variable("NOTA_0", 56, 3, 59, kLeft, false, 4),
          variable("_XNDETPaginas1", 62, 40, 22, kRight)})
        sheet.AVARIABLES.push_back(v);
    if (k.fallsDue) {
        sheet.AVARIABLES.push_back(variable("VTO_1_FECHA", 53, 17, 11));
        sheet.AVARIABLES.push_back(variable("VTO_1_IMPORTE", 53, 29, 12, kRight));
    }
    sheet.AAPUNTES = {detail("TEXTO", 3, 30, kLeft), detail("CANTIDAD", 34, 8, kRight),
                      detail("PRECIO", 43, 8, kRight), detail("IMPORTE", 52, 10, kRight)};
    sheet.ALINEAS = {rule(16), rule(45), rule(49.5)};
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
        text(TRADUCE_(k.title), 2, 40, 22, kRight, true),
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
    {{"FE", "Factura", "Factura emitida", "Cliente", "CL_", true}, documentSheet},
    {{"FR", "Factura recibida", "Factura recibida", "Proveedor", "PR_", true}, documentSheet},
    {{"AE", "Albarán", "Albarán emitido", "Cliente", "CL_", false}, documentSheet},
    {{"AR", "Albarán recibido", "Albarán recibido", "Proveedor", "PR_", false}, documentSheet},
    {{"RM", "Remesa", "Remesa de vencimientos", "", "", false}, remittanceSheet},
};

}  // namespace

bool writeStandardFormats(const std::string& folder) {
    for (const auto& [k, buildSheet] : kStandardFormats) {
        {
            auto formats = openFormatTable(folder, true);
            if (!formats) return false;
            bool present = false;
            for (formats->GOTOP(); !formats->EOF_() && !present; formats->SKIP())
                present = !formats->DELETED() && formats->TIPO() == std::string(k.kind);
            if (present) continue;
        }
        const int sheet = saveSheet(folder, k.kind, 0, core::TRADUCE_(k.sheetName), buildSheet(k));
        if (sheet == 0) return false;
        const common::CompanyWriteLock lock;
        if (!lock.held()) return false;
        auto formats = openFormatTable(folder, true);
        if (!formats || !formats->APPEND()) return false;
        formats->TIPO(k.kind);
        formats->NUMERO(1);
        formats->TEXTO(core::TRADUCE_(k.title));
        formats->ENBLANCO(false);
        formats->COPIAS(0);
        // One sheet, printed once and always, shown in the preview, which
        // prints it or makes its PDF file.
        formats->DATOS(std::to_string(sheet) +
                       "\xB7"
                       "1\xB7"
                       "1|VISTA=S\r\nCONFIMP=N");
        if (!core::commitOrTell(*formats)) return false;
    }
    return true;
}

}  // namespace vyr::printing
