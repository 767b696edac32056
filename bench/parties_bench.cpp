// Customers and suppliers: 99,999 customers, as many as the five digits of
// NUMERO allow (VYR_BENCH_PARTIES changes the count), with nine-digit accounts and valid tax ids,
// looked up by account (CLIENTESEGUNCUENTA, an index seek), by tax id (the party search's "FT"
// code, which reads every customer) and by name prefix (its "NI" code, an
// index seek and a short walk: goal at most a twentieth of the read of
// every customer, flat as the customers grow); then the monthly receipt generation of
// 10,000 schedules (VYR_BENCH_SCHEDULES) of one or two lines, one amount
// variable, into issued invoices with their VAT line, due date and journal
// entry and delivery notes with their lines. Each runs once and prints its
// time per operation.

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "accounting/accounting_periods.h"
#include "bench_scratch.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/models.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/driver_settings.h"
#include "invoicing/invoice_posting.h"
#include "parties/clbusquedacp.h"
#include "parties/clgenrecibos.h"
#include "parties/clrecibos.h"
#include "parties/party_lookups.h"
#include "parties/tax_id_check.h"
#include "runtime/date.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace {

namespace fs = std::filesystem;
using vyr::runtime::Date;
using Clock = std::chrono::steady_clock;

std::uint32_t parties() {
    static const std::uint32_t n = vyr::bench::benchCount("VYR_BENCH_PARTIES", 99999u);
    return n;
}
std::uint32_t schedules() {
    static const std::uint32_t n = vyr::bench::benchCount("VYR_BENCH_SCHEDULES", 10000u);
    return std::min(n, parties());
}

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrpartiesbench");
    return path;
}

std::string account(std::uint32_t n) { return "430" + std::to_string(100000 + n); }
std::string taxId(std::uint32_t n) {
    const unsigned long number = 10000000ul + n * 37ul;
    return std::to_string(number) + vyr::parties::nifLetter(number);
}
// Names spread over the alphabet, each one unique.
std::string name(std::uint32_t n) {
    std::string text(1, char('A' + n % 26));
    text += char('A' + (n / 26) % 26);
    return text + " CLIENTE " + std::to_string(n);
}

