// Every issued invoice of a company deleted by the list's bulk deletion
// (BORRATODASER), at the size: N invoices (100,000 by default; the
// first argument gives another count) of one to three VAT lines, each with
// its due date and its journal entry (every third with the entry's text),
// laid out by raw appends in one batch per table, shaped as the editor's
// save writes them (checked first, record by record and field by field,
// against six invoices saved through the editor's rules). Only the deletion
// is timed: with the company opened exclusively, and again shared as a user
// works unless "Exclusivo" is ticked. The floor of both is the raw deletion
// of the same records, exclusive: each record of the invoice, VAT-line,
// due-date, journal and journal-text tables blanked and deleted by its
// record number as the table layer deletes a record (keys kept up), in one
// batch per table, with no key lookups; the deletion flags alone are timed
// beside it to show what the blanking costs. Each runs once on its own copy
// of the laid-out company; the figures are the wall and processor times,
// the ratio and the goal of 3, and the machine's load beside each.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_company.h"
#include "bench_runner.h"
#include "bench_scratch.h"
#include "core/clred.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fvencimientos.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "invoicing/invoice_deletion.h"
#include "issued_invoices.h"
#include "platform/user_interface.h"
#include "runtime/date.h"
#include "step_timer.h"
#include "yes_user.h"

namespace {

namespace fs = std::filesystem;
using vyr::bench::IssuedInvoices;
using vyr::dbf::DBSERVER;
using vyr::runtime::Value;

constexpr double kGoal = 3.0;
constexpr std::uint32_t kChecked = 6;

std::uint32_t invoiceCount = 100000;

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrinvoicedeletebench");
    return path;
}

// The deletion exclusive ([0]) and shared ([1]); the raw deletion is
// exclusive, the floor of both, and the deletion flags alone beside it. The
// one-minute load average after each.
vyr::bench::Step layingOut, deleting[2], rawDeleting, flagging;
double loads[4] = {};

double load() {
    double value[1] = {0};
    return getloadavg(value, 1) == 1 ? value[0] : 0;
}

// The tables the laid-out invoices fill, by file name.
std::vector<std::string> invoiceFiles() {
    return {vyr::data::FEMITIDAS::layout().fileName, vyr::data::FERIVA::layout().fileName,
            vyr::data::FVENCIMIENTOS::layout().fileName, vyr::data::FDIARIO::layout().fileName,
            vyr::data::FDIARIOTXT::layout().fileName};
}

fs::path companyFolder(const fs::path& where) { return where / "VYR001"; }

// A company at `where` with the customers the invoices bill; its other
// tables empty.
void makeCompany(const fs::path& where) {
    vyr::bench::BenchCompany company(where);
    vyr::bench::prepareInvoiceCompany(company.registry());
}

// Appends `invoices` raw to the company at `where`, each table in one batch.
void layOut(const fs::path& where, const IssuedInvoices& invoices) {
    std::vector<std::unique_ptr<DBSERVER>> tables;
    for (const std::string& name : invoiceFiles())
        tables.push_back(std::make_unique<DBSERVER>(companyFolder(where) / (name + ".dbf"), false));
    {
        std::vector<std::unique_ptr<vyr::dbf::TableBatch>> batches;
        for (auto& t : tables) batches.push_back(std::make_unique<vyr::dbf::TableBatch>(*t));
        const vyr::bench::InvoiceRowTables rows{*tables[0], *tables[1], *tables[2], *tables[3],
                                                *tables[4]};
        for (std::uint32_t i = 1; i <= invoices.count; ++i)
            vyr::bench::appendInvoiceRows(rows, invoices, i);
        for (auto& b : batches) b->finish();
    }
    for (auto& t : tables)
        if (!t->COMMIT()) throw std::runtime_error("COMMIT answered false");
}

