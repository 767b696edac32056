/*
 * Checks the activity movements report from allocation rows to printed rows. SetUp() installs a
 * report window that walks the provider at once and leaves the request and the formatted rows in
 * the fixture, so a test only writes data, calls the report and compares. TIPOREG tells the rows
 * apart: C opens an activity, a blank is a movement, N stands for no movements, T has the totals,
 * S closes the activity and G ends the list. The provider answers from the current record of the
 * report's store.
 */
#include "ledger/activity_movements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/extra_writer.h"
#include "data/factividad.h"
#include "data/fanalitica.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "journal_fixture.h"
#include "printing/jformreport.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::ledger {
namespace {

using runtime::Symbol;
using test::ymd;
using What = test::ScriptedUserInterface::What;

class ActivityMovementsReport : public ::testing::Test {
protected:
    void SetUp() override {
        f.addAccount("6000000", "COMPRAS");
        f.addAccount("5720000", "BANCO");
        // The previous runner is kept so that TearDown() can put it back; the new one holds this
        // fixture's address and must not outlive it.
        previous_ = printing::installReportWindow([this](const printing::ReportRequest& r) {
            request = r;
            // Rows of an earlier report are dropped, so the vector holds the last one only.
            rows.clear();
            for (bool more = r.provider->IMPNUEVOREGISTRO(true).asLogical(); more;
                 more = r.provider->IMPNUEVOREGISTRO(false).asLogical())
                rows.push_back(row(*r.provider));
        });
    }
    void TearDown() override { printing::installReportWindow(previous_); }

    // One printed row: kind|text|debit|credit|balance|amount, and the date
    // and document on movements.
    static std::string row(printing::ReportProvider& p) {
        // Formatted to two decimals and stripped of padding, so 100 reads 100.00 and rows can be
        // compared as text.
        const auto number = [&p](const char* key) {
            return std::string(
                runtime::alltrim(runtime::str(p.IMPFUNCION(Symbol(key)).asNumber(), 14, 2)));
        };
        const auto text = [&p](const char* key) {
            return std::string(runtime::rtrim(p.IMPFUNCION(Symbol(key)).asString()));
        };
        std::string out = p.IMPFUNCION(Symbol("TIPOREG")).asString() + "|" + text("TEXTO") + "|" +
                          number("DEBE") + "|" + number("HABER") + "|" + number("SALDO") + "|" +
                          number("IMPORTE");
        // Only movement rows get the date and the document, so the other kinds end after the
        // amount.
        if (p.IMPFUNCION(Symbol("TIPOREG")).asString() == " ")
            out += "|" + p.IMPFUNCION(Symbol("FECHA")).asDate().dtos() + "|" + text("TIPO") + "|" +
                   text("CUENTA");
        return out;
    }

    data::FACTIVIDAD& activities() { return *f.registry.N<data::FACTIVIDAD>(data::kActividades); }
    void addActivity(double number, const std::string& name) {
        ASSERT_TRUE(activities().APPEND());
        activities().NUMERO(number);
        activities().NOMBRE(name);
    }
    double addExtra(runtime::Date date, const std::string& text) {
        accounting::ExtraMovementWriter writer;
        accounting::ExtraGenerado extra;
        extra.fecha = date;
        extra.texto = text;
        // The two lines cancel out; the amounts allocated later do not depend on them, since
        // allocate() writes its own row.
        extra.lineas = {{"6000000", text, 100}, {"5720000", text, -100}};
        return writer.GRABA(extra);
    }
    void allocate(double extra, double activity, double amount, const char* account = "6000000") {
        auto& t = *f.registry.N<data::FANALITICA>(data::kAnalitica);
        ASSERT_TRUE(t.APPEND());
        t.TIPO("X");
        t.NUMERO(extra);
        t.CUENTA(account);
        t.ACTIVIDAD(activity);
        t.IMPORTE(amount);
    }

    test::JournalFixture f;
    ActivityMovements report;
    printing::ReportRequest request;
    std::vector<std::string> rows;

private:
    printing::ReportWindowRunner previous_;
};

// Rows by date with the running balance; the extra movement describes its
// rows; zero amounts and rows of missing documents are left out.
TEST_F(ActivityMovementsReport, OneActivitysMovementsByDateWithTheirBalance) {
    // Written before the earlier document, so record order and date order differ and the sort
    // shows.
    const double later = addExtra(ymd(2024, 3, 5), "PAGO");
    const double earlier = addExtra(ymd(2024, 3, 1), "FACTURA");
    allocate(later, 2, -40);
    allocate(earlier, 2, 100);
    // Comes to 0.00 at two decimals and is treated as a zero amount.
    allocate(earlier, 2, 0.0004);
    // No document has the number 999, so its 70 does not reach the balance.
    allocate(999, 2, 70);
    allocate(earlier, 3, 55);

    EXPECT_TRUE(report.IMPMOVIMIENTOSACTUAL(nullptr, 2, " TIENDA  "));
    // A negative amount prints as credit without its sign while IMPORTE keeps it: 100 - 40 = 60.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        " |FACTURA|100.00|0.00|100.00|100.00|20240301|Extra|6000000",
                        " |PAGO|0.00|40.00|60.00|-40.00|20240305|Extra|6000000"}));
    EXPECT_EQ(request.workTitle, "Movimientos de TIENDA");
    EXPECT_EQ(request.job, 230);
    EXPECT_FALSE(request.withDirectives);
    EXPECT_FALSE(request.withoutLines);
    ASSERT_EQ(request.columns.size(), 9u);
    EXPECT_TRUE(request.columns[5].totalled());
    EXPECT_FALSE(request.columns[7].totalled()) << "the balance is not added up";
    EXPECT_FALSE(request.columns[8].SIPORDEFECTO);
    EXPECT_TRUE(f.ui.texts(What::Message).empty());
}

