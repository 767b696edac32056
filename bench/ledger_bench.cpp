// The ledger of one account over a journal that holds VYR_BENCH_RECORDS
// (1,000,000 by default) rows of that account: one line of it per entry, as
// the entry writer leaves an account once per entry, beside a counterpart
// line and the head row, over ten years that each open with an opening entry
// (so entry numbers start again every year), with an entry text per entry.
// GENERAMAYOR builds the ledger table with every lookup a ledger row takes
// (line texts, document texts, notes, shown kind); beside it, as the floor,
// the same number of ledger rows with the same fields appended raw through the
// table driver. Each step runs once; the figures are its time, its rows per
// second and the ledger's ratio to the floor.

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <cstdio>
#include <filesystem>
#include <string>

#include "accounting/accounting_periods.h"
#include "accounting/ledger.h"
#include "bench_scratch.h"
#include "bench_tables.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/models.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "runtime/date.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "step_timer.h"

namespace {

namespace fs = std::filesystem;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

// The figures of each step, by name.
vyr::bench::StepFigures& figures = vyr::bench::stepFigures();

constexpr int kYears = 10;
constexpr int kFirstYear = 2015;
const std::string kAccount = "4300001";

std::uint32_t records() { return vyr::bench::benchRecords(); }
std::uint32_t entriesPerYear() { return (records() + kYears - 1) / kYears; }

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrledgerbench");
    return path;
}
fs::path company() { return root() / "VYR001"; }

// Times one step into the bench's figures. The processor time is shown
// too because a machine busy with other work stretches the wall clock of a
// step that waits for the disk.
template <class Step>
void timed(const std::string& name, Step step) {
    vyr::bench::stepFigures().time(name, step);
}

class BenchCompany : public vyr::data::CompanyContext {
public:
    std::string PATH() const override { return company().string() + "/"; }
};

// A table of the layout's fields written raw, without an index, then given
// the layout's orders built once each.
DBSERVER& rawTable(const vyr::data::TableLayout& layout) {
    return *vyr::bench::rawTable(company(), layout);
}

void buildOrders(DBSERVER& table, const vyr::data::TableLayout& layout) {
    for (const vyr::data::OrderDecl& o : layout.orders) {
        table.SETORDERCONDITION(o.condition, !o.ascending);
        table.CREATEORDER(o.tag, "", o.key);
    }
    table.CLOSE();
    delete &table;
}

// The journal: per entry a head row, the account's line and the
// counterpart; each year's first entry an opening entry; an entry text per
// entry.
void buildCompany() {
    vyr::data::makeModels(company());
    DBSERVER& journal = rawTable(vyr::data::FDIARIO::layout());
    DBSERVER& texts = rawTable(vyr::data::FDIARIOTXT::layout());
    std::uint32_t line = 0;
    for (int year = 0; year < kYears && line < records(); ++year) {
        const Date start = Date::fromYmd(kFirstYear + year, 1, 1);
        for (std::uint32_t e = 1; e <= entriesPerYear() && line < records(); ++e, ++line) {
            const double document = double(line + 1);
            const Date date = start.addDays(std::int64_t(e) * 364 / (entriesPerYear() + 1));
            const char* type = e == 1 ? "A" : "M";
            const double amount = (line % 2 ? -1.0 : 1.0) * double(line % 100000 + 1) / 100.0;
            auto row = [&](const std::string& account, double value) {
                if (!journal.APPEND()) throw std::runtime_error("APPEND answered false");
                journal.FIELDPUT(1, Value(double(e)));
                journal.FIELDPUT(2, Value(e == 1 ? start : date));
                journal.FIELDPUT(3, Value(type));
                journal.FIELDPUT(6, Value("X"));
                journal.FIELDPUT(7, Value(document));
                journal.FIELDPUT(8, Value(value));
                journal.FIELDPUT(9, Value(account));
                journal.FIELDPUT(11, Value(" "));
            };
            row("", 0);
            row(kAccount, amount);
            row("5720001", -amount);
            if (!texts.APPEND()) throw std::runtime_error("APPEND answered false");
            texts.FIELDPUT(1, Value("X"));
            texts.FIELDPUT(2, Value(document));
            texts.FIELDPUT(3, Value(""));
            texts.FIELDPUT(4, Value("Asiento " + std::to_string(line + 1)));
            texts.FIELDPUT(5, Value("DOC" + std::to_string(line + 1)));
            texts.FIELDPUT(6, Value(" "));
        }
    }
    buildOrders(journal, vyr::data::FDIARIO::layout());
    buildOrders(texts, vyr::data::FDIARIOTXT::layout());
}

