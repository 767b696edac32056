/*
 * Prints a run of stored issued invoices through one chosen format. CLIMPFACTURAS answers the
 * format's questions with callbacks that read its members, and LEEFACTURA refills those members
 * for each invoice. Both MIRASIFACTURA and LEEFACTURA work on the record where the shared
 * issued-invoice table stands, so a GOTO has to come before them. IMPRESIONCONTINUAALBARANES
 * drives the run: choice of format, selection of records, then position, read and print for each
 * one.
 */
#include "commerce/batch_invoice_printing.h"

#include "accounting/document_numbering.h"
#include "accounting/entry_services.h"
#include "common/amount_texts.h"
#include "common/date_routines.h"
#include "common/number_format.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/vat_lines.h"
#include "platform/user_interface.h"
#include "printing/clformatos.h"
#include "printing/format_store.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::commerce {

namespace {

data::FEMITIDAS& issued() { return data::companyTable<data::FEMITIDAS>(data::kEmitidas); }

// Positions count from 1, so position 1 reads index 0. A position beyond the row, or a value that
// is no number, counts as 0.
double element(const runtime::Array& row, int position) {
    const auto i = static_cast<std::size_t>(position - 1);
    return i < row.size() && row[i].isNumber() ? row[i].asNumber() : 0.0;
}

}  // namespace

// protocol_ is the last member declared, so notes_ and the fields its callbacks read are built
// before it. The callbacks hold this object's address, so it must stay in place while the protocol
// is in use.
CLIMPFACTURAS::CLIMPFACTURAS(
    std::function<void(std::vector<printing::FormatVariable>&)> accountVariables)
    : protocol_(notes_, source(std::move(accountVariables)), InvoicePrinter::Batch) {}

// The callbacks return the members as they are when asked, so one source serves every invoice of
// the run.
InvoicePrintSource CLIMPFACTURAS::source(
    std::function<void(std::vector<printing::FormatVariable>&)> accountVariables) {
    InvoicePrintSource source;
    source.dateText = [this] { return ui::dateText(date_); };
    source.registrationDateText = [this] { return ui::dateText(registered_); };
    source.registrationNumberText = [this] {
        return std::string(runtime::alltrim(runtime::str(register_, 10)));
    };
    source.numberText = [this] { return numberText_; };
    source.notes = [this] { return notesText_; };
    source.party = [this] { return party_; };
    source.dueDate = [this](int n, const std::string& field) {
        return dueDateVariable(dues_, n, field);
    };
    source.references = [this] { return references_.ETIQUETA(); };
    source.additional = [this](const std::string& field) -> std::optional<std::string> {
        // Before the first invoice has been read there is no additional information, and the
        // variable counts as not answered.
        if (!additional_) return std::nullopt;
        return additional_->FMVARIABLE(field);
    };
    source.additionalVariables = [](std::vector<printing::FormatVariable>& list) {
        if (settings::programSettings().SIIAEMITIDAS) FMLISTAVARIABLESIA("E", list);
    };
    source.invoiceValue = [this](const std::string& field) -> std::string {
        if (field == "TOTAL") return common::PNUMERO(total_);
        if (field == "BASE") return common::PNUMERO(bases_);
        if (field == "IVA") return common::PNUMERO(vat_);
        if (field == "TIPOIVA") return common::PONDEC(firstRate_, 2);
        // A field name outside these four gives empty text.
        return {};
    };
    source.account = [this](const std::string& name) {
        // The first four characters are the prefix: "CTA_700" asks for "700". A name of four
        // characters or fewer gives an empty group instead of cutting beyond its end.
        return common::PNUMERO(accounting::IMPORTEGRUPOASIENTO(
            name.size() > 4 ? std::string_view(name).substr(4) : std::string_view(), "E", number_));
    };
    source.accountVariables = std::move(accountVariables);
    return source;
}

bool CLIMPFACTURAS::MIRASIFACTURA() { return !notes_.notes().LEELISTA(issued().NUMERO()).empty(); }

