#include "closing/carry_over.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounting/extra_writer.h"
#include "closing/cierrecontable.h"
#include "closing/closing_run.h"
#include "closing/opening_entry.h"
#include "closing_company.h"
#include "common/number_signs.h"
#include "data/fbancos.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "settings/settings_globals.h"

namespace vyr::closing {
namespace {

using test::ymd;
using Rows = std::vector<std::string>;

// "account|amount|text|dd/mm=amount,..." of each opening line.
Rows described(const std::vector<OpeningLine>& lines) {
    Rows rows;
    for (const OpeningLine& line : lines) {
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", line.importe);
        std::string text = line.cuenta + "|" + amount + "|" + line.texto + "|";
        for (const auto& [date, pending] : line.vencimientos) {
            std::snprintf(amount, sizeof amount, "%.2f", pending);
            text += date.text(true).substr(0, 5) + "=" + amount + ",";
        }
        rows.push_back(text);
    }
    return rows;
}

class CarryOver : public ::testing::Test {
protected:
    test::ClosingCompany f;  // for the digit count (7)
};

TEST_F(CarryOver, PendingDueDatesBecomeLinesOfTheirOwn) {
    struct Case {
        const char* what;
        std::vector<CarriedBalance> saldos;
        std::vector<CarriedDueDate> vencimientos;
        Rows lines;
    };
    const Case cases[] = {
        {"two due dates of one invoice",
         {{"4300001", 1500, "CLIENTE UNO", 0}, {"4000001", -800, "PROVEEDOR UNO", 0}},
         {{"4300001", ymd(2025, 1, 10), 300, "EMI 12 CLIENTE UNO"},
          {"4300001", ymd(2025, 2, 10), 200, "EMI 12 CLIENTE UNO"}},
         {"4300001|1000.00|CLIENTE UNO|",
          "4300001|500.00|EMI 12 CLIENTE UNO|10/01=300.00,10/02=200.00,",
          "4000001|-800.00|PROVEEDOR UNO|"}},
        {"a due date whose account has no balance",
         {{"5720001", 100, "BANCO", 0}, {"1000000", -100, "CAPITAL", 0}},
         {{"4300002", ymd(2025, 3, 1), 40, "EMI 13 CLIENTE DOS"}},
         {"5720001|100.00|BANCO|", "4300002|40.00|EMI 13 CLIENTE DOS|01/03=40.00,",
          "1000000|-100.00|CAPITAL|", "4300002|-40.00|COMPENSACION EMI 13 CLIENTE DOS|"}},
        {"a payable owed in full",
         {{"4000001", -800, "PROVEEDOR UNO", 0}, {"5720001", 800, "BANCO", 0}},
         {{"4000001", ymd(2025, 1, 31), -800, "REC 7 PROVEEDOR UNO"}},
         {"5720001|800.00|BANCO|", "4000001|-800.00|REC 7 PROVEEDOR UNO|31/01=-800.00,"}},
    };
    for (const Case& c : cases) {
        std::vector<CarriedBalance> saldos = c.saldos;
        splitByDueDates(saldos, c.vencimientos, "COMPENSACION");
        EXPECT_EQ(described(openingLines(saldos, c.vencimientos)), c.lines) << c.what;
    }
}

TEST_F(CarryOver, PesetasAreConvertedOneByOneAndTheRemainderTold) {
    const std::string main = common::MONEDAPRINCIPAL(), second = common::MONEDASECUNDARIA();
    const double rate = common::CAMBIOMONEDAS();
    common::MONEDAS("Pesetas", "Euros", 166.386);
    std::vector<CarriedBalance> saldos = {{"5720001", 100000, "BANCO", 0},
                                          {"4300001", 50000, "CLIENTE UNO", 0},
                                          {"1000000", -150000, "CAPITAL", 0}};
    std::vector<CarriedDueDate> vencimientos = {{"4300001", ymd(2002, 1, 10), 50000, "EMI 1"}};
    const double remainder = convertToEuros(saldos, vencimientos);
    common::MONEDAS(main, second, rate);
    EXPECT_DOUBLE_EQ(saldos[0].importe, 601.01);
    EXPECT_DOUBLE_EQ(saldos[1].importe, 300.51);
    EXPECT_DOUBLE_EQ(saldos[2].importe, -901.52);
    EXPECT_DOUBLE_EQ(vencimientos[0].pendiente, 300.51);
    // Converted one by one the balances no longer add up to zero.
    EXPECT_DOUBLE_EQ(remainder, 0.0);
}

// The target company of a carry-over: a second company whose registry is
// the program's while it lives, with two banks.
class Target : public test::ClosingCompany {
public:
    explicit Target(const std::vector<std::pair<double, std::string>>& banks) {
        auto& table = *registry.N<data::FBANCOS>(data::kBancos);
        for (const auto& [number, account] : banks) {
            EXPECT_TRUE(table.APPEND());
            table.FIELDPUT("NUMERO", runtime::Value(number));
            table.CUENTA(account);
            table.SALDOINI(99);
        }
    }
    Rows banks() {
        return test::readTableRows(*registry.N<data::FBANCOS>(data::kBancos),
                                   "NUMERO,CUENTA,SALDOINI");
    }
    Rows dues() {
        return test::readTableRows(*registry.N<data::FVENCIMIENTOS>(data::kVencimientos),
                                   "TIPO,TPNUMERO,FECHA,IMPORTE,PENDIENTE,CUENTADEF");
    }
};

TEST_F(CarryOver, TheOpeningEntryIsWrittenInTheTargetAndRewrittenWhenRunAgain) {
    // The source: a sale to a customer of 1,500.00 through an extra
    // movement whose customer line falls due in two parts.
    f.addEntry(ymd(2024, 1, 1), 1, 1, {{"5720001", 1000}, {"1000000", -1000}}, 'A');
    double customerLine = 0;
    {
        accounting::ExtraMovementWriter writer;
        customerLine = writer.nextLine();
        accounting::ExtraGenerado sale;
        sale.fecha = ymd(2024, 11, 5);
        sale.texto = "FACTURA 12";
        sale.lineas = {{"4300001", "FACTURA 12", 1500}, {"7000000", "FACTURA 12", -1500}};
        writer.GRABA(sale);
    }
    auto& dues = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    const auto addDue = [&](double number, runtime::Date date, double amount) {
        EXPECT_TRUE(dues.APPEND());
        dues.NUMERO(number);
        dues.TIPO("X");
        dues.TPNUMERO(customerLine);
        dues.FECHA(date);
        dues.IMPORTE(amount);
        dues.PENDIENTE(amount);
        dues.CUENTADEF("4300001");
    };
    addDue(1, ymd(2025, 1, 10), 300);
    addDue(2, ymd(2025, 2, 10), 200);
    const auto carried = [] {
        auto engine = std::make_unique<CIERRECONTABLE>();
        engine->PONFECHAS(ymd(2024, 1, 1), ymd(2024, 12, 31));
        EXPECT_EQ(engine->ACUMULADATOSDIARIO(), 0.0);
        engine->GUARDAVENCIMIENTOS();
        engine->GUARDACUENTAS();
        return engine;
    };
    const auto first = carried();
    ASSERT_EQ(first->AVENCIMIENTOS().size(), 2u);
    EXPECT_EQ(first->AVENCIMIENTOS()[0].cuenta, "4300001");
    // Kind, number and text of the document: an extra movement's line.
    const std::string invoice = "EXT  FACTURA 12";
    EXPECT_EQ(first->AVENCIMIENTOS()[0].descripcion, invoice);
    // A second run, after the first due date was partly paid and a third
    // one added.
    dues.GOTO(1);
    dues.IMPORTE(100);
    addDue(3, ymd(2025, 3, 10), 150);
    const auto second = carried();

    Target target({{1, "5720001"}, {2, "5720002"}});
    ASSERT_TRUE(first->ASIENTOAPERTURAOTRA());
    EXPECT_EQ(target.extras(), (Rows{"1|1||2025-01-01|A|ASIENTO DE APERTURA"}));
    EXPECT_EQ(target.extraLines(),
              (Rows{"1|1|4300001|CLIENTE UNO|D|1000", "2|1|5720001|BANCO|D|1000",
                    "3|1|4300001|" + invoice + "|D|500", "4|1|1000000|CAPITAL|H|1000",
                    "5|1|7000000|VENTAS|H|1500"}));
    EXPECT_EQ(target.dues(),
              (Rows{"X|3|2025-02-10|200|200|4300001", "X|3|2025-01-10|300|300|4300001"}));
    // Each bank opens with its account's balance; one without, with 0.
    EXPECT_EQ(target.banks(), (Rows{"1|5720001|1000", "2|5720002|0"}));
    double posted = 0;
    for (const test::JournalRow& row : target.readJournal())
        if (!row.deleted && row.tpasiento == "A") posted += row.importe;
    EXPECT_NEAR(posted, 0, 0.001);
    EXPECT_FALSE(target.postedRows(1).empty());

    // The same date again: the opening movement is rewritten in place, each
    // line keeping its number and its due dates following the new ones.
    ASSERT_TRUE(second->ASIENTOAPERTURAOTRA());
    EXPECT_EQ(target.extras(), (Rows{"1|1||2025-01-01|A|ASIENTO DE APERTURA"}));
    EXPECT_EQ(target.extraLines(),
              (Rows{"1|1|4300001|CLIENTE UNO|D|1050", "2|1|5720001|BANCO|D|1000",
                    "3|1|4300001|" + invoice + "|D|450", "4|1|1000000|CAPITAL|H|1000",
                    "5|1|7000000|VENTAS|H|1500"}));
    EXPECT_EQ(target.dues(),
              (Rows{"X|3|2025-02-10|200|200|4300001", "X|3|2025-01-10|100|100|4300001",
                    "X|3|2025-03-10|150|150|4300001"}));
}

// The books an opening leaves in the target as a reader sees them: the live
// movements, lines, due dates and journal rows (in a fixed order), and the
// banks. Internal numbers are left out (a movement taken back keeps its
// number from being used again); a due date names its line by account and
// text.
Rows books(Target& target) {
    Rows rows;
    const auto live = [&rows](const std::string& table, Rows read) {
        std::sort(read.begin(), read.end());
        for (const std::string& row : read)
            if (row.rfind('*', 0) != 0) rows.push_back(table + " " + row);
    };
    const auto after = [](const std::string& row, int fields) {
        std::size_t at = 0;
        for (int n = 0; n < fields; ++n) at = row.find('|', at) + 1;
        return row.substr(at);
    };
    Rows extras, lines, dues;
    std::map<std::string, std::string> lineNames;
    for (const std::string& row : target.extras())
        if (row.rfind('*', 0) != 0) extras.push_back(after(row, 1));
    for (const std::string& row : target.extraLines()) {
        if (row.rfind('*', 0) == 0) continue;
        lines.push_back(after(row, 2));
        lineNames[row.substr(0, row.find('|'))] = after(row, 2);
    }
    for (const std::string& row : target.dues()) {
        if (row.rfind('*', 0) == 0) continue;
        const std::string number = after(row, 1).substr(0, after(row, 1).find('|'));
        dues.push_back(lineNames[number] + " " + after(row, 2));
    }
    live("extra", extras);
    live("line", lines);
    live("due", dues);
    live("bank", target.banks());
    Rows journal;
    for (const test::JournalRow& row : target.readJournal()) {
        if (row.deleted || row.cuenta.empty()) continue;
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", row.importe);
        journal.push_back(row.tpasiento + "|" + row.fecha + "|" + row.cuenta + "|" + amount);
    }
    live("journal", journal);
    return rows;
}

struct Crash {};

// An opening stopped at any step (the process killed) is finished by the
// next start: the books are then those of a run that was never stopped,
// both for a new opening movement and for the rewrite of an existing one,
// due dates and the banks' balances included.
TEST_F(CarryOver, AnOpeningStoppedAtAnyStepIsFinishedWholeAtTheNextStart) {
    const runtime::Date apertura = ymd(2025, 1, 1);
    const OpeningPlan before{
        apertura,
        {{"4300001", 500, "EMI 12 CLIENTE UNO", {{ymd(2025, 1, 10), 300}, {ymd(2025, 2, 10), 200}}},
         {"5720001", 1000, "BANCO", {}},
         {"1000000", -1000, "CAPITAL", {}},
         {"7000000", -500, "VENTAS", {}}},
        {{"5720001", 1000}, {"4300001", 500}},
        false};
    // The second run: a due date paid in part, one more, the bank and the
    // capital changed, the sales gone and a supplier come.
    const OpeningPlan after{
        apertura,
        {{"4300001", 450, "EMI 12 CLIENTE UNO", {{ymd(2025, 1, 10), 100}, {ymd(2025, 3, 10), 350}}},
         {"5720001", 1200, "BANCO", {}},
         {"1000000", -1250, "CAPITAL", {}},
         {"4000001", -400, "REC 7 PROVEEDOR UNO", {{ymd(2025, 2, 1), 400}}}},
        {{"5720001", 1200}},
        false};
    struct Case {
        const char* name;
        std::vector<const OpeningPlan*> earlier;
        const OpeningPlan* stopped;
    };
    for (const Case& c : {Case{"new", {}, &before}, Case{"rewrite", {&before}, &after}}) {
        std::string told;
        Rows whole;
        {
            Target target({{1, "5720001"}, {2, "5720002"}});
            for (const OpeningPlan* plan : c.earlier) ASSERT_TRUE(writeOpening(*plan, told));
            ASSERT_TRUE(writeOpening(*c.stopped, told));
            whole = books(target);
        }
        for (int stopAt = 1;; ++stopAt) {
            Target target({{1, "5720001"}, {2, "5720002"}});
            for (const OpeningPlan* plan : c.earlier) ASSERT_TRUE(writeOpening(*plan, told));
            const Rows untouched = books(target);
            int calls = 0;
            setOpeningStepHook([&](int) {
                if (++calls == stopAt) throw Crash{};
            });
            bool stopped = false;
            try {
                writeOpening(*c.stopped, told);
            } catch (const Crash&) {
                stopped = true;
            }
            setOpeningStepHook(nullptr);
            if (!stopped) break;
            EXPECT_TRUE(std::filesystem::exists(target.folder() / "Apertura.marca"));
            target.ui.clear();
            RECUPERACIERRE();
            EXPECT_EQ(books(target), whole) << c.name << " stopped at step " << stopAt;
            EXPECT_NE(books(target), untouched) << c.name;
            EXPECT_FALSE(std::filesystem::exists(target.folder() / "Apertura.marca"));
            EXPECT_FALSE(std::filesystem::exists(target.folder() / "CierreContable.marca"));
            EXPECT_FALSE(target.ui.texts(test::ScriptedUserInterface::What::Message).empty());
        }
    }
}

}  // namespace
}  // namespace vyr::closing
