/*
 * Runs the bulk changes of parties against a real customer table: a new VAT type, a new invoice
 * type, and adjustment lines copied from the current party to the others. Each test adds
 * customers, queues the answers to the questions in the order they will be asked, calls the change
 * with a chooser function and then reads the fields and the messages back. Locks, filters and the
 * current record are set up on the same table the change walks. The last test covers the dates
 * proposed for a receipt run and the checks on them.
 */
#include "parties/global_changes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounting_company.h"
#include "core/clred.h"
#include "core/globals.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "open_company.h"
#include "parties/contact_memo.h"
#include "parties/party_tables.h"
#include "parties/receipt_run_checks.h"
#include "parties/vat_type_services.h"
#include "treasury/held_record.h"

namespace vyr::parties {
namespace {

using What = test::ScriptedUserInterface::What;

class GlobalChanges : public ::testing::Test {
protected:
    void SetUp() override {
        // The default output VAT type is type 3.
        saved_ = vatTypeServices().defaultType;
        // The service is program-wide, so the previous function is kept in saved_ and put back in
        // TearDown; otherwise later tests would see type 3 as the default. Kinds other than "R"
        // get a lone 0.
        vatTypeServices().defaultType = [](std::string_view kind) {
            return kind == "R" ? runtime::Array{runtime::Value(1), runtime::Value("R"),
                                                runtime::Value(3), runtime::Value("GENERAL")}
                               : runtime::Array{runtime::Value(0)};
        };
    }
    void TearDown() override { vatTypeServices().defaultType = saved_; }

    data::FCLIENTES& customers() { return *company.registry.N<data::FCLIENTES>(data::kClientes); }

    void addCustomer(const std::string& name, double vat, double operation,
                     const std::string& memo = {}) {
        data::FCLIENTES& t = customers();
        // The setters below write to the record just appended. Record numbers follow the order of
        // the calls, which the tests rely on when they go to record 1 or 2.
        appendParty(t, "4300000");
        t.NOMBRE(name);
        t.IVA(vat);
        t.OPERACION(operation);
        t.CONTACTOS(memo);
    }

    std::vector<double> field(const char* name) {
        std::vector<double> values;
        data::FCLIENTES& t = customers();
        // The walk honours a filter and leaves the table at its end. Check the record number
        // before calling this, and clear the filter first when hidden records matter.
        for (t.GOTOP(); !t.EOF_(); t.SKIP()) values.push_back(t.FIELDGET(name).asNumber());
        return values;
    }

    // A chooser answering `before`, then `after`.
    static TypeChooser choices(int before, int after) {
        // Captures by value because the returned function outlives this call and its arguments.
        return [=](bool second) {
            return ChosenType{second ? after : before, second ? "NUEVO" : "ANTERIOR"};
        };
    }

