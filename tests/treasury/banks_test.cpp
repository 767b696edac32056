/*
 * Checks the rules for treasury entities: their keys and numbers, how they are read, saved and
 * chosen, and when a deletion is refused. The tests fill tables taken from the company's registry
 * and call the rules as free functions that work on those same tables, so the current record and
 * order of a table matter on both sides. A scripted user interface supplies the answers and
 * records the messages. Program settings and entity hooks are global, and a test that changes them
 * puts them back. The locking tests open a table a second time to play another user.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "accounting/bank_choice.h"
#include "accounting_company.h"
#include "bank_rows.h"
#include "data/fbancos.h"
#include "data/fcuentas.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "treasury/banks.h"
#include "treasury/payment_terms.h"

namespace vyr::treasury {
namespace {

using What = test::ScriptedUserInterface::What;

class Banks : public ::testing::Test {
protected:
    data::FBANCOS& banks() { return *f.registry.N<data::FBANCOS>(data::kBancos); }
    void addBank(double number, const std::string& name, const std::string& account,
                 double initial = 0, double movements = 0) {
        test::addBank(banks(), number, name, account, initial, movements);
    }

    // The rule takes no argument and deletes the entity the banks table stands on, so the record
    // has to be found first, in the order by number.
    bool deleteBank(double number) {
        data::FBANCOS& t = banks();
        t.SETORDER(1);
        EXPECT_TRUE(t.SEEK(runtime::Value(number)));
        return BORRABANCO();
    }
    std::vector<std::string> messages() { return f.ui.texts(What::Message); }

    test::AccountingCompany f{8};
};

TEST_F(Banks, EntityKeysPrefixTheMovementKeys) {
    // The key is 100 plus the number, right-aligned in three characters. The compensation entity,
    // -1, gives 99 with a leading space, and as text a space sorts before the digits of the
    // ordinary entities.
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
    // Both readings are behind this check, the one that found its entity and the one that did not:
    // neither may move the caller's record or change its order.
    EXPECT_EQ(banks().RECNO(), before);
    EXPECT_EQ(banks().INDEXORD(), 2);
}

TEST_F(Banks, AnAccountIsAnEntitysOnlyForRealEntities) {
    addBank(-1, "COMPENSACION DE VENCIMIENTOS", "4190000");
    addBank(3, "BANCO SUR", "572");
    // The stored and the given account are compared at the company's eight digits, so 572 matches
    // as 57200000. The 419 below would match the compensation record as 41900000 if that record
    // were not left out.
    EXPECT_TRUE(ESUNACTABANCO("572"));  // typed short: zeros up to the digits
    EXPECT_TRUE(ESUNACTABANCO("57200000"));
    EXPECT_TRUE(ESUNACTABANCO("5720000099"));  // cut to the digits first
    EXPECT_FALSE(ESUNACTABANCO("5721"));
    EXPECT_FALSE(ESUNACTABANCO("419"));  // the compensation record never counts
    EXPECT_FALSE(ESUNACTABANCO(""));
}

TEST_F(Banks, ChoosingAnEntityOffersTheOthersInAPopUpListWithNoneMarked) {
    EXPECT_EQ(accounting::ELIGEBANCO(nullptr, {}), 0) << "no entity";
    addBank(-1, "COMPENSACION DE VENCIMIENTOS", "4190000");
    addBank(2, "CAJA", "570");
    EXPECT_EQ(accounting::ELIGEBANCO(nullptr, {-1}), 2) << "the only one, taken";
    EXPECT_TRUE(f.ui.events().empty()) << "nothing shown for none or one";

    addBank(1, "BANCO SUR", "5721");
    addBank(3, "BANCO NORTE", "5723");
    // Popup answers count from 1 in the list shown, which is sorted by name and lacks the excluded
    // entities. What comes back is the entity's number: the lone CAJA above was first and gave 2.
    f.ui.answerPopup(2);
    EXPECT_EQ(accounting::ELIGEBANCO(nullptr, {-1, 3}), 2) << "CAJA after BANCO SUR";
    ASSERT_EQ(f.ui.events().size(), 1u);
    EXPECT_EQ(f.ui.events()[0].what, What::PopupList);
    EXPECT_EQ(f.ui.events()[0].text, "BANCO SUR\nCAJA");
    EXPECT_EQ(f.ui.events()[0].position, 0) << "no name is marked";

    // Closed without a choice: the unmarked list answers 0, no entity.
    EXPECT_EQ(accounting::ELIGEBANCO(nullptr, {}), 0);
    EXPECT_EQ(f.ui.texts(What::PopupList).back(), "BANCO NORTE\nBANCO SUR\nCAJA");
}

TEST_F(Banks, NumbersCountTheCompensationRecordAndDeletedOnes) {
    EXPECT_EQ(nextBankNumber(), 1);
    addBank(-1, "COMPENSACION DE VENCIMIENTOS", "419");
    EXPECT_EQ(nextBankNumber(), 2);
    addBank(225, "ULTIMO", "572");
    // Two records are in the table now, so a plain record count would give 3; the highest number
    // in use counts as well. The lone compensation record gave 2 above because its record counts
    // although its number is negative.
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
    // The entity was built while the setting was on, yet answers no now: the setting is looked up
    // at each call and not kept in the entity. The remittance entity is not numbered even with it
    // on.
    EXPECT_FALSE(bank.numbered());
    program.SINUMMOVBAN = numbering;
}

TEST_F(Banks, TheEditorNeedsANameAndAnAccount) {
    BankForm form;
    form.CUENTA = "572";
    ASSERT_TRUE(checkBank(form));
    EXPECT_EQ(checkBank(form)->field, BankFormError::Name);
    form.NOMBRE = "CAJA";
    // An account of blanks counts as missing, just like an empty one.
    form.CUENTA = "  ";
    ASSERT_TRUE(checkBank(form));
    EXPECT_EQ(checkBank(form)->message,
              "Es necesario poner una cuenta para generar los asientos contables");
    form.CUENTA = "572";
    EXPECT_FALSE(checkBank(form));
}

TEST_F(Banks, ANewEntityIsNumberedAndItsAccountPadded) {
    addBank(-1, "COMPENSACION DE VENCIMIENTOS", "419");
    BankForm form;
    form.NOMBRE = "BANCO OESTE";
    form.CUENTA = "572";
    form.SALDOINI = 150.25;
    // The form's record number is left at its default, which makes this an addition. Record and
    // entity number are both 2 because the compensation record took the first place.
    const std::uint32_t record = saveBank(form);
    ASSERT_EQ(record, 2u);
    const auto bank = readBank(2);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->CUENTA, "57200000");
    EXPECT_DOUBLE_EQ(bank->SALDOINI, 150.25);
    EXPECT_TRUE(canAddBank());
}

TEST_F(Banks, ANewEntityIsRefusedPastTheLastNumber) {
    addBank(225, "ULTIMO", "572");
    EXPECT_FALSE(canAddBank());
    EXPECT_EQ(messages(),
              std::vector<std::string>{runtime::w1252("No se pueden dar de alta más bancos")});
}

TEST_F(Banks, OnlyAChangedAccountRepostsTheMovements) {
    addBank(1, "CAJA", "570");
    int rebuilds = 0;
    // The hook is global and holds a reference to a local counter, so it has to be cleared before
    // the test ends; a later save could otherwise call it with the counter gone.
    bankEntityHooks().REHACERTRASFERENCIAS = [&rebuilds] { ++rebuilds; };
    BankForm form;
    form.record = 1;
    form.NOMBRE = "CAJA CENTRAL";
    // Both 570 and 5700000 fill up to 57000000, so nothing has changed; 571 becomes 57100000 and
    // does call for reposting.
    form.CUENTA = "5700000";  // the same account typed another way
    saveBank(form);
    EXPECT_EQ(rebuilds, 0);
    form.CUENTA = "571";
    saveBank(form);
    EXPECT_EQ(rebuilds, 1);
    bankEntityHooks().REHACERTRASFERENCIAS = nullptr;
    EXPECT_EQ(readBank(1)->CUENTA, "57100000");
}

TEST_F(Banks, AnEntityWithMovementsIsNotDeleted) {
    addBank(1, "CAJA", "570");
    addBank(2, "BANCO", "572");
    auto& movements = *f.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    ASSERT_TRUE(movements.APPEND());
    movements.BANCO(2);
    movements.FECHA(runtime::Date::fromYmd(2025, 1, 1));
    EXPECT_FALSE(deleteBank(2));
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Este banco tiene movimientos y no se puede borrar"});
    EXPECT_TRUE(readBank(2));
    f.ui.answerYes();
    EXPECT_TRUE(deleteBank(1));  // the other entity's movement does not count
    EXPECT_FALSE(readBank(1));
}

TEST_F(Banks, AnEntityThatIsSomebodysPaymentEntityIsNotDeleted) {
    addBank(3, "BANCO", "572");
    auto& dueDates = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    ASSERT_TRUE(dueDates.APPEND());
    dueDates.NUMERO(1);
    dueDates.PENTIDAD(3);
    f.addAccount("43000001", "CLIENTE");
    f.accounts().PENTIDAD(3);
    auto& lines = *f.registry.N<data::FPAGOS>(data::kPagos);
    ASSERT_TRUE(lines.APPEND());
    lines.BANCO(1);
    lines.BANCOT(3);

    // Groups with no users are left out of the text, and the transfer line is not counted. An
    // empty text therefore means that nobody uses the entity.
    EXPECT_EQ(bankUsers(3), runtime::w1252("1 vencimientos, 1 clientes, proveedores o cuentas"));
    EXPECT_FALSE(deleteBank(3));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("1 vencimientos"), std::string::npos);
    EXPECT_TRUE(readBank(3));

    // A transfer line of another entity naming it (its twin gone) does not
    // keep it.
    dueDates.PENTIDAD(0);
    // This writes to the current record, still the account added above: the rules called in
    // between went through the accounts and put the table back where it was.
    f.accounts().PENTIDAD(0);
    EXPECT_EQ(bankUsers(3), "");
    f.ui.answerNo();
    EXPECT_FALSE(deleteBank(3));  // asked, and the answer was no
    EXPECT_TRUE(readBank(3));
    f.ui.answerYes();
    EXPECT_TRUE(deleteBank(3));
    EXPECT_FALSE(readBank(3));
}

// A record another user holds locked is not deleted: the rule says it is in
// use, answers false, and the record and what it stored stay.
TEST_F(Banks, ARecordInUseByAnotherUserIsNotDeleted) {
    struct Case {
        const char* rule;
        const char* field;  // a field the record filled
        // The lambdas filling this must state their reference return type; without it they would
        // return a table by value and not the open one.
        std::function<data::JSERVER&()> table;
        std::function<std::uint32_t()> add;  // the record the rule deletes
        std::function<bool(std::uint32_t)> remove;
    };
    const Case cases[] = {
        {"bank", "CUENTA", [this]() -> data::JSERVER& { return banks(); },
         [this] {
             addBank(4, "BANCO", "572");
             return banks().RECNO();
         },
         [this](std::uint32_t) {
             f.ui.answerYes();
             return deleteBank(4);
         }},
        {"payment term", "TEXTO",
         [this]() -> data::JSERVER& { return *f.registry.N(data::kTiposVencimiento); },
         [] {
             PaymentTerm term;
             term.TEXTO = "Contado";
             return savePaymentTerm(term);
         },
         [](std::uint32_t record) { return deletePaymentTerm(record); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::uint32_t record = c.add();
        ASSERT_NE(record, 0u);
        data::JSERVER& table = c.table();
        ASSERT_TRUE(table.COMMIT());
        // Appending leaves the record locked by this table, so the hold is released here.
        // Otherwise the second opening below could not get its own lock.
        table.UNLOCK();
        data::JSERVER other(table.FILESPEC(), true);
        other.GOTO(record);
        ASSERT_TRUE(other.RLOCK(record));
        // Messages pile up over the cases, so each one checks for a single message more than
        // before.
        const std::size_t told = messages().size();

        EXPECT_FALSE(c.remove(record));
        ASSERT_EQ(messages().size(), told + 1);
        EXPECT_NE(messages().back().find("en uso por otro usuario"), std::string::npos);
        other.GOTO(record);
        EXPECT_FALSE(other.DELETED());
        // The content is checked besides the deletion mark: a rule that blanked the record before
        // finding it locked would leave it undeleted but empty.
        EXPECT_FALSE(runtime::rtrim(other.FIELDGET(c.field).asString()).empty());

        other.UNLOCK();
        EXPECT_TRUE(c.remove(record));  // free again, the same rule deletes it
        other.GOTO(record);
        EXPECT_TRUE(other.DELETED());
        table.UNLOCK();
    }
}

// A term another user holds stays, and so does every account that names
// it; once free, the term goes and its accounts are left without one.
TEST_F(Banks, AHeldPaymentTermKeepsItsAccounts) {
    PaymentTerm term;
    term.TEXTO = "Contado";
    const std::uint32_t record = savePaymentTerm(term);
    ASSERT_NE(record, 0u);
    data::JSERVER& terms = *f.registry.N(data::kTiposVencimiento);
    ASSERT_TRUE(terms.COMMIT());
    terms.UNLOCK();
    const double number = terms.FIELDGET("NUMERO").asNumber();
    f.addAccount("4300009", "CLIENTE DE CONTADO");
    f.accounts().PTIPO(number);
    ASSERT_TRUE(f.accounts().COMMIT());
    f.accounts().UNLOCK();
    // The term the account names, as another reader finds it on disk.
    const auto accountTerm = [this] {
        // Reads the file itself and not the open table, so only what was written out counts. A row
        // looks like 4300009|1, and dropping 8 characters removes the account and the bar.
        for (const std::string& row :
             test::dbfreadFields(f.folder() / "Cuentas.dbf", "CUENTA,PTIPO"))
            if (row.starts_with("4300009|")) return row.substr(8);
        return std::string("no account");
    };
    const std::string before = accountTerm();
    // Makes sure the reader finds the account with its term; otherwise the comparison after the
    // refusal could hold with the account missing both times.
    ASSERT_EQ(before, std::to_string(static_cast<int>(number)));

    data::JSERVER other(terms.FILESPEC(), true);
    other.GOTO(record);
    ASSERT_TRUE(other.RLOCK(record));
    EXPECT_FALSE(deletePaymentTerm(record));
    // The accounts may be cleared only once the term is held for deletion. Clearing them first
    // would leave them without a term that still exists.
    EXPECT_EQ(accountTerm(), before);

    other.UNLOCK();
    EXPECT_TRUE(deletePaymentTerm(record));
    EXPECT_EQ(accountTerm(), "0");
}

}  // namespace
}  // namespace vyr::treasury
