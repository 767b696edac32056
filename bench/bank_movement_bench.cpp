// Bank movements saved as the movement editor's accept saves them, without
// a window: N new movements of one bank (2,000 by default; the first
// argument gives another count), each with one payment line to an expense
// account, through GRABAMOVBANCO (record, payment line, running balance,
// journal entry, all or nothing). The saves run with the company opened
// exclusively and again shared (as a user works unless "Exclusivo" is
// ticked); beside them, as the floor of both, the same movement, payment
// line and journal rows (a head row and two lines an entry) appended raw,
// exclusively, through the table driver. Each runs once; the figures are
// the wall and processor times, the ratios, the rows each save left, and
// shared against exclusive (goal 2).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_company.h"
#include "bench_runner.h"
#include "bench_scratch.h"
#include "bench_tables.h"
#include "data/fbancos.h"
#include "data/fdiario.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "journal_rows.h"
#include "runtime/date.h"
#include "step_timer.h"
#include "treasury/bank_movements.h"
#include "treasury/treasury_services.h"

namespace {

namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

constexpr const char* kBankAccount = "5720001";
constexpr const char* kExpense = "6290000";

std::uint32_t movementCount = 2000;

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrbankmovementbench");
    return path;
}

// The saves exclusive ([0]) and shared ([1]); the raw append is exclusive,
// the floor of both.
vyr::bench::Step saving[2], appending;
// The rows the exclusive saves left in the movement, payment-line and
// journal tables.
std::uint32_t savedRows[3] = {};

Date movementDate(std::uint32_t i) { return vyr::bench::dateOf2025(i, movementCount); }
double amount(std::uint32_t i) { return -double((i * 37) % 90000 + 100) / 100.0; }

void BM_MovementSave(benchmark::State& state) {
    const bool shared = state.range(0) != 0;
    for (auto _ : state) {
        vyr::bench::BenchCompany company(root() / (shared ? "shared" : "exclusive"), shared);
        vyr::data::SERVIDORES& registry = company.registry();
        vyr::treasury::installTreasury();
        auto& banks = *registry.N<vyr::data::FBANCOS>(vyr::data::kBancos);
        if (!banks.APPEND()) std::abort();
        banks.NUMERO(1);
        banks.NOMBRE("CAJA RURAL");
        banks.CUENTA(kBankAccount);
        if (!banks.COMMIT()) std::abort();
        const vyr::treasury::TreasuryEntity bank = vyr::treasury::treasuryEntity(1);
        const vyr::bench::StepTimer timer;
        for (std::uint32_t i = 1; i <= movementCount; ++i) {
            vyr::treasury::MovementSave save;
            save.entity = bank;
            save.date = movementDate(i);
            save.text = "PAGO " + std::to_string(i);
            vyr::treasury::PaymentLine line;
            line.IMPORTE = amount(i);
            line.DIRSUBCTA = kExpense;
            save.lines.push_back(line);
            if (vyr::treasury::GRABAMOVBANCO(std::move(save)) <= 0) std::abort();
        }
        saving[shared] = timer.elapsed();
        if (!shared) {
            int k = 0;
            for (int table : {vyr::data::kMovBancos, vyr::data::kPagos, vyr::data::kDiario})
                savedRows[k++] = registry.N(table)->RECCOUNT();
        }
        if (registry.N(vyr::data::kMovBancos)->RECCOUNT() != movementCount) std::abort();
    }
}

// The same movement, payment-line and journal rows appended field by field
// into empty tables of the same layouts and orders.
void BM_RawAppend(benchmark::State& state) {
    for (auto _ : state) {
        vyr::bench::FloorTables floor(
            root() / "raw", {&vyr::data::FMOVBANCOS::layout(), &vyr::data::FPAGOS::layout(),
                             &vyr::data::FDIARIO::layout()});
        DBSERVER& movements = floor[0];
        DBSERVER& lines = floor[1];
        DBSERVER& journal = floor[2];
        double balance = 0;
        const vyr::bench::StepTimer timer;
        for (std::uint32_t i = 1; i <= movementCount; ++i) {
            const Date date = movementDate(i);
            balance += amount(i);
            if (!movements.APPEND()) std::abort();
            movements.FIELDPUT("BANCO", Value(1.0));
            movements.FIELDPUT("NUMERO", Value(double(i)));
            movements.FIELDPUT("CLAVE", Value("101"));
            movements.FIELDPUT("TEXTO", Value("PAGO " + std::to_string(i)));
            movements.FIELDPUT("FECHA", Value(date));
            movements.FIELDPUT("TOTAL", Value(amount(i)));
            movements.FIELDPUT("SALDONUE", Value(balance));
            if (!lines.APPEND()) std::abort();
            lines.FIELDPUT("BANCO", Value(1.0));
            lines.FIELDPUT("NUMERO", Value(double(i)));
            lines.FIELDPUT("IMPORTE", Value(amount(i)));
            lines.FIELDPUT("DIRSUBCTA", Value(kExpense));
            vyr::bench::appendJournalRow(journal, i, date, "", 0, "B");
            vyr::bench::appendJournalRow(journal, i, date, kBankAccount, amount(i), "B");
            vyr::bench::appendJournalRow(journal, i, date, kExpense, -amount(i), "B");
        }
        floor.commit();
        appending = timer.elapsed();
    }
}

BENCHMARK(BM_RawAppend)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MovementSave)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void report(const char* name, const vyr::bench::Step& step) {
    std::printf(
        "%s %.3f s (%.1f us per movement), raw append %.3f s, ratio %.2f; processor time %.3f s "
        "against %.3f s, ratio %.2f\n",
        name, step.wall, step.wall / movementCount * 1e6, appending.wall,
        step.wall / appending.wall, step.cpu, appending.cpu,
        appending.cpu > 0 ? step.cpu / appending.cpu : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    return vyr::bench::runBenchmarks(
        argc, argv, movementCount,
        [] {
            std::printf("Bank movements saved: %u movements of one payment line\n", movementCount);
        },
        [] {
            report("GRABAMOVBANCO", saving[0]);
            report("GRABAMOVBANCO, shared", saving[1]);
            std::printf(
                "rows the saves left: %u movements, %u payment lines, %u journal rows (the raw "
                "append: %u, %u, %u)\n",
                savedRows[0], savedRows[1], savedRows[2], movementCount, movementCount,
                3 * movementCount);
            if (saving[0].wall > 0)
                std::printf(
                    "shared / exclusive: GRABAMOVBANCO %.2f, processor time %.2f (goal 2)\n",
                    saving[1].wall / saving[0].wall,
                    saving[0].cpu > 0 ? saving[1].cpu / saving[0].cpu : 0.0);
        },
        root());
}