    test::AccountingCompany company{7};
    std::function<runtime::Array(std::string_view)> saved_;
};

TEST_F(GlobalChanges, VatChangeFromTheDefaultTypeTakesThePartiesOnZero) {
    addCustomer("A", 0, 0);
    addCustomer("B", 3, 0);
    addCustomer("C", 5, 0);
    // Two answers are needed: one for the question before the types are chosen, one for the
    // summary of old and new type. As 3 is the default type, a party on 0 counts as being on 3, so
    // A and B change and C, on 5, does not.
    company.ui.answerYes().answerYes();
    EXPECT_EQ(CAMBIOGENERALIVA(customers(), "C", choices(3, 7)), 2);
    EXPECT_EQ(field("IVA"), (std::vector<double>{7, 7, 5}));
    EXPECT_EQ(company.ui.texts(What::Message).back(), "Se han modificado 2 clientes");

    // Another type leaves the parties on 0 alone.
    addCustomer("D", 0, 0);
    company.ui.answerYes().answerYes();
    EXPECT_EQ(CAMBIOGENERALIVA(customers(), "C", choices(5, 9)), 1);
    EXPECT_EQ(field("IVA"), (std::vector<double>{7, 7, 9, 0}));
}

TEST_F(GlobalChanges, OperationChangeNeverTouchesZeroAndFollowsTheFilter) {
    addCustomer("A", 0, 0);
    addCustomer("B", 0, 2);
    addCustomer("C", 0, 2);
    data::FCLIENTES& t = customers();
    t.SETFILTER([](dbf::DBSERVER& table) { return table.RECNO() != 3; }, "RECNO() != 3");
    // Starts away from the first record, so that the later check of the record number proves that
    // the walk puts the position back. The filter hides record 3, which leaves B as the one party
    // to change.
    t.GOTO(2);
    company.ui.answerYes().answerYes();
    EXPECT_EQ(CAMBIOGENERALOPERACION(t, "C", choices(2, 4)), 1);
    EXPECT_EQ(t.RECNO(), 2u) << "the list keeps its record";
    // Record 3 must be visible again for the next line to show that it kept its 2.
    t.CLEARFILTER();
    EXPECT_EQ(field("OPERACION"), (std::vector<double>{0, 4, 2}));
    EXPECT_EQ(company.ui.texts(What::Ask)[1],
              "Se va a cambiar :\r\nTipo de factura anterior : ANTERIOR\r\nTipo de factura nuevo : "
              "NUEVO\r\n"
              "\xBF Procedemos al cambio ?");
}

// A party of the type another user holds, or a read-only table: no party
// changes, the user is told which record or table, and the result is no
// change at all; the held record is named by the walk's check before any
// write, whichever party comes first.
TEST_F(GlobalChanges, AHeldPartyOrAReadOnlyTableChangesNoParty) {
    addCustomer("A", 3, 0);
    addCustomer("B", 3, 0);
    data::FCLIENTES& t = customers();
    // The table's own changes are saved and its locks released first, since HeldRecord has to
    // obtain record 2 for itself.
    ASSERT_TRUE(t.COMMIT());
    t.UNLOCK();
    {
        // Holding the second party and not the first is what gives the test its force: a walk that
        // wrote as it went would already have changed A to 7. The hold lasts until the end of this
        // block, so it does not affect the read-only case.
        const test::HeldRecord other(t.FILESPEC(), 2);
        ASSERT_TRUE(other.held());
        // Drops the earlier texts, so that the count of messages below covers this call alone.
        company.ui.clear();
        company.ui.answerYes().answerYes();
        EXPECT_FALSE(CAMBIOGENERALIVA(t, "C", choices(3, 7)));
        const auto told = company.ui.texts(What::Message);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("El registro 2 "), std::string::npos) << told[0];
        EXPECT_EQ(field("IVA"), (std::vector<double>{3, 3}));
    }
    t.SOLOLECTURA(true);
    company.ui.clear();
    company.ui.answerYes().answerYes();
    EXPECT_FALSE(CAMBIOGENERALIVA(t, "C", choices(3, 7)));
    t.SOLOLECTURA(false);
    const auto told = company.ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("lectura"), std::string::npos) << told[0];
    EXPECT_EQ(field("IVA"), (std::vector<double>{3, 3}));
}

