// The ContaPlus export of one year of 1,000,000 journal rows
// (VYR_BENCH_RECORDS changes the size): entries of one head row and three
// lines, in turn an issued invoice, a received invoice (each with its heading
// and VAT line), an extra movement paying VAT and a bank movement, so that
// half the rows go through the invoice run. Beside it, the floor: the same
// output bytes (every file the export made, read beforehand) written with
// plain writes of 1 MiB; and what bounds the export from below on the other
// side, reading alone: the same walk of the journal in date order with the
// seeks of every run (its text rows, the invoice and its VAT lines) and the
// fields the export reads, nothing written. Each is timed once; the program
// prints the times, rows per second and the ratios.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounting/journal_texts.h"
#include "bench_scratch.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/fterceros.h"
#include "data/models.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/driver_settings.h"
#include "exchange/contaplus_export.h"
#include "runtime/date.h"
#include "settings/settings_globals.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using vyr::runtime::Date;
using vyr::runtime::Value;

constexpr std::uint32_t kRowsPerEntry = 4;

std::uint32_t records() { return vyr::bench::benchRecords(); }

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrcontaplusbench");
    return path;
}
fs::path company() { return root() / "VYR001"; }
fs::path exportFolder() { return root() / "export"; }
fs::path floorFolder() { return root() / "floor"; }

double exportSeconds = 0;
double readingSeconds = 0;
double floorSeconds = 0;
// The same in processor time (user and system): on a loaded machine the
// wall times also hold the time spent waiting for a processor, which
// varies from run to run.
double exportCpu = 0;
double readingCpu = 0;
double floorCpu = 0;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

class CompanyAt : public vyr::data::CompanyContext {
public:
    std::string PATH() const override { return company().string() + "/"; }
};

// The company's journal, chart, VAT types, parties and invoices.
void buildCompany(vyr::data::SERVIDORES& registry) {
    auto& chart = *registry.N<vyr::data::FCUENTAS>(vyr::data::kCuentas);
    for (const auto& [code, title] :
         std::vector<std::pair<std::string, std::string>>{{"4300001", "Cliente"},
                                                          {"4000001", "Proveedor"},
                                                          {"6000001", "Compras"},
                                                          {"7000001", "Ventas"},
                                                          {"4720001", "IVA soportado"},
                                                          {"4770001", "IVA repercutido"},
                                                          {"5720001", "Banco"}}) {
        chart.APPEND();
        chart.FIELDPUT("CUENTA", Value(code));
        chart.TEXTO(title);
    }
    auto& types = *registry.N<vyr::data::FIVA>(vyr::data::kTiposIva);
    for (const auto& [kind, account] : {std::pair{"R", "4770001"}, std::pair{"S", "4720001"}}) {
        types.APPEND();
        types.TIPO(kind);
        types.NUMERO(1);
        types.IVA(21);
        types.CTA_IVA(account);
    }
    auto& customers = *registry.N<vyr::data::FCLIENTES>(vyr::data::kClientes);
    customers.APPEND();
    customers.NUMERO(1);
    customers.NOMBRE("Cliente de pruebas SL");
    customers.NIF("B12345678");
    customers.CUENTA("4300001");
    auto& suppliers = *registry.N<vyr::data::FPROVEEDORES>(vyr::data::kProveedores);
    suppliers.APPEND();
    suppliers.NUMERO(1);
    suppliers.NOMBRE("Proveedor de pruebas SA");
    suppliers.NIF("A87654321");
    suppliers.CUENTA("4000001");

    auto& issued = *registry.N<vyr::data::FEMITIDAS>(vyr::data::kEmitidas);
    auto& received = *registry.N<vyr::data::FRECIBIDAS>(vyr::data::kRecibidas);
    auto& vat = *registry.N<vyr::data::FERIVA>(vyr::data::kLineasIva);
    auto& journal = *registry.N<vyr::data::FDIARIO>(vyr::data::kDiario);
    const std::uint32_t entries = (records() + kRowsPerEntry - 1) / kRowsPerEntry;
    const Date start = Date::fromYmd(2024, 1, 1);
    using Lines = std::vector<std::pair<const char*, double>>;
    const Lines lines[] = {{{"4300001", 121}, {"7000001", -100}, {"4770001", -21}},
                           {{"6000001", 100}, {"4720001", 21}, {"4000001", -121}},
                           {{"6000001", 100}, {"4720001", 21}, {"5720001", -121}},
                           {{"5720001", 121}, {"4300001", -100}, {"4300001", -21}}};
    for (std::uint32_t row = 0, entry = 0; row < records(); ++entry) {
        const char kind = "ERXB"[entry % 4];
        const double number = entry + 1;
        const Date date = start.addDays(std::int64_t(entry) * 365 / entries);
        if (kind == 'E' || kind == 'R') {
            if (kind == 'E') {
                issued.APPEND();
                issued.NUMERO(number);
                issued.CNUMERO(number);
                issued.FECHA(date);
                issued.FREGISTRO(date);
                issued.CLIENTE(1);
                issued.CLCUENTA("4300001");
                issued.TOCUENTA("7000001");
            } else {
                received.APPEND();
                received.NUMERO(number);
                received.CNUMERO(number);
                received.FECHA(date);
                received.REGFECHA(date);
                received.PROVEEDOR(1);
                received.PRCUENTA("4000001");
                received.TOCUENTA("6000001");
            }
            vat.APPEND();
            vat.TIPO(kind == 'E' ? "R" : "S");
            vat.FACTURA(number);
            vat.NUMERO(1);
            vat.IVA(21);
            vat.IVA_CTA(kind == 'E' ? "4770001" : "4720001");
            vat.IVA_TOTAL(21);
            vat.BASE(100);
        }
        for (std::uint32_t line = 0; line < kRowsPerEntry && row < records(); ++line, ++row) {
            journal.APPEND();
            journal.ASIENTO(number);
            journal.FECHA(date);
            journal.TPASIENTO("M");
            journal.TIPO(std::string(1, kind));
            journal.NUMERO(number);
            journal.MULTI(" ");
            if (line > 0) {
                journal.CUENTA(lines[entry % 4][line - 1].first);
                journal.IMPORTE(lines[entry % 4][line - 1].second);
            }
        }
    }
    for (int n = 1; n <= registry.NUMDBFS(); ++n) {
        // The locks of the appends given back, as the program that made
        // them would have: the export does not walk a table holding them.
        if (registry.SIABIERTO(n)) {
            registry.N(n)->COMMIT();
            registry.N(n)->UNLOCK();
        }
    }
}

