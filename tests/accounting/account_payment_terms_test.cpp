#include "accounting/account_payment_terms.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "data/fbancos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/codepage.h"
#include "support/dbfread.h"

namespace vyr::accounting {
namespace {

using What = test::ScriptedUserInterface::What;

// The defaults go into the chart record of the account named, and the
// chart stays on the record and in the order its window had; an account not
// in the chart, or a chart that cannot be written, writes nothing and says
// why.
TEST(AccountPaymentTerms, SavingStoresThemOrSaysWhyNot) {
    struct Case {
        const char* name;
        const char* account;
        bool readOnly;
        bool saved;
        const char* message;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"stored", "43000002", false, true, nullptr, {"43000001|5|1|7", "43000002|2|1|3"}},
        {"not in the chart",
         "43000009",
         false,
         false,
         "La cuenta 43000009 no existe",
         {"43000001|5|1|7", "43000002|0|0|0"}},
        {"read-only chart",
         "43000002",
         true,
         false,
         "No se ha podido escribir *Cuentas.dbf (la tabla es de sólo lectura)",
         {"43000001|5|1|7", "43000002|0|0|0"}},
    };
    test::AccountingCompany company(8);
    company.addAccount("43000001", "Cliente uno");
    company.addAccount("43000002", "Cliente dos");
    data::FCUENTAS& accounts = company.accounts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first account has defaults of its own, which no case touches.
        accounts.GOTO(1);
        accounts.PENTIDAD(5);
        accounts.PDIRECTO(true);
        accounts.PTIPO(7);
        accounts.GOTO(2);
        accounts.PENTIDAD(0);
        accounts.PDIRECTO(false);
        accounts.PTIPO(0);
        ASSERT_TRUE(accounts.COMMIT());
        // The window that asks stands on the first account in the title
        // order.
        accounts.SETORDER(data::orders::cuentas::kTexto);
        accounts.GOTO(1);
        company.ui.clear();
        accounts.SOLOLECTURA(c.readOnly);
        EXPECT_EQ(saveAccountPaymentTerms(c.account, {2, true, 3}), c.saved);
        accounts.SOLOLECTURA(false);
        EXPECT_EQ(accounts.RECNO(), 1u);
        EXPECT_EQ(accounts.INDEXORD(), data::orders::cuentas::kTexto);
        const auto shown = company.ui.texts(What::Message);
        if (c.message) {
            // "*" stands for the folder of the test's company.
            const std::string text = runtime::w1252(c.message);
            const std::size_t folder = std::min(text.find('*'), text.size());
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0].starts_with(text.substr(0, folder))) << shown[0];
            EXPECT_TRUE(shown[0].ends_with(text.substr(std::min(folder + 1, text.size()))))
                << shown[0];
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(
            test::dbfreadFields(company.folder() / "Cuentas.dbf", "CUENTA,PENTIDAD,PDIRECTO,PTIPO"),
            c.stored);
    }
}

// The offer names the account with its title, the entity (its bank, or
// "ninguna"), whether it is paid at once and the term, in the words of
// collections, payments or either; a yes stores the defaults, a no or an
// account not in the chart stores nothing, the latter without asking.
TEST(AccountPaymentTerms, TheOfferAsksThenStores) {
    struct Case {
        const char* name;
        const char* account;
        std::optional<bool> payment;
        AccountPaymentTerms terms;
        bool yes;
        const char* question;
        bool saved;
        const char* stored;
    };
    const Case cases[] = {
        {"collections from a bank, yes",
         "43000002",
         false,
         {2, true, 3},
         true,
         "Ponemos en la cuenta : 43000002 Cliente dos\r\n"
         "como valores por defecto en las nuevos vencimientos que se generen :\r\n"
         "     Entidad de cobro CAJA RURAL\r\n"
         "     Con cobro inmediato\r\n"
         "     Tipo de cobro : Giro 30\r\n\r\n"
         "\xBF Es correcto ? ",
         true,
         "43000002|2|1|3"},
        {"payments without entity, no",
         "43000002",
         true,
         {0, false, 0},
         false,
         "Ponemos en la cuenta : 43000002 Cliente dos\r\n"
         "como valores por defecto en las nuevos vencimientos que se generen :\r\n"
         "     Entidad de pago ninguna\r\n"
         "     Sin pago inmediato\r\n"
         "     Tipo de pago : Giro 30\r\n\r\n"
         "\xBF Es correcto ? ",
         false,
         "43000002|0|0|0"},
        {"either, yes",
         "43000002",
         std::nullopt,
         {0, false, 4},
         true,
         "Ponemos en la cuenta : 43000002 Cliente dos\r\n"
         "como valores por defecto en las nuevos vencimientos que se generen :\r\n"
         "     Entidad de cobro/pago ninguna\r\n"
         "     Sin cobro/pago inmediato\r\n"
         "     Tipo de cobro/pago : Giro 30\r\n\r\n"
         "\xBF Es correcto ? ",
         true,
         "43000002|0|0|4"},
        {"not in the chart",
         "43000009",
         false,
         {2, true, 3},
         true,
         nullptr,
         false,
         "43000002|0|0|0"},
    };
    test::AccountingCompany company(8);
    company.addAccount("43000002", "Cliente dos");
    auto& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
    ASSERT_TRUE(banks.APPEND());
    banks.FIELDPUT("NUMERO", runtime::Value(2));
    banks.FIELDPUT("NOMBRE", runtime::Value("CAJA RURAL"));
    data::FCUENTAS& accounts = company.accounts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        accounts.GOTO(1);
        accounts.PENTIDAD(0);
        accounts.PDIRECTO(false);
        accounts.PTIPO(0);
        ASSERT_TRUE(accounts.COMMIT());
        company.ui.clear();
        if (c.question && c.yes) company.ui.answerYes();
        if (c.question && !c.yes) company.ui.answerNo();
        EXPECT_EQ(offerAccountPaymentTerms(c.account, c.payment, c.terms, "Giro 30"), c.saved);
        const auto asked = company.ui.texts(What::Ask);
        if (c.question) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0], c.question);
        } else {
            EXPECT_TRUE(asked.empty()) << "nothing asked";
        }
        EXPECT_EQ(
            test::dbfreadFields(company.folder() / "Cuentas.dbf", "CUENTA,PENTIDAD,PDIRECTO,PTIPO"),
            (std::vector<std::string>{c.stored}));
    }
}

}  // namespace
}  // namespace vyr::accounting
