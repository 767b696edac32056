// The entry writer posting 100,000 entries (VYR_BENCH_ENTRIES changes the
// count) of three to five journal rows each (two to four lines and the head
// row) into an empty journal with its five orders: merging, numbering within
// the accounting period, the head row between debits and credits and the
// written-flag comparisons of the field properties. Beside it, as the floor,
// the same rows appended raw through the table driver into a journal of the
// same layout and orders. Each step runs once; the figures are its time, its
// rows per second and the writer's ratio to the floor (target: within 3),
// once with the tables opened exclusively and once shared.

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "accounting/accounting_periods.h"
#include "accounting/entry_writer.h"
#include "bench_scratch.h"
#include "core/globals.h"
#include "data/company_context.h"
#include "data/fdiario.h"
#include "data/models.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "runtime/date.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "step_timer.h"

namespace {

namespace fs = std::filesystem;
using vyr::accounting::EntryLine;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

// The figures of each step, by name.
vyr::bench::StepFigures& figures = vyr::bench::stepFigures();

std::uint32_t entries() { return vyr::bench::benchEntries(); }

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrwriterbench");
    return path;
}

// Each round opens its tables exclusively (as the whole regeneration and
// the imports run) or shared (as a document editor saves), the floor in the
// same mode.
const char* modeName(bool exclusive) { return exclusive ? "exclusive" : "shared"; }

std::map<std::string, double>& rows() {
    static std::map<std::string, double> r;
    return r;
}

class BenchCompany : public vyr::data::CompanyContext {
public:
    std::string path;
    std::string PATH() const override { return path; }
};

// Entry e: two to four lines that balance, dated in order over 2024.
Date entryDate(std::uint32_t e) {
    return Date::fromYmd(2024, 1, 1).addDays(std::int64_t(e) * 365 / (entries() + 1));
}
std::vector<EntryLine> entryLines(std::uint32_t e) {
    const int count = 2 + static_cast<int>(e % 3);
    std::vector<EntryLine> lines;
    double total = 0;
    for (int k = 1; k < count; ++k) {
        const double amount = double((e * 7 + k * 13) % 100000 + 1) / 100.0;
        lines.push_back({"60" + std::to_string(10000 + (e + k) % 90000), amount});
        total += amount;
    }
    lines.push_back({"5720001", -total});
    return lines;
}

// A company of empty model tables with its registry and the journal's
// period computation, for one round.
struct Company {
    BenchCompany context;
    std::unique_ptr<vyr::data::SERVIDORES> registry;
    explicit Company(bool exclusive) {
        const fs::path folder = root() / modeName(exclusive) / "VYR001";
        vyr::data::makeModels(folder);
        context.path = folder.string() + "/";
        vyr::data::installCompanyContext(&context);
        vyr::dbf::setDefaultFolder(folder);
        vyr::dbf::setExclusiveDefault(exclusive);
        vyr::dbf::setDeletedHidden(true);
        vyr::core::NDIGITOSCUENTA = 7;
        vyr::core::CARPETATMP = root().string() + "/";
        registry = std::make_unique<vyr::data::SERVIDORES>();
        vyr::accounting::installJournalPeriodComputation();
        vyr::settings::companySettings().PATH = context.path;
        vyr::settings::companySettings().APERIODOSCONTABLES.clear();
    }
    ~Company() {
        registry->CERRAR();
        registry.reset();
        vyr::data::installCompanyContext(nullptr);
    }
};

void BM_Writer(benchmark::State& state) {
    const bool exclusive = state.range(0) != 0;
    const std::string key = std::string("writer ") + modeName(exclusive);
    for (auto _ : state) {
        Company company(exclusive);
        vyr::accounting::ASIENTOS writer;
        std::vector<vyr::accounting::EntryText> texts;
        std::vector<vyr::accounting::OldJournalRow> old;
        const vyr::bench::StepTimer timer;
        for (std::uint32_t e = 1; e <= entries(); ++e) {
            std::vector<EntryLine> lines = entryLines(e);
            writer.GRABA("X", e, entryDate(e), "M", "M001", lines, texts, old);
        }
        if (!company.registry->N(vyr::data::kDiario)->COMMIT())
            throw std::runtime_error("COMMIT answered false");
        vyr::bench::stepFigures().note(key, timer.elapsed());
        rows()[key] = company.registry->N(vyr::data::kDiario)->RECCOUNT();
    }
    state.counters["rows"] = rows()[key];
    state.counters["rows_per_second"] = rows()[key] / figures.wall[key];
}

