// Issued invoices through the editor's rules, without a window: N new
// invoices (2,000 by default; the first argument gives another count, the
// issue's full size being 100,000) of one to three VAT lines, each prepared,
// checked and saved as the editor's accept does (record, series number, VAT
// lines, due date, journal entry), beside the raw append of the same invoice,
// VAT-line, due-date and journal rows through the table driver; then all of
// them deleted by BORRATODASER (every dependent row found by key) beside the
// raw deletion of the same rows. The editor's steps run with the company
// opened exclusively and again shared, both against the exclusive raw
// steps. Each runs once; the figures are the wall and processor times, the
// ratios and the goal of 3 beside each, and shared against exclusive.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_company.h"
#include "bench_scratch.h"
#include "common/amount_texts.h"
#include "core/clred.h"
#include "data/fdiario.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/models.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "headless_entry_page.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/issued_invoice_editor.h"
#include "platform/user_interface.h"
#include "runtime/date.h"
#include "step_timer.h"
#include "ui/desformatea.h"
#include "yes_user.h"

namespace {

namespace fs = std::filesystem;
using vyr::bench::YesUser;
using vyr::dbf::DBSERVER;
using vyr::runtime::Date;
using vyr::runtime::Value;

constexpr double kGoal = 3.0;
constexpr int kCustomers = 100;
const double kRates[] = {21, 10, 4};

std::uint32_t invoiceCount = 2000;

fs::path root() {
    static const fs::path path = vyr::bench::makeScratchFolder("vyrinvoicebench");
    return path;
}

// The editor's steps exclusive ([0]) and with the company opened shared
// ([1]), as a user works unless "Exclusivo" is ticked; the raw steps are
// exclusive, the floor of both.
vyr::bench::Step saving[2], appending, deleting[2], rawDeleting;

void report(const char* name, const vyr::bench::Step& step, const char* floorName,
            const vyr::bench::Step& floor) {
    std::printf(
        "%s %.3f s (%.1f us per invoice), %s %.3f s, ratio %.2f (goal %.0f); processor "
        "time %.3f s against %.3f s, ratio %.2f\n",
        name, step.wall, step.wall / invoiceCount * 1e6, floorName, floor.wall,
        step.wall / floor.wall, kGoal, step.cpu, floor.cpu, step.cpu / floor.cpu);
}

Date invoiceDate(std::uint32_t i) {
    return Date::fromYmd(2025, 1, 1).addDays(std::int64_t(i) * 365 / (invoiceCount + 1));
}
int vatLines(std::uint32_t i) { return 1 + static_cast<int>(i % 3); }
double base(std::uint32_t i, int line) { return double((i * 37 + line * 11) % 9000 + 100); }
std::string customerAccount(std::uint32_t i) {
    return "43000" + std::to_string(10 + i % kCustomers);
}

// The editor's window and posting page as plain values.
class HeadlessEditor : public vyr::invoicing::IssuedInvoiceView, public HeadlessEntryPage {
public:
    std::string CADFECHA() const override { return date; }
    void setDateText(const std::string& text) override { date = text; }
    std::string totalText() const override { return total; }
    void setTotalText(const std::string& text) override { total = text; }
    std::string registrationDateText() const override { return date; }
    void setRegistrationDateText(const std::string&) override {}
    std::string registrationNumberText() const override { return {}; }
    void setRegistrationNumberText(const std::string&) override {}
    bool cashBasis() const override { return false; }
    void setCashBasis(bool) override {}
    std::string notes() const override { return {}; }
    void setNotes(const std::string&) override {}
    void showCustomer(const std::string&) override {}
    void showOperation(const std::string&) override {}
    void showReferencesCaption(const std::string&) override {}
    void refreshLines() override {}
    void focusDate() override {}
    vyr::accounting::NumberingControls* numberingControls() override { return nullptr; }
    vyr::accounting::EntryPage& entryPage() override { return *this; }
    vyr::platform::WindowHandle window() override { return nullptr; }

