#include "closing/cierrecontable.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "accounting/extra_writer.h"
#include "closing/closing_run.h"
#include "closing_company.h"
#include "data/fcuentas.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "dbf/forked_child.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/killed_saves.h"
#include "support/write_crash.h"

namespace vyr::closing {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;
using Rows = std::vector<std::string>;

class ClosingEngine : public ::testing::Test {
protected:
    // A year with an opening, a sale, a purchase and a payment: the bank
    // ends with 1,000.00 - 150.25 + 1,210.00, the customer with 0.00.
    void aYear() {
        f.addEntry(ymd(2024, 1, 1), 1, 1, {{"5720001", 1000}, {"1000000", -1000}}, 'A');
        f.addEntry(ymd(2024, 3, 1), 2, 2, {{"4300001", 1210}, {"7000000", -1210}});
        f.addEntry(ymd(2024, 4, 1), 3, 3, {{"6000000", 150.25}, {"4000001", -150.25}});
        f.addEntry(ymd(2024, 5, 1), 4, 4, {{"5720001", 1210}, {"4300001", -1210}});
        f.addEntry(ymd(2024, 6, 1), 5, 5, {{"4000001", 150.25}, {"5720001", -150.25}});
    }
    std::optional<double> accumulate(CIERRECONTABLE& engine, runtime::Date to = ymd(2024, 12, 31)) {
        engine.PONFECHAS(ymd(2024, 1, 1), to);
        return engine.ACUMULADATOSDIARIO();
    }

    test::ClosingCompany f;
};

TEST_F(ClosingEngine, ClosesAndReopensTheSameSectionToTheCent) {
    aYear();
    auto& company = settings::companySettings();
    company.GRABARPERIODOSCONTABLES();
    ASSERT_EQ(company.LEEPERIODOSCONTABLES_TODOS().size(), 1u);
    CIERRECONTABLE engine;
    ASSERT_EQ(accumulate(engine), 0.0);
    ASSERT_TRUE(engine.ASIENTOCIERRE());
    ASSERT_TRUE(engine.ASIENTOAPERTURAMISMA());

    // Closing: debits (credit balances) first, then credits, each in account
    // order; the opening is its mirror, visible number 1 of series "0".
    EXPECT_EQ(f.extras(), (Rows{"1|1|0|2024-12-31|Z|ASIENTO DE CIERRE",
                                "2|1|0|2025-01-01|A|ASIENTO DE APERTURA"}));
    // What was written is told with the journal's numbers of the entries:
    // the closing follows the year's five, the opening starts the next year.
    EXPECT_EQ(engine.informe(),
              runtime::w1252("Creado el asiento ASIENTO DE CIERRE nº 6 del 31/12/2024 con 4 "
                             "apuntes\r\nCreado el asiento ASIENTO DE APERTURA nº 1 del "
                             "01/01/2025 con 4 apuntes\r\n"));
    EXPECT_EQ(f.extraLines(), (Rows{"1|1|1000000|CAPITAL|D|1000", "2|1|7000000|VENTAS|D|1210",
                                    "3|1|5720001|BANCO|H|2059.75", "4|1|6000000|COMPRAS|H|150.25",
                                    "5|2|5720001|BANCO|D|2059.75", "6|2|6000000|COMPRAS|D|150.25",
                                    "7|2|1000000|CAPITAL|H|1000", "8|2|7000000|VENTAS|H|1210"}));
    EXPECT_EQ(f.postedRows(1), (Rows{"Z|1000000|1000", "Z|7000000|1210", "Z|5720001|-2059.75",
                                     "Z|6000000|-150.25"}));
    EXPECT_EQ(f.postedRows(2), (Rows{"A|5720001|2059.75", "A|6000000|150.25", "A|1000000|-1000",
                                     "A|7000000|-1210"}));
    // The balances stay in the chart's scratch amounts.
    auto& chart = f.accounts();
    chart.SETORDER(1);
    ASSERT_TRUE(chart.SEEK(runtime::Value(std::string("5720001     "))));
    EXPECT_DOUBLE_EQ(chart.DEBE(), 2059.75);
    EXPECT_FALSE(std::filesystem::exists(f.folder() / "CierreContable.marca"));
    // The windows that offer the periods offer the new year at once.
    const std::vector<settings::PeriodoContable> periods = company.LEEPERIODOSCONTABLES_TODOS();
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].fin, ymd(2024, 12, 31));
    EXPECT_EQ(periods[1].inicio, ymd(2025, 1, 1));
}