// The company, built by the first step and closed after the reading.
struct BenchCompany {
    CompanyAt context;
    vyr::data::CompanyContext* previous = nullptr;
    std::unique_ptr<vyr::data::SERVIDORES> registry;
};
BenchCompany bench;

void openCompany() {
    fs::create_directories(company());
    fs::create_directories(exportFolder());
    vyr::data::makeModels(company());
    vyr::core::setFolders(root().string(), (root() / "bin").string());
    vyr::dbf::setDefaultFolder(company());
    vyr::dbf::setExclusiveDefault(false);
    vyr::core::NDIGITOSCUENTA = 7;
    bench.previous = vyr::data::installCompanyContext(&bench.context);
    bench.registry = std::make_unique<vyr::data::SERVIDORES>();
    buildCompany(*bench.registry);
}

void closeCompany() {
    if (!bench.registry) return;
    bench.registry->CERRAR();
    bench.registry.reset();
    vyr::data::installCompanyContext(bench.previous);
}

void BM_ExportOneYear(benchmark::State& state) {
    openCompany();
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = cpuSeconds();
        vyr::exchange::EXPORTARCONTABILIDAD exporter;
        if (!exporter.EXPORTAR(Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31),
                               exportFolder(), {})) {
            state.SkipWithError("not exported");
        }
        exportSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        exportCpu = cpuSeconds() - cpuStart;
        state.SetIterationTime(exportSeconds);
    }
    state.counters["rows_per_s"] = records() / exportSeconds;
}