    std::string date, total;
};

vyr::runtime::Array vatType(int number) {
    return {
        Value(number),    Value("R"), Value(number), Value("TIPO"),      Value(kRates[number - 1]),
        Value("4770000"), Value(0),   Value(""),     Value(number == 1), Value(false),
        Value("")};
}

void prepareCompany(vyr::data::SERVIDORES& registry) {
    vyr::invoicing::installInvoicePosting();
    vyr::settings::companySettings().DECIMALES = 2;
    auto& customers = *registry.N<vyr::data::FCLIENTES>(vyr::data::kClientes);
    for (int n = 1; n <= kCustomers; ++n) {
        customers.APPEND();
        customers.NUMERO(n);
        customers.NOMBRE("CLIENTE " + std::to_string(n));
        customers.CUENTA(customerAccount(static_cast<std::uint32_t>(n)));
    }
}

void commitInvoiceTables(vyr::data::SERVIDORES& registry) {
    for (int table : {vyr::data::kEmitidas, vyr::data::kLineasIva, vyr::data::kVencimientos,
                      vyr::data::kDiario, vyr::data::kDiarioTxt})
        registry.N(table)->COMMIT();
}

void BM_EditorSaveAndDeleteAll(benchmark::State& state) {
    const bool shared = state.range(0) != 0;
    for (auto _ : state) {
        vyr::bench::BenchCompany company(root() / (shared ? "editor-shared" : "editor"), shared);
        vyr::data::SERVIDORES& registry = company.registry();
        prepareCompany(registry);
        HeadlessEditor window;
        vyr::invoicing::IssuedInvoiceEditor editor(window);
        std::uint32_t saved = 0;
        const vyr::bench::StepTimer timer;
        for (std::uint32_t i = 1; i <= invoiceCount; ++i) {
            editor.DBF2VARIABLES_(0);
            const Date date = invoiceDate(i);
            window.date = vyr::ui::dateText(date);
            editor.PONCLIENTE(1 + i % kCustomers, customerAccount(i));
            editor.PONOPERACION(0, "7000000");
            double total = 0;
            for (int line = 1; line <= vatLines(i); ++line) {
                const double b = base(i, line), vat = b * kRates[line - 1] / 100;
                editor.OIVA().NUEVOREGISTRO(line == 1, vatType(line), b, vat, 0);
                total += b + vat;
            }
            window.total = vyr::common::PNUMERO(total);
            editor.OVTOS().CREANUEVO(editor.total(), date.addDays(30));
            editor.TOTDECLARAR = editor.total();
            if (!editor.CONTROLERRORES()) std::abort();
            if (editor.GRABADATOS_() > 0) ++saved;
        }
        commitInvoiceTables(registry);
        saving[shared] = timer.elapsed();
        if (saved != invoiceCount) std::abort();

        // Every invoice of the list, deleted by the list's bulk deletion.
        YesUser yes;
        vyr::platform::UserInterface* previous = vyr::platform::installUserInterface(&yes);
        vyr::core::INIRED(vyr::core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
        const vyr::bench::StepTimer deletion;
        if (!vyr::invoicing::BORRATODASER(nullptr, "E")) std::abort();
        commitInvoiceTables(registry);
        deleting[shared] = deletion.elapsed();
        vyr::core::endNetwork();
        vyr::platform::installUserInterface(previous);
        auto& invoices = *registry.N<vyr::data::FEMITIDAS>(vyr::data::kEmitidas);
        invoices.GOTOP();
        if (!invoices.EOF_()) std::abort();
    }
}

// The same invoice, VAT-line, due-date and journal rows appended field by
// field into empty tables of the same layouts and orders, then deleted
// record by record.
void BM_RawAppendAndDelete(benchmark::State& state) {
    const fs::path folder = root() / "raw";
    fs::create_directories(folder);
    const fs::path invoiceFile = vyr::data::makeModel(vyr::data::FEMITIDAS::layout(), folder);
    const fs::path vatFile = vyr::data::makeModel(vyr::data::FERIVA::layout(), folder);
    const fs::path dueFile = vyr::data::makeModel(vyr::data::FVENCIMIENTOS::layout(), folder);
    const fs::path journalFile = vyr::data::makeModel(vyr::data::FDIARIO::layout(), folder);
    for (auto _ : state) {
        DBSERVER invoices(invoiceFile, false);
        DBSERVER vat(vatFile, false);
        DBSERVER dues(dueFile, false);
        DBSERVER journal(journalFile, false);
        const vyr::bench::StepTimer timer;
        for (std::uint32_t i = 1; i <= invoiceCount; ++i) {
            const Date date = invoiceDate(i);
            double total = 0, taxes = 0;
            for (int line = 1; line <= vatLines(i); ++line) {
                const double b = base(i, line), v = b * kRates[line - 1] / 100;
                vat.APPEND();
                vat.FIELDPUT("TIPO", Value("R"));
                vat.FIELDPUT("FACTURA", Value(double(i)));
                vat.FIELDPUT("NUMERO", Value(double(line)));
                vat.FIELDPUT("IVA", Value(kRates[line - 1]));
                vat.FIELDPUT("IVA_CTA", Value("4770000"));
                vat.FIELDPUT("IVA_TOTAL", Value(v));
                vat.FIELDPUT("BASE", Value(b));
                total += b + v;
                taxes += v;
            }
            invoices.APPEND();
            invoices.FIELDPUT("NUMERO", Value(double(i)));
            invoices.FIELDPUT("CNUMERO", Value(double(i)));
            invoices.FIELDPUT("TIPONUM", Value("0"));
            invoices.FIELDPUT("FECHA", Value(date));
            invoices.FIELDPUT("CLIENTE", Value(double(1 + i % kCustomers)));
            invoices.FIELDPUT("CLCUENTA", Value(customerAccount(i)));
            invoices.FIELDPUT("TOCUENTA", Value("7000000"));
            invoices.FIELDPUT("TOTAL", Value(total));
            dues.APPEND();
            dues.FIELDPUT("NUMERO", Value(double(i)));
            dues.FIELDPUT("TIPO", Value("E"));
            dues.FIELDPUT("TPNUMERO", Value(double(i)));
            dues.FIELDPUT("FECHA", Value(date.addDays(30)));
            dues.FIELDPUT("IMPORTE", Value(total));
            dues.FIELDPUT("PENDIENTE", Value(total));
            auto row = [&](const std::string& code, double amount) {
                journal.APPEND();
                journal.FIELDPUT("ASIENTO", Value(double(i)));
                journal.FIELDPUT("FECHA", Value(date));
                journal.FIELDPUT("TPASIENTO", Value("M"));
                journal.FIELDPUT("TIPO", Value("E"));
                journal.FIELDPUT("NUMERO", Value(double(i)));
                journal.FIELDPUT("CUENTA", Value(code));
                journal.FIELDPUT("IMPORTE", Value(amount));
            };
            row(customerAccount(i), total);
            row("", 0);
            row("7000000", taxes - total);
            row("4770000", -taxes);
        }
        for (DBSERVER* t : {&invoices, &vat, &dues, &journal}) t->COMMIT();
        appending = timer.elapsed();
        const vyr::bench::StepTimer deletion;
        for (DBSERVER* t : {&invoices, &vat, &dues, &journal}) {
            const std::uint32_t last = t->LASTREC();
            for (std::uint32_t r = 1; r <= last; ++r) {
                t->GOTO(r);
                t->DELETE();
            }
            t->COMMIT();
        }
        rawDeleting = deletion.elapsed();
    }
}

BENCHMARK(BM_RawAppendAndDelete)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EditorSaveAndDeleteAll)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1) invoiceCount = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    if (invoiceCount == 0) invoiceCount = 1;
    std::printf("Issued invoices through the editor's rules: %u invoices of 1 to 3 VAT lines\n",
                invoiceCount);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    report("save and post", saving[0], "raw append", appending);
    report("save and post, shared", saving[1], "raw append", appending);
    report("BORRATODASER", deleting[0], "raw delete", rawDeleting);
    report("BORRATODASER, shared", deleting[1], "raw delete", rawDeleting);
    if (saving[0].wall > 0)
        std::printf("shared / exclusive: save and post %.2f, processor time %.2f (goal 2)\n",
                    saving[1].wall / saving[0].wall,
                    saving[0].cpu > 0 ? saving[1].cpu / saving[0].cpu : 0.0);
    std::error_code ignored;
    fs::remove_all(root(), ignored);
    return 0;
}
