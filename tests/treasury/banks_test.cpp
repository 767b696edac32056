#include <gtest/gtest.h>

#include <string>

#include "accounting_company.h"
#include "data/fbancos.h"
#include "data/table_numbers.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/banks.h"

namespace vyr::treasury {
namespace {

class Banks : public ::testing::Test {
protected:
    data::FBANCOS& banks() { return *f.registry.N<data::FBANCOS>(data::kBancos); }
    void addBank(double number, const std::string& name, const std::string& account,
                 double initial = 0, double movements = 0) {
        data::FBANCOS& t = banks();
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.NOMBRE(name);
        t.CUENTA(account);
        t.SALDOINI(initial);
        t.SALDOACT(movements);
    }

    test::AccountingCompany f{8};
};

TEST_F(Banks, EntityKeysPrefixTheMovementKeys) {
    EXPECT_EQ(entityKey(1), "101");
    EXPECT_EQ(entityKey(225), "325");
    EXPECT_EQ(entityKey(kCompensationEntity), " 99");
    EXPECT_EQ(entityKey(kRemittanceEntity), " 97");
}

TEST_F(Banks, ReadsAnEntityPaddedAndLeavesTheTableWhereItWas) {
    addBank(1, "CAJA  ", "570");
    addBank(2, "BANCO NORTE", "5720001", 1000, -250.5);
    banks().SETORDER(2);
    banks().GOTOP();
    const std::uint32_t before = banks().RECNO();

    const auto bank = readBank(2);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->record, 2u);
    EXPECT_EQ(bank->NOMBRE, "BANCO NORTE");
    EXPECT_EQ(bank->CUENTA, "57200010");
    EXPECT_DOUBLE_EQ(bank->balance(), 749.5);
    EXPECT_FALSE(readBank(7));
    EXPECT_EQ(banks().RECNO(), before);
    EXPECT_EQ(banks().INDEXORD(), 2);
}

TEST_F(Banks, AnAccountIsAnEntitysOnlyForRealEntities) {
    addBank(-1, "COMPENSACION DE VENCIMIENTOS", "4190000");
    addBank(3, "BANCO SUR", "572");
    EXPECT_TRUE(ESUNACTABANCO("572"));  // typed short: zeros up to the digits
    EXPECT_TRUE(ESUNACTABANCO("57200000"));
    EXPECT_TRUE(ESUNACTABANCO("5720000099"));  // cut to the digits first
    EXPECT_FALSE(ESUNACTABANCO("5721"));
    EXPECT_FALSE(ESUNACTABANCO("419"));  // the compensation record never counts
    EXPECT_FALSE(ESUNACTABANCO(""));
}

TEST_F(Banks, NumbersCountTheCompensationRecordAndDeletedOnes) {
    EXPECT_EQ(nextBankNumber(), 1);
    addBank(-1, "COMPENSACION DE VENCIMIENTOS", "419");
    EXPECT_EQ(nextBankNumber(), 2);
    addBank(225, "ULTIMO", "572");
    EXPECT_GT(nextBankNumber(), kMaxEntityNumber);
}

TEST_F(Banks, TheContextOfAnEntity) {
    addBank(4, "BANCO ESTE", "5724", 300);
    settings::RPARGEN& program = settings::programSettings();
    const bool numbering = program.SINUMMOVBAN;
    program.SINUMMOVBAN = true;

    const TreasuryEntity bank = treasuryEntity(4);
    EXPECT_EQ(bank.key, "104");
    EXPECT_EQ(bank.account, "57240000");
    EXPECT_DOUBLE_EQ(bank.initialBalance, 300);
    EXPECT_TRUE(bank.numbered());
    const TreasuryEntity remittances = treasuryEntity(kRemittanceEntity);
    EXPECT_EQ(remittances.account, "");
    EXPECT_FALSE(remittances.numbered());
    program.SINUMMOVBAN = false;
    EXPECT_FALSE(bank.numbered());
    program.SINUMMOVBAN = numbering;
}

}  // namespace
}  // namespace vyr::treasury
