// The ContaPlus export of one year of 1,000,000 journal rows
// (VYR_BENCH_RECORDS changes the size): entries of one head row and three
// lines, in turn an issued invoice, a received invoice (each with its heading
// and VAT line), an extra movement paying VAT and a bank movement, so that
// half the rows go through the invoice run. Beside it, the floor: the same
// output bytes written raw through the table driver (the export's own rows,
// read back beforehand in blocks outside the timing, appended field by field
// into new exchange files with the subaccounts' index). Each is timed once;
// the program prints both times, rows per second, the ratio and whether the
// two journals are byte for byte the same.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_scratch.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/fterceros.h"
#include "data/models.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "exchange/contaplus_export.h"
#include "exchange/contaplus_layouts.h"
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
double floorSeconds = 0;
bool sameBytes = false;

class CompanyAt : public vyr::data::CompanyContext {
public:
    std::string PATH() const override { return company().string() + "/"; }
};

// The company's journal, chart, VAT types, parties and invoices.
void buildCompany(vyr::data::SERVIDORES& registry) {
    auto& chart = *registry.N<vyr::data::FCUENTAS>(vyr::data::kCuentas);
    for (const auto& [code, title] : std::vector<std::pair<std::string, std::string>>{
             {"4300001", "Cliente"}, {"4000001", "Proveedor"}, {"6000001", "Compras"},
             {"7000001", "Ventas"}, {"4720001", "IVA soportado"}, {"4770001", "IVA repercutido"},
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
        if (registry.SIABIERTO(n)) registry.N(n)->COMMIT();
    }
}

void BM_ExportOneYear(benchmark::State& state) {
    fs::create_directories(company());
    fs::create_directories(exportFolder());
    vyr::data::makeModels(company());
    vyr::core::setFolders(root().string(), (root() / "bin").string());
    vyr::dbf::setDefaultFolder(company());
    vyr::dbf::setExclusiveDefault(false);
    vyr::core::NDIGITOSCUENTA = 7;
    CompanyAt context;
    vyr::data::CompanyContext* previous = vyr::data::installCompanyContext(&context);
    auto registry = std::make_unique<vyr::data::SERVIDORES>();
    buildCompany(*registry);
    for (auto _ : state) {
        const auto start = Clock::now();
        vyr::exchange::EXPORTARCONTABILIDAD exporter;
        if (!exporter.EXPORTAR(Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31),
                               exportFolder(), {})) {
            state.SkipWithError("not exported");
        }
        exportSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(exportSeconds);
    }
    state.counters["rows_per_s"] = records() / exportSeconds;
    registry->CERRAR();
    registry.reset();
    vyr::data::installCompanyContext(previous);
}

// The fields of one exported row that hold something, as read back.
using Written = std::vector<std::pair<int, Value>>;

bool blank(const Value& v) {
    if (v.isString()) return v.asString().find_first_not_of(' ') == std::string::npos;
    if (v.isNil()) return true;
    if (v.isLogical()) return !v.asLogical();
    if (v.isDate()) return v.asDate().empty();
    return false;
}

// Copies `from` into a new table of the same layout at `to`, appending each
// row's written fields; only the writes are timed (answered in seconds).
double copyRaw(const fs::path& from, const fs::path& to,
               const std::vector<vyr::dbf::DbfField>& fields, const char* order) {
    vyr::dbf::DBSERVER::DBCREATE(to, fields);
    double seconds = 0;
    vyr::dbf::DBSERVER source(from, false);
    auto start = Clock::now();
    vyr::dbf::DBSERVER target(to, false);
    if (order) target.CREATEORDER(order, "", vyr::exchange::kXSubctaKey);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    const int count = static_cast<int>(fields.size());
    std::vector<Written> block;
    source.GOTOP();
    while (!source.EOF_()) {
        block.clear();
        for (int n = 0; n < 20000 && !source.EOF_(); ++n, source.SKIP()) {
            Written row;
            for (int f = 1; f <= count; ++f) {
                Value v = source.FIELDGET(f);
                // A blank field reads back as blank, nil, false or 0; the
                // export writes no zero, which the byte check confirms.
                if (!blank(v) && !(v.isNumber() && v.asNumber() == 0)) {
                    row.emplace_back(f, std::move(v));
                }
            }
            block.push_back(std::move(row));
        }
        start = Clock::now();
        for (const Written& row : block) {
            target.APPEND();
            for (const auto& [f, v] : row) target.FIELDPUT(f, v);
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    start = Clock::now();
    target.COMMIT();
    target.CLOSE();
    return seconds + std::chrono::duration<double>(Clock::now() - start).count();
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header's date of last update (bytes 1 to 3) may differ.
    if (bytes.size() > 4) bytes.replace(1, 3, "\0\0\0", 3);
    return bytes;
}

void BM_RawWriteFloor(benchmark::State& state) {
    fs::create_directories(floorFolder());
    for (auto _ : state) {
        double seconds = copyRaw(exportFolder() / "xdiario.dbf", floorFolder() / "xdiario.dbf",
                                 vyr::exchange::xdiarioFields(), nullptr);
        seconds += copyRaw(exportFolder() / "xsubcta.dbf", floorFolder() / "xsubcta.dbf",
                           vyr::exchange::xsubctaFields(), vyr::exchange::kXSubctaOrder);
        const auto start = Clock::now();
        vyr::dbf::DBSERVER::DBCREATE(floorFolder() / "xdatasi.dbf",
                                     vyr::exchange::xdatasiFields());
        floorSeconds = seconds + std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(floorSeconds);
    }
    sameBytes = contents(exportFolder() / "xdiario.dbf") == contents(floorFolder() / "xdiario.dbf");
    state.counters["rows_per_s"] = records() / floorSeconds;
}

BENCHMARK(BM_ExportOneYear)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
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
        std::printf("ratio export / raw write: %.2f\n", exportSeconds / floorSeconds);
        std::printf("same xdiario bytes: %s\n", sameBytes ? "yes" : "no");
    }
    std::error_code ignored;
    fs::remove_all(root(), ignored);
    return 0;
}