// Reads everything a format may ask for in one go. When no delivery note is linked it returns
// before number_ and the other fields change, so they still describe the previous invoice and must
// not be printed.
bool CLIMPFACTURAS::LEEFACTURA() {
    data::FEMITIDAS& table = issued();
    const double number = table.NUMERO();
    notes_.LEEALBARANES(number);
    if (notes_.AALBARANES().empty()) return false;
    number_ = number;
    dues_ = accounting::CLVTOS("E", number);
    customer_ = table.CLIENTE();
    date_ = table.FECHA();
    registered_ = table.FREGISTRO();
    register_ = table.REGISTRO();
    numberText_ = std::string(runtime::alltrim(settings::PLANTEMI(
        settings::companySettings(), accounting::numbering(table, table.FREGISTRO()))));
    notesText_ = std::string(runtime::rtrim(table.NOTAS()));
    total_ = table.TOTAL();
    party_ = data::LEECLIENTE(customer_);
    // The account is set before LEE so that it is in place while the due dates are read.
    dues_.PONCUENTADEVENGODEFECTO(table.CLCUENTA());
    dues_.LEE();
    protocol_.FMINICIO();
    // The object is created for the first invoice and only reloaded for the later ones.
    if (!additional_)
        additional_ = std::make_unique<invoicing::CLINFOADICIONAL>("E", number);
    else
        additional_->LEEDATOS(number);
    references_.LEE(number);
    // The object is reused, so without this reset the sums of one invoice would run on into the
    // next.
    bases_ = vat_ = firstRate_ = 0;
    const std::vector<runtime::Array> lines = invoicing::LEEIVAFACTURA("E", number, true);
    // Lines with bases 100 and 50, tax 21 and 5, and kReTotal amounts 5.2 and 0 give bases_ 150
    // and vat_ 31.2.
    for (const runtime::Array& line : lines) {
        bases_ += element(line, invoicing::vat_line::kBase);
        vat_ += element(line, invoicing::vat_line::kIvaTotal) +
                element(line, invoicing::vat_line::kReTotal);
    }
    // TIPOIVA shows the rate of the first line only; an invoice without lines keeps 0.
    if (!lines.empty()) firstRate_ = element(lines.front(), invoicing::vat_line::kIva);
    return true;
}

void IMPRESIONCONTINUAALBARANES(
    platform::WindowHandle owner, const std::vector<std::uint32_t>& records,
    std::function<void(std::vector<printing::FormatVariable>&)> accountVariables) {
    data::FEMITIDAS& table = issued();
    // Puts the table back where it stood when the function ends, on the early returns too.
    data::MARCAPOSICION position(&table);
    CLIMPFACTURAS printer(std::move(accountVariables));
    printing::DocumentFormats formats("FE", "EMI", owner, printer.protocol());
    std::vector<std::string> names;
    // The names follow the order of ADOCS, because the number chosen in the popup is passed to
    // IMPRIMEV as it is.
    for (const printing::FormatEntry& e : formats.ADOCS())
        names.push_back(std::string(runtime::alltrim(e.format.TEXTO)) + " [" +
                        core::TRADUCE_(e.scope == printing::kScopeEstandar ? "Estandar"
                                       : e.scope == printing::kScopeComun  ? "Comunes"
                                                                           : "Particulares") +
                        "]");
    if (names.empty()) return;
    const long chosen = platform::ui().popupList(names, 0);
    if (chosen == 0) return;
    // Records are sorted out before printing so that the first and last marks are given to
    // invoices of the kept list.
    std::vector<std::uint32_t> kept;
    for (const std::uint32_t record : records) {
        table.GOTO(record);
        if (table.CLIENTE() > 0 && printer.MIRASIFACTURA()) kept.push_back(record);
    }
    if (kept.empty()) return;
    const auto print = [&](std::uint32_t record, bool first, bool last) {
        table.GOTO(record);
        if (printer.LEEFACTURA())
            formats.IMPRIMEV(static_cast<int>(chosen), false, nullptr, first, last,
                             core::TRADUCE_("Listado de facturas"));
    };
    core::MENSESPERA(core::TRADUCE_("Tomando datos..."), true,
                     static_cast<std::int64_t>(kept.size()));
    // Leaves out the last record: with three kept, the loop prints the first two and the call
    // after it prints the third.
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
        core::MENSESPERAPOSICION(static_cast<std::int64_t>(i + 1));
        if (core::MENSESPERACANCELADO()) {
            core::FINMENSESPERA();
            return;
        }
        print(kept[i], i == 0, false);
    }
    // The last one closes the job, once the wait window is gone (the output
    // must not stand under it), whatever was asked while the one before it
    // printed.
    core::FINMENSESPERA();
    // With a single kept record the loop never runs, and this call both opens and closes the job.
    print(kept.back(), kept.size() == 1, true);
}

}  // namespace vyr::commerce
