// The transfer between companies of 100,000 issued invoices
// (VYR_BENCH_ENTRIES changes the count), each with one VAT line and one due
// date, of 1,000 customers: the export from company 1 into the transfer
// files, and the import into an empty company 2, which adds every invoice,
// VAT line and due date under new numbers and posts each invoice (four
// journal rows). Beside each, as its floor: for the export, the raw read of
// the same invoices, VAT lines and due dates field by field followed by
// their raw append into fresh files of their layouts (the ratio's floor:
// an export reads and writes every row; the raw read alone is printed
// too); for the import, the raw append of the same rows and journal rows
// into empty tables of the same layouts. Goals: the export within 3 times
// its floor, the import within 5 times its floor. Each runs once; the
// figures are the times and the ratios.

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_scratch.h"
#include "common/number_signs.h"
#include "core/clred.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/fdiario.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fvencimientos.h"
#include "data/models.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "exchange/trasvase.h"
#include "invoicing/invoice_posting.h"
#include "platform/user_interface.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "yes_user.h"

namespace {

namespace fs = std::filesystem;
using vyr::bench::YesUser;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;
using namespace vyr::data;

std::uint32_t invoices() { return vyr::bench::benchEntries(); }
constexpr int kCustomers = 1000;

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrtrasvasebench");
    return path;
}

double exportSeconds = 0, readSeconds = 0, readAppendSeconds = 0, importSeconds = 0,
       appendSeconds = 0;

class Context : public CompanyContext {
public:
    std::string path;
    std::string PATH() const override { return path; }
};

