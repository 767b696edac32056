// The CSV import of journal entries: a file of 100,000 lines
// (VYR_BENCH_CSV_LINES changes the count) in entries of two to four lines,
// with an "Asiento" column, on 200 accounts of which half are missing from
// the company's chart and come with their titles, imported into a company
// with empty extra movements and journal: the file is read and checked
// whole, then every entry becomes an extra movement with its lines, is
// posted and its journal rows take the file's entry number; once into
// tables opened exclusively and once into tables opened shared (as a company
// of several users runs; goal: within 1.5 times exclusive). Beside it, as
// the floor, the same headers and lines appended raw through the table
// driver, with the journal rows their posting writes (a head row and the
// lines of each entry). Each runs once; the figures are its time and CSV
// lines per second.

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounting/accounting_periods.h"
#include "accounting/extra_csv_import.h"
#include "bench_scratch.h"
#include "bench_tables.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/models.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "import_figures.h"
#include "journal_rows.h"
#include "runtime/date.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace {

namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

std::uint32_t csvLines() {
    static const std::uint32_t n = vyr::bench::benchCount("VYR_BENCH_CSV_LINES", 100000u);
    return n;
}

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrcsvimportbench");
    return path;
}
fs::path csvFile() { return root() / "asientos.csv"; }

double importSeconds[2] = {0, 0}, floorSeconds = 0, linesRead = 0;
std::uint32_t entriesWritten = 0;

std::string account(std::uint32_t n) { return "6" + std::to_string(100000 + n % 200); }

// The entries of the file: entry e has 2 + e % 3 lines, debits on the
// accounts and the balancing credit on the bank; the last entry is cut to
// the line count and still balances.
struct Line {
    std::uint32_t entry;
    std::string account;
    double amount;
};
std::vector<Line> fileLines() {
    std::vector<Line> lines;
    for (std::uint32_t e = 1; lines.size() < csvLines(); ++e) {
        const std::uint32_t count = std::min<std::uint32_t>(2 + e % 3, csvLines() - lines.size());
        if (count < 2) break;
        double total = 0;
        for (std::uint32_t k = 1; k < count; ++k) {
            const double amount = double((e * 7 + k * 13) % 100000 + 1) / 100.0;
            lines.push_back({e, account(e + k), amount});
            total += amount;
        }
        lines.push_back({e, "5720001", -total});
    }
    return lines;
}

Date entryDate(std::uint32_t e) { return Date::fromYmd(2024, 1, 1).addDays(e % 365); }

std::string amountText(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

void writeCsv(const std::vector<Line>& lines) {
    linesRead = double(lines.size());
    std::ofstream out(csvFile(), std::ios::binary);
    out << "Asiento,Fecha,Concepto,Cuenta,Importe,NombreCuenta\r\n";
    for (const Line& line : lines) {
        out << line.entry << ',' << entryDate(line.entry).text(true) << ",Asiento " << line.entry
            << ',' << line.account << ',' << amountText(line.amount) << ",Cuenta " << line.account
            << "\r\n";
    }
}

class BenchCompany : public vyr::data::CompanyContext {
public:
    std::string path;
    std::string PATH() const override { return path; }
};

// Argument 0: the company's tables opened exclusively; 1: shared.
void BM_CsvImport(benchmark::State& state) {
    const bool shared = state.range(0) != 0;
    for (auto _ : state) {
        const fs::path folder = root() / "VYR001";
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        vyr::data::makeModels(folder);
        BenchCompany context;
        context.path = folder.string() + "/";
        vyr::data::installCompanyContext(&context);
        vyr::dbf::setDefaultFolder(folder);
        vyr::dbf::setExclusiveDefault(!shared);
        vyr::dbf::setDeletedHidden(true);
        vyr::core::NDIGITOSCUENTA = 7;
        vyr::core::CARPETATMP = root().string() + "/";
        auto registry = std::make_unique<vyr::data::SERVIDORES>();
        vyr::accounting::installJournalPeriodComputation();
        vyr::settings::companySettings().PATH = context.path;
        vyr::settings::companySettings().APERIODOSCONTABLES.clear();
        auto& chart = *registry->N<vyr::data::FCUENTAS>(vyr::data::kCuentas);
        for (std::uint32_t n = 0; n < 200; n += 2) {
            if (!chart.APPEND()) throw std::runtime_error("APPEND answered false");
            chart.CUENTA(account(n));
            chart.TEXTO("Cuenta " + std::to_string(n));
        }
        const auto begin = std::chrono::steady_clock::now();
        // The silent user interface answers the explanation's question yes.
        const bool imported = vyr::accounting::IMPORTAASIENTOSCSV(csvFile().string());
        vyr::bench::commitImportedEntries(*registry);
        importSeconds[shared] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (!imported) std::abort();
        entriesWritten = registry->N(vyr::data::kExtras)->RECCOUNT();
        registry->CERRAR();
        registry.reset();
        vyr::data::installCompanyContext(nullptr);
    }
    state.counters["lines_per_second"] = linesRead / importSeconds[shared];
}

// The same headers, lines and journal rows appended field by field into
// empty tables of the same layouts and orders.
void BM_RawAppend(benchmark::State& state) {
    const std::vector<Line> lines = fileLines();
    for (auto _ : state) {
        vyr::bench::ExtraFloorTables floor(root() / "raw");
        double number = 0;
        std::uint32_t current = 0;
        const auto begin = std::chrono::steady_clock::now();
        for (const Line& line : lines) {
            if (line.entry != current) {
                current = line.entry;
                vyr::bench::appendExtraHead(floor.extras(), current, entryDate(current),
                                            "ASIENTO " + std::to_string(current));
                vyr::bench::appendJournalRow(floor.journal(), current, entryDate(current), "", 0);
            }
            vyr::bench::appendJournalRow(floor.journal(), current, entryDate(current), line.account,
                                         line.amount);
            vyr::bench::appendExtraLine(floor.lines(), ++number, current, line.account,
                                        "ASIENTO " + std::to_string(current), line.amount);
        }
        floor.commit();
        floorSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["lines_per_second"] = linesRead / floorSeconds;
}

BENCHMARK(BM_RawAppend)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvImport)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    writeCsv(fileLines());
    std::printf("CSV import of journal entries: %.0f lines\n", linesRead);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vyr::bench::printImportFigures("line", linesRead, importSeconds,
                                   std::to_string(entriesWritten) + " extras written and posted",
                                   floorSeconds);
    std::error_code ec;
    fs::remove_all(root(), ec);
    return 0;
}