TEST_F(ClosingEngine, RedoingTheClosingAsksOnceAndLeavesOneClosingAndOneOpening) {
    aYear();
    {
        CIERRECONTABLE first;
        ASSERT_EQ(accumulate(first), 0.0);
        first.ASIENTOCIERRE();
        first.ASIENTOAPERTURAMISMA();
    }
    const Rows firstLines = f.extraLines();
    f.ui.clear();
    f.ui.answerYes().answerYes();
    CIERRECONTABLE again;
    // The earlier closing entry is not added up again; the opening of the
    // next day is outside the period.
    ASSERT_EQ(accumulate(again), 0.0);
    ASSERT_TRUE(again.ASIENTOCIERRE());
    ASSERT_TRUE(again.ASIENTOAPERTURAMISMA());
    EXPECT_EQ(f.ui.texts(What::Ask),
              (Rows{runtime::w1252("¿ Borramos los asientos de CIERRE creados anteriormente en "
                                   "la misma fecha ?"),
                    runtime::w1252("¿ Borramos los asientos de APERTURA creados anteriormente "
                                   "en la misma fecha ?")}));
    Rows live;
    for (const std::string& row : f.extras())
        if (row[0] != '*') live.push_back(row);
    EXPECT_EQ(live, (Rows{"3|1|0|2024-12-31|Z|ASIENTO DE CIERRE",
                          "4|1|0|2025-01-01|A|ASIENTO DE APERTURA"}));
    EXPECT_TRUE(f.postedRows(1).empty());
    EXPECT_EQ(f.postedRows(3).size(), 4u);
}

// Keeping the earlier closing writes no second one beside it (the next year
// would open with every balance twice): nothing is written and the user is
// told. Both questions come before either entry, so a kept opening leaves
// the closing unwritten too.
TEST_F(ClosingEngine, AnsweringNoWritesNothingAndSaysSo) {
    aYear();
    {
        CIERRECONTABLE first;
        accumulate(first);
        first.ASIENTOCIERRE();
        first.ASIENTOAPERTURAMISMA();
    }
    const Rows before = f.extras();
    const std::size_t journalRows = f.readJournal().size();
    struct Case {
        const char* name;
        bool closing;
        int asked;
    };
    for (const Case& c : {Case{"closing kept", false, 1}, Case{"opening kept", true, 2}}) {
        f.ui.clear();
        if (c.closing) f.ui.answerYes();
        f.ui.answerNo();
        CIERRECONTABLE again;
        accumulate(again);
        EXPECT_FALSE(again.PREGUNTAANTERIORES(true)) << c.name;
        EXPECT_EQ(f.ui.texts(What::Ask).size(), static_cast<std::size_t>(c.asked)) << c.name;
        const Rows told = f.ui.texts(What::Message);
        ASSERT_EQ(told.size(), 1u) << c.name;
        EXPECT_NE(told[0].find("no se ha grabado nada"), std::string::npos) << told[0];
        EXPECT_EQ(f.extras(), before) << c.name;
        EXPECT_EQ(f.readJournal().size(), journalRows) << c.name;
    }
    // Asked by the entry itself, a No writes nothing either.
    f.ui.clear();
    f.ui.answerNo();
    CIERRECONTABLE again;
    accumulate(again);
    EXPECT_FALSE(again.ASIENTOCIERRE());
    EXPECT_EQ(f.extras(), before);
}

