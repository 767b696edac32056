#include "invoicing/issued_invoice_batch.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "accounting/closed_years.h"
#include "accounting/document_numbering.h"
#include "accounting/document_posting.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/table_batches.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoicing/vat_lines.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/due_date_functions.h"
#include "ui/date_range.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {

namespace {

using core::TRADUCE_;
using runtime::Value;

constexpr std::size_t kNumberWidth = 15;
constexpr std::size_t kHeaderWidth = 55;

std::vector<std::uint32_t> listedRecords(data::JSERVER& invoices) {
    std::vector<std::uint32_t> records;
    for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP(1)) records.push_back(invoices.RECNO());
    return records;
}

// Puts the table back on the record it stood on when it stood on one.
class RecordKeeper {
public:
    explicit RecordKeeper(data::JSERVER& invoices)
        : invoices_(invoices), record_(invoices.RECNO()) {}
    ~RecordKeeper() {
        if (record_ >= 1 && record_ <= invoices_.LASTREC()) invoices_.GOTO(record_);
    }

private:
    data::JSERVER& invoices_;
    std::uint32_t record_;
};

std::string numberText(data::FEMITIDAS& invoices) {
    return settings::PLANTEMI(settings::companySettings(),
                              accounting::numbering(invoices, invoices.FREGISTRO()));
}

std::string numberText(data::FRECIBIDAS& invoices) {
    return settings::PLANTREC(settings::companySettings(),
                              accounting::numbering(invoices, invoices.REGFECHA()));
}

// Moves the chosen date fields of every listed invoice, each from its own
// value, and posts each moved invoice's entry again once. An accounting or
// registration date must stay inside the company's accounting dates and in
// the year of the date it replaces (an invoice's number runs within its
// year); an invoice that would break that keeps its dates and is listed to
// the user at the end. Invoices whose entry leaves or enters a year already
// closed are asked about once before anything is written; on a No they
// keep their dates, listed at the end, and the others move: each invoice
// is posted on its own.
template <class Invoices, class Post>
bool changeDates(Invoices& invoices, const InvoiceDateChange& change, Post post,
                 bool (*movesEntry)(const std::string& field)) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    std::vector<std::string> refused, keptInClosedYears;
    {
        RecordKeeper keeper(invoices);
        const std::vector<std::uint32_t> records = listedRecords(invoices);
        // Inside the accounting dates and in the year of the date replaced.
        const auto allowed = [](runtime::Date before, runtime::Date after) {
            return common::FECHACONTABLEDENTRO(after) &&
                   (before.empty() || before.year() == after.year());
        };
        // What each invoice's dates become, worked out before the first write.
        struct Move {
            std::vector<std::pair<std::string, runtime::Date>> dates;
            bool posts = false;  // a moved date is one of the entry's
            bool refused = false;
            bool inClosedYear = false;
        };
        std::vector<Move> moves(records.size());
        accounting::ClosedYearPostings closedYears;
        for (std::size_t i = 0; i < records.size(); ++i) {
            invoices.GOTO(records[i]);
            Move& move = moves[i];
            std::vector<runtime::Date> posted;  // the entry's dates, old and new
            for (const std::string& field : change.fields) {
                const runtime::Date before = invoices.FIELDGET(field).asDate();
                // Moving by days leaves an empty date empty.
                if (!change.date && before.empty()) continue;
                const runtime::Date after =
                    change.date ? *change.date : before.addDays(change.days);
                if (field != "PRFECHA" && !allowed(before, after)) move.refused = true;
                if (movesEntry(field)) {
                    posted.insert(posted.end(), {before, after});
                    move.posts = true;
                }
                move.dates.emplace_back(field, after);
            }
            if (!move.refused && move.posts) move.inClosedYear = closedYears.add(posted);
        }
        const bool intoClosedYears = closedYears.confirm(
            "factura", "facturas",
            TRADUCE_("Con No, esas facturas conservan sus fechas y las demás las cambian."));
        core::MENSESPERA(TRADUCE_("Cambiando fechas"), false,
                         static_cast<std::int64_t>(records.size()));
        // The invoices and their entries go out in large steps; the posting
        // reads them through these same objects.
        common::TableBatches batches{&invoices, &data::companyTable<data::FDIARIO>(data::kDiario),
                                     &data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt)};
        accounting::REGENERAASIENTOS poster;
        for (std::size_t i = 0; i < records.size(); ++i) {
            core::MENSESPERAPOSICION(static_cast<std::int64_t>(i + 1));
            invoices.GOTO(records[i]);
            const Move& move = moves[i];
            if (move.refused || (move.inClosedYear && !intoClosedYears)) {
                const runtime::Date date = invoices.FECHA();
                std::string line =
                    std::string(runtime::alltrim(numberText(invoices))) + "  " + ui::dateText(date);
                for (const auto& [field, after] : move.dates)
                    if (field == "FECHA") line += "  -> " + ui::dateText(after);
                (move.refused ? refused : keptInClosedYears).push_back(std::move(line));
                continue;
            }
            for (const auto& [field, after] : move.dates) invoices.FIELDPUT(field, Value(after));
            if (move.posts) post(poster);
        }
        batches.finish();
    }
    core::FINMENSESPERA();
    std::string text;
    if (!refused.empty()) {
        text = TRADUCE_(
            "Estas facturas no han cambiado de fecha, la nueva queda fuera de los límites "
            "establecidos en los parámetros de empresa o en otro año :");
        for (const std::string& line : refused) text += "\r\n" + line;
    }
    if (!keptInClosedYears.empty()) {
        if (!text.empty()) text += "\r\n\r\n";
        text += TRADUCE_(
            "Estas facturas no han cambiado de fecha, su asiento está o estaría en un ejercicio "
            "ya cerrado :");
        for (const std::string& line : keptInClosedYears) text += "\r\n" + line;
    }
    if (!text.empty()) core::MUESTRAERROR(text);
    return true;
}

