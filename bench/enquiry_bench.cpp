// The account enquiry's sums over a journal of N account rows (the first
// argument; 20,000 by default, 100,000 or more for the full measure), two
// lines and a head row per entry over one year with an opening entry on
// its first day, spread over 500 accounts. It times the sums of the second
// half of the year with the real balances brought forward from the year's
// start, and beside it, as the floor, one plain pass in date order over the
// same journal rows reading the same fields. Goal: one pass over the period
// plus, for the real balances, each listed account's rows before it, read
// account by account in the account order, and a time within 3x of the
// floor.

#include <benchmark/benchmark.h>
#include <stdexcept>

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
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "ledger/account_enquiry.h"
#include "runtime/date.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace {

namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

constexpr int kAccounts = 500;
constexpr int kYear = 2024;

std::uint32_t& rows() {
    static std::uint32_t n = 20000;
    return n;
}

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrenquirybench");
    return path;
}
fs::path company() { return root() / "VYR001"; }

std::string account(std::uint32_t n) {
    char code[8];
    std::snprintf(code, sizeof code, "43%05u", n % kAccounts);
    return code;
}

double enquirySeconds = 0, floorSeconds = 0;
std::uint64_t enquiryReads = 0, floorReads = 0;

void buildCompany() {
    vyr::data::makeModels(company());
    DBSERVER* chart = vyr::bench::rawTable(company(), vyr::data::FCUENTAS::layout());
    for (std::uint32_t n = 0; n < kAccounts; ++n) {
        if (!chart->APPEND()) throw std::runtime_error("APPEND answered false");
        chart->FIELDPUT(1, Value(account(n)));
        chart->FIELDPUT(2, Value("Cuenta " + std::to_string(n)));
    }
    vyr::bench::finishRawTable(chart, vyr::data::FCUENTAS::layout());
    DBSERVER* journal = vyr::bench::rawTable(company(), vyr::data::FDIARIO::layout());
    const Date start = Date::fromYmd(kYear, 1, 1);
    const std::uint32_t entries = rows() / 2;
    for (std::uint32_t e = 0; e < entries; ++e) {
        const Date date = start.addDays(std::int64_t(e) * 365 / entries);
        const double amount = double(e % 10000 + 1) / 100.0;
        auto row = [&](const std::string& code, double value) {
            if (!journal->APPEND()) throw std::runtime_error("APPEND answered false");
            journal->FIELDPUT(1, Value(double(e + 1)));
            journal->FIELDPUT(2, Value(date));
            journal->FIELDPUT(3, Value(e == 0 ? "A" : "M"));
            journal->FIELDPUT(6, Value("X"));
            journal->FIELDPUT(7, Value(double(e + 1)));
            journal->FIELDPUT(8, Value(value));
            journal->FIELDPUT(9, Value(code));
            journal->FIELDPUT(11, Value(" "));
        };
        row("", 0);
        row(account(e), amount);
        row(account(e + 7), -amount);
    }
    vyr::bench::finishRawTable(journal, vyr::data::FDIARIO::layout());
}

// The company is laid out before its registry opens any table.
struct Company {
    vyr::bench::BenchCompany company{root(), true};
    Company() {
        buildCompany();
        vyr::settings::companySettings().GRABARPERIODOSCONTABLES();
    }
    vyr::data::FDIARIO& journal() {
        return *company.registry().N<vyr::data::FDIARIO>(vyr::data::kDiario);
    }
    vyr::data::FCUENTAS& accounts() {
        return *company.registry().N<vyr::data::FCUENTAS>(vyr::data::kCuentas);
    }
};

Company& setUp() {
    static Company c;
    return c;
}

vyr::ledger::EnquiryChoices secondHalf() {
    vyr::ledger::EnquiryChoices c;
    c.from = Date::fromYmd(kYear, 7, 1);
    c.to = Date::fromYmd(kYear, 12, 31);
    c.entryKinds = "AMPQ";
    c.documentKinds = "ERBX";
    c.realBalance = true;
    return c;
}

void BM_EnquirySums(benchmark::State& state) {
    Company& c = setUp();
    for (auto _ : state) {
        vyr::ledger::AccountEnquiry enquiry(secondHalf(), root() / "sums.dbf");
        const std::uint64_t reads = c.journal().recordReads();
        double cpu = 0;
        enquirySeconds =
            vyr::bench::timedWithCpu([&] { enquiry.compute(c.journal(), c.accounts()); }, &cpu);
        enquiryReads = c.journal().recordReads() - reads;
        state.counters["accounts"] = double(enquiry.sums().RECCOUNT());
    }
}

// The floor: the period's rows read once in date order, the same fields.
void BM_PlainPass(benchmark::State& state) {
    Company& c = setUp();
    vyr::data::FDIARIO& journal = c.journal();
    const vyr::ledger::EnquiryChoices period = secondHalf();
    for (auto _ : state) {
        journal.CLEARFILTER();
        journal.SETORDER(1);
        const std::uint64_t reads = journal.recordReads();
        double total = 0, cpu = 0;
        floorSeconds = vyr::bench::timedWithCpu(
            [&] {
                for (journal.SEEK(Value(period.from.dtos()), true);
                     !journal.EOF_() && journal.FECHA() <= period.to; journal.SKIP(1))
                    if (!journal.CUENTA().empty() && !journal.TPASIENTO().empty() &&
                        !journal.TIPO().empty())
                        total += journal.IMPORTE();
            },
            &cpu);
        floorReads = journal.recordReads() - reads;
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(BM_PlainPass)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EnquirySums)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1 && std::atol(argv[1]) > 0) rows() = static_cast<std::uint32_t>(std::atol(argv[1]));
    std::printf(
        "Account enquiry over a journal of %u account rows (%u with head rows), %d "
        "accounts, the second half of one year with real balances\n",
        rows(), rows() / 2 * 3, kAccounts);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "enquiry %.3f s, %llu journal records read; plain pass %.3f s, %llu read; "
        "ratio %.2f\n",
        enquirySeconds, static_cast<unsigned long long>(enquiryReads), floorSeconds,
        static_cast<unsigned long long>(floorReads),
        floorSeconds > 0 ? enquirySeconds / floorSeconds : 0.0);
    std::printf(
        "goal: one pass over the period (about %u rows) plus one over the rows before it "
        "(about %u), within 3x of the plain pass\n",
        rows() / 4 * 3, rows() / 4 * 3);
    std::error_code ignored;
    fs::remove_all(root(), ignored);
    return 0;
}
