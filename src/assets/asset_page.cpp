/*
 * Carries an asset between its table record and a page of edit texts, and prints the asset sheet
 * from that page. loadAssetPage formats the current record, and saveAssetPage parses the texts
 * back into whichever record is current by then, so the caller must keep the table in place
 * between them. Accounts travel as labels of code and name, from which only the code is taken
 * back. The sheet asks for the page again for each variable and steps through the schedule with a
 * cursor that FMINITRABAJO resets.
 */
#include "assets/asset_page.h"

#include <cmath>

#include "accounting/account_code.h"
#include "assets/asset_book.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "common/number_signs.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/flbi.h"
#include "printing/document_formats.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/desformatea.h"

namespace vyr::assets {

namespace {

std::string trimmed(std::string_view text) { return std::string(runtime::rtrim(text)); }

// The name part of an account label, after the code and " : ".
std::string labelName(const std::string& label) {
    // The code is taken to fill NDIGITOSCUENTA characters and the separator three more, so with 7
    // digits the name starts at position 10. The size test gives an empty name for a shorter label
    // and keeps substr in range.
    const std::size_t from = std::size_t(core::NDIGITOSCUENTA) + 3;
    return label.size() > from ? label.substr(from) : std::string();
}

double amountOf(const std::string& text) { return common::VALCOMA(text); }

}  // namespace

// The code is put in XCUENTA form before the lookup. An account without a name still gets a label,
// so its code stays visible on the page even though saving may drop it.
std::string accountLabel(const std::string& code) {
    const std::string account = core::XCUENTA(code);
    if (account.empty()) return {};
    return account + " : " + trimmed(accounting::LEECUENTA(account, 3).asString());
}

std::string labelAccount(const std::string& label) {
    // Without a separator find gives npos and substr takes the whole text, so a bare code works as
    // well as a full label: "2180001 : Van" and "2180001" both yield 2180001 for XCUENTA.
    const std::size_t cut = label.find(" : ");
    return core::XCUENTA(label.substr(0, cut));
}

std::string chartAccount(const std::string& label) {
    const std::string account = labelAccount(label);
    if (account.empty()) return {};
    return trimmed(accounting::LEECUENTA(account, 2).asString());
}

// The labels are stored, not derived, so this must run again after either number changes. With
// PROVEEDOR 0 the invoice's supplier is shown, but PROVEEDOR stays 0 and saving does not write the
// borrowed one.
void showInvoiceAndSupplier(AssetPage& page) {
    page.recibidaLabel = receivedInvoiceText(page.RECIBIDA);
    page.proveedorLabel = supplierName(shownSupplier(page.PROVEEDOR, page.RECIBIDA));
}

// A record holding 0 months appears as 12, and saving that page then stores 12.
std::string periodValue(double months) { return months == 0 ? "12" : common::NTRIMINTERNO(months); }

AssetPage loadAssetPage(data::FLBI& table) {
    AssetPage page;
    page.NOMBRE = trimmed(table.NOMBRE());
    page.CBAJA = trimmed(table.CBAJA());
    page.NOTAS = trimmed(table.NOTAS());
    page.FECHA = ui::dateText(table.FECHA());
    page.FBAJA = ui::dateText(table.FBAJA());
    page.REGFECHA = ui::dateText(table.REGFECHA());
    page.COSTE = common::TNUMERO(table.COSTE());
    page.RESIDUAL = common::TNUMERO(table.RESIDUAL());
    page.IVA = common::TNUMERO(table.IVA());
    // str writes a decimal point, so it is replaced by the separator in use before the text
    // reaches the page. With a comma, 12.5 becomes " 12.50", then "12,50" once trimmed.
    page.COEFI = std::string(runtime::alltrim(runtime::strtran(
        runtime::str(table.COEFI(), 6, 2), ".", std::string(1, common::SEPARADORDECIMAL()))));
    page.PERIODO = common::NTRIMINTERNO(table.PERIODO());
    page.REGISTRO = common::NTRIMINTERNO(table.REGISTRO());
    page.MESES = periodValue(table.MESES());
    page.elemento = accountLabel(table.CUENBIEN());
    page.dotacion = accountLabel(table.CUENDOTA());
    page.amortizacion = accountLabel(table.CUENAMORT());
    page.RECIBIDA = table.RECIBIDA();
    page.PROVEEDOR = table.PROVEEDOR();
    // Must follow the two assignments above, as it builds the labels from them.
    showInvoiceAndSupplier(page);
    return page;
}

AssetPage newAssetPage() {
    AssetPage page;
    // Set here because an empty text would reach the schedule generation as 0 months.
    page.MESES = "12";
    return page;
}

// Neither adds nor positions a record: a new asset needs its record made current before this call.
void saveAssetPage(data::FLBI& table, const AssetPage& page) {
    table.NOMBRE(page.NOMBRE);
    table.CBAJA(page.CBAJA);
    table.FECHA(ui::textDate(page.FECHA));
    table.FBAJA(ui::textDate(page.FBAJA));
    table.REGFECHA(ui::textDate(page.REGFECHA));
    table.COSTE(amountOf(page.COSTE));
    table.RESIDUAL(amountOf(page.RESIDUAL));
    table.IVA(amountOf(page.IVA));
    table.COEFI(amountOf(page.COEFI));
    table.PERIODO(amountOf(page.PERIODO));
    table.REGISTRO(amountOf(page.REGISTRO));
    table.MESES(runtime::val(page.MESES));
    table.NOTAS(trimmed(page.NOTAS));
    // Only the code in the label counts, and it is looked up again here. An account removed from
    // the chart since the page was loaded is therefore saved as empty.
    table.CUENBIEN(chartAccount(page.elemento));
    table.CUENDOTA(chartAccount(page.dotacion));
    table.CUENAMORT(chartAccount(page.amortizacion));
    table.RECIBIDA(page.RECIBIDA);
    table.PROVEEDOR(page.PROVEEDOR);
}

// Replaces only the purchase data; the name, residual value, periods and notes already on the page
// stay.
void takeInvoiceData(AssetPage& page, runtime::Date date, double cost, double vat,
                     const std::string& account) {
    page.FECHA = ui::dateText(date);
    page.COSTE = common::TNUMERO(cost);
    page.IVA = common::TNUMERO(vat);
    page.elemento = accountLabel(account);
    page.RECIBIDA = 0;
    page.PROVEEDOR = 0;
    // Both numbers are now 0, for which showInvoiceAndSupplier would give empty texts too;
    // clearing them here spares the lookups.
    page.recibidaLabel.clear();
    page.proveedorLabel.clear();
}

// Reads the page, not the record, so edits not yet saved count. The number of periods and the
// months are cut to whole numbers: 4.9 periods gives 4.
GenerationFigures generationFigures(const AssetPage& page) {
    GenerationFigures f;
    f.start = ui::textDate(page.FECHA);
    f.disposal = ui::textDate(page.FBAJA);
    f.net = amountOf(page.COSTE) - amountOf(page.RESIDUAL);
    f.periods = int(amountOf(page.PERIODO));
    f.months = int(runtime::val(page.MESES));
    f.coefficient = amountOf(page.COEFI);
    return f;
}

std::vector<printing::FormatVariable> AssetSheet::FMLISTAVARIABLES() {
    using core::TRADUCE_;
    // Each key listed here needs its branch in FMVARIABLE, or the sheet prints the not-found text
    // in its place.
    std::vector<printing::FormatVariable> variables{
        {TRADUCE_("Fecha"), "FECHA"},
        {TRADUCE_("Nombre"), "NOMBRE"},
        {TRADUCE_("Coste de adquisición"), "COSTE"},
        {TRADUCE_("Valor residual"), "RESIDUAL"},
        {TRADUCE_("Importe de IVA"), "IVA"},
        {TRADUCE_("Fecha de baja"), "FBAJA"},
        {TRADUCE_("Causa de baja"), "CBAJA"},
        {TRADUCE_("Coeficiente"), "COEF"},
        {TRADUCE_("Número de periodos"), "PERIODOS"},
        {TRADUCE_("Total amortizado"), "TOTAMORT"},
        {TRADUCE_("Total pendiente amortizar"), "TOTPTE"},
        {TRADUCE_("Total pendiente amortizar") + "SI", "TOTPTESI"},
        {TRADUCE_("Cuenta del bien"), "CUENTA"},
        {TRADUCE_("Nombre cuenta bien"), "NCUENTA"},
        {TRADUCE_("Cuenta dotación"), "DOTACION"},
        {TRADUCE_("Nombre cuenta dotación"), "NDOTACION"},
        {TRADUCE_("Cuenta amortización"), "AMORT"},
        {TRADUCE_("Nombre cuenta amortización"), "NAMORT"},
        {TRADUCE_("Factura recibida"), "RECIBIDA"},
        {TRADUCE_("Proveedor"), "PROVEEDOR"},
    };
    printing::FMLISNOTAS(variables);
    return variables;
}

// Sums the schedule the sheet refers to, not the record's CUADRO, so it follows that schedule as
// it stands. The sheet holds only a reference: the schedule must outlive it.
double AssetSheet::FMTOTAMORT() const {
    double sum = 0;
    for (const ScheduleLine& line : schedule_) sum += line.realised;
    return sum;
}

double AssetSheet::FMPENDIENTE() const {
    double sum = 0;
    for (const ScheduleLine& line : schedule_) sum += line.planned - line.realised;
    return sum;
}

std::string AssetSheet::FMVARIABLE(const std::string& name) {
    const AssetPage page = page_();
    const std::string upper = runtime::upper(name);
    const std::size_t underscore = upper.find('_');
    // The key keeps its underscore, so NOTA_3 splits into "NOTA_" and 3. No other key has one:
    // FECHA_1 would become "FECHA_" and match nothing.
    const std::string key =
        underscore == std::string::npos ? upper : upper.substr(0, underscore + 1);
    if (key == "NOTA_")
        return printing::FMVARNOTA(page.NOTAS, int(runtime::val(upper.substr(underscore + 1))));
    if (key == "FECHA") return page.FECHA;
    if (key == "NOMBRE") return page.NOMBRE;
    if (key == "COSTE") return common::PNUMERO(amountOf(page.COSTE));
    if (key == "RESIDUAL") return page.RESIDUAL;
    if (key == "IVA") return page.IVA;
    if (key == "FBAJA") return page.FBAJA;
    if (key == "CBAJA") return page.CBAJA;
    if (key == "COEF") return page.COEFI;
    if (key == "PERIODOS") return page.PERIODO;
    if (key == "TOTAMORT") return common::PNUMERO(FMTOTAMORT());
    if (key == "TOTPTE") return common::PNUMERO(FMPENDIENTE());
    // Measured against cost less residual, while TOTPTE adds what is left line by line; the two
    // differ when the planned amounts do not add up to the net value.
    if (key == "TOTPTESI")
        return common::PNUMERO(amountOf(page.COSTE) - amountOf(page.RESIDUAL) - FMTOTAMORT());
    if (key == "CUENTA") return labelAccount(page.elemento);
    if (key == "NCUENTA") return labelName(page.elemento);
    if (key == "DOTACION") return labelAccount(page.dotacion);
    if (key == "NDOTACION") return labelName(page.dotacion);
    if (key == "AMORT") return labelAccount(page.amortizacion);
    if (key == "NAMORT") return labelName(page.amortizacion);
    if (key == "RECIBIDA") return page.recibidaLabel;
    if (key == "PROVEEDOR") return page.proveedorLabel;
    return upper + core::TRADUCE_(" No encontrado");
}

std::vector<printing::CLAPUFORM> AssetSheet::FMINITRABAJO(int) {
    using core::TRADUCE_;
    // Lines are counted from 1 and 0 means before the first. Without the reset a second print of
    // the same sheet would go on from where the last one ended.
    cursor_ = 0;
    std::vector<printing::CLAPUFORM> columns;
    printing::CLAPUFORMADD(columns, "EJERCICIO", TRADUCE_("Año"));
    printing::CLAPUFORMADD(columns, "DESDE", TRADUCE_("Desde"));
    printing::CLAPUFORMADD(columns, "HASTA", TRADUCE_("Hasta"));
    printing::CLAPUFORMADD(columns, "PREVISTO", TRADUCE_("Amort. prevista"));
    printing::CLAPUFORMADD(columns, "AMORT_REF", TRADUCE_("Tipo"));
    printing::CLAPUFORMADD(columns, "AMORT_NUM", TRADUCE_("Amort. realizada"));
    printing::CLAPUFORMADD(columns, "AMORT_ACUM", TRADUCE_("Amort. acumulada"));
    return columns;
}

std::vector<std::string> AssetSheet::FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                              int) {
    return printing::FMAPUNTELINEAS(cursor_, columns, [this](const std::string& column, int line) {
        return detail(column, line);
    });
}

std::string AssetSheet::detail(const std::string& column, int line) const {
    if (line < 1 || std::size_t(line) > schedule_.size()) return {};
    const ScheduleLine& l = schedule_[std::size_t(line - 1)];
    if (column == "EJERCICIO") return common::NTRIMINTERNO(l.year);
    if (column == "DESDE") return ui::dateText(l.from);
    if (column == "HASTA") return ui::dateText(l.to);
    if (column == "PREVISTO") return common::PNUMERO(l.planned);
    // Lines posted through an extra movement carry "X", and their cell stays blank; only "M" is
    // printed.
    if (column == "AMORT_REF") return l.state == "M" ? "M" : "";
    if (column == "AMORT_NUM") return common::PNUMERO(l.realised);
    // A line with nothing realised leaves the cell blank instead of repeating the total before it:
    // 100, 0 and 50 print as 100, blank and 150. The sum restarts from the first line each time,
    // so it does not depend on which cells were asked for earlier.
    if (column == "AMORT_ACUM" && !common::ESCERO3(l.realised)) {
        double sum = 0;
        for (int i = 0; i < line; ++i) sum += schedule_[std::size_t(i)].realised;
        return common::PNUMERO(sum);
    }
    return {};
}

}  // namespace vyr::assets
