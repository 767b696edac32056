// A list window's logic over a journal of 1,000,000 records
// (VYR_BENCH_RECORDS changes the size), in its account order, without a
// widget: opening (set-up, columns, first page), the incremental search of
// an account typed one character at a time in the search line (a seek in
// the order after every character), a record filter that keeps 1% of the
// rows (the record list built by walking the table), and the report of the
// first page of the list laid out for printing. Times are the operation alone; records_read
// counts the records the table read from its file for one operation.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <stdexcept>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_scratch.h"
#include "core/globals.h"
#include "data/fdiario.h"
#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "printing/clfiltro.h"
#include "printing/report_session.h"
#include "printing/windows/list_report.h"
#include "runtime/date.h"
#include "ui/grid_core.h"
#include "ui/windows/list_window_core.h"

namespace {

namespace fs = std::filesystem;
using vyr::data::JSERVER;
using vyr::runtime::Date;
using vyr::runtime::Symbol;

constexpr int kScreenRows = 25;
constexpr int kPageRows = 60;

std::uint32_t records() { return vyr::bench::benchRecords(); }

fs::path folder() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrlistbench");
    return path;
}

// Entries of four lines, three hundred lines a day, over 5,000 accounts;
// the journal's account order.
JSERVER& journal() {
    static JSERVER* table = [] {
        const fs::path path = folder() / "Diario.dbf";
        const vyr::data::TableLayout& layout = vyr::data::FDIARIO::layout();
        std::vector<vyr::dbf::DbfField> fields;
        for (const vyr::data::FieldDecl& f : layout.fields)
            fields.push_back({f.name, f.type, f.len, f.dec});
        vyr::dbf::DBSERVER::DBCREATE(path, fields);
        {
            vyr::dbf::DBSERVER t(path, false);
            const Date start = Date::fromYmd(2010, 1, 1);
            for (std::uint32_t i = 1; i <= records(); ++i) {
                if (!t.APPEND()) throw std::runtime_error("APPEND answered false");
                t.FIELDPUT(1, double(i / 4 + 1));
                t.FIELDPUT(2, start.addDays(i / 300));
                t.FIELDPUT(6, std::string(1, "ERXB"[i % 4]));
                t.FIELDPUT(8, (i % 2 ? 1.0 : -1.0) * double(i % 100000) / 100.0);
                t.FIELDPUT(9, "4300" + std::to_string(10000000 + (i * 7919u) % 5000));
            }
            for (const vyr::data::OrderDecl& o : layout.orders)
                if (o.tag == "CUENTA") t.CREATEORDER(o.tag, "", o.key);
            if (!t.COMMIT()) throw std::runtime_error("COMMIT answered false");
        }
        auto* opened = new JSERVER(path, false);
        opened->SETORDER(1);
        return opened;
    }();
    return *table;
}

std::shared_ptr<vyr::ui::GridDefinitions> definitions() {
    auto d = std::make_shared<vyr::ui::GridDefinitions>();
    const std::pair<const char*, int> columns[] = {
        {"CUENTA", 2}, {"FECHA", 7}, {"ASIENTO", 3}, {"IMPORTE", 4}, {"TIPO", 2}};
    for (const auto& [name, kind] : columns) {
        vyr::ui::GridDefinition def;
        def.DLV_SIMBOLO = Symbol(name);
        def.DLV_TIPO = kind;
        def.DLV_LONGITUD = 12;
        d->push_back(def);
    }
    return d;
}

// The journal's list: searching by account in its order.
struct JournalList : vyr::ui::ListWindowCore {
    using ListWindowCore::ListWindowCore;
    unsigned declaredListHooks() const override { return Busca | Imprime; }
    bool BUSCA(const std::string& text) override { return seekText(text).value_or(false); }
};

struct SearchLine : vyr::ui::ListWindowSurface {
    std::string text;
    std::string searchText() const override { return text; }
};