TEST_F(ActivityMovementsReport, AnActivityWithoutMovementsIsRefused) {
    const double extra = addExtra(ymd(2024, 3, 1), "FACTURA");
    // A row exists, but its amount is zero and so it is no movement.
    allocate(extra, 2, 0);
    EXPECT_FALSE(report.IMPMOVIMIENTOSACTUAL(nullptr, 2, "TIENDA"));
    EXPECT_EQ(f.ui.texts(What::Message),
              std::vector<std::string>{"Esta actividad no tiene movimientos"});
    EXPECT_EQ(request.job, 0) << "no report";
}

// Every activity of the list gets its group, the tenth after the ninth;
// one without movements says so; the grand total nets debit and credit.
TEST_F(ActivityMovementsReport, EveryActivityWithTotalsAndAGrandTotal) {
    const double same = addExtra(ymd(2024, 3, 1), "MISMO DIA");
    // Ten are needed because 10 would sort before 2 as left-aligned text; the expected order is by
    // number.
    for (int n = 1; n <= 10; ++n) addActivity(n, "ACT" + std::to_string(n));
    allocate(same, 10, 100);
    allocate(same, 10, -40, "5720000");
    allocate(same, 1, 25);
    activities().GOTO(4);

    report.IMPMOVIMIENTOSTODAS(nullptr, activities());
    EXPECT_EQ(activities().RECNO(), 4u) << "the list's record is put back";
    // An activity with movements prints C, its movements, T and S, with a balance that starts
    // again from 0; one without prints C, N and S.
    std::vector<std::string> expected{"C|ACT1|0.00|0.00|0.00|0.00",
                                      " |MISMO DIA|25.00|0.00|25.00|25.00|20240301|Extra|6000000",
                                      "T|Totales|25.00|0.00|25.00|0.00", "S||0.00|0.00|25.00|0.00"};
    for (int n = 2; n <= 9; ++n) {
        expected.push_back("C|ACT" + std::to_string(n) + "|0.00|0.00|0.00|0.00");
        expected.push_back("N|Sin movimientos|0.00|0.00|0.00|0.00");
        expected.push_back("S||0.00|0.00|0.00|0.00");
    }
    // The grand total adds the debits of activities 1 and 10, 25 + 100 = 125, has 40 as credit,
    // and puts the net 85 in IMPORTE, not in SALDO.
    for (const char* r : {"C|ACT10|0.00|0.00|0.00|0.00",
                          " |MISMO DIA|100.00|0.00|100.00|100.00|20240301|Extra|6000000",
                          " |MISMO DIA|0.00|40.00|60.00|-40.00|20240301|Extra|5720000",
                          "T|Totales|100.00|40.00|60.00|0.00", "S||0.00|0.00|60.00|0.00",
                          "G|Total general|125.00|40.00|0.00|85.00"})
        expected.push_back(r);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(request.workTitle, "Listado de movimientos de actividades");
    EXPECT_TRUE(request.withDirectives);
    EXPECT_TRUE(request.withoutLines);
    // The T and G rows already carry the totals.
    for (const printing::CLCOLREPORT& c : request.columns) EXPECT_FALSE(c.totalled());

    struct Directive {
        const char* kind;
        const char* text;
    };
    dbf::DBSERVER& store = *report.store();
    for (const Directive& d :
         {Directive{"C", "LD000\r\nAC004CONCEPTO\r\nNE"}, Directive{"T", "LE000\r\nAD004CONCEPTO"},
          Directive{"N", "AC004CONCEPTO"}, Directive{"G", "LE000\r\nAD004CONCEPTO\r\nNE"},
          Directive{"S", "LD000"}}) {
        // Goes to the first row of the kind; the loop has no other end, so each listed kind must
        // be in the store.
        for (store.GOTOP(); store.FIELDGET("TIPOREG").asString() != d.kind; store.SKIP(1)) {
        }
        EXPECT_EQ(report.IMPFUNCION(Symbol("DCON")).asString(), d.text) << d.kind;
    }
    // The top row is the heading of ACT1 and the next one its movement.
    store.GOTOP();
    store.SKIP(1);
    EXPECT_TRUE(report.IMPFUNCION(Symbol("DCON")).isNil()) << "a movement has none";
}

TEST_F(ActivityMovementsReport, AListWithoutActivitiesPrintsTheGrandTotalAlone) {
    report.IMPMOVIMIENTOSTODAS(nullptr, activities());
    EXPECT_EQ(rows, std::vector<std::string>{"G|Total general|0.00|0.00|0.00|0.00"});
    // A second report starts from an empty store.
    report.IMPMOVIMIENTOSTODAS(nullptr, activities());
    // The runner cleared and refilled the rows, so a grand total left over in the store would make
    // this 2.
    EXPECT_EQ(rows.size(), 1u);
}

}  // namespace
}  // namespace vyr::ledger
