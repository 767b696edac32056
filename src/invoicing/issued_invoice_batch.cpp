#include "invoicing/issued_invoice_batch.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "accounting/company_tables.h"
#include "accounting/document_numbering.h"
#include "accounting/document_posting.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoicing/vat_lines.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/settings_globals.h"
#include "treasury/due_date_functions.h"
#include "ui/date_range.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {

namespace {

using core::TRADUCE_;
using runtime::Value;

constexpr int kClientesNumero = 1;
constexpr std::size_t kNumberWidth = 15;
// The sort key keeps the invoice's number text whole after the name or
// account cut to this width.
constexpr std::size_t kKeyNameWidth = 30;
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
// the user at the end.
template <class Invoices, class Post>
bool changeDates(Invoices& invoices, const InvoiceDateChange& change, Post post) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    core::MENSESPERA(TRADUCE_("Cambiando fechas"));
    std::vector<std::string> refused;
    {
        RecordKeeper keeper(invoices);
        accounting::REGENERAASIENTOS poster;
        // Inside the accounting dates and in the year of the date replaced.
        const auto allowed = [](runtime::Date before, runtime::Date after) {
            return common::FECHACONTABLEDENTRO(after) &&
                   (before.empty() || before.year() == after.year());
        };
        for (const std::uint32_t record : listedRecords(invoices)) {
            invoices.GOTO(record);
            std::vector<std::pair<std::string, runtime::Date>> moved;
            bool refuse = false;
            for (const std::string& field : change.fields) {
                const runtime::Date before = invoices.FIELDGET(field).asDate();
                // Moving by days leaves an empty date empty.
                if (!change.date && before.empty()) continue;
                const runtime::Date after =
                    change.date ? *change.date : before.addDays(change.days);
                if (field != "PRFECHA" && !allowed(before, after)) refuse = true;
                moved.emplace_back(field, after);
            }
            if (refuse) {
                const runtime::Date date = invoices.FECHA();
                std::string line =
                    std::string(runtime::alltrim(numberText(invoices))) + "  " + ui::dateText(date);
                for (const auto& [field, after] : moved)
                    if (field == "FECHA") line += "  -> " + ui::dateText(after);
                refused.push_back(std::move(line));
                continue;
            }
            for (const auto& [field, after] : moved) invoices.FIELDPUT(field, Value(after));
            if (!moved.empty()) post(poster);
        }
    }
    core::FINMENSESPERA();
    if (!refused.empty()) {
        std::string text = TRADUCE_(
            "Estas facturas no han cambiado de fecha, la nueva queda fuera de los límites "
            "establecidos en los parámetros de empresa o en otro año :");
        for (const std::string& line : refused) text += "\r\n" + line;
        core::MUESTRAERROR(text);
    }
    return true;
}

std::string customerField(data::FCLIENTES& customers, const char* field) {
    return customers.FIELDGET(field).asString();
}

}  // namespace

bool ACUMULAIMPORTESCLIENTES(data::FEMITIDAS& invoices,
                             const std::optional<runtime::DateRange>& range) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    core::MENSESPERA(TRADUCE_("Acumulando datos de clientes"));
    RecordKeeper keeper(invoices);
    auto& customers = accounting::companyTable<data::FCLIENTES>(data::kClientes, kClientesNumero);
    for (customers.GOTOP(); !customers.EOF_(); customers.SKIP(1)) {
        for (const char* field : {"BRUTO", "NETO", "PENDIENTE"})
            customers.FIELDPUT(field, Value(0.0));
    }
    for (const std::uint32_t record : listedRecords(invoices)) {
        invoices.GOTO(record);
        if (range && !ui::SIENTREDESDEHASTA(invoices.FECHA(), *range)) continue;
        if (!customers.SEEK(Value(invoices.CLIENTE()))) continue;
        const double number = invoices.NUMERO();
        const double total = invoices.TOTAL();
        double taxes = 0;
        for (const runtime::Array& row : LEEIVAFACTURA("E", number, true)) {
            taxes += rowElement(row, vat_line::kIvaTotal).asNumber() +
                     rowElement(row, vat_line::kReTotal).asNumber();
        }
        const auto add = [&customers](const char* field, double amount) {
            customers.FIELDPUT(field, Value(customers.FIELDGET(field).asNumber() + amount));
        };
        add("BRUTO", total);
        add("NETO", total - taxes);
        add("PENDIENTE", treasury::VTOS_PENDIENTEBASE("E", number));
    }
    core::FINMENSESPERA();
    return true;
}