std::string partyField(data::JSERVER& parties, const char* field) {
    return parties.FIELDGET(field).asString();
}

// The party tables' order by number.
constexpr int kPartiesNumero = 1;

// Sets BRUTO, NETO and PENDIENTE of every party to the totals of the listed
// invoices of `kind` dated within `range`: the invoice totals, the totals
// less VAT and surcharge, and the amounts still pending on the invoices' own
// accounts (`pendingSign` turns a received invoice's negative pending into
// an amount owed).
template <class Invoices, class PartyOf>
bool accumulateTotals(Invoices& invoices, data::JSERVER& parties, std::string_view kind,
                      PartyOf partyOf, double pendingSign, const char* waitText,
                      const std::optional<runtime::DateRange>& range) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    const std::vector<std::uint32_t> records = listedRecords(invoices);
    core::MENSESPERA(TRADUCE_(waitText), false, static_cast<std::int64_t>(records.size()));
    // The totals go out in large steps.
    common::TableBatches batches{&parties};
    parties.SETORDER(kPartiesNumero);
    for (parties.GOTOP(); !parties.EOF_(); parties.SKIP(1)) {
        for (const char* field : {"BRUTO", "NETO", "PENDIENTE"})
            parties.FIELDPUT(field, Value(0.0));
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        core::MENSESPERAPOSICION(static_cast<std::int64_t>(i + 1));
        invoices.GOTO(records[i]);
        if (range && !ui::SIENTREDESDEHASTA(invoices.FECHA(), *range)) continue;
        if (!parties.SEEK(Value(partyOf(invoices)))) continue;
        const double number = invoices.NUMERO();
        const double total = invoices.TOTAL();
        double taxes = 0;
        for (const runtime::Array& row : LEEIVAFACTURA(kind, number, true)) {
            taxes += rowElement(row, vat_line::kIvaTotal).asNumber() +
                     rowElement(row, vat_line::kReTotal).asNumber();
        }
        const auto add = [&parties](const char* field, double amount) {
            parties.FIELDPUT(field, Value(parties.FIELDGET(field).asNumber() + amount));
        };
        add("BRUTO", total);
        add("NETO", total - taxes);
        add("PENDIENTE", pendingSign * treasury::VTOS_PENDIENTEBASE(kind, number));
    }
    // The walk leaves the invoices at their end, as a walk to the end does.
    invoices.GOBOTTOM();
    invoices.SKIP(1);
    batches.finish();
    core::FINMENSESPERA();
    return true;
}

