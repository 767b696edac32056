/*
 * Tests the change of chart plan during a closing. For a new section, CAMBIOPGCNUEVA weighs the
 * plan's VIGENCIA against the opening year to decide whether to offer another plan. For an
 * existing section, CAMBIOPGCOTRA rewrites accounts that were already gathered, both in the
 * engine's lists and in the goods file, so it comes after the GUARDA calls. The plans are small
 * folders written under the company's root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/cierrecontable.h"
#include "closing_company.h"
#include "data/flbi.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "open_company.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"

namespace vyr::closing {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

// A new section on a chart plan whose last year in force is given is
// offered the current plan only when the opening year is later.
TEST(NewSectionPlan, IsOfferedTheCurrentPlanOnlyAfterItsLastYear) {
    struct Case {
        int vigencia;
        bool offered;
    };
    // Closing on 2007-12-31 makes 2008 the opening year. It is not later than 2008, so nothing is
    // offered; it is later than 2007, so the plan is. A VIGENCIA of 0 is not compared as a year,
    // or 2008 > 0 would lead to an offer.
    for (const Case c : {Case{2008, false}, Case{2007, true}, Case{0, false}}) {
        test::ClosingCompany company;
        test::OpenCompany open(company);
        const auto plans = company.root.path() / "modelos" / "estandar" / "pgcs";
        test::writeFile(
            plans / "pgc1990" / "pgc.ini",
            "[GENERAL]\r\nTITULO=Plan 1990\r\nVIGENCIA=" + std::to_string(c.vigencia) + "\r\n");
        test::writeFile(plans / "pgc2008" / "pgc.ini", "[GENERAL]\r\nTITULO=Plan 2008\r\n");
        auto& settings = settings::companySettings();
        // The settings are changed through a reference, so the former plan is put back at the end
        // of the round. The checks in between use EXPECT, which lets a failing round still reach
        // that line.
        const std::string plan = settings.PGC;
        settings.PGC = "PGC1990";
        // nullopt is the cancelled choice. It is scripted only for the round in which a question
        // is due.
        if (c.offered) company.ui.answerChoice(std::nullopt);
        CIERRECONTABLE engine;
        engine.PONFECHAS(ymd(2007, 1, 1), ymd(2007, 12, 31));
        // Cancelling the choice converts nothing.
        EXPECT_FALSE(engine.CAMBIOPGCNUEVA()) << c.vigencia;
        // CAMBIOPGCNUEVA returns false both when nothing is offered and when the offer is
        // cancelled; the counts of messages and choices tell the two apart.
        EXPECT_EQ(company.ui.texts(What::Message).size(), c.offered ? 1u : 0u) << c.vigencia;
        EXPECT_EQ(company.ui.texts(What::AskChoice).size(), c.offered ? 1u : 0u) << c.vigencia;
        EXPECT_EQ(settings.PGC, "PGC1990");
        settings.PGC = plan;
    }
}

// The carried accounts of a source on another plan are converted to the
// target's: the balances (with the target plan's names), a due date's
// account that has no balance, and the investment goods' accounts.
TEST(ExistingSectionPlan, TheCarriedAccountsFollowTheTargetsPlan) {
    test::ClosingCompany company;
    test::OpenCompany open(company);
    const auto folder = company.root.path() / "modelos" / "estandar" / "pgcs" / "pgc2007";
    // The conversion sits in the target plan's file, keyed by the source plan. The pair 43,44
    // replaces the leading digits and keeps the rest, so 4300001 becomes 4400001, while 7000000
    // and 6810000 do not match and stay as they are.
    test::writeFile(folder / "pgc.ini",
                    "[GENERAL]\r\nTITULO=Plan 2007\r\n[CONVERSION]\r\nPGC1990=43,44\r\n");
    dbf::DBSERVER::DBCREATE(folder / "cuentas.dbf",
                            {{"CUENTA", 'C', 12, 0, 0}, {"TEXTO", 'C', 60, 0, 0}});
    {
        dbf::DBSERVER chart(folder / "cuentas.dbf", false);
        ASSERT_TRUE(chart.APPEND());
        chart.FIELDPUT("CUENTA", runtime::Value(std::string("4400001")));
        chart.FIELDPUT("TEXTO", runtime::Value(std::string("CLIENTES NUEVOS")));
    }
    // This plan has no CONVERSION section, so the call with the two plans swapped finds nothing to
    // apply and returns false.
    test::writeFile(company.root.path() / "modelos" / "estandar" / "pgcs" / "pgc1990" / "pgc.ini",
                    "[GENERAL]\r\nTITULO=Plan 1990\r\n");
    company.addEntry(ymd(2024, 3, 1), 1, 1, {{"4300001", 121}, {"7000000", -121}});
    company.addDueDate(99, ymd(2025, 1, 10), 50, "4300002");
    auto& goods = *company.registry.N<data::FLBI>(data::kBienesInversion);
    ASSERT_TRUE(goods.APPEND());
    goods.NOMBRE("ORDENADOR");
    goods.CUENBIEN("4300003");
    goods.CUENDOTA("6810000");
    const std::string file = (company.root.path() / "carry.dbf").string();

    CIERRECONTABLE engine;
    engine.PONFECHAS(ymd(2024, 1, 1), ymd(2024, 12, 31));
    // The result is 0 for a journal in balance, here 121 - 121.
    ASSERT_EQ(engine.ACUMULADATOSDIARIO(), 0.0);
    engine.GUARDAVENCIMIENTOS();
    EXPECT_TRUE(engine.GUARDALBITMP(file));
    engine.GUARDACUENTAS();
    // Without a conversion from the source's plan nothing changes.
    EXPECT_FALSE(engine.CAMBIOPGCOTRA("PGC2007", "PGC1990", file));
    // A refused conversion must leave the list untouched, because the next call converts the same
    // balances.
    EXPECT_EQ(engine.ASALDOS()[0].cuenta, "4300001");
    ASSERT_TRUE(engine.CAMBIOPGCOTRA("PGC1990", "PGC2007", file));
    ASSERT_EQ(engine.ASALDOS().size(), 2u);
    EXPECT_EQ(engine.ASALDOS()[0].cuenta, "4400001");
    EXPECT_EQ(engine.ASALDOS()[0].nombre, "CLIENTES NUEVOS");
    EXPECT_EQ(engine.ASALDOS()[1].cuenta, "7000000");
    ASSERT_EQ(engine.AVENCIMIENTOS().size(), 1u);
    // The target chart holds only 4400001, so 4400002 shows that an account is converted by its
    // leading digits even when the chart does not list it.
    EXPECT_EQ(engine.AVENCIMIENTOS()[0].cuenta, "4400002");
    dbf::DBSERVER carried(file, true);
    carried.GOTO(1);
    // The stored account is padded with blanks, so only its seven digits are compared.
    EXPECT_EQ(carried.FIELDGET("CUENBIEN").asString().substr(0, 7), "4400003");
    EXPECT_EQ(carried.FIELDGET("CUENDOTA").asString().substr(0, 7), "6810000");
    // CUENAMORT was never filled in; an empty account must stay blank over all 12 characters.
    EXPECT_EQ(carried.FIELDGET("CUENAMORT").asString(), std::string(12, ' '));
}

}  // namespace
}  // namespace vyr::closing