struct Open {
    vyr::ui::TableListSource source;
    SearchLine line;
    JournalList window{source};
    vyr::ui::GridCore grid{window};
    explicit Open(JSERVER& t) : source(t) {
        t.GOTOP();
        window.setSurface(&line);
        window.setGrid(&grid);
        window.SETUPA(true);
        window.SETUPVIDEO("60", definitions(), 5, true);
        grid.SETUPSIZE(grid.ALTURACAB() + kScreenRows * grid.ALTURAREG());
        window.SHOWN();
    }
};

template <class Prepare, class Operation>
void measure(benchmark::State& state, JSERVER& t, Prepare prepare, Operation operation) {
    std::uint64_t total = 0;
    for (auto _ : state) {
        prepare();
        const std::uint64_t before = t.recordReads();
        const auto t0 = std::chrono::steady_clock::now();
        operation();
        const auto t1 = std::chrono::steady_clock::now();
        total += t.recordReads() - before;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["records_read"] = double(total) / double(state.iterations());
}

void BM_Open(benchmark::State& state) {
    JSERVER& t = journal();
    std::unique_ptr<Open> view;
    measure(
        state, t, [&] { view.reset(); }, [&] { view = std::make_unique<Open>(t); });
}

// "4", "43", ... "430010003217" typed one character at a time: every
// character runs the search line's Enter.
void BM_IncrementalSearch(benchmark::State& state) {
    JSERVER& t = journal();
    Open view(t);
    const std::string account = "430010003217";
    measure(
        state, t, [&] { t.GOTOP(); },
        [&] {
            for (std::size_t n = 1; n <= account.size(); ++n) {
                view.line.text = account.substr(0, n);
                view.window.PBBUSCAR(13);
            }
        });
}

// "IMPORTE >= 980,00" passes one record in a hundred: the odd ones whose
// amount lies in the last 2% of its range.
void BM_RecordFilter1Percent(benchmark::State& state) {
    JSERVER& t = journal();
    vyr::printing::FilterOwner owner;
    vyr::printing::CLFILTRO filter(owner, 17, t, "Diario", folder().string());
    const vyr::printing::FilterDefinition onePercent{
        "1%", {{"IMPORTE", vyr::printing::Comparison::GreaterEqual, "980", false}}};
    std::size_t passed = 0;
    measure(
        state, t, [&] { filter.MOSTRARTODOS(); },
        [&] {
            filter.APLICA(onePercent);
            passed = filter.records().size();
        });
    filter.MOSTRARTODOS();
    state.counters["records_passed"] = double(passed);
}

void BM_PrintFirstPage(benchmark::State& state) {
    JSERVER& t = journal();
    Open view(t);
    std::vector<vyr::printing::CLCOLREPORT> columns;
    for (const char* name : {"CUENTA", "FECHA", "ASIENTO", "IMPORTE"}) {
        vyr::printing::CLCOLREPORT c;
        c.SCLAVE = Symbol(name);
        c.CDESCRIPCION = c.CCABECERA = name;
        c.CTIPO = std::string(name) == "FECHA" ? "F" : std::string(name) == "CUENTA" ? "C" : "N";
        columns.push_back(c);
    }
    measure(
        state, t, [] {},
        [&] {
            vyr::printing::ListReportProvider provider(view.window, kPageRows);
            vyr::printing::ReportRequest request;
            request.table = &t;
            request.provider = &provider;
            request.columns = columns;
            request.generalTitle = "Diario";
            vyr::printing::ReportSession session(request);
            benchmark::DoNotOptimize(session.layout("17/12/2026").pages.size());
        });
}

#define LIST_BENCH(f) BENCHMARK(f)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond)
LIST_BENCH(BM_Open);
LIST_BENCH(BM_IncrementalSearch);
BENCHMARK(BM_RecordFilter1Percent)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
LIST_BENCH(BM_PrintFirstPage);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The report formats the print step opens go to the scratch folder, not
    // to the folder the bench runs in.
    vyr::core::CARPETACOMUN = folder().string() + "/";
    std::printf("List window over a journal of %u records, %d screen rows, %d rows a page\n",
                records(), kScreenRows, kPageRows);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(folder(), ignored);
    return 0;
}