// One invoice of a listing by party: the party's name or account it sorts
// by, its party, its number text, its total and its detail line.
struct ListedInvoice {
    std::string sortText;
    double party = 0;
    std::string number;
    double total = 0;
    std::string text;
    std::string key;
};

// The least width of the name or account in the sort key.
constexpr std::size_t kKeyNameWidth = 45;

// Sorts the rows by the party's name or account, whole, then by the
// invoice's number text right-aligned in 15, equal keys in walk order. Two
// parties of one name or one account have their invoices interleaved by
// number, each change of party opening a group of its own.
void sortListed(std::vector<ListedInvoice>& rows) {
    std::size_t width = kKeyNameWidth;
    for (ListedInvoice& row : rows) {
        row.sortText = runtime::rtrim(row.sortText);
        width = std::max(width, row.sortText.size());
    }
    for (ListedInvoice& row : rows)
        row.key = runtime::padr(row.sortText, width) + runtime::padl(row.number, kNumberWidth);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ListedInvoice& a, const ListedInvoice& b) { return a.key < b.key; });
}

// The listing's lines: the invoices in key order, a group (a header line
// with the party's account and name and, after column 55, the group's
// total; the column titles) at every change of party, a closing line after
// the last group. With `leadingNoParty` false, invoices of no party (0) at
// the very start open no group: they print alone and no total names them.
std::vector<printing::FormLine> groupedLines(std::vector<ListedInvoice> rows,
                                             data::JSERVER& parties,
                                             std::initializer_list<const char*> titles,
                                             bool leadingNoParty) {
    sortListed(rows);
    std::vector<printing::FormLine> lines;
    std::optional<std::size_t> header;
    std::optional<double> previous;
    if (!leadingNoParty) previous = 0;
    double sum = 0;
    const auto closeGroup = [&] {
        if (!header) return;
        std::string& text = lines[*header].TEXTO;
        text = runtime::padr(text, kHeaderWidth).substr(0, kHeaderWidth) + common::PNUMERO(sum);
    };
    for (const ListedInvoice& row : rows) {
        if (!previous || row.party != *previous) {
            closeGroup();
            // A party not in its table heads its group blank.
            const bool found = parties.SEEK(Value(row.party));
            header = lines.size();
            lines.push_back(
                {1, 1,
                 runtime::padc(found ? std::string(runtime::alltrim(partyField(parties, "CUENTA")))
                                     : std::string(),
                               kNumberWidth) +
                     runtime::padr(found ? partyField(parties, "NOMBRE") : std::string(), 40)});
            std::string heading(16, ' ');
            for (const char* title : titles)
                heading += runtime::padr(TRADUCE_(title), kNumberWidth);
            lines.push_back({2, 0, heading});
            sum = 0;
            previous = row.party;
        }
        lines.push_back({2, 0, row.text});
        sum += row.total;
    }
    if (header) {
        closeGroup();
        lines.push_back({1, 1, {}});
    }
    return lines;
}

}  // namespace

bool ACUMULAIMPORTESCLIENTES(data::FEMITIDAS& invoices,
                             const std::optional<runtime::DateRange>& range) {
    return accumulateTotals(
        invoices, data::companyTable<data::FCLIENTES>(data::kClientes), "E",
        [](data::FEMITIDAS& t) { return t.CLIENTE(); }, 1.0, "Acumulando datos de clientes", range);
}

bool ACUMULAIMPORTESPROVEEDORES(data::FRECIBIDAS& invoices,
                                const std::optional<runtime::DateRange>& range) {
    return accumulateTotals(
        invoices, data::companyTable<data::FPROVEEDORES>(data::kProveedores), "R",
        [](data::FRECIBIDAS& t) { return t.PROVEEDOR(); }, -1.0, "Acumulando datos de Proveedores",
        range);
}

