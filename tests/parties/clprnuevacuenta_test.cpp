/*
 * Checks how a free account is proposed for a prefix and what happens when that proposal is no
 * longer free on saving. CUENTA searches the customer table and keeps its answer in NUEVA;
 * CONTROLERRORES, called later with the account about to be saved, compares it with that answer
 * and leaves in NUEVA the account to use. CUENTA therefore has to come first on the same object.
 */
#include "parties/clprnuevacuenta.h"

#include <gtest/gtest.h>

#include "accounting_company.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/party_tables.h"

namespace vyr::parties {
namespace {

using What = test::ScriptedUserInterface::What;
using Answer = platform::UserInterface::Answer;

class NewAccount : public ::testing::Test {
protected:
    NewAccount() : company(7), customers(*company.registry.N<data::FCLIENTES>(data::kClientes)) {}
    // appendParty returns the new party's number, so anything not above 0 means that the record
    // was not added.
    void add(const char* account) { ASSERT_GT(appendParty(customers, account), 0); }

    test::AccountingCompany company;
    data::FCLIENTES& customers;
};

TEST_F(NewAccount, ScanFindsTheFirstGapHighestGoesPastTheLast) {
    for (const char* account : {"4300001", "4300002", "4300004", "4100001"}) add(account);
    customers.dbf::DBSERVER::SETORDER(data::orders::terceros::kNombre);
    CLPRNUEVACUENTA proposal(customers, data::orders::terceros::kCuenta);
    // With true the first gap is taken, 4300003 between 2 and 4; with false the number after the
    // highest, 4300005. A prefix without accounts starts at 1 either way. 4100001 lies outside the
    // prefix and must not count.
    EXPECT_EQ(proposal.CUENTA("430", true), "4300003");
    EXPECT_EQ(proposal.CUENTA("430", false), "4300005");
    EXPECT_EQ(proposal.NUEVA, "4300005");
    EXPECT_EQ(proposal.CUENTA("440", true), "4400001");
    EXPECT_EQ(proposal.CUENTA("440", false), "4400001");
    EXPECT_EQ(customers.INDEXORD(), data::orders::terceros::kNombre) << "the order is put back";
    EXPECT_TRUE(company.ui.events().empty());
}

TEST_F(NewAccount, PastThePrefixsLastAccountTheNextNumberIsProposed) {
    add("4309999");
    CLPRNUEVACUENTA proposal(customers, data::orders::terceros::kCuenta);
    // The next number is plain addition, 4309999 + 1, so the proposal may leave the prefix it was
    // asked for.
    EXPECT_EQ(proposal.CUENTA("430", false), "4310000");
    EXPECT_EQ(proposal.CUENTA("4309999", true), "4310000");
    EXPECT_TRUE(proposal.CONTROLERRORES(nullptr, "4310000")) << "still free: saved as shown";
    EXPECT_TRUE(company.ui.events().empty()) << "nothing asked";
}

// Yes takes the newly found 4300003, No keeps the account although it is in use, and Cancel stops
// the save and leaves NUEVA alone.
TEST_F(NewAccount, AProposalTakenMeanwhileIsAsked) {
    add("4300001");
    const struct {
        Answer answer;
        bool result;
        const char* saved;
    } cases[] = {
        {Answer::Yes, true, "4300003"},
        {Answer::No, true, "4300002"},
        {Answer::Cancel, false, "4300002"},
    };
    int taken = 2;
    for (const auto& c : cases) {
        // A new object for each case, since the previous check may have changed NUEVA.
        CLPRNUEVACUENTA proposal(customers, data::orders::terceros::kCuenta);
        ASSERT_EQ(proposal.CUENTA("430", true), "4300002");
        // Another user saves the proposed account, then the next one frees up.
        add(("430000" + std::to_string(taken)).c_str());
        company.ui.answer(c.answer);
        company.ui.clear();
        EXPECT_EQ(proposal.CONTROLERRORES(nullptr, "4300002"), c.result);
        EXPECT_EQ(proposal.NUEVA, std::string(c.saved));
        const auto questions = company.ui.texts(What::AskYesNoCancel);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].find("La cuenta a grabar es : 4300002\r\n"), std::string::npos);
        EXPECT_NE(questions[0].find("Pulse <SI> para grabar : 4300003"), std::string::npos);
        customers.GOTO(customers.LASTREC());
        // Without this, CUENTA would propose 4300003 in the next case.
        EXPECT_TRUE(customers.BORRAREGISTRO());  // next case: the account is free again
    }
}

TEST_F(NewAccount, AnAccountTypedOverTheProposalIsNeverAsked) {
    CLPRNUEVACUENTA proposal(customers, data::orders::terceros::kCuenta);
    ASSERT_EQ(proposal.CUENTA("430", true), "4300001");
    add("4300001");
    // "437" differs from the proposal, so there is no question even though 4300001 has been taken
    // meanwhile; the short account is filled with zeros up to seven digits.
    EXPECT_TRUE(proposal.CONTROLERRORES(nullptr, "437"));
    EXPECT_EQ(proposal.NUEVA, "4370000");
    add("4300002");
    EXPECT_TRUE(proposal.CONTROLERRORES(nullptr, "4300009"));
    EXPECT_EQ(proposal.NUEVA, "4300009");
    EXPECT_TRUE(company.ui.events().empty());
}

}  // namespace
}  // namespace vyr::parties