std::string shown(const Value& v) {
    if (v.isNumber()) return std::to_string(v.asNumber());
    if (v.isDate()) return v.asDate().dtos();
    if (v.isLogical()) return v.asLogical() ? "T" : "F";
    return "\"" + v.asString() + "\"";
}

// Every company table of the two folders record by record and field by
// field; the program stops naming the first difference.
void compareCompanies(const fs::path& saved, const fs::path& laid) {
    std::string counts;
    for (const auto& entry : fs::directory_iterator(saved)) {
        if (entry.path().extension() != ".dbf") continue;
        DBSERVER a(entry.path(), false);
        DBSERVER b(laid / entry.path().filename(), false);
        const std::uint32_t n = a.LASTREC();
        const std::string name = entry.path().filename().string();
        if (b.LASTREC() != n) {
            std::fprintf(stderr, "%s: the save wrote %u records, the raw layout %u\n", name.c_str(),
                         n, b.LASTREC());
            std::exit(1);
        }
        for (std::uint32_t r = 1; r <= n; ++r) {
            a.GOTO(r);
            b.GOTO(r);
            for (int f = 1; f <= a.FCOUNT(); ++f) {
                const Value x = a.FIELDGET(f), y = b.FIELDGET(f);
                if (!(x == y) || a.DELETED() != b.DELETED()) {
                    std::fprintf(stderr, "%s record %u field %s: the save wrote %s, the raw %s\n",
                                 name.c_str(), r, a.FIELDNAME(f).c_str(), shown(x).c_str(),
                                 shown(y).c_str());
                    std::exit(1);
                }
            }
        }
        if (n > 0 && name != "Clientes.dbf")
            counts += (counts.empty() ? "" : ", ") + name + " " + std::to_string(n);
    }
    std::printf(
        "Layout check: %u invoices laid raw match the editor's save in every table, "
        "record by record and field by field (%s)\n",
        kChecked, counts.c_str());
}

// Six invoices saved through the editor's rules beside the same six laid
// out raw: the layout the benchmark deletes is the save's.
void checkLayout() {
    const IssuedInvoices invoices{kChecked};
    {
        vyr::bench::BenchCompany company(root() / "check-saved");
        vyr::bench::prepareInvoiceCompany(company.registry());
        vyr::bench::HeadlessInvoiceWindow window;
        vyr::invoicing::IssuedInvoiceEditor editor(window);
        for (std::uint32_t i = 1; i <= invoices.count; ++i)
            if (!vyr::bench::saveThroughEditor(editor, window, invoices, i)) std::abort();
    }
    makeCompany(root() / "check-laid");
    layOut(root() / "check-laid", invoices);
    compareCompanies(companyFolder(root() / "check-saved"), companyFolder(root() / "check-laid"));
}

// The laid-out company every run copies.
fs::path laidCompany() { return root() / "laid"; }

