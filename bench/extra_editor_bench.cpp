// The extra movement editor's save path without its window: 10,000 new
// extras (VYR_BENCH_EXTRAS changes the count) of four lines each, each one
// loaded from a template, checked and saved as the editor's accept does
// (header, series number, lines, journal entry), into a company with empty
// extras and journal. Beside it, as the floor, the same headers, lines and
// journal rows (four lines and a head row per entry) appended raw through
// the table driver. The editor's saves run with the company opened
// exclusively and again shared (as a user works unless "Exclusivo" is
// ticked), both against the exclusive raw append. Each runs once; the
// figures are the wall and processor times, the lines per second, the
// ratios, and shared against exclusive (goal 2).

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/extra_editor.h"
#include "bench_company.h"
#include "bench_scratch.h"
#include "bench_tables.h"
#include "data/fdiario.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "headless_entry_page.h"
#include "journal_rows.h"
#include "runtime/date.h"
#include "step_timer.h"

namespace {

namespace fs = std::filesystem;
using vyr::accounting::LineaExtra;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

constexpr int kLines = 4;

std::uint32_t extrasCount() {
    static const std::uint32_t n = vyr::bench::benchCount("VYR_BENCH_EXTRAS", 10000u);
    return n;
}

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrextraeditorbench");
    return path;
}

// The editor's saves exclusive ([0]) and shared ([1]); the raw append is
// exclusive, the floor of both.
vyr::bench::Step saving[2], appending;

Date extraDate(std::uint32_t e) {
    return Date::fromYmd(2024, 1, 1).addDays(std::int64_t(e) * 365 / (extrasCount() + 1));
}
std::string account(std::uint32_t n) { return "6" + std::to_string(100000 + n % 200); }

// Extra e's lines: three debits and the bank's credit that balances them.
std::vector<LineaExtra> extraLines(std::uint32_t e) {
    std::vector<LineaExtra> lines;
    double total = 0;
    for (int k = 1; k < kLines; ++k) {
        LineaExtra line;
        line.cuenta = account(e + static_cast<std::uint32_t>(k));
        line.texto = "GASTO " + std::to_string(k);
        line.importe = double((e * 7 + static_cast<std::uint32_t>(k) * 13) % 100000 + 1) / 100.0;
        total += line.importe;
        lines.push_back(std::move(line));
    }
    LineaExtra bank;
    bank.cuenta = "5720001";
    bank.texto = "BANCO";
    bank.dh = "H";
    bank.importe = total;
    lines.push_back(std::move(bank));
    return lines;
}

// The editor's window and entries page as plain values.
class HeadlessEditor : public vyr::accounting::ExtraEditorView, public HeadlessEntryPage {
public:
    std::string CADFECHA() const override { return date; }
    void setDateText(const std::string& text) override { date = text; }
    std::string description() const override { return title; }
    void setDescription(const std::string& value) override { title = value; }
    std::string notes() const override { return {}; }
    void setNotes(const std::string&) override {}
    int typePosition() const override { return 1; }
    void setTypePosition(int) override {}
    void showLines(const std::vector<vyr::accounting::ExtraLineRow>&, int) override {}
    void showBalance(const vyr::accounting::ExtraBalance&) override {}
    void focusDate() override {}
    void focusDescription() override {}
    vyr::accounting::NumberingControls* numberingControls() override { return nullptr; }
    vyr::accounting::EntryPage& entryPage() override { return *this; }
    vyr::platform::WindowHandle window() override { return nullptr; }

    std::string date, title;
};

void BM_EditorSave(benchmark::State& state) {
    const bool shared = state.range(0) != 0;
    for (auto _ : state) {
        vyr::bench::BenchCompany company(root() / (shared ? "shared" : "exclusive"), shared);
        HeadlessEditor window;
        vyr::accounting::ExtraEditor editor(window);
        std::uint32_t saved = 0;
        const vyr::bench::StepTimer timer;
        for (std::uint32_t e = 1; e <= extrasCount(); ++e) {
            vyr::accounting::PLCONCRETA t(nullptr, extraDate(e));
            t.TITULO = "EXTRA " + std::to_string(e);
            t.APUNTES = extraLines(e);
            editor.DBF2VARIABLES_(0, &t);
            if (!editor.CONTROLERRORES()) std::abort();
            if (editor.GRABADATOS_() > 0) ++saved;
        }
        vyr::data::SERVIDORES& registry = company.registry();
        if (!registry.N(vyr::data::kExapun)->COMMIT())
            throw std::runtime_error("COMMIT answered false");
        if (!registry.N(vyr::data::kExtras)->COMMIT())
            throw std::runtime_error("COMMIT answered false");
        if (!registry.N(vyr::data::kDiario)->COMMIT())
            throw std::runtime_error("COMMIT answered false");
        if (!registry.N(vyr::data::kDiarioTxt)->COMMIT())
            throw std::runtime_error("COMMIT answered false");
        saving[shared] = timer.elapsed();
        if (saved != extrasCount() || registry.N(vyr::data::kExapun)->RECCOUNT() != saved * kLines)
            std::abort();
    }
    state.counters["lines_per_second"] = double(extrasCount()) * kLines / saving[shared].wall;
}

// The same headers, lines and journal rows appended field by field into
// empty tables of the same layouts and orders.
void BM_RawAppend(benchmark::State& state) {
    for (auto _ : state) {
        vyr::bench::ExtraFloorTables floor(root() / "raw");
        double number = 0;
        const vyr::bench::StepTimer timer;
        for (std::uint32_t e = 1; e <= extrasCount(); ++e) {
            const Date date = extraDate(e);
            vyr::bench::appendExtraHead(floor.extras(), e, date, "EXTRA " + std::to_string(e));
            vyr::bench::appendJournalRow(floor.journal(), e, date, "", 0);
            for (const LineaExtra& line : extraLines(e)) {
                vyr::bench::appendExtraLine(floor.lines(), ++number, e, line.cuenta, line.texto,
                                            line.signedAmount());
                vyr::bench::appendJournalRow(floor.journal(), e, date, line.cuenta,
                                             line.signedAmount());
            }
        }
        floor.commit();
        appending = timer.elapsed();
    }
    state.counters["lines_per_second"] = double(extrasCount()) * kLines / appending.wall;
}

BENCHMARK(BM_RawAppend)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EditorSave)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void report(const char* name, const vyr::bench::Step& step) {
    const double lines = double(extrasCount()) * kLines;
    std::printf(
        "%s %.3f s (%.0f lines/s, %.1f us per extra), raw append of headers, lines and journal "
        "rows %.3f s (%.0f lines/s), ratio %.2f; processor time %.3f s against %.3f s, ratio "
        "%.2f\n",
        name, step.wall, lines / step.wall, step.wall / extrasCount() * 1e6, appending.wall,
        lines / appending.wall, step.wall / appending.wall, step.cpu, appending.cpu,
        appending.cpu > 0 ? step.cpu / appending.cpu : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Extra movement editor save path: %u extras of %d lines\n", extrasCount(), kLines);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    report("editor save and post", saving[0]);
    report("editor save and post, shared", saving[1]);
    if (saving[0].wall > 0)
        std::printf("shared / exclusive: save and post %.2f, processor time %.2f (goal 2)\n",
                    saving[1].wall / saving[0].wall,
                    saving[0].cpu > 0 ? saving[1].cpu / saving[0].cpu : 0.0);
    std::error_code ignored;
    fs::remove_all(root(), ignored);
    return 0;
}
