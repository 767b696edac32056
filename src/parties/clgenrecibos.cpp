/*
 * Turns the recurring receipts of a party kind into documents, passing everything through one
 * temporary work table. GENERAR gets the parameters and run does the rest in a fixed order:
 * LEECLAVESAGENTES fills the rows, EDITACLAVES turns their texts into amounts and descriptions,
 * and GENERAFACTALB is called once per receipt. The rows of a receipt are recognised by an equal
 * RECIBO on neighbouring rows, so the work table's order matters throughout. Cancelling the values
 * dialog ends the run before any document is begun.
 */
#include "parties/clgenrecibos.h"

#include "accounting/operation_types.h"
#include "common/bulk_write_guard.h"
#include "common/date_routines.h"
#include "common/table_batches.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/company_tables.h"
#include "data/fajustes.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "parties/clrecibos.h"
#include "parties/party_tables.h"
#include "parties/receipt_work_table.h"
#include "parties/vat_type_services.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

namespace {

bool hasBrace(const std::string& text) { return text.find('{') != std::string::npos; }

// Adds each name once, in order of first appearance, so a variable used by many receipts is asked
// a single time. After "{A}*{B}" and then "{A}", the list holds A and B.
void addNames(std::vector<ReceiptVariable>& list, const std::string& text) {
    if (!hasBrace(text)) return;
    for (std::string& name : BUSCACLAVES(text)) {
        bool known = false;
        for (const ReceiptVariable& v : list) known = known || v.name == name;
        if (!known) list.push_back({std::move(name), {}});
    }
}

// The value of the first remembered entry of kind `kind` and exactly the
// name `name`, taken out of the list; "" when none. Another variable's entry
// (CUOTA10 for CUOTA1) is neither offered nor taken, so it stays in the file.
std::string takeRemembered(std::vector<RememberedVariable>& remembered, std::string_view kind,
                           const std::string& name) {
    for (auto it = remembered.begin(); it != remembered.end(); ++it) {
        if (it->kind == kind && it->name == name) {
            // Copied out first, because erase destroys the entry and invalidates the iterator.
            std::string value = it->value;
            remembered.erase(it);
            return value;
        }
    }
    return {};
}

// Only trailing blanks go, so a field holding nothing but blanks gives "", which callers take as
// not filled in.
std::string text(dbf::DBSERVER& work, std::string_view field) {
    return std::string(runtime::rtrim(work.FIELDGET(field).asString()));
}

// The tables a run writes: the invoices with their VAT lines, due dates,
// withholdings and entries, and the delivery notes with their lines. The
// numbering, the posting and the due dates read them through these same
// objects.
std::vector<dbf::DBSERVER*> writtenTables(std::string_view kind,
                                          const ReceiptRunParameters& parameters) {
    using data::companyTable;
    // Any kind other than "C" is treated as a supplier.
    const bool customers = kind == "C";
    std::vector<dbf::DBSERVER*> tables;
    if (parameters.invoices) {
        if (customers)
            tables.push_back(&companyTable<data::FEMITIDAS>(data::kEmitidas));
        else
            tables.push_back(&companyTable<data::FRECIBIDAS>(data::kRecibidas));
        tables.insert(tables.end(), {&companyTable<data::FERIVA>(data::kLineasIva),
                                     &companyTable<data::FVENCIMIENTOS>(data::kVencimientos),
                                     &companyTable<data::FPAGOS>(data::kPagos),
                                     &companyTable<data::FDIARIO>(data::kDiario),
                                     &companyTable<data::FDIARIOTXT>(data::kDiarioTxt)});
        // Withholding lines go to the adjustments table, which joins the list only when a
        // withholding account is configured.
        if (customers && !runtime::alltrim(settings::companySettings().IRPFCUENTA).empty())
            tables.push_back(&companyTable<data::FAJUSTES>(data::kAjustes));
    }
    if (customers && parameters.deliveryNotes) {
        tables.push_back(&companyTable<data::FALBEMI>(data::kAlbaranesEmitidos));
        tables.push_back(&companyTable<data::FAPUNTES>(data::kApuntesAlbaranes));
    }
    return tables;
}

}  // namespace

ReceiptGenerationWindows& receiptGenerationWindows() {
    static ReceiptGenerationWindows windows;
    return windows;
}

