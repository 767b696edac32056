// The external import of one ".vyr" file of 10,000 issued invoices
// (VYR_BENCH_ENTRIES changes the count) of one customer, each with its VAT
// line, into a company with its chart, VAT and operation types: every
// invoice is numbered, gets its VAT line and due date and is posted. Beside
// it, as the floor, the rows the import writes (the invoice, its VAT line,
// its due date and the three journal rows of its entry) appended raw
// through the table driver. Each runs once; goal: the import within 5
// times the floor.

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_company.h"
#include "bench_scratch.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/models.h"
#include "data/table_numbers.h"
#include "exchange/external_import_file.h"
#include "invoicing/invoice_posting.h"
#include "journal_rows.h"
#include "runtime/date.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

// Times two ways of producing the same invoices in a scratch folder and compares them. The entry
// point seeds a company with the few master rows the invoices refer to, then lets the benchmark
// library run the import and the raw append in turn. Both take their dates and count from the same
// helpers, so they describe the same invoices. Each leaves its elapsed seconds in a namespace
// variable, which the closing report reads once the company object is gone and before the folder
// is deleted.
std::uint32_t invoices() {
    static const std::uint32_t n = vyr::bench::benchCount("VYR_BENCH_ENTRIES", 10000u);
    return n;
}

// The folder is made on the first call and the path kept, so the company, the import file, the
// floor tables and the final removal all use one place.
fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrexternalbench");
    return path;
}

// Spreads the invoices over 2025 in ascending order by integer division: with 10,000 invoices, i =
// 0 gives 1 January, i = 28 gives 10220 / 10000 = 1 day later, and i = 9999 gives 364 days, 31
// December. No date leaves the year.
Date dateOf(std::uint32_t i) { return Date::fromYmd(2025, 1, 1).addDays(i * 365 / invoices()); }

// Zero means that the benchmark has not run; the report relies on that before dividing.
double importSeconds = 0;
double floorSeconds = 0;
std::uint32_t journalRows = 0;

// Seeds the rows that the file's blocks refer to, so its codes must stay in step with writeFile:
// customer account 4300001 and VAT abbreviation 21. Each APPEND must succeed before the fields
// after it are set, hence the throw.
void buildCompany(vyr::data::SERVIDORES& registry) {
    auto& chart = *registry.N<vyr::data::FCUENTAS>(vyr::data::kCuentas);
    for (const char* code : {"4300001", "7000000", "4770000"}) {
        if (!chart.APPEND()) throw std::runtime_error("APPEND answered false");
        chart.CUENTA(code);
        chart.TEXTO(code);
    }
    auto& customers = *registry.N<vyr::data::FCLIENTES>(vyr::data::kClientes);
    if (!customers.APPEND()) throw std::runtime_error("APPEND answered false");
    customers.NUMERO(1);
    customers.NOMBRE("Cliente");
    customers.CUENTA("4300001");
    auto& types = *registry.N<vyr::data::FIVA>(vyr::data::kTiposIva);
    if (!types.APPEND()) throw std::runtime_error("APPEND answered false");
    types.TIPO("R");
    types.NUMERO(1);
    types.IVA(21);
    types.CTA_IVA("4770000");
    types.FIELDPUT("ABREVIA", Value("21"));
    types.FIELDPUT("PORDEFECTO", Value(true));
    auto& operations = *registry.N<vyr::data::FOPERACIONES>(vyr::data::kTiposOperacion);
    if (!operations.APPEND()) throw std::runtime_error("APPEND answered false");
    operations.TIPO("E");
    operations.NUMERO(1);
    // The file names no sales account; 7000000 stands only here, on the default operation type,
    // and is the account the floor credits with 100.
    operations.CUENTA("7000000");
    operations.PORDEFECTO(true);
    registry.CERRAR();
}

// The VYR001 folder must already exist, since a file stream creates no directories. The stream
// closes on return, so the text is flushed before the importer is given the path.
fs::path writeFile() {
    const fs::path file = root() / "VYR001" / "facturas.vyr";
    std::ofstream out(file, std::ios::binary);
    for (std::uint32_t i = 0; i < invoices(); ++i) {
        const std::string date = dateOf(i).text(true);
        // The amounts agree with each other: base 100 at 21 % gives 21 of VAT and a total of 121.
        // The due date equals the invoice date.
        out << "[EMITIDA]\nFECHA=" << date << "\nCLIENTE_CTA=4300001\nTOTAL=121\nFECHA_VTO=" << date
            << "\nIVA_ABR_1=21\nIVA_BAS_1=100\nIVA_IMP_1=21\n";
    }
    return file;
}

void BM_ExternalImport(benchmark::State& state) {
    for (auto _ : state) {
        vyr::exchange::IEXT file(writeFile().string());
        const auto start = Clock::now();
        // The order matters and short-circuiting keeps it: reading must report an empty result
        // before GRABA runs, and BORRA runs only after GRABA succeeds. All three count towards the
        // time, while writing the file does not.
        if (!file.LEE().empty() || !file.GRABA() || !file.BORRA()) std::abort();
        importSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(importSeconds);
        journalRows = vyr::data::OSERVIDORES()->N(vyr::data::kDiario)->RECCOUNT();
    }
}