void copyLaidCompany(const fs::path& where) {
    fs::copy(companyFolder(laidCompany()), companyFolder(where),
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

void BM_LayOut(benchmark::State& state) {
    for (auto _ : state) {
        makeCompany(laidCompany());
        const vyr::bench::StepTimer timer;
        layOut(laidCompany(), IssuedInvoices{invoiceCount});
        layingOut = timer.elapsed();
    }
}

// Stops the program unless every record the invoices laid out is deleted:
// the deletion timed did the whole job.
void requireAllDeleted(vyr::data::SERVIDORES& registry) {
    for (int table : {vyr::data::kEmitidas, vyr::data::kLineasIva, vyr::data::kVencimientos,
                      vyr::data::kDiario, vyr::data::kDiarioTxt}) {
        DBSERVER& t = *registry.N(table);
        const std::uint32_t last = t.LASTREC();
        for (std::uint32_t r = 1; r <= last; ++r) {
            t.GOTO(r);
            if (!t.DELETED()) {
                std::fprintf(stderr, "%s: record %u was left\n", t.ALIAS().c_str(), r);
                std::exit(1);
            }
        }
    }
}

void BM_DeleteAll(benchmark::State& state) {
    const bool shared = state.range(0) != 0;
    for (auto _ : state) {
        const fs::path where = root() / (shared ? "shared" : "exclusive");
        vyr::bench::BenchCompany company(where, shared);
        copyLaidCompany(where);
        vyr::bench::YesUser yes;
        vyr::platform::UserInterface* previous = vyr::platform::installUserInterface(&yes);
        vyr::core::INIRED(vyr::core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
        const vyr::bench::StepTimer timer;
        if (!vyr::invoicing::BORRATODASER(nullptr, "E")) std::abort();
        deleting[shared] = timer.elapsed();
        loads[1 + shared] = load();
        vyr::core::endNetwork();
        vyr::platform::installUserInterface(previous);
        requireAllDeleted(company.registry());
    }
}

// The raw deletion ([0]: each record blanked and deleted as the table layer
// deletes one) and the deletion flags alone ([1]), by record number.
void BM_RawDelete(benchmark::State& state) {
    const bool flagsAlone = state.range(0) != 0;
    for (auto _ : state) {
        const fs::path where = root() / (flagsAlone ? "flags" : "raw");
        makeCompany(where);
        copyLaidCompany(where);
        std::vector<std::unique_ptr<vyr::data::JSERVER>> tables;
        for (const std::string& name : invoiceFiles())
            tables.push_back(std::make_unique<vyr::data::JSERVER>(
                companyFolder(where) / (name + ".dbf"), false));
        const vyr::bench::StepTimer timer;
        for (auto& t : tables) {
            vyr::dbf::TableBatch batch(*t);
            const std::uint32_t last = t->LASTREC();
            for (std::uint32_t r = 1; r <= last; ++r) {
                t->GOTO(r);
                if (!(flagsAlone ? t->DELETE() : t->BORRAREGISTRO()))
                    throw std::runtime_error("the deletion answered false");
            }
            batch.finish();
            if (!t->COMMIT()) throw std::runtime_error("COMMIT answered false");
        }
        (flagsAlone ? flagging : rawDeleting) = timer.elapsed();
        if (!flagsAlone) loads[3] = load();
    }
}

BENCHMARK(BM_LayOut)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawDelete)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DeleteAll)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void report(const char* name, const vyr::bench::Step& step, double loadAfter) {
    std::printf(
        "%s %.3f s (%.1f us per invoice), raw delete %.3f s, ratio %.2f (goal %.0f); "
        "processor time %.3f s against %.3f s, ratio %.2f; load %.1f (raw delete %.1f)\n",
        name, step.wall, step.wall / invoiceCount * 1e6, rawDeleting.wall,
        step.wall / rawDeleting.wall, kGoal, step.cpu, rawDeleting.cpu, step.cpu / rawDeleting.cpu,
        loadAfter, loads[3]);
}

}  // namespace

int main(int argc, char** argv) {
    return vyr::bench::runBenchmarks(
        argc, argv, invoiceCount,
        [] {
            std::printf(
                "Deleting every issued invoice: %u invoices of 1 to 3 VAT lines, a due "
                "date and a four-row entry each, every third entry with a text; load %.1f\n",
                invoiceCount, load());
            checkLayout();
        },
        [] {
            std::printf("laid out raw in %.3f s\n", layingOut.wall);
            std::printf(
                "floor: the raw delete, every invoice, VAT-line, due-date, journal and text "
                "record blanked and deleted by record number in one batch per table, "
                "exclusive, no key lookups\n");
            std::printf(
                "beside it, the deletion flags alone (the same records, no blanking): "
                "%.3f s, processor %.3f s; BORRATODASER against them %.2f, shared %.2f\n",
                flagging.wall, flagging.cpu, deleting[0].wall / flagging.wall,
                deleting[1].wall / flagging.wall);
            report("BORRATODASER", deleting[0], loads[1]);
            report("BORRATODASER, shared", deleting[1], loads[2]);
        },
        root());
}