void CLGENRECIBOS::GENERAR(platform::WindowHandle owner, std::string_view kind) {
    ReceiptGenerationWindows& windows = receiptGenerationWindows();
    if (!windows.generationDialog) {
        core::NODISPONIBLE(core::TRADUCE_("Generación de recibos"));
        return;
    }
    const std::optional<ReceiptRunParameters> parameters = windows.generationDialog(owner, kind);
    core::GR_LIMPIA();
    if (!parameters) return;
    run(owner, kind, *parameters);
}

bool CLGENRECIBOS::run(platform::WindowHandle owner, std::string_view kind,
                       const ReceiptRunParameters& parameters) {
    // Reset before the first early return, so a run that is turned away does not report the counts
    // of the previous one.
    invoices_ = 0;
    notes_ = 0;
    // The guard is a local of the whole run, so it is held while the variables are asked as well
    // as during the writing.
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    // Without the invoices' subsystem no document can be written at all.
    if (!vatTypeServices().defaultType || !receiptInvoiceServices().APUNTESER) {
        core::NODISPONIBLE(core::TRADUCE_("Facturas"));
        return false;
    }
    ReceiptWorkTable workTable;
    dbf::DBSERVER& work = workTable.table();
    LEECLAVESAGENTES(work, kind, parameters.month, parameters.year);
    if (!EDITACLAVES(owner, work, parameters.defaultAmount, parameters.defaultConcept,
                     parameters.issued))
        return false;
    core::MENSESPERA(core::TRADUCE_("Generando ..."), false,
                     static_cast<std::int64_t>(work.LASTREC()));
    // The documents go out in large steps.
    common::TableBatches batches(writtenTables(kind, parameters));
    // No step in the loop header: the body moves on by whole receipts. With RECIBO 1, 1, 2 the
    // first pass handles rows 1 and 2 and the second starts at row 3.
    for (work.GOTOP(); !work.EOF_();) {
        core::MENSESPERAPOSICION(work.RECNO());
        const double receipt = work.FIELDGET("RECIBO").asNumber();
        // A receipt without the kind's default types is passed over; a
        // refused record stops the run: every later receipt would meet it
        // too. The receipts written before it stay, each whole.
        if (GENERAFACTALB(kind, work, parameters.issued, parameters.registered,
                          parameters.deliveryNotes,
                          parameters.invoices) == ReceiptDocuments::Refused)
            break;
        while (!work.EOF_() && work.FIELDGET("RECIBO").asNumber() == receipt) work.SKIP(1);
    }
    // Reached after a refusal as well, since the break leaves only the loop.
    batches.finish();
    core::FINMENSESPERA();
    core::GR_LIMPIA();
    // True also when a refusal cut the run short or every receipt was passed over; the two
    // counters tell how much was written.
    return true;
}

bool CLGENRECIBOS::defaultsPresent(std::string_view kind) const {
    const bool customers = kind == "C";
    // The letters differ by list: "C" looks up VAT type "R" and operation "E", any other kind "S"
    // and "R". Fewer than two elements counts as no default.
    const bool present = defaultVatType(customers ? "R" : "S").size() >= 2 &&
                         accounting::OPERACIONPORDEFECTO(customers ? "E" : "R").size() >= 2;
    core::GR_LIMPIA();
    return present;
}

void CLGENRECIBOS::LEECLAVESAGENTES(dbf::DBSERVER& work, std::string_view kind, int month,
                                    int year) {
    CLRECIBOS schedule(kind);
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) throw std::logic_error("no table registry for receipt generation");
    data::JSERVER& parties = *registry->N(kind == "C" ? data::kClientes : data::kProveedores);
    // The party table is walked directly, so its record is noted here and put back at the end.
    const std::uint32_t at = parties.RECNO();
    double last = 0;
    for (parties.GOTOP(); !parties.EOF_(); parties.SKIP(1)) {
        const double number = parties.FIELDGET("NUMERO").asNumber();
        const double record = parties.RECNO();
        schedule.LEER(number);
        // The value returned for one party is handed to the next instead of restarting at 0. The
        // run tells receipts apart by a change of RECIBO, so neighbouring receipts must not share
        // a number.
        last = schedule.AGREGACLAVES(work, record, month, year, last);
    }
    parties.GOTO(at);
}