void BM_RawAppend(benchmark::State& state) {
    const fs::path folder = root() / "floor";
    fs::create_directories(folder);
    const fs::path invoiceFile = vyr::data::makeModel(vyr::data::FEMITIDAS::layout(), folder);
    const fs::path vatFile = vyr::data::makeModel(vyr::data::FERIVA::layout(), folder);
    const fs::path dueFile = vyr::data::makeModel(vyr::data::FVENCIMIENTOS::layout(), folder);
    const fs::path journalFile = vyr::data::makeModel(vyr::data::FDIARIO::layout(), folder);
    for (auto _ : state) {
        DBSERVER invoiceTable(invoiceFile, false);
        DBSERVER vat(vatFile, false);
        DBSERVER due(dueFile, false);
        DBSERVER journal(journalFile, false);
        const auto start = Clock::now();
        for (std::uint32_t i = 1; i <= invoices(); ++i) {
            // Numbers start at 1 but dates at index 0, so invoice 1 gets the date of the file's
            // first block.
            const Date date = dateOf(i - 1);
            if (!invoiceTable.APPEND()) throw std::runtime_error("APPEND answered false");
            invoiceTable.FIELDPUT("NUMERO", Value(double(i)));
            invoiceTable.FIELDPUT("TIPONUM", Value("0"));
            invoiceTable.FIELDPUT("CNUMERO", Value(double(i)));
            invoiceTable.FIELDPUT("FECHA", Value(date));
            invoiceTable.FIELDPUT("CLIENTE", Value(1.0));
            invoiceTable.FIELDPUT("CLCUENTA", Value("4300001"));
            invoiceTable.FIELDPUT("TOTAL", Value(121.0));
            if (!vat.APPEND()) throw std::runtime_error("APPEND answered false");
            vat.FIELDPUT("TIPO", Value("R"));
            vat.FIELDPUT("FACTURA", Value(double(i)));
            vat.FIELDPUT("NUMERO", Value(1.0));
            vat.FIELDPUT("IVA", Value(21.0));
            vat.FIELDPUT("BASE", Value(100.0));
            vat.FIELDPUT("IVA_TOTAL", Value(21.0));
            if (!due.APPEND()) throw std::runtime_error("APPEND answered false");
            due.FIELDPUT("NUMERO", Value(double(i)));
            due.FIELDPUT("TIPO", Value("E"));
            due.FIELDPUT("TPNUMERO", Value(double(i)));
            due.FIELDPUT("FECHA", Value(date));
            due.FIELDPUT("IMPORTE", Value(121.0));
            // The three rows balance: 121 - 100 - 21 = 0.
            vyr::bench::appendJournalRow(journal, i, date, "4300001", 121);
            vyr::bench::appendJournalRow(journal, i, date, "7000000", -100);
            vyr::bench::appendJournalRow(journal, i, date, "4770000", -21);
        }
        // The commits fall inside the timed span, so the floor includes their cost as well as the
        // appends.
        if (!invoiceTable.COMMIT()) throw std::runtime_error("COMMIT answered false");
        if (!vat.COMMIT()) throw std::runtime_error("COMMIT answered false");
        if (!due.COMMIT()) throw std::runtime_error("COMMIT answered false");
        if (!journal.COMMIT()) throw std::runtime_error("COMMIT answered false");
        floorSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(floorSeconds);
    }
}

// Manual time makes the library report the seconds passed to SetIterationTime, leaving out the
// setup. One iteration matters: another would import the same invoices again into a company that
// already holds them.
BENCHMARK(BM_ExternalImport)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawAppend)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    {
        // The inner block ends the company's life before the report and the removal of its folder.
        vyr::bench::BenchCompany company(root());
        vyr::invoicing::installInvoicePosting();
        buildCompany(company.registry());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    }
    std::printf("external import of %u issued invoices (%u journal rows posted)\n", invoices(),
                journalRows);
    // A benchmark filter on the command line can leave either time at zero; the comparison is then
    // left out.
    if (importSeconds > 0 && floorSeconds > 0) {
        std::printf("raw append (floor): %.2f s, %.0f invoices/s\n", floorSeconds,
                    invoices() / floorSeconds);
        std::printf("import:             %.2f s, %.0f invoices/s\n", importSeconds,
                    invoices() / importSeconds);
        // An import of 8 s over a floor of 2 s prints 4.00. The goal is only printed: the exit
        // code stays 0 whatever the ratio.
        std::printf("ratio import / floor: %.2f   (goal <= 5)\n", importSeconds / floorSeconds);
    }
    std::error_code ignored;
    // With the error code overload, a failed removal does not throw and the run still ends
    // normally.
    fs::remove_all(root(), ignored);
    return 0;
}