// The two companies of the data root, one open at a time.
struct Companies {
    Companies() {
        for (const char* folder : {"VYR001", "VYR002"}) makeModels(root() / folder);
        fs::create_directories(root() / "exp");
        fs::create_directories(root() / "tmp");
        vyr::core::setFolders(root().string() + "/", (root() / "bin").string() + "/");
        installCompanyContext(&context);
        vyr::dbf::setExclusiveDefault(false);
        vyr::dbf::setDeletedHidden(true);
        vyr::core::NDIGITOSCUENTA = 7;
        vyr::core::INIRED(vyr::core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
        vyr::platform::installUserInterface(&user);
        registry = std::make_unique<SERVIDORES>();
        vyr::invoicing::installInvoicePosting();
    }
    void open(int company) {
        registry->CERRAR();
        const fs::path folder = root() / (company == 1 ? "VYR001" : "VYR002");
        context.path = folder.string() + "/";
        vyr::dbf::setDefaultFolder(folder);
        auto& settings = vyr::settings::companySettings();
        settings.NUMEMPRESA = static_cast<std::uint32_t>(company);
        settings.ENEUROS = true;
        settings.DECIMALES = 2;
        settings.APERIODOSCONTABLES.clear();
    }
    YesUser user;
    Context context;
    std::unique_ptr<SERVIDORES> registry;
};

Companies& companies() {
    static Companies c;
    return c;
}

void fill(JSERVER& t, const std::vector<std::pair<const char*, Value>>& fields) {
    if (!t.APPEND()) throw std::runtime_error("APPEND answered false");
    for (const auto& [name, value] : fields) t.FIELDPUT(name, value);
}

Date dateOf(std::uint32_t i) {
    return Date::fromYmd(2025, 1, 1).addDays(std::int64_t(i) * 360 / (invoices() + 1));
}

void writeSource() {
    Companies& c = companies();
    c.open(1);
    SERVIDORES& r = *c.registry;
    fill(*r.N(kCuentas), {{"CUENTA", Value("7000000")}, {"TEXTO", Value("Ventas")}});
    fill(*r.N(kCuentas), {{"CUENTA", Value("4770000")}, {"TEXTO", Value("IVA")}});
    fill(*r.N(kTiposIva), {{"TIPO", Value("R")},
                           {"NUMERO", Value(1)},
                           {"TEXTO", Value("General")},
                           {"IVA", Value(21)},
                           {"CTA_IVA", Value("4770000")}});
    fill(*r.N(kTiposOperacion), {{"TIPO", Value("E")},
                                 {"NUMERO", Value(1)},
                                 {"TEXTO", Value("Ventas")},
                                 {"CUENTA", Value("7000000")}});
    for (int n = 1; n <= kCustomers; ++n) {
        const std::string account = "430" + std::to_string(1000 + n);
        fill(*r.N(kCuentas), {{"CUENTA", Value(account)}, {"TEXTO", Value("Cliente")}});
        fill(*r.N(kClientes), {{"NUMERO", Value(n)},
                               {"NOMBRE", Value("Cliente")},
                               {"CUENTA", Value(account)},
                               {"OPERACION", Value(1)},
                               {"IVA", Value(1)}});
    }
    JSERVER& emi = *r.N(kEmitidas);
    JSERVER& vat = *r.N(kLineasIva);
    JSERVER& dues = *r.N(kVencimientos);
    for (std::uint32_t i = 1; i <= invoices(); ++i) {
        const int customer = static_cast<int>(i % kCustomers) + 1;
        const std::string account = "430" + std::to_string(1000 + customer);
        const double base = double(i % 5000 + 1);
        fill(emi, {{"NUMERO", Value(double(i))},
                   {"CNUMERO", Value(double(i))},
                   {"TIPONUM", Value("0")},
                   {"FECHA", Value(dateOf(i))},
                   {"CLIENTE", Value(customer)},
                   {"CLCUENTA", Value(account)},
                   {"TIPOOP", Value(1)},
                   {"TOCUENTA", Value("7000000")},
                   {"TOTAL", Value(base * 1.21)},
                   {"TOTALDECL", Value(base * 1.21)}});
        fill(vat, {{"TIPO", Value("R")},
                   {"FACTURA", Value(double(i))},
                   {"NUMERO", Value(1)},
                   {"IVA", Value(21)},
                   {"IVA_CTA", Value("4770000")},
                   {"IVA_TOTAL", Value(base * 0.21)},
                   {"BASE", Value(base)},
                   {"NODEDU", Value("N")}});
        fill(dues, {{"NUMERO", Value(double(i))},
                    {"TIPO", Value("E")},
                    {"TPNUMERO", Value(double(i))},
                    {"FECHA", Value(dateOf(i).addDays(30))},
                    {"IMPORTE", Value(base * 1.21)},
                    {"CUENTADEF", Value(account)}});
    }
    DBSERVER::COMMITALL();
    c.registry->CERRAR();
}

void BM_Export(benchmark::State& state) {
    for (auto _ : state) {
        Companies& c = companies();
        c.open(1);
        c.registry->N(kEmitidas)->SETORDER(1);
        const auto begin = std::chrono::steady_clock::now();
        vyr::exchange::TRASVASE(nullptr, kEmitidas, "emitidas").EXPORTA();
        exportSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        c.registry->CERRAR();
    }
}

// The floors of the export. The raw read: the same invoices, VAT lines and
// due dates read field by field. The raw read and append: the same rows
// read and appended field by field into fresh tables of their layouts (no
// index, as the export's files of these tables have none), which is what
// the export must do at the least: it reads every row it writes. The
// export is measured against the second; the first is printed beside it.
void BM_RawRead(benchmark::State& state) {
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        double sum = 0;
        for (const char* file : {"Emi.dbf", "Eriva.dbf", "Vtos.dbf"}) {
            DBSERVER t(root() / "VYR001" / file, false, true);
            for (bool more = t.GOTOP(); more && !t.EOF_(); more = t.SKIP())
                for (int f = 1; f <= t.FCOUNT(); ++f) {
                    const Value v = t.FIELDGET(f);
                    if (v.isNumber()) sum += v.asNumber();
                }
        }
        benchmark::DoNotOptimize(sum);
        readSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
}

void BM_RawReadAndAppend(benchmark::State& state) {
    const fs::path folder = root() / "rawexp";
    for (auto _ : state) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        fs::create_directories(folder);
        const auto begin = std::chrono::steady_clock::now();
        for (const char* file : {"Emi.dbf", "Eriva.dbf", "Vtos.dbf"}) {
            DBSERVER from(root() / "VYR001" / file, false, true);
            std::vector<vyr::dbf::DbfField> fields = from.fields();
            for (vyr::dbf::DbfField& field : fields) field.offset = 0;
            fields.push_back({"ASOCIADO", 'N', 8, 0});
            DBSERVER::DBCREATE(folder / file, fields);
            DBSERVER to(folder / file, false);
            for (bool more = from.GOTOP(); more && !from.EOF_(); more = from.SKIP()) {
                if (!to.APPEND()) throw std::runtime_error("APPEND answered false");
                for (int f = 1; f <= from.FCOUNT(); ++f) to.FIELDPUT(f, from.FIELDGET(f));
            }
            if (!to.COMMIT()) throw std::runtime_error("COMMIT answered false");
        }
        readAppendSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
}

void BM_Import(benchmark::State& state) {
    for (auto _ : state) {
        Companies& c = companies();
        c.open(2);
        const auto begin = std::chrono::steady_clock::now();
        if (!vyr::exchange::TRASVASE(nullptr, kEmitidas, "emitidas").IMPORTA()) std::abort();
        DBSERVER::COMMITALL();
        importSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // Every invoice is in, and posted: a head row and three lines each.
        if (c.registry->N(kEmitidas)->RECCOUNT() != invoices() ||
            c.registry->N(kDiario)->RECCOUNT() != 4 * invoices())
            std::abort();
        c.registry->CERRAR();
    }
}

// The same invoices, VAT lines, due dates and four journal rows an invoice
// appended raw into empty tables of the same layouts and orders.
void BM_RawAppend(benchmark::State& state) {
    const fs::path folder = root() / "raw";
    fs::create_directories(folder);
    const fs::path emiFile = makeModel(FEMITIDAS::layout(), folder);
    const fs::path vatFile = makeModel(FERIVA::layout(), folder);
    const fs::path dueFile = makeModel(FVENCIMIENTOS::layout(), folder);
    const fs::path journalFile = makeModel(FDIARIO::layout(), folder);
    for (auto _ : state) {
        DBSERVER source(root() / "VYR001" / "Emi.dbf", false, true);
        DBSERVER sourceVat(root() / "VYR001" / "Eriva.dbf", false, true);
        DBSERVER sourceDues(root() / "VYR001" / "Vtos.dbf", false, true);
        DBSERVER emi(emiFile, false), vat(vatFile, false), dues(dueFile, false),
            journal(journalFile, false);
        const auto begin = std::chrono::steady_clock::now();
        const auto copy = [](DBSERVER& from, DBSERVER& to) {
            for (bool more = from.GOTOP(); more && !from.EOF_(); more = from.SKIP()) {
                if (!to.APPEND()) throw std::runtime_error("APPEND answered false");
                for (int f = 1; f <= from.FCOUNT(); ++f) to.FIELDPUT(f, from.FIELDGET(f));
            }
        };
        copy(source, emi);
        copy(sourceVat, vat);
        copy(sourceDues, dues);
        for (bool more = source.GOTOP(); more && !source.EOF_(); more = source.SKIP()) {
            const double total = source.FIELDGET("TOTAL").asNumber();
            const double number = source.FIELDGET("NUMERO").asNumber();
            for (const auto& [account, amount] :
                 std::vector<std::pair<std::string, double>>{{"", 0},
                                                             {"4300001", total},
                                                             {"7000000", -total / 1.21},
                                                             {"4770000", -total * 0.21 / 1.21}}) {
                if (!journal.APPEND()) throw std::runtime_error("APPEND answered false");
                journal.FIELDPUT("FECHA", source.FIELDGET("FECHA"));
                journal.FIELDPUT("TIPO", Value("E"));
                journal.FIELDPUT("NUMERO", Value(number));
                journal.FIELDPUT("ASIENTO", Value(number));
                journal.FIELDPUT("MULTI", Value(" "));
                journal.FIELDPUT("TPASIENTO", Value("M"));
                journal.FIELDPUT("CUENTA", Value(account));
                journal.FIELDPUT("IMPORTE", Value(amount));
            }
        }
        for (DBSERVER* t : {&emi, &vat, &dues, &journal})
            if (!t->COMMIT()) throw std::runtime_error("COMMIT answered false");
        appendSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
}

BENCHMARK(BM_RawRead)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadAndAppend)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawAppend)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Transfer of %u issued invoices between companies\n", invoices());
    writeSource();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "export %.2f s; floor, the raw read and append of the same rows %.2f s: %.2f times "
        "its floor (goal: within 3); the raw read alone %.2f s (%.2f times)\n",
        exportSeconds, readAppendSeconds, exportSeconds / readAppendSeconds, readSeconds,
        exportSeconds / readSeconds);
    std::printf("import %.2f s, raw append %.2f s: %.2f times its floor (goal: within 5)\n",
                importSeconds, appendSeconds, importSeconds / appendSeconds);
    companies().registry->CERRAR();
    std::error_code ignored;
    fs::remove_all(root(), ignored);
    return 0;
}