bool CLGENRECIBOS::EDITACLAVES(platform::WindowHandle owner, dbf::DBSERVER& work,
                               double defaultAmount, std::string_view defaultConcept,
                               runtime::Date issued) {
    // Names are gathered from all rows before anything is asked, which is why the table is walked
    // twice.
    std::vector<ReceiptVariable> amounts, concepts;
    for (work.GOTOP(); !work.EOF_(); work.SKIP(1)) {
        addNames(amounts, text(work, "CIMPORTE"));
        addNames(concepts, text(work, "CCONCEPTO"));
    }
    if (!EDITACLAVESDLV(owner, amounts, concepts, issued)) return false;
    // Worked out once, from the issue date alone. Variables in the default description are not
    // gathered above, so they are never asked for.
    const std::string evaluatedDefault = common::EVALUACADENAFECHA(issued, defaultConcept);
    const int decimals = data::companyContext().DECIMALES();
    for (work.GOTOP(); !work.EOF_(); work.SKIP(1)) {
        const std::string amountText = text(work, "CIMPORTE");
        // An amount that gives no number is 0; its receipt is still written.
        const double amount =
            runtime::alltrim(amountText).empty()
                ? defaultAmount
                : evaluateReceiptAmount(amountText, amounts, decimals).value_or(0.0);
        work.FIELDPUT("IMPORTE", runtime::Value(amount));
        const std::string conceptText = text(work, "CCONCEPTO");
        work.FIELDPUT("CONCEPTO", runtime::Value(conceptText.empty() ? evaluatedDefault
                                                                     : replaceReceiptVariables(
                                                                           conceptText, concepts)));
    }
    return true;
}

bool CLGENRECIBOS::EDITACLAVESDLV(platform::WindowHandle owner,
                                  std::vector<ReceiptVariable>& amounts,
                                  std::vector<ReceiptVariable>& concepts, runtime::Date issued) {
    std::vector<RememberedVariable> remembered = LEECLAVESANTIGUAS();
    if (amounts.empty() && concepts.empty()) return true;
    std::vector<ReceiptVariableRow> rows;
    const std::string amountCaption = core::TRADUCE_("Importe");
    const std::string conceptCaption = core::TRADUCE_("Concepto");
    // Amount rows come first, then description rows, and the values are read back in that order.
    // Here "I" marks amounts and "C" descriptions, so a name used in both is asked and remembered
    // separately.
    for (const ReceiptVariable& v : amounts)
        rows.push_back({amountCaption, v.name, takeRemembered(remembered, "I", v.name)});
    // Points at the descriptions that got a row. The pointers stay valid because concepts is not
    // resized in this method.
    std::vector<ReceiptVariable*> asked;
    for (ReceiptVariable& v : concepts) {
        if (isDateVariable(v.name)) {
            // The braces are put back because the evaluator works on a text with variables in it,
            // not on a bare name.
            v.value = common::EVALUACADENAFECHA(issued, "{" + v.name + "}");
            continue;
        }
        rows.push_back({conceptCaption, v.name, takeRemembered(remembered, "C", v.name)});
        asked.push_back(&v);
    }
    // Happens when the only variables were dates in descriptions; they have their values already,
    // so no dialog is needed.
    if (rows.empty()) return true;
    ReceiptGenerationWindows& windows = receiptGenerationWindows();
    if (!windows.variablesDialog) {
        core::NODISPONIBLE(core::TRADUCE_("Claves de recibos"));
        return false;
    }
    if (!windows.variablesDialog(owner, rows)) return false;
    // Reached only once the dialog is accepted, so cancelling keeps the remembered values. What is
    // left in remembered is passed along with the rows, which stand in for the entries taken out.
    GUARDACLAVES(remembered, rows);
    // Values are matched by position, not by name, so the dialog may change DATO but must not add,
    // remove or reorder rows. With amounts A and B and descriptions D (a date) and E, rows 0 and 1
    // go to A and B, and row 2 to E.
    std::size_t row = 0;
    for (ReceiptVariable& v : amounts) v.value = std::string(runtime::alltrim(rows[row++].DATO));
    for (ReceiptVariable* v : asked) v->value = std::string(runtime::alltrim(rows[row++].DATO));
    return true;
}

}  // namespace vyr::parties
