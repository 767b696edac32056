// The renumbering of one accounting year of 1,000,000 journal rows
// (VYR_BENCH_RECORDS changes the size): entries of one head row and three
// lines, about 700 entries a day over one year that starts with its opening
// entry, every entry numbered out of date order (the numbers run backwards),
// so that nearly every row gets a new number. Beside it, the floor: the same
// rows appended raw through the table driver into the journal file with its
// orders. Each is timed once on its own; the program prints both times, rows
// per second and the ratio of the renumbering to the floor.

#include <benchmark/benchmark.h>
#include <stdexcept>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "accounting/accounting_periods.h"
#include "accounting/journal_renumbering.h"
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

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using vyr::runtime::Date;

constexpr std::uint32_t kRowsPerEntry = 4;

std::uint32_t records() { return vyr::bench::benchRecords(); }

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrrenumberbench");
    return path;
}
fs::path company() { return root() / "VYR001"; }

double floorSeconds = 0;
double renumberSeconds = 0;

// Appends the journal's rows to `file` through the driver: row i belongs to
// entry i / 4 (its first row the head row), dated along 2024 in entry order,
// numbered backwards; the first entry is the year's opening entry.
void appendRows(const fs::path& file) {
    vyr::dbf::DBSERVER t(file, false);
    const std::uint32_t entries = (records() + kRowsPerEntry - 1) / kRowsPerEntry;
    const Date start = Date::fromYmd(2024, 1, 1);
    const std::string accounts[] = {"4300001     ", "7000001     ", "4770001     "};
    for (std::uint32_t i = 0; i < records(); ++i) {
        const std::uint32_t entry = i / kRowsPerEntry;
        const std::uint32_t line = i % kRowsPerEntry;
        if (!t.APPEND()) throw std::runtime_error("APPEND answered false");
        t.FIELDPUT(1, double(entries - entry));
        t.FIELDPUT(2, start.addDays(std::int64_t(entry) * 365 / entries));
        t.FIELDPUT(3, entry == 0 ? "A" : "M");
        t.FIELDPUT(6, std::string(1, "ERXB"[entry % 4]));
        t.FIELDPUT(7, double(entry + 1));
        if (line > 0) {
            t.FIELDPUT(8, line == 1 ? 121.0 : line == 2 ? -100.0 : -21.0);
            t.FIELDPUT(9, accounts[line - 1]);
        }
        t.FIELDPUT(11, " ");
    }
    if (!t.COMMIT()) throw std::runtime_error("COMMIT answered false");
}

void BM_RawAppendFloor(benchmark::State& state) {
    const fs::path scratch = root() / "floor";
    fs::create_directories(scratch);
    const fs::path file = vyr::data::makeModel(vyr::data::FDIARIO::layout(), scratch);
    for (auto _ : state) {
        const auto start = Clock::now();
        appendRows(file);
        floorSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(floorSeconds);
    }
    state.counters["rows_per_s"] = records() / floorSeconds;
    fs::remove_all(scratch);
}

class CompanyAt : public vyr::data::CompanyContext {
public:
    std::string PATH() const override { return company().string() + "/"; }
};

void BM_RenumberOneYear(benchmark::State& state) {
    fs::create_directories(company());
    vyr::data::makeModels(root() / "Modelos");
    vyr::core::setFolders(root().string(), (root() / "bin").string());
    vyr::dbf::setDefaultFolder(company());
    appendRows(vyr::data::makeModel(vyr::data::FDIARIO::layout(), company()));
    vyr::settings::loadCompanySettings(company(), 1, "BENCH");
    auto registry = std::make_unique<vyr::data::SERVIDORES>();
    registry->N(vyr::data::kDiario);
    vyr::accounting::installJournalPeriodComputation();
    vyr::settings::companySettings().GRABARPERIODOSCONTABLES();
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!vyr::accounting::RENUMERARASIENTOS({}, {}, "")) {
            state.SkipWithError("not renumbered");
            break;
        }
        if (!registry->N(vyr::data::kDiario)->COMMIT())
            throw std::runtime_error("COMMIT answered false");
        renumberSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(renumberSeconds);
    }
    state.counters["rows_per_s"] = records() / renumberSeconds;
    // Checked outside the time: in the order of head rows by number (order
    // 5), the numbers run 1, 2, 3... and their dates never go back.
    vyr::data::JSERVER& journal = *registry->N(vyr::data::kDiario);
    journal.SETORDER(5);
    double expected = 1;
    Date previous;
    for (journal.GOTOP(); !journal.EOF_(); journal.SKIP(1), ++expected) {
        const Date date = journal.FIELDGET("FECHA").asDate();
        if (journal.FIELDGET("ASIENTO").asNumber() != expected || date < previous) {
            state.SkipWithError("entries out of date order after the renumbering");
            break;
        }
        previous = date;
    }
    registry->CERRAR();
    registry.reset();
    vyr::settings::closeCompanySettings();
}

BENCHMARK(BM_RawAppendFloor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenumberOneYear)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Renumbering one year of %u journal rows (%u rows an entry)\n", records(),
                kRowsPerEntry);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (floorSeconds > 0 && renumberSeconds > 0) {
        std::printf("raw append (floor): %.2f s, %.0f rows/s\n", floorSeconds,
                    records() / floorSeconds);
        std::printf("renumbering:        %.2f s, %.0f rows/s\n", renumberSeconds,
                    records() / renumberSeconds);
        std::printf("ratio renumbering / raw append: %.2f\n", renumberSeconds / floorSeconds);
    }
    std::error_code ignored;
    fs::remove_all(root(), ignored);
    return 0;
}