// The count of changed parties is shown once the company write lock is let
// go: another copy may save while the user reads it.
TEST_F(GlobalChanges, TheCountIsShownWithTheLockFree) {
    addCustomer("A", 3, 0);
    addCustomer("B", 0, 4);
    std::filesystem::create_directories(company.root.path() / "Comun");
    core::setFolders(company.root.path().string(), (company.root.path() / "bin").string());
    core::NetworkSettings settings;
    // Two network objects in one process play two running copies of the program: this one belongs
    // to the other user, while INIRED supplies the one the change itself uses.
    core::CLRED other(settings);
    other.USUARIO.CNOMBRE = "Otro";
    other.ABRIR();
    core::CLRED& own = core::INIRED(settings);
    own.ABRIR();
    // The lock of every company: the company of this fixture has no number
    // (0), and a request for company 0 waits for such a lock only.
    // A lock still held makes the other copy ask whether to wait on: it gives up.
    std::vector<bool> otherLocks;
    bool probing = false;
    // Questions asked by the change are answered from the queue. The flag makes sure a "no" is
    // added just while the other copy is asking, so none is left over to refuse the second change.
    company.ui.onAsk([&](const std::string&) {
        if (probing) company.ui.answerNo();
    });
    // Runs while the count is on display, which is the moment to find out whether the other copy
    // can lock. A lock it obtains is released at once, or the second change could not take its
    // own.
    company.ui.onMessage([&](const std::string&) {
        probing = true;
        otherLocks.push_back(other.BLOQUEAR(0));
        probing = false;
        if (otherLocks.back()) other.DESBLOQUEAR();
    });
    company.ui.answerYes().answerYes();
    EXPECT_EQ(CAMBIOGENERALIVA(customers(), "C", choices(3, 7)), 2);
    company.ui.answerYes().answerYes();
    EXPECT_EQ(CAMBIOGENERALOPERACION(customers(), "C", choices(4, 5)), 1);
    EXPECT_EQ(otherLocks, (std::vector<bool>{true, true}));
    EXPECT_EQ(
        company.ui.texts(What::Message),
        (std::vector<std::string>{"Se han modificado 2 clientes", "Se han modificado 1 clientes"}));
    // Both handlers hold references to local variables, while the user interface belongs to the
    // fixture and lives longer, so they are removed before the test returns.
    company.ui.onMessage({});
    company.ui.onAsk({});
    // The network and the folders are program-wide and are reset here, so that later tests start
    // without them.
    other.CERRAR();
    core::endNetwork();
    core::setFolders("", "");
}

TEST_F(GlobalChanges, EqualTypesOrARefusalChangeNothing) {
    addCustomer("A", 3, 2);
    // One answer is enough, because equal types end the change before the summary is asked. The
    // same holds below for a chooser that returns nothing.
    company.ui.answerYes();
    EXPECT_FALSE(CAMBIOGENERALIVA(customers(), "C", choices(3, 3)));
    EXPECT_EQ(company.ui.texts(What::Message),
              std::vector<std::string>{"Los dos tipos de IVA indicados son iguales"});
    company.ui.answerYes().answerNo();
    EXPECT_FALSE(CAMBIOGENERALOPERACION(customers(), "C", choices(2, 4)));
    company.ui.answerYes();
    EXPECT_FALSE(CAMBIOGENERALOPERACION(customers(), "C", [](bool) { return std::nullopt; }));
    EXPECT_EQ(field("IVA"), std::vector<double>{3});
    EXPECT_EQ(field("OPERACION"), std::vector<double>{2});
}