TEST_F(ClosingEngine, RowsOutsideThePeriodAndClosingEntriesAreNotAddedUp) {
    aYear();
    f.addEntry(ymd(2023, 12, 31), 9, 9, {{"6290000", 50}, {"5720001", -50}});
    f.addEntry(ymd(2024, 6, 30), 10, 10, {{"7000000", 1210}, {"4300001", -1210}}, 'Z');
    f.addEntry(ymd(2025, 1, 2), 11, 11, {{"6290000", 70}, {"5720001", -70}});
    CIERRECONTABLE engine;
    ASSERT_EQ(accumulate(engine), 0.0);
    const auto& held = engine.saldos().accounts();
    EXPECT_EQ(held.at("5720001").cents, 205975);
    EXPECT_EQ(held.at("7000000").cents, -121000);
    EXPECT_EQ(held.at("4300001").cents, 0);
    EXPECT_EQ(held.count("6290000"), 0u);
    // The journal was only read: it is closed again, without the walk's order.
    EXPECT_FALSE(f.registry.SIABIERTO(data::kDiario));
}

TEST_F(ClosingEngine, AnEmptyPeriodGivesAClosingWithoutLines) {
    CIERRECONTABLE engine;
    ASSERT_EQ(accumulate(engine), 0.0);
    ASSERT_TRUE(engine.ASIENTOCIERRE());
    EXPECT_EQ(f.extras(), (Rows{"1|1|0|2024-12-31|Z|ASIENTO DE CIERRE"}));
    EXPECT_TRUE(f.extraLines().empty());
}

TEST_F(ClosingEngine, AnUnbalancedEntryIsToldAtTheNextHeadingAndStopsTheWalk) {
    struct Case {
        double difference;
        bool told;
    };
    for (const Case c : {Case{0.001, false}, Case{0.01, true}}) {
        test::ClosingCompany company;
        company.addEntry(ymd(2024, 2, 1), 1, 7,
                         {{"6000000", 100 + c.difference}, {"4000001", -100}});
        company.addEntry(ymd(2024, 2, 2), 2, 8, {{"4000001", 100}, {"5720001", -100}});
        CIERRECONTABLE engine;
        engine.PONFECHAS(ymd(2024, 1, 1), ymd(2024, 12, 31));
        const std::optional<double> total = engine.ACUMULADATOSDIARIO();
        ASSERT_TRUE(total);
        const Rows errors = company.ui.texts(What::Message);
        if (c.told) {
            EXPECT_NEAR(*total, 0.01, 1e-9);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].rfind(runtime::w1252("El diario está descuadrado :\r\nEl error lo "
                                                     "ha producido al generarse el asiento de "
                                                     ":\r\n     "),
                                      0),
                      0u)
                << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << c.difference;
        }
    }
}

// The journal writer puts an entry's heading row between its debits and its
// credits: the entry still balances.
TEST_F(ClosingEngine, EntriesPostedByTheJournalWriterBalance) {
    accounting::ExtraMovementWriter writer;
    for (const int day : {3, 4}) {
        accounting::ExtraGenerado sale;
        sale.fecha = ymd(2024, 2, day);
        sale.texto = "VENTA";
        sale.lineas = {{"4300001", "VENTA", 121.5}, {"7000000", "VENTA", -121.5}};
        writer.GRABA(sale);
    }
    CIERRECONTABLE engine;
    EXPECT_EQ(accumulate(engine), 0.0);
    EXPECT_TRUE(f.ui.texts(What::Message).empty());
}

TEST_F(ClosingEngine, ARowOnAnAccountTheChartLacksStopsTheClosing) {
    f.addEntry(ymd(2024, 2, 1), 1, 7, {{"6000000", 100}, {"4000009", -100}});
    CIERRECONTABLE engine;
    EXPECT_FALSE(accumulate(engine));
    const Rows errors = f.ui.texts(What::Message);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Falta la cuenta : 4000009\r\n", 0), 0u) << errors[0];
}

