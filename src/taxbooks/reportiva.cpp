/*
 * Writes invoices with their VAT lines, due dates and payments to a text file of bracketed
 * sections and key=value lines, then has an external runner make a spreadsheet from it. The
 * constructor sets up the file, EMITIDA or RECIBIDA writes an invoice, REPERCUTIDO or SOPORTADO
 * adds a VAT line, and CERRAR closes the file and starts the runner. VAT, due date and payment
 * sections do not name their invoice, so they belong to it by order alone: an invoice has to be
 * written before its VAT lines.
 */
#include "taxbooks/reportiva.h"

#include <filesystem>

#include "accounting/account_code.h"
#include "accounting/document_numbering.h"
#include "accounting/due_date_set.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "common/ficherotxt.h"
#include "common/number_format.h"
#include "common/number_signs.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/vat_lines.h"
#include "output/xfusion.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "taxbooks/vat_rows.h"
#include "ui/desformatea.h"

namespace vyr::taxbooks {

namespace {

namespace vl = invoicing::vat_line;
using runtime::Value;

// Positions of the party lookups' record rows.
constexpr int kNumero = 2;
// These positions count from 1, while the row arrays are indexed from 0; hence the "- 1" where
// they are used.
constexpr int kNombre = 3;
constexpr int kNif = 10;

// An empty date becomes a blank one with its slashes kept: ten characters when SIGLO asks for
// four-digit years, eight otherwise.
std::string dateText(runtime::Date date) {
    if (!date.empty()) return ui::dateText(date);
    return "  /  /" + std::string(settings::programSettings().SIGLO ? 4 : 2, ' ');
}

// Writes a number without decimals or padding: 1234 gives "1234".
std::string integerText(double number) {
    return std::string(runtime::alltrim(runtime::str(number, 20, 0)));
}

// A value that is not a string gives "", so a missing name or tax number does not stop the file.
std::string textOf(const Value& value) { return value.isString() ? value.asString() : ""; }

}  // namespace

// The fields of an invoice the file takes, issued or received alike.
struct REPORTIVA::Invoice {
    // EMITIDA and RECIBIDA fill this struct by position, so a field added or moved here must be
    // changed in both.
    const char* section;
    const char* kind;
    std::string number;
    // Above 0 it is a party of the invoice's usual kind, below 0 a self-billed one of the other
    // kind, and 0 means no party, in which case `account` supplies the name.
    double party;
    std::string account;
    // The invoice's internal number, by which its due dates are read; `number` above is the text
    // made by the template.
    double numero;
    runtime::Date date;
    runtime::Date registered;
    double total;
    std::string cash;
    double registry;
};

// The period from 1 January to 31 March 2024 gives "IVA_20240101_20240331.dat" in the company's
// folder. text_ is built from fileName_, so the class must declare fileName_ first.
REPORTIVA::REPORTIVA(runtime::Date from, runtime::Date to)
    : fileName_(data::companyContext().PATH() + "IVA_" + from.dtos() + "_" + to.dtos() + ".dat"),
      text_(std::make_unique<common::FICHEROTXT>(fileName_)) {
    text_->ESCRIBIR();
}

// Defined here, where FICHEROTXT is a complete type, because destroying the pointer that owns it
// needs that.
REPORTIVA::~REPORTIVA() = default;

void REPORTIVA::WRITE(std::string_view key, std::string_view value) {
    text_->WRITELN(std::string(key) + "=" + std::string(value));
}

// Writes the invoice on which the table stands. The registration date, not FECHA, goes into the
// numbering.
void REPORTIVA::EMITIDA(data::FEMITIDAS& invoices) {
    const settings::DocumentoNumerado numbering =
        accounting::numbering(invoices, invoices.FREGISTRO());
    invoice(
        {"EMITIDA", "E",
         std::string(runtime::alltrim(settings::PLANTEMI(settings::companySettings(), numbering))),
         invoices.CLIENTE(), invoices.CLCUENTA(), invoices.NUMERO(), invoices.FECHA(),
         invoices.FREGISTRO(), invoices.TOTAL(), invoices.CCAJA(), invoices.REGISTRO()});
}

void REPORTIVA::RECIBIDA(data::FRECIBIDAS& invoices) {
    const settings::DocumentoNumerado numbering =
        accounting::numbering(invoices, invoices.REGFECHA());
    invoice(
        {"RECIBIDA", "R",
         std::string(runtime::alltrim(settings::PLANTREC(settings::companySettings(), numbering))),
         invoices.PROVEEDOR(), invoices.PRCUENTA(), invoices.NUMERO(), invoices.FECHA(),
         invoices.REGFECHA(), invoices.TOTAL(), invoices.CCAJA(), invoices.REGISTRO()});
}

void REPORTIVA::invoice(const Invoice& i) {
    const bool issued = std::string_view(i.kind) == "E";
    text_->WRITELN("[" + std::string(i.section) + "]");
    WRITE("NUMFACTURA", i.number);
    // A self-billed invoice names the party of the other kind.
    std::string name, nif;
    if (i.party != 0) {
        // True when the party is a customer: an issued invoice with a positive party or a received
        // one with a negative party. A received invoice with party -15 compares false with false,
        // so customer 15 is looked up.
        const bool customer = issued == (i.party > 0);
        const runtime::Array party =
            customer ? data::LEECLIENTE(std::abs(i.party)) : data::LEEPROVEEDOR(std::abs(i.party));
        name = std::string(runtime::alltrim(textOf(party.at(kNombre - 1))));
        // A party that is not found answers the table's blank end record,
        // whose number is 0: it has no tax number, not a blank one.
        if (party.at(kNumero - 1).asNumber() != 0) nif = textOf(party.at(kNif - 1));
        if (i.party < 0) name = core::TRADUCE_("Autofactura") + " : " + name;
    } else {
        // Without a party the name comes from the invoice's account, marked with an asterisk, and
        // the NIF stays blank.
        name = "* " + std::string(runtime::alltrim(textOf(accounting::LEECUENTA(i.account, 3))));
    }
    WRITE("AGENTE", name);
    WRITE("NIF", nif);
    WRITE("NUMERO", integerText(i.numero));
    WRITE("FECHA", dateText(i.date));
    WRITE("FREGISTRO", dateText(i.registered));
    WRITE("TOTAL", common::PNUMERO(i.total));
    WRITE("CCAJA", i.cash);
    WRITE("REGISTRO", integerText(i.registry));

    accounting::CLVTOS dueDates(i.kind, i.numero);
    dueDates.LEE();
    // Opened in the order of the movement number because the SEEK below looks movements up by it.
    auto& movements =
        data::companyTable<data::FMOVBANCOS>(data::kMovBancos, data::orders::mov_bancos::kNumero);
    auto& payments = data::companyTable<data::FPAGOS>(data::kPagos);
    auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
    // Due dates count from 1; an invoice that has none writes no [VTO] section.
    for (int n = 1; n <= dueDates.NUMVENCIMIENTOS(); ++n) {
        const accounting::DueDate& due = dueDates.UNVTO(n);
        text_->WRITELN("[VTO]");
        WRITE("VTO_FECHA", dateText(due.FECHA));
        WRITE("VTO_IMPORTE", common::PNUMERO(due.IMPORTE));
        for (const accounting::DueDate::Payment& payment : due.pagos) {
            // Brings the payments table to this payment's record, from which the number, amount
            // and bank below are read.
            payments.GOTO(payment.record);
            text_->WRITELN("[PAGO]");
            // A payment takes its date from the bank movement with the same number. If there is
            // none, the date is written blank and the amount and bank still follow.
            const bool found = movements.SEEK(Value(payments.NUMERO()));
            WRITE("PAGO_FECHA", dateText(found ? movements.FECHA() : runtime::Date()));
            WRITE("PAGO_IMPORTE", common::PNUMERO(payments.IMPORTE()));
            WRITE("PAGO_BANCO", common::NOMBREBANCO(static_cast<int>(payments.BANCO()), banks));
        }
    }
}

void REPORTIVA::REPERCUTIDO(const runtime::Array& line) { IVA("repercutido", line); }

void REPORTIVA::SOPORTADO(const runtime::Array& line) { IVA("soportado", line); }

// Both kinds of VAT line share this layout, and IVA_TIPO is what tells them apart in the file.
void REPORTIVA::IVA(std::string_view kind, const runtime::Array& line) {
    text_->WRITELN("[IVA]");
    WRITE("IVA_TIPO", kind);
    WRITE("IVA_IVA", common::PONDEC(number(line, vl::kIva), 2));
    WRITE("IVA_RE", common::PONDEC(number(line, vl::kRe), 2));
    WRITE("IVA_BINVERSION", text(line, vl::kBInversion));
    WRITE("IVA_NODEDU", text(line, vl::kNoDedu));
    WRITE("IVA_IVA_TOTAL", common::PNUMERO(number(line, vl::kIvaTotal)));
    WRITE("IVA_RE_TOTAL", common::PNUMERO(number(line, vl::kReTotal)));
    WRITE("IVA_BASE", common::PNUMERO(number(line, vl::kBase)));
    // Shorter lines carry no factor, so IVA_RATIO is left out for them instead of being written as
    // 0.
    if (line.size() > 13) {
        // str writes a point, which is changed to the program's decimal separator: a factor of 0.5
        // becomes "0.500000" and, where that separator is a comma, "0,500000".
        std::string ratio(runtime::alltrim(runtime::str(number(line, vl::kFactor), 20, 6)));
        for (char& c : ratio)
            if (c == '.') c = common::SEPARADORDECIMAL();
        WRITE("IVA_RATIO", ratio);
    }
}

void REPORTIVA::CERRAR(platform::WindowHandle owner) {
    // Closed before the runner starts, so that it finds the complete data file.
    text_->CLOSE();
    // The spreadsheet is a by-product of the summary: an installation
    // without the external runner keeps the data file and says nothing.
    std::error_code missing;
    // The error_code form does not throw: if the check itself fails, the runner counts as absent.
    if (!std::filesystem::exists(output::runnerProgram(), missing)) return;
    output::XFUSION runner(owner);
    if (!runner.CREAFICHERO()) return;
    runner.GRABA("C", "ORIGEN", "C",
                 Value(core::CARPETABIN + "exten\\internas\\varios\\reportIVA.py"));
    runner.GRABA("C", "FDATOS", "C", Value(fileName_));
    // Cuts the three letters of "dat" and keeps the point, so the spreadsheet gets the data file's
    // name with "xls". This relies on an extension of three letters.
    runner.GRABA("C", "CDESTINO", "C", Value(fileName_.substr(0, fileName_.size() - 3) + "xls"));
    runner.CIERRA();
    // Launched last, once the script, data file and target have been recorded and the runner's
    // file is closed.
    runner.LANZAW({});
}

}  // namespace vyr::taxbooks