struct Company {
    BenchCompany context;
    std::unique_ptr<vyr::data::SERVIDORES> registry;
    Company() {
        buildCompany();
        vyr::data::installCompanyContext(&context);
        vyr::dbf::setDefaultFolder(company());
        vyr::dbf::setExclusiveDefault(false);
        vyr::dbf::setDeletedHidden(true);
        vyr::core::NDIGITOSCUENTA = 7;
        vyr::core::CARPETATMP = root().string() + "/";
        registry = std::make_unique<vyr::data::SERVIDORES>();
        vyr::settings::companySettings().PATH = company().string() + "/";
        vyr::accounting::installJournalPeriodComputation();
        vyr::settings::companySettings().GRABARPERIODOSCONTABLES();
    }
};

Company& setUp() {
    static Company c;
    return c;
}

void BM_Ledger(benchmark::State& state) {
    setUp();
    std::size_t rows = 0;
    for (auto _ : state) {
        std::unique_ptr<vyr::accounting::LedgerTable> ledger;
        timed("ledger", [&] {
            ledger = vyr::accounting::GENERAMAYOR(kAccount, Date::fromYmd(kFirstYear, 1, 1),
                                                  Date::fromYmd(kFirstYear + kYears - 1, 12, 31));
            if (!ledger->COMMIT()) throw std::runtime_error("COMMIT answered false");
        });
        rows = ledger->RECCOUNT();
    }
    state.counters["rows"] = double(rows);
    state.counters["rows_per_second"] = double(rows) / figures.wall["ledger"];
}

// The same rows with no lookups: every field written from values at hand.
void BM_RawAppend(benchmark::State& state) {
    setUp();
    const fs::path file = root() / "raw.dbf";
    std::vector<vyr::dbf::DbfField> fields;
    for (const vyr::data::FieldDecl& f : vyr::accounting::LedgerTable::fields())
        fields.push_back({f.name, f.type, f.len, f.dec});
    for (auto _ : state) {
        timed("raw", [&] {
            DBSERVER::DBCREATE(file, fields);
            DBSERVER t(file, false);
            const Date date = Date::fromYmd(2024, 6, 1);
            double balance = 0;
            for (std::uint32_t i = 1; i <= records(); ++i) {
                const double amount = double(i % 100000 + 1) / 100.0;
                balance += amount;
                if (!t.APPEND()) throw std::runtime_error("APPEND answered false");
                t.FIELDPUT(1, Value(kAccount));
                t.FIELDPUT(2, Value(double(i % entriesPerYear() + 1)));
                t.FIELDPUT(3, Value(date));
                t.FIELDPUT(4, Value("Asiento"));
                t.FIELDPUT(5, Value(amount));
                t.FIELDPUT(6, Value(0.0));
                t.FIELDPUT(7, Value(balance));
                t.FIELDPUT(8, Value(""));
                t.FIELDPUT(9, Value("DOC"));
                t.FIELDPUT(10, Value("M"));
                t.FIELDPUT(11, Value("   "));
                t.FIELDPUT(12, Value("    "));
                t.FIELDPUT(13, Value("Ext"));
                t.FIELDPUT(14, Value(double(i % entriesPerYear() + 1)));
                t.FIELDPUT(15, Value("20240601M   X             1 "));
                t.FIELDPUT(16, Value(double(i)));
                t.FIELDPUT(17, Value(""));
                t.FIELDPUT(18, Value(""));
            }
            if (!t.COMMIT()) throw std::runtime_error("COMMIT answered false");
        });
    }
    state.counters["rows"] = double(records());
    state.counters["rows_per_second"] = double(records()) / figures.wall["raw"];
}

BENCHMARK(BM_RawAppend)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Ledger)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Ledger of one account with %u rows, one per entry, over %d years\n", records(),
                kYears);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (figures.wall.count("ledger") && figures.wall.count("raw")) {
        const double ledger = figures.wall["ledger"], raw = figures.wall["raw"];
        const double ledgerCpu = figures.cpu["ledger"], rawCpu = figures.cpu["raw"];
        std::printf("ledger %.3f s (%.0f rows/s), raw append %.3f s (%.0f rows/s), ratio %.2f\n",
                    ledger, records() / ledger, raw, records() / raw, ledger / raw);
        std::printf("processor time: ledger %.3f s, raw append %.3f s, ratio %.2f\n", ledgerCpu,
                    rawCpu, ledgerCpu / rawCpu);
    }
    std::error_code ignored;
    fs::remove_all(root(), ignored);
    return 0;
}