TEST_F(GlobalChanges, AdjustmentLinesOfOneMemo) {
    const std::string memo = "T91\r\nI4370001\xB7PORTES\r\nI4380001\xB7SEGURO\r\nPJUAN\r\n";
    const std::vector<ChosenLine> chosen{{"4370001", "I4370001\xB7PORTES NUEVOS"},
                                         {"4600001", "I4600001\xB7OTRO"}};
    // Updating matches by account: 4370001 is in the memo and is rewritten in place, 4380001 was
    // not chosen and stays, and 4600001 was chosen but is not added. Replacing adds it, after the
    // other contacts. With chosen lines the result has no final CRLF; with none chosen, the CRLF
    // of the last kept line remains.
    const struct {
        const char* name;
        std::vector<ChosenLine> chosen;
        bool replace;
        std::string expected;
    } cases[] = {
        {"update refreshes lines of a chosen account only", chosen, false,
         "T91\r\nI4370001\xB7PORTES NUEVOS\r\nI4380001\xB7SEGURO\r\nPJUAN"},
        {"replace drops every adjustment line and appends the chosen", chosen, true,
         "T91\r\nPJUAN\r\nI4370001\xB7PORTES NUEVOS\r\nI4600001\xB7OTRO"},
        {"replace with nothing chosen clears the adjustment lines", {}, true, "T91\r\nPJUAN\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copyAdjustmentLines(memo, c.chosen, c.replace), c.expected) << c.name;
    // A memo made up of adjustment lines alone ends up empty, without a stray line break.
    EXPECT_EQ(copyAdjustmentLines("I4370001\xB7X\r\n", {}, true), "");
}

TEST_F(GlobalChanges, AdjustmentLinesCopiedFromTheCurrentParty) {
    addCustomer("FUENTE", 0, 0, "I4370001\xB7PORTES NUEVOS\r\nI4380001\xB7SEGURO NUEVO\r\n");
    addCustomer("B", 0, 0, "T91\r\nI4370001\xB7PORTES\r\n");
    addCustomer("C", 0, 0, "I4600001\xB7OTRO\r\n");
    data::FCLIENTES& t = customers();
    t.GOTO(1);
    // The dangerous-operation warning asks an administrator of an open
    // company: not cancelling, going on; then "no" to replacing.
    test::OpenCompany open(company);
    core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true;
    company.ui.answerNo().answerYes().answerNo();
    std::vector<std::string> offered;
    EXPECT_TRUE(CAMBIOGLOBALCNF(t, [&](const std::vector<std::string>& descriptions) {
        offered = descriptions;
        // Choices count from 1, so this picks PORTES NUEVOS and leaves SEGURO NUEVO out. As
        // replacing is declined, B gets new text for 4370001 and nothing for 4380001.
        return std::vector<long>{1};
    }));
    EXPECT_EQ(offered, (std::vector<std::string>{"PORTES NUEVOS", "SEGURO NUEVO"}));
    EXPECT_EQ(t.RECNO(), 1u) << "back on the source";
    std::vector<std::string> memos;
    for (t.GOTOP(); !t.EOF_(); t.SKIP()) memos.push_back(t.CONTACTOS());
    // The final CRLF shows that the source was not rewritten: the memos of the other two parties
    // lose theirs.
    EXPECT_EQ(memos[0], "I4370001\xB7PORTES NUEVOS\r\nI4380001\xB7SEGURO NUEVO\r\n")
        << "the source stays";
    EXPECT_EQ(memos[1], "T91\r\nI4370001\xB7PORTES NUEVOS");
    EXPECT_EQ(memos[2], "I4600001\xB7OTRO") << "no line of a chosen account: the same lines";
    core::endNetwork();
}

TEST(ReceiptRunDialogRules, ProposalAndChecks) {
    // Up to the 14th the previous month is proposed, from the 15th the current one, and the date
    // is the last day of that month. On 2 January 2025 this also steps back a year, to 31 December
    // 2024.
    const auto on14 = receiptRunProposal(runtime::Date::fromYmd(2025, 3, 14));
    EXPECT_EQ(on14.month, 2);
    EXPECT_EQ(on14.year, 2025);
    EXPECT_EQ(on14.date, runtime::Date::fromYmd(2025, 2, 28));
    const auto on15 = receiptRunProposal(runtime::Date::fromYmd(2025, 3, 15));
    EXPECT_EQ(on15.month, 3);
    EXPECT_EQ(on15.date, runtime::Date::fromYmd(2025, 3, 31));
    EXPECT_EQ(receiptRunProposal(runtime::Date::fromYmd(2025, 1, 2)).date,
              runtime::Date::fromYmd(2024, 12, 31));

    const runtime::Date day = runtime::Date::fromYmd(2025, 3, 31);
    // Each failing row has one bad value, so the field named is certain whatever the order of the
    // checks. The last row passes and marks the lower limit: year 2000 is accepted, 1999 is not.
    // An empty date counts as missing.
    const struct {
        int month, year;
        runtime::Date emission, registration;
        const char* field;
    } cases[] = {{0, 2025, day, day, "MES"},       {13, 2025, day, day, "MES"},
                 {3, 1999, day, day, "EJERCICIO"}, {3, 2025, {}, day, "EMISION"},
                 {3, 2025, day, {}, "REGISTRO"},   {12, 2000, day, day, ""}};
    for (const auto& c : cases) {
        const auto failure = receiptRunErrors(c.month, c.year, c.emission, c.registration);
        EXPECT_EQ(failure ? failure->field : std::string(), c.field) << c.month << " " << c.year;
    }
    EXPECT_EQ(receiptRunErrors(3, 1999, day, day)->message, "Error en el a\xF1o");
}

}  // namespace
}  // namespace vyr::parties
