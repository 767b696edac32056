// The data file of the database-file export of a company whose journal
// holds 1,000,000 rows (VYR_BENCH_RECORDS changes the size; the other tables
// are empty): every company table written into the data file. Beside it,
// the floor: the same journal rows read through the table driver field by
// field and written as the same lines through one buffered stream, without
// the export's per-field dispatch by the declared types. Goal: the data
// file within 2x of the floor. Each is timed once; the program prints the
// times, rows per second and the ratio.

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_company.h"
#include "bench_scratch.h"
#include "data/fdiario.h"
#include "data/table_numbers.h"
#include "exchange/database_export.h"
#include "journal_rows.h"
#include "runtime/date.h"
#include "runtime/text.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using vyr::runtime::Date;

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrdatabasebench");
    return path;
}

double exportSeconds = 0;
double floorSeconds = 0;

void buildJournal(vyr::data::SERVIDORES& registry) {
    auto& journal = *registry.N<vyr::data::FDIARIO>(vyr::data::kDiario, 0);
    const Date start = Date::fromYmd(2024, 1, 1);
    for (std::uint32_t i = 0; i < vyr::bench::benchRecords(); ++i) {
        const std::uint32_t entry = i / 4 + 1;
        const Date date = start.addDays(std::int64_t(i) * 365 / vyr::bench::benchRecords());
        const std::string account = i % 4 == 0 ? "" : "57200" + std::to_string(10 + i % 4);
        const double amount = i % 4 == 0 ? 0 : (i % 4 == 3 ? -242.5 : 121.25);
        vyr::bench::appendJournalRow(journal, entry, date, account, amount);
    }
    if (!journal.COMMIT()) throw std::runtime_error("COMMIT answered false");
    registry.CERRAR();
}

void BM_DatabaseExport(benchmark::State& state) {
    for (auto _ : state) {
        const fs::path file = root() / "export.dat";
        const auto start = Clock::now();
        if (!vyr::exchange::CLACCESS(false).GENERADAT({}, file.string())) std::abort();
        exportSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(exportSeconds);
        fs::remove(file);
    }
}

// The journal rows read through the table driver, field by field, and
// written as the same lines through one buffered stream.
vyr::data::SERVIDORES* registry = nullptr;

void BM_ReadWriteFloor(benchmark::State& state) {
    for (auto _ : state) {
        const fs::path file = root() / "floor.dat";
        const auto start = Clock::now();
        {
            std::ofstream out(file, std::ios::binary);
            auto& journal = *registry->N(vyr::data::kDiario, 0);
            char amount[32];
            for (bool more = journal.GOTOP(); more && !journal.EOF_(); more = journal.SKIP()) {
                const Date date = journal.FIELDGET(2).asDate();
                std::snprintf(amount, sizeof amount, "%.2f", journal.FIELDGET(8).asNumber());
                const std::string account(vyr::runtime::rtrim(journal.FIELDGET(9).asString()));
                out << "DN=" << std::llround(journal.FIELDGET(1).asNumber())
                    << "\r\nDN=" << date.year() * 10000 + date.month() * 100 + date.day()
                    << "\r\nDB=" << vyr::runtime::rtrim(journal.FIELDGET(3).asString())
                    << "\r\nDT=\r\nDT=\r\nDB="
                    << vyr::runtime::rtrim(journal.FIELDGET(6).asString())
                    << "\r\nDN=" << std::llround(journal.FIELDGET(7).asNumber())
                    << "\r\nDF=" << amount << "\r\n"
                    << (account.empty() ? "DT=" : "DB=" + account)
                    << "\r\nDF=" << journal.FIELDGET(10).asNumber() << "\r\nDT=\r\nDT=\r\nCR=\r\n";
            }
            registry->DBFCIERRA(vyr::data::kDiario);
            if (!out.flush()) std::abort();
        }
        floorSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(floorSeconds);
        fs::remove(file);
    }
}

BENCHMARK(BM_DatabaseExport)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWriteFloor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    vyr::bench::BenchCompany company(root());
    buildJournal(company.registry());
    registry = &company.registry();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double n = double(vyr::bench::benchRecords());
    std::printf("database-file export of a company with %u journal rows\n",
                vyr::bench::benchRecords());
    if (exportSeconds > 0 && floorSeconds > 0) {
        std::printf("read and write (floor): %.2f s, %.0f rows/s\n", floorSeconds,
                    n / floorSeconds);
        std::printf("data file:              %.2f s, %.0f rows/s\n", exportSeconds,
                    n / exportSeconds);
        std::printf("ratio export / floor: %.2f   (goal <= 2)\n", exportSeconds / floorSeconds);
    }
    company.registry().CERRAR();
    fs::remove_all(root());
    return 0;
}
