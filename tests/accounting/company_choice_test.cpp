#include <gtest/gtest.h>

#include "accounting/company_choice.h"
#include "accounting_company.h"
#include "open_company.h"

namespace vyr::accounting {
namespace {

TEST(CompanyChoice, OffersTheOtherCompaniesAndTheExtras) {
    test::AccountingCompany company;
    const test::OpenCompany chart(company);
    test::ScriptedUserInterface& ui = company.ui;
    const std::string root = company.root.path().string() + "/";
    chart.companyList({{7, "  Obras  "}, {1, "PROPIA"}});
    EXPECT_EQ(LISTAEMPRESAS(),
              (std::vector<std::pair<std::string, int>>{{"  Obras", 7}, {"PROPIA", 1}}))
        << "only the trailing blanks go";
    // The pop-up numbers its items from 1; 0 is the default (none ticked),
    // answered when it is dismissed.
    ui.answerPopup(1).answerPopup(3).answerPopup(2).answerPopup(0);
    const auto obras = ELIGEEMPRESA({}, false);
    ASSERT_TRUE(obras);
    EXPECT_EQ(obras->numero, 7);
    EXPECT_EQ(obras->carpeta, root + "VYR007/");
    // The name as stored: padded to the field's width, leading blanks kept.
    EXPECT_EQ(obras->nombre.rfind("  Obras ", 0), 0u) << obras->nombre;
    EXPECT_EQ(obras->nombre.find_first_not_of(' ', 7), std::string::npos) << obras->nombre;
    const auto models = ELIGEEMPRESA({}, true);  // Obras, Empresa BASE, MODELOS
    ASSERT_TRUE(models);
    EXPECT_EQ(models->numero, -1);
    EXPECT_EQ(models->carpeta, root + "Modelos/");
    EXPECT_EQ(ELIGEEMPRESA({}, true)->carpeta, root + "Base/");
    EXPECT_FALSE(ELIGEEMPRESA({}, false));

    // Only the open company listed: nothing is offered.
    chart.companyList({{1, "PROPIA"}});
    EXPECT_FALSE(ELIGEEMPRESA({}, false));
    using What = test::ScriptedUserInterface::What;
    EXPECT_EQ(ui.texts(What::AskChoice).size(), 0u) << "a pop-up, not a titled picker";
    const std::vector<std::string> popups = ui.texts(What::PopupList);
    ASSERT_EQ(popups.size(), 4u);
    EXPECT_EQ(popups[1].substr(popups[1].find('\n')), "\nEmpresa BASE\nMODELOS");
}

}  // namespace
}  // namespace vyr::accounting