// The same rows in the same record order, every field written from values
// at hand, into a journal with the same orders.
void BM_RawAppend(benchmark::State& state) {
    const bool exclusive = state.range(0) != 0;
    const std::string key = std::string("raw ") + modeName(exclusive);
    const fs::path folder = root() / modeName(exclusive) / "raw";
    fs::create_directories(folder);
    const fs::path file = vyr::data::makeModel(vyr::data::FDIARIO::layout(), folder);
    for (auto _ : state) {
        DBSERVER t(file, !exclusive);
        const std::string head(7, ' ');
        const vyr::bench::StepTimer timer;
        for (std::uint32_t e = 1; e <= entries(); ++e) {
            const std::vector<EntryLine> lines = entryLines(e);
            const Date date = entryDate(e);
            auto row = [&](const std::string& account, double amount) {
                if (!t.APPEND()) throw std::runtime_error("APPEND answered false");
                t.FIELDPUT(1, Value(double(e)));
                t.FIELDPUT(2, Value(date));
                t.FIELDPUT(3, Value("M"));
                t.FIELDPUT(5, Value("M001"));
                t.FIELDPUT(6, Value("X"));
                t.FIELDPUT(7, Value(double(e)));
                t.FIELDPUT(8, Value(amount));
                t.FIELDPUT(9, Value(account));
                t.FIELDPUT(11, Value(" "));
            };
            for (const EntryLine& l : lines)
                if (l.importe > 0) row(l.cuenta, l.importe);
            row(head, 0);
            for (const EntryLine& l : lines)
                if (l.importe < 0) row(l.cuenta, l.importe);
        }
        if (!t.COMMIT()) throw std::runtime_error("COMMIT answered false");
        vyr::bench::stepFigures().note(key, timer.elapsed());
        rows()[key] = t.RECCOUNT();
    }
    state.counters["rows"] = rows()[key];
    state.counters["rows_per_second"] = rows()[key] / figures.wall[key];
}

BENCHMARK(BM_RawAppend)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Writer)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Entry writer: %u entries of 3 to 5 rows into an empty journal\n", entries());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (bool exclusive : {true, false}) {
        const std::string mode = modeName(exclusive);
        const std::string w = "writer " + mode, r = "raw " + mode;
        if (!figures.wall.count(w) || !figures.wall.count(r)) continue;
        std::printf(
            "%s: writer %.3f s (%.0f rows, %.0f rows/s, load %.1f), raw append %.3f s (%.0f "
            "rows, %.0f rows/s, load %.1f), ratio %.2f (target 3)\n",
            mode.c_str(), figures.wall[w], rows()[w], rows()[w] / figures.wall[w], figures.load[w],
            figures.wall[r], rows()[r], rows()[r] / figures.wall[r], figures.load[r],
            figures.wall[w] / figures.wall[r]);
    }
    // A company is opened shared unless "Exclusivo" is ticked: the shared
    // writer against the exclusive floor, and against the exclusive writer.
    const std::string shared = std::string("writer ") + modeName(false);
    const std::string floor = std::string("raw ") + modeName(true);
    const std::string own = std::string("writer ") + modeName(true);
    // The processor time beside the wall-clock time: the waits of a loaded
    // machine stretch the second far more.
    if (figures.wall.count(shared) && figures.wall.count(floor) && figures.wall.count(own))
        std::printf(
            "shared writer %.3f s against the exclusive raw append %.3f s, ratio %.2f; "
            "shared / exclusive writer %.2f, processor time %.3f / %.3f s, %.2f (goal 2), "
            "load %.1f\n",
            figures.wall[shared], figures.wall[floor], figures.wall[shared] / figures.wall[floor],
            figures.wall[shared] / figures.wall[own], figures.cpu[shared], figures.cpu[own],
            figures.cpu[shared] / figures.cpu[own], figures.load[shared]);
    std::error_code ignored;
    fs::remove_all(root(), ignored);
    return 0;
}
