// The running balances of one bank whose movements stand among those of
// other banks, in a movement table shared as a company of several users
// opens it: M movements of bank 1 (the first argument, 20,000 by default;
// the goal is stated for 200,000) in a table of N rows (the second, 100,000
// by default; 1,000,000 for the goal).
// - RECALCULASALDOBANCO from the first movement, beside a raw scan of the
//   same rows through the driver's date order that writes the same
//   balances (goal: within 1.5x);
// - RECALCULASALDOBANCO from a date near the end, which reads only the rows
//   from that date on (the rows read are printed).
// Each step runs once; the figures are its time, the rows it read and the
// ratio to the raw scan.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench_company.h"
#include "bench_scratch.h"
#include "bench_tables.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbserver.h"
#include "runtime/date.h"
#include "treasury/bank_balances.h"

namespace {

namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

constexpr int kBanks = 5;

template <class Step>
double timed(Step step) {
    const auto begin = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The movement table written raw, then given its orders: bank 1 takes one
// row in every N / M, the other banks the rest, dates rising with the rows.
void fillMovements(const fs::path& folder, std::uint32_t mine, std::uint32_t rows) {
    const auto& layout = vyr::data::FMOVBANCOS::layout();
    DBSERVER& table = *vyr::bench::rawTable(folder, layout);
    const std::uint32_t step = std::max(1u, rows / std::max(1u, mine));
    const Date start = Date::fromYmd(2020, 1, 1);
    std::uint32_t given = 0;
    for (std::uint32_t r = 0; r < rows; ++r) {
        const bool ours = r % step == 0 && given < mine;
        given += ours;
        if (!table.APPEND()) throw std::runtime_error("APPEND answered false");
        table.FIELDPUT("BANCO", Value(double(ours ? 1 : 2 + r % (kBanks - 1))));
        table.FIELDPUT("NUMERO", Value(double(r + 1)));
        table.FIELDPUT("CLAVE", Value("ZZZ"));
        table.FIELDPUT("FECHA", Value(start.addDays(std::int64_t(r) * 2000 / rows)));
        table.FIELDPUT("TOTAL", Value(double(r % 997) - 400.25));
    }
    for (const vyr::data::OrderDecl& o : layout.orders) {
        table.SETORDERCONDITION(o.condition, !o.ascending);
        table.CREATEORDER(o.tag, "", o.key);
    }
    table.CLOSE();
    delete &table;
}

// Bank 1's rows in the date order, their running balance written the way
// the recomputation writes it; answers the rows read.
std::uint32_t rawBalances(const fs::path& file) {
    DBSERVER table(file, true);
    table.SETORDER(vyr::data::orders::mov_bancos::kFecha);
    table.ORDERSCOPE(0, Value("101"));
    table.ORDERSCOPE(1, Value("101"));
    double running = 0;
    std::uint32_t read = 0;
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1), ++read) {
        running += table.FIELDGET("TOTAL").asNumber();
        const double stored = double(std::llround(running * 100)) / 100;
        if (table.FIELDGET("SALDONUE").asNumber() != stored)
            table.FIELDPUT("SALDONUE", Value(stored));
    }
    if (!table.COMMIT()) throw std::runtime_error("COMMIT answered false");
    table.CLOSE();
    return read;
}

// Every SALDONUE back to 0, so that each run writes all of bank 1's rows.
void clearBalances(const fs::path& file) {
    DBSERVER table(file, false);
    for (std::uint32_t r = 1, last = table.LASTREC(); r <= last; ++r) {
        table.GOTO(r);
        if (table.FIELDGET("SALDONUE").asNumber() != 0) table.FIELDPUT("SALDONUE", Value(0.0));
    }
    table.CLOSE();
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint32_t mine = argc > 1 ? std::uint32_t(std::atol(argv[1])) : 20000u;
    const std::uint32_t rows =
        std::max(mine, argc > 2 ? std::uint32_t(std::atol(argv[2])) : 100000u);
    const fs::path root = vyr::bench::makeScratchFolder("vyrbankbalancebench");
    const fs::path folder = root / "VYR001";
    std::printf("Movements of the bank: %u, rows of the table: %u\n", mine, rows);
    {
        vyr::bench::BenchCompany company(root, true);
        auto& banks = *company.registry().N<vyr::data::FBANCOS>(vyr::data::kBancos);
        for (int b = 1; b <= kBanks; ++b) {
            if (!banks.APPEND()) throw std::runtime_error("APPEND answered false");
            banks.NUMERO(b);
            banks.NOMBRE("BANCO " + std::to_string(b));
            banks.CUENTA("572000" + std::to_string(b));
        }
        if (!banks.COMMIT()) throw std::runtime_error("COMMIT answered false");
        company.registry().CERRAR();
        fillMovements(folder, mine, rows);

        std::uint32_t rawRead = 0;
        const double raw = timed([&] { rawRead = rawBalances(folder / "Movbanco.dbf"); });
        clearBalances(folder / "Movbanco.dbf");
        std::uint64_t fullRead = 0;
        const double full = timed([&] {
            fullRead = vyr::treasury::RECALCULASALDOBANCO(vyr::treasury::BalanceStart::FromFirst, 1)
                           .value_or(0);
        });
        std::printf("raw scan writing the balances: %.3f s (%u rows)\n", raw, rawRead);
        std::printf(
            "RECALCULASALDOBANCO from the first: %.3f s (%llu rows), ratio %.2f (goal: "
            "within 1.5x)\n",
            full, static_cast<unsigned long long>(fullRead), full / raw);

        // From the date of bank 1's movement nine tenths of the way in.
        auto& movements = *company.registry().N<vyr::data::FMOVBANCOS>(vyr::data::kMovBancos);
        movements.SETORDER(vyr::data::orders::mov_bancos::kFecha);
        movements.ORDERSCOPE(0, Value("101"));
        movements.ORDERSCOPE(1, Value("101"));
        movements.GOTOP();
        movements.SKIP(long(fullRead * 9 / 10));
        const Date from = movements.FECHA();
        std::uint64_t tailRead = 0;
        const double tail = timed([&] {
            tailRead =
                vyr::treasury::RECALCULASALDOBANCO(vyr::treasury::BalanceStart::FromCurrentDate, 1)
                    .value_or(0);
        });
        std::printf("RECALCULASALDOBANCO from %s: %.3f s (%llu rows read of %llu)\n",
                    from.dtos().c_str(), tail, static_cast<unsigned long long>(tailRead),
                    static_cast<unsigned long long>(fullRead));
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
