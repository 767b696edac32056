#include <gtest/gtest.h>

#include "accounting_company.h"
#include "bank_rows.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "treasury/windows/vcompvtos.h"

namespace vyr::treasury {
namespace {

class CompensationListTest : public ::testing::Test {
protected:
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{7};
};

TEST_F(CompensationListTest, ShowsOnlyTheCompensationsNewestLast) {
    test::addBank(*company.registry.N<data::FBANCOS>(data::kBancos), -1,
                  "COMPENSACION DE VENCIMIENTOS", "5550000");
    auto& t = *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    const auto add = [&t](double bank, double number, int day, const char* text) {
        ASSERT_TRUE(t.APPEND());
        t.BANCO(bank);
        t.NUMERO(number);
        t.CLAVE("ZZZ");
        t.FECHA(runtime::Date::fromYmd(2025, 3, day));
        t.TEXTO(text);
        ASSERT_TRUE(t.COMMIT());
    };
    add(-1, 1, 5, "COMPENSACION B");
    add(1, 2, 1, "MOVIMIENTO DE BANCO");
    add(-1, 3, 2, "COMPENSACION A");
    {
        CompensationList list(nullptr);
        EXPECT_EQ(list.window().caption(), runtime::w1252("Compensación de vencimientos"));
        EXPECT_EQ(t.NUMERO(), 1);  // on the last by date
        std::vector<double> shown;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) shown.push_back(t.NUMERO());
        EXPECT_EQ(shown, (std::vector<double>{3, 1}));
        t.GOTOP();
        list.window().show();
        EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vcompvtos")));
        EXPECT_FALSE(list.logic().OTROS(9).asLogical());
    }
    EXPECT_EQ(t.ORDERSCOPE(0, runtime::Value()), runtime::Value());
}

}  // namespace
}  // namespace vyr::treasury