// Reads what the export reads, in its order, and writes nothing: the
// journal walked by date over the year, for each run (a document's rows)
// one seek of its text rows and, for an invoice, the seek of the invoice
// and the walk of its VAT lines; of every row the fields the rows written
// take (the invoices' texts and numbering left out, so that this stays
// below what the export must read). What is read is summed so that the
// compiler leaves nothing out.
void BM_ReadingFloor(benchmark::State& state) {
    using namespace vyr::data;
    auto& journal = vyr::data::companyTable<FDIARIO>(kDiario);
    auto& texts = vyr::data::companyTable<FDIARIOTXT>(kDiarioTxt, 1);
    auto& issued = vyr::data::companyTable<FEMITIDAS>(kEmitidas, 1);
    auto& received = vyr::data::companyTable<FRECIBIDAS>(kRecibidas, 1);
    auto& vat = vyr::data::companyTable<FERIVA>(kLineasIva, 1);
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = cpuSeconds();
        journal.SETORDER("FECHA");
        journal.ORDERSCOPE(0, Value(Date::fromYmd(2024, 1, 1).dtos()));
        journal.ORDERSCOPE(1, Value(Date::fromYmd(2024, 12, 31).dtos()));
        double sum = 0;
        std::size_t length = 0;
        journal.GOTOP();
        while (!journal.EOF_()) {
            const std::string kind = journal.TIPO();
            const double number = journal.NUMERO();
            sum += texts.SEEK(Value(vyr::accounting::textKey(kind, number, "", "").substr(0, 11)));
            if (kind == "E" || kind == "R") {
                if (kind == "E" && issued.SEEK(Value(number))) {
                    length += issued.TOCUENTA().size() + issued.CLCUENTA().size();
                    sum += issued.CNUMERO() + issued.CLIENTE();
                } else if (kind == "R" && received.SEEK(Value(number))) {
                    length += received.TOCUENTA().size() + received.PRCUENTA().size();
                    sum += received.CNUMERO() + received.PROVEEDOR();
                }
                const std::string lineKind = kind == "E" ? "R" : "S";
                if (vat.SEEK(Value(lineKind + vyr::runtime::str(number, 8)))) {
                    for (; !vat.EOF_() && vat.TIPO() == lineKind && vat.FACTURA() == number;
                         vat.SKIP()) {
                        length += vat.IVA_CTA().size() + vat.RE_CTA().size();
                        sum += vat.IVA() + vat.IVA_TOTAL() + vat.RE() + vat.RE_TOTAL() + vat.BASE();
                    }
                }
            }
            for (; !journal.EOF_() && journal.TIPO() == kind && journal.NUMERO() == number;
                 journal.SKIP()) {
                length += journal.CUENTA().size() + journal.MULTI().size();
                sum += journal.ASIENTO() + journal.IMPORTE() + double(journal.FECHA().julian());
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(length);
        journal.ORDERSCOPE(0, Value());
        journal.ORDERSCOPE(1, Value());
        readingSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        readingCpu = cpuSeconds() - cpuStart;
        state.SetIterationTime(readingSeconds);
    }
    state.counters["rows_per_s"] = records() / readingSeconds;
    closeCompany();
}

// The fields of one exported row that hold something, as read back.
// Writes every file the export made into the floor folder with plain
// writes of 1 MiB, the bytes read beforehand; only the writes are timed.
void BM_RawWriteFloor(benchmark::State& state) {
    fs::create_directories(floorFolder());
    std::vector<std::pair<fs::path, std::string>> files;
    for (const auto& e : fs::directory_iterator(exportFolder())) {
        std::ifstream in(e.path(), std::ios::binary);
        files.emplace_back(floorFolder() / e.path().filename(),
                           std::string(std::istreambuf_iterator<char>(in), {}));
    }
    constexpr std::size_t kBlock = 1 << 20;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = cpuSeconds();
        for (const auto& [path, bytes] : files) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) std::abort();
            for (std::size_t at = 0; at < bytes.size(); at += kBlock)
                if (::write(fd, bytes.data() + at, std::min(kBlock, bytes.size() - at)) < 0)
                    std::abort();
            ::close(fd);
        }
        floorSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        floorCpu = cpuSeconds() - cpuStart;
        state.SetIterationTime(floorSeconds);
    }
    std::uintmax_t total = 0;
    for (const auto& f : files) total += f.second.size();
    state.counters["MB"] = double(total) / 1e6;
    state.counters["rows_per_s"] = records() / floorSeconds;
}

BENCHMARK(BM_ExportOneYear)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingFloor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteFloor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("ContaPlus export of %u journal rows (%u rows an entry, half of them invoices)\n",
                records(), kRowsPerEntry);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (floorSeconds > 0 && exportSeconds > 0) {
        std::printf("raw write (floor): %.2f s, %.0f rows/s\n", floorSeconds,
                    records() / floorSeconds);
        std::printf("export:            %.2f s, %.0f rows/s\n", exportSeconds,
                    records() / exportSeconds);
        std::printf("ratio export / raw write: %.2f   (goal <= 3)\n", exportSeconds / floorSeconds);
        if (readingSeconds > 0)
            std::printf("reading alone:     %.2f s, %.0f rows/s, ratio reading / raw write: %.2f\n",
                        readingSeconds, records() / readingSeconds, readingSeconds / floorSeconds);
        if (floorCpu > 0)
            std::printf(
                "processor time: export %.2f s, reading %.2f s, raw write %.2f s, ratio "
                "export / raw write %.2f\n",
                exportCpu, readingCpu, floorCpu, exportCpu / floorCpu);
        double load[3];
        if (getloadavg(load, 3) == 3)
            std::printf("load average: %.1f %.1f %.1f\n", load[0], load[1], load[2]);
    }
    closeCompany();
    std::error_code ignored;
    fs::remove_all(root(), ignored);
    return 0;
}
