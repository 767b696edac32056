// The ContaPlus entry import of 100,000 entries (VYR_BENCH_ENTRIES changes
// the count) of two to four rows each, read from a Diario.dbf with
// xdiario's 101 fields and a subcta.dbf of 200 subaccounts, half of them
// missing from the company's chart, into a company with empty extra
// movements and journal: every entry becomes an extra movement with its
// lines and is posted, once into tables opened exclusively and once into
// tables opened shared (as a company of several users runs). Beside it, as
// the floor, the same headers and lines appended raw through the table
// driver, with the journal rows their posting writes (a head row and the
// lines of each entry). Each runs once; the figures are its time and ContaPlus rows per
// second (target: within 5 times the export's time per row, which
// contaplus_export_bench prints; shared within 1.5 times exclusive).

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_company.h"
#include "bench_scratch.h"
#include "bench_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "exchange/account_conversion.h"
#include "exchange/contaplus_entry_import.h"
#include "exchange/contaplus_layouts.h"
#include "import_figures.h"
#include "journal_rows.h"
#include "runtime/date.h"

namespace {

namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

std::uint32_t entries() { return vyr::bench::benchEntries(); }

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrcpimportbench");
    return path;
}
fs::path contaPlus() { return root() / "contaplus"; }

double importSeconds[2] = {0, 0}, floorSeconds = 0, diarioRows = 0, linesWritten = 0;

std::string subaccount(std::uint32_t n) { return "6" + std::to_string(100000 + n % 200); }
Date entryDate(std::uint32_t e) {
    return Date::fromYmd(2024, 1, 1).addDays(std::int64_t(e) * 365 / (entries() + 1));
}
// The signed amounts of entry e's rows: one to three debits and the credit
// that balances them on the bank.
std::vector<std::pair<std::string, double>> entryRows(std::uint32_t e) {
    std::vector<std::pair<std::string, double>> rows;
    double total = 0;
    for (std::uint32_t k = 1; k < 2 + e % 3; ++k) {
        const double amount = double((e * 7 + k * 13) % 100000 + 1) / 100.0;
        rows.emplace_back(subaccount(e + k), amount);
        total += amount;
    }
    rows.emplace_back("5720001", -total);
    return rows;
}

void writeContaPlusFiles() {
    fs::create_directories(contaPlus());
    const fs::path diarioFile = contaPlus() / vyr::exchange::kDiarioFile;
    const fs::path subctaFile = contaPlus() / vyr::exchange::kSubctaFile;
    DBSERVER::DBCREATE(diarioFile, vyr::exchange::xdiarioFields());
    DBSERVER::DBCREATE(subctaFile, vyr::exchange::xsubctaFields());
    DBSERVER diario(diarioFile, false);
    for (std::uint32_t e = 1; e <= entries(); ++e) {
        for (const auto& [code, amount] : entryRows(e)) {
            if (!diario.APPEND()) throw std::runtime_error("APPEND answered false");
            diario.FIELDPUT("ASIEN", Value(double(e)));
            diario.FIELDPUT("FECHA", Value(entryDate(e)));
            diario.FIELDPUT("SUBCTA", Value(code));
            diario.FIELDPUT("CONCEPTO", Value("Asiento " + std::to_string(e)));
            diario.FIELDPUT(amount >= 0 ? "EURODEBE" : "EUROHABER", Value(std::abs(amount)));
        }
    }
    if (!diario.COMMIT()) throw std::runtime_error("COMMIT answered false");
    diarioRows = diario.RECCOUNT();
    DBSERVER subcta(subctaFile, false);
    for (std::uint32_t n = 0; n < 200; ++n) {
        if (!subcta.APPEND()) throw std::runtime_error("APPEND answered false");
        subcta.FIELDPUT("COD", Value(subaccount(n)));
        subcta.FIELDPUT("TITULO", Value("Subcuenta " + std::to_string(n)));
    }
    if (!subcta.COMMIT()) throw std::runtime_error("COMMIT answered false");
}

// Argument 0: the company's tables opened exclusively; 1: shared.
void BM_Import(benchmark::State& state) {
    const bool shared = state.range(0) != 0;
    for (auto _ : state) {
        std::error_code ignored;
        fs::remove_all(root() / "VYR001", ignored);
        vyr::bench::BenchCompany company(root(), shared);
        vyr::data::SERVIDORES* registry = &company.registry();
        auto& chart = *registry->N<vyr::data::FCUENTAS>(vyr::data::kCuentas);
        for (std::uint32_t n = 0; n < 200; n += 2) {
            if (!chart.APPEND()) throw std::runtime_error("APPEND answered false");
            chart.CUENTA(subaccount(n));
            chart.TEXTO("Cuenta " + std::to_string(n));
        }
        vyr::exchange::EntryRange range;
        range.by = vyr::exchange::EntryRange::By::Numbers;
        range.first = 1;
        range.last = entries();
        // ContaPlus keeps seven digits, as the company does.
        vyr::exchange::DIGITOSCONTAPLUS_ACTUAL = 7;
        const auto begin = std::chrono::steady_clock::now();
        const auto result = vyr::exchange::importContaPlusEntries(contaPlus().string(), range);
        vyr::bench::commitImportedEntries(*registry);
        importSeconds[shared] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (!result || result->movements != static_cast<int>(entries())) std::abort();
        linesWritten = result->lines;
    }
    state.counters["rows_per_second"] = diarioRows / importSeconds[shared];
}

// The same headers, lines and journal rows appended field by field into
// empty tables of the same layouts and orders.
void BM_RawAppend(benchmark::State& state) {
    for (auto _ : state) {
        vyr::bench::ExtraFloorTables floor(root() / "raw");
        const auto post = [&](std::uint32_t e, const std::string& account, double amount) {
            vyr::bench::appendJournalRow(floor.journal(), e, entryDate(e), account, amount);
        };
        double line = 0;
        const auto begin = std::chrono::steady_clock::now();
        for (std::uint32_t e = 1; e <= entries(); ++e) {
            vyr::bench::appendExtraHead(floor.extras(), e, entryDate(e),
                                        "Asiento " + std::to_string(e));
            post(e, "", 0);
            for (const auto& [code, amount] : entryRows(e)) {
                post(e, code, amount);
                vyr::bench::appendExtraLine(floor.lines(), ++line, e, code, "Subcuenta", amount);
            }
        }
        floor.commit();
        floorSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["rows_per_second"] = diarioRows / floorSeconds;
}

BENCHMARK(BM_RawAppend)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Import)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    writeContaPlusFiles();
    std::printf("ContaPlus import: %u entries, %.0f Diario.dbf rows\n", entries(), diarioRows);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vyr::bench::printImportFigures(
        "row", diarioRows, importSeconds,
        std::to_string(static_cast<long>(linesWritten)) + " lines written and posted",
        floorSeconds);
    std::error_code ignored;
    fs::remove_all(root(), ignored);
    return 0;
}
