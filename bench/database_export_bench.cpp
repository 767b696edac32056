// The data file of the database-file export of a company whose journal
// holds 1,000,000 rows (VYR_BENCH_RECORDS changes the size; the other tables
// are empty): every company table written into the data file. Beside it,
// the floor: the same journal rows, read into memory beforehand, formatted
// as the same lines and written through one buffered stream. Goal: the data
// file within 2x of the floor. Each is timed once; the program prints the times,
// rows per second and the ratio.

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <chrono>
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

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using vyr::runtime::Date;

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrdatabasebench");
    return path;
}

// One journal row as the floor binds it.
struct Row {
    std::int64_t asiento, fecha, numero;
    double importe;
    std::string cuenta;
};
std::vector<Row> rows;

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
        rows.push_back(
            {entry, date.year() * 10000 + date.month() * 100 + date.day(), entry, amount, account});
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

// The journal rows' lines, formatted and written through one buffered
// stream.
void BM_WriteFloor(benchmark::State& state) {
    for (auto _ : state) {
        const fs::path file = root() / "floor.dat";
        const auto start = Clock::now();
        {
            std::ofstream out(file, std::ios::binary);
            char amount[32];
            for (const Row& r : rows) {
                std::snprintf(amount, sizeof amount, "%.2f", r.importe);
                out << "DN=" << r.asiento << "\r\nDN=" << r.fecha
                    << "\r\nDB=M\r\nDT=\r\nDT=\r\nDB=X\r\nDN=" << r.numero << "\r\nDF=" << amount
                    << "\r\n"
                    << (r.cuenta.empty() ? "DT=" : "DB=" + r.cuenta)
                    << "\r\nDF=0\r\nDT=\r\nDT=\r\nCR=\r\n";
            }
            if (!out.flush()) std::abort();
        }
        floorSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(floorSeconds);
        fs::remove(file);
    }
}

BENCHMARK(BM_DatabaseExport)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFloor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    vyr::bench::BenchCompany company(root());
    buildJournal(company.registry());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double n = double(vyr::bench::benchRecords());
    std::printf("database-file export of a company with %u journal rows\n",
                vyr::bench::benchRecords());
    if (exportSeconds > 0 && floorSeconds > 0) {
        std::printf("plain write (floor): %.2f s, %.0f rows/s\n", floorSeconds, n / floorSeconds);
        std::printf("data file:           %.2f s, %.0f rows/s\n", exportSeconds, n / exportSeconds);
        std::printf("ratio export / floor: %.2f   (goal <= 2)\n", exportSeconds / floorSeconds);
    }
    company.registry().CERRAR();
    fs::remove_all(root());
    return 0;
}
