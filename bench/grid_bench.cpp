// The grid over a journal of 1,000,000 records (VYR_BENCH_RECORDS changes
// the size), in a CDX order and in the same order under a filter that lets
// half of the records through: opening on the first page, a page down, the
// end (Ctrl+End), a scroll-bar jump to the middle and the refresh of one row.
// Each operation runs many times from the same starting point; the times are
// the operation alone, and records_read counts the records the table read
// from its file for one operation (the largest of all runs). A grid that
// reads pages by skipping reads a bounded number of records whatever the
// table's size.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <stdexcept>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench_scratch.h"
#include "data/fdiario.h"
#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "runtime/date.h"
#include "runtime/symbol.h"
#include "ui/grid_core.h"

namespace {

namespace fs = std::filesystem;
using vyr::data::JSERVER;
using vyr::runtime::Date;
using vyr::runtime::Symbol;
using vyr::ui::GridCore;
using vyr::ui::GridDefinition;
using vyr::ui::GridDefinitions;

constexpr int kScreenRows = 25;

std::uint32_t records() { return vyr::bench::benchRecords(); }

fs::path journalPath() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrgridbench") / "Diario.dbf";
    return path;
}

// The journal's fields and its date order, filled with entries of four
// lines, three hundred lines a day.
void buildJournal() {
    const vyr::data::TableLayout& layout = vyr::data::FDIARIO::layout();
    std::vector<vyr::dbf::DbfField> fields;
    for (const vyr::data::FieldDecl& f : layout.fields)
        fields.push_back({f.name, f.type, f.len, f.dec});
    vyr::dbf::DBSERVER::DBCREATE(journalPath(), fields);
    vyr::dbf::DBSERVER t(journalPath(), false);
    const Date start = Date::fromYmd(2010, 1, 1);
    for (std::uint32_t i = 1; i <= records(); ++i) {
        if (!t.APPEND()) throw std::runtime_error("APPEND answered false");
        t.FIELDPUT(1, double(i / 4 + 1));
        t.FIELDPUT(2, start.addDays(i / 300));
        t.FIELDPUT(3, std::string("M"));
        t.FIELDPUT(6, std::string(1, "ERXB"[i % 4]));
        t.FIELDPUT(7, double(i / 4 + 1));
        t.FIELDPUT(8, (i % 2 ? 1.0 : -1.0) * double(i % 100000) / 100.0);
        t.FIELDPUT(9, "4300" + std::to_string(10000000 + (i * 7919u) % 5000));
    }
    const vyr::data::OrderDecl& byDate = layout.orders.front();
    t.CREATEORDER(byDate.tag, "", byDate.key);
    if (!t.COMMIT()) throw std::runtime_error("COMMIT answered false");
}

JSERVER& journal(bool filtered) {
    static JSERVER* table = [] {
        buildJournal();
        return new JSERVER(journalPath(), false);
    }();
    table->SETORDER(1);
    if (filtered) {
        if (!table->SETFILTER("IMPORTE>0"))
            throw std::logic_error("the bench filter does not compile");
    } else
        table->CLEARFILTER();
    return *table;
}

struct Owner : vyr::ui::GridOwner {};

// A control that has a scroll bar, so the grid keeps its range and position.
struct Surface : vyr::ui::GridSurface {
    bool hasScrollBar() const override { return true; }
    int surfaceWidth() const override { return 800; }
};

std::shared_ptr<GridDefinitions> definitions() {
    auto d = std::make_shared<GridDefinitions>();
    const std::pair<const char*, int> columns[] = {
        {"FECHA", 7}, {"ASIENTO", 3}, {"CUENTA", 2}, {"IMPORTE", 4}, {"TIPO", 2}};
    for (const auto& [name, kind] : columns) {
        GridDefinition def;
        def.DLV_SIMBOLO = Symbol(name);
        def.DLV_TIPO = kind;
        def.DLV_LONGITUD = 12;
        d->push_back(def);
    }
    return d;
}

struct Open {
    Owner owner;
    Surface surface;
    GridCore grid{owner};
    explicit Open(JSERVER& t) {
        grid.setSurface(&surface);
        grid.SETUP(&t, definitions(), {}, Symbol("DLV"));
        t.GOTOP();
        grid.SETUPSIZE(grid.ALTURACAB() + kScreenRows * grid.ALTURAREG());
    }
};

// Runs `prepare` untimed, then times `operation` alone.
template <class Prepare, class Operation>
void measure(benchmark::State& state, JSERVER& t, Prepare prepare, Operation operation) {
    std::uint64_t most = 0, total = 0;
    for (auto _ : state) {
        prepare();
        const std::uint64_t before = t.recordReads();
        const auto t0 = std::chrono::steady_clock::now();
        operation();
        const auto t1 = std::chrono::steady_clock::now();
        const std::uint64_t read = t.recordReads() - before;
        most = std::max(most, read);
        total += read;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["records_read"] = double(total) / double(state.iterations());
    state.counters["most_read"] = double(most);
}

void BM_Open(benchmark::State& state) {
    JSERVER& t = journal(state.range(0));
    std::unique_ptr<Open> view;
    measure(
        state, t, [&] { view.reset(); }, [&] { view = std::make_unique<Open>(t); });
}

void BM_PageDown(benchmark::State& state) {
    JSERVER& t = journal(state.range(0));
    Open view(t);
    measure(
        state, t, [&] { view.grid.MOVEPTR(3); }, [&] { view.grid.VSCROLL(3, 0); });
}

void BM_GoToEnd(benchmark::State& state) {
    JSERVER& t = journal(state.range(0));
    Open view(t);
    measure(
        state, t, [&] { view.grid.MOVEPTR(3); }, [&] { view.grid.MOVEPTR(4); });
}

void BM_ThumbToMiddle(benchmark::State& state) {
    JSERVER& t = journal(state.range(0));
    Open view(t);
    measure(
        state, t, [&] { view.grid.MOVEPTR(3); }, [&] { view.grid.VSCROLL(4, 16000); });
}

// The owner changed the current record (mode 1): that record is read
// again, the page around it comes from the cache.
void BM_RefreshRow(benchmark::State& state) {
    JSERVER& t = journal(state.range(0));
    Open view(t);
    view.grid.VSCROLL(4, 16000);
    for (int i = 0; i < kScreenRows / 2; ++i) view.grid.VSCROLL(1, 0);
    measure(
        state, t, [] {}, [&] { view.grid.REFRESH(1); });
}

// The current row re-read from the record the table holds (after the owner
// stored a value in it).
void BM_RefreshCurrentRow(benchmark::State& state) {
    JSERVER& t = journal(state.range(0));
    Open view(t);
    view.grid.VSCROLL(4, 16000);
    measure(
        state, t, [] {}, [&] { view.grid.REFRESCACROW(); });
}

#define GRID_BENCH(f)         \
    BENCHMARK(f)              \
        ->ArgName("filtered") \
        ->Arg(0)              \
        ->Arg(1)              \
        ->UseManualTime()     \
        ->Iterations(200)     \
        ->Unit(benchmark::kMicrosecond)
GRID_BENCH(BM_Open);
GRID_BENCH(BM_PageDown);
GRID_BENCH(BM_GoToEnd);
GRID_BENCH(BM_ThumbToMiddle);
GRID_BENCH(BM_RefreshRow);
GRID_BENCH(BM_RefreshCurrentRow);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Grid over a journal of %u records, %d screen rows\n", records(), kScreenRows);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(journalPath().parent_path(), ignored);
    return 0;
}
