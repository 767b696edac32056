// "Listado por Proveedores" over N received invoices (2,000 by default; the
// first argument gives another count, the issue's full size being 100,000)
// of 200 suppliers, each invoice with one due date half paid: the listing's
// rules walk the invoices, read each one's supplier and pending amount,
// sort them by supplier name and number and group them into report lines
// with a total per supplier. Beside it, the floor: a raw walk of the same
// invoices reading the same rows by key (the supplier, the due dates),
// making the same line texts, sorted in memory by the same key and read in
// that order. Each runs once; the figures are the wall and processor times,
// the ratio and the goal of 3 beside it.

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_company.h"
#include "bench_runner.h"
#include "bench_scratch.h"
#include "bench_tables.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "invoicing/issued_invoice_batch.h"
#include "runtime/date.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace {

namespace fs = std::filesystem;
using vyr::runtime::Date;
using vyr::runtime::Value;

constexpr double kGoal = 3.0;
constexpr int kSuppliers = 200;

std::uint32_t invoiceCount = 2000;

// Wall and processor seconds of each side, and the lines the listing made.
double listingWall = 0, listingCpu = 0, rawWall = 0, rawCpu = 0;
std::size_t listedLines = 0;

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrlistingbench");
    return path;
}

// Suppliers are numbered in an order unlike their names', so the listing's
// order is neither the invoices' nor the suppliers'.
void fillCompany(vyr::data::SERVIDORES& registry) {
    vyr::settings::companySettings().DECIMALES = 2;
    vyr::settings::companySettings().PLNUMREC = {{"0", "Normal", "R{FACTURA}/{AÑO}", "S"}};
    auto& suppliers = *registry.N<vyr::data::FPROVEEDORES>(vyr::data::kProveedores);
    for (int n = 1; n <= kSuppliers; ++n) {
        if (!suppliers.APPEND()) throw std::runtime_error("APPEND answered false");
        suppliers.NUMERO(n);
        suppliers.NOMBRE("PROVEEDOR " + std::to_string((n * 71) % kSuppliers + 1000));
        suppliers.CUENTA("40000" + std::to_string(100 + n));
    }
    auto& invoices = *registry.N<vyr::data::FRECIBIDAS>(vyr::data::kRecibidas);
    auto& dueDates = *registry.N<vyr::data::FVENCIMIENTOS>(vyr::data::kVencimientos);
    for (std::uint32_t i = 1; i <= invoiceCount; ++i) {
        const Date date = vyr::bench::dateOf2025(i, invoiceCount);
        const int supplier = 1 + int(i * 7 % kSuppliers);
        const double total = double((i * 37) % 9000 + 100);
        if (!invoices.APPEND()) throw std::runtime_error("APPEND answered false");
        invoices.NUMERO(i);
        invoices.CNUMERO(i);
        invoices.TIPONUM("0");
        invoices.FECHA(date);
        invoices.REGFECHA(date);
        invoices.PRFECHA(date.addDays(-2));
        invoices.PRFACTURA("F-" + std::to_string(i));
        invoices.PROVEEDOR(supplier);
        invoices.PRCUENTA("40000" + std::to_string(100 + supplier));
        invoices.TOCUENTA("6000000");
        invoices.TOTAL(total);
        if (!dueDates.APPEND()) throw std::runtime_error("APPEND answered false");
        dueDates.NUMERO(i);
        dueDates.TIPO("R");
        dueDates.TPNUMERO(i);
        dueDates.FECHA(date.addDays(30));
        dueDates.IMPORTE(-total);
        dueDates.PENDIENTE(-total / 2);
    }
    for (int table : {vyr::data::kProveedores, vyr::data::kRecibidas, vyr::data::kVencimientos})
        if (!registry.N(table)->COMMIT()) throw std::runtime_error("COMMIT answered false");
}

// The raw floor: the same reads by key and the same line texts, sorted in
// memory by the same key, then read in that order: the least the listing
// must do (no sorting table, no index built for it).
double rawListing(vyr::data::SERVIDORES& registry) {
    auto& invoices = *registry.N<vyr::data::FRECIBIDAS>(vyr::data::kRecibidas);
    auto& suppliers = *registry.N<vyr::data::FPROVEEDORES>(vyr::data::kProveedores, 1);
    auto& dueDates = *registry.N<vyr::data::FVENCIMIENTOS>(vyr::data::kVencimientos, 2);
    struct Line {
        std::string key, text;
        double supplier, total;
    };
    std::vector<Line> lines;
    for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP(1)) {
        const double number = invoices.NUMERO();
        suppliers.SEEK(Value(invoices.PROVEEDOR()));
        double pending = 0;
        for (dueDates.SEEK(Value("R" + vyr::runtime::str(number, 8)));
             !dueDates.EOF_() && dueDates.TPNUMERO() == number; dueDates.SKIP(1))
            pending += dueDates.PENDIENTE();
        const std::string text = invoices.TIPONUM() + std::to_string(invoices.CNUMERO());
        lines.push_back({suppliers.NOMBRE() + vyr::runtime::padl(text, 15),
                         std::string(16, ' ') + text + invoices.PRFACTURA() +
                             vyr::runtime::str(-pending, 14, 2),
                         invoices.PROVEEDOR(), invoices.TOTAL()});
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& x, const Line& y) { return x.key < y.key; });
    double checksum = 0;
    for (const Line& l : lines) checksum += l.total + l.supplier + double(l.text.size());
    return checksum;
}

void BM_ListingAndRawWalk(benchmark::State& state) {
    for (auto _ : state) {
        vyr::bench::BenchCompany company(root() / "listing");
        vyr::data::SERVIDORES& registry = company.registry();
        fillCompany(registry);
        auto& invoices = *registry.N<vyr::data::FRECIBIDAS>(vyr::data::kRecibidas, 1);
        listingWall = vyr::bench::timedWithCpu(
            [&] {
                listedLines = vyr::invoicing::LINEASLISTADOPORPROVEEDORES(invoices, true).size();
            },
            &listingCpu);
        double checksum = 0;
        rawWall = vyr::bench::timedWithCpu([&] { checksum = rawListing(registry); }, &rawCpu);
        benchmark::DoNotOptimize(checksum);
    }
    state.counters["invoices"] = double(invoiceCount);
}

BENCHMARK(BM_ListingAndRawWalk)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return vyr::bench::runBenchmarks(
        argc, argv, invoiceCount,
        [] {
            std::printf("Listing by supplier of %u received invoices, %d suppliers\n", invoiceCount,
                        kSuppliers);
        },
        [] {
            std::printf(
                "listing %.3f s (%zu lines, %.1f us per invoice), raw walk sorted in memory %.3f "
                "s, ratio %.2f (goal %.0f); processor time %.3f s against %.3f s, ratio %.2f\n",
                listingWall, listedLines, listingWall / invoiceCount * 1e6, rawWall,
                listingWall / rawWall, kGoal, listingCpu, rawCpu, listingCpu / rawCpu);
        },
        root());
}
