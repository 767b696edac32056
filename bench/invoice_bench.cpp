// Issued invoices through the editor's rules, without a window: N new
// invoices (2,000 by default; the first argument gives another count, the
// issue's full size being 100,000) of one to three VAT lines, each prepared,
// checked and saved as the editor's accept does (record, series number, VAT
// lines, due date, journal entry and, on every third, the entry's text),
// beside the raw append of the same invoice, VAT-line, due-date, journal and
// journal-text rows through the table driver. A save is durable when it
// returns: the floor (goal: within 3x) appends each invoice's rows raw with
// the syncs a save makes, its mark line written and synced before the rows,
// the tables it wrote committed, the mark emptied and synced; the raw append
// committing once at the end is shown beside it. The editor's steps run
// with the company opened exclusively and again shared, both against the
// exclusive raw steps. Each runs once; the figures are the wall and
// processor times, the syncs per invoice, the ratios and the goal of 3
// beside each, and shared against exclusive. The deletion of all of them (BORRATODASER) has its own
// benchmark, invoice_delete_bench, which lays its invoices out raw.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "bench_company.h"
#include "bench_runner.h"
#include "bench_scratch.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fvencimientos.h"
#include "data/models.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "invoicing/issued_invoice_editor.h"
#include "issued_invoices.h"
#include "step_timer.h"
#include "sync_calls.h"

namespace {

namespace fs = std::filesystem;
using vyr::bench::IssuedInvoices;
using vyr::dbf::DBSERVER;

constexpr double kGoal = 3.0;

std::uint32_t invoiceCount = 2000;

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrinvoicebench");
    return path;
}

// The editor's steps exclusive ([0]) and with the company opened shared
// ([1]), as a user works unless "Exclusivo" is ticked; the raw steps are
// exclusive, the floor of both.
vyr::bench::Step saving[2], appending, durable;
// The syncs each made.
vyr::bench::SyncCalls savingSyncs[2], durableSyncs;

void report(const char* name, const vyr::bench::Step& step, const char* floorName,
            const vyr::bench::Step& floor) {
    std::printf(
        "%s %.3f s (%.1f us per invoice), %s %.3f s, ratio %.2f (goal %.0f); processor "
        "time %.3f s against %.3f s, ratio %.2f\n",
        name, step.wall, step.wall / invoiceCount * 1e6, floorName, floor.wall,
        step.wall / floor.wall, kGoal, step.cpu, floor.cpu, step.cpu / floor.cpu);
}

void commitInvoiceTables(vyr::data::SERVIDORES& registry) {
    for (int table : {vyr::data::kEmitidas, vyr::data::kLineasIva, vyr::data::kVencimientos,
                      vyr::data::kDiario, vyr::data::kDiarioTxt})
        if (!registry.N(table)->COMMIT()) throw std::runtime_error("COMMIT answered false");
}

void BM_EditorSave(benchmark::State& state) {
    const bool shared = state.range(0) != 0;
    for (auto _ : state) {
        vyr::bench::BenchCompany company(root() / (shared ? "editor-shared" : "editor"), shared);
        vyr::data::SERVIDORES& registry = company.registry();
        vyr::bench::prepareInvoiceCompany(registry);
        vyr::bench::HeadlessInvoiceWindow window;
        vyr::invoicing::IssuedInvoiceEditor editor(window);
        const IssuedInvoices invoices{invoiceCount};
        std::uint32_t saved = 0;
        const vyr::bench::SyncCalls syncs = vyr::bench::syncCalls();
        const vyr::bench::StepTimer timer;
        for (std::uint32_t i = 1; i <= invoiceCount; ++i)
            if (vyr::bench::saveThroughEditor(editor, window, invoices, i)) ++saved;
        commitInvoiceTables(registry);
        saving[shared] = timer.elapsed();
        savingSyncs[shared] = vyr::bench::syncCalls() - syncs;
        if (saved != invoiceCount) std::abort();
    }
}

