// The register of issued invoices over N registered invoices (2,000 by
// default; the first argument gives another count, the issue's full size
// being 100,000) of one to three VAT lines each, for 100 customers: the print
// provider selects and orders them by registration date and computes every
// column the register prints by default (number text, party, tax number,
// base, VAT rate and amount, total, operation), as the report window asks
// for them line by line. Beside it, the floor: the same invoices taken in
// the same order and the same rows read by key through the table driver
// (the invoice, its VAT lines, its customer, its account's title). Each runs
// once; the figures are the wall and processor times, the ratio and the goal
// of 3 beside it.

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench_company.h"
#include "bench_runner.h"
#include "bench_scratch.h"
#include "bench_tables.h"
#include "data/fcuentas.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoicing/windows/invoice_register.h"
#include "runtime/date.h"
#include "runtime/numbers.h"

namespace {

namespace fs = std::filesystem;
using vyr::runtime::Date;
using vyr::runtime::Symbol;
using vyr::runtime::Value;

constexpr double kGoal = 3.0;
constexpr int kCustomers = 100;
// Indexed by line number less one, so it needs an entry for each of the up to three VAT lines of
// an invoice.
const double kRates[] = {21, 10, 4};

std::uint32_t invoiceCount = 2000;

// Wall and processor seconds of each side.
double registerWall = 0, registerCpu = 0, rawWall = 0, rawCpu = 0;

// The folder is made on the first call; later calls return the same path.
fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrregisterbench");
    return path;
}

// Invoices are registered a few days after their date, so the register's
// order is not the table's.
void fillCompany(vyr::data::SERVIDORES& registry) {
    vyr::settings::companySettings().DECIMALES = 2;
    // The first value of this row, "0", is the TIPONUM that the invoices below carry.
    vyr::settings::companySettings().PLNUMEMI = {{"0", "Normal", "F{FACTURA}/{AÑO}", "S"}};
    auto& chart = *registry.N<vyr::data::FCUENTAS>(vyr::data::kCuentas);
    if (!chart.APPEND()) throw std::runtime_error("APPEND answered false");
    chart.FIELDPUT("CUENTA", Value("7000000"));
    chart.FIELDPUT("TEXTO", Value("VENTAS"));
    auto& customers = *registry.N<vyr::data::FCLIENTES>(vyr::data::kClientes);
    for (int n = 1; n <= kCustomers; ++n) {
        if (!customers.APPEND()) throw std::runtime_error("APPEND answered false");
        customers.NUMERO(n);
        customers.NOMBRE("CLIENTE " + std::to_string(n));
        customers.NIF("B" + std::to_string(10000000 + n));
        // Built by the same formula as CLCUENTA on the invoices, so both name the same account:
        // customer 1 has 4300011.
        customers.CUENTA("43000" + std::to_string(10 + n));
    }
    auto& invoices = *registry.N<vyr::data::FEMITIDAS>(vyr::data::kEmitidas);
    auto& lines = *registry.N<vyr::data::FERIVA>(vyr::data::kLineasIva);
    for (std::uint32_t i = 1; i <= invoiceCount; ++i) {
        const Date date = vyr::bench::dateOf2025(i, invoiceCount);
        // Cycles through the customers: invoice 1 goes to customer 2, invoice 99 to customer 100
        // and invoice 100 back to customer 1.
        const int customer = 1 + int(i % kCustomers);
        double total = 0;
        for (std::uint32_t line = 1; line <= 1 + i % 3; ++line) {
            // Whole amounts from 100 to 9099, repeatable from run to run. Invoice 1 has bases 148
            // and 159, VAT 31.08 and 15.90, and so a total of 353.98. A whole base times a whole
            // rate over 100 has at most two decimals, which fits DECIMALES above.
            const double base = double((i * 37 + line * 11) % 9000 + 100);
            const double vat = base * kRates[line - 1] / 100;
            if (!lines.APPEND()) throw std::runtime_error("APPEND answered false");
            // TIPO and FACTURA together form the key by which the keyed reads find an invoice's
            // lines.
            lines.TIPO("R");
            lines.FACTURA(i);
            lines.NUMERO(line);
            lines.IVA(kRates[line - 1]);
            lines.IVA_CTA("4770000");
            lines.IVA_TOTAL(vat);
            lines.BASE(base);
            lines.NODEDU("N");
            lines.BINVERSION("N");
            total += base + vat;
        }
        if (!invoices.APPEND()) throw std::runtime_error("APPEND answered false");
        invoices.NUMERO(i);
        invoices.CNUMERO(i);
        invoices.TIPONUM("0");
        invoices.FECHA(date);
        // From 0 to 6 days later: invoice 6 is registered six days after its date, invoice 7 on
        // the day itself.
        invoices.FREGISTRO(date.addDays(std::int64_t(i % 7)));
        invoices.REGISTRO(i);
        invoices.CLIENTE(customer);
        invoices.CLCUENTA("43000" + std::to_string(10 + customer));
        invoices.TOCUENTA("7000000");
        invoices.TOTAL(total);
        invoices.TOTALDECL(total);
    }
    // Committed here, before either timer starts, so neither side's figures include filling the
    // tables.
    for (int table :
         {vyr::data::kCuentas, vyr::data::kClientes, vyr::data::kEmitidas, vyr::data::kLineasIva})
        if (!registry.N(table)->COMMIT()) throw std::runtime_error("COMMIT answered false");
}

