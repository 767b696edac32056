#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/cierrecontable.h"
#include "closing_company.h"
#include "open_company.h"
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
    for (const Case c : {Case{2008, false}, Case{2007, true}, Case{0, false}}) {
        test::ClosingCompany company;
        test::OpenCompany open(company);
        const auto plans = company.root.path() / "modelos" / "estandar" / "pgcs";
        test::writeFile(
            plans / "pgc1990" / "pgc.ini",
            "[GENERAL]\r\nTITULO=Plan 1990\r\nVIGENCIA=" + std::to_string(c.vigencia) + "\r\n");
        test::writeFile(plans / "pgc2008" / "pgc.ini", "[GENERAL]\r\nTITULO=Plan 2008\r\n");
        auto& settings = settings::companySettings();
        const std::string plan = settings.PGC;
        settings.PGC = "PGC1990";
        if (c.offered) company.ui.answerChoice(std::nullopt);
        CIERRECONTABLE engine;
        engine.PONFECHAS(ymd(2007, 1, 1), ymd(2007, 12, 31));
        // Cancelling the choice converts nothing.
        EXPECT_FALSE(engine.CAMBIOPGCNUEVA()) << c.vigencia;
        EXPECT_EQ(company.ui.texts(What::Message).size(), c.offered ? 1u : 0u) << c.vigencia;
        EXPECT_EQ(company.ui.texts(What::AskChoice).size(), c.offered ? 1u : 0u) << c.vigencia;
        EXPECT_EQ(settings.PGC, "PGC1990");
        settings.PGC = plan;
    }
}

}  // namespace
}  // namespace vyr::closing