// Empty tables of the layouts and orders of an invoice's rows, made in
// `folder` and opened exclusively.
struct RawInvoiceTables {
    explicit RawInvoiceTables(const fs::path& folder)
        : invoices(made(vyr::data::FEMITIDAS::layout(), folder), false),
          vat(made(vyr::data::FERIVA::layout(), folder), false),
          dues(made(vyr::data::FVENCIMIENTOS::layout(), folder), false),
          journal(made(vyr::data::FDIARIO::layout(), folder), false),
          texts(made(vyr::data::FDIARIOTXT::layout(), folder), false) {}
    static fs::path made(const vyr::data::TableLayout& layout, const fs::path& folder) {
        fs::create_directories(folder);
        return vyr::data::makeModel(layout, folder);
    }
    vyr::bench::InvoiceRowTables rows() { return {invoices, vat, dues, journal, texts}; }
    void commit(std::initializer_list<DBSERVER*> tables) {
        for (DBSERVER* t : tables)
            if (!t->COMMIT()) throw std::runtime_error("COMMIT answered false");
    }
    DBSERVER invoices, vat, dues, journal, texts;
};

// The same invoice, VAT-line, due-date, journal and journal-text rows
// appended field by field into empty tables of the same layouts and orders.
void BM_RawAppend(benchmark::State& state) {
    for (auto _ : state) {
        RawInvoiceTables t(root() / "raw");
        const IssuedInvoices laid{invoiceCount};
        const vyr::bench::StepTimer timer;
        for (std::uint32_t i = 1; i <= invoiceCount; ++i)
            vyr::bench::appendInvoiceRows(t.rows(), laid, i);
        t.commit({&t.invoices, &t.vat, &t.dues, &t.journal, &t.texts});
        appending = timer.elapsed();
    }
}

// The floor of a durable save: each invoice's rows appended raw as above,
// with the syncs of a save around them (a mark line synced before the rows,
// the tables written committed, the mark emptied and synced).
void BM_DurableRawAppend(benchmark::State& state) {
    for (auto _ : state) {
        RawInvoiceTables t(root() / "durable");
        const int mark =
            ::open((root() / "durable" / "mark").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        if (mark < 0) throw std::runtime_error("the mark cannot be made");
        const IssuedInvoices laid{invoiceCount};
        const vyr::bench::SyncCalls syncs = vyr::bench::syncCalls();
        const vyr::bench::StepTimer timer;
        for (std::uint32_t i = 1; i <= invoiceCount; ++i) {
            const std::string line = "invoice " + std::to_string(i) + "\n";
            if (::pwrite(mark, line.data(), line.size(), 0) != ssize_t(line.size()) ||
                ::fdatasync(mark) != 0)
                throw std::runtime_error("the mark cannot be written");
            const std::uint32_t textsBefore = t.texts.RECCOUNT();
            vyr::bench::appendInvoiceRows(t.rows(), laid, i);
            t.commit({&t.invoices, &t.vat, &t.dues, &t.journal});
            if (t.texts.RECCOUNT() != textsBefore) t.commit({&t.texts});
            if (::ftruncate(mark, 0) != 0 || ::fdatasync(mark) != 0)
                throw std::runtime_error("the mark cannot be emptied");
        }
        durable = timer.elapsed();
        durableSyncs = vyr::bench::syncCalls() - syncs;
        ::close(mark);
    }
}

BENCHMARK(BM_RawAppend)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DurableRawAppend)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EditorSave)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return vyr::bench::runBenchmarks(
        argc, argv, invoiceCount,
        [] {
            std::printf(
                "Issued invoices through the editor's rules: %u invoices of 1 to 3 VAT lines\n",
                invoiceCount);
        },
        [] {
            const auto perInvoice = [](std::uint64_t calls) {
                return double(calls) / invoiceCount;
            };
            std::printf("syncs per invoice: durable raw append %.2f fsync, %.2f fdatasync\n",
                        perInvoice(durableSyncs.fsync), perInvoice(durableSyncs.fdatasync));
            for (bool shared : {false, true})
                std::printf("syncs per invoice: save and post%s %.2f fsync, %.2f fdatasync\n",
                            shared ? ", shared" : "", perInvoice(savingSyncs[shared].fsync),
                            perInvoice(savingSyncs[shared].fdatasync));
            report("save and post", saving[0], "durable raw append", durable);
            report("save and post, shared", saving[1], "durable raw append", durable);
            std::printf("raw append committing once at the end (no save durable): %.3f s\n",
                        appending.wall);
            if (saving[0].wall > 0)
                std::printf(
                    "shared / exclusive: save and post %.2f, processor time %.2f (goal 2)\n",
                    saving[1].wall / saving[0].wall,
                    saving[0].cpu > 0 ? saving[1].cpu / saving[0].cpu : 0.0);
        },
        root());
}