void BM_RegisterAndKeyedReads(benchmark::State& state) {
    for (auto _ : state) {
        vyr::bench::BenchCompany company(root() / "register");
        vyr::data::SERVIDORES& registry = company.registry();
        fillCompany(registry);
        auto& invoices = *registry.N<vyr::data::FEMITIDAS>(vyr::data::kEmitidas, 1);

        double checksum = 0;
        // The timed part covers building the job, its selection and ordering, all the lines and
        // FINAL.
        registerWall = vyr::bench::timedWithCpu(
            [&] {
                vyr::invoicing::EMIIMPRESION job(nullptr);
                vyr::invoicing::RegisterPrintOptions options;
                options.byDate = true;
                job.CONDICIONES(options, true);
                // Only default columns that are not plain fields are asked of IMPFUNCION, so the
                // list is gathered once, before the lines.
                std::vector<Symbol> computed;
                for (const vyr::printing::CLCOLREPORT& c : job.printColumns(213))
                    if (c.SIPORDEFECTO && !c.SICAMPO) computed.push_back(c.SCLAVE);
                // True on the first call and false on the following ones; an answer other than 1
                // ends the loop.
                for (Value more = job.IMPNUEVOREGISTRO(true); more.asNumber() == 1;
                     more = job.IMPNUEVOREGISTRO(false)) {
                    // Reads the record the invoice table stands on after the step, with no seek
                    // here.
                    checksum += invoices.FIELDGET("REGISTRO").asNumber();
                    for (Symbol key : computed) {
                        const Value v = job.IMPFUNCION(key);
                        // Text columns are computed too, but only numbers enter the sum.
                        if (v.isNumber()) checksum += v.asNumber();
                    }
                }
                job.FINAL();
            },
            &registerCpu);

        double rawChecksum = 0;
        rawWall = vyr::bench::timedWithCpu(
            [&] {
                std::vector<std::pair<std::string, std::uint32_t>> keys;
                // The register has already moved this table, so the walk starts again from the
                // top.
                for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP(1)) {
                    const Date registered = invoices.FREGISTRO();
                    if (!registered.empty()) keys.emplace_back(registered.dtos(), invoices.RECNO());
                }
                // The dates are year-month-day text, so text order is date order: "20250109" comes
                // before "20250110". The stable sort keeps invoices of one day in the order the
                // walk met them.
                std::stable_sort(keys.begin(), keys.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                auto& lines = *registry.N<vyr::data::FERIVA>(vyr::data::kLineasIva, 1);
                auto& customers = *registry.N<vyr::data::FCLIENTES>(vyr::data::kClientes, 1);
                auto& chart = *registry.N<vyr::data::FCUENTAS>(vyr::data::kCuentas, 1);
                for (const auto& entry : keys) {
                    invoices.GOTO(entry.second);
                    const double number = invoices.NUMERO();
                    rawChecksum += invoices.REGISTRO() + invoices.TOTAL();
                    std::string text = invoices.TIPONUM() + std::to_string(invoices.CNUMERO());
                    double base = 0, vat = 0, rate = 0;
                    // The number is padded to eight places, as in the key: invoice 12 seeks "R",
                    // six spaces and "12". The seek gives the first line, and the loop stops at
                    // the first line of another invoice, so it relies on the order keeping an
                    // invoice's lines together.
                    for (lines.SEEK(Value("R" + vyr::runtime::str(number, 8)));
                         !lines.EOF_() && lines.FACTURA() == number; lines.SKIP(1)) {
                        // Zero means not yet taken; the rate kept is the first line's, 21 here,
                        // even when other rates follow.
                        if (rate == 0) rate = lines.IVA();
                        base += lines.BASE();
                        vat += lines.IVA_TOTAL();
                    }
                    rawChecksum += base + vat + rate;
                    customers.SEEK(Value(invoices.CLIENTE()));
                    text += customers.NOMBRE() + customers.NIF();
                    chart.SEEK(Value(invoices.TOCUENTA()));
                    text += chart.FIELDGET("TEXTO").asString();
                    // The text is used nowhere else, so this keeps the compiler from dropping the
                    // work that builds it.
                    benchmark::DoNotOptimize(text);
                }
            },
            &rawCpu);
        // The two sums add up different things and are not compared; they only keep the reads
        // alive.
        benchmark::DoNotOptimize(checksum);
        benchmark::DoNotOptimize(rawChecksum);
    }
    state.counters["invoices"] = double(invoiceCount);
}

// One iteration, because each pass overwrites the four global figures that main prints.
BENCHMARK(BM_RegisterAndKeyedReads)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return vyr::bench::runBenchmarks(
        argc, argv, invoiceCount,
        [] {
            std::printf("Register of %u issued invoices, 1 to 3 VAT lines each, %d customers\n",
                        invoiceCount, kCustomers);
        },
        [] {
            // Seconds over invoices, times a million: 0.05 s for 2,000 invoices is 25 us each.
            std::printf(
                "register %.3f s (%.1f us per invoice), keyed reads %.3f s, ratio %.2f (goal "
                "%.0f); processor time %.3f s against %.3f s, ratio %.2f\n",
                registerWall, registerWall / invoiceCount * 1e6, rawWall, registerWall / rawWall,
                kGoal, registerCpu, rawCpu, registerCpu / rawCpu);
        },
        root());
}