// A run of an earlier version killed while it wrote left its own mark
// ("CierreContable.marca"): the next start still takes its movements back
// whole, lines and journal entry included.
TEST_F(ClosingEngine, AStoppedRunOfAnEarlierVersionIsTakenBackAtTheNextStart) {
    aYear();
    CIERRECONTABLE engine;
    accumulate(engine);
    engine.ASIENTOCIERRE();
    {
        std::ofstream mark(f.folder() / "CierreContable.marca");
        mark << "              1               1\n";
    }
    f.ui.clear();
    RECUPERACIERRE();
    EXPECT_EQ(f.ui.texts(What::Message),
              (Rows{runtime::w1252("Se ha deshecho 1 asiento de un cierre que no terminó")}));
    EXPECT_EQ(f.extras(), (Rows{"*1|1|0|2024-12-31|Z|ASIENTO DE CIERRE"}));
    EXPECT_TRUE(f.postedRows(1).empty());
    EXPECT_FALSE(std::filesystem::exists(f.folder() / "CierreContable.marca"));
}

// The closing killed before each of its disk writes in turn, then the next
// start: the closing entry whole (movement, lines, journal rows) or none of
// it, every entry balanced, no blank record.
TEST_F(ClosingEngine, AClosingKilledAtAnyWriteIsWholeOrNone) {
    aYear();
    {
        // The balances the closing reads stay in the chart: there before.
        CIERRECONTABLE engine;
        ASSERT_EQ(accumulate(engine), 0.0);
    }
    // The chart's working figures are the journal's after any recovery,
    // as the company's opening runs them.
    test::expectWholeOrNone(
        f.folder(), [&] { f.registry.CERRAR(); },
        [&] {
            CIERRECONTABLE engine;
            return accumulate(engine) == 0.0 && engine.ASIENTOCIERRE();
        },
        [] {
            data::RECUPERAGRABACIONES();
            RECUPERACIERRE();
        },
        11);
}

// A closing killed before any of its writes leaves the indexes it was
// changing marked unfinished, a new root perhaps named before it was
// written: the next start opens them, rebuilding them from the records, and
// takes the run back without an error.
TEST_F(ClosingEngine, AClosingKilledAtAnyWriteIsTakenBackWithoutAnError) {
    namespace fs = std::filesystem;
    // Sixty more sales, so that the closing's rows split the root leaf of
    // one of the journal's tags.
    aYear();
    for (int k = 0; k < 60; ++k)
        f.addEntry(ymd(2024, 7, 1 + k % 28), 6 + k, 6 + k,
                   {{"4300001", 10.0 + k}, {"7000000", -10.0 - k}});
    f.registry.CERRAR();
    const fs::path pristine = f.root.path() / "pristine";
    fs::copy(f.folder(), pristine, fs::copy_options::recursive);
    auto close = [] {
        CIERRECONTABLE engine;
        engine.PONFECHAS(ymd(2024, 1, 1), ymd(2024, 12, 31));
        return engine.ACUMULADATOSDIARIO() == 0.0 && engine.ASIENTOCIERRE();
    };
    bool completed = false;
    int killed = 0;
    for (std::uint64_t n = 1; !completed && n < 5000; ++n) {
        fs::remove_all(f.folder());
        fs::copy(pristine, f.folder(), fs::copy_options::recursive);
        const pid_t pid = dbf::test::child([&] {
            test::crashBeforeWrite(n);
            return close();
        });
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        completed = !WIFSIGNALED(status);
        if (completed) break;
        ++killed;
        try {
            data::RECUPERAGRABACIONES();
            RECUPERACIERRE();
        } catch (const runtime::Error& e) {
            ADD_FAILURE() << "killed before write " << n << ": " << e.what();
        }
        f.registry.CERRAR();
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(killed, 20);
}

}  // namespace
}  // namespace vyr::closing