std::vector<printing::FormLine> LINEASLISTADOPORCLIENTES(data::FEMITIDAS& invoices, bool byName) {
    RecordKeeper keeper(invoices);
    auto& customers = data::companyTable<data::FCLIENTES>(data::kClientes, kPartiesNumero);
    std::vector<ListedInvoice> rows;
    for (const std::uint32_t record : listedRecords(invoices)) {
        invoices.GOTO(record);
        const double customer = invoices.CLIENTE();
        customers.SEEK(Value(customer));
        const std::string number = std::string(runtime::alltrim(numberText(invoices)));
        const std::string party = byName ? partyField(customers, "NOMBRE") : invoices.CLCUENTA();
        const double total = invoices.TOTAL();
        rows.push_back({party,
                        customer,
                        number,
                        total,
                        std::string(16, ' ') + runtime::padr(number, kNumberWidth) +
                            runtime::padr(ui::dateText(invoices.FECHA()), kNumberWidth) +
                            runtime::padr(common::PNUMERO(total), kNumberWidth) +
                            runtime::padr(common::PNUMERO(
                                              treasury::VTOS_PENDIENTEBASE("E", invoices.NUMERO())),
                                          kNumberWidth),
                        {}});
    }
    return groupedLines(std::move(rows), customers,
                        {"REGISTRO", "FECHA FRA", "TOTAL", "PTE. COBRO"}, false);
}

std::vector<printing::FormLine> LINEASLISTADOPORPROVEEDORES(data::FRECIBIDAS& invoices,
                                                            bool byName) {
    RecordKeeper keeper(invoices);
    auto& suppliers = data::companyTable<data::FPROVEEDORES>(data::kProveedores, kPartiesNumero);
    std::vector<ListedInvoice> rows;
    for (const std::uint32_t record : listedRecords(invoices)) {
        invoices.GOTO(record);
        const double supplier = invoices.PROVEEDOR();
        suppliers.SEEK(Value(supplier));
        const std::string number = std::string(runtime::alltrim(numberText(invoices)));
        const std::string party = byName ? partyField(suppliers, "NOMBRE") : invoices.PRCUENTA();
        const double total = invoices.TOTAL();
        rows.push_back({party,
                        supplier,
                        number,
                        total,
                        std::string(16, ' ') + runtime::padr(number, kNumberWidth) +
                            runtime::padr(ui::dateText(invoices.PRFECHA()), kNumberWidth) +
                            runtime::padr(invoices.PRFACTURA(), kNumberWidth) +
                            runtime::padr(common::PNUMERO(total), kNumberWidth) +
                            runtime::padr(common::PNUMERO(-treasury::VTOS_PENDIENTEBASE(
                                              "R", invoices.NUMERO())),
                                          kNumberWidth),
                        {}});
    }
    return groupedLines(std::move(rows), suppliers,
                        {"REGISTRO", "FECHA FRA", "Nº FRA", "TOTAL", "PTE. PAGO"}, true);
}

bool CAMBIAFECHASEMITIDAS(data::FEMITIDAS& invoices, const InvoiceDateChange& change) {
    return changeDates(
        invoices, change, [](accounting::REGENERAASIENTOS& poster) { poster.UNAEMITIDA(); },
        [](const std::string&) { return true; });
}

bool CAMBIAFECHASRECIBIDAS(data::FRECIBIDAS& invoices, const InvoiceDateChange& change) {
    // A received invoice's entry is dated by its accounting date alone.
    return changeDates(
        invoices, change, [](accounting::REGENERAASIENTOS& poster) { poster.UNARECIBIDA(); },
        [](const std::string& field) { return field == "FECHA"; });
}

bool COPIAFECHAREGISTRO(data::FEMITIDAS& invoices) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    {
        RecordKeeper keeper(invoices);
        const std::vector<std::uint32_t> records = listedRecords(invoices);
        core::MENSESPERA(TRADUCE_("Cambiando fechas"), false,
                         static_cast<std::int64_t>(records.size()));
        common::TableBatches batches{&invoices};
        for (std::size_t i = 0; i < records.size(); ++i) {
            core::MENSESPERAPOSICION(static_cast<std::int64_t>(i + 1));
            invoices.GOTO(records[i]);
            invoices.FREGISTRO(invoices.FECHA());
        }
        batches.finish();
    }
    core::FINMENSESPERA();
    return true;
}

}  // namespace vyr::invoicing