double seconds(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

class BenchCompany : public vyr::data::CompanyContext {
public:
    std::string path;
    std::string PATH() const override { return path; }
};

BenchCompany context;
std::unique_ptr<vyr::data::SERVIDORES> registry;
double loadSeconds = 0, accountMicros = 0, taxIdMillis = 0, prefixMicros = 0;
double scheduleSeconds = 0, generationSeconds = 0;
int invoices = 0, notes = 0;

void makeCompany() {
    const fs::path folder = root() / "VYR001";
    vyr::data::makeModels(folder);
    context.path = folder.string() + "/";
    vyr::data::installCompanyContext(&context);
    vyr::dbf::setDefaultFolder(folder);
    vyr::dbf::setExclusiveDefault(true);
    vyr::dbf::setDeletedHidden(true);
    vyr::core::NDIGITOSCUENTA = 9;
    vyr::core::CARPETATMP = root().string() + "/";
    registry = std::make_unique<vyr::data::SERVIDORES>();
    vyr::accounting::installJournalPeriodComputation();
    vyr::invoicing::installInvoicePosting();
    vyr::settings::RPARAMETROS& company = vyr::settings::companySettings();
    company.PATH = context.path;
    company.APERIODOSCONTABLES.clear();
    company.IRPFCUENTA = "473000000";
    company.IRPFPORC = "15";
    auto& vat = *registry->N<vyr::data::FIVA>(vyr::data::kTiposIva);
    if (!vat.APPEND()) throw std::runtime_error("APPEND answered false");
    vat.TIPO("R");
    vat.NUMERO(1);
    vat.IVA(21);
    vat.CTA_IVA("477000000");
    vat.PORDEFECTO(true);
    auto& types = *registry->N<vyr::data::FOPERACIONES>(vyr::data::kTiposOperacion);
    if (!types.APPEND()) throw std::runtime_error("APPEND answered false");
    types.TIPO("E");
    types.NUMERO(1);
    types.CUENTA("700000000");
    types.PORDEFECTO(true);

    const auto begin = Clock::now();
    auto& customers = *registry->N<vyr::data::FCLIENTES>(vyr::data::kClientes);
    for (std::uint32_t n = 1; n <= parties(); ++n) {
        if (!customers.APPEND()) throw std::runtime_error("APPEND answered false");
        customers.NUMERO(n);
        customers.NOMBRE(name(n));
        customers.CUENTA(account(n));
        customers.NIF(taxId(n));
    }
    if (!customers.COMMIT()) throw std::runtime_error("COMMIT answered false");
    loadSeconds = seconds(begin);
    vyr::parties::partySearchPopups().pickList =
        [](vyr::platform::WindowHandle, vyr::platform::WindowHandle,
           const std::vector<std::string>&) { return std::optional<int>(0); };
}

void BM_LookupByAccount(benchmark::State& state) {
    const std::uint32_t lookups = 10000;
    for (auto _ : state) {
        const auto begin = Clock::now();
        for (std::uint32_t i = 0; i < lookups; ++i) {
            const std::uint32_t n = 1 + (i * 7919u) % parties();
            if (vyr::parties::CLIENTESEGUNCUENTA(account(n)).empty()) std::abort();
        }
        accountMicros = seconds(begin) / lookups * 1e6;
    }
}

// The seconds per search of `lookups` party searches with `codes` for the
// texts `text` gives.
double searches(const char* codes, std::uint32_t lookups, std::uint32_t step,
                std::string (*text)(std::uint32_t)) {
    vyr::settings::companySettings().ESCRIBIRCOMANDO("BUSQCLIENTES", codes);
    vyr::parties::CLBUSQUEDACP search(nullptr, "C");
    const auto begin = Clock::now();
    for (std::uint32_t i = 0; i < lookups; ++i)
        if (search.BUSCACLIENTES(nullptr, text(1 + (i * step) % parties())).empty()) std::abort();
    return seconds(begin) / lookups;
}

void BM_LookupByTaxId(benchmark::State& state) {
    for (auto _ : state) taxIdMillis = searches("FT", 20, 4999u, taxId) * 1e3;
}

void BM_LookupByNamePrefix(benchmark::State& state) {
    for (auto _ : state) prefixMicros = searches("NI", 10000, 7919u, name) * 1e6;
}

void BM_MonthlyReceipts(benchmark::State& state) {
    for (auto _ : state) {
        auto begin = Clock::now();
        for (std::uint32_t n = 1; n <= schedules(); ++n) {
            vyr::parties::CLRECIBOS schedule("C");
            vyr::parties::ReceiptLine line;
            line.IMPORTE = "{CUOTA}";
            line.CONCEPTO = "CUOTA DE {CMES}";
            schedule.ANUEVOS.push_back(line);
            if (n % 2 == 0) {
                line.IMPORTE = "12,5";
                line.CONCEPTO = "MANTENIMIENTO";
                schedule.ANUEVOS.push_back(line);
            }
            if (!schedule.GRABAR(n, Date::fromYmd(2024, 1, 1), {}))
                throw std::runtime_error("GRABAR answered false");
        }
        scheduleSeconds = seconds(begin);
        // The customers without a schedule come after those with one.
        vyr::parties::receiptGenerationWindows().variablesDialog =
            [](vyr::platform::WindowHandle, std::vector<vyr::parties::ReceiptVariableRow>& rows) {
                for (auto& row : rows) row.DATO = "30";
                return true;
            };
        vyr::parties::CLGENRECIBOS run;
        vyr::parties::ReceiptRunParameters p{
            3, 2024, Date::fromYmd(2024, 3, 31), Date::fromYmd(2024, 3, 31), 0, "", true, true};
        begin = Clock::now();
        if (!run.run(nullptr, "C", p)) std::abort();
        generationSeconds = seconds(begin);
        invoices = run.invoicesWritten();
        notes = run.notesWritten();
        if (invoices != static_cast<int>(schedules())) std::abort();
    }
}

BENCHMARK(BM_LookupByAccount)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LookupByTaxId)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LookupByNamePrefix)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MonthlyReceipts)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    makeCompany();
    std::printf("Parties: %u customers loaded in %.3f s, %u schedules\n", parties(), loadSeconds,
                schedules());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "lookup by account %.1f us, by tax id (every customer read) %.2f ms, by name "
        "prefix %.1f us\n",
        accountMicros, taxIdMillis, prefixMicros);
    // The prefix search's floor is the read of every customer: it must stay
    // a small part of it, whatever the count.
    if (taxIdMillis > 0)
        std::printf("name prefix / every customer read: %.4f (goal at most 0.05)\n",
                    prefixMicros / (taxIdMillis * 1e3));
    std::printf(
        "schedules written in %.3f s; monthly generation %.3f s for %d invoices and %d "
        "delivery notes (%.0f us per schedule)\n",
        scheduleSeconds, generationSeconds, invoices, notes, generationSeconds / schedules() * 1e6);
    registry->CERRAR();
    registry.reset();
    vyr::data::installCompanyContext(nullptr);
    std::error_code ignored;
    fs::remove_all(root(), ignored);
    return 0;
}
