/*
 * Builds the title and the column set of the printed list of documents, both chosen by the letter
 * of the document kind. The columns are first gathered as ReportColumn rows in their final order,
 * and turned into the report's own type by reportColumn at the end. amount and link fill in the
 * values that columns of one sort share.
 */
#include "commerce/document_list_report.h"

#include "commerce/document_kinds.h"
#include "commerce/report_columns.h"
#include "core/traduce.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {

namespace {

constexpr int kRight = 1;
constexpr int kLeft = 2;
constexpr int kCentre = 3;
constexpr int kByType = 0;

ReportColumn amount(const char* key, const std::string& description, const std::string& header) {
    return {key, false, description, header, "N", -1, 14, 24.5, false, kRight, kByType, true};
}

// Takes untranslated texts and translates them here, while amount receives them ready, since the
// VAT name is a company setting that goes in untranslated.
ReportColumn link(const char* key, const char* description, const char* header) {
    using core::TRADUCE_;
    return {key, false, TRADUCE_(description), TRADUCE_(header), "C", 0, 20, 14, false, kCentre};
}

}  // namespace

std::string documentListReportTitle(const std::string& kind) {
    switch (documentKind(kind).letter) {
        case 'E':
            return core::TRADUCE_("albaranes emitidos");
        case 'R':
            return core::TRADUCE_("albaranes recibidos");
        case 'P':
            return core::TRADUCE_("Presupuestos");
        case 'C':
            return core::TRADUCE_("pedidos a proveedores");
        // Reached by customer orders, "F", and by a letter without a case of its own.
        default:
            return core::TRADUCE_("pedidos de clientes");
    }
}

std::vector<printing::CLCOLREPORT> documentListReportColumns(const std::string& kind) {
    using core::TRADUCE_;
    const DocumentKind& k = documentKind(kind);
    const std::string vat = settings::companySettings().ETIIVA;
    // Later columns are appended, so the order of the steps is the order of the set: an "F" list
    // ends up as FECHA, NUMERO, AGENTE, IMPORTE, APUNTES, NOTAS, BASE, IVA, PRESUPUESTOS and
    // ALBARANESPEDE.
    std::vector<ReportColumn> set{
        {"FECHA", true, TRADUCE_("FECHA"), TRADUCE_("Fecha"), "F", 0, 10, 15.5, true, kCentre},
        {"NUMERO", false, TRADUCE_("NUMERO"), TRADUCE_("Número"), "C", 0, 20, 14, true, kRight},
        {"AGENTE", false, TRADUCE_(k.issued ? "CLIENTE" : "PROVEEDOR"),
         TRADUCE_(k.issued ? "Cliente" : "Proveedor"), "C", 0, 64, 52.5, true, kLeft},
        {"IMPORTE", true, TRADUCE_("IMPORTE"), TRADUCE_("Importe"), "N", -1, 14, 24.5, true, kRight,
         kByType, true}};
    if (isDeliveryNote(kind))
        set.push_back({"FACTURA", false, TRADUCE_("FACTURA"), TRADUCE_("Factura"), "C", 0, 25, 43.8,
                       true, kLeft});
    set.push_back(
        {"APUNTES", true, TRADUCE_("APUNTES"), TRADUCE_("Apuntes"), "N", 0, 6, 10.5, true, kRight});
    set.push_back(
        {"NOTAS", true, TRADUCE_("NOTAS"), TRADUCE_("Notas"), "C", 0, 64, 52.5, false, kLeft});
    set.push_back(amount("BASE", TRADUCE_("BASE IMPONIBLE"), TRADUCE_("Base Imponible")));
    set.push_back(amount("IVA", vat, vat));
    // Orders carry no withholding.
    if (k.letter != 'C' && k.letter != 'F') set.push_back(amount("IRPF", "IRPF", "IRPF"));
    if (k.letter == 'R')
        set.push_back({"PRALBARAN", true, TRADUCE_("ALB. PROVEEDOR"), TRADUCE_("Alb. Proveedor"),
                       "C", 0, 20, 26.3, false, kLeft});
    // FR_BASE: the quote, the order and the delivery notes, as each kind has them.
    if (k.letter == 'E' || k.letter == 'F')
        set.push_back(link("PRESUPUESTOS", "PRESUPUESTO", "Presupuesto"));
    // A received note links to orders but not to quotes, so it gets PEDIDOS without PRESUPUESTOS.
    if (k.letter == 'E' || k.letter == 'R') set.push_back(link("PEDIDOS", "PEDIDO", "Pedido"));
    // The key of the delivery-note column differs by the kind being listed; delivery notes
    // themselves get a null pointer and no such column.
    const char* notes = k.letter == 'P'   ? "ALBARANESPRE"
                        : k.letter == 'C' ? "ALBARANESPED"
                        : k.letter == 'F' ? "ALBARANESPEDE"
                                          : nullptr;
    if (notes) set.push_back(link(notes, "ALBARAN", "Albarán"));
    std::vector<printing::CLCOLREPORT> columns;
    for (const ReportColumn& c : set) columns.push_back(reportColumn(c));
    return columns;
}

}  // namespace vyr::commerce
