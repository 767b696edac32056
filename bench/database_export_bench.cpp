// The database-file export of a company whose journal holds 1,000,000 rows
// (VYR_BENCH_RECORDS changes the size; the other tables are empty): every
// company table written into a new SQLite file. Beside it, the floor: the
// same journal rows, read into memory beforehand, inserted into a new SQLite
// file with one prepared statement in one transaction, with the same file
// settings (no rollback journal, no sync per transaction). Goal: the export
// within 2x of the floor. Each is timed once; the program prints the times,
// rows per second and the ratio.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

void check(int code, sqlite3* db) {
    if (code != SQLITE_OK && code != SQLITE_DONE) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

void BM_DatabaseExport(benchmark::State& state) {
    for (auto _ : state) {
        const fs::path file = root() / "export.db";
        const auto start = Clock::now();
        if (!vyr::exchange::CLACCESS(false).GENERADAT(file)) std::abort();
        exportSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(exportSeconds);
        fs::remove(file);
    }
}

void BM_SqliteFloor(benchmark::State& state) {
    for (auto _ : state) {
        const fs::path file = root() / "floor.db";
        const auto start = Clock::now();
        sqlite3* db = nullptr;
        check(sqlite3_open(file.c_str(), &db), db);
        check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                           nullptr),
              db);
        check(sqlite3_exec(db,
                           "BEGIN; CREATE TABLE Diario (ASIENTO INTEGER, FECHA INTEGER, TPASIENTO "
                           "TEXT(1), CLAVE TEXT(3), CLAVE_ORI TEXT(4), TIPO TEXT(1), NUMERO "
                           "INTEGER, IMPORTE FLOAT, CUENTA TEXT(12), SALDO FLOAT, MULTI TEXT(1), "
                           "MARCA TEXT(1))",
                           nullptr, nullptr, nullptr),
              db);
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db, "INSERT INTO Diario VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", -1,
                                 &insert, nullptr),
              db);
        for (const Row& r : rows) {
            sqlite3_bind_int64(insert, 1, r.asiento);
            sqlite3_bind_int64(insert, 2, r.fecha);
            sqlite3_bind_text(insert, 3, "M", 1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, "", 0, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, "", 0, SQLITE_STATIC);
            sqlite3_bind_text(insert, 6, "X", 1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 7, r.numero);
            sqlite3_bind_double(insert, 8, r.importe);
            sqlite3_bind_text(insert, 9, r.cuenta.data(), int(r.cuenta.size()), SQLITE_STATIC);
            sqlite3_bind_double(insert, 10, 0);
            sqlite3_bind_text(insert, 11, "", 0, SQLITE_STATIC);
            sqlite3_bind_text(insert, 12, "", 0, SQLITE_STATIC);
            check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        sqlite3_close(db);
        floorSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(floorSeconds);
        fs::remove(file);
    }
}

BENCHMARK(BM_DatabaseExport)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteFloor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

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
        std::printf("SQLite insert (floor): %.2f s, %.0f rows/s\n", floorSeconds, n / floorSeconds);
        std::printf("export:                %.2f s, %.0f rows/s\n", exportSeconds,
                    n / exportSeconds);
        std::printf("ratio export / floor: %.2f   (goal <= 2)\n", exportSeconds / floorSeconds);
    }
    company.registry().CERRAR();
    fs::remove_all(root());
    return 0;
}