std::vector<printing::FormLine> LINEASLISTADOPORCLIENTES(data::FEMITIDAS& invoices, bool byName) {
    struct Row {
        std::string key;
        double customer = 0;
        double total = 0;
        std::string text;
    };
    RecordKeeper keeper(invoices);
    auto& customers = accounting::companyTable<data::FCLIENTES>(data::kClientes, kClientesNumero);
    std::vector<Row> rows;
    for (const std::uint32_t record : listedRecords(invoices)) {
        invoices.GOTO(record);
        const double customer = invoices.CLIENTE();
        customers.SEEK(Value(customer));
        const std::string number = std::string(runtime::alltrim(numberText(invoices)));
        const std::string party = byName ? customerField(customers, "NOMBRE") : invoices.CLCUENTA();
        const double total = invoices.TOTAL();
        rows.push_back({runtime::padr(party, kKeyNameWidth) + runtime::padl(number, kNumberWidth),
                        customer, total,
                        std::string(16, ' ') + runtime::padr(number, kNumberWidth) +
                            runtime::padr(ui::dateText(invoices.FECHA()), kNumberWidth) +
                            runtime::padr(common::PNUMERO(total), kNumberWidth) +
                            runtime::padr(common::PNUMERO(
                                              treasury::VTOS_PENDIENTEBASE("E", invoices.NUMERO())),
                                          kNumberWidth)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.key < b.key; });

    std::vector<printing::FormLine> lines;
    std::optional<std::size_t> header;
    double previous = 0;
    double sum = 0;
    const auto closeGroup = [&] {
        if (!header) return;
        std::string& text = lines[*header].TEXTO;
        text = runtime::padr(text, kHeaderWidth).substr(0, kHeaderWidth) + common::PNUMERO(sum);
    };
    for (const Row& row : rows) {
        if (row.customer != previous) {
            closeGroup();
            customers.SEEK(Value(row.customer));
            header = lines.size();
            lines.push_back(
                {1, 1,
                 runtime::padc(std::string(runtime::alltrim(customerField(customers, "CUENTA"))),
                               kNumberWidth) +
                     runtime::padr(customerField(customers, "NOMBRE"), 40)});
            std::string titles(16, ' ');
            for (const char* title : {"REGISTRO", "FECHA FRA", "TOTAL", "PTE. COBRO"})
                titles += runtime::padr(TRADUCE_(title), kNumberWidth);
            lines.push_back({2, 0, titles});
            sum = 0;
            previous = row.customer;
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

bool CAMBIAFECHASEMITIDAS(data::FEMITIDAS& invoices, const InvoiceDateChange& change) {
    return changeDates(invoices, change,
                       [](accounting::REGENERAASIENTOS& poster) { poster.UNAEMITIDA(); });
}

bool CAMBIAFECHASRECIBIDAS(data::FRECIBIDAS& invoices, const InvoiceDateChange& change) {
    return changeDates(invoices, change,
                       [](accounting::REGENERAASIENTOS& poster) { poster.UNARECIBIDA(); });
}

bool COPIAFECHAREGISTRO(data::FEMITIDAS& invoices) {
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    core::MENSESPERA(TRADUCE_("Cambiando fechas"));
    {
        RecordKeeper keeper(invoices);
        for (const std::uint32_t record : listedRecords(invoices)) {
            invoices.GOTO(record);
            invoices.FREGISTRO(invoices.FECHA());
        }
    }
    core::FINMENSESPERA();
    return true;
}

}  // namespace vyr::invoicing
