// The due dates' two whole-table jobs over a company of N due dates (the
// first argument, 20,000 by default; the goal is stated for 1,000,000) with
// 0.8 N payment lines spread over them and N / 200 accounts:
// - VTOS_RECALCULA, every pending amount from the payment lines, beside one
//   raw read of both tables through the table driver (goal: within 2x);
// - the pending column of the accounts list, LISTAVTOS read once and asked
//   for each of the accounts, beside one pass over the due dates reading the
//   fields a pending row keeps (goal: within 1.5x); and beside the same pass
//   keeping each pending row in one list, the least the list's snapshot
//   holds (the rows' memory is new to the process, as a list's first read
//   finds it), to show what finding each row's account costs.
// Each job runs in five rounds, each round timing the floor and then the job
// right after it, so that both meet the same load on a shared machine; the
// figures are the median times, the records read and the median of the
// rounds' ratios, with the lowest and highest. The first VTOS_RECALCULA
// finds the pending amounts of every paid due date stale and runs once: its
// figure per row rewritten is the record's write and the move of its key in
// the order by pending amount, which no read-only floor has.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_company.h"
#include "bench_scratch.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "runtime/date.h"
#include "treasury/due_date_functions.h"

namespace {

namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

template <class Step>
double timed(Step step) {
    const auto begin = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A job and its floor timed in rounds, each floor right before its job;
// `untimed` runs before each floor (closing the tables the job opened, which
// the floor opens alone).
struct Rounds {
    std::vector<double> floor, job, ratio;
};
template <class Untimed, class Floor, class Job>
Rounds timedRounds(Untimed untimed, Floor floor, Job job) {
    constexpr int kRounds = 5;
    Rounds rounds;
    for (int i = 0; i < kRounds; ++i) {
        untimed();
        rounds.floor.push_back(timed(floor));
        rounds.job.push_back(timed(job));
        rounds.ratio.push_back(rounds.job.back() / rounds.floor.back());
    }
    return rounds;
}

void printRounds(const char* floorName, const char* jobName, const char* goal, const Rounds& rounds,
                 std::uint32_t records) {
    std::printf("%-40s %.3f s (%u records)\n", floorName, median(rounds.floor), records);
    std::printf("%-40s %.3f s, ratio %.2f (rounds %.2f to %.2f; goal: within %s)\n", jobName,
                median(rounds.job), median(rounds.ratio),
                *std::min_element(rounds.ratio.begin(), rounds.ratio.end()),
                *std::max_element(rounds.ratio.begin(), rounds.ratio.end()), goal);
}

std::string accountOf(std::uint32_t i, std::uint32_t accounts) {
    return std::to_string(4300000 + i % accounts);
}

// Due dates with a stale pending amount, then the payment lines, written
// through the registry's tables. Answers how many due dates the lines pay.
std::uint32_t fill(vyr::data::SERVIDORES& registry, std::uint32_t dueDates,
                   std::uint32_t accounts) {
    auto& vtos = *registry.N<vyr::data::FVENCIMIENTOS>(vyr::data::kVencimientos);
    const Date start = Date::fromYmd(2024, 1, 1);
    for (std::uint32_t i = 1; i <= dueDates; ++i) {
        if (!vtos.APPEND()) throw std::runtime_error("APPEND answered false");
        vtos.NUMERO(i);
        vtos.TIPO(i % 2 ? "E" : "R");
        vtos.TPNUMERO(i);
        vtos.FECHA(start.addDays(i % 700));
        vtos.IMPORTE(double(i % 1000 + 1));
        vtos.PENDIENTE(double(i % 1000 + 1));
        vtos.CUENTADEF(accountOf(i, accounts));
    }
    if (!vtos.COMMIT()) throw std::runtime_error("COMMIT answered false");
    auto& pagos = *registry.N<vyr::data::FPAGOS>(vyr::data::kPagos);
    const std::uint32_t lines = dueDates / 5 * 4;
    std::vector<bool> paid(dueDates + 1);
    for (std::uint32_t i = 1; i <= lines; ++i) {
        const std::uint32_t vto = std::uint32_t((std::uint64_t(i) * 7919u) % dueDates + 1);
        if (!pagos.APPEND()) throw std::runtime_error("APPEND answered false");
        pagos.BANCO(1);
        pagos.NUMERO(i);
        pagos.IMPORTE(1);
        pagos.VTO(vto);
        paid[vto] = true;
    }
    if (!pagos.COMMIT()) throw std::runtime_error("COMMIT answered false");
    return std::uint32_t(std::count(paid.begin(), paid.end(), true));
}

// Every record of a table read, the fields given by number.
std::uint32_t readAll(const fs::path& file, std::initializer_list<int> fields) {
    DBSERVER table(file, false);
    double sink = 0;
    std::uint32_t read = 0;
    for (std::uint32_t r = 1, last = table.LASTREC(); r <= last; ++r, ++read) {
        table.GOTO(r);
        for (int f : fields) {
            const Value v = table.FIELDGET(f);
            if (v.isNumber()) sink += v.asNumber();
        }
    }
    if (sink == -1) std::printf(" ");
    return read;
}

// The pass of readAll over fields 1 to 8 of "Vtos", keeping the row of each
// due date with a pending amount in one list in record order (the account
// fields are read, as the pending list reads them, and left).
std::uint32_t keepPending(const fs::path& file) {
    DBSERVER table(file, false);
    std::vector<vyr::treasury::LISTAVTOS::Row> rows;
    const std::uint32_t last = table.LASTREC();
    rows.reserve(last);
    for (std::uint32_t r = 1; r <= last; ++r) {
        table.GOTO(r);
        const Value number = table.FIELDGET(1);
        const Value kind = table.FIELDGET(2);
        const Value owner = table.FIELDGET(3);
        const Value date = table.FIELDGET(4);
        const Value amount = table.FIELDGET(5);
        const Value pending = table.FIELDGET(6);
        const Value account = table.FIELDGET(7);
        const Value fallback = table.FIELDGET(8);
        if (pending.asNumber() == 0) continue;
        rows.push_back({number.asNumber(), owner.asNumber(), amount.asNumber(), pending.asNumber(),
                        date.asDate(), kind.asString()[0]});
    }
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint32_t dueDates = argc > 1 ? std::uint32_t(std::atol(argv[1])) : 20000u;
    const std::uint32_t accounts = std::max(1u, dueDates / 200);
    const fs::path root = vyr::bench::makeScratchFolder("vyrtreasurybench");
    std::printf("Due dates: %u, payment lines: %u, accounts: %u\n", dueDates, dueDates / 5 * 4,
                accounts);
    {
        vyr::bench::BenchCompany company(root);
        const std::uint32_t stale = fill(company.registry(), dueDates, accounts);
        company.registry().CERRAR();

        const fs::path folder = root / "VYR001";
        std::uint32_t rawRecords = 0;
        const auto raw = [&] {
            rawRecords =
                readAll(folder / "Vtos.dbf", {1, 5, 6}) + readAll(folder / "Pagos.dbf", {3, 4});
        };
        // The first run rewrites every due date a payment line pays (their
        // pending amounts were left stale); the others find them right.
        const double firstRaw = timed(raw);
        const double rewriting = timed([] { vyr::treasury::VTOS_RECALCULA(false); });
        const auto closeTables = [&] { company.registry().CERRAR(); };
        const Rounds recalc =
            timedRounds(closeTables, raw, [] { vyr::treasury::VTOS_RECALCULA(false); });
        std::printf(
            "VTOS_RECALCULA rewriting the stale rows: %.3f s, ratio %.2f; %u rows rewritten, "
            "%.2f us each beyond the pass that finds them right\n",
            rewriting, rewriting / firstRaw, stale, (rewriting - median(recalc.job)) / stale * 1e6);
        printRounds("raw read of both tables:", "VTOS_RECALCULA:", "2x", recalc, rawRecords);

        std::uint32_t passRecords = 0;
        double total = 0;
        const auto pendingColumn = [&] {
            total = 0;
            vyr::treasury::LISTAVTOS list;
            for (std::uint32_t a = 0; a < accounts; ++a)
                total += list.PENDIENTE(accountOf(a, accounts), false);
        };
        const Rounds column = timedRounds(
            closeTables,
            [&] {
                passRecords = readAll(folder / "Vtos.dbf", {1, 2, 3, 4, 5, 6, 7, 8});
            },
            pendingColumn);
        const Rounds kept = timedRounds(
            closeTables, [&] { keepPending(folder / "Vtos.dbf"); }, pendingColumn);
        company.registry().CERRAR();
        const std::string columnName =
            "pending column of " + std::to_string(accounts) + " accounts:";
        printRounds("one pass over the due dates:", columnName.c_str(), "1.5x", column,
                    passRecords);
        std::printf("pending total of every account: %.2f\n", total);
        std::printf("%-40s %.3f s; the column %.2f times it (rounds %.2f to %.2f)\n",
                    "the same pass keeping the pending rows:", median(kept.floor),
                    median(kept.ratio), *std::min_element(kept.ratio.begin(), kept.ratio.end()),
                    *std::max_element(kept.ratio.begin(), kept.ratio.end()));
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
