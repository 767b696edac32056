#include <gtest/gtest.h>

#include "runtime/codepage.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "account_change_company.h"
#include "assets/lbi_schedule.h"
#include "closing/closing_services.h"
#include "closing/closing_steps.h"
#include "closing_company.h"
#include "common/number_signs.h"
#include "data/farticulos.h"
#include "data/fbancos.h"
#include "data/fcuentas.h"
#include "data/flbi.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "open_company.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/files.h"

namespace vyr::closing {
namespace {

using test::ymd;
using Rows = std::vector<std::string>;

// The program's currencies and company services as the run finds them,
// put back afterwards.
class FullCarry : public ::testing::Test {
protected:
    void SetUp() override { common::MONEDAS("Pesetas", "Euros", 166.386); }
    void TearDown() override {
        common::MONEDAS(main_, second_, rate_);
        closingServices() = services_;
        settings::companySettings().ENEUROS = euros_;
        settings::companySettings().DIFCAMBIO = difference_;
    }

    const std::string main_ = common::MONEDAPRINCIPAL(), second_ = common::MONEDASECUNDARIA();
    const double rate_ = common::CAMBIOMONEDAS();
    const ClosingServices services_ = closingServices();
    const bool euros_ = settings::companySettings().ENEUROS;
    const std::string difference_ = settings::companySettings().DIFCAMBIO;
};

// A section kept in pesetas closed into an existing one kept in euros: every
// carried amount is converted on its own to the cent, the remainder of the
// conversion goes to the exchange-difference account, and the due dates,
// the bank's opening balance and the investment goods follow in euros.
TEST_F(FullCarry, PesetasCarriedIntoASectionInEurosToTheCent) {
    test::ClosingCompany source;
    test::OpenCompany open(source);
    auto& settings = settings::companySettings();
    settings.ENEUROS = false;
    settings.DIFCAMBIO = "6680000";
    source.addEntry(ymd(2024, 1, 1), 1, 1,
                    {{"5720001", 125001}, {"4300001", 200000}, {"1000000", -325001}}, 'A');
    source.addDueDate(99, ymd(2025, 1, 10), 83193, "4300001");
    auto& goods = *source.registry.N<data::FLBI>(data::kBienesInversion);
    EXPECT_TRUE(goods.APPEND());
    goods.NOMBRE("FURGONETA");
    goods.CUENBIEN("2180000");
    goods.CUENDOTA("6810000");
    goods.CUENAMORT("2818000");
    goods.COSTE(1663860);
    goods.RESIDUAL(166386);
    goods.CUADRO(assets::LBILISTACUADRO(
        {{2025, ymd(2025, 1, 1), ymd(2025, 12, 31), 332772, "X", 0, 0},
         {2024, ymd(2024, 1, 1), ymd(2024, 12, 31), 99999, "M", 99999, 99999},
         // A state neither posted nor entered: only its planned amount is money.
         {2026, ymd(2026, 1, 1), ymd(2026, 12, 31), 1000, " ", 12, 12}}));
    EXPECT_TRUE(goods.COMMIT());

    std::unique_ptr<test::ClosingCompany> target;
    closingServices().ABREOTRAEMPRESA = [&](int number, const std::string& name) {
        EXPECT_EQ(number, 2);
        EXPECT_EQ(name, "DESTINO");
        target = std::make_unique<test::ClosingCompany>();
        target->addAccount("6680000", "DIFERENCIAS DE CAMBIO");
        auto& banks = *target->registry.N<data::FBANCOS>(data::kBancos);
        EXPECT_TRUE(banks.APPEND());
        banks.FIELDPUT("NUMERO", runtime::Value(1.0));
        banks.CUENTA("5720001");
        EXPECT_TRUE(banks.COMMIT());
        settings::companySettings().ENEUROS = true;
        return true;
    };
    ASSERT_TRUE(CIERREOTRANUEVA({}, {ymd(2024, 1, 1), ymd(2024, 12, 31)}, ymd(2024, 12, 31), false,
                                2, "DESTINO"));
    ASSERT_TRUE(target);
    const std::string invoice = "EXT";
    EXPECT_EQ(target->extraLines(),
              (Rows{"1|1|4300001|CLIENTE UNO|D|702.02", "2|1|5720001|BANCO|D|751.27",
                    "3|1|4300001|" + invoice + "|D|500", "4|1|6680000|DIFERENCIAS DE CAMBIO|D|0.01",
                    "5|1|1000000|CAPITAL|H|1953.3"}));
    EXPECT_EQ(test::readTableRows(*target->registry.N<data::FVENCIMIENTOS>(data::kVencimientos),
                                  "TIPO,TPNUMERO,FECHA,IMPORTE,PENDIENTE"),
              (Rows{"X|3|2025-01-10|500|500"}));
    EXPECT_EQ(
        test::readTableRows(*target->registry.N<data::FBANCOS>(data::kBancos), "NUMERO,SALDOINI"),
        (Rows{"1|751.27"}));
    double posted = 0;
    for (const test::JournalRow& row : target->readJournal())
        if (!row.deleted && row.tpasiento == "A") posted += row.importe;
    EXPECT_NEAR(posted, 0, 0.001);
    EXPECT_TRUE(settings.ENEUROS);
    auto& carried = *target->registry.N<data::FLBI>(data::kBienesInversion);
    Rows live;
    for (const std::string& row : test::readTableRows(carried, "NOMBRE,COSTE,RESIDUAL"))
        if (row[0] != '*') live.push_back(row);
    EXPECT_EQ(live, (Rows{"FURGONETA|10000|1000"}));
    carried.GOTO(carried.RECCOUNT());
    EXPECT_EQ(
        assets::readSchedule(carried.CUADRO(), "6810000"),
        (assets::Schedule{{2025, ymd(2025, 1, 1), ymd(2025, 12, 31), 2000, "M", 0, 0},
                          {2024, ymd(2024, 1, 1), ymd(2024, 12, 31), 601.01, "M", 601.01, 601.01},
                          {2026, ymd(2026, 1, 1), ymd(2026, 12, 31), 6.01, " ", 12, 12}}));
}

// An existing target whose investment goods or inventory cannot be
// replaced (a record another user holds, a read-only table) keeps them as
// they were, and the closing tells that it did not finish instead of saying
// the opening was made.
TEST_F(FullCarry, GoodsOrStockTheTargetRefusesLeaveTheClosingUnfinished) {
    const bool invoicing = settings::programSettings().SIFACTURACION;
    settings::programSettings().SIFACTURACION = true;
    struct Case {
        const char* name;
        int table;
        bool held;  // else read-only
        const char* told;
        bool opened;  // the opening entry was written
    };
    const Case cases[] = {
        {"a good another user holds", data::kBienesInversion, true,
         "no se han pasado los bienes de inversión", true},
        {"the goods read-only", data::kBienesInversion, false,
         "no se han pasado los bienes de inversión", true},
        {"the inventory read-only", data::kInventario, false, "no se han pasado las existencias",
         true},
        {"the banks read-only", data::kBancos, false, "no se ha creado el asiento de apertura",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClosingCompany source;
        test::OpenCompany open(source);
        settings::companySettings().ENEUROS = true;
        source.addEntry(ymd(2024, 1, 1), 1, 1, {{"5720001", 1000}, {"1000000", -1000}}, 'A');
        auto& goods = *source.registry.N<data::FLBI>(data::kBienesInversion);
        EXPECT_TRUE(goods.APPEND());
        goods.NOMBRE("FURGONETA");
        EXPECT_TRUE(goods.COMMIT());
        auto& items = *source.registry.N<data::FARTICULOS>(data::kArticulos);
        EXPECT_TRUE(items.APPEND());
        items.FIELDPUT("NUMERO", runtime::Value(1.0));
        items.QINVENT(5);
        EXPECT_TRUE(items.COMMIT());

        std::unique_ptr<test::ClosingCompany> target;
        std::optional<data::JSERVER> other;
        Rows before;
        closingServices().ABREOTRAEMPRESA = [&](int, const std::string&) {
            target = std::make_unique<test::ClosingCompany>();
            auto& own = *target->registry.N<data::FLBI>(data::kBienesInversion);
            for (const char* name : {"T1", "T2"}) {
                EXPECT_TRUE(own.APPEND());
                own.NOMBRE(name);
            }
            EXPECT_TRUE(own.COMMIT());
            own.UNLOCK();
            auto& banks = *target->registry.N<data::FBANCOS>(data::kBancos);
            EXPECT_TRUE(banks.APPEND());
            banks.FIELDPUT("NUMERO", runtime::Value(1.0));
            banks.CUENTA("5720001");
            EXPECT_TRUE(banks.COMMIT());
            banks.UNLOCK();
            data::JSERVER& hindered = *target->registry.N(c.table);
            if (c.held) {
                other.emplace(hindered.FILESPEC(), true);
                EXPECT_TRUE(other->RLOCK(1));
            } else {
                hindered.SOLOLECTURA(true);
            }
            before = test::readTableRows(own, "NOMBRE");
            settings::companySettings().ENEUROS = true;
            return true;
        };
        EXPECT_FALSE(CIERREOTRANUEVA({}, {ymd(2024, 1, 1), ymd(2024, 12, 31)}, ymd(2024, 12, 31),
                                     false, 2, "DESTINO"));
        ASSERT_TRUE(target);
        other.reset();
        if (c.table == data::kBienesInversion)
            EXPECT_EQ(test::readTableRows(*target->registry.N<data::FLBI>(data::kBienesInversion),
                                          "NOMBRE"),
                      before);
        else
            EXPECT_TRUE(
                test::readTableRows(*target->registry.N(data::kInventario), "NUMERO").empty());
        const Rows told = target->ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_FALSE(told.empty());
        EXPECT_NE(told.back().find(runtime::w1252(c.told)), std::string::npos) << told.back();
        EXPECT_NE(told.back().find("Repita el cierre"), std::string::npos) << told.back();
        // A written opening is rewritten by the closing run again; one that
        // failed was taken back whole, the banks' balances with it.
        EXPECT_EQ(target->extraLines().empty(), !c.opened);
        EXPECT_EQ(test::readTableRows(*target->registry.N(data::kBancos), "SALDOINI"),
                  (Rows{c.opened ? "1000" : "None"}));
    }
    settings::programSettings().SIFACTURACION = invoicing;
}

// A new section that could not be made stops the carry-over after the
// closing entry: the user is told what was written and that the closing run
// again finishes it; no opening is looked for anywhere.
TEST_F(FullCarry, ANewSectionNotMadeLeavesTheClosingUnfinished) {
    test::ClosingCompany source;
    test::OpenCompany open(source);
    settings::companySettings().ENEUROS = true;
    source.addEntry(ymd(2024, 1, 1), 1, 1, {{"5720001", 1000}, {"1000000", -1000}}, 'A');
    closingServices().CREANUEVAEMPRESA = [](platform::WindowHandle, int, const std::string&, bool,
                                            runtime::Date) { return false; };
    bool opened = false;
    closingServices().ABREOTRAEMPRESA = [&](int, const std::string&) { return opened = true; };
    EXPECT_FALSE(CIERREOTRANUEVA({}, {ymd(2024, 1, 1), ymd(2024, 12, 31)}, ymd(2024, 12, 31), true,
                                 3, "NUEVA"));
    EXPECT_FALSE(opened);
    const Rows told = source.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.back().find("no se ha creado NUEVA"), std::string::npos) << told.back();
    EXPECT_NE(told.back().find("ASIENTO DE CIERRE"), std::string::npos) << told.back();
    EXPECT_NE(told.back().find("Repita el cierre"), std::string::npos) << told.back();
}

// An existing target whose chart lacks accounts the opening carries (one
// with a balance, one only with a pending due date) gets them with their
// titles in the source's chart before the opening is written: every row of
// the opening then stands on an account of the target's chart, and the
// user is told which accounts were added.
TEST_F(FullCarry, AccountsTheTargetsChartLacksComeWithTheirTitles) {
    test::ClosingCompany source;
    test::OpenCompany open(source);
    settings::companySettings().ENEUROS = true;
    source.addAccount("4300002", "CLIENTE DOS");
    source.addAccount("4300003", "CLIENTE TRES");
    source.addEntry(ymd(2024, 1, 1), 1, 1,
                    {{"5720001", 1000}, {"4300002", 250}, {"1000000", -1250}}, 'A');
    source.addDueDate(99, ymd(2025, 2, 10), 80, "4300003");
    std::unique_ptr<test::ClosingCompany> target;
    closingServices().ABREOTRAEMPRESA = [&](int, const std::string&) {
        target = std::make_unique<test::ClosingCompany>();
        settings::companySettings().ENEUROS = true;
        return true;
    };
    ASSERT_TRUE(CIERREOTRANUEVA({}, {ymd(2024, 1, 1), ymd(2024, 12, 31)}, ymd(2024, 12, 31), false,
                                2, "DESTINO"));
    ASSERT_TRUE(target);
    auto& chart = *target->registry.N<data::FCUENTAS>(data::kCuentas);
    const Rows accounts = test::readTableRows(chart, "CUENTA,TEXTO");
    for (const char* added : {"4300002|CLIENTE DOS", "4300003|CLIENTE TRES"})
        EXPECT_EQ(std::count(accounts.begin(), accounts.end(), added), 1) << added;
    std::set<std::string> codes;
    for (const std::string& row : accounts) codes.insert(row.substr(0, row.find('|')));
    double posted = 0;
    for (const test::JournalRow& row : target->readJournal()) {
        if (row.deleted || row.cuenta.empty()) continue;
        posted += row.importe;
        EXPECT_TRUE(codes.count(row.cuenta)) << row.cuenta << " is not in the chart";
    }
    EXPECT_NEAR(posted, 0, 0.001);
    const Rows told = target->ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.back().find("4300002 CLIENTE DOS"), std::string::npos) << told.back();
    EXPECT_NE(told.back().find("4300003 CLIENTE TRES"), std::string::npos) << told.back();
}

// The remainder of the conversion needs the target's exchange-difference
// account: without it the opening is refused, naming the setting and where
// it is set, and nothing is written in the target.
TEST_F(FullCarry, ARemainderWithoutTheExchangeDifferenceAccountIsRefused) {
    test::ClosingCompany source;
    test::OpenCompany open(source);
    settings::companySettings().ENEUROS = false;
    source.addEntry(ymd(2024, 1, 1), 1, 1,
                    {{"5720001", 125001}, {"4300001", 200000}, {"1000000", -325001}}, 'A');
    std::unique_ptr<test::ClosingCompany> target;
    closingServices().ABREOTRAEMPRESA = [&](int, const std::string&) {
        target = std::make_unique<test::ClosingCompany>();
        settings::companySettings().ENEUROS = true;
        settings::companySettings().DIFCAMBIO.clear();
        return true;
    };
    EXPECT_FALSE(CIERREOTRANUEVA({}, {ymd(2024, 1, 1), ymd(2024, 12, 31)}, ymd(2024, 12, 31), false,
                                 2, "DESTINO"));
    ASSERT_TRUE(target);
    const Rows told = target->ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_GE(told.size(), 2u);
    EXPECT_NE(told[told.size() - 2].find(runtime::w1252(
                  "Parámetros > Cuentas > Cta. Diferencias de cambio de las monedas")),
              std::string::npos)
        << told[told.size() - 2];
    // Last, what the closing left undone and how to finish it.
    EXPECT_NE(told.back().find("no se ha creado el asiento de apertura en DESTINO"),
              std::string::npos)
        << told.back();
    EXPECT_NE(told.back().find("Repita el cierre"), std::string::npos) << told.back();
    EXPECT_TRUE(target->extraLines().empty());
    EXPECT_TRUE(target->readJournal().empty());
}

// A new section whose chart plan is no longer in force in its first year
// takes the plan the user chooses: the opening written in the old plan's
// accounts is converted with everything else, to the cent.
TEST_F(FullCarry, ANewSectionConvertedToTheChosenPlanKeepsItsOpeningToTheCent) {
    test::ClosingCompany source;
    test::OpenCompany open(source);
    auto& settings = settings::companySettings();
    settings.ENEUROS = true;
    source.addEntry(ymd(2024, 1, 1), 1, 1,
                    {{"4300001", 1210.55}, {"5720001", 789.45}, {"1000000", -2000}}, 'A');
    source.addDueDate(99, ymd(2025, 1, 10), 210.55, "4300001");

    std::unique_ptr<test::AccountChangeCompany> target;
    closingServices().CREANUEVAEMPRESA = [&](platform::WindowHandle, int number,
                                             const std::string& name, bool euros,
                                             runtime::Date apertura) {
        EXPECT_EQ(number, 2);
        EXPECT_EQ(name, "NUEVA");
        EXPECT_TRUE(euros);
        EXPECT_EQ(apertura, ymd(2025, 1, 1));
        target = std::make_unique<test::AccountChangeCompany>();
        const auto plans = target->root.path() / "modelos" / "estandar" / "pgcs";
        test::writeFile(plans / "pgc1990" / "pgc.ini",
                        "[GENERAL]\r\nTITULO=Plan 1990\r\nVIGENCIA=2007\r\n");
        test::writeFile(plans / "pgc2008" / "pgc.ini",
                        "[GENERAL]\r\nTITULO=Plan 2008\r\n[CONVERSION]\r\nPGC1990=4300001,"
                        "4400001\r\n");
        settings::companySettings().PGC = "PGC1990";
        target->ui.answerChoice(1);
        return true;
    };
    closingServices().ABREOTRAEMPRESA = [](int, const std::string&) { return true; };
    ASSERT_TRUE(CIERREOTRANUEVA({}, {ymd(2024, 1, 1), ymd(2024, 12, 31)}, ymd(2024, 12, 31), true,
                                2, "NUEVA"));
    ASSERT_TRUE(target);
    EXPECT_EQ(settings.PGC, "PGC2008");
    EXPECT_EQ(
        test::readTableRows(*target->registry.N(data::kExapun), "EXTRA,CUENTA,AYUDA,DH,IMPORTE"),
        (Rows{"1|4400001|CLIENTE UNO|D|1000", "1|5720001|BANCO|D|789.45", "1|4400001|EXT|D|210.55",
              "1|1000000|CAPITAL|H|2000"}));
    EXPECT_EQ(test::readTableRows(*target->registry.N<data::FVENCIMIENTOS>(data::kVencimientos),
                                  "TIPO,FECHA,IMPORTE,PENDIENTE,CUENTADEF"),
              (Rows{"X|2025-01-10|210.55|210.55|4400001"}));
    Rows opening;
    for (const std::string& row :
         test::readTableRows(target->journal(), "TPASIENTO,CUENTA,IMPORTE"))
        if (row[0] == 'A') opening.push_back(row);
    EXPECT_EQ(opening, (Rows{"A|4400001|1210.55", "A|5720001|789.45", "A||0", "A|1000000|-2000"}));
}

}  // namespace
}  // namespace vyr::closing
